/*
 * Drives SegmentedPills by mouse, accessibility action, keyboard and setter, and checks that these
 * agree on the one chosen pill. Each pill pairs a label with a QVariant value, and the selection
 * is that value, not a position. Two signals are told apart: activated reports a user's choice,
 * while selectionChanged reports only a selection that differs from the last.
 */
#include "ui/kit/AppFont.h"
#include "ui/kit/SegmentedPills.h"
#include "support/AccessibleDriver.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>

class TestSegmentedPills : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installAppFonts(); }

    void clickingSelects()
    {
        // The last argument is a value: 30 belongs to the second pill, hence index 1 below.
        SegmentedPills pills({{QStringLiteral("7D"), 7}, {QStringLiteral("30D"), 30}, {QStringLiteral("90D"), 90}}, 30);
        pills.show();
        QCOMPARE(pills.selectedIndex(), 1);
        QVERIFY(pills.pill(1)->isChecked());
        QVERIFY(!pills.pill(0)->isChecked());
        QCOMPARE(pills.pill(2)->accessibleName(), QStringLiteral("90D"));

        QSignalSpy activated(&pills, &SegmentedPills::activated);
        QSignalSpy changed(&pills, &SegmentedPills::selectionChanged);
        QTest::mouseClick(pills.pill(2), Qt::LeftButton);
        QCOMPARE(pills.selection(), QVariant(90));
        QVERIFY(pills.pill(2)->isChecked());
        QVERIFY(!pills.pill(1)->isChecked());
        QCOMPARE(activated.size(), 1);
        // The signal carries the pill's value, 90, and not its index, 2.
        QCOMPARE(activated.first().first(), QVariant(90));
        QCOMPARE(changed.size(), 1);

        // Clicking the selected pill reports it again and keeps it selected.
        QTest::mouseClick(pills.pill(2), Qt::LeftButton);
        QCOMPARE(activated.size(), 2);
        QCOMPARE(changed.size(), 1);
        QVERIFY(pills.pill(2)->isChecked());
    }

    // Assistive technology chooses with the Toggle action: the same choice
    // as a click, one pill checked, and read as radio buttons.
    void toggleActionChoosesLikeAClick()
    {
        SegmentedPills pills({{QStringLiteral("7D"), 7}, {QStringLiteral("30D"), 30}, {QStringLiteral("90D"), 90}}, 30);
        pills.show();
        QSignalSpy activated(&pills, &SegmentedPills::activated);
        QCOMPARE(AccessibleDriver::of(pills.pill(0))->role(), QAccessible::RadioButton);
        // Toggle flips a checkable button by itself, without a click, so the pills have to turn it
        // into a choice and uncheck the old one.
        QVERIFY(AccessibleDriver::toggle(pills.pill(0)));
        QCOMPARE(pills.selection(), QVariant(7));
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.first().first(), QVariant(7));
        QVERIFY(AccessibleDriver::of(pills.pill(0))->state().checked);
        QVERIFY(!pills.pill(1)->isChecked() && !pills.pill(2)->isChecked());
        // Toggling the chosen pill cannot leave none chosen.
        QVERIFY(AccessibleDriver::toggle(pills.pill(0)));
        QVERIFY(pills.pill(0)->isChecked());
        QCOMPARE(pills.selection(), QVariant(7));
        // The keyboard too.
        pills.pill(2)->setFocus();
        QTest::keyClick(pills.pill(2), Qt::Key_Space);
        QCOMPARE(pills.selection(), QVariant(90));
        // One for the first toggle and one for the space key. Toggling the pill that was already
        // chosen reported nothing, whereas a second mouse click on a chosen pill does report
        // again.
        QCOMPARE(activated.size(), 2);
    }

    void selectionWithoutAPillShowsNone()
    {
        // No pill has the value "x", so the index is -1 and nothing is checked until the user
        // picks one.
        SegmentedPills pills({{QStringLiteral("All"), false}, {QStringLiteral("Problems only"), true}}, QStringLiteral("x"));
        pills.show();
        QCOMPARE(pills.selectedIndex(), -1);
        QVERIFY(!pills.pill(0)->isChecked() && !pills.pill(1)->isChecked());
        QTest::mouseClick(pills.pill(0), Qt::LeftButton);
        // Here false is a real value, that of the first pill. Only selectedIndex tells it from
        // having no selection: 0 against -1.
        QCOMPARE(pills.selection(), QVariant(false));
        QCOMPARE(pills.selectedIndex(), 0);
    }

    void callerSetsTheSelection()
    {
        SegmentedPills pills({{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}}, 1);
        QSignalSpy activated(&pills, &SegmentedPills::activated);
        // Again a value: 2 is the second pill, at index 1. The selection moves, but activated
        // stays silent because no user chose it, so a caller can set it without setting off its
        // own handler.
        pills.setSelection(2);
        QCOMPARE(pills.selectedIndex(), 1);
        QCOMPARE(activated.size(), 0);
        // Natural size: it does not stretch.
        QCOMPARE(pills.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    }
};

QTEST_MAIN(TestSegmentedPills)
#include "tst_segmentedpills.moc"
