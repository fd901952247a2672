// The bank-transfer recharge against the demo portal: the amount step, the
// bank details with their copy buttons, an upload that shows as pending in
// the recent transfers, the server's 422 on the amount and on the slip, a
// double press, files refused before they are read, and closing mid-upload.
#include "demo-portal/FaultPlan.h"
#include "pages/billing/BankRechargeModel.h"
#include "pages/billing/BankRechargeView.h"
#include "pages/billing/FilledButton.h"
#include "support/AccessibleDriver.h"
#include "support/FakePortal.h"
#include "support/SignedInPortal.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/CopyButton.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/FileDialogs.h"
#include "ui/kit/FileDropZone.h"
#include "ui/kit/PlainLabel.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using Step = BankRechargeModel::Step;

// Drives the bank recharge view through real widgets, with typed keys, mouse clicks and files
// handed to its drop zone, then checks the view's model, the visible widgets and what the portal
// recorded. A test builds a portal, puts any fixed reply in place, calls open() and usually goes
// on with continueWith() and attach() before pressing upload. The order matters because the view
// asks for the bank details as soon as it is opened, so a reply set later would miss that request.
// The tests share the member pointers, which cleanup() empties after each test, and the temporary
// directory, which lasts for the whole run.
class tst_bankrechargeview : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, and a failed check here stops the tests from
    // running. The expected texts group thousands with a comma and use a decimal point, as in "LKR
    // 12,345.50", so the default locale is fixed instead of being taken from the machine.
    void initTestCase()
    {
        installAppFonts();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(m_files.isValid());
    }
    // Qt Test calls this after every test function, including one that failed half way, so the
    // tests need not tear down anything themselves.
    void cleanup();

    void amountStepFromThePackage();
    void amountChecksBeforeTheDetails();
    void detailsWithCopyButtons();
    void amountAndDetailsThroughTheAccessibilityBus();
    void missingAccountFields();
    void uploadShowsAsPending();
    void unprocessableAmountAndSlip();
    void doublePressSendsOnce();
    void filesRefusedBeforeReading();
    void loadFailures_data();
    void loadFailures();
    void lostUploadReadsTheDetailsAgain();
    void closingMidUpload();

private:
    // Puts a new view in m_view and returns a pointer that m_view still owns. A further call
    // destroys the earlier view, so widgets found in that one must not be used afterwards. An
    // amount of std::nullopt leaves the amount field empty.
    BankRechargeView* open(APIClient& api, std::optional<qint64> amount);
    // Looks up the model of the current view at each call, so it follows a second open(). It needs
    // a view: before open() or after m_view.reset() there is nothing to dereference.
    BankRechargeModel& model() const { return m_view->model(); }
    // On to the transfer step with the amount shown.
    void continueWith(const QString& amount);
    QString fileOf(const QString& name, const QByteArray& bytes);
    void attach(const QString& path);
    QString detail(const QString& row) const;

    // Members are destroyed in reverse order of declaration, so the view goes first, then the
    // client it refers to, then the portals, and the directory with the slips last. Keep the view
    // below whatever it uses.
    QTemporaryDir m_files;
    std::unique_ptr<SignedInPortal> m_demo;
    std::unique_ptr<FakePortal> m_fake;
    std::unique_ptr<APIClient> m_fakeApi;
    std::unique_ptr<BankRechargeView> m_view;
};

void tst_bankrechargeview::cleanup()
{
    // The view holds on to the client it was opened with, so it has to go before the client and
    // the portals.
    m_view.reset();
    // With the client still alive, the event loop gets time to close the sockets the view left
    // behind. Only the tests with a fake portal need this wait.
    if (m_fake)
        QTRY_COMPARE(m_fake->openConnections(), 0);
    m_fakeApi.reset();
    m_fake.reset();
    m_demo.reset();
}

BankRechargeView* tst_bankrechargeview::open(APIClient& api, std::optional<qint64> amount)
{
    // The new view is built before the assignment destroys the old one, so for a moment both exist
    // on the same client.
    m_view = std::make_unique<BankRechargeView>(api, amount);
    m_view->resize(732, 600);
    m_view->show();
    return m_view.get();
}

