#pragma once

#include <QWidget>

#include <optional>

// A numbered section title (sheets, steps): the number on an indigo circle, the
// title, and an optional hint at the right end.
class SectionTitle : public QWidget
{
    Q_OBJECT
public:
    SectionTitle(int number, const QString& title, const std::optional<QString>& hint = std::nullopt,
                 QWidget* parent = nullptr);
};

// The number on a filled circle (section titles, step headings).
class NumberBadge : public QWidget
{
    Q_OBJECT
public:
    NumberBadge(int number, const QColor& fill, qreal side, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QColor m_fill;
    qreal m_side;
};
