/*
 * Checks the kit's message editor and message preview. The length, limit and error rules are
 * tested through the editor's static functions, with no widget involved; the widget tests then
 * type, paste or set text and read the results from child widgets found by object name. The editor
 * is shown before those checks, since a child of a hidden window never counts as visible. The
 * preview tests read the avatar letter, the sender and the wrapped bubble lines through accessors,
 * without showing the widget. No widget is shared between tests; what can outlast one is the text
 * put on the clipboard.
 */
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/ChatBubble.h"
#include "ui/kit/FieldChrome.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/MessageEditor.h"
#include "ui/kit/MessagePreview.h"
#include "ui/kit/PageBar.h"
#include "ui/kit/Palette.h"
#include "ui/kit/TabularNumberLabel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

namespace {
const QColor accent(0x63, 0x66, 0xF1);
// The page bar and the counter take this red over the limit; the field border turns a lighter red
// of its own.
const QColor red(0xEF, 0x44, 0x44);

// The letter a is in the GSM basic alphabet, so `length` is also the count the editor shows.
QString gsm(int length)
{
    return QString(length, QLatin1Char('a'));
}

// `length` UTF-16 units with one character outside the GSM alphabet.
QString unicode(int length)
{
    // U+0DB8 takes a single UTF-16 unit, so the run of letters is one shorter. `length` must be at
    // least 1: with 0 the result would still hold this character.
    return QStringLiteral("\u0DB8") + QString(length - 1, QLatin1Char('a'));
}
} // namespace

class TestMessageEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installAppFonts(); }

    void rules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("showsError");
        // Units used, units per page, pages. The second figure drops once one page is not enough:
        // 161 GSM units no longer fit into 160, so they are divided by 153 and rounded up to 2
        // pages.
        QTest::addColumn<QString>("counter");
        // Stops at 5 however long the text is, so from the sixth page on it no longer follows the
        // page count.
        QTest::addColumn<int>("lit");
        QTest::addColumn<bool>("overLimit");
        QTest::addColumn<QString>("error");
        // An empty text still counts as 1 page but lights no segment, so the lit count cannot be
        // taken from the page count alone.
        QTest::newRow("empty") << QString() << false << "0/160 · 1 page" << 0 << false << "";
        QTest::newRow("empty, flagged") << QString() << true << "0/160 · 1 page" << 0 << false << "Type a message.";
        QTest::newRow("a space is not empty") << " " << true << "1/160 · 1 page" << 1 << false << "";
        QTest::newRow("160 GSM") << gsm(160) << false << "160/160 · 1 page" << 1 << false << "";
        QTest::newRow("161 GSM") << gsm(161) << false << "161/153 · 2 pages" << 2 << false << "";
        QTest::newRow("765 GSM, five pages") << gsm(765) << false << "765/153 · 5 pages" << 5 << false << "";
        // 765 is 5 x 153 and fills the fifth page to the last unit; one unit more opens page 6 and
        // passes the limit.
        QTest::newRow("766 GSM, six pages")
            << gsm(766) << false << "766/153 · 6 pages" << 5 << true << "Message exceeds the maximum length of 5 pages.";
        QTest::newRow("over limit wins over flagged")
            << gsm(766) << true << "766/153 · 6 pages" << 5 << true << "Message exceeds the maximum length of 5 pages.";
        // One character outside the GSM alphabet puts the whole text under smaller limits: 70
        // units on a single page, but 67 a page as soon as there are 71, which makes 2 pages.
        QTest::newRow("70 Unicode units") << unicode(70) << false << "70/70 · 1 page" << 1 << false << "";
        QTest::newRow("71 Unicode units") << unicode(71) << false << "71/67 · 2 pages" << 2 << false << "";
        // The bracket takes two septets in the GSM encoding, yet the counter must show 1.
        QTest::newRow("extension character counts once in the length") << "[" << false << "1/160 · 1 page" << 1 << false << "";
        // 1530 / 153 is 10 pages; the bar stays at 5 and the count gets no thousands separator.
        QTest::newRow("no grouping in large counts") << gsm(1530) << false << "1530/153 · 10 pages" << 5 << true
                                                    << "Message exceeds the maximum length of 5 pages.";
    }
    void rules()
    {
        QFETCH(QString, text);
        QFETCH(bool, showsError);
        QFETCH(QString, counter);
        QFETCH(int, lit);
        QFETCH(bool, overLimit);
        QFETCH(QString, error);
        const SmsPartCount count = smsPartCount(text);
        QCOMPARE(MessageEditor::counterText(count), counter);
        QCOMPARE(MessageEditor::litSegments(text, count), lit);
        QCOMPARE(MessageEditor::isOverLimit(count), overLimit);
        // A missing error is read as an empty string, which is how the rows without an error state
        // it.
        QCOMPARE(MessageEditor::errorText(text, count, showsError).value_or(QString()), error);
    }

    void typingUpdatesTheCounterRow()
    {
        MessageEditor editor(QStringLiteral("Type your message..."), accent);
        editor.resize(480, 240);
        editor.show();
        auto* edit = editor.findChild<QPlainTextEdit*>(QStringLiteral("messageEditorText"));
        auto* counter = editor.findChild<TabularNumberLabel*>(QStringLiteral("messageEditorCounter"));
        auto* bar = editor.findChild<PageBar*>(QStringLiteral("messageEditorPageBar"));
        auto* badge = editor.findChild<CapsuleBadge*>(QStringLiteral("messageEditorUnicode"));
        auto* error = editor.findChild<FieldError*>(QStringLiteral("messageEditorError"));
        auto* chrome = editor.findChild<FieldChrome*>();
        // The children are looked up by object name, so renaming one in the editor makes its
        // pointer null. This ends the test before a null pointer is used.
        QVERIFY(edit && counter && bar && badge && error && chrome);
        QCOMPARE(edit->placeholderText(), QStringLiteral("Type your message..."));
        QCOMPARE(MessageEditor::limitText(), QStringLiteral("Max 5 pages"));

        QCOMPARE(counter->text(), QStringLiteral("0/160 · 1 page"));
        QCOMPARE(bar->litCount(), 0);
        QVERIFY(!badge->isVisible());
        QVERIFY(!error->isVisible());
        QCOMPARE(chrome->borderColor(), Palette::slate200);

        // Attached before typing, so the five keys of "Hello" must give five signals, one for each
        // key.
        QSignalSpy changed(&editor, &MessageEditor::textChanged);
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("Hello"));
        QCOMPARE(changed.size(), 5);
        QCOMPARE(editor.text(), QStringLiteral("Hello"));
        QCOMPARE(counter->text(), QStringLiteral("5/160 · 1 page"));
        QCOMPARE(bar->litCount(), 1);
        QCOMPARE(bar->litColor(), accent);
        QCOMPARE(counter->color(), Palette::slate500);

        QTest::keyClick(edit, Qt::Key_Space);
        // "Hello", the space and this character make 7 units. The one character alone moves the
        // limit from 160 to 70 and brings up the badge.
        edit->insertPlainText(QStringLiteral("\u0DB8"));
        QVERIFY(badge->isVisible());
        QCOMPARE(counter->text(), QStringLiteral("7/70 · 1 page"));

        // Six pages: the bar is full and turns from the accent to red, and the counter, error and
        // border must follow within this call, as no event loop runs before the checks.
        editor.setText(gsm(766));
        QCOMPARE(bar->litCount(), 5);
        QCOMPARE(bar->litColor(), red);
        QCOMPARE(counter->color(), red);
        QCOMPARE(counter->font().weight(), QFont::DemiBold);
        QVERIFY(error->isVisible());
        QCOMPARE(chrome->borderColor(), QColor(0xF8, 0x71, 0x71));
    }

    // What is sent and counted is what was typed or pasted: a no-break space
    // or a pasted line separator stays; a line break typed is "\n".
    void sendsWhatWasTyped_data()
    {
        // Each row fills either `typed` or `pasted` and leaves the other empty; `text` is what the
        // editor must then return.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unicode");
        // QTextDocument::toPlainText() turns a no-break space into a plain one and a line
        // separator into a newline, so its result cannot be used as it is. Both characters lie
        // outside the GSM alphabet, hence a Unicode count.
        QTest::newRow("no-break space pasted") << "" << "Rs.\u00A0500" << "Rs.\u00A0500" << true;
        QTest::newRow("line separator pasted") << "" << "one\u2028two" << "one\u2028two" << true;
        QTest::newRow("newline pasted") << "" << "one\ntwo" << "one\ntwo" << false;
        QTest::newRow("CR LF pasted is one break") << "" << "one\r\ntwo" << "one\ntwo" << false;
        QTest::newRow("paragraph separator pasted is a break") << "" << "one\u2029two" << "one\ntwo" << false;
        QTest::newRow("Return typed") << "one\rtwo" << "" << "one\ntwo" << false;
        // Shift+Return puts U+2028 into a QPlainTextEdit, the very character that must stay when
        // pasted. The two have to be told apart by how they came in.
        QTest::newRow("Shift+Return typed") << "one\u2028two" << "" << "one\ntwo" << false;
    }

    void sendsWhatWasTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, text);
        QFETCH(bool, unicode);
        MessageEditor editor(QString(), accent);
        editor.show();
        auto* edit = editor.findChild<QPlainTextEdit*>(QStringLiteral("messageEditorText"));
        edit->setFocus();
        // In `typed`, "\r" stands for Return and U+2028 for Shift+Return.
        for (const QChar c : typed) {
            if (c == u'\r')
                QTest::keyClick(edit, Qt::Key_Return);
            else if (c == QChar::LineSeparator)
                QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
            else
                QTest::keyClicks(edit, QString(c));
        }
        if (!pasted.isEmpty()) {
            // Replaces whatever is on the clipboard. paste() then takes the widget's own route for
            // pasted text, which insertPlainText() would bypass.
            QGuiApplication::clipboard()->setText(pasted);
            edit->paste();
        }
        QCOMPARE(editor.text(), text);
        // The count follows the same text.
        const SmsPartCount count = smsPartCount(text);
        // Counted from the expected text, not from the editor, so the counter and the badge are
        // held to a result of their own.
        QCOMPARE(count.isUnicode, unicode);
        QCOMPARE(editor.findChild<TabularNumberLabel*>(QStringLiteral("messageEditorCounter"))->text(),
                 MessageEditor::counterText(count));
        QCOMPARE(editor.findChild<CapsuleBadge*>(QStringLiteral("messageEditorUnicode"))->isVisible(), unicode);
        // And what is set is what is read back.
        editor.setText(text);
        QCOMPARE(editor.text(), text);
    }

    void showsErrorMarksOnlyAnEmptyText()
    {
        MessageEditor editor(QString(), accent);
        editor.show();
        auto* error = editor.findChild<FieldError*>(QStringLiteral("messageEditorError"));
        auto* chrome = editor.findChild<FieldChrome*>();
        editor.setShowsError(true);
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), QStringLiteral("Type a message."));
        QVERIFY(chrome->isInvalid());
        // The flag stays set: the error goes because the text is no longer empty, and a single
        // space is enough for that. The border must follow the error.
        editor.setText(QStringLiteral(" "));
        QVERIFY(!error->isVisible());
        QVERIFY(!chrome->isInvalid());
    }

    void previewTexts_data()
    {
        QTest::addColumn<std::optional<QString>>("sender");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("name");
        // No sender and an empty sender differ: the first shows "Sender ID" with the letter S, the
        // second neither a name nor a letter.
        QTest::newRow("no sender") << std::optional<QString>() << "S" << "Sender ID";
        QTest::newRow("MYSHOP") << std::optional<QString>(QStringLiteral("MYSHOP")) << "M" << "MYSHOP";
        QTest::newRow("lower case stays") << std::optional<QString>(QStringLiteral("pellix")) << "p" << "pellix";
        QTest::newRow("empty sender, no letter") << std::optional<QString>(QString()) << "" << "";
        // U+1F600 is a surrogate pair, so the letter must be two UTF-16 units long; taking just
        // the first QChar would leave half a character.
        QTest::newRow("one character of two units") << std::optional<QString>(QStringLiteral("\U0001F600shop"))
                                                    << "\U0001F600" << "\U0001F600shop";
    }
    void previewTexts()
    {
        QFETCH(std::optional<QString>, sender);
        QFETCH(QString, letter);
        QFETCH(QString, name);
        MessagePreview preview(sender, QStringLiteral("Hi"), accent);
        QCOMPARE(preview.displayedAvatarLetter(), letter);
        QCOMPARE(preview.displayedSender(), name);
    }

    void previewBubble()
    {
        // With an empty message the bubble shows a hint, in a lighter colour that tells it from a
        // real message.
        MessagePreview preview(std::nullopt, QString(), accent);
        preview.resize(320, 300);
        QCOMPARE(preview.bubble()->text(), QStringLiteral("Your message will appear here."));
        QCOMPARE(preview.bubble()->textColor(), Palette::slate400);

        // Raw text: spaces are a message.
        preview.setMessage(QStringLiteral("  "));
        QCOMPARE(preview.bubble()->text(), QStringLiteral("  "));
        QCOMPARE(preview.bubble()->textColor(), Palette::slate900);

        QStringList lines;
        for (int i = 1; i <= 20; ++i)
            lines.append(QStringLiteral("Line %1").arg(i));
        preview.setMessage(lines.join(QLatin1Char('\n')));
        // Twenty lines are cut to the maximum. The eighth is the last one kept and carries the
        // ellipsis, so it is matched by its start and its end.
        const QStringList shown = preview.bubble()->displayedLines(296);
        QCOMPARE(shown.size(), ChatBubble::maxLines);
        QCOMPARE(shown.first(), QStringLiteral("Line 1"));
        QVERIFY(shown.last().startsWith(QStringLiteral("Line 8")));
        QVERIFY(shown.last().endsWith(QChar(0x2026)));

        // Eight lines fit exactly: no ellipsis.
        preview.setMessage(lines.mid(0, 8).join(QLatin1Char('\n')));
        QCOMPARE(preview.bubble()->displayedLines(296).last(), QStringLiteral("Line 8"));

        // A long single line wraps within the card.
        preview.setMessage(QString(QStringLiteral("word ")).repeated(40).trimmed());
        // Forty words of five characters, less the last space, are 199 characters without a line
        // break, so more than one line can come only from wrapping.
        const QStringList wrapped = preview.bubble()->displayedLines(296);
        QVERIFY(wrapped.size() > 2);
        QVERIFY(wrapped.size() <= ChatBubble::maxLines);
    }
};

// Creates the application object before the tests run; the widgets and the clipboard need it.
QTEST_MAIN(TestMessageEditor)
#include "tst_messageeditor.moc"
