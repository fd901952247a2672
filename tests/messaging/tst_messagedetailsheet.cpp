// The message detail sheet: what it shows for each kind of status, the
// network's error, the pending-report note, the charges and balances with
// their fallbacks, the dates in two locales, and closing it.
#include "HistoryFixtures.h"

#include "pages/messaging/MessageDetailSheet.h"
#include "pages/messaging/TintedPanel.h"
#include "ui/blocks/DeliveryStatus.h"
#include "ui/blocks/DeliveryStatusPill.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SheetHeader.h"
#include "ui/kit/TabularNumberLabel.h"

#include <QLabel>
#include <QPointer>

namespace {

// The symbol colour expected of all five rows below that are neither "Delivered" nor "Failed".
const QColor neutral(0x47, 0x55, 0x69);

// Finds the value label by its object name, "fact:" plus the label's text. An absent label gives
// "<missing>", so a comparison fails with readable text instead of a null pointer being followed.
QString fact(const QWidget& sheet, const QString& label)
{
    auto* value = sheet.findChild<QLabel*>(u"fact:"_s + label);
    return value ? value->text() : u"<missing>"_s;
}

// As fact(), but for amounts: the name is passed whole, such as "charge:Cost" or "balanceBefore",
// and the label must be a TabularNumberLabel to be found.
QString figure(const QWidget& sheet, const QString& name)
{
    auto* value = sheet.findChild<TabularNumberLabel*>(name);
    return value ? value->text() : u"<missing>"_s;
}

} // namespace

// Most cases build the sheet on an unshown window and read its child widgets by object name. The
// closing case alone shows the window, because it needs real key and mouse events.
class tst_messagedetailsheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installAppFonts(); }
    // Qt Test runs this before every data row, so the locale that datesFollowTheLocale() leaves
    // behind does not reach the next row or case.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void look_data();
    void look();
    void blocksFollowTheStatus_data();
    void blocksFollowTheStatus();
    void factsAndCharges_data();
    void factsAndCharges();
    void datesFollowTheLocale_data();
    void datesFollowTheLocale();
    void serverTextStaysPlain();
    void closesOnEscapeAndOnItsButton();
};

// For the two final statuses the expected values are taken from DeliveryStatus itself. The other
// rows spell out the symbol and colours, and share the soft colour of Sent as their tint.
void tst_messagedetailsheet::look_data()
{
    QTest::addColumn<std::optional<QString>>("status");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QColor>("symbolColor");
    QTest::addColumn<QColor>("tint");
    QTest::addColumn<QColor>("textColor");
    QTest::addColumn<QColor>("barColor");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<bool>("pending");

    const DeliveryStatus sent = DeliveryStatus::Sent;
    const DeliveryStatus delivered = DeliveryStatus::Delivered;
    const DeliveryStatus failed = DeliveryStatus::Failed;
    QTest::newRow("Delivered") << std::optional(u"Delivered"_s) << delivered.symbolName() << delivered.color()
                               << delivered.softColor() << delivered.color() << delivered.color() << u"Delivered"_s
                               << false;
    QTest::newRow("Failed") << std::optional(u"Failed"_s) << failed.symbolName() << failed.color()
                            << failed.softColor() << failed.color() << failed.color() << u"Failed"_s << false;
    // Awaiting its report: neutral, and the note.
    QTest::newRow("Sent") << std::optional(u"Sent"_s) << u"paperplane"_s << neutral << sent.softColor()
                          << Palette::slate800 << Palette::slate400 << u"Sent (awaiting)"_s << true;
    // Without a status the text is a dash and no report is pending: the neutral look alone does
    // not bring the note.
    QTest::newRow("missing") << std::optional<QString>() << u"paperplane"_s << neutral << sent.softColor()
                             << Palette::slate800 << Palette::slate400 << u"—"_s << false;
    // Matching is by exact case, so "delivered" gets the neutral look, and its text is shown just
    // as it came.
    QTest::newRow("lower case") << std::optional(u"delivered"_s) << u"paperplane"_s << neutral << sent.softColor()
                                << Palette::slate800 << Palette::slate400 << u"delivered"_s << false;
    QTest::newRow("unknown") << std::optional(u"Queued"_s) << u"paperplane"_s << neutral << sent.softColor()
                             << Palette::slate800 << Palette::slate400 << u"Queued"_s << false;
    // The text is not trimmed before matching. "Sent " with its space counts as unknown: no
    // "(awaiting)" and no pending report.
    QTest::newRow("Sent with a space") << std::optional(u"Sent "_s) << u"paperplane"_s << neutral << sent.softColor()
                                       << Palette::slate800 << Palette::slate400 << u"Sent "_s << false;
}

