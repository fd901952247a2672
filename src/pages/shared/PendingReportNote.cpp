/*
 * Draws the note's rounded background itself and leaves icon and text to child labels. Whoever
 * uses it sets the text and decides whether it is visible.
 */
#include "pages/shared/PendingReportNote.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor noteText(0x1E, 0x40, 0xAF);
} // namespace

PendingReportNote::PendingReportNote(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pendingReportNote"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(6);
    row->addWidget(new SymbolLabel(QStringLiteral("clock"), noteText, 12, QFont::Normal, this), 0, Qt::AlignTop);
    m_text = new PlainLabel(QString(), uiFont(12), noteText, this);
    m_text->setWordWrap(true);
    row->addWidget(m_text, 1);
}

QString PendingReportNote::text() const
{
    return m_text->text();
}

void PendingReportNote::setText(const QString& text)
{
    m_text->setText(text);
    // The accessible name follows the text, so assistive technology reads what is shown.
    setAccessibleName(text);
}

void PendingReportNote::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // A one-pixel stroke is centred on its path. Inset by half a pixel, a 300 wide note has its
    // path from 0.5 to 299.5 and its border from 0 to 300, unclipped.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(shape, Palette::blue50);
    painter.strokePath(shape, QPen(Palette::blue200, 1));
}
