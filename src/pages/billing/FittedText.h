#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

// One line of plain text that shrinks its font to fit its width, down to
// `minimumScale` of the size given, and is shortened with an ellipsis
// beyond that. Its accessible name is the whole text.
class FittedText : public QWidget
{
    Q_OBJECT
public:
    FittedText(const QString& text, const QFont& font, const QColor& color, qreal minimumScale,
               QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    void setColor(const QColor& color);
    // The font the text is drawn with at the current width.
    QFont fittedFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QFont m_font;
    QColor m_color;
    qreal m_minimumScale;
};
