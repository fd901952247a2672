// The add-contact and bulk-upload sheets on the contacts page against the
// demo portal: what they send, every kind of answer (a refusal in a 2xx body
// included), one request per intent, and closing them mid-request.
#include "ContactsPageFixture.h"

#include "pages/contacts/AddContactSheet.h"
#include "pages/contacts/BulkContactsSheet.h"
#include "demo-portal/ReceivedForm.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/FieldChrome.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/FileDropZone.h"
#include "ui/kit/NetworkBadge.h"
#include "ui/kit/NumbersInput.h"
#include "ui/kit/PrimaryActionButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>

using Kind = ToastMessage::Kind;

namespace {

// Numbers the demo account does not hold (its sample data is seeded).
const QString freshNumber = u"0770000101"_s;

} // namespace

// Each test opens the contacts page through the fixture, opens a sheet with a real click on the
// page's button, drives its widgets and then checks three places: the sheet's own state, the
// requests the demo portal received, and the page's toast and list. QObject has to stay the first
// base class, because moc requires it.
class tst_contactsheets : public QObject, public ContactsPageFixture
{
    Q_OBJECT

private slots:
    // Runs once, before the first init(), so the fonts are in place before a test builds a page.
    void initTestCase() { installAppFonts(); }
    // Qt Test calls init() and cleanup() around every data row as well as every plain test, so
    // request counts can be given as exact numbers. cleanup() also runs when a check has failed
    // and the test returned early.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // Qt Test finds a test's rows by name: the slot with the "_data" suffix fills the table and is
    // not run as a test itself. Renaming one of a pair means renaming the other.
    void liveCheckWhileTyping_data();
    void liveCheckWhileTyping();
    void addSaves_data();
    void addSaves();
    void addRefused_data();
    void addRefused();
    void storedErrorHiddenOnlyWhileInvalid();
    void addSendsOnceFromOneIntent();
    void closingTheAddSheetMidRequest();
    void closingThePageMidAdd();
    void bulkByFile();
    void bulkByPaste();
    void bulkNeedsAFile();
    void bulkRefused_data();
    void bulkRefused();
    void closingTheBulkSheetMidUpload();
    void repliesThatNeverCame();

private:
    // Returns null when the click opened no sheet or one of another type. The sheet is owned by
    // the page's side, so tests that outlive its closing hold it in a QPointer.
    AddContactSheet* openAdd()
    {
        QTest::mouseClick(find(u"addContactButton"_s), Qt::LeftButton);
        auto* sheet = qobject_cast<AddContactSheet*>(page()->openSheet());
        // Return belongs to the active window; the offscreen platform
        // leaves the page active where a window manager would not.
        if (sheet) {
            QApplication::setActiveWindow(sheet);
            // The focus is set only once the window is active. If the wait times out the sheet is
            // still returned, just without focus in the number field.
            if (QTest::qWaitForWindowActive(sheet, PellixTest::patienceMs))
                sheet->phoneEdit()->setFocus();
        }
        return sheet;
    }
    // Needs no activation step: the bulk tests insert text straight into the paste box, click, or
    // send a key to the sheet itself.
    BulkContactsSheet* openBulk()
    {
        QTest::mouseClick(find(u"bulkUploadButton"_s), Qt::LeftButton);
        return qobject_cast<BulkContactsSheet*>(page()->openSheet());
    }
    // Searches from the newest request back, so a test with several saves gets the last one. The
    // suffix "/contacts" does not match "/contacts/bulk", which keeps uploads out. With no match
    // the result is an empty object, which fails a comparison with a real body.
    QJsonObject lastPostedBody()
    {
        // qsizetype is signed, so with no requests the loop starts at -1 and ends at once; an
        // unsigned index would wrap around.
        for (qsizetype i = demo().requests().size() - 1; i >= 0; --i) {
            const PortalRequest& request = demo().requests()[i];
            if (request.method == u"POST" && request.path.endsWith(u"/contacts"))
                return request.jsonObject();
        }
        return {};
    }
    // The same backward search for the bulk endpoint. It hands out a copy of the request, so the
    // result stays usable when the portal records more of them.
    std::optional<PortalRequest> lastUpload()
    {
        for (qsizetype i = demo().requests().size() - 1; i >= 0; --i) {
            const PortalRequest& request = demo().requests()[i];
            if (request.method == u"POST" && request.path.endsWith(u"/contacts/bulk"))
                return request;
        }
        return std::nullopt;
    }
    // A number the account already holds, read from the portal's state and not written out here,
    // so the duplicate cases follow the sample data. The account must hold at least one contact.
    QString storedNumber() { return demo().state().contacts.first().phone; }
};

