/*
 * Gives the gallery its scrolling page, the white cards of its sections and the helpers for
 * captions and backgrounds. The page holds one content widget with a column. addSection appends a
 * card there and returns the card's own layout, so sections stand in call order and the caller
 * fills them afterwards. The helpers return widgets without a parent unless given one, and the
 * layout they are added to supplies it.
 */
#include "GalleryPage.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
class Card : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // The inset of half a unit keeps the whole 1 wide border inside the widget; on the edge
        // itself, its outer half would be cut off.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
        painter.fillPath(shape, Qt::white);
        painter.strokePath(shape, QPen(Palette::slate200, 1));
    }
};
} // namespace

GalleryPage::GalleryPage(QWidget* parent) : QScrollArea(parent), m_content(new QWidget)
{
    setObjectName(QStringLiteral("galleryPage"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    fillBackground(m_content, Palette::canvas);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(32, 28, 32, 32);
    m_column->setSpacing(20);
    setWidget(m_content);
}

QVBoxLayout* GalleryPage::addSection(const QString& title)
{
    auto* card = new Card(m_content);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(22, 18, 22, 22);
    column->setSpacing(14);
    column->addWidget(new PlainLabel(title, uiFont(15, QFont::Bold), Palette::slate900, card));
    m_column->addWidget(card);
    return column;
}

PlainLabel* caption(const QString& text, QWidget* parent)
{
    return new PlainLabel(text, uiFont(11, QFont::DemiBold), Palette::slate400, parent);
}

QWidget* captioned(const QString& text, QWidget* widget, bool stretch)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(caption(text));
    column->addWidget(widget);
    if (stretch)
        column->addStretch(1);
    return box;
}

void fillBackground(QWidget* widget, const QColor& color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
    // A child widget does not paint its Window colour by itself, so the palette alone would change
    // nothing on screen.
    widget->setAutoFillBackground(true);
}
