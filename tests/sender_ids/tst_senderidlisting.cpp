// What the sender IDs page derives from its list, without widgets: the
// unpaid invoices, the counts, the filters and search, what a card shows,
// and which NOC addresses may be opened.
#include "pages/sender_ids/FeeTile.h"
#include "pages/sender_ids/SenderIdCardFacts.h"
#include "pages/sender_ids/SenderIdLinks.h"
#include "pages/sender_ids/SenderIdListing.h"
#include "pages/sender_ids/SenderStatus.h"
#include "pages/sender_ids/UnpaidFeeBanner.h"
#include "ui/kit/Formatters.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;
using Ids = QList<qint64>;
using Text = std::optional<QString>;
// The data tables keep their cells as QVariants, which need a meta type for each column type. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(SenderIdFilter)
Q_DECLARE_METATYPE(SenderIdItem)
Q_DECLARE_METATYPE(SenderStatus::Value)
Q_DECLARE_METATYPE(std::optional<SenderIdInvoice>)

namespace {

// The status is optional because a missing one has its own meaning: such an invoice counts as
// unpaid.
SenderIdInvoice invoice(qint64 id, Text status, Text number = std::nullopt, double amount = 1500)
{
    return SenderIdInvoice{id, number, amount, status, std::nullopt};
}

// Arguments left out stay absent rather than empty. The difference matters to the tests, as an
// absent value and an empty text can lead to different results.
SenderIdItem item(qint64 id, const QString& name, Text status, Text type = std::nullopt, Text description = std::nullopt,
                  std::optional<SenderIdInvoice> fee = std::nullopt)
{
    SenderIdItem out;
    out.id = id;
    out.senderId = name;
    out.status = status;
    out.type = type;
    out.description = description;
    out.invoice = fee;
    return out;
}

// A list with every case the page meets.
QList<SenderIdItem> sampleList()
{
    // Items 2 and 3 share invoice 7, item 6 has a status that differs from a known one only in
    // case, and item 7 has nothing but a name. The unpaid, count and filter tests state their
    // results for exactly this list, so a changed entry has to be followed up in all three.
    return {
        item(1, u"SHOPALERT"_s, u"active"_s, u"Transactional"_s, u"Order alerts"_s),
        item(2, u"DEALS"_s, u"pending"_s, u"Promotional"_s, u"Weekly transactional digest"_s, invoice(7, u"unpaid"_s)),
        item(3, u"FEST"_s, u"pending"_s, u"Promotional"_s, std::nullopt, invoice(7, u"unpaid"_s)),
        item(4, u"OLDNAME"_s, u"suspended"_s, u"Transactional"_s),
        item(5, u"NOPE"_s, u"rejected"_s, u"Promotional"_s, u""_s, invoice(8, u"cancelled"_s)),
        item(6, u"ODD"_s, u"Active"_s, std::nullopt, u"Status in another case"_s),
        item(7, u"BARE"_s, std::nullopt),
    };
}

// Keeps the order of the list, so a comparison of ids checks the order as well as the selection.
Ids idsOf(const QList<SenderIdItem>& items)
{
    Ids out;
    for (const SenderIdItem& i : items)
        out.append(i.id);
    return out;
}

} // namespace

// The tests call free functions and static members and compare plain values. Each function with a
// _data partner runs once per row of that table.
class tst_senderidlisting : public QObject
{
    Q_OBJECT

private slots:
    // Expected texts such as "LKR 1,500.00" are written with English grouping, so the default
    // locale is fixed before the first test and not left to the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void statuses();
    void unpaidInvoices();
    void bannerTexts();
    void counts();
    void filters_data();
    void filters();
    void cardFacts_data();
    void cardFacts();
    void feeTileNote_data();
    void feeTileNote();
    void nocLinks_data();
    void nocLinks();
};