void tst_contactsheets::liveCheckWhileTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("state");  // "valid", "invalid", "neutral"
    QTest::addColumn<QString>("network");

    // Neutral means neither valid nor invalid: no badge, no status and no error, but saving is
    // still off. Input of only spaces counts as empty.
    QTest::newRow("empty") << "" << "neutral" << "";
    QTest::newRow("only spaces") << "   " << "neutral" << "";
    QTest::newRow("placeholder number") << "0771234567" << "valid" << "Dialog";
    // Spaces at the ends are ignored, while the row below with spaces between the digits is
    // invalid. The check trims but does not strip.
    QTest::newRow("spaces around") << "  0712345678  " << "valid" << "Mobitel";
    QTest::newRow("international") << "+94751234567" << "valid" << "Airtel";
    QTest::newRow("spaces inside") << "077 123 4567" << "invalid" << "";
    // This has the right length, ten digits, and fails on its prefix alone; "077123" further down
    // has a good prefix and fails on length.
    QTest::newRow("third digit 3") << "0731234567" << "invalid" << "";
    QTest::newRow("third digit 9") << "0791234567" << "invalid" << "";
    QTest::newRow("too short") << "077123" << "invalid" << "";
}

void tst_contactsheets::liveCheckWhileTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, state);
    QFETCH(QString, network);

    open();
    AddContactSheet* sheet = openAdd();
    QVERIFY(sheet);
    QCOMPARE(sheet->size(), AddContactSheet::fixedSize);
    // An empty string sends no keys, so the "empty" row checks the sheet as it looks when just
    // opened.
    QTest::keyClicks(sheet->phoneEdit(), typed);

    auto* chrome = sheet->findChild<FieldChrome*>(u"addContactChrome"_s);
    auto* badge = sheet->findChild<NetworkBadge*>(u"addContactNetwork"_s);
    auto* status = sheet->findChild<QWidget*>(u"addContactStatus"_s);
    // Both flags are checked because neutral is the case where both are false; testing one would
    // let a neutral field pass for an invalid or a valid one.
    QCOMPARE(chrome->isValid(), state == u"valid");
    QCOMPARE(chrome->isInvalid(), state == u"invalid");
    QCOMPARE(badge->isVisible(), state == u"valid");
    if (state == u"valid")
        QCOMPARE(badge->text(), network);
    QCOMPARE(status->isVisible(), state != u"neutral");
    QCOMPARE(sheet->shownError(), state == u"invalid" ? u"Invalid Sri Lankan number."_s : QString());
    QCOMPARE(sheet->saveButton()->isEnabled(), state == u"valid");

    // Return saves only a valid number.
    QTest::keyClick(sheet->phoneEdit(), Qt::Key_Return);
    // Saving starts inside the key press, so this is checked without waiting. The request reaches
    // the portal only once events run, which is why the count for a valid number is polled.
    QCOMPARE(sheet->isSaving(), state == u"valid");
    if (state == u"valid")
        QTRY_COMPARE(requests(u"POST", u"contacts"), 1);
    else
        QCOMPARE(requests(u"POST", u"contacts"), 0);
}