void tst_bankrechargeview::continueWith(const QString& amount)
{
    // The amount field is there only once the bank details have arrived, so looking for it sooner
    // would give a null pointer.
    QTRY_VERIFY(model().info());
    auto* field = m_view->findChild<QLineEdit*>(u"bankAmountField"_s);
    // Selecting everything first makes the typed text replace an amount the view was opened with.
    // Without it, typing 2500 into a field that holds 2500 would give 25002500.
    field->selectAll();
    QTest::keyClicks(field, amount);
    QTest::mouseClick(m_view->findChild<QWidget*>(u"bankContinueButton"_s), Qt::LeftButton);
    // The step changes within the click itself, so no waiting is needed. An amount outside the
    // portal's limits would stay on the amount step and fail here.
    QCOMPARE(model().step(), Step::Transfer);
    QVERIFY(m_view->findChild<QWidget*>(u"bankTransferStep"_s)->isVisible());
}

QString tst_bankrechargeview::fileOf(const QString& name, const QByteArray& bytes)
{
    // Truncating lets a test use the same name twice with other contents: receipt.jpg is written
    // with 2048 bytes and later with 10. The file is closed when the function returns, so its
    // bytes are on disk before the path is used. If it can't be opened the path is empty.
    const QString path = m_files.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(bytes);
    return path;
}

void tst_bankrechargeview::attach(const QString& path)
{
    // Gives the file to the drop zone directly, without a drag event or a file dialog. The path
    // need not exist, which filesRefusedBeforeReading relies on.
    m_view->findChild<FileDropZone*>()->accept(QUrl::fromLocalFile(path));
}

QString tst_bankrechargeview::detail(const QString& row) const
{
    // The row's key is part of the object name: "amount" reads the label "bankValue:amount". An
    // unknown key finds no label and would crash on the null pointer.
    return m_view->findChild<PlainLabel*>(u"bankValue:"_s + row)->text();
}

void tst_bankrechargeview::amountStepFromThePackage()
{
    m_demo = std::make_unique<SignedInPortal>();
    open(m_demo->api(), 5000);
    // Checked before the first QTRY macro runs the event loop, while the reply can't have been
    // handled yet. After that the amount step takes the place of the loading page.
    QVERIFY(m_view->findChild<QWidget*>(u"bankLoading"_s)->isVisible());
    QTRY_VERIFY(m_view->findChild<QWidget*>(u"bankAmountStep"_s));
    QVERIFY(m_view->findChild<QWidget*>(u"bankAmountStep"_s)->isVisible());
    QCOMPARE(m_view->findChild<QLineEdit*>(u"bankAmountField"_s)->text(), u"5000"_s);
    // The demo account has a slip under review.
    QVERIFY(m_view->findChild<QWidget*>(u"pendingSlipNotice"_s)->isVisible());
    QCOMPARE(m_view->findChild<PlainLabel*>(u"bankAmountHint"_s)->text(),
             u"Minimum LKR 1,000.00 \u00B7 Maximum LKR 1,000,000.00"_s);
    for (const char* chip : {"quickAmount:1000", "quickAmount:2500", "quickAmount:5000", "quickAmount:10000"})
        QVERIFY2(m_view->findChild<QWidget*>(QString::fromLatin1(chip)), chip);
    QVERIFY(m_view->findChild<QWidget*>(u"bankGuidePanel"_s)->isVisible());
    QVERIFY(m_view->findChild<QWidget*>(u"recentTransfers"_s));
    QCOMPARE(m_view->findChild<QWidget*>(u"guideStep:1"_s)->accessibleName(),
             u"1. Transfer or deposit. Send the amount to our Commercial Bank of Ceylon account \u2014 details on the "
             "next step."_s);

    // A quick amount replaces the text; typing a comma drops it.
    QTest::mouseClick(m_view->findChild<QWidget*>(u"quickAmount:2500"_s), Qt::LeftButton);
    QCOMPARE(model().amountText(), u"2500"_s);
    auto* field = m_view->findChild<QLineEdit*>(u"bankAmountField"_s);
    QCOMPARE(field->text(), u"2500"_s);
    field->selectAll();
    QTest::keyClicks(field, u"7,500"_s);
    QCOMPARE(field->text(), u"7500"_s);
    // A refused character never shows, even when it leaves the amount as it was.
    QTest::keyClicks(field, u"x"_s);
    QCOMPARE(field->text(), u"7500"_s);
    // The cursor has to stay behind the four characters of 7500. Setting the text again after a
    // refused key could move it, and the next digit would then land in the wrong place.
    QCOMPARE(field->cursorPosition(), 4);
    field->selectAll();
    // The selection is replaced even though none of the three letters is kept, so the field and
    // the model both end up empty and don't fall back to 7500.
    QTest::keyClicks(field, u"abc"_s);
    QCOMPARE(field->text(), QString());
    QCOMPARE(model().amountText(), QString());
}

