/*
 * Builds and paints a dark card in which one set of message totals feeds a ring chart, a
 * percentage in its hole, a caption, a legend and a footer. New figures enter through
 * setFigures(), which stores them, hands slices to the chart and a target to the rolling number,
 * then calls refresh() to rewrite the texts. Legend entries report the pointer back to the card,
 * whose single hover value decides what the ring, centre and entries show. The rolling number and
 * the glow run on their own: one rewrites the centre, the other repaints the card's cached
 * background.
 */
#include "pages/shared/StatusRing.h"

#include "pages/shared/DeliveryStatusFigures.h"
#include "pages/shared/RollingNumber.h"
#include "ui/blocks/PercentText.h"
#include "ui/charts/RingChart.h"
#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ShrinkingLabel.h"
#include "ui/kit/TabularText.h"
#include "ui/scenes/GlowDrift.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

namespace {

constexpr int ringSize = 150;
// The hole's diameter while a status is highlighted, less a margin.
constexpr qreal highlightedInnerRatio = 0.76;
// 150 × 0.76 gives a hole of 114 pixels, and the margin of 14 leaves 100 for text. The highlighted
// ratio is the smaller of the two ring ratios, so text that fits here also fits when nothing is
// highlighted.
constexpr qreal holeWidth = ringSize * highlightedInnerRatio - 14;
constexpr qreal cornerRadius = 18;
constexpr int driftMs = 9000;
const QColor legendText(0xCB, 0xD5, 0xE1);
const QColor glowColor(0x05, 0x96, 0x69);
constexpr qreal glowOpacity = 0.35;

// The longer wording for Sent is used in the legend and the accessible name; the centre shows the
// raw value instead.
QString legendLabel(DeliveryStatus status)
{
    return status == DeliveryStatus::Sent ? QStringLiteral("Sent (awaiting)") : status.rawValue();
}

// A thin line across the card above the footer.
class Rule : public QWidget
{
public:
    explicit Rule(QWidget* parent) : QWidget(parent)
    {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Palette::withAlpha(Qt::white, 0.1)); }
};

} // namespace

// The texts in the ring's hole.
class StatusRing::Centre : public QWidget
{
public:
    // Covers the whole ring area, so it lets mouse events through to what lies beneath.
    explicit Centre(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

    // Static and shared with StatusRing::centreCaptionFont(), so the font reported there is the
    // one painted here.
    static QFont captionFont(const QString& caption) { return fittingFont(uiFont(10), caption, holeWidth, 0.8); }

    void setTexts(const QString& value, qreal valueSize, const QString& caption)
    {
        m_value = value;
        m_valueSize = valueSize;
        m_caption = caption;
        update();
    }

protected:
    // Kept as a picture: every step of the glow beneath repaints it.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The braced values are the key of the kept picture and must name all that paintTexts()
        // reads. A new input to the drawing has to join the key and the tuple type of m_picture,
        // or a stale picture could be drawn.
        m_picture.draw(painter, size(), devicePixelRatioF(), {m_value, m_valueSize, m_caption},
                       [this](QPainter& picture) { paintTexts(picture); });
    }

private:
    void paintTexts(QPainter& painter) const
    {
        const QFont valueFont = uiFont(m_valueSize, QFont::Bold);
        const QFont captionFont = Centre::captionFont(m_caption);
        const QFontMetricsF value(valueFont);
        const QFontMetricsF caption(captionFont);
        // Value, a gap of 4 and caption are centred as one block; y then walks down from the
        // block's top. The local height hides the widget's method, hence this->height() below.
        const qreal height = value.height() + 4 + caption.height();
        qreal y = (this->height() - height) / 2;
        painter.setFont(valueFont);
        painter.setPen(Qt::white);
        const qreal valueWidth = tabularTextWidth(m_value, value);
        // The text is placed by its baseline, so the ascent is added to the top of the line.
        drawTabularText(painter, m_value, value, (width() - valueWidth) / 2, y + value.ascent());
        y += value.height() + 4;
        painter.setFont(captionFont);
        painter.setPen(Palette::slate400);
        // The rectangle spans the widget's 150 pixels for centring, but the text is cut at
        // holeWidth, 100 pixels, so a long caption stays off the ring.
        painter.drawText(QRectF(0, y, width(), caption.height()), Qt::AlignCenter,
                         caption.elidedText(m_caption, Qt::ElideRight, holeWidth));
    }

