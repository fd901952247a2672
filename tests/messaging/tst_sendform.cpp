// The send form on its own, with a scripted send in place of the page: its
// checks, its sender choice, and what it does with the page's answer.
#include "SendFormDriver.h"

#include "ui/kit/AppFont.h"

#include <QSignalSpy>

#include <QCoroSignal>

#include <memory>

namespace {

// Stands in for the page's send: records each payload and answers only when
// told to (the waiting sends resume from the event loop).
class SendGate : public QObject
{
    Q_OBJECT
public:
    // Payloads in order of arrival. They stay after the answer, until cleanup() clears them.
    QList<SMSSendForm::Payload> payloads;
    // Sends now suspended in send(). Tests poll it for 0 to know that an answer has got through.
    int waiting = 0;

    // The returned callable keeps a pointer to this gate, so the gate must outlive each form that
    // holds it.
    SMSSendForm::SendAction action()
    {
        return [this](SMSSendForm::Payload payload) { return send(std::move(payload)); };
    }

    void answer(bool sent)
    {
        // Stored before the signal, since a resumed send reads m_answer. If several sends wait,
        // they all get this one answer.
        m_answer = sent;
        emit answered();
    }

signals:
    void answered();

private:
    // A QCoro task runs at once up to its first suspension, so the payload is recorded and waiting
    // raised by the time the caller gets the task back. Tests can therefore check both right after
    // a press. The payload is taken by value and lives in the coroutine frame.
    QCoro::Task<bool> send(SMSSendForm::Payload payload)
    {
        payloads.append(payload);
        ++waiting;
        co_await qCoro(this, &SendGate::answered);
        --waiting;
        co_return m_answer;
    }

    bool m_answer = false;
};

} // namespace

// Each test gets a form from make(), works it through a SendFormDriver and compares what the
// widgets show or what the gate recorded. The single gate is shared by all tests and rows, so
// cleanup() has to bring it back to no waiting sends and no payloads. The _data() functions supply
// rows whose values follow the order of their addColumn() calls.
class tst_sendform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installAppFonts(); }
    void cleanup();

    void liveStateBeforeTheFirstPress();
    void checksAfterTheFirstPress_data();
    void checksAfterTheFirstPress();
    void senderFollowsTheList_data();
    void senderFollowsTheList();
    void answerOfThePage_data();
    void answerOfThePage();
    void readOnlyWhileSending();
    void focusReturnsToTheButton_data();
    void focusReturnsToTheButton();
    void formGoneBeforeTheAnswer();

private:
    // Replaces the previous form. The driver is given a plain pointer to it, so a driver must not
    // be used after m_form is reset or make() is called again.
    SendFormDriver make(SMSKind kind, const QList<SenderOption>& list)
    {
        m_form = std::make_unique<SMSSendForm>(kind, list, m_gate.action());
        m_form->resize(560, 900);
        m_form->show();
        return SendFormDriver{m_form.get()};
    }

    // Declared before m_form so that it is destroyed after it: the form's send action points into
    // this gate.
    SendGate m_gate;
    std::unique_ptr<SMSSendForm> m_form;
};

void tst_sendform::cleanup()
{
    // A send still waiting would keep its coroutine frame alive.
    if (m_gate.waiting > 0) {
        // Done while the form still exists, and with false so that a waiting send ends as refused.
        // The resume comes from the event loop, which QTRY_COMPARE keeps running until the count
        // is 0.
        m_gate.answer(false);
        QTRY_COMPARE(m_gate.waiting, 0);
    }
    m_gate.payloads.clear();
    m_form.reset();
}