void tst_bankrechargeview::amountChecksBeforeTheDetails()
{
    m_demo = std::make_unique<SignedInPortal>();
    open(m_demo->api(), std::nullopt);
    QTRY_VERIFY(model().info());
    auto* field = m_view->findChild<QLineEdit*>(u"bankAmountField"_s);
    QCOMPARE(field->text(), QString());
    QCOMPARE(field->placeholderText(), u"e.g. 5000"_s);
    QTest::keyClicks(field, u"500"_s);
    // Return in the field does the same as the continue button. 500 is below the demo portal's
    // minimum of 1,000, so the step must not change.
    QTest::keyClick(field, Qt::Key_Return);
    auto* error = m_view->findChild<FieldError*>(u"bankAmountError"_s);
    QVERIFY(error->isVisible());
    QCOMPARE(error->text(), u"The minimum is LKR 1,000.00."_s);
    QCOMPARE(model().step(), Step::Amount);
    // Typing clears the error.
    QTest::keyClicks(field, u"0"_s);
    QVERIFY(!error->isVisible());
    // The zero was added to the text already there, so 500 has become 5000, which lies within
    // 1,000 to 1,000,000 and is let through.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(model().step(), Step::Transfer);
}

void tst_bankrechargeview::detailsWithCopyButtons()
{
    m_demo = std::make_unique<SignedInPortal>();
    open(m_demo->api(), std::nullopt);
    // The field drops the comma and the model works with 12345.5. The details then show it with
    // two decimals as LKR 12,345.50.
    continueWith(u"12,345.5"_s);
    QCOMPARE(detail(u"bank"_s), u"Commercial Bank of Ceylon"_s);
    QCOMPARE(detail(u"branch"_s), u"Kollupitiya"_s);
    QCOMPARE(detail(u"accountNumber"_s), u"1000452377"_s);
    QCOMPARE(detail(u"accountName"_s), u"PellixSMS (Private) Limited"_s);
    QCOMPARE(detail(u"amount"_s), u"LKR 12,345.50"_s);

    // Several rows have a copy button, so the search starts from the row's own widget and not from
    // the view.
    auto* number = m_view->findChild<QWidget*>(u"bankDetail:accountNumber"_s)->findChild<CopyButton*>();
    QCOMPARE(number->accessibleName(), u"Copy account number"_s);
    QTest::mouseClick(number, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"1000452377"_s);
    QVERIFY(number->isCopied());
    auto* amount = m_view->findChild<QWidget*>(u"bankDetail:amount"_s)->findChild<CopyButton*>();
    QCOMPARE(amount->accessibleName(), u"Copy amount"_s);
    QTest::mouseClick(amount, Qt::LeftButton);
    // The copied amount is the bare number, without the currency or the grouping comma that the
    // label shows. It also replaces the account number on the clipboard, so a button that did
    // nothing would fail here.
    QCOMPARE(QGuiApplication::clipboard()->text(), u"12345.50"_s);
    for (const char* row : {"bank", "branch", "accountName"})
        QVERIFY2(!m_view->findChild<QWidget*>(u"bankDetail:"_s + QString::fromLatin1(row))->findChild<CopyButton*>(), row);

    auto* zone = m_view->findChild<FileDropZone*>();
    // 5120 KB is 5,242,880 bytes. The zone compares in bytes, while the portal's rule is given in
    // KB.
    QCOMPARE(zone->maxBytes(), 5120 * 1024);
    QCOMPARE(zone->allowedExtensions(), (QStringList{u"jpg"_s, u"jpeg"_s, u"png"_s, u"webp"_s, u"pdf"_s}));
    auto* upload = m_view->findChild<FilledButton*>(u"bankUploadButton"_s);
    QVERIFY(!upload->isEnabled());

    // "Change amount" keeps the slip and the note.
    attach(fileOf(u"slip.png"_s, "PNG bytes"));
    QVERIFY(upload->isEnabled());
    QTest::keyClicks(m_view->findChild<QLineEdit*>(u"bankNoteField"_s), u"Kandana"_s);
    QTest::mouseClick(m_view->findChild<QWidget*>(u"changeAmountButton"_s), Qt::LeftButton);
    QCOMPARE(model().step(), Step::Amount);
    // Pressed directly and not through continueWith(), which would type the amount again. This way
    // the amount has to survive the step back as well.
    QTest::mouseClick(m_view->findChild<QWidget*>(u"bankContinueButton"_s), Qt::LeftButton);
    QCOMPARE(model().slip()->name, u"slip.png"_s);
    QCOMPARE(m_view->findChild<QLineEdit*>(u"bankNoteField"_s)->text(), u"Kandana"_s);
}