    QString m_value;
    qreal m_valueSize = 30;
    QString m_caption;
    PaintCache<std::tuple<QString, qreal, QString>> m_picture;
};

// One status of the legend: swatch, name (shrinking to 75 % before it is
// cut), share. The pointer resting on it highlights the status.
class StatusRing::LegendEntry : public QWidget
{
public:
    LegendEntry(DeliveryStatus status, StatusRing* ring)
        : QWidget(ring), m_status(status), m_ring(ring), m_font(uiFont(11)), m_bold(uiFont(11, QFont::Bold))
    {
        setObjectName(QStringLiteral("ringLegend:") + status.rawValue());
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    DeliveryStatus status() const { return m_status; }

    void setShare(const QString& share)
    {
        if (share != m_share) {
            m_share = share;
            // The share's width is part of both size hints, so the layout has to ask again when
            // the text changes.
            updateGeometry();
        }
        // Needed even when the share is unchanged: refresh() also runs on a change of hover, and
        // this is what makes the entry repaint its highlight.
        update();
    }
    QString share() const { return m_share; }

    // The width at which the name fits in full at its normal size. The minimum below leaves the
    // name out, which lets the layout squeeze the entry and paintEntry() shrink or cut the name.
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(m_font);
        return QSize(int(std::ceil(fixedWidth() + metrics.horizontalAdvance(legendLabel(m_status)))),
                     int(std::ceil(metrics.height() + 2 * padY)));
    }
    QSize minimumSizeHint() const override { return QSize(int(std::ceil(fixedWidth())), sizeHint().height()); }

protected:
    void enterEvent(QEnterEvent* event) override
    {
        QWidget::enterEvent(event);
        m_ring->entryEntered(m_status);
    }
    void leaveEvent(QEvent* event) override
    {
        QWidget::leaveEvent(event);
        m_ring->entryLeft(m_status);
    }

    // Kept as a picture: every step of the glow beneath repaints it.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The key is the share and whether this entry is the highlighted one, the two things that
        // change in paintEntry(); size and pixel ratio are passed beside it.
        m_picture.draw(painter, size(), devicePixelRatioF(), {m_share, m_ring->hovered() == m_status},
                       [this](QPainter& picture) { paintEntry(picture); });
    }

private:
    void paintEntry(QPainter& painter) const
    {
        painter.setRenderHint(QPainter::Antialiasing);
        // With no hover the optional is empty and equals no status, so no back is drawn.
        if (m_ring->hovered() == m_status) {
            QPainterPath back;
            back.addRoundedRect(QRectF(rect()), 6, 6);
            painter.fillPath(back, Palette::withAlpha(Qt::white, 0.08));
        }
        const qreal midY = height() / 2.0;
        QPainterPath swatch;
        swatch.addRoundedRect(QRectF(padX, midY - 4, 8, 8), 2, 2);
        painter.fillPath(swatch, m_status.color());

        const QFontMetricsF bold(m_bold);
        const qreal shareWidth = tabularTextWidth(m_share, bold);
        painter.setFont(m_bold);
        painter.setPen(Qt::white);
        drawTabularText(painter, m_share, bold, width() - padX - shareWidth, midY - bold.height() / 2 + bold.ascent());

        // The name takes what is left, shrinking before it is cut.
        const qreal left = padX + 8 + gap;
        // The name starts at 4 + 8 + 6 = 18, and 4 + 2 pixels are kept at the share's side. An
        // entry 120 wide with a share of 36 leaves 120 - 4 - 36 - 2 - 18 = 60 for the name.
        const qreal room = width() - padX - shareWidth - minimumSpace - left;
        const QString label = legendLabel(m_status);
        QFont font = m_font;
        const qreal natural = QFontMetricsF(font).horizontalAdvance(label);
        // 11 is the size m_font was made with. A name 80 wide with room for 72 gets 11 × 0.9 =
        // 9.9, floored to 9; at the limit of 0.75 it is 8.25, floored to 8. Without positive room
        // the font is left alone and the text is cut to a width of zero.
        if (natural > room && room > 0)
            font.setPixelSize(std::max(8, int(std::floor(11 * std::max(0.75, room / natural)))));
        const QFontMetricsF metrics(font);
        painter.setFont(font);
        painter.setPen(legendText);
        painter.drawText(QRectF(left, 0, std::max(0.0, room), height()), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(label, Qt::ElideRight, std::max(0.0, room)));
    }

    static constexpr qreal padX = 4;
    static constexpr qreal padY = 2;
    static constexpr qreal gap = 6;
    static constexpr qreal minimumSpace = 2;

    // All but the name: 8 for the paddings, 8 for the swatch, 6 + 2 + 6 for spaces, so 30 plus the
    // share. The painting uses up 24 of these, which leaves a name at its hinted width 6 pixels to
    // spare.
    qreal fixedWidth() const
    {
        return 2 * padX + 8 + gap + minimumSpace + gap + tabularTextWidth(m_share, QFontMetricsF(m_bold));
    }

    DeliveryStatus m_status;
    // The parent card, which owns the hover. Entries read it from there and keep no copy, so at
    // most one status is highlighted.
    StatusRing* m_ring;
    QFont m_font;
    QFont m_bold;
    QString m_share;
    PaintCache<std::pair<QString, bool>> m_picture;
};

