/*
 * Checks that lostReply gives a warning text, and runs the reload once, for a reply lost or too
 * large after the request went out, and that the other errors in the table give neither.
 */
#include "api/WriteOutcome.h"

#include <QTest>

Q_DECLARE_METATYPE(APIError)

class tst_writeoutcome : public QObject
{
    Q_OBJECT

private slots:
    void onlyALostReplyIsUnconfirmed_data();
    void onlyALostReplyIsUnconfirmed();
};

void tst_writeoutcome::onlyALostReplyIsUnconfirmed_data()
{
    QTest::addColumn<APIError>("error");
    QTest::addColumn<bool>("unconfirmed");
    QTest::newRow("reply lost after the request went out")
        << APIError::network(QStringLiteral("Connection closed"), true) << true;
    QTest::newRow("reply too large after the request went out") << APIError::replyTooLarge(true) << true;
    // The same kind as the first row but without the flag for a request that went out, so the kind
    // alone must not decide: what was never sent cannot have been carried out.
    QTest::newRow("no connection: nothing sent") << APIError::network(QStringLiteral("Connection refused")) << false;
    QTest::newRow("server error") << APIError::server(500, std::nullopt) << false;
    QTest::newRow("validation") << APIError::validation(QStringLiteral("Bad"), {}) << false;
    QTest::newRow("undecodable reply") << APIError::decoding(QStringLiteral("not JSON")) << false;
    QTest::newRow("cancelled") << APIError::cancelled(QStringLiteral("Operation canceled")) << false;
}

void tst_writeoutcome::onlyALostReplyIsUnconfirmed()
{
    QFETCH(APIError, error);
    QFETCH(bool, unconfirmed);
    // The first part completes "We couldn't confirm whether ..." and so has no capital or full
    // stop; the second follows as a sentence of its own.
    const UnconfirmedWrite words{QStringLiteral("your SMS was sent"),
                                 QStringLiteral("Check Message History before sending it again.")};
    int reloads = 0;
    const std::optional<QString> text = lostReply(error, words, [&reloads] { ++reloads; });
    QCOMPARE(reloads, unconfirmed ? 1 : 0);
    QCOMPARE(text, unconfirmed ? std::optional<QString>(QStringLiteral(
                                     "We couldn't confirm whether your SMS was sent. Check Message History before "
                                     "sending it again."))
                               : std::nullopt);
    // Without a reload the words still come back.
    QCOMPARE(lostReply(error, words, {}).has_value(), unconfirmed);
}

QTEST_GUILESS_MAIN(tst_writeoutcome)
#include "tst_writeoutcome.moc"
