/*
 * Decodes named JSON samples from account.json into login, one-time code, user and account status
 * records, and checks both whether decoding succeeds and what the fields hold. A row's tag in the
 * outcomes table is also the name of its sample, so control runs from the row through a decoder
 * function pointer to the shared fixture file. The fields test then reads single samples and looks
 * at their values. The greeting test needs no JSON, since it builds its users in code.
 */
#include "model/AccountRecords.h"
#include "RecordFixtures.h"

static const QString file = QStringLiteral("account.json");

class TestAccountRecords : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data before the slot of the same name and then calls that
    // slot once per row. Values must be streamed in the order and with the types of the columns.
    void outcomes_data()
    {
        QTest::addColumn<DecodeCheck>("decode");
        QTest::addColumn<bool>("ok");
        QTest::newRow("login/full") << &decodes<LoginResponse> << true;
        QTest::newRow("login/token only") << &decodes<LoginResponse> << true;
        QTest::newRow("login/camel keys") << &decodes<LoginResponse> << true;
        QTest::newRow("login/no token") << &decodes<LoginResponse> << false;
        // Wrong kinds are not converted here: a token sent as a number fails the whole record,
        // just as a missing one does.
        QTest::newRow("login/token number") << &decodes<LoginResponse> << false;
        // Leaving the flag out is fine, as "token only" shows, but a flag of the wrong kind is a
        // failure.
        QTest::newRow("login/otp as number") << &decodes<LoginResponse> << false;
        QTest::newRow("login/array") << &decodes<LoginResponse> << false;
        QTest::newRow("otp/accepted") << &decodes<OtpResponse> << true;
        QTest::newRow("otp/refused") << &decodes<OtpResponse> << true;
        QTest::newRow("otp/no status") << &decodes<OtpResponse> << false;
        QTest::newRow("otp/status as 1") << &decodes<OtpResponse> << false;
        QTest::newRow("otp/status as text") << &decodes<OtpResponse> << false;
        QTest::newRow("me/full") << &decodes<AuthUser> << true;
        QTest::newRow("me/id only") << &decodes<AuthUser> << true;
        QTest::newRow("me/id as text") << &decodes<AuthUser> << false;
        QTest::newRow("me/no id") << &decodes<AuthUser> << false;
        QTest::newRow("me/name as number") << &decodes<AuthUser> << false;
        QTest::newRow("status/pending") << &decodes<AccountStatus> << true;
        QTest::newRow("status/empty") << &decodes<AccountStatus> << true;
        QTest::newRow("status/reason as number") << &decodes<AccountStatus> << false;
    }
    void outcomes()
    {
        QFETCH(DecodeCheck, decode);
        QTEST(decode(file, QTest::currentDataTag()), "ok");
    }

    void fields()
    {
        const auto login = decodeFixture<LoginResponse>(file, "login/full");
        QCOMPARE(login->token, u"9|tok3n");
        QCOMPARE(login->otpRequired, false);
        QCOMPARE(login->resetRequired, true);

        // Only the token: the session store reads the absent flag as "code required".
        const auto bare = decodeFixture<LoginResponse>(file, "login/token only");
        QVERIFY(!bare->otpRequired && !bare->resetRequired);
        QCOMPARE(decodeFixture<LoginResponse>(file, "login/camel keys")->otpRequired, true);

        const auto otp = decodeFixture<OtpResponse>(file, "otp/refused");
        QCOMPARE(otp->status, false);
        QVERIFY(!otp->message);

        QCOMPARE(*decodeFixture<AuthUser>(file, "me/full"),
                 (AuthUser{.id = 7, .name = u"Nimal Perera"_qs, .username = u"shop01"_qs, .email = u"nimal@example.lk"_qs}));
        // Comparing whole records also proves that the absent texts stay at their defaults, which
        // a check of the id alone would miss.
        QCOMPARE(*decodeFixture<AuthUser>(file, "me/id only"), AuthUser{.id = 7});

        const auto status = decodeFixture<AccountStatus>(file, "status/pending");
        QCOMPARE(status->status, u"pending"_qs);
        QCOMPARE(status->companyName, u"Lanka Traders"_qs);
        QVERIFY(!status->rejectionReason);
        const auto empty = decodeFixture<AccountStatus>(file, "status/empty");
        QVERIFY(!empty->status && !empty->companyName && !empty->rejectionReason);
        // The caller asks for an optional record: null is none, not a failure.
        const auto none = decodeFixture<std::optional<AccountStatus>>(file, "status/null");
        // Two layers are tested: the outer optional says that decoding worked, the inner one that
        // there is no record.
        QVERIFY(none && !none->has_value());
    }

    void greetingName_data()
    {
        QTest::addColumn<AuthUser>("user");
        QTest::addColumn<QString>("greeting");
        QTest::newRow("two words") << AuthUser{.name = u"Nimal Perera"_qs, .username = u"shop01"_qs} << "Nimal";
        QTest::newRow("spaces around") << AuthUser{.name = u"  Nimal  "_qs} << "Nimal";
        QTest::newRow("username") << AuthUser{.username = u"shop01"_qs} << "shop01";
        QTest::newRow("neither") << AuthUser{} << "there";
        // Presence decides, not content: a name that is there but empty still hides the username,
        // so the greeting is empty. Only a missing name moves on to "shop01", and only when both
        // are missing does "there" appear.
        QTest::newRow("empty name wins") << AuthUser{.name = u""_qs, .username = u"shop01"_qs} << "";
        // With no word between the spaces there is nothing to cut out, so the name comes back
        // unchanged.
        QTest::newRow("only spaces") << AuthUser{.name = u"   "_qs} << "   ";
        QTest::newRow("tab does not split") << AuthUser{.name = u"Nimal\tPerera"_qs} << "Nimal\tPerera";
    }
    void greetingName()
    {
        QFETCH(AuthUser, user);
        QTEST(user.greetingName(), "greeting");
    }
};

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc include
// has to follow the class, because Q_OBJECT is used inside a .cpp file.
QTEST_GUILESS_MAIN(TestAccountRecords)
#include "tst_accountrecords.moc"
