/*
 * Decodes named fixture cases into sub-users, the catalogue of permission sections and the
 * permissions saved for a user. The outcomes table fixes which replies fail as a whole, and the
 * tests after it show the milder cases, where a bad value becomes a default or empties only its
 * own list. Two table-driven tests cover rules of the user record itself: the password reset flag
 * and the initials.
 */
#include "model/SubUserRecords.h"
#include "RecordFixtures.h"

static const QString file = QStringLiteral("subusers.json");

class TestSubUserRecords : public QObject
{
    Q_OBJECT

private slots:
    void outcomes_data()
    {
        QTest::addColumn<DecodeCheck>("decode");
        QTest::addColumn<bool>("ok");
        QTest::newRow("users/full") << &decodes<QList<SystemUser>> << true;
        // One entry that is no object fails the whole list of users.
        QTest::newRow("users/not an object") << &decodes<QList<SystemUser>> << false;
        QTest::newRow("sections/two") << &decodes<QList<PermissionSection>> << true;
        QTest::newRow("sections/without id") << &decodes<QList<PermissionSection>> << false;
        // This decodes although the path is of the wrong kind; the price is paid inside the
        // section, whose menus come out empty, as permissionCatalogue checks. A section without an
        // id fails everything.
        QTest::newRow("sections/path as number") << &decodes<QList<PermissionSection>> << true;
        QTest::newRow("saved/full") << &decodes<SavedPermissions> << true;
        QTest::newRow("saved/empty") << &decodes<SavedPermissions> << true;
        QTest::newRow("saved/array") << &decodes<SavedPermissions> << false;
    }
    void outcomes()
    {
        QFETCH(DecodeCheck, decode);
        QTEST(decode(file, QTest::currentDataTag()), "ok");
    }