// The amount set whole through the editable-text interface stays, cut to
// what an amount may hold, and carries on; each bank detail reads as its
// value, labelled by its caption.
void tst_bankrechargeview::amountAndDetailsThroughTheAccessibilityBus()
{
    m_demo = std::make_unique<SignedInPortal>();
    open(m_demo->api(), std::nullopt);
    QTRY_VERIFY(model().info());
    auto* field = m_view->findChild<QLineEdit*>(u"bankAmountField"_s);
    // The whole text is set at once, so it doesn't pass through the field key by key. The letters,
    // the space and the comma are dropped, and "LKR 7,500" becomes 7500.
    QVERIFY(AccessibleDriver::setText(field, u"LKR 7,500"_s));
    QCOMPARE(field->text(), u"7500"_s);
    QCOMPARE(model().amountText(), u"7500"_s);
    QVERIFY(AccessibleDriver::operate(m_view->findChild<QAbstractButton*>(u"bankContinueButton"_s)));
    QCOMPARE(model().step(), Step::Transfer);
    QCOMPARE(detail(u"amount"_s), u"LKR 7,500.00"_s);

    QAccessibleInterface* number =
        AccessibleDriver::of(m_view->findChild<QWidget*>(u"bankValue:accountNumber"_s));
    QCOMPARE(number->text(QAccessible::Name), u"1000452377"_s);
    // Each relation is a pair of the related object and the kind of relation. The caption is
    // therefore the first half of the only pair.
    const auto labels = number->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->text(QAccessible::Name), u"Account number"_s);
}

