#include "ui/kit/ToastOverlay.h"

#include "ui/kit/AccessibleControl.h"
#include "ui/kit/ToastView.h"

#include <QEvent>
#include <QVariantAnimation>

ToastOverlay::ToastOverlay(QWidget* page, std::chrono::milliseconds displayTime)
    : QWidget(page), m_displayTime(displayTime), m_view(new ToastView(this)),
      m_animation(new QVariantAnimation(this))
{
    Q_ASSERT(page);
    setObjectName(QStringLiteral("toastOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    m_view->hide();

    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { setToast(std::nullopt); });

    // A critically damped spring of 0.35 s settles about like this curve.
    m_animation->setDuration(350);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_presence = value.toReal();
        m_view->setPresence(m_presence);
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        if (!m_toast)
            m_view->hide();
    });

    page->installEventFilter(this);
    setGeometry(page->rect());
    raise();
    show();
}

void ToastOverlay::setToast(const std::optional<ToastMessage>& toast)
{
    if (toast == m_toast)
        return;
    const bool wasShown = m_toast.has_value();
    m_toast = toast;
    if (m_toast) {
        m_view->setToast(*m_toast);
        layoutBanner();
        // Shown afresh, so that readers speak a toast that replaces another.
        m_view->hide();
        m_view->show();
        raise();
        QAccessibleEvent alert(m_view, QAccessible::Alert);
        raiseAccessibleEvent(&alert);
        // Restarts for every new id: a replaced toast gets its full time.
        m_timer.start(m_displayTime);
        if (!wasShown)
            animatePresence(1);
    } else {
        m_timer.stop();
        animatePresence(0);
    }
    emit toastChanged();
}

void ToastOverlay::animatePresence(qreal to)
{
    m_animation->stop();
    m_animation->setStartValue(m_presence);
    m_animation->setEndValue(to);
    m_animation->start();
}

void ToastOverlay::layoutBanner()
{
    m_view->setMaximumBannerWidth(width());
    const QSize size = m_view->sizeHint();
    // The banner's own bottom margin keeps the capsule 24 points above the edge.
    m_view->setGeometry((width() - size.width()) / 2, height() - size.height(), size.width(),
                        size.height());
}

bool ToastOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            layoutBanner();
        } else if (event->type() == QEvent::ChildAdded) {
            // Stay above widgets the page adds later.
            raise();
        }
    }
    return QWidget::eventFilter(watched, event);
}
