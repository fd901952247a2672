// A sender ID card that shows another item (a card reused for the item that
// came into view on a keystroke) is the card a new one would be, child by
// child and pixel for pixel, and its buttons act on the new item; a card of
// other parts refuses; the grid hands the cards that leave the view to those
// new to it.
#include "pages/sender_ids/SenderIdCard.h"
#include "pages/sender_ids/SenderIdGrid.h"
#include "support/ReusedTile.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/StyledButton.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <numeric>

namespace {

// Builds an item whose texts and date all derive from the id: 3 gives SENDER3, created on 4
// September 2024. Description and NOC address are set for every id, so two items made here differ
// in their parts only through the invoice.
SenderIdItem item(qint64 id, const QString& status, const QString& type, bool unpaid = false)
{
    SenderIdItem item;
    item.id = id;
    item.senderId = QStringLiteral("SENDER%1").arg(id);
    item.type = type;
    item.status = status;
    item.description = QStringLiteral("Order updates of outlet %1").arg(id);
    item.nocFileUrl = QStringLiteral("https://example.invalid/noc-%1.pdf").arg(id);
    item.createdAt = QDateTime(QDate(2024, 9, 1), QTime(9, 0)).addDays(id);
    if (status == QLatin1String("active"))
        item.approvedAt = item.createdAt->addDays(2);
    // The amount and number follow the id too, 1003 with INV-3 for id 3, so a card that kept the
    // former item's fee would show it.
    if (unpaid)
        item.invoice = SenderIdInvoice{id, QStringLiteral("INV-%1").arg(id), 1000.0 + id, QStringLiteral("unpaid"), {}};
    return item;
}

} // namespace

class TestSenderIdCard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installAppFonts(); }
    void anotherItemAsANewCard_data();
    void anotherItemAsANewCard();
    void otherPartsAreRefused();
    void gridRefillsTheCardsThatLeave();
};

// Both items of each row have the same parts: a description, a NOC address, and either two unpaid
// invoices or none. showItem() has to accept them all; the refused pairs are in
// otherPartsAreRefused().
void TestSenderIdCard::anotherItemAsANewCard_data()
{
    QTest::addColumn<SenderIdItem>("first");
    QTest::addColumn<SenderIdItem>("next");
    const SenderIdItem pending = item(3, QStringLiteral("pending"), QStringLiteral("Promotional"));
    QTest::newRow("pending promotional to active transactional")
        << pending << item(7, QStringLiteral("active"), QStringLiteral("Transactional"));
    QTest::newRow("to rejected") << pending << item(8, QStringLiteral("rejected"), QStringLiteral("Promotional"));
    QTest::newRow("to an unknown status and type") << pending << item(9, QStringLiteral("odd"), QStringLiteral("Other"));
    QTest::newRow("unpaid to unpaid") << item(3, QStringLiteral("pending"), QStringLiteral("Promotional"), true)
                                      << item(10, QStringLiteral("suspended"), QStringLiteral("Transactional"), true);
}

void TestSenderIdCard::anotherItemAsANewCard()
{
    QFETCH(SenderIdItem, first);
    QFETCH(SenderIdItem, next);
    SenderIdCard reused(first);
    reused.resize(320, 300);
    reused.show();
    // Only the reused card gets this call, and its look must still equal that of a card that never
    // had it.
    enterTile(reused);

    QVERIFY(reused.showItem(next));
    // As it is now, before anything else happens to it.
    const TileLook reusedLook = lookOf(reused);
    // Built from the item directly and given the same size, so that a difference in look can only
    // come from the reuse.
    SenderIdCard fresh(next);
    fresh.resize(reused.size());
    fresh.show();
    COMPARE_LOOKS(reusedLook, lookOf(fresh));

    // Its buttons act on the item it shows.
    QSignalSpy nocs(&reused, &SenderIdCard::nocRequested);
    reused.nocButton()->click();
    // One click, one signal: a further connection made on each switch of item would give two.
    QCOMPARE(nocs.size(), 1);
    QCOMPARE(nocs.at(0).at(0).value<SenderIdItem>(), next);
    // Only the last data row carries invoices, so a card may have no pay button at all.
    if (reused.payButton()) {
        QSignalSpy pays(&reused, &SenderIdCard::payRequested);
        reused.payButton()->click();
        QCOMPARE(pays.size(), 1);
        QCOMPARE(pays.at(0).at(0).value<SenderIdItem>(), next);
    }
}

// Each of the three items differs from the first by one part: no description, no NOC address, or
// an added invoice. The change of status is no reason to refuse, as the test above switches
// pending to active.
void TestSenderIdCard::otherPartsAreRefused()
{
    const SenderIdItem first = item(3, QStringLiteral("pending"), QStringLiteral("Promotional"));
    SenderIdItem noDescription = item(4, QStringLiteral("active"), QStringLiteral("Promotional"));
    noDescription.description = QString();
    SenderIdItem noNoc = item(5, QStringLiteral("active"), QStringLiteral("Promotional"));
    // The address has to be absent here, since an empty one still counts as a NOC on the card.
    noNoc.nocFileUrl.reset();
    const SenderIdItem unpaid = item(6, QStringLiteral("active"), QStringLiteral("Promotional"), true);
    SenderIdCard card(first);
    // One card goes through all three refusals, so each must leave both its item and its object
    // name untouched.
    for (const SenderIdItem& other : {noDescription, noNoc, unpaid}) {
        QVERIFY(!card.showItem(other));
        QCOMPARE(card.item(), first);
        QCOMPARE(card.objectName(), QStringLiteral("senderIdCard:3"));
    }
}

void TestSenderIdCard::gridRefillsTheCardsThatLeave()
{
    QList<SenderIdItem> all;
    for (int i = 0; i < 200; ++i)
        all.append(item(i + 1, i % 2 ? QStringLiteral("active") : QStringLiteral("pending"), QStringLiteral("Promotional")));
    // Holds positions in the full list, not ids: position 5 is the item with id 6.
    QList<qsizetype> shown(all.size());
    std::iota(shown.begin(), shown.end(), qsizetype(0));
    auto* grid = new SenderIdGrid;
    grid->setItems(all, shown);
    GridPage page(grid);
    // Polls with the event loop running, because the cards need not exist right after setItems().
    QTRY_VERIFY(grid->cards().size() >= 6);
    // A QPointer turns null when its widget is deleted, so a destroyed card can't pass for a kept
    // one.
    const QList<QPointer<QWidget>> before = tilesNow(*grid);

    shown = shown.mid(100);
    grid->setItems(all, shown);
    QCOMPARE(grid->tiles().size(), before.size());
    // The key is a place in the shown list, so the item is found in two steps: key 0 gives
    // position 100, which is the item with id 101.
    for (auto it = grid->tiles().cbegin(); it != grid->tiles().cend(); ++it) {
        auto* card = static_cast<SenderIdCard*>(*it);
        QCOMPARE(card->item(), all.at(shown.at(it.key())));
        QCOMPARE(card->objectName(), QStringLiteral("senderIdCard:%1").arg(card->item().id));
    }
    // Equal counts mean that every earlier card was refilled and none was replaced.
    QCOMPARE(tilesKept(*grid, before), before.size());
}

QTEST_MAIN(TestSenderIdCard)
#include "tst_senderidcard.moc"