    void users()
    {
        const auto users = decodeFixture<QList<SystemUser>>(file, "users/full");
        QCOMPARE(users->at(0), (SystemUser{8, u"Kamala Silva"_qs, u"kamala"_qs, u"kamala@example.lk"_qs,
                                           u"94771234567"_qs, u"Active"_qs, true,
                                           QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30))}));
        // A user with only an id is valid. The status is checked again by itself because comparing
        // with a default user would not show what that default is.
        QCOMPARE(users->at(1), SystemUser{.id = 9});
        QCOMPARE(users->at(1).status, u"Active");
        QVERIFY(!users->at(1).passwordResetRequired && !users->at(1).createdAt);

        QStringList statuses;
        const auto odd = decodeFixture<QList<SystemUser>>(file, "users/odd status");
        for (const SystemUser& user : *odd)
            statuses.append(user.status);
        // The third user ends with an empty status, so Active does not stand in for every unusual
        // value.
        QCOMPARE(statuses, (QStringList{u"Active"_qs, u"Active"_qs, u""_qs, u"Inactive"_qs}));
    }

    void passwordResetFlag_data()
    {
        // The column holds a raw JSON value so that a row can tell true, the number 1 and the text
        // "1" apart.
        QTest::addColumn<QJsonValue>("sent");
        QTest::addColumn<bool>("due");
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("1") << QJsonValue(1) << true;
        QTest::newRow("text 1") << QJsonValue(u"1"_qs) << true;
        QTest::newRow("text true") << QJsonValue(u"true"_qs) << true;
        QTest::newRow("false") << QJsonValue(false) << false;
        QTest::newRow("0") << QJsonValue(0) << false;
        QTest::newRow("text 0") << QJsonValue(u"0"_qs) << false;
        // Texts must match exactly: only "1" and "true" count among those tried, so "yes" and
        // "True" leave the reset off.
        QTest::newRow("yes") << QJsonValue(u"yes"_qs) << false;
        QTest::newRow("True") << QJsonValue(u"True"_qs) << false;
    }
    void passwordResetFlag()
    {
        QFETCH(QJsonValue, sent);
        // The object has this one key and nothing else, so the test also relies on decode
        // accepting a user without an id or a name.
        QTEST(SystemUser::decode(QJsonObject{{u"password_reset_required"_qs, sent}})->passwordResetRequired, "due");
    }

    void initials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("initials");
        QTest::newRow("two words") << "kamala silva" << "k" << "KS";
        QTest::newRow("one word") << "Kamala" << "" << "K";
        // Initials come from the first two words, not the first and the last: KD, not KS.
        QTest::newRow("three words") << "Kamala Devi Silva" << "" << "KD";
        // A name with no letters hands over to the username, and an empty username as well gives
        // no initials.
        QTest::newRow("spaces only") << "   " << "kamala" << "K";
        QTest::newRow("nothing") << "" << "" << "";
        QTest::newRow("tab does not split") << "kamala\tsilva" << "" << "K";
        // Upper-casing may lengthen the text: ß becomes SS, so two initials can take three
        // characters.
        QTest::newRow("full upper-casing") << "ßara ǆemal" << "" << "SSǄ";
        // The accent is a code point of its own and has to stay with its letter; taking one QChar
        // would lose it.
        QTest::newRow("combining accent kept") << u"e\u0301va"_qs << "" << u"E\u0301"_qs;
        // This letter is a surrogate pair, so cutting after one QChar would leave half a
        // character.
        QTest::newRow("outside the BMP") << u"\U0001D4D0bc"_qs << "" << u"\U0001D4D0"_qs;
        // Initials come from letters only: nothing invisible or symbolic.
        QTest::newRow("zero-width spaces") << u"\u200B\u200B\u200B"_qs << "kamala" << "K";
        QTest::newRow("override first") << u"\u202Ekamala silva"_qs << "" << "KS";
        // Leading symbols are skipped within a word, so "(kamala)" gives K, and "12" has no letter
        // and does not use up the second initial.
        QTest::newRow("symbols and emoji") << u"\U0001F600 (kamala) 12 silva"_qs << "" << "KS";
    }
    void initials()
    {
        QFETCH(QString, name);
        QFETCH(QString, username);
        // The outer parentheses keep the comma between the initialisers from splitting the macro's
        // arguments.
        QTEST((SystemUser{.name = name, .username = username}.initials()), "initials");
    }

    void permissionCatalogue()
    {
        const auto sections = decodeFixture<QList<PermissionSection>>(file, "sections/two");
        // A menu without a path is kept with the default path, as item 21 shows; a missing name is
        // treated more strictly.
        QCOMPARE(*sections,
                 (QList<PermissionSection>{
                     {1, u"SMS"_qs, {{20, u"Send SMS"_qs, u"/sms/send"_qs}, {21, u"History"_qs}}},
                     // A menu without a name empties its section's menus; the section stays.
                     {2, QString(), {}}}));
        QVERIFY(decodeFixture<QList<PermissionSection>>(file, "sections/path as number")->at(0).menus.isEmpty());
    }

    void savedPermissions()
    {
        const auto saved = decodeFixture<SavedPermissions>(file, "saved/full");
        // The saved sections and menu rows are separate lists, and a bad row in one does not
        // affect the other.
        QCOMPARE(saved->sections.size(), 2);
        QVERIFY(saved->sections.at(0).enabled);
        QVERIFY(!saved->sections.at(1).enabled);
        const SavedPermissions::MenuRow& first = saved->menus.at(0);
        QCOMPARE(first.menuId, 20);
        // Rights are independent of each other: this row may view and add but not edit.
        QVERIFY(first.canView && first.canAdd && !first.canEdit);
        // A row with only its id grants nothing.
        const SavedPermissions::MenuRow& bare = saved->menus.at(1);
        QVERIFY(bare.menuId == 21 && !bare.canView && !bare.canAdd && !bare.canEdit);

        const auto empty = decodeFixture<SavedPermissions>(file, "saved/empty");
        QVERIFY(empty->sections.isEmpty() && empty->menus.isEmpty());
        const auto bareRow = decodeFixture<SavedPermissions>(file, "saved/bare row");
        QVERIFY(bareRow->sections.isEmpty());
        // The single row survives while the section list is empty, so menus can be saved without
        // any section.
        QCOMPARE(bareRow->menus.size(), 1);

        // A row's id is required: a row without a whole one (missing, text,
        // fraction) empties its list, never grants id 0; the other list stays.
        const auto withoutIds = decodeFixture<SavedPermissions>(file, "saved/rows without ids");
        QVERIFY(withoutIds->sections.isEmpty() && withoutIds->menus.isEmpty());
        // An id with a fraction is not rounded to a neighbouring section, which could grant the
        // wrong one. Its list is emptied and the menu row is kept.
        const auto fractional = decodeFixture<SavedPermissions>(file, "saved/fractional section id");
        QVERIFY(fractional->sections.isEmpty());
        QCOMPARE(fractional->menus.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSubUserRecords)
#include "tst_subuserrecords.moc"
