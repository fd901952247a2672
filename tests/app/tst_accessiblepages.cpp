// Every page of the signed-in window, opened against the in-process demo
// portal at 1440 × 900, read as assistive technology reads it: each control
// a reader can focus or act on has a role that is not a mere filler, a name,
// and an action or editable text; no name or description carries markup.
#include "app/AppRoutes.h"
#include "shell/MainView.h"
#include "shell/ShellStore.h"
#include "support/AccessibleDriver.h"
#include "support/shell/DemoAppWindow.h"
#include "ui/blocks/PageLoader.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int waitMs = DemoAppWindow::waitMs;

bool holdsMarkup(const QString& text)
{
    static const QRegularExpression markup(uR"(<\s*/?\s*[A-Za-z][^>]*>|&(#\d+|#x[0-9A-Fa-f]+|[A-Za-z]+);)"_s);
    return markup.match(text).hasMatch();
}

QString describe(QAccessibleInterface* iface)
{
    QString path;
    for (QAccessibleInterface* i = iface; i; i = i->parent()) {
        const QString objectName = i->object() ? i->object()->objectName() : QString();
        path.prepend(u'/' + (objectName.isEmpty() ? QString::number(int(i->role()), 16) : objectName));
        if (i->role() == QAccessible::Window)
            break;
    }
    return path + u" \""_s + iface->text(QAccessible::Name) + u'"';
}

// What a reader would stumble on below `root`, one line each.
QStringList problemsBelow(QAccessibleInterface* root)
{
    QStringList problems;
    AccessibleDriver::forEach(root, [&](QAccessibleInterface* iface) {
        if (!iface->isValid() || iface->state().invisible)
            return;
        const QString name = iface->text(QAccessible::Name);
        if (holdsMarkup(name) || holdsMarkup(iface->text(QAccessible::Description)))
            problems.append(u"markup: "_s + describe(iface) + u" / "_s + iface->text(QAccessible::Description));
        const bool actionable = !AccessibleDriver::actions(iface).isEmpty();
        if (!iface->state().focusable && !actionable)
            return;
        const QAccessible::Role role = iface->role();
        if (role == QAccessible::Client || role == QAccessible::NoRole)
            problems.append(u"filler: "_s + describe(iface));
        if (name.trimmed().isEmpty())
            problems.append(u"no name: "_s + describe(iface));
        // A button is named as it reads; more may follow (which invoice a
        // Pay now pays), and longer words belong in the description. A combo
        // box shows its choice, which it reads as its value.
        if (auto* button = qobject_cast<QAbstractButton*>(iface->object())) {
            const QString shown = QString(button->text()).remove(u'&').simplified();
            const bool combo = role == QAccessible::ComboBox;
            const QString read = (combo ? iface->text(QAccessible::Value) : name).simplified();
            if (!shown.isEmpty() && !read.startsWith(shown, Qt::CaseInsensitive))
                problems.append(u"reads otherwise than it shows (\""_s + shown + u"\"): "_s + describe(iface));
        }
        // A disabled control offers nothing until it is enabled; a table or
        // list is acted on through its cells, which the walk meets too.
        const bool container = role == QAccessible::Table || role == QAccessible::List || role == QAccessible::Tree;
        if (!actionable && !iface->editableTextInterface() && !iface->state().disabled && !container)
            problems.append(u"nothing to do: "_s + describe(iface));
    });
    return problems;
}

} // namespace

class tst_accessiblepages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_app.reset(); }
    void everyControlReadsTrue_data();
    void everyControlReadsTrue();

private:
    std::unique_ptr<DemoAppWindow> m_app;
};

void tst_accessiblepages::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_app = std::make_unique<DemoAppWindow>(appRoutes());
    QVERIFY(m_app->isReady());
    m_app->window->resize(1440, 900);
    m_app->signInThroughTheScreens();
}

void tst_accessiblepages::everyControlReadsTrue_data()
{
    QTest::addColumn<QString>("path");
    for (const QString& path : RouteTable::routedPaths())
        QTest::newRow(qPrintable(path)) << path;
}

void tst_accessiblepages::everyControlReadsTrue()
{
    QFETCH(QString, path);
    MainView* shell = m_app->mainView();
    QVERIFY(shell);
    shell->shell().navigate(path);
    QTRY_VERIFY_WITH_TIMEOUT(shell->currentPage() && shell->currentPage()->property("routedPath") == path, waitMs);
    QWidget* page = shell->currentPage();
    // Loaded: its loader (when it has one) gone.
    QTRY_VERIFY_WITH_TIMEOUT(!page->findChild<PageLoader*>() || !page->findChild<PageLoader*>()->isVisible(), waitMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    const QStringList problems = problemsBelow(AccessibleDriver::of(m_app->window.get()));
    QVERIFY2(problems.isEmpty(), qPrintable(u"\n"_s + problems.join(u'\n')));
}

QTEST_MAIN(tst_accessiblepages)
#include "tst_accessiblepages.moc"
