/*
 * Turns symbol names into outlines, and those into painted symbols, pixmaps and icons. A name
 * becomes a code point through the sorted table, basePath() fetches that glyph's outline from the
 * font once and caches it, and symbolPath() scales it to the wanted points. drawSymbol() paints
 * the result, and the pixmap and icon functions build on it. The font and the outlines are loaded
 * on first use and kept.
 */
#include "ui/kit/Symbols.h"

#include "ui/kit/SymbolTable.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QRawFont>

#include <algorithm>

namespace {

// Glyph outlines are taken once at this size and scaled.
constexpr qreal baseSize = 240.0;
// Material glyphs keep a margin of 2/24 inside their box; a little extra size
// makes the drawn shape as large as a text symbol of the same point size.
constexpr qreal boxPerPoint = 1.2;

// Returns null when the name is missing. lower_bound only finds the first name not below the one
// sought, so equality is checked as well: "gift.box" lands on "gift.fill" and is rejected.
const SymbolEntry* findEntry(QStringView name)
{
    const auto table = symbolTable();
    const auto it = std::lower_bound(table.begin(), table.end(), name,
                                     [](const SymbolEntry& e, QStringView n) { return e.name < n; });
    return it != table.end() && it->name == name ? &*it : nullptr;
}

// The glyph centred on the origin, at baseSize.
const QPainterPath& basePath(char32_t codepoint)
{
    // The returned reference points into this hash, and a later insertion may move its contents,
    // so use the outline before asking for another one.
    static QHash<char32_t, QPainterPath> cache;
    auto it = cache.find(codepoint);
    if (it != cache.end())
        return *it;

    const QRawFont& font = symbolRawFont();
    QPainterPath path;
    const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&codepoint, 1));
    // Glyph 0 is the font's missing glyph. For it, or when the font did not load, the path stays
    // empty and is cached like that, so nothing is drawn.
    if (!glyphs.isEmpty() && glyphs.first() != 0) {
        path = font.pathForGlyph(glyphs.first());
        const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
        const qreal width = advances.isEmpty() ? baseSize : advances.first().x();
        // The glyph box spans the advance and the ascent above the baseline.
        const QRectF box(0, -font.ascent(), width, font.ascent() + font.descent());
        // Centres the glyph's box, not its visible shape, so symbols keep their relative
        // positions. With an advance and ascent of 240 and no descent, the centre (120, -120)
        // moves to the origin.
        path.translate(-box.center());
    }
    return *cache.insert(codepoint, path);
}

// Tests run from heavy to light, so the first match wins. Bold at 13 points has a box of 15.6 and
// a stroke of about 0.7, half of which falls outside the outline.
qreal strokeFor(QFont::Weight weight, qreal box)
{
    if (weight >= QFont::Bold)
        return box * 0.045;
    if (weight >= QFont::DemiBold)
        return box * 0.03;
    if (weight >= QFont::Medium)
        return box * 0.015;
    return 0;
}

} // namespace

const QRawFont& symbolRawFont()
{
    static const QRawFont font = [] {
        QFile file(QStringLiteral(":/ui/fonts/MaterialIcons-Regular.ttf"));
        QByteArray data;
        // If the resource cannot be opened the data stays empty and the font is invalid, which
        // leaves the outlines empty.
        if (file.open(QIODevice::ReadOnly))
            data = file.readAll();
        return QRawFont(data, baseSize);
    }();
    return font;
}

bool isKnownSymbol(QStringView name)
{
    return findEntry(name) != nullptr;
}

char32_t symbolCodepoint(QStringView name)
{
    const SymbolEntry* entry = findEntry(name);
    return entry ? entry->codepoint : fallbackSymbolCodepoint();
}

qreal symbolBoxSize(qreal points)
{
    return points * boxPerPoint;
}

QPainterPath symbolPath(QStringView name, qreal points)
{
    // At 20 points the box is 24, so the outline is scaled by 0.1.
    const qreal scale = symbolBoxSize(points) / baseSize;
    return QTransform::fromScale(scale, scale).map(basePath(symbolCodepoint(name)));
}

// Only the centre of `rect` matters: the symbol is neither scaled nor clipped to it.
void drawSymbol(QPainter& painter, const QRectF& rect, QStringView name, const QColor& color,
                qreal points, QFont::Weight weight)
{
    const QPainterPath path = symbolPath(name, points).translated(rect.center());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = strokeFor(weight, symbolBoxSize(points));
    if (stroke > 0)
        painter.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(path);
    painter.restore();
}

QPixmap symbolPixmap(QStringView name, const QColor& color, qreal points, QFont::Weight weight,
                     qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : qGuiApp->devicePixelRatio();
    // The box is rounded up in logical units first and again in pixels: 13 points give 16, hence
    // 32 pixels at ratio 2.
    const qreal box = std::ceil(symbolBoxSize(points));
    QPixmap pixmap(QSize(int(std::ceil(box * ratio)), int(std::ceil(box * ratio))));
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap has undefined contents, so it must be cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    drawSymbol(painter, QRectF(0, 0, box, box), name, color, points, weight);
    return pixmap;
}

// Holds the symbol at ratios 1 and 2, so QIcon can choose one to suit the screen.
QIcon symbolIcon(QStringView name, const QColor& color, qreal points, QFont::Weight weight)
{
    QIcon icon;
    icon.addPixmap(symbolPixmap(name, color, points, weight, 1.0));
    icon.addPixmap(symbolPixmap(name, color, points, weight, 2.0));
    return icon;
}
