// The request sheet as the user drives it, against the demo portal: rows,
// the active row and its preview, the counter and the step strip, the checks
// before sending, the NOC limits, the multipart request, and every kind of
// answer (accepted, field errors, a refusal in a 2xx reply, a server error),
// one request per press.
#include "SenderIdsTestSupport.h"

#include "demo-portal/FaultPlan.h"
#include "pages/sender_ids/FeeSummaryCard.h"
#include "pages/sender_ids/RegisterSenderIdSheet.h"
#include "pages/sender_ids/RequestRowEditor.h"
#include "pages/sender_ids/SenderIdsModel.h"
#include "pages/sender_ids/StepIndicator.h"
#include "pages/sender_ids/TypeOptionButton.h"
#include "support/SignedInPortal.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ChatBubble.h"
#include "ui/kit/FileDropZone.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/MessagePreview.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/StyledButton.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Drives the request sheet with real key and mouse events, and reads back both what it shows and
// what the demo portal received. init() builds a new portal, host window and model for every test
// and data row, and cleanup() takes them down in dependency order. A test calls open(), which
// wires a sheet's submit callback and its finished signal to the model under one presentation
// number, then acts through the row, file and submit helpers. Replies arrive through the event
// loop, so results of a request are awaited with the QTRY macros. An accepted request or a close
// destroys the sheet, which the tests notice by m_sheet turning null.
class tst_registersenderidsheet : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds these by name: initTestCase runs once, init and cleanup around each test
    // function and each of its data rows. They have to stay private slots to be called.
    void initTestCase();
    void init();
    void cleanup();

    void freshSheet_data();
    void freshSheet();
    void typingIsCutAndCounted();
    void addingAndRemovingRows();
    void previewFollowsTheActiveRow();
    void stepStripFollowsTheRows();
    void checksBeforeSending();
    void nocLimits();
    void sendsOneMultipartRequest();
    void acceptedRequestClosesTheSheet();
    void serverFieldErrors();
    void refusalInASuccessReply();
    void serverErrorOnTheGeneralLine();
    void lostReplySaysItMayBeFiled();
    void onePressOneRequest();
    void closeButtonReportsNothing();

private:
    // The default fee info has no free registrations left, so a test that doesn't care about fees
    // gets the paying variant of the sheet.
    RegisterSenderIdSheet* open(const SenderIdFeeInfo& fee = SenderIdFeeInfo{1500, 0, u"Business"_s});
    // The index counts from zero, while the names the user sees count from one: row(0) is "Sender
    // ID 1". Look the editor up again after a removal, because the rows behind it move up.
    RequestRowEditor* row(int index) const { return m_sheet->rowEditor(index); }
    void typeName(int index, const QString& text) const;
    void attachNoc(const QString& name = u"noc.pdf"_s, const QByteArray& bytes = "%PDF-1.4\n%%EOF\n") const;
    void submit() const { QTest::mouseClick(m_sheet->submitButton(), Qt::LeftButton); }
    int posts() const { return m_portal->requestCount(u"POST", u"sender-ids"); }
    QList<StepIndicator::Step> steps() const { return m_sheet->stepIndicator()->steps(); }

    std::unique_ptr<QTemporaryDir> m_files;
    std::unique_ptr<SignedInPortal> m_portal;
    // Declared after m_portal, so it is destroyed first even without cleanup(); the model it owns
    // was built on the portal's API object.
    std::unique_ptr<QWidget> m_host;
    // Owned by m_host through the QObject parent, so it must not be deleted here and dangles once
    // the host is reset.
    SenderIdsModel* m_model = nullptr;
    // Number the model gave out for the sheet opened last. It lets a test ask the model whether
    // that particular sheet still counts as open.
    quint64 m_presentation = 0;
    // A QPointer, because the sheet goes away by itself after closing. It becomes null then, which
    // is the condition the tests wait for, where a plain pointer would dangle.
    QPointer<RegisterSenderIdSheet> m_sheet;
};

void tst_registersenderidsheet::initTestCase()
{
    installAppFonts();
    // Amounts are compared as finished text such as "LKR 1,500.00". A fixed default locale keeps
    // the machine's regional separators out of anything formatted with it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_registersenderidsheet::init()
{
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid());
    m_portal = std::make_unique<SignedInPortal>();
    QVERIFY(m_portal->isListening());
    m_host = std::make_unique<QWidget>();
    m_host->resize(1200, 800);
    m_host->show();
    m_model = new SenderIdsModel(m_portal->api(), m_host.get());
}

