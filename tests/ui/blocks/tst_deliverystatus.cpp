/*
 * Checks the delivery status value and the look its pill takes, without making a widget. Text
 * becomes a status only through an exact match with one of six spellings; colours, wording, counts
 * and hash are then read from the value. The parsing and pill tests run once per row of their data
 * functions, where an empty optional means no status.
 */
#include "ui/blocks/DeliveryStatus.h"
#include "ui/blocks/DeliveryStatusPill.h"

#include <QHash>
#include <QTest>

#include <optional>

using OptionalStatus = std::optional<DeliveryStatus>;
using OptionalText = std::optional<QString>;
// Test columns find their types through Qt's meta-type system, so both optionals are declared to
// it before addColumn() and QFETCH use them.
Q_DECLARE_METATYPE(OptionalStatus)
Q_DECLARE_METATYPE(OptionalText)

class TestDeliveryStatus : public QObject
{
    Q_OBJECT
private slots:
    void parsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<OptionalStatus>("expected");
        QTest::newRow("Delivered") << "Delivered" << OptionalStatus(DeliveryStatus::Delivered);
        QTest::newRow("Sent") << "Sent" << OptionalStatus(DeliveryStatus::Sent);
        QTest::newRow("Expired") << "Expired" << OptionalStatus(DeliveryStatus::Expired);
        QTest::newRow("Undelivered") << "Undelivered" << OptionalStatus(DeliveryStatus::Undelivered);
        QTest::newRow("Failed") << "Failed" << OptionalStatus(DeliveryStatus::Failed);
        QTest::newRow("Rejected") << "Rejected" << OptionalStatus(DeliveryStatus::Rejected);
        // From here on each row expects no status: letter case is not folded and blanks or line
        // ends are not trimmed, so a caller gets an empty optional for a near miss.
        QTest::newRow("lower case") << "delivered" << OptionalStatus();
        QTest::newRow("capitals") << "FAILED" << OptionalStatus();
        QTest::newRow("leading blank") << " Sent" << OptionalStatus();
        QTest::newRow("trailing blank") << "Sent " << OptionalStatus();
        QTest::newRow("trailing line feed") << "Rejected\n" << OptionalStatus();
        QTest::newRow("empty") << "" << OptionalStatus();
        // This row and the next show that the whole text has to match, neither a part of a status
        // nor a status with something after it.
        QTest::newRow("prefix of a status") << "Deliver" << OptionalStatus();
        QTest::newRow("status as a prefix") << "Undelivered2" << OptionalStatus();
        QTest::newRow("unknown") << "Queued" << OptionalStatus();
        // The pill's label for Sent is for display only and does not parse back.
        QTest::newRow("the pill's wording") << "Sent (awaiting)" << OptionalStatus();
    }
    void parsing()
    {
        QFETCH(QString, text);
        QFETCH(OptionalStatus, expected);
        QCOMPARE(DeliveryStatus::fromRawValue(text), expected);
    }

    void allCasesInDisplayOrderAndRoundTrip()
    {
        const QList<DeliveryStatus> all = DeliveryStatus::allCases();
        QStringList raw;
        for (DeliveryStatus s : all) {
            raw.append(s.rawValue());
            // What rawValue() writes, fromRawValue() must read back as the same status, or stored
            // texts would lose their meaning.
            QCOMPARE(DeliveryStatus::fromRawValue(s.rawValue()), OptionalStatus(s));
            // Keyed like its text, so a set of statuses and a set of texts agree.
            QCOMPARE(qHash(s, 7), qHash(s.rawValue(), 7));
        }
        // Comparing the lists checks order and number together, so adding, dropping or moving a
        // status fails here.
        QCOMPARE(raw, QStringList({"Delivered", "Sent", "Expired", "Undelivered", "Failed", "Rejected"}));
    }

    void table()
    {
        const DeliveryStatus undelivered = DeliveryStatus::Undelivered;
        QCOMPARE(undelivered.color(), QColor(0xE0, 0x8E, 0x00));
        QCOMPARE(undelivered.color().alpha(), 255);
        QCOMPARE(undelivered.softColor(), QColor(0xFF, 0xFB, 0xEB));
        QCOMPARE(undelivered.symbolName(), QStringLiteral("exclamationmark.triangle"));
        QCOMPARE(undelivered.meaning(), QStringLiteral("Could not be delivered"));
        QCOMPARE(DeliveryStatus(DeliveryStatus::Sent).meaning(), QStringLiteral("No delivery report yet"));
        QCOMPARE(DeliveryStatus(DeliveryStatus::Rejected).symbolName(), QStringLiteral("nosign"));
    }

    void countLookup()
    {
        // Counts are keyed by the raw text. "Queued" belongs to no status, so its 5 is left out of
        // both lookups.
        const QMap<QString, qint64> exact{{"Delivered", 12}, {"Failed", 0}, {"Queued", 5}};
        QCOMPARE(DeliveryStatus(DeliveryStatus::Delivered).count(exact), 12);
        // A missing key counts as 0, just like a key that holds 0.
        QCOMPARE(DeliveryStatus(DeliveryStatus::Sent).count(exact), 0);

        // Keys are matched by letter case as well: the 9 under "rejected" is not found for
        // Rejected.
        const QMap<QString, qint64> lowerCase{{"delivered", 3}, {"sent", 4}, {"expired", 1},
                                              {"undelivered", 1}, {"failed", 2}, {"rejected", 9}};
        for (DeliveryStatus s : DeliveryStatus::allCases())
            QCOMPARE(s.count(lowerCase), 0);
    }

    void pill_data()
    {
        // The pill takes text and not a status, since it must also show texts that parse to none.
        QTest::addColumn<OptionalText>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("tint");
        const QColor slate(0x47, 0x55, 0x69);
        const QColor sentTint(0xF1, 0xF5, 0xF9);
        QTest::newRow("Delivered") << OptionalText("Delivered") << "Delivered" << "checkmark.circle"
                                   << QColor(0x05, 0x96, 0x69) << QColor(0xEC, 0xFD, 0xF5);
        QTest::newRow("Sent: awaiting, darker than its own colour")
            << OptionalText("Sent") << "Sent (awaiting)" << "paperplane" << slate << sentTint;
        QTest::newRow("Failed") << OptionalText("Failed") << "Failed" << "xmark.circle" << QColor(0xDC, 0x26, 0x26)
                                << QColor(0xFE, 0xF2, 0xF2);
        // An unknown text keeps its own wording but borrows the symbol and colours of Sent.
        QTest::newRow("unknown, shown as received") << OptionalText("Queued") << "Queued" << "paperplane" << slate << sentTint;
        QTest::newRow("other letter case is unknown") << OptionalText("delivered") << "delivered" << "paperplane" << slate << sentTint;
        // With no text at all a dash is shown, in the same neutral look.
        QTest::newRow("absent") << OptionalText() << "—" << "paperplane" << slate << sentTint;
    }
    void pill()
    {
        QFETCH(OptionalText, status);
        QFETCH(QString, text);
        QFETCH(QString, symbol);
        QFETCH(QColor, color);
        QFETCH(QColor, tint);
        // look() gives the whole appearance as one value, so a single comparison covers all four
        // parts. The outer parentheses keep the commas inside the braces from splitting the
        // macro's arguments.
        QCOMPARE(DeliveryStatusPill::look(status), (DeliveryStatusPill::Look{text, symbol, color, tint}));
    }
};

// This main creates no application object, which suffices as long as no test here makes a widget.
QTEST_APPLESS_MAIN(TestDeliveryStatus)
#include "tst_deliverystatus.moc"
