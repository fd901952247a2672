// Gallery sections of the page building blocks: delivery states, chips, flow
// layout, progress tracks, panels, cards and the page loader.

#include "GallerySections.h"

#include "GalleryPage.h"

#include "ui/kit/AppFont.h"
#include "ui/blocks/CardTitle.h"
#include "ui/blocks/DashboardCard.h"
#include "ui/blocks/DeliveryStatus.h"
#include "ui/blocks/DeliveryStatusPill.h"
#include "ui/blocks/EmptyPanelText.h"
#include "ui/blocks/FlowChips.h"
#include "ui/blocks/FlowLayout.h"
#include "ui/kit/Formatters.h"
#include "ui/blocks/PageLoader.h"
#include "ui/kit/Palette.h"
#include "ui/blocks/PercentText.h"
#include "ui/kit/PlainLabel.h"
#include "ui/blocks/ProgressTrack.h"
#include "ui/kit/SegmentedPills.h"
#include "ui/kit/SymbolLabel.h"
#include "ui/kit/Symbols.h"
#include "ui/blocks/TightLabel.h"
#include "ui/blocks/UsagePanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A patch of the window's canvas colour, for blocks that carry their own
// white chrome and shadow.
QWidget* canvas(QLayout* content)
{
    // The box starts without a parent and gets one when the caller adds it to a layout.
    auto* box = new QWidget;
    fillBackground(box, Palette::canvas);
    // The layout arrives without a parent too. This call gives it an owner and makes the widgets
    // already added to it, also those in nested layouts, children of the box.
    box->setLayout(content);
    return box;
}

// A symbol on its status's tint, as the tiles draw it.
class StatusIcon : public QWidget
{
public:
    // The fixed size is what the grid has to go by, since a plain QWidget has no size hint.
    // paintEvent takes its shapes from rect(), so a new size needs no change there beyond the
    // corner radius and the symbol size.
    explicit StatusIcon(DeliveryStatus status) : m_status(status) { setFixedSize(34, 34); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Without this the default pen would draw a dark outline around the tint.
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_status.softColor());
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
        drawSymbol(painter, QRectF(rect()), m_status.symbolName(), m_status.color(), 16);
    }

private:
    DeliveryStatus m_status;
};

// Makes a left to right brush that fits whatever shape it fills, so one brush works for tracks of
// different widths.
QBrush horizontalGradient(const QColor& from, const QColor& to)
{
    QLinearGradient gradient(0, 0, 1, 0);
    // The end points 0 and 1 are fractions of the painted shape in this mode. Read as plain
    // coordinates they would squeeze the blend into the first pixel and leave the rest in the `to`
    // colour.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

// A coloured rectangle of known size, so that the way a layout places it can be checked by eye.
QWidget* block(int w, int h, const QColor& color)
{
    auto* widget = new QWidget;
    widget->setFixedSize(w, h);
    fillBackground(widget, color);
    return widget;
}

// A row of the references panel: text, track and total.
QWidget* referenceRow(const QString& reference, qint64 total, qint64 top)
{
    // `top` is the largest total in the panel and sets the scale for its rows: with a top of 812,
    // a total of 240 fills about 0.30 of its track and 812 fills it whole.
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 9, 0, 9);
    line->setSpacing(10);
    // Text and track both have stretch 1, so they share the width that the count leaves over.
    line->addWidget(new PlainLabel(reference, uiFont(12, QFont::DemiBold), Palette::slate900), 1);
    // Both sides are cast to double because whole number division would turn 240 / 812 into 0. The
    // lower bound of 1 keeps a top of zero from dividing by zero.
    line->addWidget(new ProgressTrack(double(total) / double(qMax<qint64>(top, 1)),
                                      horizontalGradient(QColor(0xE0, 0x8E, 0x00), QColor(0xDC, 0x26, 0x26))),
                    1);
    auto* count = new PlainLabel(formatInteger(total), uiFont(11, QFont::Bold), Palette::slate500);
    // Rows are separate layouts with no common column, so the minimum width keeps the tracks of
    // different rows the same length. "12" and "812" then end at the same right edge.
    count->setMinimumWidth(42);
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(count);
    return row;
}

} // namespace

