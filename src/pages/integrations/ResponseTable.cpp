/*
 * Lays out fixed help texts as labels in a grid and paints the frame, the heading's ground and the
 * dividers behind them. headings() and rows() supply the texts, and the constructor puts the
 * headings in grid row 0 and record i in row i + 1. paintEvent() reads the cell rectangles back
 * from the grid, so the painting follows whatever heights the wrapped texts take and no height is
 * stored.
 */
#include "pages/integrations/ResponseTable.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal radius = 12;
const QColor headingGround(0xF9, 0xFA, 0xFB);
const QColor cellText(0x4B, 0x55, 0x63);
const QMargins cellPadding(14, 8, 14, 8);
} // namespace

QList<QString> ResponseTable::headings()
{
    return {QStringLiteral("HTTP"), QStringLiteral("Meaning"), QStringLiteral("What to do")};
}

QList<ResponseTable::Row> ResponseTable::rows()
{
    return {
        {QStringLiteral("200"), QStringLiteral("Accepted \u2014 status is \"success\""),
         QStringLiteral("Store serverRef with your own record to match delivery reports later.")},
        {QStringLiteral("401"), QStringLiteral("Invalid API key or User ID"),
         QStringLiteral("Check your credentials \u2014 the key may have been regenerated.")},
        {QStringLiteral("403"),
         QStringLiteral("Account not active, Sender ID invalid/inactive, wrong Sender ID type, or a promotional send "
                        "outside 8 AM\u20138 PM"),
         QStringLiteral("Read the message: use the right Sender ID type, or retry promotional sends inside the allowed "
                        "window.")},
        {QStringLiteral("422"), QStringLiteral("Missing parameters, insufficient balance, or a delivery error"),
         QStringLiteral("Fix the request, or recharge. The message tells you the cost and page count needed.")},
    };
}

ResponseTable::ResponseTable(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("responseTable"));
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    // Neighbouring cells touch; the room between texts comes from cellPadding inside each label. A
    // divider painted at the top of a row therefore falls into that row's 8 pixels of padding,
    // clear of the text.
    m_grid->setSpacing(0);

    const QList<QString> titles = headings();
    for (int column = 0; column < titles.size(); ++column) {
        // Capitals are applied to the label only; headings() keeps the mixed case.
        auto* heading = new PlainLabel(titles[column].toUpper(), uiFont(10, QFont::DemiBold), Palette::slate500, this);
        heading->setObjectName(QStringLiteral("responseHeading"));
        heading->setContentsMargins(cellPadding);
        m_grid->addWidget(heading, 0, column);
    }
    const QList<Row> data = rows();
    for (int i = 0; i < data.size(); ++i) {
        const int line = i + 1;
        auto* http = new PlainLabel(data[i].http, monospacedFont(12, QFont::Bold), Palette::gray800, this);
        http->setObjectName(QStringLiteral("responseStatus"));
        // Grid column 0 is taken by the status, so cells[0] goes to column 1 and cells[1] to
        // column 2.
        const QStringList cells{data[i].meaning, data[i].todo};
        http->setContentsMargins(cellPadding);
        // Top alignment keeps the short status level with the first line of its neighbours when
        // they wrap.
        m_grid->addWidget(http, line, 0, Qt::AlignTop);
        for (int column = 0; column < cells.size(); ++column) {
            auto* cell = new PlainLabel(cells[column], uiFont(12), cellText, this);
            cell->setWordWrap(true);
            cell->setContentsMargins(cellPadding);
            m_grid->addWidget(cell, line, column + 1, Qt::AlignTop);
        }
    }
    // The status column keeps its natural width.
    m_grid->setColumnStretch(0, 0);
    // Equal factors share the width left by the status column evenly.
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(2, 1);
}

void ResponseTable::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    // The clip rounds the corners of the fills below. It has to be undone before the outline is
    // drawn, because a stroke is centred on its path and the clip would cut off its outer half.
    painter.save();
    painter.setClipPath(shape);
    const QRect headingRow = m_grid->cellRect(0, 0).united(m_grid->cellRect(0, m_grid->columnCount() - 1));
    // bottom() is the last row of pixels inside the rectangle, hence the + 1: a heading from 0 to
    // 29 has a bottom of 29 and needs a height of 30.
    painter.fillRect(QRect(0, 0, width(), headingRow.bottom() + 1), headingGround);
    // A divider above every data row.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int line = 1; line < m_grid->rowCount(); ++line)
        painter.fillRect(QRect(0, m_grid->cellRect(line, 0).top(), width(), 1), Palette::slate100);
    painter.restore();
    painter.strokePath(shape, QPen(Palette::slate100, 1));
}