void tst_contactsheets::addSaves_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("posted");
    QTest::addColumn<QJsonObject>("reply");   // empty: the portal's own
    QTest::addColumn<QString>("toastText");

    QTest::newRow("local number") << freshNumber << freshNumber << QJsonObject()
                                  << "Contact added successfully.";
    // The surrounding whitespace goes, but the +94 form is posted as typed and not turned into
    // 0770000102.
    QTest::newRow("trimmed, not rewritten") << u" \t+94770000102 "_s << u"+94770000102"_s << QJsonObject()
                                            << "Contact added successfully.";
    // The fallback "Contact added." differs from the portal's own "Contact added successfully.",
    // so the row shows which of the two texts was used.
    QTest::newRow("no message in the reply") << freshNumber << freshNumber << QJsonObject{{"success", true}}
                                             << "Contact added.";
    QTest::newRow("null message") << freshNumber << freshNumber
                                  << QJsonObject{{"success", true}, {"message", QJsonValue::Null}} << "Contact added.";
    // A 200 without a success flag counts as success. Only an explicit false is a refusal, and a
    // flag of the wrong type is an unexpected response; addRefused has both cases.
    QTest::newRow("no success flag") << freshNumber << freshNumber << QJsonObject{{"message", "Saved."}} << "Saved.";
}

void tst_contactsheets::addSaves()
{
    QFETCH(QString, typed);
    QFETCH(QString, posted);
    QFETCH(QJsonObject, reply);
    QFETCH(QString, toastText);

    open();
    // The override has to be in place before the save. The final check for the number in the list
    // is made only for rows the portal answers itself.
    if (!reply.isEmpty())
        demo().overrideReply(u"POST"_s, u"contacts"_s, 200, reply);
    AddContactSheet* sheet = openAdd();
    QTest::keyClicks(sheet->phoneEdit(), typed);
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    // Checked straight after the click, with no wait in between: a reply is handled only when the
    // event loop runs, so the sheet must still be saving here.
    QVERIFY(sheet->isSaving());
    QCOMPARE(sheet->saveButton()->displayedTitle(), u"Saving…"_s);
    QVERIFY(!sheet->saveButton()->isEnabled());

    // Closed, the server's message shown, the list reloaded.
    QTRY_VERIFY(!page()->openSheet());
    QVERIFY(toast());
    QCOMPARE(toast()->kind, Kind::Success);
    QCOMPARE(toast()->text, toastText);
    // The whole object is compared, so an extra field in the body fails too. The additional
    // parentheses keep the macro from splitting the braces at a comma.
    QCOMPARE(lastPostedBody(), (QJsonObject{{"phone_number", posted}}));
    // One load came from opening the page, the second is the reload after the save.
    QTRY_COMPARE(requests(u"GET", u"contacts"), 2);
    if (reply.isEmpty())
        QTRY_COMPARE(shownNumbers().value(0), posted);
}

void tst_contactsheets::addRefused_data()
{
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<int>("status");       // 0: the portal's own answer
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error");

    // Status 0 installs no override, so the portal itself detects the duplicate and refuses it in
    // a 200.
    QTest::newRow("duplicate: success false in a 200") << true << 0 << QByteArray()
                                                       << "This number is already in your contacts.";
    QTest::newRow("success false without a message") << false << 200 << QByteArray(R"({"success":false})")
                                                     << "Failed to add contact.";
    // The message and the field error differ on purpose: the top-level message wins over "Taken.".
    QTest::newRow("422 with a message")
        << false << 422
        << QByteArray(R"({"message":"The phone number has already been taken.","errors":{"phone_number":["Taken."]}})")
        << "The phone number has already been taken.";
    // Without a message the first field error is shown, and with an empty error list, as in the
    // next row, a general text.
    QTest::newRow("422, first field error") << false << 422
                                            << QByteArray(R"({"errors":{"phone_number":["Not a mobile number."]}})")
                                            << "Not a mobile number.";
    QTest::newRow("422 with nothing") << false << 422 << QByteArray(R"({"errors":{}})")
                                      << "Please check the form and try again.";
    QTest::newRow("server error") << false << 500 << QByteArray(R"({"message":"Try again later."})")
                                  << "Try again later.";
    QTest::newRow("not JSON") << false << 200 << QByteArray("<html/>") << "Unexpected response from the server.";
    // The string "false" is not a boolean, so the reply is read as neither a success nor a
    // refusal.
    QTest::newRow("success as text") << false << 200 << QByteArray(R"({"success":"false"})")
                                     << "Unexpected response from the server.";
}

