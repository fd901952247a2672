#pragma once

#include <QColor>
#include <QWidget>

// One line of text whose digits all take the same width, so a counter does
// not shift while its value changes.
class TabularNumberLabel : public QWidget
{
    Q_OBJECT
public:
    explicit TabularNumberLabel(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    void setTextFont(const QFont& font);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QColor m_color;
};