void tst_bankrechargeview::missingAccountFields()
{
    m_demo = std::make_unique<SignedInPortal>();
    m_demo->demo().overrideReply(u"GET"_s, u"billing/recharge/bank"_s, 200,
                                 QJsonObject{{"min_amount", 100}, {"max_amount", 900},
                                             {"bank_account", QJsonObject{{"bank_name", "BOC"}}},
                                             {"slip_rules", QJsonObject{{"mimes", QJsonArray{"PDF"}}, {"max_kb", 0}}}});
    open(m_demo->api(), std::nullopt);
    QTRY_VERIFY(model().info());
    // No quick amount fits 100…900, and no slip is pending.
    QVERIFY(!m_view->findChild<QWidget*>(u"quickAmount:1000"_s));
    QVERIFY(!m_view->findChild<QWidget*>(u"pendingSlipNotice"_s));
    QVERIFY(!m_view->findChild<QWidget*>(u"recentTransfers"_s));
    // 900 is the maximum itself, so this also shows that the upper limit is inclusive.
    continueWith(u"900"_s);
    QCOMPARE(detail(u"bank"_s), u"BOC"_s);
    // A missing account number shows as a dash and has no copy button, as there is nothing to
    // copy. The amount comes from the user, so its button stays.
    QCOMPARE(detail(u"accountNumber"_s), u"\u2014"_s);
    QVERIFY(!m_view->findChild<QWidget*>(u"bankDetail:accountNumber"_s)->findChild<CopyButton*>());
    QVERIFY(m_view->findChild<QWidget*>(u"bankDetail:amount"_s)->findChild<CopyButton*>());
    // max_kb 0 means the default; the server's "PDF" matches a .pdf file.
    auto* zone = m_view->findChild<FileDropZone*>();
    QCOMPARE(zone->maxBytes(), 5120 * 1024);
    attach(fileOf(u"Slip.PDF"_s, "%PDF-1.4"));
    QVERIFY(model().slip());
    QVERIFY(!model().slipError());
}

void tst_bankrechargeview::uploadShowsAsPending()
{
    m_demo = std::make_unique<SignedInPortal>();
    open(m_demo->api(), 2500);
    // Counted before the upload, so the test doesn't depend on how many slips the demo account
    // starts with.
    const qsizetype slips = m_demo->demo().state().bankSlips.size();
    continueWith(u"2500"_s);
    attach(fileOf(u"receipt.jpg"_s, QByteArray(2048, 'j')));
    QTest::keyClicks(m_view->findChild<QLineEdit*>(u"bankNoteField"_s), u"  Deposited at Kandana  "_s);
    auto* upload = m_view->findChild<FilledButton*>(u"bankUploadButton"_s);
    QTest::mouseClick(upload, Qt::LeftButton);
    // These three checks come before any waiting, while the reply is still outstanding. Once the
    // event loop runs, the upload may finish and the button change again.
    QVERIFY(model().isUploading());
    QCOMPARE(upload->title(), u"Uploading\u2026"_s);
    QVERIFY(!upload->isEnabled());
    QTRY_COMPARE(model().step(), Step::Uploaded);
    QVERIFY(m_view->findChild<QWidget*>(u"bankUploadedStep"_s)->isVisible());
    QCOMPARE(m_demo->demo().state().bankSlips.size(), slips + 1);
    // A reference into the demo portal's list, which a further upload may move. Its last use is
    // before the second upload below.
    const DemoBankSlip& sent = m_demo->demo().state().bankSlips.last();
    QCOMPARE(sent.amount, 2500);
    // The note was typed with two spaces at either end, and they are gone by the time the portal
    // stores it.
    QCOMPARE(sent.note, u"Deposited at Kandana"_s);
    QCOMPARE(sent.status, u"pending"_s);

    // The next showing lists it as under review.
    open(m_demo->api(), std::nullopt);
    QTRY_VERIFY(model().info());
    auto* row = m_view->findChild<QWidget*>(u"recentSlip:%1"_s.arg(sent.id));
    QVERIFY(row);
    QCOMPARE(row->findChild<CapsuleBadge*>(u"slipBadge"_s)->text(), u"Under review"_s);
    QVERIFY(row->findChild<PlainLabel*>(u"slipDetail"_s)->text().startsWith(sent.invoiceNumber));

    // "Close" asks the sheet to close.
    open(m_demo->api(), 2500);
    continueWith(u"2500"_s);
    attach(fileOf(u"receipt.jpg"_s, QByteArray(10, 'j')));
    QTest::mouseClick(m_view->findChild<QWidget*>(u"bankUploadButton"_s), Qt::LeftButton);
    QTRY_COMPARE(model().step(), Step::Uploaded);
    // The spy is made only after the upload has finished, so the one signal it counts comes from
    // the close button.
    QSignalSpy closed(m_view.get(), &BankRechargeView::closeRequested);
    QTest::mouseClick(m_view->findChild<QWidget*>(u"bankCloseButton"_s), Qt::LeftButton);
    QCOMPARE(closed.size(), 1);
}