void tst_registersenderidsheet::cleanup()
{
    // Order matters: the host goes first and takes the model and any sheet still open with it, so
    // nothing built on the portal's API outlives the portal. The directory goes last, after the
    // sheet that may still refer to a file in it.
    m_host.reset();
    m_portal.reset();
    m_files.reset();
}

// Presents a sheet connected to the model and remembers it in m_sheet. The host owns it, so a test
// that ends with the sheet still open leaks nothing.
RegisterSenderIdSheet* tst_registersenderidsheet::open(const SenderIdFeeInfo& fee)
{
    m_presentation = m_model->registerSheetPresented();
    // The lambdas outlive this function, so they capture copies. Reading m_presentation through
    // this instead would give them the number of a later sheet if open() were called again.
    SenderIdsModel* model = m_model;
    const quint64 presentation = m_presentation;
    // The callback moves the form and the file on to the model and returns the model's own result,
    // which is how the sheet learns the outcome.
    m_sheet = new RegisterSenderIdSheet(
        fee,
        [model, presentation](FormFields fields, MultipartFile noc) {
            return model->submitRequest(std::move(fields), std::move(noc), presentation);
        },
        m_host.get());
    // The finished signal covers both accepting and rejecting, so the model hears of the dismissal
    // either way. With the model as context object, the connection ends when the model is deleted
    // and the captured pointer is not used after that.
    QObject::connect(m_sheet, &QDialog::finished, m_model, [model, presentation] {
        model->registerSheetDismissed(presentation);
    });
    m_sheet->present();
    return m_sheet;
}

// Replaces the name by key events rather than setText(), so the input's length limit and its
// reaction to typing are part of what is tested. Selecting all and pressing Backspace removes an
// earlier name first.
void tst_registersenderidsheet::typeName(int index, const QString& text) const
{
    QLineEdit* input = row(index)->nameInput();
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Backspace);
    QTest::keyClicks(input, text);
}

// Writes a real file and hands its path straight to the drop zone, without a drag or a file
// dialog. Whether the zone took it is left to the caller to check.
void tst_registersenderidsheet::attachNoc(const QString& name, const QByteArray& bytes) const
{
    m_sheet->nocZone()->accept(writeFile(*m_files, name, bytes));
}

void tst_registersenderidsheet::freshSheet_data()
{
    QTest::addColumn<qint64>("freeRemaining");
    QTest::addColumn<QString>("thirdStep");
    QTest::addColumn<QString>("button");

    // A fresh sheet has one row. With 0 free, that row costs the full 1500, so the strip ends in a
    // payment and the button names the amount; with 1 free, nothing is left to pay.
    QTest::newRow("no free registration") << qint64(0) << u"Payment"_s << u"Submit & pay LKR 1,500.00"_s;
    QTest::newRow("one left") << qint64(1) << u"Submit"_s << u"Submit request"_s;
}

void tst_registersenderidsheet::freshSheet()
{
    QFETCH(qint64, freeRemaining);
    QFETCH(QString, thirdStep);
    QFETCH(QString, button);

    open(SenderIdFeeInfo{1500, freeRemaining, u"Business"_s});
    QCOMPARE(m_sheet->rowEditors().size(), 1);
    QCOMPARE(row(0)->objectName(), u"requestRow:1"_s);
    QCOMPARE(row(0)->accessibleName(), u"Sender ID 1"_s);
    QVERIFY(row(0)->isActiveLook());
    QVERIFY(row(0)->typeOption(u"Transactional"_s)->isChecked());
    QVERIFY(!row(0)->typeOption(u"Promotional"_s)->isChecked());
    QCOMPARE(row(0)->counterText(), u"0/11"_s);
    // The only row cannot be removed. isHidden() looks at the widget's own state, so a hidden
    // parent could not make this pass by accident.
    QVERIFY(row(0)->removeButton()->isHidden());
    QVERIFY(m_sheet->addRowButton()->isVisible());
    // With no name typed, the preview shows its placeholder sender, taken from the same function
    // here so that the wording can change without touching the test.
    QCOMPARE(m_sheet->preview()->displayedSender(), MessagePreview::senderName(std::nullopt));
    QCOMPARE(m_sheet->preview()->bubble()->text(), RegisterSenderIdSheet::transactionalSample);
    // The second value of each pair tells whether the step is done; nothing is on a fresh sheet.
    const QList<StepIndicator::Step> expected{{u"Sender IDs"_s, false}, {u"NOC document"_s, false}, {thirdStep, false}};
    QCOMPARE(steps(), expected);
    QCOMPARE(m_sheet->submitButton()->displayedTitle(), button);
    QVERIFY(m_sheet->submitButton()->isEnabled());
    QVERIFY(!m_sheet->errorMessage());

    // Every control can be found and read out.
    for (QAbstractButton* button : m_sheet->findChildren<QAbstractButton*>()) {
        // Controls hidden inside the sheet, such as the remove button of the only row, are left
        // out because the user cannot reach them.
        if (!button->isVisibleTo(m_sheet))
            continue;
        // Each failure message prints the other name, since the one being checked is empty when
        // the check fails.
        QVERIFY2(!button->objectName().isEmpty(), qPrintable(button->accessibleName()));
        QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(button->objectName()));
    }
    for (QLineEdit* input : m_sheet->findChildren<QLineEdit*>())
        QVERIFY2(!input->accessibleName().isEmpty(), qPrintable(input->objectName()));
}