void tst_contactsheets::addRefused()
{
    QFETCH(bool, duplicate);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, error);

    open();
    // Taken before the attempt, so that the page's list and the portal's own store can both be
    // shown to be unchanged afterwards.
    const int stored = int(model()->contacts().size());
    if (status != 0)
        demo().overrideRawReply(u"POST"_s, u"contacts"_s, status, body);
    // A QPointer turns null if the sheet is deleted. The wait below ends in either case, and a
    // sheet that closed by mistake is reported as such instead of crashing the test.
    const QPointer<AddContactSheet> sheet = openAdd();
    const QString number = duplicate ? storedNumber() : freshNumber;
    QTest::keyClicks(sheet->phoneEdit(), number);
    QTest::keyClick(sheet->phoneEdit(), Qt::Key_Return);
    QVERIFY(sheet->isSaving());

    // The sheet stays open with the number and the failure; nothing else moves.
    QTRY_VERIFY(!sheet || !sheet->isSaving());
    QVERIFY2(sheet, "the sheet closed");
    QCOMPARE(page()->openSheet(), sheet.data());
    QVERIFY(sheet->isVisible());
    QCOMPARE(sheet->errorMessage(), std::optional(error));
    QCOMPARE(sheet->shownError(), error);
    QCOMPARE(sheet->phoneEdit()->text(), number);
    QVERIFY(sheet->saveButton()->isEnabled());
    QCOMPARE(sheet->saveButton()->displayedTitle(), u"Add Contact"_s);
    QVERIFY(!toast());
    QCOMPARE(requests(u"POST", u"contacts"), 1);
    // Just the load from opening the page: a refusal must not trigger a reload.
    QCOMPARE(requests(u"GET", u"contacts"), 1);
    QCOMPARE(int(model()->contacts().size()), stored);
    QCOMPARE(int(demo().state().contacts.size()), stored);

    // The next save clears the old error while it runs.
    demo().clearOverrides();
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    // Read before events run, so this is the state at the start of the second save. The duplicate
    // row will be refused again, but that answer has not arrived yet.
    QVERIFY(!sheet->errorMessage());
    QCOMPARE(sheet->shownError(), QString());
}

void tst_contactsheets::storedErrorHiddenOnlyWhileInvalid()
{
    open();
    const QPointer<AddContactSheet> sheet = openAdd();
    QTest::keyClicks(sheet->phoneEdit(), storedNumber());
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!sheet || sheet->errorMessage());
    QVERIFY2(sheet, "the sheet closed");
    // Copied now, because the text is needed again after the field has been edited.
    const QString refusal = *sheet->errorMessage();

    // Typing an invalid number shows the live check instead…
    QTest::keyClick(sheet->phoneEdit(), Qt::Key_Backspace);
    QCOMPARE(sheet->shownError(), u"Invalid Sri Lankan number."_s);
    // …and a valid one brings the stored failure back until the next save.
    QTest::keyClicks(sheet->phoneEdit(), storedNumber().right(1));
    // Typing the removed last digit restores the same number. The stored failure was only covered
    // by the live check, not dropped by the edit.
    QCOMPARE(sheet->shownError(), refusal);
}

