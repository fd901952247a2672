/*
 * Shows what a sender ID request costs, as labels that are made once and refilled by each
 * setSummary() call. The amounts arrive ready in a FeeSummary; this code only formats them. The
 * texts come from static functions that need no widget, and until the first setSummary() the
 * figures are empty.
 */
#include "pages/sender_ids/FeeSummaryCard.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const QColor green(0x05, 0x96, 0x69);
}

// The package name is fixed for the card's lifetime and is used only in the text of the free line.
FeeSummaryCard::FeeSummaryCard(const std::optional<QString>& package, QWidget* parent)
    : RoundedPanel(16, {QColor(0xF8, 0xFA, 0xFC)}, Palette::slate100, parent), m_package(package)
{
    setObjectName(QStringLiteral("feeSummaryCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);

    auto* caption = new QHBoxLayout;
    caption->setSpacing(6);
    caption->addWidget(new SymbolLabel(QStringLiteral("receipt"), Palette::slate500, 12, QFont::Bold, this));
    caption->addWidget(new PlainLabel(QStringLiteral("Registration fee"), uiFont(12, QFont::Bold), Palette::slate500, this));
    caption->addStretch(1);
    column->addLayout(caption);

    auto* rows = new QHBoxLayout;
    m_rowsText = new PlainLabel(QString(), uiFont(13), Palette::slate800, this);
    m_rowsText->setObjectName(QStringLiteral("feeRowsText"));
    m_rowsAmount = new PlainLabel(QString(), uiFont(13), Palette::slate800, this);
    m_rowsAmount->setObjectName(QStringLiteral("feeRowsAmount"));
    rows->addWidget(m_rowsText);
    rows->addStretch(1);
    rows->addWidget(m_rowsAmount);
    column->addLayout(rows);

    // Icon, text and amount sit in one widget, so setSummary() can hide the whole line at once.
    m_freeLine = new QWidget(this);
    m_freeLine->setObjectName(QStringLiteral("feeFreeLine"));
    auto* free = new QHBoxLayout(m_freeLine);
    free->setContentsMargins(0, 0, 0, 0);
    free->setSpacing(5);
    free->addWidget(new SymbolLabel(QStringLiteral("gift.fill"), green, 13, QFont::DemiBold, m_freeLine), 0, Qt::AlignTop);
    m_freeText = new PlainLabel(QString(), uiFont(13, QFont::DemiBold), green, m_freeLine);
    m_freeText->setObjectName(QStringLiteral("feeFreeText"));
    // A long package name wraps; the amount beside it is never cut.
    m_freeText->setWordWrap(true);
    m_freeAmount = new PlainLabel(QString(), uiFont(13, QFont::DemiBold), green, m_freeLine);
    m_freeAmount->setObjectName(QStringLiteral("feeFreeAmount"));
    // The text takes the spare width and the amount keeps its own. Aligned to the top, icon and
    // amount stay beside the first line when the text wraps.
    free->addWidget(m_freeText, 1);
    free->addWidget(m_freeAmount, 0, Qt::AlignTop);
    column->addWidget(m_freeLine);

    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    // A plain QWidget does not fill its background from its own palette unless this is on; without
    // it the divider's colour would not show.
    divider->setAutoFillBackground(true);
    QPalette p = divider->palette();
    p.setColor(QPalette::Window, Palette::slate200);
    divider->setPalette(p);
    column->addWidget(divider);

    auto* total = new QHBoxLayout;
    total->addWidget(new PlainLabel(QStringLiteral("Total due"), uiFont(13, QFont::DemiBold), Palette::slate900, this), 0,
                     Qt::AlignVCenter);
    total->addStretch(1);
    m_total = new PlainLabel(QString(), uiFont(20, QFont::Black), Palette::slate900, this);
    m_total->setObjectName(QStringLiteral("feeTotalValue"));
    total->addWidget(m_total, 0, Qt::AlignVCenter);
    column->addLayout(total);
}

// For 3 rows at 1000 with 1 free, the card reads 3 × 1,000.00 and 3,000.00, then 1 free and −
// 1,000.00, then a total of 2,000.00.
void FeeSummaryCard::setSummary(const FeeSummary& summary)
{
    m_rowsText->setText(rowsText(summary));
    m_rowsAmount->setText(formatLKR(summary.grossAmount, 2));
    m_freeLine->setVisible(summary.freeCount >= 1);
    m_freeText->setText(freeText(summary, m_package));
    m_freeAmount->setText(freeAmountText(summary));
    m_total->setText(totalText(summary));
    // Reads the total back from its label, so it has to come after the total is set.
    setAccessibleName(QStringLiteral("Registration fee, total due ") + m_total->text());
}

QString FeeSummaryCard::rowsText(const FeeSummary& summary)
{
    return QString::number(summary.rows) + QStringLiteral(" \u00D7 ") + formatLKR(summary.feePerSenderId, 2);
}

QString FeeSummaryCard::freeText(const FeeSummary& summary, const std::optional<QString>& package)
{
    return QString::number(summary.freeCount) + QStringLiteral(" free \u00B7 ")
        + package.value_or(QStringLiteral("package"));
}

QString FeeSummaryCard::freeAmountText(const FeeSummary& summary)
{
    return QStringLiteral("\u2212 ") + formatLKR(summary.freeAmount, 2);
}

QString FeeSummaryCard::totalText(const FeeSummary& summary)
{
    // A fee of zero also reads "Free", even when no free registrations are left and the free line
    // is hidden.
    return summary.isFeeDue() ? formatLKR(summary.totalDue, 2) : QStringLiteral("Free");
}