void tst_sendform::liveStateBeforeTheFirstPress()
{
    const SendFormDriver f = make(SMSKind::transactional, {});
    // No senders: placeholder and amber note show at once, no red line.
    QCOMPARE(f.picker()->displayedText(), u"No sender IDs available"_s);
    QCOMPARE(f.senderNote(), u"No active transactional sender ID on this account yet."_s);
    QCOMPARE(f.senderCount(), u"0 senders"_s);

    // The third digit, 3, makes the number invalid. Before the first press only the status symbol
    // says so; the red frame and the error line stay away.
    f.typePhone(u"0731234567"_s);
    auto* status = f.part<SymbolLabel>(u"phoneNumberStatus"_s);
    QVERIFY(status->isVisibleTo(f.form));
    QCOMPARE(status->symbol(), u"xmark.circle.fill"_s);
    QVERIFY(!f.phoneChrome()->isInvalid());
    QCOMPARE(f.phoneError(), QString());

    // An empty field is neither right nor wrong, so the symbol hides.
    f.phone()->clear();
    QVERIFY(!status->isVisibleTo(f.form));
    f.typePhone(u"0771234567"_s);
    QCOMPARE(status->symbol(), u"checkmark.circle.fill"_s);
    QVERIFY(f.phoneChrome()->isValid());
    // The message is still empty here, but a missing message is reported only after a press.
    QCOMPARE(f.messageError(), QString());
    QCOMPARE(f.button()->displayedTitle(), u"Send Transactional SMS"_s);
}

void tst_sendform::checksAfterTheFirstPress_data()
{
    QTest::addColumn<QString>("typed");
    // Used as a switch: 0 means an empty list, any other value the fixed pair MYSHOP and ALERTS.
    QTest::addColumn<int>("senderCount");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("phoneError");
    QTest::addColumn<QString>("senderError");
    QTest::addColumn<QString>("messageError");
    QTest::addColumn<QString>("sentPhone"); // empty: nothing sent

    const QString tooLong = u"Message exceeds the maximum length of 5 pages."_s;
    // A non-empty sender error also tells the test to leave the sender unchosen.
    QTest::newRow("everything missing") << "" << 2 << "" << "Enter a phone number." << "Select a sender ID."
                                        << "Type a message." << "";
    QTest::newRow("third digit 3") << "0731234567" << 2 << "Hi" << "Enter a valid Sri Lankan mobile number." << ""
                                   << "" << "";
    QTest::newRow("third digit 9, international") << "+94791234567" << 2 << "Hi"
                                                  << "Enter a valid Sri Lankan mobile number." << "" << "" << "";
    QTest::newRow("no senders: the amber note only") << "0771234567" << 0 << "Hi" << "" << "" << "" << "";
    // A GSM text in several pages holds 153 characters per page, so 5 x 153 = 765 still fits and
    // 766 needs a sixth page.
    QTest::newRow("six pages") << "0771234567" << 2 << gsmText(766) << "" << "" << tooLong << "";
    QTest::newRow("five pages") << "0771234567" << 2 << gsmText(765) << "" << "" << "" << "0771234567";
    // Spaces count as a message and are sent unchanged.
    QTest::newRow("only spaces") << "0771234567" << 2 << "   " << "" << "" << "" << "0771234567";
    // Whitespace around the number is dropped before sending, while the next row shows that the
    // +94 form is kept and not rewritten to a leading 0.
    QTest::newRow("spaces and tab around the number") << " 0771234567\t" << 2 << "Hi" << "" << "" << ""
                                                      << "0771234567";
    QTest::newRow("international") << "+94771234567" << 2 << "Hi" << "" << "" << "" << "+94771234567";
}