void tst_registersenderidsheet::typingIsCutAndCounted()
{
    open();
    // Twelve letters are typed, one over the limit, and the final L is dropped.
    QTest::keyClicks(row(0)->nameInput(), u"ABCDEFGHIJKL"_s);
    QCOMPARE(row(0)->nameInput()->text(), u"ABCDEFGHIJK"_s);
    QCOMPARE(row(0)->counterText(), u"11/11"_s);
    QCOMPARE(m_sheet->form().rows().first().name, u"ABCDEFGHIJK"_s);

    // A paste of fifteen keeps eleven.
    row(0)->nameInput()->clear();
    // insert() puts the text in as one piece, as a paste does, without depending on the system
    // clipboard.
    row(0)->nameInput()->insert(u"PASTEDFIFTEENAB"_s);
    QCOMPARE(row(0)->nameInput()->text(), u"PASTEDFIFTE"_s);

    // Eight characters are typed but six are counted: the counter and the preview work on the name
    // without its outer spaces.
    typeName(0, u" MYSHOP "_s);
    QCOMPARE(row(0)->counterText(), u"6/11"_s);
    QCOMPARE(m_sheet->preview()->displayedSender(), u"MYSHOP"_s);
    QVERIFY(steps().at(0).second);

    // Spaces alone trim to an empty name, so the count returns to 0, the first step is undone
    // again and the placeholder sender comes back.
    typeName(0, u"   "_s);
    QCOMPARE(row(0)->counterText(), u"0/11"_s);
    QVERIFY(!steps().at(0).second);
    QCOMPARE(m_sheet->preview()->displayedSender(), MessagePreview::senderName(std::nullopt));
}

void tst_registersenderidsheet::addingAndRemovingRows()
{
    open();
    // Eight additions to the row the sheet starts with make nine, one below the limit.
    for (int i = 2; i <= 9; ++i)
        m_sheet->addRow();
    QCOMPARE(m_sheet->rowEditors().size(), 9);
    QVERIFY(m_sheet->addRowButton()->isVisible());
    // The tenth row comes through the button itself, which then hides: ten rows are the most a
    // request can hold.
    QTest::mouseClick(m_sheet->addRowButton(), Qt::LeftButton);
    QCOMPARE(m_sheet->rowEditors().size(), 10);
    QVERIFY(m_sheet->addRowButton()->isHidden());
    // Every card can be removed now; the titles follow the positions.
    QVERIFY(!row(9)->removeButton()->isHidden());
    // The id stays with a row while its index shifts, so it can prove which row moved up after the
    // second one is removed.
    const QUuid third = row(2)->rowId();
    QTest::mouseClick(row(1)->removeButton(), Qt::LeftButton);
    QCOMPARE(m_sheet->rowEditors().size(), 9);
    QCOMPARE(row(1)->rowId(), third);
    QCOMPARE(row(1)->objectName(), u"requestRow:2"_s);
    QCOMPARE(row(1)->removeButton()->accessibleName(), u"Remove Sender ID 2"_s);
    QVERIFY(m_sheet->addRowButton()->isVisible());

    // Removes the first row again and again, from nine down to one. The id is read anew each time
    // because a different row is first after each removal.
    while (m_sheet->rowEditors().size() > 1)
        m_sheet->removeRow(row(0)->rowId());
    QVERIFY(row(0)->removeButton()->isHidden());
    // The form behind the editors has to shrink with them, since the request is built from its
    // rows.
    QCOMPARE(m_sheet->form().rows().size(), 1);
}