// Shows the status type from two sides: first a grid built from the known cases, then pills built
// from raw text, where the text may match no case or be absent.
void addDeliveryStatusSection(GalleryPage& page)
{
    QVBoxLayout* section = page.addSection(QStringLiteral("Delivery status, pills and percentages"));
    const QColor green(0x05, 0x96, 0x69);
    QFont heading = uiFont(11, QFont::Bold);
    heading.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    section->addWidget(captioned(QStringLiteral("TightLabel (section title)"),
                                 new TightLabel(QStringLiteral("box.truck"),
                                                QStringLiteral("Delivery Status · last 30 days").toUpper(), heading, green),
                                 false));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(8);
    int r = 0;
    // The rows come from allCases(), so a status added there shows up here without a change. `r`
    // is the grid row and moves on once per status.
    for (DeliveryStatus status : DeliveryStatus::allCases()) {
        grid->addWidget(new StatusIcon(status), r, 0);
        grid->addWidget(new PlainLabel(status.rawValue(), uiFont(13, QFont::Bold), Palette::slate900), r, 1);
        grid->addWidget(new PlainLabel(status.meaning(), uiFont(11), Palette::slate500), r, 2);
        // name() gives the colour as lower case #rrggbb without alpha, so FE, CA, CA reads #FECACA
        // after toUpper().
        grid->addWidget(new PlainLabel(status.color().name().toUpper() + QStringLiteral(" / ")
                                           + status.softColor().name().toUpper(),
                                       uiFont(11), status.color()),
                        r, 3);
        // The alignment keeps the pill at its own width; without it the pill could be stretched to
        // fill the cell.
        grid->addWidget(new DeliveryStatusPill(status.rawValue()), r, 4, Qt::AlignLeft);
        ++r;
    }
    // Column 5 holds nothing and takes the spare width, which keeps columns 0 to 4 close together
    // on the left.
    grid->setColumnStretch(5, 1);
    section->addLayout(grid);

    auto* pills = new QHBoxLayout;
    pills->setSpacing(10);
    pills->addWidget(captioned(QStringLiteral("unknown text"), new DeliveryStatusPill(QStringLiteral("Queued")), false));
    pills->addWidget(captioned(QStringLiteral("other letter case"), new DeliveryStatusPill(QStringLiteral("delivered")), false));
    pills->addWidget(captioned(QStringLiteral("absent"), new DeliveryStatusPill(std::nullopt), false));
    pills->addStretch(1);
    section->addLayout(pills);

    // Pairs of count and total picked at the edges: a total of zero, a count of zero, thirds that
    // need rounding, exactly 0.1% (1 of 1000) and just below it (1 of 1001), 6.25% (1 of 16), and
    // 125% (5 of 4).
    const QList<std::pair<qint64, qint64>> shares = {{5, 0}, {0, 5}, {1, 3}, {2, 3}, {1, 1000}, {1, 1001}, {1, 16}, {5, 4}};
    QStringList texts;
    // The percent text is put in last, so no later arg() call can take a percent sign in it for a
    // place marker.
    for (const auto& [count, total] : shares)
        texts.append(QStringLiteral("%1 of %2 = %3").arg(count).arg(total).arg(percentText(count, total)));
    section->addWidget(new PlainLabel(QStringLiteral("percentText: ") + texts.join(QStringLiteral(",   ")), uiFont(12),
                                      Palette::slate800));
}

