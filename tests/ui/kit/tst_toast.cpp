/*
 * Checks the life of a toast on a page: shown, replaced, cleared by time or by the page, read out
 * as an alert and drawn as a banner; at the end, how a held report is joined with a later failure.
 * showToast() sets the current message, toast() gives it back or an empty optional, and
 * toastChanged tells of the change. The timed tests wait in the QTRY macros, which keep the event
 * loop running so that timers can fire. Their lower bounds lie 10 ms under the nominal time to
 * allow for timer rounding, and they set no tight upper bound, since a busy machine fires late.
 */
#include "support/AccessibleDriver.h"
#include "ui/kit/AccessibleControl.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/FollowUpReport.h"
#include "ui/kit/ToastOverlay.h"
#include "ui/kit/ToastView.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

// Display times are shortened: 500 ms stands for the 5 seconds, 200 ms for 2.
class TestToast : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installAppFonts(); }

    void defaultDisplayTimeIsFiveSeconds()
    {
        QWidget page;
        ToastOverlay overlay(&page);
        // No time is passed to the constructor, so this reads its default.
        QCOMPARE(overlay.displayTime(), 5000ms);
    }

    void toastsHaveTheirOwnIds()
    {
        const ToastMessage a = ToastMessage::success(QStringLiteral("Saved."));
        const ToastMessage b = ToastMessage::success(QStringLiteral("Saved."));
        QCOMPARE(a.kind, ToastMessage::Kind::Success);
        // Kind and text are the same here, yet the messages differ, because the id takes part in
        // the comparison. That lets a repeated text count as a new toast.
        QVERIFY(a.id != b.id);
        QVERIFY(!(a == b));
        QCOMPARE(ToastMessage::error(QStringLiteral("x")).kind, ToastMessage::Kind::Error);
    }

    // A toast is spoken: its banner reads as an alert with the toast's text
    // and kind, and every toast raises an alert, also one that replaces another.
    void readAsAnAlert()
    {
        QStringList alerts;
        setAccessibleEventObserver([&](QAccessibleEvent* event) {
            // The name is read while the event is being delivered, so the banner must already hold
            // the new text when it raises the alert. Raising it first would record the previous
            // text.
            if (event->type() == QAccessible::Alert)
                alerts.append(event->accessibleInterface()->text(QAccessible::Name));
        });
        QWidget page;
        page.resize(600, 400);
        ToastOverlay overlay(&page);
        page.show();
        overlay.showToast(ToastMessage::success(QStringLiteral("Contact saved.")));
        auto* banner = overlay.findChild<ToastView*>();
        QAccessibleInterface* alert = AccessibleDriver::of(banner);
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        QCOMPARE(alert->text(QAccessible::Name), QStringLiteral("Contact saved."));
        QCOMPARE(alert->text(QAccessible::Description), QStringLiteral("Success"));
        QVERIFY(!alert->state().invisible);
        // The same interface is read again below, so the banner is reused for the second toast.
        // The angle brackets must come through as plain characters, neither escaped nor taken for
        // markup.
        overlay.showToast(ToastMessage::error(QStringLiteral("Failed to delete <contact>.")));
        QCOMPARE(alert->text(QAccessible::Name), QStringLiteral("Failed to delete <contact>."));
        QCOMPARE(alert->text(QAccessible::Description), QStringLiteral("Error"));
        QCOMPARE(alerts, (QStringList{QStringLiteral("Contact saved."), QStringLiteral("Failed to delete <contact>.")}));
        // Replaces the observer, whose lambda refers to this test's local list and must not be
        // called after the list is gone.
        setAccessibleEventObserver({});
    }

    void clearsAfterDisplayTime()
    {
        QWidget page;
        page.resize(600, 400);
        ToastOverlay overlay(&page, 300ms);
        page.show();
        QElapsedTimer clock;
        // Started before the toast is shown, so the measured span cannot come out shorter than the
        // display time itself.
        clock.start();
        overlay.showToast(ToastMessage::success(QStringLiteral("Message sent successfully.")));
        QVERIFY(overlay.toast());
        QTRY_VERIFY(!overlay.toast());
        QVERIFY(clock.elapsed() >= 290);
    }

    // A toast shown at 2 s replaces the first at once and lasts until 7 s.
    void replacementGetsItsFullTime_data()
    {
        QTest::addColumn<QString>("secondText");
        QTest::newRow("another text") << QStringLiteral("Contact saved.");
        // Repeating the text guards against treating the second toast as no change, which would
        // leave the first one's deadline in force.
        QTest::newRow("the same text again") << QStringLiteral("Message sent successfully.");
    }
    void replacementGetsItsFullTime()
    {
        QFETCH(QString, secondText);
        QWidget page;
        page.resize(600, 400);
        ToastOverlay overlay(&page, 500ms);
        page.show();

        QList<std::pair<qint64, bool>> changes; // (elapsed ms, shown)
        QElapsedTimer clock;
        // The handler runs inside the overlay's own call and reads toast() there, so the overlay
        // has to store the new state before it emits the signal.
        connect(&overlay, &ToastOverlay::toastChanged, this,
                [&] { changes.append({clock.elapsed(), overlay.toast().has_value()}); });

        // Both messages are made up front, so that the wait below can compare with the very id
        // that the timer shows.
        const ToastMessage first = ToastMessage::success(QStringLiteral("Message sent successfully."));
        const ToastMessage second = ToastMessage::success(secondText);
        clock.start();
        overlay.showToast(first);
        qint64 secondShownAt = -1;
        QTimer::singleShot(200ms, &overlay, [&] {
            secondShownAt = clock.elapsed();
            overlay.showToast(second);
        });

        // The comparison includes the id, so in the row with the same text the first toast cannot
        // pass for the second.
        QTRY_COMPARE(overlay.toast(), std::optional(second));
        QTRY_VERIFY(!overlay.toast());

        // Shown, replaced, cleared once: nothing cleared it at the first toast's deadline.
        QCOMPARE(changes.size(), 3);
        QVERIFY(changes[0].second && changes[1].second && !changes[2].second);
        // With the second toast shown at 200 ms, the changes fall near 0, 200 and 700 ms. Had the
        // first toast's wait kept running, the clearing would come near 500 ms, just 300 ms after
        // the replacement, and fail here.
        QVERIFY2(changes[2].first - secondShownAt >= 490,
                 qPrintable(QStringLiteral("cleared %1 ms after the replacement").arg(changes[2].first - secondShownAt)));
        QVERIFY(changes[2].first >= 690);
    }

    void pageClearingEndsThePendingWait()
    {
        QWidget page;
        page.resize(600, 400);
        ToastOverlay overlay(&page, 500ms);
        page.show();
        overlay.showToast(ToastMessage::error(QStringLiteral("Failed to load contacts.")));
        // Clearing has to end the running wait as well as remove the toast; the rest of the test
        // shows whether it did.
        overlay.clear();
        QVERIFY(!overlay.toast());

        // A toast shown later is not cut short by the first one's wait.
        QElapsedTimer clock;
        const ToastMessage later = ToastMessage::success(QStringLiteral("Saved."));
        // The first toast's wait would have ended at 500 ms. If it were still running, the toast
        // shown at 300 ms would be gone after about 200 ms, well under the 490 asked for below.
        QTimer::singleShot(300ms, &overlay, [&] {
            clock.start();
            overlay.showToast(later);
        });
        // The overlay is empty until the timer fires, so without this wait the next line would
        // pass at once and the clock would not have been started.
        QTRY_VERIFY(overlay.toast());
        QTRY_VERIFY(!overlay.toast());
        QVERIFY(clock.elapsed() >= 490);
    }

    void closingThePageLeavesNothingBehind()
    {
        auto* page = new QWidget;
        page->resize(600, 400);
        // The overlay is a child of the page and is deleted with it. The QPointer turns null at
        // that moment, which is how the test sees it without touching freed memory.
        QPointer<ToastOverlay> overlay = new ToastOverlay(page, 50ms);
        page->show();
        overlay->showToast(ToastMessage::success(QStringLiteral("Bye.")));
        delete page;
        QVERIFY(overlay.isNull());
        // Let any timer that might still be pending come due.
        bool done = false;
        // 120 ms lies well past the overlay's 50 ms display time. The timer is tied to the test
        // object, because the page no longer exists.
        QTimer::singleShot(120ms, this, [&] { done = true; });
        QTRY_VERIFY(done);
    }

    void bannerFloatsAtTheBottomCentre_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("success") << int(ToastMessage::Kind::Success) << QColor(0x16, 0xA3, 0x4A);
        QTest::newRow("error") << int(ToastMessage::Kind::Error) << QColor(0xDC, 0x26, 0x26);
    }
    void bannerFloatsAtTheBottomCentre()
    {
        QFETCH(int, kind);
        QFETCH(QColor, fill);
        QWidget page;
        page.resize(600, 400);
        // Ten seconds keeps the toast on screen while the slide-in is awaited and the images are
        // taken.
        ToastOverlay overlay(&page, 10s);
        page.show();
        // Built member by member because the kind comes from the data row; the id is then given by
        // hand.
        overlay.showToast({ToastMessage::Kind(kind), QStringLiteral("Message sent successfully."), QUuid::createUuid()});
        auto* view = overlay.findChild<ToastView*>(QStringLiteral("toastView"));
        QVERIFY(view);
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(view->accessibleName(), QStringLiteral("Message sent successfully."));
        QCOMPARE(ToastView::symbolName(ToastMessage::Kind(kind)),
                 kind == int(ToastMessage::Kind::Success) ? QStringLiteral("checkmark.circle.fill")
                                                          : QStringLiteral("xmark.octagon.fill"));

        // Wait for the slide-in to end, then find the capsule in the page's image.
        QTRY_VERIFY(view->grab().toImage().pixelColor(view->width() / 2, view->height() - 24 - 2) == fill);
        const QImage image = page.grab().toImage();
        const int centre = page.width() / 2;
        int bottom = -1;
        // Goes up the middle column from the last row and stops at the first pixel of the fill,
        // which is the capsule's bottom row. If there is none, bottom stays -1 and the next check
        // fails.
        for (int y = image.height() - 1; y >= 0 && bottom < 0; --y)
            if (image.pixelColor(centre, y) == fill)
                bottom = y;
        QVERIFY(bottom > 0);
        // In an image 400 high with 24 free rows, the fill ends at row 375: 399 - 375 - 24 = 0.
        // One pixel of difference is allowed for the smoothed edge.
        QVERIFY2(qAbs(image.height() - 1 - bottom - 24) <= 1, qPrintable(QString::number(image.height() - 1 - bottom)));
        // Centred: the fill reaches as far left of the centre as right of it.
        int left = centre, right = centre;
        const int y = bottom - 10;
        // Both walks start at the centre column and stop at the first pixel of another colour.
        // Their lengths may differ by 2, since an odd width cannot be split evenly.
        while (image.pixelColor(left - 1, y) == fill)
            --left;
        while (image.pixelColor(right + 1, y) == fill)
            ++right;
        QVERIFY(qAbs((centre - left) - (right - centre)) <= 2);
    }

    void longTextWrapsInsideThePage()
    {
        QWidget page;
        page.resize(420, 400);
        ToastOverlay overlay(&page, 10s);
        page.show();
        auto* view = overlay.findChild<ToastView*>(QStringLiteral("toastView"));
        overlay.showToast(ToastMessage::error(QStringLiteral("Short.")));
        // Read straight after showToast(), without a turn of the event loop, so the view has to
        // take its new size within that call.
        const int oneLine = view->height();
        overlay.showToast(ToastMessage::error(QString(QStringLiteral("The server could not take the request. ")).repeated(6)));
        // The added height proves that the text took more lines; the width check proves that it
        // did not grow past the page instead.
        QVERIFY(view->height() > oneLine + 20);
        QVERIFY(view->width() <= page.width());
    }

    // A reload after a write fails: the write's report comes back with the
    // note, of its own kind; with nothing held the load's failure shows.
    void followUpKeepsTheWritesReport()
    {
        const ToastMessage loadFailed = ToastMessage::error(QStringLiteral("Failed to load contact groups"));
        const QString note = QStringLiteral("The list couldn't be refreshed.");
        FollowUpReport followUp;
        // With nothing held, the failure comes back unchanged, its id included.
        QCOMPARE(followUp.failed(loadFailed, note), loadFailed);

        const ToastMessage created = ToastMessage::success(QStringLiteral("Group created."));
        followUp.hold(created);
        // failed() uses up the held report: it returns that report's kind, its text and the note
        // joined by a space, and a new id so that the result counts as another toast. The next
        // failure then finds nothing held and comes back as it is.
        const ToastMessage shown = followUp.failed(loadFailed, note);
        QCOMPARE(shown.kind, ToastMessage::Kind::Success);
        QCOMPARE(shown.text, QStringLiteral("Group created. The list couldn't be refreshed."));
        QVERIFY(shown.id != created.id);
        QVERIFY(!followUp.isHeld());
        QCOMPARE(followUp.failed(loadFailed, note), loadFailed);

        followUp.hold(ToastMessage::error(QStringLiteral("We couldn't confirm whether the group was deleted.")));
        QCOMPARE(followUp.failed(loadFailed, note).kind, ToastMessage::Kind::Error);
        followUp.hold(created);
        // release() drops the report without showing it, so a failure that comes later stands for
        // itself again.
        followUp.release();
        QCOMPARE(followUp.failed(loadFailed, note), loadFailed);
    }
};

QTEST_MAIN(TestToast)
#include "tst_toast.moc"
