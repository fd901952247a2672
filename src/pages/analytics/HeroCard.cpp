/*
 * Lays out four columns of figures on a gradient card and fills them from one analytics overview.
 * The constructor builds the labels once, and stat() files each value and caption label in a map
 * under its column title. After that setData() changes only their texts, finding them by the same
 * titles, and the text getters read back from the labels because the card keeps no copy of the
 * data. Background, gradient and corner symbol are painted by the card itself, underneath the
 * child widgets.
 */
#include "pages/analytics/HeroCard.h"

#include "pages/analytics/AnalyticsFigures.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ShrinkingLabel.h"
#include "ui/kit/SurfaceShadow.h"
#include "ui/kit/SymbolLabel.h"
#include "ui/kit/Symbols.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr qreal radius = 22;

// A symbol and a title that shrinks in a narrow window (on one line, so the
// values below stay level across the columns).
QWidget* titleRow(const QString& symbol, const QString& title, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    // pixelSize() is -1 for a font sized in points, so the font passed in has to be sized in
    // pixels.
    line->addWidget(new SymbolLabel(symbol, color, font.pixelSize(), font.weight(), row));
    auto* label = new ShrinkingLabel(title, font, color, 0.75, QSizePolicy::Expanding, row);
    label->setObjectName(QStringLiteral("heroTitle:") + title);
    line->addWidget(label, 1);
    return row;
}
// These titles are also the map keys and the ends of the labels' object names, so changing one
// changes what valueText() and captionText() accept.
const QString totalSpent = QStringLiteral("Total spent");
const QString currentBalance = QStringLiteral("Current balance");
const QString runway = QStringLiteral("Est. balance runway");

QColor white(qreal alpha)
{
    return Palette::withAlpha(Qt::white, alpha);
}

class Divider : public QWidget
{
public:
    // The width is a 1-point line with 22 points of gap on each side, 45 in all. The card's row
    // has no spacing of its own, so this is the whole distance between two columns.
    explicit Divider(QWidget* parent) : QWidget(parent) { setFixedSize(1 + 44, 64); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRectF(22, 0, 1, height()), white(0.15));
    }
};

} // namespace

HeroCard::HeroCard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("heroCard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The shadow takes the same radius as the shape filled in paintEvent(), so that their corners
    // match.
    new SurfaceShadow(this, radius, {{Palette::withAlpha(Palette::indigo700, 0.35), 18, QPointF(0, 10)}});

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(28, 24, 28, 24);
    row->setSpacing(0);

    auto* sent = new QWidget(this);
    auto* sentColumn = new QVBoxLayout(sent);
    sentColumn->setContentsMargins(0, 0, 0, 0);
    sentColumn->setSpacing(6);
    sentColumn->addWidget(titleRow(QStringLiteral("paperplane.fill"), QStringLiteral("Total sent"),
                                   uiFont(13, QFont::DemiBold), white(0.8), sent));
    m_totalSent = new ShrinkingLabel(QStringLiteral("0"), uiFont(52, QFont::Bold), Qt::white, 0.5, QSizePolicy::Expanding, sent);
    m_totalSent->setObjectName(QStringLiteral("heroTotalSent"));
    sentColumn->addWidget(m_totalSent);
    sentColumn->addWidget(new ElidedLabel(QStringLiteral("messages, all time"), uiFont(12), white(0.7), Qt::ElideRight, sent));
    row->addWidget(sent, 1, Qt::AlignVCenter);

    row->addWidget(new Divider(this), 0, Qt::AlignVCenter);
    row->addWidget(stat(totalSpent, QStringLiteral("creditcard.fill")), 1, Qt::AlignVCenter);
    row->addWidget(new Divider(this), 0, Qt::AlignVCenter);
    row->addWidget(stat(currentBalance, QStringLiteral("wallet.bifold.fill")), 1, Qt::AlignVCenter);
    row->addWidget(new Divider(this), 0, Qt::AlignVCenter);
    row->addWidget(stat(runway, QStringLiteral("hourglass")), 1, Qt::AlignVCenter);

    // Has to follow the three stat() calls, which fill the maps that setData() looks up. Until
    // real data is set, the card shows the figures of the empty overview.
    setData(AnalyticsOverview::empty());
}

