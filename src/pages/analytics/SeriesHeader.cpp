/*
 * Builds one row of small widgets: a painted square, a title, a value and a fixed caption, with
 * the row as the Qt parent that deletes them. The value label is the one child kept as a member,
 * and it also stores the value: setValue() writes its text and value() reads it back.
 */
#include "pages/analytics/SeriesHeader.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {

class Swatch : public QWidget
{
public:
    Swatch(const QColor& color, QWidget* parent) : QWidget(parent), m_color(color) { setFixedSize(10, 10); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Without a pen the square is pure fill, so no outline in another colour shows at its
        // edge.
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawRoundedRect(QRectF(rect()), 2, 2);
    }

private:
    QColor m_color;
};

} // namespace

SeriesHeader::SeriesHeader(const QString& title, const QString& value, const QColor& color, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new Swatch(color, this));
    row->addWidget(new PlainLabel(title, uiFont(12, QFont::DemiBold), Palette::slate500, this));
    m_value = new PlainLabel(value, uiFont(14, QFont::Bold), Palette::slate900, this);
    m_value->setObjectName(QStringLiteral("seriesValue"));
    row->addWidget(m_value);
    row->addWidget(new PlainLabel(QStringLiteral("this period"), uiFont(11), Palette::slate400, this));
    // Fixed both ways, so a surrounding layout keeps the row at its size hint instead of
    // stretching it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString SeriesHeader::value() const
{
    return m_value->text();
}

void SeriesHeader::setValue(const QString& value)
{
    m_value->setText(value);
}