void tst_registersenderidsheet::previewFollowsTheActiveRow()
{
    open();
    typeName(0, u"FIRST"_s);
    QTest::mouseClick(m_sheet->addRowButton(), Qt::LeftButton);
    // The new row is active: empty sender, transactional sample.
    QVERIFY(row(1)->isActiveLook());
    QVERIFY(!row(0)->isActiveLook());
    QCOMPARE(m_sheet->preview()->displayedSender(), MessagePreview::senderName(std::nullopt));

    QTest::mouseClick(row(1)->typeOption(u"Promotional"_s), Qt::LeftButton);
    QVERIFY(row(1)->typeOption(u"Promotional"_s)->isChecked());
    QCOMPARE(m_sheet->preview()->bubble()->text(), RegisterSenderIdSheet::promotionalSample);

    // A click on a card activates it.
    QTest::mouseClick(row(0), Qt::LeftButton, {}, QPoint(6, 6));
    QVERIFY(row(0)->isActiveLook());
    QCOMPARE(m_sheet->preview()->displayedSender(), u"FIRST"_s);
    QCOMPARE(m_sheet->preview()->bubble()->text(), RegisterSenderIdSheet::transactionalSample);

    // Typing a description activates its row too; removing the active row
    // falls back to the first.
    QTest::keyClicks(row(1)->descriptionInput(), u"Offers"_s);
    QVERIFY(row(1)->isActiveLook());
    // Row 1 was made active just before, so this removes the active row and the preview has to
    // find another one to show.
    m_sheet->removeRow(row(1)->rowId());
    QVERIFY(row(0)->isActiveLook());
    QCOMPARE(m_sheet->preview()->displayedSender(), u"FIRST"_s);
}

void tst_registersenderidsheet::stepStripFollowsTheRows()
{
    // Two free registrations cover the first two rows, so the last step stays "Submit". A third
    // row leaves 3 - 2 = 1 to pay at 1,000 and turns it into "Payment".
    open(SenderIdFeeInfo{1000, 2, u"Business"_s});
    QCOMPARE(steps().at(2).first, u"Submit"_s);
    m_sheet->addRow();
    QCOMPARE(steps().at(2).first, u"Submit"_s);
    m_sheet->addRow();
    QCOMPARE(steps().at(2).first, u"Payment"_s);
    QCOMPARE(m_sheet->submitButton()->displayedTitle(), u"Submit & pay LKR 1,000.00"_s);
    QCOMPARE(m_sheet->submitButton()->symbol(), u"lock.fill"_s);
    // The breakdown names all three rows at the full fee and puts the free ones on their own line;
    // just the total has them taken off, (3 - 2) × 1,000.
    QCOMPARE(m_sheet->findChild<PlainLabel*>(u"feeRowsText"_s)->text(), u"3 × LKR 1,000.00"_s);
    QCOMPARE(m_sheet->findChild<PlainLabel*>(u"feeFreeText"_s)->text(), u"2 free · Business"_s);
    QCOMPARE(m_sheet->findChild<PlainLabel*>(u"feeTotalValue"_s)->text(), u"LKR 1,000.00"_s);

    attachNoc();
    QVERIFY(steps().at(1).second);
}

void tst_registersenderidsheet::checksBeforeSending()
{
    open();
    m_sheet->addRow();
    m_sheet->addRow();
    // "Deals" and " DEALS " are the same name once spaces and letter case are ignored. The later
    // row gets the error and the first one stays unmarked.
    typeName(1, u"Deals"_s);
    typeName(2, u" DEALS "_s);
    submit();
    QCOMPARE(row(0)->shownError(), u"Required, max 11 characters."_s);
    QCOMPARE(row(1)->shownError(), std::nullopt);
    QCOMPARE(row(2)->shownError(), u"Listed twice."_s);
    QCOMPARE(m_sheet->nocZone()->error(), u"NOC document is required."_s);
    // Problems found before sending are shown at their fields, and the general line stays empty.
    QVERIFY(!m_sheet->errorMessage());
    // Not saving means no request is under way, so the zero count that follows is not merely a
    // count taken too early.
    QVERIFY(!m_sheet->isSaving());
    QCOMPARE(posts(), 0);

    // Typing clears that row's error; choosing a type does not.
    QTest::mouseClick(row(2)->typeOption(u"Promotional"_s), Qt::LeftButton);
    QVERIFY(row(2)->shownError());
    typeName(2, u"FEST"_s);
    QVERIFY(!row(2)->shownError());
}

