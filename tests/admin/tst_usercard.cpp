// A sub-user card that shows another user (a card reused for the user that
// came into view on a keystroke) is the card a new one would be, child by
// child and pixel for pixel, and its buttons act on the new user; a card of
// other parts refuses; the grid hands the cards that leave the view to those
// new to it.
#include "pages/admin/UserCard.h"
#include "pages/admin/UserGrid.h"
#include "support/ReusedTile.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/StyledButton.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <numeric>

namespace {

SystemUser user(qint64 id, const QString& name, const QString& status)
{
    SystemUser user;
    user.id = id;
    user.name = name;
    user.username = QStringLiteral("user%1").arg(id);
    user.email = QStringLiteral("user%1@example.lk").arg(id);
    user.phone = id % 2 ? QStringLiteral("0771234567") : QString();
    user.status = status;
    user.createdAt = QDateTime(QDate(2024, 9, 1), QTime(9, 0)).addDays(id);
    return user;
}

} // namespace

class TestUserCard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installAppFonts(); }
    void anotherUserAsANewCard_data();
    void anotherUserAsANewCard();
    void otherPartsAreRefused();
    void gridRefillsTheCardsThatLeave();
};

void TestUserCard::anotherUserAsANewCard_data()
{
    QTest::addColumn<SystemUser>("next");
    QTest::newRow("active") << user(7, QStringLiteral("Nimal Perera"), QStringLiteral("Active"));
    QTest::newRow("deactivated, no phone") << user(8, QStringLiteral("Kamala"), QStringLiteral("Inactive"));
    QTest::newRow("no id: nothing to act on") << user(0, QStringLiteral("Unsaved"), QStringLiteral("Active"));
}

void TestUserCard::anotherUserAsANewCard()
{
    QFETCH(SystemUser, next);
    UserCard reused(user(3, QStringLiteral("Customer Care"), QStringLiteral("Active")), false);
    reused.resize(380, reused.sizeHint().height());
    reused.show();
    enterTile(reused);
    QVERIFY(reused.isHovering());

    QVERIFY(reused.showUser(next, false));
    // As it is now, before anything else happens to it.
    const TileLook reusedLook = lookOf(reused);
    UserCard fresh(next, false);
    fresh.resize(reused.size());
    fresh.show();
    COMPARE_LOOKS(reusedLook, lookOf(fresh));

    QSignalSpy edits(&reused, &UserCard::editRequested);
    QSignalSpy permissions(&reused, &UserCard::permissionsRequested);
    reused.editButton()->click();
    reused.permissionsButton()->click();
    const int acted = next.id ? 1 : 0;
    QCOMPARE(edits.size(), acted);
    QCOMPARE(permissions.size(), acted);
    if (acted) {
        QCOMPARE(edits.at(0).at(0).value<SystemUser>().id, next.id);
        QCOMPARE(permissions.at(0).at(0).value<SystemUser>().id, next.id);
    }
}

void TestUserCard::otherPartsAreRefused()
{
    UserCard card(user(3, QStringLiteral("Customer Care"), QStringLiteral("Active")), false);
    SystemUser reset = user(4, QStringLiteral("Reset"), QStringLiteral("Active"));
    reset.passwordResetRequired = true;
    QVERIFY(!card.showUser(reset, false));
    QVERIFY(!card.showUser(user(5, QStringLiteral("Me"), QStringLiteral("Active")), true));
    QCOMPARE(card.item().id, 3);
    QCOMPARE(card.objectName(), QStringLiteral("userCard:3"));
}

void TestUserCard::gridRefillsTheCardsThatLeave()
{
    QList<SystemUser> all;
    for (int i = 0; i < 200; ++i)
        all.append(user(i + 1, QStringLiteral("User %1").arg(i + 1), i % 3 ? QStringLiteral("Active") : QStringLiteral("Inactive")));
    QList<qsizetype> shown(all.size());
    std::iota(shown.begin(), shown.end(), qsizetype(0));
    auto* grid = new UserGrid;
    grid->setUsers(all, shown, 1);
    GridPage page(grid);
    QTRY_VERIFY(grid->cards().size() >= 4);
    const QList<QPointer<QWidget>> before = tilesNow(*grid);

    // The users from 100 on: none is the signed-in user (1), whose card had
    // the "You" badge and is made anew.
    shown = shown.mid(100);
    grid->setUsers(all, shown, 1);
    QCOMPARE(grid->tiles().size(), before.size());
    for (auto it = grid->tiles().cbegin(); it != grid->tiles().cend(); ++it) {
        auto* card = static_cast<UserCard*>(*it);
        QCOMPARE(card->item().id, all.at(shown.at(it.key())).id);
        QCOMPARE(card->objectName(), QStringLiteral("userCard:%1").arg(card->item().id));
        QVERIFY(!card->findChild<QWidget*>(QStringLiteral("youBadge")));
    }
    QCOMPARE(tilesKept(*grid, before), before.size() - 1);
}

QTEST_MAIN(TestUserCard)
#include "tst_usercard.moc"