// The rolling number and the glow are made first, since the first refresh() reads the number's
// target and value. Their signals are connected after the parts they update exist.
StatusRing::StatusRing(QWidget* parent)
    : QWidget(parent), m_delivered(new RollingNumber(this)), m_glow(new GlowDrift(this, driftMs))
{
    setObjectName(QStringLiteral("statusRing"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 22, 16, 22);
    column->setSpacing(0);

    auto* ringArea = new QWidget(this);
    ringArea->setFixedSize(ringSize, ringSize);
    m_chart = new RingChart(QStringLiteral("Status"), QStringLiteral("Share"), ringArea);
    m_chart->setObjectName(QStringLiteral("statusRingChart"));
    m_chart->setGeometry(0, 0, ringSize, ringSize);
    RingChart::Style style;
    style.innerRatio = 0.81;
    // Smaller than innerRatio, so a highlighted sector reaches further into the hole: 0.76 against
    // 0.81 of the diameter. holeWidth is derived from the same constant and follows a change of
    // it.
    style.highlightedInnerRatio = highlightedInnerRatio;
    style.dimmedOpacity = 0.35;
    style.inset = 1;
    style.trackWidth = 14;
    style.trackColor = Palette::withAlpha(Qt::white, 0.08);
    m_chart->setStyle(style);
    // Made after the chart with the same parent and geometry, so it is stacked above the chart.
    m_centre = new Centre(ringArea);
    m_centre->setGeometry(0, 0, ringSize, ringSize);
    column->addWidget(ringArea, 0, Qt::AlignHCenter);

    column->addSpacing(12);
    QFont titleFont = uiFont(11, QFont::Bold);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.9);
    auto* title = new PlainLabel(QStringLiteral("DELIVERY STATUS"), titleFont, legendText, this);
    title->setKeepsPicture(true);
    column->addWidget(title, 0, Qt::AlignHCenter);

    column->addSpacing(4);
    m_caption = new PlainLabel(QString(), uiFont(11), Palette::slate400, this);
    m_caption->setObjectName(QStringLiteral("statusRingCaption"));
    m_caption->setAlignment(Qt::AlignHCenter);
    m_caption->setWordWrap(true);
    column->addWidget(m_caption);

    column->addSpacing(14);
    auto* legend = new QGridLayout;
    legend->setHorizontalSpacing(12);
    legend->setVerticalSpacing(4);
    const QList<DeliveryStatus> statuses = DeliveryStatus::allCases();
    for (int i = 0; i < statuses.size(); ++i) {
        auto* entry = new LegendEntry(statuses[i], this);
        // Fills row by row: entry 3 lands in row 1, column 1. The equal stretches below keep both
        // columns level.
        legend->addWidget(entry, i / 2, i % 2);
        m_entries.append(entry);
    }
    legend->setColumnStretch(0, 1);
    legend->setColumnStretch(1, 1);
    column->addLayout(legend);

    column->addSpacing(12);
    column->addWidget(new Rule(this));
    column->addSpacing(10);
    m_footer = new PlainLabel(QString(), uiFont(10), Palette::slate400, this);
    m_footer->setObjectName(QStringLiteral("statusRingFooter"));
    m_footer->setAlignment(Qt::AlignHCenter);
    m_footer->setWordWrap(true);
    column->addWidget(m_footer);

    // One element for screen readers: the card's own name says it all.
    for (QWidget* part : findChildren<QWidget*>())
        if (part != m_chart)
            hideFromAccessibility(part);
    // The chart is left out of the loop and hidden through its own method. The loop reaches the
    // widgets that exist by now, so a part created after it would stay exposed to screen readers.
    m_chart->setHiddenFromAccessibility(true);

    // A step of the roll rewrites the centre alone; the other texts use final values and need no
    // refresh.
    connect(m_delivered, &RollingNumber::changed, this, &StatusRing::refreshCentre);
    connect(m_glow, &GlowDrift::changed, this, qOverload<>(&QWidget::update));
    // Fills the texts from the zero totals, so the card reads properly before the first
    // setFigures().
    refresh();
}