void tst_registersenderidsheet::nocLimits()
{
    open();
    FileDropZone* zone = m_sheet->nocZone();
    // Exactly 5 MiB, 5,242,880 bytes, is still accepted. The content is plain filler, so the zone
    // goes by the file's name here and does not look for a PDF inside.
    attachNoc(u"exact.pdf"_s, QByteArray(5 * 1024 * 1024, 'x'));
    QCOMPARE(zone->file()->name, u"exact.pdf"_s);
    // One byte more is refused, and the file attached before stays. The zone can therefore hold a
    // file and an error at the same time.
    attachNoc(u"big.pdf"_s, QByteArray(5 * 1024 * 1024 + 1, 'x'));
    QVERIFY(zone->error());
    QCOMPARE(zone->file()->name, u"exact.pdf"_s);
    attachNoc(u"notes.txt"_s, "hello");
    QCOMPARE(*zone->error(), u"Upload a PDF, PNG, JPG, JPEG file."_s);
    // The extension is matched without regard to case, and accepting a file clears the error left
    // by the refused one.
    attachNoc(u"SCAN.PDF"_s, "%PDF");
    QCOMPARE(zone->file()->name, u"SCAN.PDF"_s);
    QVERIFY(!zone->error());
}

void tst_registersenderidsheet::sendsOneMultipartRequest()
{
    open();
    typeName(0, u" MYSHOP"_s);
    m_sheet->addRow();
    typeName(1, u"DEALS"_s);
    QTest::mouseClick(row(1)->typeOption(u"Promotional"_s), Qt::LeftButton);
    QTest::keyClicks(row(1)->descriptionInput(), u"  Weekly offers "_s);
    // A description of spaces alone counts as none, so row 0 must send no description field at
    // all, not an empty one.
    QTest::keyClicks(row(0)->descriptionInput(), u"   "_s);
    const QByteArray pdf = "%PDF-1.4\n1 0 obj\n%%EOF\n";
    attachNoc(u"noc letter.pdf"_s, pdf);
    // Opening and signing in may already have logged requests. Dropping them makes the first entry
    // read below the POST itself.
    m_portal->demo().clearRequests();
    submit();
    QTRY_VERIFY(!m_sheet);

    QCOMPARE(posts(), 1);
    const PortalRequest& sent = m_portal->demo().requests().first();
    const QList<ReceivedForm::Part> parts = ReceivedForm::of(sent).parts();
    QStringList names;
    QStringList values;
    for (const ReceivedForm::Part& part : parts) {
        names << part.name;
        // The file part adds an empty string, which keeps this list in step with the names; its
        // bytes are compared on their own below.
        values << (part.isFile ? QString() : QString::fromUtf8(part.data));
    }
    // Rows are numbered from zero in the field names and sent in sheet order, with the file last.
    // sender_ids[0][description] is missing because that text was blank.
    QCOMPARE(names, (QStringList{u"sender_ids[0][sender_id]"_s, u"sender_ids[0][type]"_s, u"sender_ids[1][sender_id]"_s,
                                 u"sender_ids[1][type]"_s, u"sender_ids[1][description]"_s, u"noc_file"_s}));
    QCOMPARE(values, (QStringList{u"MYSHOP"_s, u"Transactional"_s, u"DEALS"_s, u"Promotional"_s, u"Weekly offers"_s,
                                  QString()}));
    const ReceivedForm::Part& file = parts.last();
    QVERIFY(file.isFile);
    QCOMPARE(file.fileName, u"noc letter.pdf"_s);
    QCOMPARE(file.contentType, "application/pdf");
    QCOMPARE(file.data, pdf);
}

