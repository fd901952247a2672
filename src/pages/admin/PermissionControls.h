#pragma once

#include "ui/kit/HoverTracking.h"

#include <QAbstractButton>

// The small controls of the permission editor's section cards.

// A switch-style toggle without a visible label, tinted indigo when on.
class ToggleSwitch : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(34, 20); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A check box without a visible label, 16 points, indigo when checked.
class GrantCheckBox : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    explicit GrantCheckBox(QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(18, 18); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A column toggle: a filled check square when the whole column is granted,
// else an empty square, then the kind's label (in capitals).
class ColumnToggle : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    ColumnToggle(const QString& label, QWidget* parent = nullptr);
    void setFull(bool full);
    bool isFull() const { return m_full; }
    QSize sizeHint() const override { return QSize(70, 18); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_full = false;
};

// The expand button of a section: a chevron pointing right, turned down
// while the card is open.
class ExpandChevron : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    explicit ExpandChevron(QWidget* parent = nullptr);
    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    QSize sizeHint() const override { return QSize(28, 28); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_open = false;
};