// Four triggers for one number: Return twice, a click on the button that saving has disabled, and
// a direct call. The direct call passes by every widget, so save() itself has to ignore a call
// while a request is running.
void tst_contactsheets::addSendsOnceFromOneIntent()
{
    open();
    AddContactSheet* sheet = openAdd();
    QTest::keyClicks(sheet->phoneEdit(), freshNumber);
    QTest::keyClick(sheet->phoneEdit(), Qt::Key_Return);
    QTest::keyClick(sheet->phoneEdit(), Qt::Key_Return);
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    sheet->save();
    QTRY_VERIFY(!page()->openSheet());
    // Counted after the sheet has closed, when the one request has been answered.
    QCOMPARE(requests(u"POST", u"contacts"), 1);
    QCOMPARE(toast()->text, u"Contact added successfully."_s);
}

void tst_contactsheets::closingTheAddSheetMidRequest()
{
    open();
    // Becoming null is the proof that the sheet is destroyed and not merely hidden.
    QPointer<AddContactSheet> sheet = openAdd();
    QTest::keyClicks(sheet->phoneEdit(), freshNumber);
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    QVERIFY(sheet->isSaving());
    // Cancel before the reply: the sheet goes, the request stays the page's.
    QTest::mouseClick(sheet->findChild<QWidget*>(u"addContactCancel"_s), Qt::LeftButton);
    QTRY_VERIFY(!sheet);
    // The sheet is already gone here, so the toast can only come from the page handling the reply.
    QTRY_VERIFY(toast());
    QCOMPARE(toast()->text, u"Contact added successfully."_s);
    QTRY_COMPARE(shownNumbers().value(0), freshNumber);
    QCOMPARE(requests(u"POST", u"contacts"), 1);
}

// The point is that a reply arriving after its page and sheet are gone does no harm, and that a
// new page starts without a sheet. The raw sheet pointer must not be used after closePage().
void tst_contactsheets::closingThePageMidAdd()
{
    open();
    AddContactSheet* sheet = openAdd();
    QTest::keyClicks(sheet->phoneEdit(), freshNumber);
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    QVERIFY(sheet->isSaving());
    // The page (and its sheet) go before the reply.
    closePage();
    open();
    QVERIFY(!page()->openSheet());
}

