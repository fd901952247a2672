/*
 * Works out whether a top-level window can be seen and reports changes. A watcher filters the
 * events of both the widget and its native window; the relevant ones lead through attach() to
 * recompute(), which combines Qt's state with the covered flag that X11 visibility events set. The
 * same filter notices the first exposure and announces the first frame one event loop turn later.
 * WindowExposure::of() finds or makes the one watcher that everything in a window shares.
 */
#include "ui/kit/WindowExposure.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#if defined(PELLIX_HAVE_XCB) && QT_CONFIG(xcb)
#include <QAbstractNativeEventFilter>
#include <xcb/xcb.h>
// Without this, m_obscured stays false and the answer rests on Qt's state alone.
#define PELLIX_X11_VISIBILITY 1
#endif

namespace {

#ifdef PELLIX_X11_VISIBILITY

// Qt does not ask X11 whether a window is covered, so this asks for the
// visibility events of the watched windows and reads them before Qt does.
class X11Visibility : public QAbstractNativeEventFilter
{
public:
    static X11Visibility* instance()
    {
        // One filter serves all windows. It is made on first use, which must come after the
        // application object exists, and is never deleted.
        static X11Visibility* filter = [] {
            auto* f = new X11Visibility;
            QCoreApplication::instance()->installNativeEventFilter(f);
            return f;
        }();
        return filter;
    }

    static xcb_connection_t* connection()
    {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        return x11 ? x11->connection() : nullptr;
    }

    // Adds the visibility events to what the window reports; the rest of
    // Qt's choice of events stays.
    void watch(quint32 window, std::function<void(bool)> onObscured)
    {
        xcb_connection_t* c = connection();
        if (!c || !window)
            return;
        // A second call for the same window replaces its handler.
        m_windows.insert(window, std::move(onObscured));
        // X11 replaces a client's whole event mask when it is set, so the current mask is read
        // first and extended.
        const auto cookie = xcb_get_window_attributes(c, window);
        if (xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(c, cookie, nullptr)) {
            const uint32_t mask = reply->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
            free(reply);
            xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
            // xcb buffers requests; without the flush this one could wait until something else is
            // sent.
            xcb_flush(c);
        }
    }

    void forget(quint32 window) { m_windows.remove(window); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit only marks events sent by another client, so it is masked off: 0x8f and 0x0f
        // are both type 15, the visibility event.
        if ((event->response_type & 0x7f) != XCB_VISIBILITY_NOTIFY)
            return false;
        const auto* visibility = static_cast<const xcb_visibility_notify_event_t*>(message);
        const auto it = m_windows.constFind(visibility->window);
        // A partly covered window counts as visible; only full cover is reported as obscured.
        if (it != m_windows.cend())
            (*it)(visibility->state == XCB_VISIBILITY_FULLY_OBSCURED);
        // False lets Qt go on to handle the event as usual.
        return false;
    }

private:
    QHash<quint32, std::function<void(bool)>> m_windows;
};

#endif

// The watcher Qt's own signals and X11's visibility events feed.
class TopLevelExposure : public WindowExposure
{
public:
    explicit TopLevelExposure(QWidget* window) : WindowExposure(window), m_window(window)
    {
        window->installEventFilter(this);
        attach();
    }

    ~TopLevelExposure() override
    {
#ifdef PELLIX_X11_VISIBILITY
        if (m_x11Window)
            X11Visibility::instance()->forget(m_x11Window);
#endif
    }

    bool isVisible() const override { return m_visible; }
    bool isPaintingFirstFrame() const override { return m_firstFrame == FirstFrame::painting; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter runs before Qt handles the event, so widgets painting in response already see
        // the painting state. An expose event also comes when a window stops being exposed, hence
        // the isExposed() check.
        if (event->type() == QEvent::Expose && watched == m_handle && m_firstFrame == FirstFrame::notYet
            && m_handle->isExposed()) {
            // Qt paints the window while it handles this event; the frame
            // has gone out when the event loop turns again.
            m_firstFrame = FirstFrame::painting;
            // With this watcher as its context, the call is dropped if the watcher is destroyed
            // first. The state never returns to notYet, so the signal comes at most once.
            QTimer::singleShot(0, this, [this] {
                m_firstFrame = FirstFrame::shown;
                emit firstFrameShown();
            });
        }
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
        case QEvent::Expose:
        case QEvent::PlatformSurface:
            attach();
            break;
        default:
            break;
        }
        return WindowExposure::eventFilter(watched, event);
    }

private:
    // Follows the window's native window once it exists (and again if it is
    // made anew), then works out the answer.
    void attach()
    {
        QWindow* handle = m_window ? m_window->windowHandle() : nullptr;
        if (handle && handle != m_handle) {
            if (m_handle)
                m_handle->removeEventFilter(this);
            m_handle = handle;
            handle->installEventFilter(this);
        }
#ifdef PELLIX_X11_VISIBILITY
        // handle() is checked before winId(), because winId() would create the native window if
        // there were none. On other platforms the id is not an X11 window, hence the platform
        // check.
        if (handle && handle->handle() && quint32(handle->winId()) != m_x11Window
            && QGuiApplication::platformName() == QLatin1String("xcb")) {
            if (m_x11Window)
                X11Visibility::instance()->forget(m_x11Window);
            m_x11Window = quint32(handle->winId());
            // A new native window counts as uncovered until X11 reports otherwise.
            m_obscured = false;
            QPointer<TopLevelExposure> self(this);
            X11Visibility::instance()->watch(m_x11Window, [self](bool obscured) {
                if (self) {
                    self->m_obscured = obscured;
                    self->recompute();
                }
            });
        }
#endif
        recompute();
    }

    void recompute()
    {
        const bool visible = m_window && m_window->isVisible() && !m_window->isMinimized() && m_handle
                             && m_handle->isExposed() && !m_obscured;
        // attach() runs for many events that change nothing; listeners hear only real changes.
        if (visible == m_visible)
            return;
        // Stored before the signal, because slots such as AnimatedScene::updateTimer() read
        // isVisible() back.
        m_visible = visible;
        emit visibilityChanged(visible);
    }

    QPointer<QWidget> m_window;
    QPointer<QWindow> m_handle;
    bool m_visible = false;
    bool m_obscured = false;
    enum class FirstFrame { notYet, painting, shown } m_firstFrame = FirstFrame::notYet;
#ifdef PELLIX_X11_VISIBILITY
    quint32 m_x11Window = 0;
#endif
};

} // namespace

void FixedExposure::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    emit visibilityChanged(visible);
}

void FixedExposure::setPaintingFirstFrame(bool painting)
{
    // Only the step from true to false counts: setting false twice reports one frame.
    const bool ended = m_paintingFirstFrame && !painting;
    m_paintingFirstFrame = painting;
    if (ended)
        emit firstFrameShown();
}

WindowExposure* WindowExposure::of(QWidget* widget)
{
    // The watcher is a child of the window, so it goes with it.
    QWidget* top = widget->window();
    // Direct children only, since a dialog nested deeper in the window is a top-level window with
    // a watcher of its own.
    if (auto* watcher = top->findChild<WindowExposure*>(QString(), Qt::FindDirectChildrenOnly))
        return watcher;
    return new TopLevelExposure(top);
}

void WindowExposure::setFor(QWidget* window, WindowExposure* exposure)
{
    // The old watcher goes first, so of() finds just the new one. An AnimatedScene picks it up at
    // its next show, when it calls of() again.
    delete window->findChild<WindowExposure*>(QString(), Qt::FindDirectChildrenOnly);
    exposure->setParent(window);
}
