#pragma once

#include "ui/kit/HoverTracking.h"

#include <QAbstractButton>
#include <QColor>

// The notifications bell of the top bar: a blue tile (darker while its
// panel is open) with a red dot while anything is unread.
class BellButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit BellButton(QWidget* parent = nullptr);

    void setUnreadCount(qint64 count);
    qint64 unreadCount() const { return m_unread; }
    void setPanelOpen(bool open);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 m_unread = 0;
    bool m_open = false;
};

// The account pill: the avatar's initial and, in the wide form, the name.
// The name is painted here, never handed to setText(), so an "&" in it is
// shown and binds no shortcut.
class AccountPill : public QAbstractButton
{
    Q_OBJECT
public:
    AccountPill(const QString& displayName, QWidget* parent = nullptr);

    const QString& displayName() const { return m_name; }
    void setShowName(bool show);
    bool showsName() const { return m_showName; }

    QSize sizeFor(bool showName) const;
    QSize sizeHint() const override { return sizeFor(m_showName); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF nameRect() const;

    QString m_name;
    QString m_initial;
    // The name as drawn, elided when the width changes rather than per frame.
    QString m_shownName;
    bool m_showName = true;
};

// A row of the account menu: a tinted symbol and a title; tinted while hovered.
class MenuRow : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    MenuRow(const QString& title, const QString& systemImage, const QColor& tint, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    QColor m_tint;
};