void tst_senderidlisting::statuses()
{
    // Both the number and the order of the statuses are fixed here, the order through the raw
    // values collected below.
    QCOMPARE(SenderStatus::allCases().size(), 4);
    QStringList raw;
    for (const SenderStatus s : SenderStatus::allCases())
        raw << s.rawValue();
    QCOMPARE(raw, (QStringList{u"active"_s, u"pending"_s, u"suspended"_s, u"rejected"_s}));
    QCOMPARE(SenderStatus(SenderStatus::Suspended).label(), u"Suspended"_s);
    QCOMPARE(SenderStatus(SenderStatus::Rejected).color(), QColor(0xDC, 0x26, 0x26));
    QCOMPARE(SenderStatus(SenderStatus::Active).softColor(), QColor(0xDC, 0xFC, 0xE7));
    QCOMPARE(SenderStatus(SenderStatus::Suspended).systemImage(), u"nosign"_s);
    // The lookup is exact, with no folding of case and no trimming: both of these give no status.
    QVERIFY(!SenderStatus::fromRawValue(u"Active"_s));
    QVERIFY(!SenderStatus::fromRawValue(u" active"_s));
    // What is shown needs some status, so a text that the exact lookup doesn't know, or a missing
    // one, falls back to pending.
    QCOMPARE(SenderStatus::shownFor(u"rejected"_s), SenderStatus::Rejected);
    QCOMPARE(SenderStatus::shownFor(u"ACTIVE"_s), SenderStatus::Pending);
    QCOMPARE(SenderStatus::shownFor(std::nullopt), SenderStatus::Pending);
}

// Invoices are grouped by id in the order they first appear, and each group collects the names of
// its sender IDs. Invoice 7 occurs in items 2, 3 and 10 and gives one entry with three names.
void tst_senderidlisting::unpaidInvoices()
{
    QList<SenderIdItem> list = sampleList();
    // An invoice without status and one whose "Paid" differs only in case are unpaid;
    // a second copy of invoice 7 with other details does not replace the first.
    list.append(item(8, u"NOSTATUS"_s, u"pending"_s, std::nullopt, std::nullopt, invoice(9, std::nullopt)));
    list.append(item(9, u"CAPITAL"_s, u"pending"_s, std::nullopt, std::nullopt, invoice(10, u"Paid"_s)));
    list.append(item(10, u"LATE"_s, u"pending"_s, std::nullopt, std::nullopt, invoice(7, u"unpaid"_s, u"X"_s, 99)));
    // Lower-case "paid" is settled, as is the "cancelled" invoice 8 of the sample list, so neither
    // is among the three results.
    list.append(item(11, u"SETTLED"_s, u"active"_s, std::nullopt, std::nullopt, invoice(11, u"paid"_s)));

    // The leading colons are needed: inside this class the plain name means the test function,
    // which hides the free function.
    const QList<UnpaidInvoice> unpaid = ::unpaidInvoices(list);
    QCOMPARE(unpaid.size(), 3);
    // Compares the whole invoice: the first copy with 1500 and no number has to win over the later
    // one with number X and 99.
    QCOMPARE(unpaid.at(0).invoice, invoice(7, u"unpaid"_s));
    QCOMPARE(unpaid.at(0).names, (QStringList{u"DEALS"_s, u"FEST"_s, u"LATE"_s}));
    QCOMPARE(unpaid.at(1).invoice.id, 9);
    QCOMPARE(unpaid.at(1).names, QStringList{u"NOSTATUS"_s});
    QCOMPARE(unpaid.at(2).invoice.id, 10);
    QVERIFY(::unpaidInvoices({}).isEmpty());
}

