// A widget the page no longer shows leaves the screen, its layout and the
// focus at once, and is freed only when control is back in the event loop.
#include "ui/kit/DiscardWidget.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTest>

class tst_discardwidget : public QObject
{
    Q_OBJECT

private slots:
    void leavesAtOnceAndIsFreedLater();
};

void tst_discardwidget::leavesAtOnceAndIsFreedLater()
{
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    auto* card = new QPushButton(QStringLiteral("Card"), &page);
    auto* next = new QPushButton(QStringLiteral("Next"), &page);
    row->addWidget(card);
    row->addWidget(next);
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page, PellixTest::patienceMs));
    card->setFocus();
    QVERIFY(card->hasFocus());

    const QPointer<QWidget> guard(card);
    discardWidget(card);
    QVERIFY(guard);
    QVERIFY(card->isHidden());
    QVERIFY(next->hasFocus());
    QCOMPARE(row->count(), 1);
    QVERIFY(QAccessible::queryAccessibleInterface(card)->state().invisible);
    QTRY_VERIFY(!guard);
    discardWidget(nullptr);
}

QTEST_MAIN(tst_discardwidget)
#include "tst_discardwidget.moc"