void tst_contactsheets::bulkByFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The space in the name checks that the file name comes through the multipart header
    // unchanged.
    const QString path = dir.filePath(u"shop customers.csv"_s);
    // Two new numbers and the stored one make 3 valid, the repeated 0770000201 is 1 duplicate, and
    // 12345 and 0731234567 are 2 invalid. The "phone" heading is not counted as an entry.
    const QByteArray bytes = "phone\r\n0770000201\r\n+94770000202\r\n0770000201\r\n12345\r\n0731234567\r\n" +
                             storedNumber().toUtf8() + "\r\n";
    {
        // The inner scope closes the file, which flushes it to disk before the sheet reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    int chooserOpened = 0;
    // Takes the place of the file dialog, which would block the test, and counts the calls to show
    // that one click opens one chooser. It captures locals by reference, so it is usable only
    // while this test runs.
    FileDialogs::setOpenHandler([&](QWidget*, const QString&, const QString&) {
        ++chooserOpened;
        return path;
    });

    open();
    const int stored = int(model()->contacts().size());
    BulkContactsSheet* sheet = openBulk();
    QVERIFY(sheet);
    QCOMPARE(sheet->size(), BulkContactsSheet::fixedSize);
    QVERIFY(!sheet->uploadButton()->isEnabled());
    QTest::mouseClick(sheet->findChild<QAbstractButton*>(u"fileDropZoneEmpty"_s), Qt::LeftButton);
    QCOMPARE(chooserOpened, 1);
    QVERIFY(sheet->file());
    QCOMPARE(sheet->file()->name, u"shop customers.csv"_s);

    // The input's summary of what the file holds.
    QCOMPARE(sheet->findChild<CapsuleBadge*>(u"numbersInputValid"_s)->text(), u"3 valid"_s);
    QCOMPARE(sheet->findChild<CapsuleBadge*>(u"numbersInputInvalid"_s)->text(), u"2 invalid"_s);
    QCOMPARE(sheet->findChild<CapsuleBadge*>(u"numbersInputDuplicates"_s)->text(), u"1 duplicate"_s);

    QVERIFY(sheet->uploadButton()->isEnabled());
    QTest::mouseClick(sheet->uploadButton(), Qt::LeftButton);
    QVERIFY(sheet->isUploading());
    QCOMPARE(sheet->uploadButton()->displayedTitle(), u"Uploading…"_s);
    QTRY_VERIFY(!page()->openSheet());

    // The file went as picked, alone, under "contact_file".
    const std::optional<PortalRequest> upload = lastUpload();
    // Must come before the dereference below: an empty optional holds no request to parse.
    QVERIFY(upload);
    const ReceivedForm form = ReceivedForm::of(*upload);
    QCOMPARE(form.parts().size(), 1);
    QCOMPARE(form.parts()[0].name, u"contact_file"_s);
    QVERIFY(form.parts()[0].isFile);
    QCOMPARE(form.parts()[0].fileName, u"shop customers.csv"_s);
    QCOMPARE(form.parts()[0].contentType, QByteArray("text/csv"));
    // Byte for byte, with the heading, the repeat and the invalid lines. The badges are a preview;
    // for a picked file the sorting out is left to the server.
    QCOMPARE(form.parts()[0].data, bytes);

    // The server's summary in the toast, and the list reloaded.
    QVERIFY(toast());
    QCOMPARE(toast()->kind, Kind::Success);
    // The server knows one of the 3 valid numbers already, so 2 are added, and the list grows by
    // the same 2. The repeat within the file is not mentioned.
    QCOMPARE(toast()->text, u"2 contacts added. 1 already in your contacts. 2 invalid entries skipped."_s);
    QTRY_COMPARE(int(model()->contacts().size()), stored + 2);
    QCOMPARE(requests(u"POST", u"contacts/bulk"), 1);
}

void tst_contactsheets::bulkByPaste()
{
    open();
    BulkContactsSheet* sheet = openBulk();
    // The second pill switches the input from picking a file to pasting.
    QTest::mouseClick(sheet->findChild<QWidget*>(u"segmentedPill1"_s), Qt::LeftButton);
    QCOMPARE(sheet->numbersInput()->mode(), NumbersInput::Mode::Paste);
    // Comma, semicolon and line break all separate entries. 0770000301 counts once as valid and
    // once as a duplicate, +94770000302 is the second valid number, and the other two are invalid.
    sheet->numbersInput()->pasteBox()->insertPlainText(u"0770000301, 0770000301\n12345; +94770000302\n0731234567"_s);

    QCOMPARE(sheet->findChild<CapsuleBadge*>(u"numbersInputValid"_s)->text(), u"2 valid"_s);
    QCOMPARE(sheet->findChild<CapsuleBadge*>(u"numbersInputInvalid"_s)->text(), u"2 invalid"_s);
    QCOMPARE(sheet->findChild<CapsuleBadge*>(u"numbersInputDuplicates"_s)->text(), u"1 duplicate"_s);
    QTest::mouseClick(sheet->uploadButton(), Qt::LeftButton);
    QTRY_VERIFY(!page()->openSheet());

    // Only the valid numbers, once each, as "contacts.csv".
    const ReceivedForm form = ReceivedForm::of(*lastUpload());
    QCOMPARE(form.parts().size(), 1);
    QCOMPARE(form.parts()[0].name, u"contact_file"_s);
    QCOMPARE(form.parts()[0].fileName, u"contacts.csv"_s);
    QCOMPARE(form.parts()[0].contentType, QByteArray("text/csv"));
    // Unlike a picked file, pasted text is rebuilt: the first appearance of each valid number, in
    // order and in the form it was typed, with no heading and no final line break.
    QCOMPARE(form.parts()[0].data, QByteArray("0770000301\n+94770000302"));
    QCOMPARE(toast()->text, u"2 contacts added."_s);
    QTRY_VERIFY(shownNumbers().contains(u"+94770000302"_s));
}

