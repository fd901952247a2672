/*
 * Holds one on/off value and updates it from two desktop settings over D-Bus. followDesktop()
 * subscribes to the portal's change signal and sends an asynchronous Read for each setting.
 * Replies and signals both end in store(), which keeps the raw value of that setting. apply() then
 * folds both values into one preference through desktopPreference() and hands it to setOn(), which
 * emits changed() only for a real change.
 */
#include "ui/kit/ReducedMotion.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QPointer>
#include <QSettings>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

struct SettingName
{
    QString group;
    QString key;
};

// Indexed by ReducedMotion::Key, so the rows must stand in the order of that enum.
const SettingName settingNames[2] = {
    {QStringLiteral("org.freedesktop.appearance"), QStringLiteral("reduced-motion")},
    {QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations")},
};

// Older portals wrap the value of Read in a second variant.
QVariant unwrap(QVariant value)
{
    // The bound ends the loop for deeper nesting too; such a value comes out still wrapped and
    // fails the type checks of desktopPreference().
    for (int depth = 0; depth < 4 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

// The type is checked first because QVariant would also convert a string or a bool to a number.
bool isWholeNumber(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::UInt:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::Short:
    case QMetaType::ULongLong:
    case QMetaType::LongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

ReducedMotion::ReducedMotion(bool on, QObject* parent) : QObject(parent), m_on(on) {}

ReducedMotion* ReducedMotion::shared()
{
    // QPointer turns null when the application object deletes its child, so a later call makes a
    // new instance instead of returning a dangling pointer.
    static QPointer<ReducedMotion> instance;
    if (!instance) {
        instance = new ReducedMotion(QSettings().value(QLatin1String(settingKey), false).toBool(),
                                     QCoreApplication::instance());
        instance->followDesktop(QDBusConnection::sessionBus());
    }
    return instance;
}

void ReducedMotion::setOn(bool on)
{
    if (m_on == on)
        return;
    m_on = on;
    emit changed(on);
}

std::optional<bool> ReducedMotion::desktopPreference(const QVariant& reducedMotion,
                                                     const QVariant& enableAnimations)
{
    const bool hasReduced = isWholeNumber(reducedMotion);
    const bool hasAnimations = enableAnimations.metaType() == QMetaType::fromType<bool>();
    if (!hasReduced && !hasAnimations)
        return std::nullopt;
    // Unknown values of reduced-motion mean no preference.
    const bool reduce = hasReduced && reducedMotion.toULongLong() == 1;
    const bool noAnimations = hasAnimations && !enableAnimations.toBool();
    // Either setting is enough: reduced-motion 0 with enable-animations false gives true. 0 with
    // true gives false, which also replaces an application setting that was on.
    return reduce || noAnimations;
}

void ReducedMotion::followDesktop(const QDBusConnection& bus, int timeoutMs)
{
    if (!bus.isConnected())
        return;
    // Subscribed before the reads are sent, so that a change made while they are under way is not
    // missed. The copy is there because connect() is not const.
    QDBusConnection(bus).connect(portalService, portalPath, settingsInterface,
                                 QStringLiteral("SettingChanged"), this,
                                 SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    read(bus, reducedMotionKey, timeoutMs);
    read(bus, enableAnimationsKey, timeoutMs);
}

void ReducedMotion::read(const QDBusConnection& bus, Key key, int timeoutMs)
{
    // Read rather than ReadOne: every portal version has it.
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface,
                                                       QStringLiteral("Read"));
    call << settingNames[key].group << settingNames[key].key;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, timeoutMs), this);
    ++m_pending;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, key](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        // finished() comes for errors and timeouts too, so the count returns to 0 without a valid
        // reply.
        --m_pending;
        const QDBusPendingReply<QDBusVariant> reply = *w;
        if (reply.isValid())
            store(key, unwrap(reply.value().variant()));
    });
}

void ReducedMotion::onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    for (int k : {reducedMotionKey, enableAnimationsKey}) {
        if (settingNames[k].group == group && settingNames[k].key == key)
            store(Key(k), unwrap(value.variant()));
    }
}

void ReducedMotion::store(Key key, const QVariant& value)
{
    m_values[key] = value;
    apply();
}

void ReducedMotion::apply()
{
    // Without a preference m_on stays as it is; it does not go back to the application setting.
    if (const auto preference = desktopPreference(m_values[reducedMotionKey], m_values[enableAnimationsKey]))
        setOn(*preference);
}
