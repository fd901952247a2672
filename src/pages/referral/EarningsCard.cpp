/*
 * Shows commission totals in three cells and the rates behind them in a grid. The constructor
 * builds the fixed parts and leaves the totals, the rates note and the grid empty until
 * setSummary() fills them. That can be called again at any time: it overwrites the labels, and
 * setRates() clears the grid before building it anew. The cells, m_cells and the array in
 * setSummary() share one order: setup fees, SMS, sender IDs. ratesRows() reads the grid's texts
 * back from the widgets themselves.
 */
#include "pages/referral/EarningsCard.h"

#include "pages/referral/ReferralTexts.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/DiscardWidget.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

const QColor cellFill(0xF8, 0xFA, 0xFC);
const QColor gridText(0x33, 0x41, 0x55);

class CellBox : public QWidget
{
public:
    explicit CellBox(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // Uses the full rectangle without a half-point inset, because no outline is drawn around
        // it.
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(shape, cellFill);
    }
};

QWidget* divider(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    // Without this the widget would stay unpainted and the palette colour set below would not
    // show.
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, Palette::slate100);
    line->setPalette(p);
    return line;
}

} // namespace

EarningsCard::EarningsCard(QWidget* parent) : ReferralCard(parent)
{
    setObjectName(QStringLiteral("earningsCard"));
    QVBoxLayout* column = contentColumn(14);
    column->addWidget(header(std::nullopt, QStringLiteral("Earnings by type"), this));

    auto* cells = new QHBoxLayout;
    cells->setSpacing(12);
    // The order of the entries fixes each cell's index in m_cells, by which setSummary() hands out
    // the totals.
    const struct
    {
        const char* type;
        const char* title;
        const char* symbol;
    } kinds[] = {{"setup_fee", "Setup fees", "receipt"}, {"sms", "SMS (lifetime)", "message"},
                 {"sender_id", "Sender IDs", "touchid"}};
    for (const auto& kind : kinds) {
        auto* cell = new CellBox(this);
        cell->setObjectName(QStringLiteral("earningsCell:") + QLatin1String(kind.type));
        auto* stack = new QVBoxLayout(cell);
        stack->setContentsMargins(16, 16, 16, 16);
        stack->setSpacing(6);
        auto* titleRow = new QHBoxLayout;
        titleRow->setSpacing(5);
        titleRow->addWidget(new SymbolLabel(QLatin1String(kind.symbol), Palette::slate500, 12.5, QFont::Normal, cell));
        auto* title = new PlainLabel(QLatin1String(kind.title), uiFont(12.5), Palette::slate500, cell);
        title->setMinimumWidth(1);
        titleRow->addWidget(title, 1);
        stack->addLayout(titleRow);
        auto* total = new PlainLabel(QString(), uiFont(17, QFont::Bold), Palette::slate800, cell);
        // The same name occurs in each of the three cells, so a search for it has to start from
        // the cell, such as "earningsCell:sms".
        total->setObjectName(QStringLiteral("earningsTotal"));
        // Lets the label shrink below its text, so that a long amount does not widen its cell; the
        // equal stretch can then keep the three cells alike.
        total->setMinimumWidth(1);
        stack->addWidget(total);
        auto* count = new PlainLabel(QString(), uiFont(11), Palette::slate400, cell);
        count->setObjectName(QStringLiteral("earningsCount"));
        count->setMinimumWidth(1);
        stack->addWidget(count);
        cells->addWidget(cell, 1);
        m_cells.append(std::pair(total, count));
    }
    column->addLayout(cells);

    auto* heading = new QVBoxLayout;
    heading->setContentsMargins(0, 8, 0, 0);
    heading->setSpacing(4);
    heading->addWidget(new PlainLabel(QStringLiteral("What you earn per referral"), uiFont(13, QFont::Bold),
                                      gridText, this));
    m_ratesNote = new PlainLabel(QString(), uiFont(11.5), Palette::slate500, this);
    m_ratesNote->setObjectName(QStringLiteral("ratesNote"));
    m_ratesNote->setWordWrap(true);
    heading->addWidget(m_ratesNote);
    column->addLayout(heading);

    m_grid = new QWidget(this);
    m_grid->setObjectName(QStringLiteral("ratesGrid"));
    // The grid and its layout stay for the life of the card; setRates() replaces only what is in
    // them.
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setHorizontalSpacing(16);
    m_gridLayout->setVerticalSpacing(8);
    column->addWidget(m_grid);

    auto* note = new PlainLabel(QStringLiteral("Only delivered SMS earn commission \u2014 Failed, Expired, Undelivered "
                                               "and Rejected messages earn nothing. Government levies and free SMS are "
                                               "excluded."),
                                uiFont(11), Palette::slate400, this);
    note->setWordWrap(true);
    column->addWidget(note);
}

