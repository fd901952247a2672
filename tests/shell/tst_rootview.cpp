// The root view follows the session's phase: a phase of another kind, or of
// another user, replaces the screen; the same kind otherwise keeps it.
#include "api/APIClient.h"
#include "api/SessionTokenFile.h"
#include "session/AccountLockedView.h"
#include "session/SessionStore.h"
#include "shell/AppUpdater.h"
#include "shell/MainView.h"
#include "shell/RootView.h"
#include "support/TempDataHome.h"
#include "support/TempSettings.h"
#include "support/session/FakeBiometricService.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;
using Phase = SessionPhase;

namespace {

// The user name is the name in lower case, so "Ann" becomes "ann". Two calls with the same id
// describe the same user even when the other details differ.
AuthUser user(qint64 id, const QString& name, std::optional<QString> email = {})
{
    AuthUser u;
    u.id = id;
    u.name = name;
    u.username = name.toLower();
    u.email = std::move(email);
    return u;
}

// Names the screens put into the view.
class ChildWatch : public QObject
{
public:
    // The list belongs to the caller and must outlive the watcher, which keeps a reference to it.
    ChildWatch(QWidget* view, QStringList& names) : m_names(names) { view->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            // A widget constructed with the view as its parent is announced before its own
            // constructor has run, when it still has no name. The expected names therefore also
            // require that a screen is built first and put into the view afterwards.
            if (child->isWidgetType())
                m_names << child->objectName();
        }
        // Returning false lets the view handle the event as usual; the watcher only listens.
        return false;
    }

private:
    QStringList& m_names;
};

} // namespace

class tst_rootview : public QObject
{
    Q_OBJECT

private slots:
    void sameKindChanges_data();
    void sameKindChanges();
    void firstShowBuildsTheScreenTheRestoreLeaves_data();
    void firstShowBuildsTheScreenTheRestoreLeaves();
};

void tst_rootview::sameKindChanges_data()
{
    QTest::addColumn<Phase>("first");
    QTest::addColumn<Phase>("second");
    QTest::addColumn<bool>("replaced");

    const AuthUser ann = user(7, u"Ann"_s);
    const AuthUser bob = user(8, u"Bob"_s);
    QTest::newRow("locked, new message") << Phase::locked(u"pending"_s, u"Wait."_s)
                                         << Phase::locked(u"rejected"_s, u"No."_s) << false;
    // The kind is the same in both phases, so the user's id decides: 7 to 8 replaces the screen,
    // while 7 with a new e-mail address keeps it.
    QTest::newRow("signed in, another user") << Phase::signedIn(ann) << Phase::signedIn(bob) << true;
    QTest::newRow("signed in, same user's new details")
        << Phase::signedIn(ann) << Phase::signedIn(user(7, u"Ann"_s, u"ann@example.com"_s)) << false;
    QTest::newRow("biometric set-up, another user") << Phase::biometricSetup(ann) << Phase::biometricSetup(bob)
                                                    << true;
    QTest::newRow("another kind") << Phase::biometricSetup(ann) << Phase::signedIn(ann) << true;
}

void tst_rootview::sameKindChanges()
{
    QFETCH(Phase, first);
    QFETCH(Phase, second);
    QFETCH(bool, replaced);

    TempDataHome home;
    TempSettings settings;
    APIClient api(QUrl(u"http://127.0.0.1:1/api/pulse"_s));
    FakeBiometricService biometrics;
    biometrics.type = BiometryType::none;
    SessionStore session(api, biometrics);
    AppUpdater updater(QUrl(u"http://127.0.0.1:1/appcast.xml"_s), u"1.0"_s);
    session.setPhase(first);
    // Not shown: the session's start-up routine does not run.
    RootView root(session, RouteTable(), updater, api);
    // A QPointer turns null when the old screen is deleted. A raw pointer could match a new screen
    // that happens to be allocated at the same address.
    QPointer<QWidget> before = root.currentScreen();
    QVERIFY(before);

    session.setPhase(second);
    QCOMPARE(root.currentScreen() != before.data(), replaced);
    QCOMPARE(root.shownKind(), second.kind());
    // The cast gives null for the screens of other kinds, which skips these checks.
    if (auto* shell = qobject_cast<MainView*>(root.currentScreen())) {
        // The shell is the new user's, on a store of its own.
        if (replaced)
            QCOMPARE(shell->context().user, *second.user());
        else
            QCOMPARE(shell->context().user.id, second.user()->id);
    }
    // The kept screen must take over the new phase's texts, although it was built for "pending"
    // with "Wait.".
    if (second.kind() == Phase::Kind::locked) {
        QCOMPARE(root.currentScreen()->findChild<QLabel*>(u"lockedTitle"_s)->text(), u"Registration Rejected"_s);
        QCOMPARE(root.currentScreen()->findChild<QLabel*>(u"lockedMessage"_s)->text(), u"No."_s);
    }
    // The static rule must give the same answer as the view's real behaviour just seen.
    QVERIFY(RootView::keepsScreen(first, second) == !replaced);
}

void tst_rootview::firstShowBuildsTheScreenTheRestoreLeaves_data()
{
    QTest::addColumn<bool>("savedSession");
    QTest::addColumn<QStringList>("built");
    QTest::newRow("no saved session") << false << QStringList{u"loginView"_s};
    QTest::newRow("saved session, server asked") << true << QStringList{u"restoringScreen"_s};
}

// The restore runs when the view is first shown. Without a saved session it
// ends at once, and only the sign-in screen is built, no progress screen
// first; with one, the progress screen shows while the server is asked.
void tst_rootview::firstShowBuildsTheScreenTheRestoreLeaves()
{
    QFETCH(bool, savedSession);
    QFETCH(QStringList, built);

    TempDataHome home;
    TempSettings settings;
    if (savedSession)
        saveSessionToken(u"tok"_s);
    APIClient api(QUrl(u"http://127.0.0.1:1/api/pulse"_s));
    FakeBiometricService biometrics;
    biometrics.type = BiometryType::none;
    SessionStore session(api, biometrics);
    AppUpdater updater(QUrl(u"http://127.0.0.1:1/appcast.xml"_s), u"1.0"_s);
    RootView root(session, RouteTable(), updater, api);
    // Nothing is built in the constructor; the first show decides which screen comes.
    QVERIFY(!root.currentScreen());

    QStringList screens;
    // Installed before the view is shown, since the screens are added during that call.
    ChildWatch watch(&root, screens);
    root.show();
    // Compared straight after show(), without running the event loop, so the saved session's
    // request cannot have been answered yet. Comparing the whole list also catches a screen that
    // was built and replaced within the call.
    QCOMPARE(screens, built);
    QVERIFY(root.currentScreen());
    QCOMPARE(root.currentScreen()->objectName(), built.last());
    QVERIFY(root.currentScreen()->isVisible());
}

QTEST_MAIN(tst_rootview)
#include "tst_rootview.moc"
