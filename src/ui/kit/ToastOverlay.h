#pragma once

#include "ui/kit/ToastMessage.h"

#include <QTimer>
#include <QWidget>

#include <chrono>
#include <optional>

class QVariantAnimation;
class ToastView;

inline constexpr std::chrono::milliseconds toastDisplayTime{5000};

// Shows a page's toast at the bottom centre of the page, 24 points above its
// bottom edge, and clears it after the display time. A new toast (new id)
// replaces the shown one at once and gets its own full display time; the page
// may also clear it itself. Create one per page; it follows the page's size
// and lets every click through.
class ToastOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit ToastOverlay(QWidget* page, std::chrono::milliseconds displayTime = toastDisplayTime);

    const std::optional<ToastMessage>& toast() const { return m_toast; }
    void setToast(const std::optional<ToastMessage>& toast);
    void showToast(const ToastMessage& toast) { setToast(toast); }
    void clear() { setToast(std::nullopt); }

    std::chrono::milliseconds displayTime() const { return m_displayTime; }

signals:
    // Whenever the toast changes, also when its time runs out.
    void toastChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutBanner();
    void animatePresence(qreal to);

    std::optional<ToastMessage> m_toast;
    std::chrono::milliseconds m_displayTime;
    QTimer m_timer;
    ToastView* m_view;
    QVariantAnimation* m_animation;
    qreal m_presence = 0;
};
