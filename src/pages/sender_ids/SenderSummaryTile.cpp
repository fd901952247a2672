/*
 * Draws one summary tile: a status symbol on a soft square beside a count and its label. The
 * constructor lays out the parts, then calls setValue(), which is also how the page updates the
 * count later and keeps the visible number and the accessible name in step.
 */
#include "pages/sender_ids/SenderSummaryTile.h"

#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ShrinkingLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

SenderSummaryTile::SenderSummaryTile(const QString& label, qint64 value, SenderStatus status, QWidget* parent)
    : RoundedPanel(16, {Qt::white}, Palette::slate200, parent), m_label(label)
{
    // Gives each status its own name, such as "summaryTile:active".
    setObjectName(QStringLiteral("summaryTile:") + status.rawValue());
    setAccessibleDescription(QString());

    auto* tile = new RoundedPanel(12, {status.softColor()}, QColor(), this);
    tile->setFixedSize(40, 40);
    auto* tileLayout = new QHBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    auto* symbol = new SymbolLabel(status.systemImage(), status.color(), 15, QFont::DemiBold, tile);
    tileLayout->addWidget(symbol, 0, Qt::AlignCenter);

    m_valueLabel = new ShrinkingLabel(QString(), uiFont(22, QFont::Bold), Palette::slate900, 0.5,
                                      QSizePolicy::Preferred, this);
    m_valueLabel->setObjectName(QStringLiteral("summaryTileValue"));
    auto* labelText = new PlainLabel(label, uiFont(12, QFont::Medium), Palette::slate500, this);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(m_valueLabel);
    texts->addWidget(labelText);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(12);
    row->addWidget(tile, 0, Qt::AlignVCenter);
    row->addLayout(texts);
    row->addStretch(1);

    // The tile reads as one element.
    for (QWidget* part : {static_cast<QWidget*>(tile), static_cast<QWidget*>(symbol),
                          static_cast<QWidget*>(m_valueLabel), static_cast<QWidget*>(labelText)})
        hideFromAccessibility(part);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Comes last because it writes to m_valueLabel, which is created empty.
    setValue(value);
}

void SenderSummaryTile::setValue(qint64 value)
{
    // An unchanged value skips both updates, so m_value must start out different from the first
    // value passed in, or the number would stay blank.
    if (value == m_value)
        return;
    m_value = value;
    m_valueLabel->setText(formatInteger(value));
    // Read out as, for example, "Suspended, 3".
    setAccessibleName(m_label + QStringLiteral(", ") + formatInteger(value));
}
