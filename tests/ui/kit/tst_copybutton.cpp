/*
 * Clicks and presses real copy buttons and checks what follows: the contents of the system
 * clipboard, the symbol the button shows and the alert sent to assistive technology. The clipboard
 * is shared by the whole process, so a test compares it with a value its own button has just
 * copied. The checkmark goes back on a timer whose length is a constructor argument, kept short in
 * the tests that wait for it.
 */
#include "support/AccessibleDriver.h"
#include "ui/kit/AccessibleControl.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CopyButton.h"
#include "ui/kit/Palette.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

class TestCopyButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installAppFonts(); }

    void defaults()
    {
        CopyButton button(QStringLiteral("x"), QStringLiteral("endpoint"));
        QCOMPARE(button.toolTip().contains(QStringLiteral("Copy endpoint")), true);
        QCOMPARE(button.accessibleName(), QStringLiteral("Copy endpoint"));
        QCOMPARE(button.size(), QSize(24, 24));
        QCOMPARE(button.symbol(), QStringLiteral("doc.on.doc"));
        QCOMPARE(button.symbolColor(), Palette::slate500);
    }

    void copyReplacesTheClipboardAndShowsTheCheckmark_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("account number") << "1234567890";
        QTest::newRow("empty value") << "";
    }
    void copyReplacesTheClipboardAndShowsTheCheckmark()
    {
        QFETCH(QString, value);
        QClipboard* clipboard = QGuiApplication::clipboard();
        // An image beside the text tells a clipboard that was replaced whole from one where only
        // the text was changed. The clipboard takes ownership of this object, so it is not deleted
        // here.
        auto* before = new QMimeData;
        before->setImageData(QImage(4, 4, QImage::Format_RGB32));
        before->setText(QStringLiteral("old"));
        clipboard->setMimeData(before);

        // The 200 ms is how long the checkmark stays: long enough for the checks right after the
        // click, short enough to wait out at the end.
        CopyButton button(value, QStringLiteral("account number"), nullptr, 200ms);
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clipboard->text(), value);
        QVERIFY(!clipboard->mimeData()->hasImage());
        QVERIFY(button.isCopied());
        QCOMPARE(button.symbol(), QStringLiteral("checkmark"));
        QCOMPARE(button.symbolColor(), QColor(0x05, 0x96, 0x69));
        QTRY_VERIFY(!button.isCopied());
        QCOMPARE(button.symbol(), QStringLiteral("doc.on.doc"));
    }

    // "Copied" is spoken as an alert in the button's window, each time; the
    // button keeps its name, so its Press reads the same next time.
    void copiedIsAnnounced()
    {
        QStringList alerts;
        // Other accessibility events pass through here as well, so only an alert from an object
        // with the alert message role is counted.
        setAccessibleEventObserver([&](QAccessibleEvent* event) {
            if (event->type() == QAccessible::Alert && event->accessibleInterface()->role() == QAccessible::AlertMessage)
                alerts.append(event->accessibleInterface()->text(QAccessible::Name));
        });
        QWidget window;
        auto* button = new CopyButton(QStringLiteral("1234"), QStringLiteral("account number"), &window, 100ms);
        window.show();
        QVERIFY(AccessibleDriver::press(button));
        QTRY_COMPARE(alerts, QStringList{QStringLiteral("Copied")});
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1234"));
        QCOMPARE(AccessibleDriver::name(button), QStringLiteral("Copy account number"));
        // The second press comes after the checkmark has gone, so it starts from the same state as
        // the first.
        QTRY_VERIFY(!button->isCopied());
        QVERIFY(AccessibleDriver::press(button));
        QTRY_COMPARE(alerts.size(), 2);
        // The observer refers to the local list of alerts, so it is taken out before that list
        // goes away.
        setAccessibleEventObserver({});
    }

    // A second click copies again but the checkmark still goes back on the
    // first click's schedule.
    void secondClickDoesNotExtendTheCheckmark()
    {
        CopyButton button(QStringLiteral("value"), QStringLiteral("amount"), nullptr, 400ms);
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        bool clickedAgain = false;
        // At 250 ms the checkmark from the first click is still up. The clipboard is overwritten
        // first, so finding "value" there later proves that the second click copied again.
        QTimer::singleShot(250ms, &button, [&] {
            QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
            QTest::mouseClick(&button, Qt::LeftButton);
            clickedAgain = true;
        });
        // Timers come due in the order of their deadlines, however late the
        // machine runs them: the checkmark goes at 400 ms, before a probe at
        // 520 ms, and would go only at 650 ms had the second click extended it.
        std::optional<bool> copiedAtProbe;
        // The state is recorded inside the timer, as the polling below may notice it much later
        // than 520 ms.
        QTimer::singleShot(520ms, Qt::PreciseTimer, &button, [&] { copiedAtProbe = button.isCopied(); });
        QTRY_VERIFY(copiedAtProbe);
        // Without a second click the checkmark would be gone by the probe anyway, and the test
        // would prove nothing.
        QVERIFY(clickedAgain);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("value"));
        QVERIFY(!*copiedAtProbe);
    }

    // Clipboard managers keep no history of a secret; other copies carry no hint.
    void secretCopiesCarryThePasswordManagerHint_data()
    {
        QTest::addColumn<bool>("secret");
        QTest::newRow("secret") << true;
        QTest::newRow("plain") << false;
    }
    void secretCopiesCarryThePasswordManagerHint()
    {
        QFETCH(bool, secret);
        CopyButton button(QStringLiteral("k3y"), QStringLiteral("API key"));
        button.setSecret(secret);
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        // The text must be there in both rows: the hint comes beside it and does not replace it.
        QCOMPARE(data->text(), QStringLiteral("k3y"));
        const QString hint = QStringLiteral("x-kde-passwordManagerHint");
        // The row's flag is itself the expected answer, so a plain copy that carried the hint
        // would fail as well.
        QCOMPARE(data->hasFormat(hint), secret);
        if (secret)
            QCOMPARE(data->data(hint), QByteArray("secret"));
    }

    // The buttons share one clipboard but not the checkmark: clicking the second leaves the first
    // unmarked, though both are on screen.
    void buttonsKeepTheirOwnState()
    {
        CopyButton first(QStringLiteral("one"), QStringLiteral("account number"));
        CopyButton second(QStringLiteral("two"), QStringLiteral("amount"));
        first.show();
        second.show();
        QTest::mouseClick(&second, Qt::LeftButton);
        QVERIFY(second.isCopied());
        QVERIFY(!first.isCopied());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("two"));
    }
};

QTEST_MAIN(TestCopyButton)
#include "tst_copybutton.moc"
