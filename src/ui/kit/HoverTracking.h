#pragma once

#include <QEnterEvent>

// A button (or other widget) that knows whether the pointer is over it:
// isHovered() turns true on enter and false on leave, and each change
// repaints it.
template <class Base>
class HoverTracking : public Base
{
public:
    using Base::Base;

protected:
    bool isHovered() const { return m_hovered; }

    void enterEvent(QEnterEvent* event) override
    {
        m_hovered = true;
        this->update();
        Base::enterEvent(event);
    }

    void leaveEvent(QEvent* event) override
    {
        m_hovered = false;
        this->update();
        Base::leaveEvent(event);
    }

private:
    bool m_hovered = false;
};