void tst_bankrechargeview::unprocessableAmountAndSlip()
{
    m_demo = std::make_unique<SignedInPortal>();
    open(m_demo->api(), std::nullopt);
    continueWith(u"5000"_s);
    // Both pointers stay good to the end of this test because it opens the view only once.
    auto* generalLine = m_view->findChild<FieldError*>(u"bankUploadError"_s);
    auto* zone = m_view->findChild<FileDropZone*>();

    // An empty file passes here; the portal wants a slip with content.
    attach(fileOf(u"empty.png"_s, QByteArray()));
    QVERIFY(model().slip());
    QTest::mouseClick(m_view->findChild<QWidget*>(u"bankUploadButton"_s), Qt::LeftButton);
    QTRY_VERIFY(!model().isUploading());
    // The error names the slip field, so it belongs at the drop zone and the general line stays
    // hidden. The step doesn't change, and the user can attach another file right there.
    QCOMPARE(zone->error(), u"The slip field is required."_s);
    QVERIFY(!generalLine->isVisible());
    QCOMPARE(model().step(), Step::Transfer);

    // The amount's error goes to the general line; the slip's error clears.
    m_demo->demo().overrideReply(u"POST"_s, u"billing/recharge/slip"_s, 422,
                                 QJsonObject{{"message", "The given data was invalid."},
                                             {"errors", QJsonObject{{"amount", QJsonArray{"The amount is too large."}}}}});
    attach(fileOf(u"slip.png"_s, "PNG"));
    QTest::mouseClick(m_view->findChild<QWidget*>(u"bankUploadButton"_s), Qt::LeftButton);
    QTRY_VERIFY(generalLine->isVisible());
    QCOMPARE(generalLine->text(), u"The amount is too large."_s);
    QVERIFY(!zone->error());
    QVERIFY(m_view->findChild<QWidget*>(u"bankUploadButton"_s)->isEnabled());

    // Any other failure: its text in the general line.
    m_demo->demo().clearOverrides();
    // The fixed 422 reply is removed first, so that this upload meets the portal's fault and not
    // the same answer as before.
    m_demo->demo().setFaults({.next = {PortalFault::ServerError}});
    QTest::mouseClick(m_view->findChild<QWidget*>(u"bankUploadButton"_s), Qt::LeftButton);
    QTRY_VERIFY(!model().isUploading());
    QVERIFY(generalLine->isVisible());
    // The line was already visible with the earlier error. Comparing the text shows that it was
    // replaced and not merely left standing.
    QVERIFY(generalLine->text() != u"The amount is too large."_s);
    QCOMPARE(model().step(), Step::Transfer);
}

void tst_bankrechargeview::doublePressSendsOnce()
{
    m_demo = std::make_unique<SignedInPortal>();
    open(m_demo->api(), 3000);
    continueWith(u"3000"_s);
    attach(fileOf(u"slip.webp"_s, "RIFF"));
    // Two presses in the same moment, before any event is handled.
    model().startSubmit();
    // The model is called directly because the button is disabled once an upload starts, and a
    // second click would test only the button. The model itself has to ignore a submit while one
    // is running.
    model().startSubmit();
    QTRY_COMPARE(model().step(), Step::Uploaded);
    QCOMPARE(m_demo->requestCount(u"POST", u"billing/recharge/slip"), 1);

    // Without a slip nothing is sent: the slip's error says why.
    open(m_demo->api(), 3000);
    continueWith(u"3000"_s);
    model().startSubmit();
    QCOMPARE(m_view->findChild<FileDropZone*>()->error(), u"Please attach your bank slip."_s);
    // The count belongs to the portal and carries over from the first view, so 1 means that the
    // second view sent nothing.
    QCOMPARE(m_demo->requestCount(u"POST", u"billing/recharge/slip"), 1);
}