void EarningsCard::setSummary(const ReferralSummary& summary)
{
    // Needs an entry for each cell, as the loop below runs over m_cells and indexes this array.
    const ReferralSummary::TypeTotal totals[] = {summary.breakdown.setupFee, summary.breakdown.sms,
                                                 summary.breakdown.senderId};
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        m_cells[i].first->setText(formatLKR(totals[i].total, 2));
        m_cells[i].second->setText(ReferralTexts::commissionCount(totals[i].count));
    }
    m_ratesNote->setText(summary.rates.custom ? QStringLiteral("Your agreed custom rates apply to every referral.")
                                              : QStringLiteral("Your rate depends on the package your referral chooses."));
    setRates(summary.rates);
}

void EarningsCard::setRates(const ReferralRates& rates)
{
    // takeAt() takes an item out of the layout but leaves its widget a child of m_grid, so widget
    // and item are disposed of separately. The remaining items move up, so index 0 is right each
    // time, and null ends the loop on an empty layout.
    while (QLayoutItem* item = m_gridLayout->takeAt(0)) {
        discardWidget(item->widget());
        delete item;
    }
    QFont headFont = uiFont(10.5, QFont::DemiBold);
    int row = 0;
    const QStringList titles{QStringLiteral("Their package"), QStringLiteral("Setup fee"), QStringLiteral("Every SMS"),
                             QStringLiteral("Sender ID")};
    for (int c = 0; c < titles.size(); ++c)
        m_gridLayout->addWidget(new PlainLabel(titles[c].toUpper(), headFont, Palette::slate400, m_grid), row, c);
    ++row;

    // Each entry takes two grid rows, a divider across all four columns and then its texts. With
    // the titles in row 0, the first entry uses rows 1 and 2 and the second 3 and 4; `row` is
    // captured by reference to carry the count from call to call.
    auto addRow = [&](const QString& name, const QString& setupFee, QWidget* smsCell, const QString& senderId) {
        m_gridLayout->addWidget(divider(m_grid), row++, 0, 1, 4);
        m_gridLayout->addWidget(new PlainLabel(name, uiFont(12.5, QFont::Medium), gridText, m_grid), row, 0);
        m_gridLayout->addWidget(new PlainLabel(setupFee, uiFont(12.5), gridText, m_grid), row, 1);
        m_gridLayout->addWidget(smsCell, row, 2);
        m_gridLayout->addWidget(new PlainLabel(senderId, uiFont(12.5), gridText, m_grid), row, 3);
        ++row;
    };
    auto smsCell = [this](double sms, double smsRate) {
        auto* cell = new QWidget(m_grid);
        auto* layout = new QHBoxLayout(cell);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        layout->addWidget(new PlainLabel(ReferralTexts::ratePercent(sms), uiFont(12.5), gridText, cell));
        // A rate of 0 leaves only the percentage, which is how the custom row below asks for no
        // amount per SMS.
        if (smsRate > 0) {
            layout->addWidget(new PlainLabel(QStringLiteral("(LKR ") + ReferralTexts::commissionPerSms(sms, smsRate)
                                                 + QStringLiteral("/SMS)"),
                                             uiFont(11), Palette::slate400, cell));
        }
        layout->addStretch(1);
        return cell;
    };

    // Custom rates make a single row for any package, with a missing SMS rate taken as 0.
    // Otherwise each package gets a row, and a missing list leaves just the titles.
    if (rates.custom) {
        addRow(QStringLiteral("Any package"), ReferralTexts::ratePercent(rates.setupFee),
               smsCell(rates.sms.value_or(0), 0), ReferralTexts::ratePercent(rates.senderId));
    } else {
        for (const ReferralRates::PackageRate& rate : rates.byPackage.value_or(QList<ReferralRates::PackageRate>{}))
            addRow(rate.package, ReferralTexts::ratePercent(rate.setupFee), smsCell(rate.sms, rate.smsRate),
                   ReferralTexts::ratePercent(rate.senderId));
    }
    // The last column takes the spare width, so the first three stay together at the leading side.
    m_gridLayout->setColumnStretch(3, 1);
}

QList<QStringList> EarningsCard::ratesRows() const
{
    QList<QStringList> rows;
    for (int r = 0; r < m_gridLayout->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m_gridLayout->columnCount(); ++c) {
            // A divider spans four columns and is found at each of them, but it holds no label, so
            // it adds no text.
            QLayoutItem* item = m_gridLayout->itemAtPosition(r, c);
            if (!item || !item->widget())
                continue;
            QStringList texts;
            // findChildren() leaves out the widget itself, so a cell that is a label is read here
            // and one made of several labels in the loop below. The SMS cell's percentage and
            // amount become one string with a space between.
            if (auto* label = qobject_cast<QLabel*>(item->widget()))
                texts << label->text();
            for (QLabel* label : item->widget()->findChildren<QLabel*>())
                texts << label->text();
            if (!texts.isEmpty())
                cells << texts.join(u' ');
        }
        // Drops the divider rows, and also rows left over from a longer table: a QGridLayout does
        // not lower its row count when items are taken out.
        if (!cells.isEmpty())
            rows << cells;
    }
    return rows;
}
