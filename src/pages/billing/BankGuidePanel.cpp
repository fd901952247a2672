/*
 * Builds a static guide in one pass: a heading, one row per guide step and, below them, a bordered
 * list of recent slips. BankRechargeRules supplies the steps, the detail lines, the review notes
 * and the badges, while the code here arranges them and sets most of the fonts and colours. The
 * constructor does all the work and there is no way to update the panel afterwards, so changed
 * bank details need a new one. The widgets belong to the panel through their Qt parents.
 */
#include "pages/billing/BankGuidePanel.h"

#include "pages/billing/BankRechargeRules.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The amber symbol of a step on its white tile.
class StepTile : public RoundedPanel
{
public:
    StepTile(const QString& symbol, QWidget* parent) : RoundedPanel(10, {Qt::white}, QColor(0xFE, 0xF3, 0xC7), parent)
    {
        setFixedSize(34, 34);
        auto* glyph = new SymbolLabel(symbol, QColor(0xD9, 0x77, 0x06), 14, QFont::DemiBold, this);
        // The symbol's frame has the same size as the tile, so the two have to change together to
        // keep the symbol centred.
        glyph->setFrameSize(QSizeF(34, 34));
    }
};

// A thin line between two recent slips.
class Divider : public QWidget
{
public:
    // The height is fixed at one pixel while the width is left to the layout, so the line spans
    // the list.
    explicit Divider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Palette::slate100);
    }
};

QWidget* stepRow(int index, const BankRechargeRules::GuideStep& step, QWidget* parent)
{
    auto* row = new QWidget(parent);
    // Indexes start at 0, but names and titles count from 1: index 0 gives "guideStep:1" and a
    // title that begins with "1. ".
    row->setObjectName(QStringLiteral("guideStep:%1").arg(index + 1));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new StepTile(step.systemImage, row), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    const QString title = QString::number(index + 1) + QStringLiteral(". ") + step.title;
    texts->addWidget(new PlainLabel(title, uiFont(12.5, QFont::DemiBold), Palette::slate800, row));
    auto* detail = new PlainLabel(step.detail, uiFont(11.5), Palette::slate500, row);
    detail->setWordWrap(true);
    texts->addWidget(detail);
    // The stretch gives the texts all the width the tile leaves, which is the width the detail
    // wraps in.
    layout->addLayout(texts, 1);
    // Joins the title and the detail, so the row can be read out as one item.
    row->setAccessibleName(title + QStringLiteral(". ") + step.detail);
    return row;
}

QWidget* slipRow(const RechargeBankInfo::RecentSlip& slip, QWidget* parent)
{
    auto* row = new QWidget(parent);
    // Named by the slip's id and not its place in the list, so two slips that share an id also
    // share a name.
    row->setObjectName(QStringLiteral("recentSlip:%1").arg(slip.id));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(14, 9, 14, 9);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new PlainLabel(formatLKR(slip.amount, 2), uiFont(12.5, QFont::DemiBold), Palette::slate900, row));
    auto* detail = new PlainLabel(BankRechargeRules::slipDetailLine(slip), uiFont(11), Palette::slate500, row);
    detail->setObjectName(QStringLiteral("slipDetail"));
    texts->addWidget(detail);
    // The note is optional. Without one no label is made, so the row has no "slipReviewNote" child
    // and no blank line.
    if (const auto note = BankRechargeRules::slipReviewNote(slip)) {
        auto* reviewNote = new PlainLabel(*note, uiFont(11), QColor(0xDC, 0x26, 0x26), row);
        reviewNote->setObjectName(QStringLiteral("slipReviewNote"));
        reviewNote->setWordWrap(true);
        texts->addWidget(reviewNote);
    }
    layout->addLayout(texts, 1);
    // Label, text colour and fill all come from the status in one step, so the chip cannot mix the
    // wording of one state with the colours of another.
    const BankRechargeRules::SlipBadge badge = BankRechargeRules::slipBadge(slip.status);
    auto* chip = new CapsuleBadge(badge.label, uiFont(10.5, QFont::DemiBold), badge.text, badge.fill,
                                  QMargins(8, 2, 8, 2), std::nullopt, row);
    chip->setObjectName(QStringLiteral("slipBadge"));
    layout->addWidget(chip, 0, Qt::AlignTop);
    // Carries the amount and the state only; the detail line and the review note stay in their own
    // labels.
    row->setAccessibleName(formatLKR(slip.amount, 2) + QStringLiteral(", ") + badge.label);
    return row;
}

} // namespace

BankGuidePanel::BankGuidePanel(const RechargeBankInfo& info, QWidget* parent)
    : RoundedPanel(16, {QColor::fromRgbF(0xF8 / 255.0f, 0xFA / 255.0f, 0xFC / 255.0f, 0.7f)}, Palette::slate100, parent)
{
    setObjectName(QStringLiteral("bankGuidePanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(12);
    column->addWidget(new PlainLabel(QStringLiteral("How bank recharge works"), uiFont(13, QFont::Bold),
                                     Palette::slate800, this));
    const QList<BankRechargeRules::GuideStep> steps = BankRechargeRules::guideSteps(info);
    for (int i = 0; i < steps.size(); ++i)
        column->addWidget(stepRow(i, steps[i], this));

    // The list can be absent or present but empty, and both leave out the heading and the box. The
    // check for empty also protects last() below, which needs at least one element.
    if (info.recent && !info.recent->isEmpty()) {
        QFont headingFont = uiFont(10, QFont::DemiBold);
        headingFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
        auto* heading = new PlainLabel(QStringLiteral("RECENT BANK TRANSFERS"), headingFont, Palette::slate500, this);
        // Adds 8 above the heading to the column's spacing of 12, which sets the slips apart from
        // the steps.
        heading->setContentsMargins(0, 8, 0, 0);
        column->addWidget(heading);
        auto* list = new RoundedPanel(12, {Qt::white}, Palette::slate200, this);
        list->setObjectName(QStringLiteral("recentTransfers"));
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        // With ids 7, 5 and 3 the last id is 3, so lines follow 7 and 5. Comparing ids means a
        // slip earlier in the list with id 3 would get no line either.
        const qint64 lastId = info.recent->last().id;
        for (const RechargeBankInfo::RecentSlip& slip : *info.recent) {
            rows->addWidget(slipRow(slip, list));
            // No line under the last slip (nor under one sharing its id).
            if (slip.id != lastId)
                rows->addWidget(new Divider(list));
        }
        column->addWidget(list);
    }
    // Takes up spare height at the bottom, so the rows stay together at the top when the panel is
    // taller than its content.
    column->addStretch(1);
}
