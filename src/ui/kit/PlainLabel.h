#pragma once

#include "ui/kit/PaintCache.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QTextLayout>

#include <memory>
#include <tuple>

// Text laid out once as QPainter::drawText(rect, flags, text) lays it out,
// then drawn from that layout on every paint: the same glyphs at the same
// places, blended onto the surface as Qt blends them, without shaping and
// breaking the text anew each time. Laid out again when the text, font,
// device resolution or pixel ratio, rectangle, flags or direction change.
class KeptTextLayout
{
public:
    // Whether draw() gives what drawText() gives for these flags, text and
    // font; otherwise the caller draws the text itself.
    static bool handles(int flags, const QString& text, const QFont& font);

    // Draws in the painter's font and pen.
    void draw(QPainter& painter, const QRectF& rect, int flags, const QString& text);

    void clear() { m_layout.reset(); }
    // How many times the text was laid out, for tests.
    int layouts() const { return m_layouts; }

private:
    using Key = std::tuple<QString, QFont, int, int, qreal, QRectF, int, Qt::LayoutDirection>;
    Key m_key;
    std::unique_ptr<QTextLayout> m_layout;
    qreal m_width = 0;
    qreal m_height = 0;
    int m_layouts = 0;
};

// A label that shows its text as plain text (never as HTML), in a fixed
// font and colour.
class PlainLabel : public QLabel
{
    Q_OBJECT
public:
    PlainLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const;

    // For a label over an animated backdrop, repainted on every frame of it:
    // keeps the layout of its text and draws it straight onto the surface,
    // exactly as QLabel draws it, instead of laying it out anew each frame.
    void setKeepsLayout(bool keeps);
    bool keepsLayout() const { return m_keepsLayout; }

    // For a one-line label over an animated backdrop: keeps a picture of its
    // text instead of laying it out anew. Several times cheaper than the kept
    // layout, whose glyphs are blended anew each paint; but blended onto a
    // transparent picture, glyph edges differ slightly from text drawn straight.
    void setKeepsPicture(bool keeps);
    bool keepsPicture() const { return m_keepsPicture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool drawsKeptLayout() const;

    bool m_keepsLayout = false;
    KeptTextLayout m_layout;
    bool m_keepsPicture = false;
    using PictureKey = std::tuple<QString, QFont, QRgb, int, bool, QRect>;
    PaintCache<PictureKey> m_picture;
};