void tst_bankrechargeview::filesRefusedBeforeReading()
{
    m_demo = std::make_unique<SignedInPortal>();
    m_demo->demo().overrideReply(u"GET"_s, u"billing/recharge/bank"_s, 200,
                                 QJsonObject{{"min_amount", 1000}, {"max_amount", 5000},
                                             {"slip_rules", QJsonObject{{"mimes", QJsonArray{"JPG", "Png"}}, {"max_kb", 1}}}});
    open(m_demo->api(), 1000);
    continueWith(u"1000"_s);
    auto* zone = m_view->findChild<FileDropZone*>();
    QCOMPARE(zone->maxBytes(), 1024);
    attach(fileOf(u"ok.png"_s, QByteArray(1024, 'p')));
    // max_kb 1 allows 1024 bytes, and a file of exactly that size is still accepted.
    QCOMPARE(model().slip()->data.size(), 1024);

    // Larger than the limit, and far too large to read: refused by its size.
    const QString huge = m_files.filePath(u"huge.jpg"_s);
    {
        QFile file(huge);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 8 << 30 is 8,589,934,592 bytes, which needs the qint64 since it doesn't fit an int.
        // Where the file system supports sparse files, this takes hardly any disk space.
        QVERIFY(file.resize(qint64(8) << 30));  // sparse
    }
    attach(huge);
    QCOMPARE(model().slipError(), u"File must be 1 KB or smaller."_s);
    QCOMPARE(model().slip()->name, u"ok.png"_s);  // the previous file stays

    // The wrong type is refused by its name: this one does not even exist.
    attach(m_files.filePath(u"missing.exe"_s));
    // The message lists the portal's types in capitals, so "Png" appears as PNG.
    QCOMPARE(model().slipError(), u"Upload a JPG, PNG file."_s);
    QCOMPARE(model().slip()->name, u"ok.png"_s);
    attach(fileOf(u"slip.pdf"_s, "%PDF"));
    // PDF is among the types of the demo portal's own rules, but this reply names only two, and
    // its list applies alone.
    QCOMPARE(model().slipError(), u"Upload a JPG, PNG file."_s);

    // Through the file chooser as well.
    FileDialogs::setOpenHandler([this](QWidget*, const QString&, const QString&) {
        return fileOf(u"next.PNG"_s, "png");
    });
    zone->chooseFile();
    FileDialogs::setOpenHandler({});
    // "next.PNG" matches the portal's "Png", as the case of the extension doesn't count. Accepting
    // it replaces ok.png and clears the error of the refused file.
    QCOMPARE(model().slip()->name, u"next.PNG"_s);
    QVERIFY(!model().slipError());
}

// An empty error marks the row where loading succeeds without any details, and the test takes its
// other branch for it.
void tst_bankrechargeview::loadFailures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonValue>("body");
    QTest::addColumn<QString>("error");
    QTest::newRow("500 with message") << 500 << QJsonValue(QJsonObject{{"message", "Bank details unavailable"}})
                                      << u"Bank details unavailable"_s;
    // A reply with both limits and nothing else loads in closingMidUpload, so here it is the
    // absent max_amount that makes the decoder refuse the reply, despite the status 200.
    QTest::newRow("strict decoder") << 200 << QJsonValue(QJsonObject{{"min_amount", 1}}) 
                                    << u"Unexpected response from the server."_s;
    QTest::newRow("null: still loading") << 200 << QJsonValue(QJsonValue::Null) << QString();
}

void tst_bankrechargeview::loadFailures()
{
    QFETCH(int, status);
    QFETCH(QJsonValue, body);
    QFETCH(QString, error);
    m_demo = std::make_unique<SignedInPortal>();
    m_demo->demo().overrideReply(u"GET"_s, u"billing/recharge/bank"_s, status, body);
    open(m_demo->api(), 5000);
    QTRY_COMPARE(m_demo->requestCount(u"GET", u"billing/recharge/bank"), 1);
    if (error.isEmpty()) {
        // A null body counts as loaded but brings no details. The view keeps showing the loading
        // page and reports no error.
        QTRY_VERIFY(model().isLoaded());
        QVERIFY(m_view->findChild<QWidget*>(u"bankLoading"_s)->isVisible());
        QVERIFY(!m_view->findChild<FieldError*>(u"bankLoadError"_s)->isVisible());
        return;
    }
    auto* line = m_view->findChild<FieldError*>(u"bankLoadError"_s);
    QTRY_VERIFY(line->isVisible());
    QCOMPARE(line->text(), error);
    QVERIFY(!m_view->findChild<QWidget*>(u"bankAmountStep"_s));
}