void tst_messagedetailsheet::look()
{
    QFETCH(std::optional<QString>, status);
    QFETCH(QString, symbol);
    QFETCH(QColor, symbolColor);
    QFETCH(QColor, tint);
    QFETCH(QColor, textColor);
    QFETCH(QColor, barColor);
    QFETCH(QString, statusText);
    QFETCH(bool, pending);

    const MessageDetailSheet::Look look = MessageDetailSheet::look(status);
    QCOMPARE(look.symbol, symbol);
    QCOMPARE(look.symbolColor, symbolColor);
    QCOMPARE(look.tint, tint);
    QCOMPARE(look.textColor, textColor);
    QCOMPARE(look.barColor, barColor);
    QCOMPARE(look.statusText, statusText);
    QCOMPARE(look.pendingReport, pending);
}

// The two blocks are independent. The network's response depends on the error text, the pending
// note on the status, so a row can expect both, one or neither.
void tst_messagedetailsheet::blocksFollowTheStatus_data()
{
    QTest::addColumn<std::optional<QString>>("status");
    QTest::addColumn<std::optional<QString>>("lastError");
    QTest::addColumn<bool>("network");
    QTest::addColumn<bool>("pending");

    const std::optional<QString> none;
    QTest::newRow("delivered, no error") << std::optional(u"Delivered"_s) << none << false << false;
    QTest::newRow("failed with an error") << std::optional(u"Failed"_s) << std::optional(u"Absent subscriber"_s)
                                          << true << false;
    // The fixture writes this error into the JSON as an empty string, so it is present but empty,
    // and must still give no block.
    QTest::newRow("empty error") << std::optional(u"Failed"_s) << std::optional(QString()) << false << false;
    QTest::newRow("sent") << std::optional(u"Sent"_s) << none << false << true;
    // An error does not cancel the wait for the report: both blocks are there.
    QTest::newRow("sent with an error") << std::optional(u"Sent"_s) << std::optional(u"Retrying"_s) << true << true;
    QTest::newRow("no status") << none << none << false << false;
}

void tst_messagedetailsheet::blocksFollowTheStatus()
{
    QFETCH(std::optional<QString>, status);
    QFETCH(std::optional<QString>, lastError);
    QFETCH(bool, network);
    QFETCH(bool, pending);

    // The window is declared before the sheet so that it is destroyed after it. The other way
    // round, the parent would delete a child that lives on the stack.
    QWidget window;
    MessageDetailSheet sheet(message({.id = 1, .status = status, .lastError = lastError}), &window);
    auto* block = sheet.findChild<TintedPanel*>(u"networkResponse"_s);
    // Presence is compared first; the details are read only when the block exists. Rows that
    // expect it also have an error, so *lastError holds a value there.
    QCOMPARE(block != nullptr, network);
    if (block) {
        // The panel must take its fill and bar from look(), whose values the case above checks.
        const MessageDetailSheet::Look look = MessageDetailSheet::look(status);
        QCOMPARE(block->fill(), look.tint);
        QCOMPARE(block->leadingBar(), std::optional(look.barColor));
        QCOMPARE(sheet.findChild<QLabel*>(u"networkResponseText"_s)->text(), *lastError);
    }
    auto* note = sheet.findChild<QWidget*>(u"pendingReportNote"_s);
    QCOMPARE(note != nullptr, pending);
    if (note) {
        QVERIFY(note->findChild<QLabel*>()->text().startsWith(u"The delivery report for this message hasn't come in yet."));
    }
    // The pill under the title reads the status as the table does.
    auto* pill = sheet.header()->findChild<DeliveryStatusPill*>();
    QVERIFY(pill);
    // Compared as optionals: a message without a status must reach the pill as none, not as an
    // empty text.
    QCOMPARE(pill->status(), status);
    QCOMPARE(sheet.header()->title(), u"Message Details"_s);
}