void tst_senderidlisting::bannerTexts()
{
    QCOMPARE(UnpaidFeeBanner::titleText(invoice(1, std::nullopt, std::nullopt, 1500)),
             u"Registration fee due · LKR 1,500.00"_s);
    QCOMPARE(UnpaidFeeBanner::namesText({u"DEALS"_s, u"FEST"_s}), u"DEALS, FEST — review starts once the fee is paid."_s);
    // An empty list gets no wording of its own; the sentence simply starts with its space and
    // dash.
    QCOMPARE(UnpaidFeeBanner::namesText({}), u" — review starts once the fee is paid."_s);
    // One invoice over a million sender IDs names the first forty.
    QStringList many;
    // The names run from CUS0 to CUS999999. Forty of them end at CUS39, which leaves 1,000,000 −
    // 40 = 999,960 for the closing count.
    for (int i = 0; i < 1'000'000; ++i)
        many.append(u"CUS"_s + QString::number(i));
    const QString text = UnpaidFeeBanner::namesText(many);
    QVERIFY(text.startsWith(u"CUS0, CUS1, CUS2, "_s));
    QVERIFY(text.endsWith(u"CUS39 and "_s + formatInteger(999'960) + u" more — review starts once the fee is paid."_s));
}

// Counting compares the raw status, unlike the display. Items 6 and 7 would be shown as pending,
// yet the pending count is 2 and not 4, and the four counts add up to 5 of the 7 items.
void tst_senderidlisting::counts()
{
    const QList<SenderIdItem> list = sampleList();
    QCOMPARE(countWithStatus(list, u"active"_s), 1);  // "Active" is no status
    QCOMPARE(countWithStatus(list, u"pending"_s), 2);
    QCOMPARE(countWithStatus(list, u"suspended"_s), 1);
    QCOMPARE(countWithStatus(list, u"rejected"_s), 1);
    QCOMPARE(countWithStatus({}, u"active"_s), 0);
}

void tst_senderidlisting::filters_data()
{
    QTest::addColumn<SenderIdFilter>("filter");
    QTest::addColumn<Ids>("shown");

    QTest::newRow("nothing set") << SenderIdFilter{} << Ids{1, 2, 3, 4, 5, 6, 7};
    // After trimming nothing is left to search for, so the filter acts as if it were unset.
    QTest::newRow("only spaces and tabs") << SenderIdFilter{u" \t "_s} << Ids{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("spaces around, any case") << SenderIdFilter{u"  deAls "_s} << Ids{2};
    // The line break stays part of the search text, and no name or description contains "deals"
    // followed by one.
    QTest::newRow("a line break is not trimmed") << SenderIdFilter{u"deals\n"_s} << Ids{};
    QTest::newRow("description matches") << SenderIdFilter{u"alerts"_s} << Ids{1};
    // Items 1 and 4 have this word as their type and are still not found: the search reads name
    // and description, while the type has its own filter.
    QTest::newRow("a type word only in a description") << SenderIdFilter{u"transactional"_s} << Ids{2};
    QTest::newRow("status") << SenderIdFilter{QString(), u"pending"_s} << Ids{2, 3};
    QTest::newRow("status that no item has exactly") << SenderIdFilter{QString(), u"active"_s} << Ids{1};
    QTest::newRow("type") << SenderIdFilter{QString(), std::nullopt, u"Promotional"_s} << Ids{2, 3, 5};
    // The three conditions must hold together. Pending and promotional leave items 2 and 3, and of
    // these only FEST contains an "f".
    QTest::newRow("all three") << SenderIdFilter{u"f"_s, u"pending"_s, u"Promotional"_s} << Ids{3};
    // "alert" matches item 1 alone, which is active and transactional, so the other two conditions
    // drop it.
    QTest::newRow("all three, nothing left") << SenderIdFilter{u"alert"_s, u"pending"_s, u"Promotional"_s} << Ids{};
}

void tst_senderidlisting::filters()
{
    QFETCH(SenderIdFilter, filter);
    QFETCH(Ids, shown);
    QCOMPARE(idsOf(filteredSenderIds(sampleList(), filter)), shown);
}

void tst_senderidlisting::cardFacts_data()
{
    QTest::addColumn<SenderIdItem>("sender");
    QTest::addColumn<SenderStatus::Value>("status");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<QColor>("typeAccent");
    QTest::addColumn<QString>("feeText");
    // An empty value means that the card offers no payment.
    QTest::addColumn<Text>("payTitle");
    QTest::addColumn<bool>("noc");
    QTest::addColumn<bool>("description");

    const QColor indigo(0x63, 0x66, 0xF1);
    const QColor pink(0xEC, 0x48, 0x99);
    // With everything absent, each fact has a fallback: pending, a dash for type and fee, and the
    // indigo accent.
    SenderIdItem bare = item(1, u"A"_s, std::nullopt);
    QTest::newRow("nothing known") << bare << SenderStatus::Pending << u"—"_s << indigo << u"—"_s << Text() << false
                                   << false;
    // An invoice without status is unpaid and so gets a pay title. The description of two spaces
    // counts as present; the next item shows that an empty one does not.
    SenderIdItem unpaid = item(2, u"B"_s, u"active"_s, u"Promotional"_s, u"  "_s,
                               invoice(3, std::nullopt, u"SID-1"_s, 1500));
    // Present but empty: the NOC part is still shown, and only an absent address hides it.
    unpaid.nocFileUrl = u""_s;
    QTest::newRow("unpaid without status, empty NOC address, blank description")
        << unpaid << SenderStatus::Active << u"Promotional"_s << pink << u"Unpaid · SID-1"_s
        << Text(u"Pay LKR 1,500.00"_s) << true << true;
    // The type is shown as it came, but only the exact "Promotional" gets the pink accent. A
    // cancelled invoice isn't unpaid, so the fee reads "Paid", with a dash for the missing number.
    QTest::newRow("lower-case type is not promotional")
        << item(3, u"C"_s, u"rejected"_s, u"promotional"_s, u""_s, invoice(4, u"cancelled"_s))
        << SenderStatus::Rejected << u"promotional"_s << indigo << u"Paid · —"_s << Text() << false << false;
    QTest::newRow("paid, status in capitals")
        << item(4, u"D"_s, u"Suspended"_s, u"Transactional"_s, u"x"_s, invoice(5, u"paid"_s, u"SID-9"_s))
        << SenderStatus::Pending << u"Transactional"_s << indigo << u"Paid · SID-9"_s << Text() << false << true;
}

void tst_senderidlisting::cardFacts()
{
    QFETCH(SenderIdItem, sender);
    const SenderIdCardFacts facts = SenderIdCardFacts::of(sender);
    // The column holds the plain enum value, so the status is unwrapped before the comparison.
    QTEST(facts.status.value(), "status");
    QTEST(facts.typeText, "typeText");
    QTEST(facts.typeAccent, "typeAccent");
    QTEST(facts.feeText, "feeText");
    QTEST(facts.payTitle, "payTitle");
    QTEST(facts.showsNoc, "noc");
    QTEST(facts.showsDescription, "description");
}

void tst_senderidlisting::feeTileNote_data()
{
    QTest::addColumn<qint64>("freeRemaining");
    QTest::addColumn<Text>("package");
    QTest::addColumn<QString>("note");

    // With zero or fewer left, the note is about the price and the package name is not used, even
    // though one is given.
    QTest::newRow("none left") << qint64(0) << Text(u"Business"_s) << u"per Sender ID"_s;
    QTest::newRow("negative") << qint64(-2) << Text(u"Business"_s) << u"per Sender ID"_s;
    QTest::newRow("with a package") << qint64(2) << Text(u"Business"_s) << u"2 free left · Business"_s;
    // The word "package" stands in for a missing name, so the text after the dot is not left
    // blank.
    QTest::newRow("without a package name") << qint64(1) << Text() << u"1 free left · package"_s;
}

void tst_senderidlisting::feeTileNote()
{
    QFETCH(qint64, freeRemaining);
    QFETCH(Text, package);
    QTEST(FeeTile::note(SenderIdFeeInfo{1000, freeRemaining, package}), "note");
}

// An empty expected value means that the address must not give a URL to open. The accepted rows
// are http, https and paths without a scheme.
void tst_senderidlisting::nocLinks_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<Text>("opened");

    QTest::newRow("https") << u"https://cdn.pellixsms.example/noc/21.pdf"_s
                           << Text(u"https://cdn.pellixsms.example/noc/21.pdf"_s);
    QTest::newRow("http") << u"http://files.example/noc.pdf"_s << Text(u"http://files.example/noc.pdf"_s);
    // Scheme, host and port come from the base address, while its path /api/pulse is dropped.
    QTest::newRow("relative path on the portal's host") << u"/storage/noc/21.pdf"_s
                                                        << Text(u"https://portal.pellixsms.example:8443/storage/noc/21.pdf"_s);
    // Ordinary URL resolution against /api/pulse would give /api/storage/noc/21.pdf. The expected
    // address starts at the root of the host, so such a path is treated as if it began with a
    // slash.
    QTest::newRow("relative without a slash") << u"storage/noc/21.pdf"_s
                                              << Text(u"https://portal.pellixsms.example:8443/storage/noc/21.pdf"_s);
    QTest::newRow("empty") << u""_s << Text();
    QTest::newRow("blank") << u"  "_s << Text();
    QTest::newRow("javascript") << u"javascript:alert(1)"_s << Text();
    QTest::newRow("file") << u"file:///etc/passwd"_s << Text();
    QTest::newRow("custom scheme") << u"smb://server/noc.pdf"_s << Text();
    QTest::newRow("mail") << u"mailto:noc@example.com"_s << Text();
    // The right scheme is not enough; a host is needed too.
    QTest::newRow("http without a host") << u"http:///noc.pdf"_s << Text();
    QTest::newRow("not a URL") << u"http://exa mple.com/%zz"_s << Text();
}

void tst_senderidlisting::nocLinks()
{
    QFETCH(QString, address);
    QFETCH(Text, opened);

    const std::optional<QUrl> url = nocDocumentUrl(address, QUrl(u"https://portal.pellixsms.example:8443/api/pulse"_s));
    // Turns the URL into optional text, so that "no URL" and a wrong URL are both compared with
    // the same column.
    QCOMPARE(url ? std::optional<QString>(url->toString()) : std::nullopt, opened);
}

// Starts only a core application. Static members of the widget classes can be called under it, but
// a test that creates a widget needs QTEST_MAIN.
QTEST_GUILESS_MAIN(tst_senderidlisting)
#include "tst_senderidlisting.moc"