QWidget* HeroCard::stat(const QString& title, const QString& symbol)
{
    auto* column = new QWidget(this);
    // An explicit minimum replaces the one the layout would work out from the contents, so long
    // texts can't stop the column from narrowing.
    column->setMinimumWidth(40);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(titleRow(symbol, title, uiFont(12, QFont::DemiBold), white(0.75), column));
    auto* value = new ShrinkingLabel(QString(), uiFont(22, QFont::Bold), Qt::white, 0.6, QSizePolicy::Expanding, column);
    value->setObjectName(QStringLiteral("heroValue:") + title);
    layout->addWidget(value);
    auto* caption = new PlainLabel(QStringLiteral(" "), uiFont(11), white(0.6), column);
    caption->setMinimumWidth(1);
    caption->setObjectName(QStringLiteral("heroCaption:") + title);
    layout->addWidget(caption);
    // The maps only point at labels owned by their column. A second call with the same title would
    // replace these entries, and the first pair would no longer be updated.
    m_values.insert(title, value);
    m_captions.insert(title, caption);
    return column;
}

void HeroCard::setData(const AnalyticsOverview& data)
{
    using namespace AnalyticsFigures;
    m_totalSent->setText(formatInteger(data.totals.totalSent));
    // operator[] adds a null pointer for an unknown key, and calling through it would crash, so
    // each title used here needs its stat() column first.
    m_values[totalSpent]->setText(formatLKR(data.totals.totalCost, 2));
    m_captions[totalSpent]->setText(QStringLiteral("all time"));
    m_values[currentBalance]->setText(formatLKR(data.finance.balance, 2));
    // A blank caption keeps the columns' values on one line.
    m_captions[currentBalance]->setText(balanceCaption(data.finance).value_or(QStringLiteral(" ")));
    m_values[runway]->setText(runwayText(data.finance));
    m_captions[runway]->setText(runwayCaption(data.finance).value_or(QStringLiteral(" ")));
    // Read from the labels after they are all set, so the spoken figures are the formatted ones.
    // Passing four strings to one arg() call fills the places in a single pass, so a percent sign
    // inside a value is not taken for a placeholder.
    setAccessibleName(QStringLiteral("Total sent %1 messages; total spent %2; current balance %3; runway %4")
                          .arg(m_totalSent->text(), m_values[totalSpent]->text(), m_values[currentBalance]->text(),
                               m_values[runway]->text()));
}

QString HeroCard::totalSentText() const
{
    return m_totalSent->text();
}

QString HeroCard::valueText(const QString& title) const
{
    // Unlike operator[], value() returns null for an unknown title without adding an entry, so a
    // wrong title gives an empty string.
    const ShrinkingLabel* value = m_values.value(title);
    return value ? value->text() : QString();
}

QString HeroCard::captionText(const QString& title) const
{
    const PlainLabel* caption = m_captions.value(title);
    return caption ? caption->text() : QString();
}

void HeroCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    // Set before any filling, because the clip rounds the gradient and also cuts off the part of
    // the symbol that overhangs the card.
    painter.setClipPath(shape);
    QLinearGradient fill(rect().topLeft(), rect().bottomRight());
    fill.setColorAt(0, QColor(0x1E, 0x1B, 0x4B));
    fill.setColorAt(0.5, QColor(0x43, 0x38, 0xCA));
    fill.setColorAt(1, QColor(0x7C, 0x3A, 0xED));
    painter.fillRect(rect(), fill);
    // The faint chart symbol in the bottom-trailing corner, partly cut off.
    const qreal box = symbolBoxSize(160);
    // The box ends 20 points past the right edge and 40 past the bottom at any card size. With a
    // box of 200 on a card 1000 wide, x is 820 and the right side lies at 1020.
    const QRectF symbol(width() - box + 20, height() - box + 40, box, box);
    drawSymbol(painter, symbol, u"chart.xyaxis.line", white(0.05), 160, QFont::Bold);
}