// These rows write the JSON by hand, since messageJson() puts in an id, a cost, a levy and a
// reference even when a case names none.
void tst_messagedetailsheet::factsAndCharges_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QStringList>("facts"); // Ref ID, Phone Number, Sender ID, Delivery Report, Status
    QTest::addColumn<QStringList>("charges"); // Cost, Tax, Total charged, balance before, balance after

    // Numbers may come as text or as numbers: the cost "1.20" and the levy 0.12 add up to 1.32.
    // The phone number is a JSON number too large for 32 bits. The report time is in Unix seconds,
    // 08:35:05 UTC, and the expected 2:05:05 PM is that moment at UTC+5:30.
    QTest::newRow("everything")
        << QJsonObject{{"id", 9}, {"ref_id", "PX7301234"}, {"phone_number", 94771234567LL}, {"sender_id", "SPICEHUB"},
                       {"status", "Delivered"}, {"cost", "1.20"}, {"levy_amount", 0.12}, {"prev_balance", "1500.5"},
                       {"after_balance", 1499.18}, {"final_status_time", 1741336505}}
        << QStringList{u"PX7301234"_s, u"94771234567"_s, u"SPICEHUB"_s, u"Mar 7, 2025, 2:05:05 PM"_s, u"Delivered"_s}
        << QStringList{u"LKR 1.20"_s, u"LKR 0.12"_s, u"LKR 1.32"_s, u"LKR 1,500.50"_s, u"LKR 1,499.18"_s};
    // Each amount rounds down alone; their sum, formatted once, rounds up.
    QTest::newRow("total is the sum before rounding")
        << QJsonObject{{"id", 1}, {"cost", 1.004}, {"levy_amount", 1.004}, {"status", "Sent"}}
        << QStringList{u"—"_s, u"—"_s, u"—"_s, u"—"_s, u"Sent (awaiting)"_s}
        << QStringList{u"LKR 1.00"_s, u"LKR 1.00"_s, u"LKR 2.01"_s, u"LKR —"_s, u"LKR —"_s};
    // An absent cost or levy counts as zero, but an absent balance is unknown and shows a dash.
    QTest::newRow("only the balance after")
        << QJsonObject{{"id", 2}, {"after_balance", "25"}, {"status", "rejected"}}
        << QStringList{u"—"_s, u"—"_s, u"—"_s, u"—"_s, u"rejected"_s}
        << QStringList{u"LKR 0.00"_s, u"LKR 0.00"_s, u"LKR 0.00"_s, u"LKR —"_s, u"LKR 25.00"_s};
    // An empty object still decodes, even without an id.
    QTest::newRow("nothing at all") << QJsonObject{}
                                    << QStringList{u"—"_s, u"—"_s, u"—"_s, u"—"_s, u"—"_s}
                                    << QStringList{u"LKR 0.00"_s, u"LKR 0.00"_s, u"LKR 0.00"_s, u"LKR —"_s,
                                                   u"LKR —"_s};
}

