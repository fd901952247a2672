// The confirmation alert itself: wide enough for a sentence a line, no icons
// on its buttons, the destructive button marked, Cancel the safe default.
#include "ui/kit/AppFont.h"
#include "ui/kit/ConfirmDialogs.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_confirmdialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installAppFonts(); }
    void alertFitsItsMessage_data();
    void alertFitsItsMessage();
    void answersWithTheButtonPressed();
};

// In the first two rows ". " occurs once, between the sentences, so one line break is expected; in
// the last it does not occur, as the closing full stop has no space after it.
void tst_confirmdialogs::alertFitsItsMessage_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("two sentences") << u"The group and its 120 number(s) are removed. Your contacts aren't affected."_s;
    QTest::newRow("a short and a long one")
        << u"This immediately invalidates your current key. Any integration still using it will stop working until "
           "you update it with the new key."_s;
    QTest::newRow("one sentence") << u"It cannot be undone."_s;
}

void tst_confirmdialogs::alertFitsItsMessage()
{
    QFETCH(QString, message);
    QWidget window;
    window.resize(1000, 640);
    window.show();
    QMessageBox* box = ConfirmDialogs::makeBox(&window, {u"Delete \"Retail\"?"_s, message, u"Delete Group"_s, true});
    box->show();
    // The label's height is compared below, and it means something only once the box is on screen
    // and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(box, PellixTest::patienceMs));

    // Qt gives its informative text label this object name, so the lookup depends on QMessageBox's
    // own internals.
    auto* text = box->findChild<QLabel*>(u"qt_msgbox_informativelabel"_s);
    QVERIFY(text);
    // A line for each sentence, no wrapped ones: as tall as with all the
    // room in the world.
    QVERIFY2(text->height() <= text->heightForWidth(4000),
             qPrintable(u"%1 px high for %2"_s.arg(text->height()).arg(text->heightForWidth(4000))));
    // Each sentence end followed by a space must have become one break: one for the two-sentence
    // messages, none for the single sentence.
    QVERIFY(text->text().count(u"<br>"_s) == message.count(u". "_s));
    QVERIFY(box->width() < window.width());

    for (const QString& name : {u"confirmButton"_s, u"cancelButton"_s}) {
        auto* button = box->findChild<QPushButton*>(name);
        QVERIFY(button);
        QVERIFY2(button->icon().isNull(), qPrintable(name));
    }
    auto* confirm = box->findChild<QPushButton*>(u"confirmButton"_s);
    QCOMPARE(confirm->text(), u"Delete Group"_s);
    QVERIFY(confirm->styleSheet().contains(u"#DC2626"_s));
    QVERIFY(!confirm->accessibleDescription().isEmpty());
    QCOMPARE(box->defaultButton(), box->findChild<QPushButton*>(u"cancelButton"_s));
    delete box;
}

void tst_confirmdialogs::answersWithTheButtonPressed()
{
    QWidget window;
    window.resize(1000, 640);
    window.show();
    // Empty means not answered yet, which a plain bool could not tell from a refusal.
    std::optional<bool> answer;
    const ConfirmRequest request{u"Remove 0771234567?"_s, u"The number is removed."_s, u"Remove"_s, true};

    ConfirmDialogs::ask(&window, request, &window, [&answer](bool confirmed) { answer = confirmed; });
    QMessageBox* box = nullptr;
    // The box is looked up anew on each try, since ask() hands back no pointer to it and reports
    // only through the callback.
    QTRY_VERIFY((box = window.findChild<QMessageBox*>(u"confirmDialog"_s)) && box->isVisible());
    QCOMPARE(box->windowModality(), Qt::WindowModal);
    QTest::keyClick(box, Qt::Key_Escape);
    QTRY_VERIFY(answer.has_value());
    QVERIFY(!*answer);

    // Without this the wait for the second answer would end at once on the first one, which was
    // false.
    answer.reset();
    ConfirmDialogs::ask(&window, request, &window, [&answer](bool confirmed) { answer = confirmed; });
    // Both boxes carry the same name; asking for a visible one keeps the wait going should the
    // dismissed box still be found.
    QTRY_VERIFY((box = window.findChild<QMessageBox*>(u"confirmDialog"_s)) && box->isVisible());
    QTest::mouseClick(box->findChild<QPushButton*>(u"confirmButton"_s), Qt::LeftButton);
    QTRY_VERIFY(answer.has_value());
    QVERIFY(*answer);
}

QTEST_MAIN(tst_confirmdialogs)
#include "tst_confirmdialogs.moc"