void tst_contactsheets::bulkNeedsAFile()
{
    QTemporaryDir dir;
    const QString big = dir.filePath(u"big.csv"_s);
    {
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte over the limit, the smallest size that must be refused. Resizing gives the file
        // that length without having to build the content in memory.
        QVERIFY(file.resize(NumbersInput::uploadLimit + 1));
    }
    FileDialogs::setOpenHandler([&](QWidget*, const QString&, const QString&) { return big; });

    open();
    BulkContactsSheet* sheet = openBulk();
    // A file over the limit is refused before it is read.
    QTest::mouseClick(sheet->findChild<QAbstractButton*>(u"fileDropZoneEmpty"_s), Qt::LeftButton);
    QVERIFY(!sheet->file());
    // The refusal is shown on the drop zone, while the sheet is left with no file and the upload
    // stays off.
    QVERIFY(sheet->numbersInput()->dropZone()->error());
    QVERIFY(!sheet->uploadButton()->isEnabled());

    // Pasted text without a valid number sends nothing either.
    QTest::mouseClick(sheet->findChild<QWidget*>(u"segmentedPill1"_s), Qt::LeftButton);
    sheet->numbersInput()->pasteBox()->insertPlainText(u"12345, hello"_s);
    QVERIFY(!sheet->file());
    QVERIFY(!sheet->uploadButton()->isEnabled());
    // A direct call passes by the disabled button, so upload() has to check for a file itself.
    sheet->upload();
    // The cursor is at the end after the first insert, so this adds a second line. One valid
    // number is enough to allow the upload; the invalid entries before it do not block it.
    sheet->numbersInput()->pasteBox()->insertPlainText(u"\n0770000401"_s);
    QVERIFY(sheet->uploadButton()->isEnabled());
    QCOMPARE(requests(u"POST", u"contacts/bulk"), 0);
}

void tst_contactsheets::bulkRefused_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error");

    QTest::newRow("success false in a 200")
        << 200 << QByteArray(R"({"success":false,"message":"Your plan allows 5,000 contacts."})")
        << "Your plan allows 5,000 contacts.";
    QTest::newRow("success false without a message") << 200 << QByteArray(R"({"success":false})")
                                                     << "Failed to upload contacts.";
    QTest::newRow("422") << 422
                         << QByteArray(R"({"errors":{"contact_file":["No valid mobile numbers were found in the file."]}})")
                         << "No valid mobile numbers were found in the file.";
    // With no message and no field errors, the text is built from the status code. When a 500
    // carries a message, the add sheet shows that instead.
    QTest::newRow("server error") << 500 << QByteArray("{}") << "The server returned an error (500).";
}

void tst_contactsheets::bulkRefused()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, error);

    open();
    demo().overrideRawReply(u"POST"_s, u"contacts/bulk"_s, status, body);
    const QPointer<BulkContactsSheet> sheet = openBulk();
    QTest::mouseClick(sheet->findChild<QWidget*>(u"segmentedPill1"_s), Qt::LeftButton);
    sheet->numbersInput()->pasteBox()->insertPlainText(u"0770000501"_s);
    QTest::mouseClick(sheet->uploadButton(), Qt::LeftButton);
    // Ends when the upload is over or the sheet is gone, so a wrongly closed sheet fails on the
    // next line and not by a timeout.
    QTRY_VERIFY(!sheet || !sheet->isUploading());
    QVERIFY2(sheet, "the sheet closed");
    QCOMPARE(page()->openSheet(), sheet.data());
    QCOMPARE(sheet->errorMessage(), std::optional(error));
    auto* line = sheet->findChild<FieldError*>(u"bulkContactsError"_s);
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), error);
    // The input is kept for another try; the error stays until it starts.
    QCOMPARE(sheet->numbersInput()->pasted(), u"0770000501"_s);
    QVERIFY(sheet->file());
    // Editing makes the input "0770000501\n0770000502", still valid, and the old failure stays in
    // view.
    sheet->numbersInput()->pasteBox()->insertPlainText(u"\n0770000502"_s);
    QVERIFY(line->isVisible());
    QVERIFY(!toast());
    // A refused upload changes nothing on the server, so the list is not loaded again.
    QCOMPARE(requests(u"GET", u"contacts"), 1);
    QCOMPARE(requests(u"POST", u"contacts/bulk"), 1);
}

