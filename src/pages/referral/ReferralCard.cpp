/*
 * Gives the referral cards a shared frame: a padded ContentCard with fixed radius and shadow, a
 * top-aligned column to fill, and a title row to put in it.
 */
#include "pages/referral/ReferralCard.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ReferralCard::ReferralCard(QWidget* parent, int padding)
    : ContentCard(padding, 18, {{QColor::fromRgbF(0, 0, 0, 0.06f), 10, QPointF(0, 6)}}, parent)
{
}

// Installs the content widget at once and returns its still empty column for the caller to fill.
QVBoxLayout* ReferralCard::contentColumn(int spacing)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->setAlignment(Qt::AlignTop);
    setContent(content);
    return column;
}

QWidget* ReferralCard::header(const std::optional<QString>& icon, const QString& title, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    if (icon)
        layout->addWidget(new SymbolLabel(*icon, Palette::indigo600, 15, QFont::DemiBold, row));
    auto* label = new PlainLabel(title, uiFont(15, QFont::Bold), Palette::slate800, row);
    label->setObjectName(QStringLiteral("cardTitle"));
    layout->addWidget(label);
    // The stretch takes the spare width, so symbol and title stay together at the leading edge.
    layout->addStretch(1);
    return row;
}