void addFlowSection(GalleryPage& page)
{
    QVBoxLayout* section = page.addSection(QStringLiteral("Flow chips, flow layout and progress tracks"));
    // QMap sorts by key, so the order written here is not kept; the list from allCases() is passed
    // separately. Rejected is left out on purpose, to show a status with no total.
    const QMap<QString, qint64> totals{{"Delivered", 12840}, {"Sent", 1234}, {"Expired", 56},
                                       {"Undelivered", 310}, {"Failed", 97}};
    auto* chips = new FlowChips(DeliveryStatus::allCases(), totals, {QStringLiteral("Failed")});
    section->addWidget(captioned(QStringLiteral("FlowChips, Failed hidden, no Rejected count"), chips, false));

    // The same totals with nothing hidden, in a width too small for one line.
    auto* narrow = new FlowChips(DeliveryStatus::allCases(), totals);
    narrow->setFixedWidth(300);
    auto* lines = new QHBoxLayout;
    lines->setSpacing(32);
    lines->addWidget(captioned(QStringLiteral("300 points wide: wraps"), narrow, false), 0, Qt::AlignTop);

    auto* flowBox = new QWidget;
    flowBox->setFixedWidth(300);
    // The first three blocks are 80, 60 and 90 wide, 230 in sum, which leaves 70 of the 300 for
    // gaps. The 340 block is wider than the box itself, and the 50 block after it shows how the
    // flow goes on from there.
    auto* flow = new FlowLayout(6, flowBox);
    flow->addWidget(block(80, 24, Palette::indigo200));
    flow->addWidget(block(60, 40, Palette::blue200));
    flow->addWidget(block(90, 16, Palette::indigo200));
    flow->addWidget(block(340, 20, QColor(0xFE, 0xCA, 0xCA)));
    flow->addWidget(block(50, 24, Palette::blue200));
    // The caption is wider than 300, and a fixed width widget in a wider column would be centred.
    // The frame fills the column, and its trailing stretch holds the box at the left.
    auto* flowFrame = new QWidget;
    auto* frameLine = new QHBoxLayout(flowFrame);
    frameLine->setContentsMargins(0, 0, 0, 0);
    frameLine->addWidget(flowBox);
    frameLine->addStretch(1);
    lines->addWidget(captioned(QStringLiteral("FlowLayout 300 wide: heights centred, 340 wide item alone on its row"), flowFrame, false),
                     0, Qt::AlignTop);
    lines->addStretch(1);
    section->addLayout(lines);

    auto* tracks = new QGridLayout;
    tracks->setHorizontalSpacing(16);
    tracks->setVerticalSpacing(10);
    // The first and last values lie outside 0 to 1, to show how a track draws a fraction below
    // none or above full.
    const QList<std::pair<QString, double>> fractions = {
        {"-0.3 (none)", -0.3}, {"0.25", 0.25}, {"0.5", 0.5}, {"1.7 (full)", 1.7}};
    int r = 0;
    for (const auto& [label, fraction] : fractions) {
        tracks->addWidget(caption(label), r, 0);
        tracks->addWidget(new ProgressTrack(fraction, Palette::indigo600), r, 1);
        ++r;
    }
    // `r` is 4 after the loop, the next free row.
    tracks->addWidget(caption(QStringLiteral("0.7 gradient")), r, 0);
    tracks->addWidget(new ProgressTrack(0.7, horizontalGradient(QColor(0x8B, 0x5C, 0xF6), QColor(0xD9, 0x46, 0xEF))), r, 1);
    // The empty column 2 takes the spare width, so the tracks do not run across the whole card.
    tracks->setColumnMinimumWidth(1, 360);
    tracks->setColumnStretch(2, 1);
    section->addLayout(tracks);
}