void tst_sendform::checksAfterTheFirstPress()
{
    QFETCH(QString, typed);
    QFETCH(int, senderCount);
    QFETCH(QString, message);
    QFETCH(QString, phoneError);
    QFETCH(QString, senderError);
    QFETCH(QString, messageError);
    QFETCH(QString, sentPhone);

    const auto list = senderCount ? senders({{12, u"MYSHOP"_s}, {15, u"ALERTS"_s}}) : QList<SenderOption>{};
    const SendFormDriver f = make(SMSKind::promotional, list);
    f.pastePhone(typed);
    // With two senders nothing is preselected, so leaving the picker alone is enough to provoke
    // the sender error. Otherwise index 1 picks ALERTS, whose id 15 is expected in the payload
    // below.
    if (senderCount && !senderError.isEmpty())
        QVERIFY(!f.form->senderId());
    else if (senderCount)
        f.choose(1);
    f.setMessage(message);
    // Nothing red before the press, except the editor's own over-length line.
    QCOMPARE(f.phoneError(), QString());
    QCOMPARE(f.senderError(), QString());
    // The 766-character row already shows its error here; the empty message of the first row does
    // not, as that check waits for the press.
    QCOMPARE(f.messageError(), message.size() > 765 ? messageError : QString());

    f.press();
    QVERIFY(f.form->isTouched());
    QCOMPARE(f.phoneError(), phoneError);
    QCOMPARE(f.phoneChrome()->isInvalid(), !phoneError.isEmpty());
    QCOMPARE(f.senderError(), senderError);
    // Without senders the picker is marked invalid although the sender error line stays empty; the
    // note explains the state instead.
    QCOMPARE(f.picker()->isInvalid(), !senderError.isEmpty() || senderCount == 0);
    QCOMPARE(f.messageError(), messageError);
    if (senderCount == 0)
        QCOMPARE(f.senderNote(), u"No active promotional sender ID on this account yet."_s);

    // In the rows that send, the gate is never answered here, so the send is still waiting when
    // the test ends and cleanup() finishes it.
    if (sentPhone.isEmpty()) {
        QVERIFY(m_gate.payloads.isEmpty());
    } else {
        QCOMPARE(m_gate.payloads.size(), 1);
        QCOMPARE(m_gate.payloads.first(), (SMSSendForm::Payload{sentPhone, 15, message}));
    }
}

