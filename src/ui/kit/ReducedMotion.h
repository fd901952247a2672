#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariant>

#include <optional>

class QDBusVariant;

// Whether animations should stand still. Qt has no such accessibility
// setting on this platform, so the shared instance asks the desktop through
// the XDG desktop portal and falls back to the application's own setting.
class ReducedMotion : public QObject
{
    Q_OBJECT

public:
    // The application setting (QSettings key) used while the desktop says nothing.
    static constexpr const char* settingKey = "reduceMotion";

    explicit ReducedMotion(bool on = false, QObject* parent = nullptr);

    // The process-wide source, made on first use: the application setting
    // at once, then the desktop's answer when one arrives.
    static ReducedMotion* shared();

    bool isOn() const { return m_on; }
    void setOn(bool on);

    // Asks the portal's Settings interface on the bus without waiting and
    // follows its changes. An answer replaces the current value; no bus, no
    // portal, no such setting or no reply within the timeout leaves it.
    void followDesktop(const QDBusConnection& bus, int timeoutMs = 2000);
    // Whether a question to the desktop is still unanswered.
    bool isAsking() const { return m_pending > 0; }

    // The desktop's preference from the portal's values of
    // org.freedesktop.appearance reduced-motion (1 means reduce) and
    // org.gnome.desktop.interface enable-animations (false means reduce);
    // an invalid value is a setting the desktop did not give. None when it
    // gave neither.
    static std::optional<bool> desktopPreference(const QVariant& reducedMotion,
                                                 const QVariant& enableAnimations);

signals:
    void changed(bool on);

private slots:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    enum Key { reducedMotionKey, enableAnimationsKey };

    void read(const QDBusConnection& bus, Key key, int timeoutMs);
    void store(Key key, const QVariant& value);
    void apply();

    bool m_on;
    int m_pending = 0;
    QVariant m_values[2];
};