void tst_registersenderidsheet::acceptedRequestClosesTheSheet()
{
    // With no free registration left, accepting the request makes the portal issue an invoice that
    // has to be paid.
    m_portal->demo().state().freeSenderIdsRemaining = 0;
    QList<qint64> payFor;
    connect(m_model, &SenderIdsModel::payInvoiceRequested, this, [&payFor](qint64 id) { payFor << id; });
    open();
    typeName(0, u"NEWSHOP"_s);
    attachNoc();
    submit();
    // Checked before the event loop runs again, so the reply cannot have arrived yet and the sheet
    // must still be in its sending state.
    QVERIFY(m_sheet->isSaving());
    QCOMPARE(m_sheet->submitButton()->displayedTitle(), u"Submitting…"_s);
    QVERIFY(!m_sheet->submitButton()->isEnabled());
    // The close button stays usable meanwhile.
    QVERIFY(m_sheet->findChild<IconButton*>(u"registerCloseButton"_s)->isEnabled());
    QTRY_VERIFY(!m_sheet);
    // The unpaid invoice waited for the sheet to close, then went to payment.
    const qint64 invoice = m_portal->demo().state().invoices.last().id;
    QCOMPARE(payFor, QList<qint64>{invoice});
    QVERIFY(!m_model->pendingInvoiceId());
}

void tst_registersenderidsheet::serverFieldErrors()
{
    open();
    typeName(0, u"NEWONE"_s);
    m_sheet->addRow();
    typeName(1, u"LANKASPICE"_s);  // registered already
    attachNoc();
    submit();
    QTRY_VERIFY(!m_sheet->isSaving());
    QVERIFY(m_sheet->isVisible());
    QCOMPARE(row(0)->shownError(), std::nullopt);
    QCOMPARE(row(1)->shownError(), u"The sender ID LANKASPICE has already been registered."_s);
    QCOMPARE(m_sheet->errorMessage(), u"The sender ID LANKASPICE has already been registered."_s);
    QVERIFY(m_sheet->findChild<QWidget*>(u"registerErrorLine"_s)->isVisible());
    // What the user entered stays.
    QCOMPARE(row(0)->nameInput()->text(), u"NEWONE"_s);
    QVERIFY(m_sheet->nocZone()->file());

    // The NOC key lands under the drop zone; without a message the general
    // line asks to check the fields.
    m_portal->demo().overrideReply(
        u"POST"_s, u"sender-ids"_s, 422,
        QJsonObject{{u"errors"_s, QJsonObject{{u"noc_file"_s, QJsonArray{u"The NOC must be signed."_s}},
                                              {u"sender_ids.0.type"_s, QJsonArray{u"Bad type."_s}}}}});
    submit();
    // The zone had no error before this attempt, so its appearance shows that the new reply has
    // been handled.
    QTRY_VERIFY(m_sheet->nocZone()->error());
    QCOMPARE(*m_sheet->nocZone()->error(), u"The NOC must be signed."_s);
    QCOMPARE(row(0)->shownError(), u"Bad type."_s);
    // The earlier attempt's server text on row 2 is gone.
    QCOMPARE(row(1)->shownError(), std::nullopt);
    QCOMPARE(m_sheet->errorMessage(), u"Please check the highlighted fields."_s);
}

void tst_registersenderidsheet::refusalInASuccessReply()
{
    QList<qint64> payFor;
    connect(m_model, &SenderIdsModel::payInvoiceRequested, this, [&payFor](qint64 id) { payFor << id; });
    int toasts = 0;
    connect(m_model, &SenderIdsModel::toastRequested, this, [&toasts] { ++toasts; });
    // The status is 200, but success is false. The unpaid invoice is included on purpose: a reply
    // that refuses the request must not lead to a payment, whatever else it carries.
    m_portal->demo().overrideReply(
        u"POST"_s, u"sender-ids"_s, 200,
        QJsonObject{{u"success"_s, false},
                    {u"message"_s, u"Sender ID requests are paused for maintenance."_s},
                    {u"invoice"_s, QJsonObject{{u"id"_s, 77}, {u"status"_s, u"unpaid"_s}, {u"amount"_s, 1500}}}});
    open();
    typeName(0, u"NEWSHOP"_s);
    attachNoc();
    submit();
    // Stops waiting on either outcome. If the sheet had closed, the null check comes first and the
    // next line reports it instead of a null pointer being used.
    QTRY_VERIFY(!m_sheet || !m_sheet->isSaving());
    // Not accepted: the sheet stays with its error, nothing is reported.
    QVERIFY(m_sheet);
    QVERIFY(m_sheet->isVisible());
    QCOMPARE(m_sheet->errorMessage(), u"Sender ID requests are paused for maintenance."_s);
    QVERIFY(!m_model->pendingInvoiceId());
    QCOMPARE(toasts, 0);

    // Without a message: the fixed text.
    m_portal->demo().overrideReply(u"POST"_s, u"sender-ids"_s, 200, QJsonObject{{u"success"_s, false}});
    submit();
    // The previous refusal's text may still be showing, so this waits for the new text rather than
    // for any error.
    QTRY_COMPARE(m_sheet->errorMessage(), SenderIdsModel::refusedText);
    // An invoice is passed on to payment once the sheet closes, so the empty list proves something
    // only after closing.
    m_sheet->close();
    QTRY_VERIFY(!m_sheet);
    QVERIFY(payFor.isEmpty());
}

