#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QSizePolicy>
#include <QWidget>

#include <utility>

// The font at which `text` fits `width`: `font` itself when it fits, else
// stepped down to no less than `minimumScale` of its size (what still does not
// fit is for the caller to cut). Every figure from the server that sits in a
// fixed or narrow place is drawn with it, so a long one stays whole.
// `measure` is how the caller lays the text out (plain, or tabular digits).
using TextWidth = qreal (*)(const QString& text, const QFontMetricsF& metrics);
qreal plainTextWidth(const QString& text, const QFontMetricsF& metrics);
QFont fittingFont(const QFont& font, const QString& text, qreal width, qreal minimumScale,
                  TextWidth measure = plainTextWidth);

// One line of plain text that, when it does not fit, first shrinks its font
// down to `minimumScale` of its size and only then is cut with an ellipsis
// (a hero's balance, a tile's value). Its height is that of the full font.
// Whether it takes spare width (Expanding) or only what it needs (Preferred)
// is the caller's choice.
class ShrinkingLabel : public QWidget
{
    Q_OBJECT
public:
    ShrinkingLabel(const QString& text, const QFont& font, const QColor& color, qreal minimumScale,
                   QSizePolicy::Policy horizontal, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    void setColor(const QColor& color);
    void setHorizontalPolicy(QSizePolicy::Policy horizontal);
    // The scale the text is drawn at for the current width (minimumScale…1).
    qreal shownScale() const;
    // The font the text is drawn with at the current width.
    QFont shownFont() const;
    // The text as drawn: whole, or cut when even the smallest size is too wide.
    QString displayedText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QFont m_font;
    QColor m_color;
    qreal m_minimumScale;
    // The font and text drawn, worked out for the text and width in
    // m_laidOutFor: labels over an animation are painted many times a second.
    QFont m_laidOutFont;
    QString m_laidOutText;
    std::pair<QString, int> m_laidOutFor{QString(), -1};
};
