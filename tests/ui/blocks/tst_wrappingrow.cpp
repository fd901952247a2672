#include "ui/blocks/WrappingRow.h"

#include <QBoxLayout>
#include <QTest>

class tst_wrappingrow : public QObject
{
    Q_OBJECT

private slots:
    // Two groups of fixed-width boxes, 300 and 200 wide with 10 between:
    // side by side from 510, the trailing group underneath below that, and
    // never asking for more than the wider group.
    void wrapsBelowBothSideBySide_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wrapped");
        QTest::newRow("wide") << 800 << false;
        QTest::newRow("exactly both") << 510 << false;
        QTest::newRow("one short") << 509 << true;
        QTest::newRow("the wider group") << 300 << true;
    }

    void wrapsBelowBothSideBySide()
    {
        QFETCH(int, width);
        QFETCH(bool, wrapped);
        QWidget window;
        auto* row = new WrappingRow(10, 1, 0, &window);
        auto box = [row](int w) {
            auto* b = new QWidget(row);
            b->setFixedSize(w, 40);
            return b;
        };
        row->lead()->addWidget(box(300));
        row->trail()->addWidget(box(200));
        QCOMPARE(row->minimumSizeHint().width(), 300);

        row->resize(width, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PellixTest::patienceMs));
        QCOMPARE(row->isWrapped(), wrapped);
        QWidget* trailing = row->trail()->itemAt(0)->widget();
        QTRY_COMPARE(trailing->y() >= 40, wrapped);
    }

    // Sized while its groups were hidden (a page behind its loader), the
    // row looks again when they show, at the same width.
    void followsItsGroupsAtTheSameWidth()
    {
        QWidget window;
        auto* row = new WrappingRow(10, 1, 0, &window);
        auto* lead = new QWidget(row);
        lead->setFixedSize(300, 40);
        auto* trail = new QWidget(row);
        trail->setFixedSize(200, 40);
        row->lead()->addWidget(lead);
        row->trail()->addWidget(trail);
        lead->hide();
        trail->hide();
        row->resize(400, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PellixTest::patienceMs));
        QVERIFY(!row->isWrapped());
        lead->show();
        trail->show();
        QTRY_VERIFY(row->isWrapped());
        QCOMPARE(row->width(), 400);
    }
};

QTEST_MAIN(tst_wrappingrow)
#include "tst_wrappingrow.moc"