void tst_contactsheets::closingTheBulkSheetMidUpload()
{
    open();
    QPointer<BulkContactsSheet> sheet = openBulk();
    QTest::mouseClick(sheet->findChild<QWidget*>(u"segmentedPill1"_s), Qt::LeftButton);
    sheet->numbersInput()->pasteBox()->insertPlainText(u"0770000601"_s);
    QTest::mouseClick(sheet->uploadButton(), Qt::LeftButton);
    QVERIFY(sheet->isUploading());
    // Escape closes it before the reply; the upload still lands on the page.
    QTest::keyClick(sheet, Qt::Key_Escape);
    // The page's open sheet is not enough to check here: the object itself must be deleted while
    // its upload is still on its way.
    QTRY_VERIFY(!sheet);
    QTRY_VERIFY(toast());
    QCOMPARE(toast()->text, u"1 contact added."_s);
    QTRY_VERIFY(shownNumbers().contains(u"0770000601"_s));
}

void tst_contactsheets::repliesThatNeverCame()
{
    // The portal carries out the request but the reply is cut off: the sheet
    // must not call it failed, and the page shows what the server now holds.
    open();
    // The fault is queued for the next request only, and the rate of 0 adds no random ones, so the
    // reload that follows gets through. It is set after open() to leave the page's first load
    // alone.
    demo().setFaults({.next = {PortalFault::Truncated}, .rate = 0});
    const QPointer<AddContactSheet> add = openAdd();
    QTest::keyClicks(add->phoneEdit(), freshNumber);
    QTest::keyClick(add->phoneEdit(), Qt::Key_Return);
    QTRY_VERIFY(!add || !add->isSaving());
    QVERIFY2(add, "the sheet closed");
    // The outcome is unknown to the client, so the text is the model's own "unconfirmed" message
    // and not the plain failure text. A refusal would not reload the list; this case does.
    QCOMPARE(add->shownError(), ContactsModel::unconfirmedAddMessage);
    QVERIFY(!toast());
    QTRY_VERIFY(shownNumbers().contains(freshNumber));
    QCOMPARE(requests(u"GET", u"contacts"), 2);
    // The first sheet has to be gone before the bulk sheet is opened on the same page.
    add->close();
    QTRY_VERIFY(!add);

    // The first fault was used up by the add, so the upload needs its own.
    demo().setFaults({.next = {PortalFault::Truncated}, .rate = 0});
    const QPointer<BulkContactsSheet> bulk = openBulk();
    QTest::mouseClick(bulk->findChild<QWidget*>(u"segmentedPill1"_s), Qt::LeftButton);
    bulk->numbersInput()->pasteBox()->insertPlainText(u"0770000701"_s);
    QTest::mouseClick(bulk->uploadButton(), Qt::LeftButton);
    QTRY_VERIFY(!bulk || !bulk->isUploading());
    QVERIFY2(bulk, "the sheet closed");
    QCOMPARE(bulk->errorMessage(), std::optional(ContactsModel::unconfirmedUploadMessage));
    QTRY_VERIFY(shownNumbers().contains(u"0770000701"_s));
    // The opening load, the reload after the add and the reload after the upload.
    QCOMPARE(requests(u"GET", u"contacts"), 3);
}

// Creates the QApplication the widgets need and runs the slots. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_contactsheets)
#include "tst_contactsheets.moc"
