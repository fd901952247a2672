/*
 * Shows each parameter as a row widget and paints the shared background behind the rows.
 * setParameters replaces all rows, and paintEvent takes the stripe positions from their geometry,
 * so m_rows must keep the order of the layout.
 */
#include "pages/integrations/ParametersTable.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/DiscardWidget.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr qreal radius = 10;
constexpr int keyWidth = 90;
const QColor stripe(0xFA, 0xFB, 0xFD);
const QColor requiredRed(0xB9, 0x1C, 0x1C);
} // namespace

ParametersTable::ParametersTable(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("parametersTable"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
}

void ParametersTable::setParameters(const QList<GatewayEndpoint::Parameter>& parameters)
{
    for (QWidget* row : std::as_const(m_rows))
        discardWidget(row);
    // paintEvent reads these pointers, so the discarded rows must leave the list.
    m_rows.clear();
    for (const GatewayEndpoint::Parameter& parameter : parameters) {
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("parameterRow:") + parameter.key);
        row->setAccessibleName(parameter.key + QStringLiteral(", ") + parameter.description + QStringLiteral(", required"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(12, 9, 12, 9);
        line->setSpacing(8);
        auto* key = new PlainLabel(parameter.key, monospacedFont(12, QFont::DemiBold), Palette::indigo600, row);
        // Each row has a layout of its own; the fixed width is what lines up the descriptions
        // across rows.
        key->setFixedWidth(keyWidth);
        line->addWidget(key, 0, Qt::AlignTop);
        auto* description = new PlainLabel(parameter.description, uiFont(12), Palette::slate800, row);
        description->setWordWrap(true);
        line->addWidget(description, 1, Qt::AlignTop);
        auto* required = new PlainLabel(QStringLiteral("required"), uiFont(10, QFont::DemiBold), requiredRed, row);
        line->addWidget(required, 0, Qt::AlignTop);
        m_column->addWidget(row);
        m_rows.append(row);
    }
    // The stripes belong to this widget, not to the rows, so it has to repaint when the rows
    // change.
    update();
}

void ParametersTable::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // A pen 1 wide is centred on its path. Moving the path in by half a unit keeps the outline
    // inside: at width 200 it runs from 0.5 to 199.5.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.save();
    painter.setClipPath(shape);
    painter.fillRect(rect(), Qt::white);
    // Every second row (counted from 0) on a faint stripe.
    for (qsizetype i = 1; i < m_rows.size(); i += 2)
        painter.fillRect(m_rows[i]->geometry(), stripe);
    // Removes the clip before the outline is drawn, as it would cut off the outer half of the
    // stroke.
    painter.restore();
    painter.strokePath(shape, QPen(Palette::slate200, 1));
}
