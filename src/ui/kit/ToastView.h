#pragma once

#include "ui/kit/AccessibleControl.h"
#include "ui/kit/ToastMessage.h"

#include <QImage>
#include <QWidget>

// The banner of a toast: symbol and text in white on a green or red capsule
// with a soft shadow. Not interactive; long texts wrap within maxTextWidth.
// Assistive technology reads an alert: its text, then "Success" or "Error".
class ToastView : public QWidget, public AccessibleControl
{
    Q_OBJECT
    Q_INTERFACES(AccessibleControl)
public:
    explicit ToastView(QWidget* parent = nullptr);

    const ToastMessage& toast() const { return m_toast; }
    void setToast(const ToastMessage& toast);
    // Width the banner may take at most, shadow margins included.
    void setMaximumBannerWidth(int width);
    // 0 = hidden below its place, 1 = fully shown.
    void setPresence(qreal presence);

    static QColor fillColor(ToastMessage::Kind kind);
    static QString symbolName(ToastMessage::Kind kind);

    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::AlertMessage; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void relayout();
    QSizeF measureCapsule() const;
    QRectF textRect(const QRectF& capsule) const;
    void paintShadow(QPainter& painter, const QRectF& capsule, const QPainterPath& shape);

    ToastMessage m_toast;
    int m_maxWidth = 600;
    qreal m_presence = 1;
    QSizeF m_capsule;
    // The capsule's blurred shadow over the whole widget, and the capsule it was made for.
    QImage m_shadow;
    QRectF m_shadowCapsule;
};