// The members are stored first because the texts are computed from them. refresh() must follow
// setTarget(), since the accessible name and the centre read the rolling number's target and
// value.
void StatusRing::setFigures(const QMap<QString, qint64>& totals, qint64 total, qint64 reported, double reportedRate)
{
    m_totals = totals;
    m_total = total;
    m_reported = reported;
    m_reportedRate = reportedRate;

    QList<RingChart::Slice> slices;
    // The raw value serves as the slice's key as well as its name, and setHover() highlights by
    // the same string. The shown percentage is worked out from the counts just as in
    // legendShare(), so ring and legend agree.
    for (const DeliveryFigures::RingSegment& segment : DeliveryFigures::ringSegments(totals, total))
        slices.append(RingChart::Slice{segment.status.rawValue(), segment.status.rawValue(), segment.share,
                                       percentText(segment.status.count(totals), total), segment.status.color()});
    m_chart->setSlices(slices);
    // m_shown decides whether the number rolls: figures set before the card was first shown appear
    // at once.
    m_delivered->setTarget(DeliveryFigures::deliveredPercentage(DeliveryStatus(DeliveryStatus::Delivered).count(totals),
                                                                total),
                           m_shown);
    refresh();
}

// Reads the target and not the rolling value, so the answer does not depend on how far the roll
// has come. refreshCentre() draws the rolling value instead.
QString StatusRing::centreValueText() const
{
    if (m_hover)
        return percentText(m_hover->count(m_totals), m_total);
    return QString::asprintf("%.1f%%", m_delivered->target());
}

QString StatusRing::centreCaptionText() const
{
    if (m_hover)
        return m_hover->rawValue() + QStringLiteral(" · ") + formatInteger(m_hover->count(m_totals));
    return QStringLiteral("delivered");
}

QFont StatusRing::centreCaptionFont() const
{
    return Centre::captionFont(centreCaptionText());
}

qreal StatusRing::centreHoleWidth()
{
    return holeWidth;
}

bool StatusRing::isRolling() const
{
    return m_delivered->isRolling();
}

QString StatusRing::captionText() const
{
    return formatInteger(DeliveryStatus(DeliveryStatus::Delivered).count(m_totals)) + QStringLiteral(" of ")
         + formatInteger(m_total) + QStringLiteral(" messages delivered");
}

// The rate is printed as it was handed in, already in percent: 98.5 reads "98.5%". It is not
// derived from m_total or the totals by status.
QString StatusRing::footerText() const
{
    return QStringLiteral("Of ") + formatInteger(m_reported) + QStringLiteral(" reported, ")
         + QString::asprintf("%.1f", m_reportedRate) + QStringLiteral("% delivered");
}

QString StatusRing::legendShare(DeliveryStatus status) const
{
    return percentText(status.count(m_totals), m_total);
}

// Rewrites all texts from the stored figures and the hover. The shares go through setShare(),
// which also repaints the entries' highlight, and the same loop gathers the legend for the
// accessible name.
void StatusRing::refresh()
{
    refreshCentre();
    m_caption->setText(captionText());
    m_footer->setText(footerText());
    QStringList legend;
    for (LegendEntry* entry : m_entries) {
        const DeliveryStatus status = entry->status();
        entry->setShare(legendShare(status));
        legend.append(legendLabel(status) + QLatin1Char(' ') + legendShare(status));
    }
    // Uses the roll's target, so a screen reader gets the final percentage and the name does not
    // change with each step.
    setAccessibleName(QStringLiteral("Delivery status: ") + QString::asprintf("%.1f%%", m_delivered->target())
                      + QStringLiteral(" delivered, ") + captionText() + QStringLiteral(". ")
                      + legend.join(QStringLiteral(", ")) + QStringLiteral(". ") + footerText());
}

// Also runs at each step of the roll. While a status is hovered its share and count are shown, so
// the roll goes on unseen and the centre takes up its current value when the hover ends.
void StatusRing::refreshCentre()
{
    if (m_hover)
        m_centre->setTexts(centreValueText(), 24, centreCaptionText());
    else
        m_centre->setTexts(QString::asprintf("%.1f%%", m_delivered->value()), 30, centreCaptionText());
}

