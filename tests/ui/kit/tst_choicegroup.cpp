// A checkable control changes its value one way, whatever changed it: a
// click, the keyboard, or the Toggle action that assistive technology
// sends over the accessibility bus.
#include "ui/kit/ChoiceGroup.h"
#include "ui/kit/QuietCheck.h"
#include "support/AccessibleDriver.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class tst_choicegroup : public QObject
{
    Q_OBJECT

private slots:
    void everyWayOfChoosingIsReported_data();
    void everyWayOfChoosingIsReported();
    void theChoiceStaysChosen();
    void aChoiceNoButtonHasShowsNone();
    void aSingleToggleReportsEveryChange();
};

namespace {
struct Choices
{
    QWidget box;
    ChoiceGroup group;
    QList<QPushButton*> buttons;

    Choices()
    {
        auto* row = new QHBoxLayout(&box);
        for (const char* title : {"Day", "Week", "Month"}) {
            auto* button = new QPushButton(QString::fromLatin1(title), &box);
            row->addWidget(button);
            group.addButton(button, QString::fromLatin1(title));
            buttons.append(button);
        }
        group.setChoice(QStringLiteral("Day"));
        box.show();
    }
};
} // namespace

void tst_choicegroup::everyWayOfChoosingIsReported_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("click") << QStringLiteral("click");
    QTest::newRow("space") << QStringLiteral("space");
    QTest::newRow("toggle action") << QStringLiteral("toggle");
}

void tst_choicegroup::everyWayOfChoosingIsReported()
{
    QFETCH(QString, way);
    Choices choices;
    QSignalSpy chosen(&choices.group, &ChoiceGroup::chosen);
    QPushButton* week = choices.buttons[1];
    QCOMPARE(AccessibleDriver::of(week)->role(), QAccessible::RadioButton);
    if (way == u"click") {
        QTest::mouseClick(week, Qt::LeftButton);
    } else if (way == u"space") {
        week->setFocus();
        QTest::keyClick(week, Qt::Key_Space);
    } else {
        QVERIFY(AccessibleDriver::toggle(week));
    }
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first(), QVariant(QStringLiteral("Week")));
    QCOMPARE(choices.group.choice(), QVariant(QStringLiteral("Week")));
    QVERIFY(AccessibleDriver::of(week)->state().checked);
    QVERIFY(!choices.buttons[0]->isChecked() && !choices.buttons[2]->isChecked());
}

void tst_choicegroup::theChoiceStaysChosen()
{
    Choices choices;
    QSignalSpy chosen(&choices.group, &ChoiceGroup::chosen);
    QPushButton* day = choices.buttons[0];
    QVERIFY(AccessibleDriver::toggle(day));
    QVERIFY(day->isChecked());
    QCOMPARE(chosen.size(), 0);
    // A click on the chosen button asks for it again (a reload, say).
    QTest::mouseClick(day, Qt::LeftButton);
    QVERIFY(day->isChecked());
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first(), QVariant(QStringLiteral("Day")));
    // The owner's own setting is not reported back.
    choices.group.setChoice(QStringLiteral("Month"));
    QVERIFY(choices.buttons[2]->isChecked() && !day->isChecked());
    QCOMPARE(chosen.size(), 1);
}

void tst_choicegroup::aChoiceNoButtonHasShowsNone()
{
    Choices choices;
    choices.group.setChoice(QStringLiteral("Year"));
    for (QPushButton* button : choices.buttons)
        QVERIFY(!button->isChecked());
    QVERIFY(!choices.group.choice().isValid());
    QVERIFY(AccessibleDriver::toggle(choices.buttons[2]));
    QCOMPARE(choices.group.choice(), QVariant(QStringLiteral("Month")));
}

// A lone switch or box: its owner listens to toggled(), which the Toggle
// action emits too (clicked() it does not), and shows the model's value
// quietly.
void tst_choicegroup::aSingleToggleReportsEveryChange()
{
    QPushButton box(QStringLiteral("Send"));
    box.setCheckable(true);
    QSignalSpy toggled(&box, &QAbstractButton::toggled);
    QSignalSpy clicked(&box, &QAbstractButton::clicked);
    QVERIFY(AccessibleDriver::toggle(&box));
    QCOMPARE(toggled.size(), 1);
    QCOMPARE(clicked.size(), 0);
    setCheckedQuietly(&box, false);
    QVERIFY(!box.isChecked());
    QVERIFY(!AccessibleDriver::of(&box)->state().checked);
    QCOMPARE(toggled.size(), 1);
}

QTEST_MAIN(tst_choicegroup)
#include "tst_choicegroup.moc"
