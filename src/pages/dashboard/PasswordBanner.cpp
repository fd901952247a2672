/*
 * Shows a fixed notice, a key symbol beside a text, on an amber rounded box. The layout places the
 * two children, and paintEvent draws the box behind them.
 */
#include "pages/dashboard/PasswordBanner.h"

#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor textColor(0x92400E);
}

PasswordBanner::PasswordBanner(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("passwordBanner"));
    setAccessibleName(message);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    auto* key = new SymbolLabel(QStringLiteral("key.fill"), textColor, 13, QFont::Normal, this);
    row->addWidget(key, 0, Qt::AlignVCenter);
    auto* text = new PlainLabel(message, uiFont(13), textColor, this);
    // Wrapping, with the stretch given below, lets the message fill the width beside the key and
    // run onto more lines when space is short.
    text->setWordWrap(true);
    row->addWidget(text, 1, Qt::AlignVCenter);
    // Hidden as mere decoration; the message is already the banner's accessible name.
    hideFromAccessibility(key);
}

void PasswordBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(shape, QColor(0xFFFBEB));
    painter.strokePath(shape, QPen(QColor(0xFDE68A), 1));
}