void tst_sendform::senderFollowsTheList_data()
{
    QTest::addColumn<QList<SenderOption>>("first");
    QTest::addColumn<int>("chosenIndex"); // -1: no choice by the user
    QTest::addColumn<QList<SenderOption>>("second");
    // Empty when no sender is selected.
    QTest::addColumn<std::optional<qint64>>("selection");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("count");

    const auto two = senders({{1, u"ONE"_s}, {2, u"TWO"_s}});
    const auto three = senders({{1, u"ONE"_s}, {2, u"TWO"_s}, {3, u"THREE"_s}});
    // The same list twice: the refresh must not disturb the preselection.
    QTest::newRow("sole sender preselected") << senders({{12, u"MYSHOP"_s}}) << -1 << senders({{12, u"MYSHOP"_s}})
                                             << std::optional<qint64>(12) << "MYSHOP" << "1 sender";
    QTest::newRow("two senders, none chosen") << two << -1 << two << std::optional<qint64>() << "Select sender ID…"
                                              << "2 senders";
    // TWO (index 1) is chosen and then missing from the new list. Two others remain, so the form
    // does not pick one and falls back to the placeholder.
    QTest::newRow("choice leaves, two remain") << three << 1 << senders({{1, u"ONE"_s}, {3, u"THREE"_s}})
                                               << std::optional<qint64>() << "Select sender ID…" << "2 senders";
    // The chosen TWO goes, and ONE is now the only entry, so it is selected as a sole sender would
    // be.
    QTest::newRow("choice leaves, one remains") << two << 1 << senders({{1, u"ONE"_s}}) << std::optional<qint64>(1)
                                                << "ONE" << "1 sender";
    // The choice follows the id and not the position: TWO moves from index 1 to index 0 and stays
    // selected.
    QTest::newRow("choice still listed") << two << 1 << senders({{2, u"TWO"_s}, {3, u"THREE"_s}})
                                         << std::optional<qint64>(2) << "TWO" << "2 senders";
    QTest::newRow("refresh brings a sole sender") << QList<SenderOption>{} << -1 << senders({{7, u"LATE"_s}})
                                                  << std::optional<qint64>(7) << "LATE" << "1 sender";
    QTest::newRow("empty list clears the choice") << two << 0 << QList<SenderOption>{} << std::optional<qint64>()
                                                  << "No sender IDs available" << "0 senders";
    // 5,000,000,000 is above 4,294,967,295, the largest unsigned 32-bit value. An id cut to 32
    // bits anywhere on the way would come back as 705,032,704.
    QTest::newRow("ids beyond 32 bits") << senders({{5'000'000'000, u"BIG"_s}, {2, u"TWO"_s}}) << 0
                                        << senders({{5'000'000'000, u"BIG"_s}, {2, u"TWO"_s}})
                                        << std::optional<qint64>(5'000'000'000) << "BIG" << "2 senders";
}

void tst_sendform::senderFollowsTheList()
{
    QFETCH(QList<SenderOption>, first);
    QFETCH(int, chosenIndex);
    QFETCH(QList<SenderOption>, second);
    QFETCH(std::optional<qint64>, selection);
    QFETCH(QString, shown);
    QFETCH(QString, count);

    const SendFormDriver f = make(SMSKind::transactional, first);
    // With -1 the form keeps whatever its constructor selected: the sole sender, or nothing.
    if (chosenIndex >= 0)
        f.choose(chosenIndex);
    f.form->setSenders(second);
    QCOMPARE(f.form->senderId(), selection);
    QCOMPARE(f.picker()->displayedText(), shown);
    QCOMPARE(f.senderCount(), count);
    // The preview names the chosen sender.
    QCOMPARE(f.part<MessagePreview>(u"messagePreview"_s)->displayedSender(),
             selection ? shown : u"Sender ID"_s);
}

void tst_sendform::answerOfThePage_data()
{
    QTest::addColumn<bool>("sent");
    QTest::addColumn<int>("senderCount");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<std::optional<qint64>>("senderAfter");

    // A sole sender is still selected after the form is cleared, whereas a choice between two has
    // to be made again.
    QTest::newRow("sent, sole sender stays") << true << 1 << true << std::optional<qint64>(12);
    QTest::newRow("sent, choice cleared") << true << 2 << true << std::optional<qint64>();
    QTest::newRow("refused, all kept") << false << 2 << false << std::optional<qint64>(15);
}

void tst_sendform::answerOfThePage()
{
    QFETCH(bool, sent);
    QFETCH(int, senderCount);
    QFETCH(bool, cleared);
    QFETCH(std::optional<qint64>, senderAfter);

    const auto list = senderCount == 1 ? senders({{12, u"MYSHOP"_s}}) : senders({{12, u"MYSHOP"_s}, {15, u"ALERTS"_s}});
    const SendFormDriver f = make(SMSKind::transactional, list);
    // The last entry is chosen: index 0 (id 12) for one sender, index 1 (id 15) for two.
    f.fill(u"0771234567"_s, senderCount - 1, u"Hello"_s);
    // A first press with an error marks the form; the second one sends.
    f.phone()->setText(u"07712"_s);
    f.press();
    QCOMPARE(f.phoneError(), u"Enter a valid Sri Lankan mobile number."_s);
    f.phone()->setText(u"0771234567"_s);
    // Once the form is touched its checks follow the text, so the error goes as soon as the number
    // is right, without another press.
    QCOMPARE(f.phoneError(), QString());
    f.press();
    // Exactly one waiting send also proves that the first press, with the bad number, sent
    // nothing.
    QCOMPARE(m_gate.waiting, 1);

    m_gate.answer(sent);
    QTRY_COMPARE(m_gate.waiting, 0);
    QCOMPARE(f.phone()->text(), cleared ? QString() : u"0771234567"_s);
    QCOMPARE(f.form->message(), cleared ? QString() : u"Hello"_s);
    // The touched mark is taken back together with the fields; if it stayed, the emptied form
    // would at once show its errors for missing input. After a refusal it stays.
    QCOMPARE(f.form->isTouched(), !cleared);
    QCOMPARE(f.form->senderId(), senderAfter);
    // Cleared: no error line for the now empty fields.
    QCOMPARE(f.phoneError(), QString());
    QCOMPARE(f.messageError(), QString());
}

void tst_sendform::readOnlyWhileSending()
{
    const SendFormDriver f = make(SMSKind::promotional, senders({{12, u"MYSHOP"_s}, {15, u"ALERTS"_s}}));
    f.fill(u"0771234567"_s, 0, u"Offer"_s);
    // The busy state is set directly, with no send started, so the gate stays empty throughout
    // this test.
    f.form->setSending(true);
    QVERIFY(f.phone()->isReadOnly());
    QVERIFY(f.message()->isReadOnly());
    QVERIFY(!f.picker()->isEnabled());
    QVERIFY(!f.button()->isEnabled());
    QCOMPARE(f.button()->displayedTitle(), u"Sending..."_s);
    // The two text fields are read-only rather than disabled, so the keys are really typed at them
    // and must leave the text as it is.
    QTest::keyClicks(f.phone(), u"99"_s);
    QTest::keyClicks(f.message(), u" now"_s);
    QCOMPARE(f.phone()->text(), u"0771234567"_s);
    QCOMPARE(f.form->message(), u"Offer"_s);
    // A press while busy sends nothing.
    QCoro::waitFor(f.form->submit());
    QVERIFY(m_gate.payloads.isEmpty());

    f.form->setSending(false);
    QVERIFY(!f.phone()->isReadOnly() && !f.message()->isReadOnly() && f.picker()->isEnabled());
    QCOMPARE(f.button()->displayedTitle(), u"Send Promotional SMS"_s);
}

void tst_sendform::focusReturnsToTheButton_data()
{
    QTest::addColumn<bool>("movedMeanwhile");
    QTest::newRow("left alone") << false;
    QTest::newRow("moved by the person") << true;
}

void tst_sendform::focusReturnsToTheButton()
{
    QFETCH(bool, movedMeanwhile);
    const SendFormDriver f = make(SMSKind::transactional, senders({{12, u"MYSHOP"_s}}));
    // A widget reports focus only while its window is active, so the hasFocus() checks need this
    // wait first.
    QApplication::setActiveWindow(f.form);
    QVERIFY(QTest::qWaitForWindowActive(f.form, PellixTest::patienceMs));
    f.button()->setFocus();
    QVERIFY(f.button()->hasFocus());

    // The busy button is disabled, so the focus goes elsewhere meanwhile.
    f.form->setSending(true);
    QVERIFY(!f.button()->hasFocus());
    // The message field can take the focus while busy because it is only read-only.
    if (movedMeanwhile)
        f.message()->setFocus();
    f.form->setSending(false);
    // The button gets the focus back only if nobody moved it: left alone it returns to the button,
    // moved to the message field it stays there.
    QCOMPARE(f.button()->hasFocus(), !movedMeanwhile);
    QCOMPARE(f.message()->hasFocus(), movedMeanwhile);
}

void tst_sendform::formGoneBeforeTheAnswer()
{
    const SendFormDriver f = make(SMSKind::transactional, senders({{12, u"MYSHOP"_s}}));
    f.fill(u"0771234567"_s, 0, u"Bye"_s);
    f.press();
    QCOMPARE(m_gate.waiting, 1);
    // From here on f points to a destroyed form and must not be used. The suspended send lives on
    // in the gate.
    m_form.reset();
    // The send ends after its form: nothing of the form is touched.
    m_gate.answer(true);
    QTRY_COMPARE(m_gate.waiting, 0);
}

// The moc file is included below because classes with Q_OBJECT, the gate among them, are declared
// in this source file and not in a header.
QTEST_MAIN(tst_sendform)
#include "tst_sendform.moc"
