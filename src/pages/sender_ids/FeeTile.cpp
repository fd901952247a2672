/*
 * Shows the current registration fee on a gradient tile, with a note below it. The constructor and
 * later updates both go through setFeeInfo(), which fills the labels and then builds the tile's
 * accessible name from them.
 */
#include "pages/sender_ids/FeeTile.h"

#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

FeeTile::FeeTile(const SenderIdFeeInfo& feeInfo, QWidget* parent)
    : RoundedPanel(16, {QColor(0x63, 0x66, 0xF1), QColor(0x8B, 0x5C, 0xF6)}, QColor(), parent)
{
    setObjectName(QStringLiteral("feeTile"));

    auto* caption = new QHBoxLayout;
    caption->setSpacing(6);
    const QColor faded = Palette::withAlpha(Qt::white, 0.85);
    auto* tag = new SymbolLabel(QStringLiteral("tag.fill"), faded, 11, QFont::DemiBold, this);
    auto* title = new PlainLabel(QStringLiteral("Registration fee"), uiFont(11, QFont::DemiBold), faded, this);
    caption->addWidget(tag);
    caption->addWidget(title);
    caption->addStretch(1);

    m_amount = new PlainLabel(QString(), uiFont(18, QFont::Bold), Qt::white, this);
    m_amount->setObjectName(QStringLiteral("feeTileAmount"));
    m_note = new PlainLabel(QString(), uiFont(11), Palette::withAlpha(Qt::white, 0.8), this);
    m_note->setObjectName(QStringLiteral("feeTileNote"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(4);
    column->addLayout(caption);
    column->addWidget(m_amount);
    column->addWidget(m_note);
    // The tile speaks for its parts through its own accessible name; left visible to screen
    // readers, the labels could be read out a second time.
    for (QWidget* part : {static_cast<QWidget*>(tag), static_cast<QWidget*>(title), static_cast<QWidget*>(m_amount),
                          static_cast<QWidget*>(m_note)})
        hideFromAccessibility(part);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Comes after the labels are made, since it writes to both of them.
    setFeeInfo(feeInfo);
}

// The accessible name is put together from the labels' texts, so it is set last and matches what
// is displayed.
void FeeTile::setFeeInfo(const SenderIdFeeInfo& feeInfo)
{
    m_amount->setText(formatLKR(feeInfo.feePerSenderId, 2));
    m_note->setText(note(feeInfo));
    setAccessibleName(QStringLiteral("Registration fee, ") + m_amount->text() + QStringLiteral(", ") + m_note->text());
}

QString FeeTile::amountText() const
{
    return m_amount->text();
}

QString FeeTile::noteText() const
{
    return m_note->text();
}

QString FeeTile::note(const SenderIdFeeInfo& feeInfo)
{
    // Zero and negative counts are treated alike, so a count of -1 is never displayed; 2 gives "2
    // free left" followed by the package name.
    if (feeInfo.freeRemaining <= 0)
        return QStringLiteral("per Sender ID");
    return QString::number(feeInfo.freeRemaining) + QStringLiteral(" free left \u00B7 ")
        + feeInfo.package.value_or(QStringLiteral("package"));
}
