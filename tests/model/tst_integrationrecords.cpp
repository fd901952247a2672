/*
 * Decodes named fixtures from one JSON file into the credentials and key regeneration records and
 * checks both success and field values. The row name doubles as the name of the fixture, so a row
 * and its fixture must be renamed together.
 */
#include "model/IntegrationRecords.h"
#include "RecordFixtures.h"

static const QString file = QStringLiteral("integration.json");

class TestIntegrationRecords : public QObject
{
    Q_OBJECT

private slots:
    // Numbers are taken as text here, so 12.5 gives "12.5", and an empty object still decodes with
    // empty texts. Null and an array fail, as neither is an object.
    void credentials_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("apiKey");
        QTest::newRow("credentials/texts") << true << "U-1001" << "pk_live_3f9a";
        QTest::newRow("credentials/numbers") << true << "42" << "12.5";
        QTest::newRow("credentials/odd") << true << "" << "";
        QTest::newRow("credentials/empty") << true << "" << "";
        QTest::newRow("credentials/null") << false << "" << "";
        QTest::newRow("credentials/array") << false << "" << "";
    }
    void credentials()
    {
        const auto c = decodeFixture<IntegrationCredentials>(file, QTest::currentDataTag());
        QTEST(c.has_value(), "ok");
        // The fields exist only after a success; the texts in the failing rows merely fill their
        // columns.
        if (c) {
            QTEST(c->userId, "userId");
            QTEST(c->apiKey, "apiKey");
        }
    }

    // Unlike the credentials, this reply does not convert kinds: a text for success or a number
    // for the key fails the whole record.
    void regenerate_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("regenerate/full") << true;
        QTest::newRow("regenerate/empty") << true;
        QTest::newRow("regenerate/success as text") << false;
        QTest::newRow("regenerate/key as number") << false;
        QTest::newRow("regenerate/array") << false;
    }
    void regenerate()
    {
        QTEST(decodeFixture<RegenerateKeyResponse>(file, QTest::currentDataTag()).has_value(), "ok");
    }

    void regeneratedKey()
    {
        const auto full = decodeFixture<RegenerateKeyResponse>(file, "regenerate/full");
        QCOMPARE(full->success, true);
        QCOMPARE(full->message, u"New key generated."_qs);
        QCOMPARE(full->apiKey, u"pk_live_77b1"_qs);
        const auto empty = decodeFixture<RegenerateKeyResponse>(file, "regenerate/empty");
        // Missing keys are no error here; the message and the key are then absent, not empty
        // texts.
        QVERIFY(!empty->success && !empty->message && !empty->apiKey);
    }
};

QTEST_GUILESS_MAIN(TestIntegrationRecords)
#include "tst_integrationrecords.moc"