void StatusRing::entryEntered(DeliveryStatus status)
{
    setHover(status);
}

void StatusRing::entryLeft(DeliveryStatus status)
{
    // The next entry may have claimed the hover already.
    if (m_hover == status)
        setHover(std::nullopt);
}

// The one place that changes m_hover. It is set before refresh(), because the centre and the
// entries read it while they are refreshed; an empty status clears the highlight.
void StatusRing::setHover(std::optional<DeliveryStatus> status)
{
    if (status == m_hover)
        return;
    m_hover = status;
    m_chart->setHighlighted(status ? std::optional<QString>(status->rawValue()) : std::nullopt);
    refresh();
}

// Set at the first show and not cleared on hiding, so later figures are handed over as animated.
void StatusRing::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_shown = true;
}

qreal StatusRing::drift() const
{
    return m_glow->value();
}

void StatusRing::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The glow fades from its centre to 0.6 of the card's larger side.
    const qreal travel = std::hypot(0.18 * width(), 0.12 * height());
    // The travel is the path of the glow's centre in paintBackground(), 0.18 of the width and 0.12
    // of the height, and has to match the factors there. A card of 300 × 400 gives hypot(54, 48),
    // about 72 pixels, and a radius of 240.
    m_glow->setSteps(GlowDrift::stepsFor(travel, 0.6 * std::max(width(), height()), glowOpacity,
                                         GlowDrift::contrast(glowColor, {Palette::slate900, Palette::slate800})));
}

void StatusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const qreal dpr = devicePixelRatioF();
    // The picture is kept in device pixels: 300 points at a ratio of 1.5 are 450 pixels.
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (pixels.isEmpty())
        return;
    // Made again at each step of the glow: in bands, on this thread.
    if (m_background.size() != pixels || m_background.devicePixelRatio() != dpr ||
        m_backgroundStep != m_glow->step() || m_backgroundSteps != m_glow->steps()) {
        // When just the glow has moved, the old image is reused without clearing, which works
        // because paintBackground() first overwrites it with the card.
        if (m_background.size() != pixels || m_background.devicePixelRatio() != dpr)
            m_background = blankPicture(pixels, dpr);
        QPainter picture(&m_background);
        paintInBands(picture, rect(), [&] { paintBackground(picture, m_glow->value()); });
        // Step and step count are both remembered, since the same step number stands for another
        // position once a resize has changed the count.
        m_backgroundStep = m_glow->step();
        m_backgroundSteps = m_glow->steps();
    }
    painter.drawImage(QPointF(0, 0), m_background);
}

// Paints into an image of its own and leaves m_background and its step untouched, so a call does
// not disturb what is on screen.
QImage StatusRing::backgroundAt(qreal drift) const
{
    const qreal dpr = devicePixelRatioF();
    QImage image = blankPicture((QSizeF(size()) * dpr).toSize(), dpr);
    QPainter painter(&image);
    paintBackground(painter, drift);
    return image;
}

void StatusRing::paintBackground(QPainter& painter, qreal drift) const
{
    const QRectF card(rect());
    // The ratio comes from the image painted on, so the kept card matches its pixels one to one.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QSize pixels = (card.size() * dpr).toSize();
    // The card without the glow, the same at every step.
    if (m_card.size() != pixels || m_card.devicePixelRatio() != dpr)
        m_card = roundedCardPicture(card.size(), dpr, cornerRadius, {{0, Palette::slate900}, {1, Palette::slate800}});
    painter.save();
    // Source mode replaces the pixels, transparent corners included. With normal blending the glow
    // of the previous step would show through in a reused image. The restore below brings blending
    // back for the glow.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), m_card);
    painter.restore();

    // Drift 0 puts the centre at 30 % of both sides, drift 1 at 48 % of the width and 42 % of the
    // height: on a card of 300 × 400 from (90, 120) to (144, 168).
    const QPointF centre(card.width() * (0.30 + 0.18 * drift), card.height() * (0.30 + 0.12 * drift));
    QRadialGradient glow(centre, 0.6 * std::max(card.width(), card.height()));
    glow.setColorAt(0, Palette::withAlpha(glowColor, glowOpacity));
    glow.setColorAt(1, Palette::withAlpha(glowColor, 0));
    // Uses the card's own corner radius, so the glow follows the rounded edge.
    paintOnRoundedSurface(painter, rect(), cornerRadius, [&] { painter.fillRect(card, glow); });
}
