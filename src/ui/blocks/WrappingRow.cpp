#include "ui/blocks/WrappingRow.h"

#include <QBoxLayout>
#include <QEvent>
#include <QResizeEvent>

#include <algorithm>

WrappingRow::WrappingRow(int spacing, int leadStretch, int trailStretch, QWidget* parent)
    : QWidget(parent), m_row(new QBoxLayout(QBoxLayout::LeftToRight, this)), m_lead(new QHBoxLayout),
      m_trail(new QHBoxLayout)
{
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(spacing);
    m_lead->setSpacing(spacing);
    m_trail->setSpacing(spacing);
    m_row->addLayout(m_lead, leadStretch);
    m_row->addLayout(m_trail, trailStretch);
}

bool WrappingRow::isWrapped() const
{
    return m_row->direction() == QBoxLayout::TopToBottom;
}

QSize WrappingRow::minimumSizeHint() const
{
    // As narrow as the wider group: below both side by side, it wraps.
    QSize size = QWidget::minimumSizeHint();
    size.setWidth(std::max(m_lead->minimumSize().width(), m_trail->minimumSize().width()));
    return size;
}

void WrappingRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    follow(event->size().width());
}

bool WrappingRow::event(QEvent* event)
{
    // Its groups' minimums change as they are shown or filled (a row built
    // while its page showed a loader measured nothing), at the same width.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
        follow(width());
    return QWidget::event(event);
}

void WrappingRow::follow(int width)
{
    const int sideBySide = m_lead->minimumSize().width() + m_row->spacing() + m_trail->minimumSize().width();
    const auto direction = width < sideBySide ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (direction != m_row->direction())
        m_row->setDirection(direction);
}