// The portal takes the slip, the reply is cut off: the view says it may
// have gone through and reads the bank details again, so the recent
// transfers (a step back) list it.
void tst_bankrechargeview::lostUploadReadsTheDetailsAgain()
{
    m_demo = std::make_unique<SignedInPortal>();
    open(m_demo->api(), 2500);
    continueWith(u"2500"_s);
    attach(fileOf(u"receipt.jpg"_s, QByteArray(512, 'j')));
    // Set just before the press, when the bank details have already been read, so the upload is
    // the next request and gets the fault. The reading that follows has to succeed.
    m_demo->demo().setFaults({.next = {PortalFault::Truncated}, .rate = 0});
    QTest::mouseClick(m_view->findChild<QWidget*>(u"bankUploadButton"_s), Qt::LeftButton);
    QTRY_VERIFY(!model().isUploading());
    QCOMPARE(model().step(), Step::Transfer);
    QCOMPARE(model().errorMessage(), std::optional(BankRechargeModel::unconfirmedUpload.text()));
    QVERIFY(m_view->findChild<QWidget*>(u"bankUploadError"_s)->isVisible());
    // One reading came from opening the view and the second follows the lost upload.
    QTRY_COMPARE(m_demo->requestCount(u"GET", u"billing/recharge/bank"), 2);
    const qint64 sent = m_demo->demo().state().bankSlips.last().id;
    // findChild also finds hidden widgets, so the row can be awaited while the transfer step still
    // shows. Its visibility is checked only after going back to the amount step.
    QTRY_VERIFY(m_view->findChild<QWidget*>(u"recentSlip:%1"_s.arg(sent)));
    QTest::mouseClick(m_view->findChild<QWidget*>(u"changeAmountButton"_s), Qt::LeftButton);
    QTRY_VERIFY(m_view->findChild<QWidget*>(u"recentSlip:%1"_s.arg(sent))->isVisible());
    QCOMPARE(m_view->findChild<QLineEdit*>(u"bankAmountField"_s)->text(), u"2500"_s);
}

void tst_bankrechargeview::closingMidUpload()
{
    m_fake = std::make_unique<FakePortal>();
    m_fakeApi = std::make_unique<APIClient>(m_fake->baseURL());
    m_fake->route("GET", "billing/recharge/bank", FakePortal::Reply::json(200, R"({"min_amount":1,"max_amount":9000})"));
    // Thirty seconds is far longer than the five that the QTRY macros wait by default. The upload
    // is certain to be unanswered when the view goes, and the connections can reach zero in time
    // only by being aborted.
    m_fake->route("POST", "billing/recharge/slip",
                  FakePortal::Reply::json(200, R"({"message":"ok"})").after(std::chrono::seconds(30)));
    open(*m_fakeApi, 500);
    continueWith(u"500"_s);
    attach(fileOf(u"slip.jpg"_s, QByteArray(4096, 'x')));
    QTest::mouseClick(m_view->findChild<QWidget*>(u"bankUploadButton"_s), Qt::LeftButton);
    // The two requests are the bank details and the slip. Waiting for the second makes sure the
    // upload has reached the portal before the view is destroyed.
    QTRY_COMPARE(m_fake->requests().size(), 2);
    QVERIFY(model().isUploading());
    m_view.reset();
    // The upload is aborted, not left to finish for nobody.
    QTRY_COMPARE(m_fake->openConnections(), 0);
}

// The widgets and the clipboard need a full GUI application, which this macro creates before it
// runs the tests.
QTEST_MAIN(tst_bankrechargeview)
#include "tst_bankrechargeview.moc"
