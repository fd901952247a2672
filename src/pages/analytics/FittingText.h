#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

// One line of text that shrinks to fit its width, down to `minimumScale` of
// its font size, and is cut with an ellipsis beyond that.
class FittingText : public QWidget
{
    Q_OBJECT
public:
    FittingText(const QString& text, const QFont& font, const QColor& color, qreal minimumScale,
                  QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    // What fits the current width: the font size and the text drawn.
    qreal fittedSize() const;
    QString displayedText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont fittedFont() const;

    QString m_text;
    QFont m_font;
    QColor m_color;
    qreal m_minimumScale;
};
