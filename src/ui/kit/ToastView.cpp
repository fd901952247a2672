/*
 * Measures, sizes and paints the banner of one toast. A change of text or maximum width runs
 * relayout(), which stores the capsule's size; sizeHint() and paintEvent() both work from that
 * stored size, so they agree. ToastOverlay sets the toast and the width first, then reads
 * sizeHint() to place the widget. Its animation changes only the presence, which moves and fades
 * the picture inside the widget without measuring again.
 */
#include "ui/kit/ToastView.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/SoftShadow.h"
#include "ui/kit/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal paddingX = 18;
constexpr qreal paddingY = 12;
constexpr qreal symbolPoints = 13;
constexpr qreal iconGap = 7;
constexpr qreal shadowBlur = 14;
constexpr qreal shadowDrop = 6;
// Room around the capsule for its shadow.
constexpr qreal marginX = 16;
constexpr qreal marginTop = 10;
// Also the capsule's distance from the page's bottom edge, where ToastOverlay puts the widget's
// own bottom.
constexpr qreal marginBottom = 24;

} // namespace

ToastView::ToastView(QWidget* parent) : QWidget(parent)
{
    installAccessibleControls();
    setObjectName(QStringLiteral("toastView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFont(uiFont(13, QFont::DemiBold));
    // Needs the font set above; measured with an empty text, it gives sizeHint() a value before
    // the first toast.
    m_capsule = measureCapsule();
}

QColor ToastView::fillColor(ToastMessage::Kind kind)
{
    return kind == ToastMessage::Kind::Success ? QColor(0x16, 0xA3, 0x4A) : QColor(0xDC, 0x26, 0x26);
}

QString ToastView::symbolName(ToastMessage::Kind kind)
{
    return kind == ToastMessage::Kind::Success ? QStringLiteral("checkmark.circle.fill")
                                               : QStringLiteral("xmark.octagon.fill");
}

void ToastView::setToast(const ToastMessage& toast)
{
    m_toast = toast;
    setAccessibleName(toast.text);
    // Sighted users get the kind from colour and symbol alone, so it is put into words here.
    setAccessibleDescription(toast.kind == ToastMessage::Kind::Success ? QStringLiteral("Success")
                                                                        : QStringLiteral("Error"));
    relayout();
}

void ToastView::setMaximumBannerWidth(int width)
{
    if (width == m_maxWidth)
        return;
    m_maxWidth = width;
    relayout();
}

void ToastView::relayout()
{
    m_capsule = measureCapsule();
    updateGeometry();
    resize(sizeHint());
    update();
}

void ToastView::setPresence(qreal presence)
{
    m_presence = std::clamp(presence, 0.0, 1.0);
    update();
}

QSizeF ToastView::measureCapsule() const
{
    const QFontMetricsF metrics(font());
    const qreal symbol = symbolBoxSize(symbolPoints);
    // At the default width of 600 this leaves 600 - 32 - 36 - 7 = 525, less the symbol. The floor
    // of 40 keeps a usable wrapping width on a very narrow page.
    const qreal maxText = qMax(40.0, m_maxWidth - 2 * marginX - 2 * paddingX - symbol - iconGap);
    const QRectF text = metrics.boundingRect(QRectF(0, 0, maxText, 10000),
                                             Qt::TextWordWrap | Qt::AlignLeft, m_toast.text);
    // Rounded up, so that textRect() is not a fraction narrower than the measured text, which
    // could wrap a word onto another line.
    const qreal width = 2 * paddingX + symbol + iconGap + std::ceil(text.width());
    const qreal height = 2 * paddingY + qMax(symbol, std::ceil(text.height()));
    return {width, height};
}

QSize ToastView::sizeHint() const
{
    return QSize(int(std::ceil(m_capsule.width() + 2 * marginX)),
                 int(std::ceil(m_capsule.height() + marginTop + marginBottom)));
}

QRectF ToastView::textRect(const QRectF& capsule) const
{
    const qreal symbol = symbolBoxSize(symbolPoints);
    return capsule.adjusted(paddingX + symbol + iconGap, paddingY, -paddingX, -paddingY);
}

void ToastView::paintEvent(QPaintEvent*)
{
    // At 0 the slide would put the capsule's top on the widget's bottom edge. In a widget 80 high,
    // presence 0.5 draws it 0.5 * (80 - 10) = 35 lower.
    if (m_presence <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_presence);
    // Slides in from the bottom edge while it fades in.
    painter.translate(0, (1.0 - m_presence) * (height() - marginTop));

    const QRectF capsule(QPointF((width() - m_capsule.width()) / 2, marginTop), m_capsule);
    // Half the shorter side: a capsule 40 high gets fully round ends of radius 20.
    const qreal radius = qMin(capsule.height(), capsule.width()) / 2;
    QPainterPath shape;
    shape.addRoundedRect(capsule, radius, radius);

    paintShadow(painter, capsule, shape);
    painter.fillPath(shape, fillColor(m_toast.kind));

    const QRectF text = textRect(capsule);
    const qreal symbol = symbolBoxSize(symbolPoints);
    const QFontMetricsF metrics(font());
    // The symbol sits beside the first line of text.
    const QRectF symbolRect(capsule.left() + paddingX, text.top() + (metrics.height() - symbol) / 2,
                            symbol, symbol);
    drawSymbol(painter, symbolRect, symbolName(m_toast.kind), Qt::white, symbolPoints);

    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_toast.text);
}

// Blurred once per capsule and kept: the banner repaints on every frame of
// its slide.
void ToastView::paintShadow(QPainter& painter, const QRectF& capsule, const QPainterPath& shape)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // The capsule is compared as well as the size, since its fractional size can change while the
    // rounded widget size stays. The toast's kind is not, as the shadow's colour is fixed.
    if (m_shadow.size() != pixels || m_shadow.devicePixelRatio() != ratio || m_shadowCapsule != capsule) {
        m_shadow = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        // Lets the shadow be painted in the same logical coordinates as the shape: 200 by 80
        // points at ratio 1.5 fill 300 by 120 pixels.
        m_shadow.setDevicePixelRatio(ratio);
        m_shadow.fill(Qt::transparent);
        QPainter shadowPainter(&m_shadow);
        paintSoftShadow(shadowPainter, shape, QColor(0, 0, 0, 46), shadowBlur, QPointF(0, shadowDrop));
        m_shadowCapsule = capsule;
    }
    painter.drawImage(QPointF(0, 0), m_shadow);
}
