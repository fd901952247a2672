#pragma once

#include <QColor>
#include <QWidget>

// An incoming chat bubble at the leading edge: as wide as its text up to the
// widget's width, at most maxLines lines (the last one cut with an ellipsis).
class ChatBubble : public QWidget
{
    Q_OBJECT
public:
    static constexpr int maxLines = 8;

    explicit ChatBubble(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text, const QColor& color);
    QColor textColor() const { return m_color; }
    // The lines as drawn at `width`.
    QStringList displayedLines(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal lineWidth(const QStringList& lines) const;

    QString m_text;
    QColor m_color;
};