void tst_messagedetailsheet::factsAndCharges()
{
    QFETCH(QJsonObject, json);
    QFETCH(QStringList, facts);
    QFETCH(QStringList, charges);

    QWidget window;
    // The decoded result is used without a check, so a new row must hold JSON that decodes.
    MessageDetailSheet sheet(*MessageLog::decode(json), &window);
    QCOMPARE(fact(sheet, u"Ref ID"_s), facts[0]);
    QCOMPARE(fact(sheet, u"Phone Number"_s), facts[1]);
    QCOMPARE(fact(sheet, u"Sender ID"_s), facts[2]);
    QCOMPARE(fact(sheet, u"Delivery Report"_s), facts[3]);
    QCOMPARE(fact(sheet, u"Status"_s), facts[4]);
    QCOMPARE(figure(sheet, u"charge:Cost"_s), charges[0]);
    QCOMPARE(figure(sheet, u"charge:Tax"_s), charges[1]);
    QCOMPARE(figure(sheet, u"charge:Total charged"_s), charges[2]);
    QCOMPARE(figure(sheet, u"balanceBefore"_s), charges[3]);
    QCOMPARE(figure(sheet, u"balanceAfter"_s), charges[4]);
    // No row has "created_at" so far, so the dash is checked for all of them.
    if (!json.contains(u"created_at"))
        QCOMPARE(fact(sheet, u"Sent At"_s), u"—"_s);
}

void tst_messagedetailsheet::datesFollowTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("sentAt");

    // The two locales differ in the order of day and month and in the 12 or 24 hour clock.
    QTest::newRow("en_US") << u"en_US"_s << u"Mar 7, 2025, 9:05:03 AM"_s;
    QTest::newRow("en_GB") << u"en_GB"_s << u"7 Mar 2025, 09:05:03"_s;
}

void tst_messagedetailsheet::datesFollowTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, sentAt);
    // Set before the sheet is built, so that texts made in its constructor already follow this
    // locale.
    QLocale::setDefault(QLocale(locale));
    QWidget window;
    MessageDetailSheet sheet(message({.id = 1, .createdAt = u"2025-03-07 09:05:03"_s}), &window);
    QCOMPARE(fact(sheet, u"Sent At"_s), sentAt);
}

void tst_messagedetailsheet::serverTextStaysPlain()
{
    QWidget window;
    const QString markup = u"<b>Blocked</b> <a href=\"https://x.example\">here</a>"_s;
    MessageDetailSheet sheet(message({.id = 1, .status = u"Failed"_s, .refId = u"<i>PX1</i>"_s, .lastError = markup}),
                             &window);
    // QLabel's default format guesses, and would render text that looks like HTML. Any label of
    // the sheet left at that default fails here, not just those with server text.
    for (const QLabel* label : sheet.findChildren<QLabel*>())
        QCOMPARE(label->textFormat(), Qt::PlainText);
    // text() returns the string it was given in either format, so this shows that the markup was
    // neither escaped nor stripped on the way.
    QCOMPARE(sheet.findChild<QLabel*>(u"networkResponseText"_s)->text(), markup);
    QCOMPARE(fact(sheet, u"Ref ID"_s), u"<i>PX1</i>"_s);
}

void tst_messagedetailsheet::closesOnEscapeAndOnItsButton()
{
    QWidget window;
    window.resize(1000, 640);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, PellixTest::patienceMs));

    // On the heap, unlike in the other cases, because a closed sheet deletes itself. The QPointer
    // turns null when that happens.
    QPointer<MessageDetailSheet> sheet = new MessageDetailSheet(message({.id = 1}), &window);
    sheet->present();
    QTRY_VERIFY(sheet->isVisible());
    QCOMPARE(sheet->width(), 520);
    // The sheet has a fixed width but must fit into the window's height.
    QVERIFY(sheet->height() <= window.height());
    QTest::keyClick(sheet, Qt::Key_Escape);
    QTRY_VERIFY(!sheet); // deletes itself

    sheet = new MessageDetailSheet(message({.id = 2}), &window);
    sheet->present();
    auto* close = sheet->findChild<IconButton*>(u"sheetCloseButton"_s);
    // Checked by name because a button with an icon has no text for a screen reader to read.
    QCOMPARE(close->accessibleName(), u"Close"_s);
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(!sheet);
}

// The sheet is a widget, so these cases need the full QApplication that this macro creates.
QTEST_MAIN(tst_messagedetailsheet)
#include "tst_messagedetailsheet.moc"
