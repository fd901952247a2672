/*
 * Shows the balance on a gradient panel with a drifting glow, and caches pictures so that a step
 * of the drift costs little. makeLayers() keeps the gradient, the glow and the watermark, which
 * change only with the panel's size and pixel ratio. paintPanel() composes them for one drift
 * value, and paintEvent() keeps the result in m_panel. When GlowDrift moves a step, just the
 * glow's old and new places are composed again. For that, m_panelStep and m_panelSteps must
 * describe the glow that m_panel holds.
 */
#include "pages/dashboard/BalanceHero.h"

#include "pages/dashboard/DashboardFigures.h"
#include "pages/dashboard/HeroPill.h"
#include "pages/dashboard/LiveBadge.h"
#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/LogoImage.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ShrinkingLabel.h"
#include "ui/kit/SurfaceShadow.h"
#include "ui/kit/Symbols.h"
#include "ui/scenes/GlowDrift.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr qreal cornerRadius = 22;
constexpr int glowHalfPeriodMs = 8000;

// "Recharge balance" on a white capsule.
class RechargeButton : public QAbstractButton
{
public:
    explicit RechargeButton(QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("rechargeBalanceButton"));
        setText(QStringLiteral("Recharge balance"));
        setAccessibleName(text());
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(uiFont(13, QFont::Bold));
        // The same run as in paintEvent(): 16 before the symbol, 6 between symbol and text, 16
        // after the text. A change to one needs the other.
        const qreal width = 16 + symbolBoxSize(13) + 6 + metrics.horizontalAdvance(text()) + 16;
        return QSize(int(std::ceil(width)), int(std::ceil(metrics.height() + 18)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect());
        QPainterPath capsule;
        capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
        painter.fillPath(capsule, isDown() ? QColor(0xEEF2FF) : QColor(Qt::white));
        if (hasFocus()) {
            painter.strokePath(capsule, QPen(Palette::brandBlue, 2));
        }
        const qreal box = symbolBoxSize(13);
        drawSymbol(painter, QRectF(16, (r.height() - box) / 2, box, box), u"plus.circle.fill", Palette::navy, 13,
                   QFont::Bold);
        painter.setFont(uiFont(13, QFont::Bold));
        painter.setPen(Palette::navy);
        painter.drawText(r.adjusted(16 + box + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

// The wallet symbol on its frosted square.
class WalletIcon : public QWidget
{
public:
    explicit WalletIcon(QWidget* parent) : QWidget(parent) { setFixedSize(34, 34); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath square;
        square.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(square, Palette::withAlpha(Qt::white, 0.16));
        drawSymbol(painter, QRectF(rect()), u"wallet.bifold.fill", Qt::white, 15, QFont::DemiBold);
    }
};

const QColor glowColor = Palette::withAlpha(Palette::blue400, 0.35);
// How far the glow fades out past its radius. The step count, the glow's picture, its placing and
// the area repainted all use it; a glow reaching beyond glowRect() would leave traces as it moves.
constexpr qreal glowFade = 60;

// The glow: a circle in a box 0.9 of the width, as tall as the panel,
// softened at its edge in place of a blur.
qreal glowRadius(QSizeF panel)
{
    // A panel of 400 by 300 gives min(360, 300) / 2 = 150; one of 300 by 400 gives min(270, 400) /
    // 2 = 135.
    return std::min(0.9 * panel.width(), panel.height()) / 2;
}

// Its centre, between two offsets.
QPointF glowCentre(QSizeF panel, qreal drift)
{
    // In a panel of 400 by 300 the centre is (380, 90) at drift 0 and (320, 45) at drift 1, so the
    // glow moves left and up from the right-hand side.
    const QPointF offset(panel.width() * (0.5 - 0.15 * drift), panel.height() * (-0.2 - 0.15 * drift));
    return QPointF(0.9 * panel.width() / 2, panel.height() / 2) + offset;
}

} // namespace

BalanceHero::BalanceHero(std::function<void()> onRecharge, QWidget* parent)
    : QWidget(parent), m_onRecharge(std::move(onRecharge)),
      m_logo(new QSvgRenderer(QString::fromLatin1(logoIconResource), this))
{
    setObjectName(QStringLiteral("balanceHero"));
    setMinimumHeight(minimumHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addSpacing(18);
    // This stretch and the one below the captions share the spare height equally, so the balance
    // floats between header and pills; the spacings of 18 are the least distance.
    column->addStretch(1);

    auto* lkr = new PlainLabel(QStringLiteral("LKR"), uiFont(15, QFont::DemiBold), Palette::withAlpha(Qt::white, 0.7),
                               this);
    column->addWidget(lkr);
    column->addSpacing(2);
    m_balance = new ShrinkingLabel(QString(), uiFont(50, QFont::Bold), Qt::white, 0.5, QSizePolicy::Preferred, this);
    m_balance->setObjectName(QStringLiteral("heroBalance"));
    column->addWidget(m_balance);
    column->addSpacing(2);
    auto* available = new PlainLabel(QStringLiteral("Available for sending SMS"), uiFont(12),
                                     Palette::withAlpha(Qt::white, 0.65), this);
    column->addWidget(available);
    column->addSpacing(18);
    column->addStretch(1);

    auto* pills = new QHBoxLayout;
    pills->setSpacing(10);
    m_spent = new HeroPill(QStringLiteral("Spent today"), QString(), this);
    m_spent->setObjectName(QStringLiteral("heroSpentToday"));
    m_sent = new HeroPill(QStringLiteral("Sent today"), QString(), this);
    m_sent->setObjectName(QStringLiteral("heroSentToday"));
    pills->addWidget(m_spent);
    pills->addWidget(m_sent);
    pills->addStretch(1);
    column->addLayout(pills);
    column->addSpacing(16);

    m_recharge = new RechargeButton(this);
    connect(m_recharge, &QAbstractButton::clicked, this, [this] {
        // An empty callback is allowed; a click then does nothing.
        if (m_onRecharge)
            m_onRecharge();
    });
    column->addWidget(m_recharge, 0, Qt::AlignLeft);

    for (PlainLabel* part : {lkr, available}) {
        hideFromAccessibility(part);
        // Over the drifting glow: each of its steps repaints them.
        part->setKeepsPicture(true);
    }

    m_glow = new GlowDrift(this, glowHalfPeriodMs);
    connect(m_glow, &GlowDrift::changed, this, [this] {
        // A step repaints where the glow was and where it is now; a new
        // number of steps, everything.
        if (m_panelSteps == m_glow->steps() && m_panelStep >= 0)
            update(glowChange());
        else
            update();
    });
    // The balance and the pills were made with empty texts; this fills them with zero figures
    // until the caller has real ones.
    setFigures(0, 0, 0);
}

BalanceHero::~BalanceHero()
{
    // The shadow must not outlive its panel. The pointer is null when the panel was never shown
    // inside a parent, and deleting null does nothing.
    delete m_shadow;
}

QWidget* BalanceHero::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* icon = new WalletIcon(header);
    hideFromAccessibility(icon);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto* title = new PlainLabel(QStringLiteral("Active balance"), uiFont(14, QFont::DemiBold),
                                 Palette::withAlpha(Qt::white, 0.85), header);
    hideFromAccessibility(title);
    title->setKeepsPicture(true);
    row->addWidget(title, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(new LiveBadge(header), 0, Qt::AlignVCenter);
    return header;
}

void BalanceHero::setFigures(double balance, double spentToday, qint64 sentToday)
{
    m_balance->setText(DashboardFigures::balanceText(balance));
    m_spent->setValue(formatLKR(spentToday, 2));
    m_sent->setValue(formatInteger(sentToday));
    // Set again with each balance, since the captions around the number are hidden from
    // accessibility.
    setAccessibleName(DashboardFigures::heroAccessibleName(balance));
}

QString BalanceHero::balanceText() const
{
    return m_balance->text();
}

void BalanceHero::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A panel may be created before it has a parent, so the shadow waits for the first show that
    // finds one. Later shows keep that shadow.
    if (!m_shadow && parentWidget()) {
        m_shadow = new SurfaceShadow(this, cornerRadius,
                                     {{Palette::withAlpha(Palette::brandBlue, 0.35), 18, QPointF(0, 10)}});
        // The gradient covers the panel: each step of the glow would paint
        // the shadow under it again.
        m_shadow->setOpaqueInside(true);
    }
}

bool BalanceHero::isGlowing() const
{
    return m_glow->isRunning();
}

void BalanceHero::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The glow's opacity falls from its peak to nothing between 0.7 of its
    // radius and 60 points past it.
    const QSizeF panel(size());
    const qreal radius = glowRadius(panel);
    const QPointF travel = glowCentre(panel, 1) - glowCentre(panel, 0);
    // These are the colours of the gradient in makeLayers(); they have to change together for the
    // contrast to fit what is painted.
    const int contrast =
        GlowDrift::contrast(Palette::blue400, {Palette::navy, Palette::brandBlue, Palette::indigo600});
    // The number of steps follows from the length of the way and the softness of the edge. At 400
    // by 300 the glow travels hypot(60, 45) = 75 points, and its edge is 0.3 * 150 + 60 = 105
    // points wide.
    m_glow->setSteps(GlowDrift::stepsFor(std::hypot(travel.x(), travel.y()), 0.3 * radius + glowFade,
                                         glowColor.alphaF(), contrast));
}

QRect BalanceHero::glowRect(qreal drift) const
{
    // As paintPanel() places it, a pixel wider for rounding.
    const qreal reach = glowRadius(QSizeF(size())) + glowFade;
    const QPointF corner = glowCentre(QSizeF(size()), drift) - QPointF(reach, reach);
    // At 400 by 300 and drift 0 the glow's square starts at (170, -120) and is 420 wide; cut to
    // the panel, 231 by 300 points remain to repaint.
    return QRectF(corner, QSizeF(2 * reach, 2 * reach)).toAlignedRect().adjusted(-1, -1, 1, 1) & rect();
}

QRect BalanceHero::glowChange() const
{
    // The old place is read from the step m_panel was painted at, so this holds only while the
    // number of steps is the same: step 3 is a drift of 0.25 out of 12 but 0.15 out of 20. Both
    // callers check that first.
    return glowRect(qreal(m_panelStep) / m_panelSteps) | glowRect(m_glow->value());
}

void BalanceHero::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (pixels.isEmpty())
        return;
    // The ratio is compared as well as the size, because 400 by 300 points at ratio 1 and 200 by
    // 150 at ratio 2 have equally many pixels.
    if (m_panel.size() != pixels || m_panel.devicePixelRatio() != dpr || m_panelSteps != m_glow->steps()) {
        m_panel = blankPicture(pixels, dpr);
        QPainter picture(&m_panel);
        paintPanel(picture, m_glow->value());
    } else if (m_panelStep != m_glow->step()) {
        // The glow moved a step: the picture changes only where it was and
        // is, a part of the panel, made again there alone.
        const QRect changed = glowChange();
        QPainter picture(&m_panel);
        paintInBands(picture, changed, [&] { paintPanel(picture, m_glow->value()); });
    }
    // Recorded only now, because glowChange() above needs the old step. Set earlier, it would
    // leave the glow's old place out, and a trace would stay in the picture.
    m_panelStep = m_glow->step();
    m_panelSteps = m_glow->steps();
    painter.drawImage(QPointF(0, 0), m_panel);
}

// Composes a separate picture for a given drift and leaves m_panel and its step as they are. It
// shares the cached layers with paintEvent().
QImage BalanceHero::panelAt(qreal drift)
{
    const qreal dpr = devicePixelRatioF();
    QImage image = blankPicture((QSizeF(size()) * dpr).toSize(), dpr);
    QPainter painter(&image);
    paintPanel(painter, drift);
    return image;
}

void BalanceHero::makeLayers(qreal dpr)
{
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    // The three layers are made together, so the size and ratio of m_base tell whether the others
    // are current too.
    if (m_base.size() == pixels && m_base.devicePixelRatio() == dpr)
        return;
    const QRectF r = QRectF(rect());
    m_base = roundedCardPicture(r.size(), dpr, cornerRadius,
                                {{0, Palette::navy}, {0.5, Palette::brandBlue}, {1, Palette::indigo600}});

    // The glow alone, centred in a square it fills; moved whole as it drifts.
    const qreal radius = glowRadius(r.size());
    const qreal reach = radius + glowFade;
    // Rounded up, so that a fraction of a pixel does not cut the glow's edge.
    m_glowImage = blankPicture(QSize(int(std::ceil(2 * reach * dpr)), int(std::ceil(2 * reach * dpr))), dpr);
    {
        QPainter painter(&m_glowImage);
        QRadialGradient glow(QPointF(reach, reach), reach);
        glow.setColorAt(0, glowColor);
        // Full strength up to 0.7 of the radius: with a radius of 150 and a reach of 210 the stop
        // is at 0.5, which is 105 points from the centre.
        glow.setColorAt(radius / reach * 0.7, glowColor);
        glow.setColorAt(1, Palette::withAlpha(Palette::blue400, 0));
        painter.fillRect(QRectF(0, 0, 2 * reach, 2 * reach), glow);
    }

    // The watermark: the logo, fitted into the width and 0.75 of the height,
    // turned -12 degrees about its centre and moved towards the trailing
    // bottom corner.
    m_mark = blankPicture(pixels, dpr);
    // When the logo can't be read, m_mark stays the blank picture and paintPanel() still draws it.
    if (m_logo->isValid()) {
        QPainter painter(&m_mark);
        painter.setRenderHint(QPainter::Antialiasing);
        QSizeF art = m_logo->defaultSize();
        art.scale(QSizeF(r.width(), 0.75 * r.height()), Qt::KeepAspectRatio);
        // In a panel of 400 by 300, square art becomes 225 by 225 and starts at (248, 96). It runs
        // past the right and bottom edges, which cut it off.
        const QRectF logo(QPointF(0.62 * r.width(), 0.32 * r.height()), art);
        painter.setOpacity(0.09);
        // Moves the origin to the logo's centre, turns, and moves it back; rotate() alone would
        // swing the logo about the picture's top left corner.
        painter.translate(logo.center());
        painter.rotate(-12);
        painter.translate(-logo.center());
        m_logo->render(&painter, logo);
    }
}

void BalanceHero::paintPanel(QPainter& painter, qreal drift)
{
    // The ratio comes from the device painted on, and a painter without one counts as 1. A ratio
    // other than the last one makes the layers anew.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    makeLayers(dpr);
    // The gradient replaces what was there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), m_base);
    const qreal reach = glowRadius(QSizeF(size())) + glowFade;
    const QPointF corner = glowCentre(QSizeF(size()), drift) - QPointF(reach, reach);
    // On whole pixels: half a pixel of the soft glow is no visible change.
    const QPointF glowAt(std::round(corner.x() * dpr) / dpr, std::round(corner.y() * dpr) / dpr);
    // Over the panel only, its rounded edge included.
    paintOnRoundedSurface(painter, rect(), cornerRadius, [&] {
        painter.drawImage(glowAt, m_glowImage);
        // Drawn after the glow, so the watermark lies over it wherever it has drifted.
        painter.drawImage(QPointF(0, 0), m_mark);
    });
    // Hands the painter back in Qt's default mode; left in Source mode, later translucent drawing
    // would replace the panel's pixels instead of blending with them.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}
