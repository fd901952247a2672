// A group card that shows another group (a card reused for the group that
// came into view on a keystroke) is the card a new one would be: names,
// texts, colours, its buttons' state and what its signals carry, pixel for
// pixel; and the grid hands the cards that leave the view to those new to it.
#include "pages/groups/GroupCard.h"
#include "pages/groups/GroupCardGrid.h"
#include "pages/groups/GroupFigures.h"
#include "support/ReusedTile.h"
#include "ui/kit/AppFont.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <numeric>

namespace {

ContactGroup group(qint64 id, const QString& name, const std::optional<QString>& status, qint64 count)
{
    return ContactGroup{id, name, status, count, QDateTime(QDate(2024, 9, 1), QTime(9, 0)).addDays(id)};
}

} // namespace

class TestGroupCard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installAppFonts(); }
    void anotherGroupAsANewCard_data();
    void anotherGroupAsANewCard();
    void gridRefillsTheCardsThatLeave();
};

void TestGroupCard::anotherGroupAsANewCard_data()
{
    QTest::addColumn<ContactGroup>("next");
    QTest::addColumn<double>("share");
    QTest::newRow("active") << group(7, QStringLiteral("Loyalty members"), QStringLiteral("Active"), 1200) << 0.4;
    QTest::newRow("one number, inactive") << group(8, QStringLiteral("suppliers"), QStringLiteral("Inactive"), 1) << 0.0;
    QTest::newRow("long name, no status")
        << group(9, QStringLiteral("A group with a name far too long for the card to show whole"), std::nullopt, 0) << 1.0;
    QTest::newRow("surrogate first letter") << group(10, QStringLiteral("\U0001F600 smiles"), QStringLiteral("Active"), 42)
                                            << 0.05;
}

void TestGroupCard::anotherGroupAsANewCard()
{
    QFETCH(ContactGroup, next);
    QFETCH(double, share);
    // The card showed another group, hovered, its deletion waiting.
    GroupCard reused(group(3, QStringLiteral("Colombo outlet"), QStringLiteral("Active"), 900), 0.9);
    reused.resize(320, reused.sizeHint().height());
    reused.show();
    enterTile(reused);
    reused.setDeleting(true);
    QVERIFY(reused.isHovering());

    reused.showGroup(next, share);
    // As it is now, before anything else happens to it.
    const TileLook reusedLook = lookOf(reused);
    GroupCard fresh(next, share);
    fresh.resize(reused.size());
    fresh.show();
    COMPARE_LOOKS(reusedLook, lookOf(fresh));

    // Its buttons act on the group it shows.
    QSignalSpy views(&reused, &GroupCard::viewRequested);
    QSignalSpy deletes(&reused, &GroupCard::deleteRequested);
    reused.viewButton()->click();
    reused.deleteButton()->click();
    QCOMPARE(views.size(), 1);
    QCOMPARE(views.at(0).at(0).value<ContactGroup>().id, next.id);
    QCOMPARE(deletes.size(), 1);
    QCOMPARE(deletes.at(0).at(0).value<ContactGroup>().id, next.id);
}

// A keystroke that shows other groups: the cards that leave the view show
// the groups new to it, each card the group at its place.
void TestGroupCard::gridRefillsTheCardsThatLeave()
{
    QList<ContactGroup> all;
    for (int i = 0; i < 200; ++i)
        all.append(group(i + 1, QStringLiteral("Group %1").arg(i + 1), QStringLiteral("Active"), i + 1));
    QList<qsizetype> shown(all.size());
    std::iota(shown.begin(), shown.end(), qsizetype(0));
    auto* grid = new GroupCardGrid;
    grid->setGroups(all, shown, 200);
    GridPage page(grid);
    QVERIFY(QTest::qWaitForWindowActive(&page.page));
    QTRY_VERIFY(grid->cards().size() >= 6);
    // The focused card is never given away.
    QPointer<GroupCard> focused = grid->cards().at(1);
    const QList<QPointer<QWidget>> before = tilesNow(*grid);
    focused->viewButton()->setFocus();
    QCOMPARE(QApplication::focusWidget(), focused->viewButton());

    // The groups from 100 on.
    shown = shown.mid(100);
    grid->setGroups(all, shown, 200);
    QCOMPARE(grid->tiles().size(), before.size());
    for (auto it = grid->tiles().cbegin(); it != grid->tiles().cend(); ++it) {
        auto* card = static_cast<GroupCard*>(*it);
        const ContactGroup& expected = all.at(shown.at(it.key()));
        QCOMPARE(card->objectName(), QStringLiteral("groupCard:%1").arg(expected.id));
        QCOMPARE(card->group().id, expected.id);
        QCOMPARE(card->share(), GroupFigures::share(expected.count, 200));
        QVERIFY(card != focused);
    }
    QCOMPARE(tilesKept(*grid, before), before.size() - 1);
    QCOMPARE(QApplication::focusWidget(), grid->cards().at(1)->viewButton());
    QTRY_VERIFY(!focused);
    QCOMPARE(grid->card(101), grid->cards().first());
}

QTEST_MAIN(TestGroupCard)
#include "tst_groupcard.moc"