void addPanelSection(GalleryPage& page)
{
    QVBoxLayout* section = page.addSection(QStringLiteral("Usage panels, dashboard card and page loader (on the canvas)"));
    const QColor green(0x05, 0x96, 0x69);

    // This column is filled first and gets its widget last, when canvas() wraps it at the end of
    // the function.
    auto* column = new QVBoxLayout;
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    auto* controls = new QWidget;
    auto* controlRow = new QHBoxLayout(controls);
    controlRow->setContentsMargins(0, 0, 0, 0);
    controlRow->setSpacing(10);
    // Stretch 1 gives the chips the width that the pills leave free.
    controlRow->addWidget(new FlowChips(DeliveryStatus::allCases(), {{"Delivered", 412}, {"Sent", 18}}), 1,
                          Qt::AlignVCenter);
    // The last argument is the selected value, not a switch: false matches the value of "All", so
    // that pill starts selected.
    controlRow->addWidget(new SegmentedPills({{QStringLiteral("All"), false}, {QStringLiteral("Problems only"), true}}, false),
                          0, Qt::AlignVCenter);
    auto* dailyBody = new QWidget;
    auto* dailyColumn = new QVBoxLayout(dailyBody);
    dailyColumn->setContentsMargins(0, 0, 0, 0);
    dailyColumn->setSpacing(12);
    dailyColumn->addWidget(controls);
    dailyColumn->addWidget(new EmptyPanelText(QStringLiteral("No SMS in this period")));
    column->addWidget(new UsagePanel(QStringLiteral("Daily Delivery Status"),
                                     QStringLiteral("Messages per day by delivery status · click a status to show or hide its line"),
                                     green, std::nullopt, green, dailyBody));

    auto* pair = new QHBoxLayout;
    pair->setSpacing(16);
    // Both panels are aligned to the top, so the shorter one keeps its own height beside the
    // taller one.
    pair->addWidget(new UsagePanel(QStringLiteral("Status Distribution"), std::nullopt, std::nullopt, std::nullopt, green,
                                   new EmptyPanelText(QStringLiteral("No SMS in this period"))),
                    1, Qt::AlignTop);
    auto* references = new QWidget;
    auto* referenceColumn = new QVBoxLayout(references);
    referenceColumn->setContentsMargins(0, 0, 0, 0);
    // The rows bring their own margins of 9 above and below, which already puts 18 between the
    // contents of neighbours.
    referenceColumn->setSpacing(0);
    // 812 is the total of the first row and is passed to the three rows as their common scale. A
    // changed first total has to be changed in all three calls.
    referenceColumn->addWidget(referenceRow(QStringLiteral("DELIVRD"), 812, 812));
    referenceColumn->addWidget(referenceRow(QStringLiteral("UNDELIV: absent subscriber"), 240, 812));
    referenceColumn->addWidget(referenceRow(QStringLiteral("REJECTD"), 12, 812));
    pair->addWidget(new UsagePanel(QStringLiteral("Top Delivery Status References"),
                                   QStringLiteral("Most common reasons the network reported for your messages in this period"),
                                   std::nullopt, QStringLiteral("info.circle"), QColor(0xDC, 0x26, 0x26), references),
                    1, Qt::AlignTop);
    column->addLayout(pair);

    auto* cards = new QHBoxLayout;
    cards->setSpacing(16);
    auto* card = new DashboardCard(32);
    auto* cardBody = new QWidget;
    auto* cardColumn = new QVBoxLayout(cardBody);
    // The card is built with 32 as its padding, so margins here would add to it and make the text
    // below untrue.
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(16);
    cardColumn->addWidget(new CardTitle(QStringLiteral("Sender ID Usage"), QStringLiteral("person.text.rectangle"),
                                        Palette::indigo600));
    cardColumn->addWidget(new PlainLabel(QStringLiteral("Card content, 32 points from every edge."), uiFont(13),
                                         Palette::slate500));
    card->setContent(cardBody);
    cards->addWidget(card, 1, Qt::AlignTop);
    auto* loaderCard = new DashboardCard(0);
    loaderCard->setContent(new PageLoader(QStringLiteral("Loading Dashboard")));
    // No alignment is given, unlike for the card beside it, so this card grows to the height of
    // the row and the loader gets that room.
    cards->addWidget(loaderCard, 1);
    column->addLayout(cards);

    section->addWidget(canvas(column));
}
