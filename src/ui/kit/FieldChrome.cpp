/*
 * Paints the box behind a content widget whose own background and frame are switched off, so that
 * the two look like one control. The padding is the layout's margin, and the invalid and valid
 * flags affect nothing but the border's colour.
 */
#include "ui/kit/FieldChrome.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVBoxLayout>

FieldChrome::FieldChrome(QWidget* content, QWidget* parent)
    : FieldChrome(content, fieldPadding, parent)
{
}

FieldChrome::FieldChrome(QWidget* content, const QMargins& padding, QWidget* parent)
    : QWidget(parent), m_content(content)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding);
    layout->setSpacing(0);
    layout->addWidget(content);

    content->setFont(uiFont(14));
    // Starts from the content's own palette, so the roles not set here, such as the selection
    // colours, stay as they were.
    QPalette p = content->palette();
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Window, Qt::transparent);
    p.setColor(QPalette::Text, Palette::slate900);
    p.setColor(QPalette::PlaceholderText, Palette::slate400);
    content->setPalette(p);
    content->setAutoFillBackground(false);
    if (auto* edit = qobject_cast<QLineEdit*>(content))
        edit->setFrame(false);
    // A scroll area paints its background through its viewport, so clearing the area alone would
    // leave a filled rectangle over the chrome.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(content)) {
        area->setFrameShape(QFrame::NoFrame);
        area->viewport()->setAutoFillBackground(false);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A slim scroll bar that keeps to the field's look.
        area->verticalScrollBar()->setStyleSheet(QStringLiteral(
            "QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }"
            "QScrollBar::handle:vertical { background: #CBD5E1; border-radius: 3px; min-height: 24px; margin: 1px; }"
            "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
            "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    }
}

void FieldChrome::setInvalid(bool invalid)
{
    if (invalid == m_invalid)
        return;
    m_invalid = invalid;
    update();
}

void FieldChrome::setValid(bool valid)
{
    if (valid == m_valid)
        return;
    m_valid = valid;
    update();
}

// Static, so that other widgets can take the same border colours without a FieldChrome;
// FileDropZone does so for its dashed outline.
QColor FieldChrome::borderColor(bool invalid, bool valid)
{
    if (invalid)
        return QColor(0xF8, 0x71, 0x71);
    if (valid)
        return QColor(0x34, 0xD3, 0x99);
    return Palette::slate200;
}

QColor FieldChrome::borderColor() const
{
    return borderColor(m_invalid, m_valid);
}

void FieldChrome::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal border = 1.5;
    // A stroke lies half on each side of its path, so the box is inset by 0.75. In a widget 200
    // wide the path runs from 0.75 to 199.25 and the stroke covers 0 to 200, with nothing cut off
    // at the edges.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, 12, 12);
    painter.fillPath(shape, QColor(0xF8, 0xFA, 0xFC));
    QPen pen(borderColor(), border);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.strokePath(shape, pen);
}