void tst_registersenderidsheet::serverErrorOnTheGeneralLine()
{
    open();
    typeName(0, u"NEWSHOP"_s);
    attachNoc();
    // Set after the sheet is filled in, so that the fault meets the POST.
    m_portal->demo().setFaults({.next = {PortalFault::ServerError}});
    submit();
    QTRY_COMPARE(m_sheet->errorMessage(), u"The server returned an error (500)."_s);
    QCOMPARE(row(0)->shownError(), std::nullopt);
    QVERIFY(!m_sheet->nocZone()->error());
    // The button works again, so the user can retry without entering anything anew.
    QVERIFY(m_sheet->submitButton()->isEnabled());
}

void tst_registersenderidsheet::lostReplySaysItMayBeFiled()
{
    open();
    typeName(0, u"NEWSHOP"_s);
    attachNoc();
    // The model may have loaded the list before, so the reload is counted from here.
    const int listLoads = m_portal->requestCount(u"GET", u"sender-ids");
    m_portal->demo().setFaults({.next = {PortalFault::Truncated}, .rate = 0});
    submit();
    QTRY_VERIFY(!m_sheet->isSaving());
    // Filed on the server: the sheet says it may be, the list reloads.
    QCOMPARE(m_sheet->errorMessage(), SenderIdsModel::unconfirmedRequest.text());
    // A request is counted before its reply has been read, so the new name is awaited separately
    // after this.
    QTRY_COMPARE(m_portal->requestCount(u"GET", u"sender-ids"), listLoads + 1);
    QTRY_VERIFY(std::any_of(m_model->senderIds().begin(), m_model->senderIds().end(),
                            [](const SenderIdItem& item) { return item.senderId == u"NEWSHOP"; }));
}

void tst_registersenderidsheet::onePressOneRequest()
{
    open();
    typeName(0, u"NEWSHOP"_s);
    attachNoc();
    // The 400 ms delay keeps the first request open while the other attempts are made.
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .slowDelay = 400ms});
    submit();
    submit();
    QTest::keyClick(m_sheet, Qt::Key_Return);
    // A direct call passes by the disabled button, so the sheet itself has to refuse a second
    // start while it is saving.
    m_sheet->startSubmit();
    QTRY_VERIFY(!m_sheet);
    // Counted after the sheet has gone, when a second request would have had time to show up.
    QCOMPARE(posts(), 1);
}

void tst_registersenderidsheet::closeButtonReportsNothing()
{
    QList<qint64> payFor;
    connect(m_model, &SenderIdsModel::payInvoiceRequested, this, [&payFor](qint64 id) { payFor << id; });
    open();
    typeName(0, u"NEWSHOP"_s);
    // Escape leaves through the dialog's reject path with a name already typed, and neither a
    // request nor a payment may follow.
    QTest::keyClick(m_sheet, Qt::Key_Escape);
    QTRY_VERIFY(!m_sheet);
    QCOMPARE(posts(), 0);
    QVERIFY(payFor.isEmpty());
    // The finished handler from open() has told the model, which no longer takes this presentation
    // for an open sheet.
    QVERIFY(!m_model->isRegisterSheetOpen(m_presentation));
}

// The class with Q_OBJECT is declared in this source file, so the generated moc code has to be
// included after it for the test to link.
QTEST_MAIN(tst_registersenderidsheet)
#include "tst_registersenderidsheet.moc"
