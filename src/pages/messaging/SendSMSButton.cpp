/*
 * Paints the whole button itself and keeps three things in step with the busy flag: the text, the
 * lead item before it and the shadow. A change of the flag goes through refresh(), which enables
 * or disables the button, moves the spinner and replaces the shadow. Measuring and painting both
 * build on leadSize() and displayedTitle(), so the size hint, the spinner's place and the drawn
 * row agree in either state.
 */
#include "pages/messaging/SendSMSButton.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/BusySpinner.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SurfaceShadow.h"
#include "ui/kit/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr qreal padY = 13;
constexpr qreal gap = 8;
constexpr qreal labelPoints = 14;
constexpr qreal spinnerSize = 14;
constexpr qreal radius = 14;

QFont labelFont()
{
    return uiFont(labelPoints, QFont::DemiBold);
}

qreal leadSize(bool busy)
{
    return busy ? spinnerSize : symbolBoxSize(labelPoints);
}
} // namespace

SendSMSButton::SendSMSButton(const QString& title, const QList<QColor>& colors, QWidget* parent)
    : HoverTracking<QAbstractButton>(parent), m_title(title), m_colors(colors),
      m_spinner(new BusySpinner(Qt::white, spinnerSize, this))
{
    setFont(labelFont());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_spinner->hide();
    refresh();
}

// m_shadow is a QPointer: if the parent has already destroyed the shadow it is null, and deleting
// null does nothing.
SendSMSButton::~SendSMSButton()
{
    // The shadow lives in the parent, beside the button.
    delete m_shadow;
}

void SendSMSButton::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    refresh();
}

// While busy, the new title is stored but the busy text stays on show until the send ends. The
// size hint and the centring depend on the text, hence the geometry update and the spinner move.
void SendSMSButton::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    setAccessibleName(displayedTitle());
    updateGeometry();
    placeSpinner();
    update();
}

void SendSMSButton::setSymbol(const QString& symbol)
{
    m_symbol = symbol;
    update();
}

void SendSMSButton::setBusyText(const QString& text)
{
    m_busyText = text;
    refresh();
}

QString SendSMSButton::displayedTitle() const
{
    return m_busy ? m_busyText : m_title;
}

// The old shadow is deleted on every call, so at most one exists. The new one takes its tint from
// the first colour, so m_colors must not be empty.
void SendSMSButton::refresh()
{
    setEnabled(!m_busy);
    setAccessibleName(displayedTitle());
    m_spinner->setVisible(m_busy);
    placeSpinner();
    // The accent shadow fades out while sending.
    delete m_shadow;
    if (!m_busy)
        m_shadow = new SurfaceShadow(this, radius, {{Palette::withAlpha(m_colors.first(), 0.3), 10, QPointF(0, 6)}});
    update();
}

// Rounded up so that a fractional text width is not cut. A content width of 120.3 gives 121, plus
// 40 of side room, so 161.
QSize SendSMSButton::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    const qreal content = leadSize(m_busy) + gap + metrics.horizontalAdvance(displayedTitle());
    const qreal height = 2 * padY + qMax(metrics.height(), leadSize(m_busy));
    return QSize(int(std::ceil(content)) + 40, int(std::ceil(height)));
}

// A minimum width of zero lets a layout squeeze the button below its text; paintEvent() then
// elides the title.
QSize SendSMSButton::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

// With a width of 300, a lead of 14 and a title of 78, the content is 14 + 8 + 78 = 100 and starts
// at x = 100. A row wider than the button starts at 0 instead of a negative position.
QRectF SendSMSButton::leadRect() const
{
    const qreal lead = leadSize(m_busy);
    const qreal content = lead + gap + QFontMetricsF(labelFont()).horizontalAdvance(displayedTitle());
    const qreal left = qMax(0.0, (width() - content) / 2);
    return QRectF(left, (height() - lead) / 2, lead, lead);
}

// Skipped while idle, since refresh() places the spinner when the button turns busy.
void SendSMSButton::placeSpinner()
{
    if (m_busy)
        m_spinner->move(leadRect().topLeft().toPoint());
}

void SendSMSButton::resizeEvent(QResizeEvent* event)
{
    HoverTracking::resizeEvent(event);
    placeSpinner();
}

void SendSMSButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    // Two equal stops make the gradient a flat colour, so one fill call serves both states.
    const QList<QColor> colors = m_busy ? QList<QColor>{Palette::slate400, Palette::slate400} : m_colors;
    painter.fillPath(shape, makeGradient(colors, box.topLeft(), box.topRight()));
    if (isEnabled() && (isHovered() || isDown()))
        painter.fillPath(shape, QColor(255, 255, 255, isDown() ? 20 : 36));
    if (hasFocus())
        painter.strokePath(shape, QPen(QColor(255, 255, 255, 160), 1.5));

    // The label row: symbol (or the spinner, a child), then the title.
    const QRectF lead = leadRect();
    if (!m_busy)
        drawSymbol(painter, lead, m_symbol, Qt::white, labelPoints, QFont::DemiBold);
    painter.setPen(Qt::white);
    painter.setFont(labelFont());
    // The title gets what is left to the right of the lead item; text longer than that ends in an
    // ellipsis.
    const QRectF textRect(lead.right() + gap, 0, box.width() - lead.right() - gap, box.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(labelFont()).elidedText(displayedTitle(), Qt::ElideRight, textRect.width()));
}
