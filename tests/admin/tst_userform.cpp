// The rules of the sub-user form: the local checks, the body sent, the
// messages of a failed save, and the password strength.
#include "pages/admin/PasswordStrength.h"
#include "pages/admin/UserForm.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Errors = UserForm::Errors;

namespace {

// The baseline the rows start from, a form with no errors in either mode. When editing, the
// details come in through startingWith() and the password stays empty. When adding, startingWith()
// gets no user, so the same details are copied by hand together with a matching pair of passwords.
UserForm filled(bool editing = false)
{
    SystemUser kasun;
    kasun.id = 12;
    kasun.name = u"Kasun Jayasinghe"_s;
    kasun.email = u"kasun@lankaspice.example"_s;
    kasun.username = u"kasun.j"_s;
    kasun.phone = u"0712345678"_s;
    kasun.status = u"Active"_s;
    UserForm form = UserForm::startingWith(editing ? std::optional(kasun) : std::nullopt);
    if (!editing) {
        form.name = kasun.name;
        form.email = kasun.email;
        form.username = kasun.username;
        form.phone = kasun.phone;
        form.password = u"secret1"_s;
        form.confirmPassword = u"secret1"_s;
    }
    return form;
}

} // namespace

// Lets the form travel through a QVariant, which is how addColumn() and QFETCH carry it.
Q_DECLARE_METATYPE(UserForm)

class tst_userform : public QObject
{
    Q_OBJECT

private slots:
    // Rows start from a complete or an empty form and spoil what they are about, so the expected
    // map names just those messages. The whole map is compared, so an extra message fails a row as
    // much as a missing one.
    void validation_data()
    {
        QTest::addColumn<UserForm>("form");
        QTest::addColumn<Errors>("expected");

        QTest::newRow("add, complete") << filled() << Errors{};
        // There is no confirmPassword message here: both passwords are empty and therefore equal.
        QTest::newRow("add, everything empty")
            << UserForm::startingWith(std::nullopt)
            << Errors{{u"name"_s, u"Name is required"_s}, {u"email"_s, u"Email is required"_s},
                      {u"username"_s, u"Username is required"_s}, {u"phone"_s, u"Phone number is required"_s},
                      {u"password"_s, u"Password is required"_s}};
        // One variable serves the rows below. It is set back to filled() before each new case so
        // that an earlier change does not leak into the next row.
        UserForm f = filled();
        f.name = u"  \t "_s;
        QTest::newRow("name of spaces") << f << Errors{{u"name"_s, u"Name is required"_s}};
        f = filled();
        f.phone = u"  0712345678\t"_s;
        QTest::newRow("phone with spaces around") << f << Errors{};
        // The accepted shape is 07 and eight more ASCII digits. The dash is not dropped, though
        // ten digits would remain without it, and the Arabic digits fail although that number has
        // ten digits too.
        for (const auto& [name, phone] : {std::pair{"+94 prefix", u"+94712345678"_s}, std::pair{"dash", u"071-2345678"_s},
                                          std::pair{"too short", u"071234567"_s}, std::pair{"too long", u"07123456789"_s},
                                          std::pair{"not 07", u"0812345678"_s}, std::pair{"Arabic digits", u"07١٢٣٤٥٦٧٨"_s}}) {
            f = filled();
            f.phone = phone;
            QTest::newRow(name) << f << Errors{{u"phone"_s, u"Use the format 07XXXXXXXX"_s}};
        }
        // Both rules report at once: five characters are one short, and the four of the
        // confirmation differ from them.
        f = filled();
        f.password = u"12345"_s;
        f.confirmPassword = u"1234"_s;
        QTest::newRow("short and unmatched")
            << f << Errors{{u"password"_s, u"At least 6 characters"_s}, {u"confirmPassword"_s, u"Passwords do not match"_s}};
        f = filled();
        // Four digits and two spaces make exactly six, so the password must not be trimmed before
        // it is measured.
        f.password = u" 1234 "_s;
        f.confirmPassword = f.password;
        QTest::newRow("spaces count toward the length") << f << Errors{};
        f = filled();
        // An e and its combining accent count as one character, so this is 3 + 2 = 5, one short of
        // the minimum. A count of code units would pass six and accept it.
        f.password = u"e\u0301e\u0301e\u0301"_s + u"ab"_s;  // five characters in seven code units
        f.confirmPassword = f.password;
        QTest::newRow("characters, not code units") << f << Errors{{u"password"_s, u"At least 6 characters"_s}};
        f = filled();
        // An empty confirmation counts as a mismatch with "secret1"; it has no "required" message
        // of its own.
        f.confirmPassword.clear();
        QTest::newRow("add, empty confirmation") << f << Errors{{u"confirmPassword"_s, u"Passwords do not match"_s}};
        QTest::newRow("edit, no password") << filled(true) << Errors{};
        // An empty password on edit leaves the password alone, so a confirmation without one is
        // not compared with it.
        f = filled(true);
        f.confirmPassword = u"something"_s;
        QTest::newRow("edit, only the confirmation") << f << Errors{};
    }
    void validation()
    {
        QFETCH(UserForm, form);
        QFETCH(Errors, expected);
        QCOMPARE(form.validate(), expected);
    }

    void body_data()
    {
        QTest::addColumn<UserForm>("form");
        QTest::addColumn<StringMap>("expected");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("method");

        UserForm add = filled();
        // Whitespace around the name must be gone from the body, while the spaces in and around
        // the password belong to it and must survive.
        add.name = u" Kasun Jayasinghe\t"_s;
        add.password = u" pass word "_s;
        add.confirmPassword = u" pass word "_s;
        QTest::newRow("add: trimmed details, passwords as typed")
            << add
            << StringMap{{u"name"_s, u"Kasun Jayasinghe"_s}, {u"email"_s, u"kasun@lankaspice.example"_s},
                         {u"username"_s, u"kasun.j"_s}, {u"phone"_s, u"0712345678"_s}, {u"status"_s, u"Active"_s},
                         {u"password"_s, u" pass word "_s}, {u"confirmPassword"_s, u" pass word "_s}}
            << u"system-users"_s << QByteArray("POST");
        // An edit with an empty password sends neither password key. The user's id, 12, goes into
        // the path, and the method changes from POST to PUT.
        UserForm edit = filled(true);
        edit.status = u"Suspended"_s;  // a stored status goes back unchanged
        QTest::newRow("edit without password: five keys")
            << edit
            << StringMap{{u"name"_s, u"Kasun Jayasinghe"_s}, {u"email"_s, u"kasun@lankaspice.example"_s},
                         {u"username"_s, u"kasun.j"_s}, {u"phone"_s, u"0712345678"_s}, {u"status"_s, u"Suspended"_s}}
            << u"system-users/12"_s << QByteArray("PUT");
    }
    void body()
    {
        QFETCH(UserForm, form);
        QFETCH(StringMap, expected);
        QFETCH(QString, path);
        QFETCH(QByteArray, method);
        QCOMPARE(form.body(), expected);
        QCOMPARE(form.path(), path);
        QCOMPARE(form.method(), method);
    }

    // A message from the reply wins over the default of either mode. An empty message still counts
    // as given; only nullopt brings the default.
    void successMessage()
    {
        QCOMPARE(filled().successMessage(std::nullopt), u"User created successfully"_s);
        QCOMPARE(filled(true).successMessage(std::nullopt), u"User updated successfully"_s);
        QCOMPARE(filled().successMessage(u"Done."_s), u"Done."_s);
        QCOMPARE(filled().successMessage(QString()), QString());
    }

    // A failure becomes either messages by field or one general line. The line stays unset as soon
    // as there is a field message, even one the form has no place for.
    void failures_data()
    {
        QTest::addColumn<APIError>("error");
        QTest::addColumn<Errors>("errors");
        QTest::addColumn<std::optional<QString>>("line");
        // The reply's key is renamed to the one validate() uses, so that both sources of messages
        // reach the same field.
        QTest::newRow("confirmation moves under Confirm Password")
            << APIError::validation(u"Invalid."_s, {{u"password_confirmation"_s, u"Does not match."_s}})
            << Errors{{u"confirmPassword"_s, u"Does not match."_s}} << std::optional<QString>();
        QTest::newRow("unknown key kept, shown nowhere")
            << APIError::validation(u"Invalid."_s, {{u"status"_s, u"Bad status."_s}})
            << Errors{{u"status"_s, u"Bad status."_s}} << std::optional<QString>();
        QTest::newRow("no field messages: the message")
            << APIError::validation(u"Account limit reached."_s, {}) << Errors{}
            << std::optional<QString>(u"Account limit reached."_s);
        // The expected line is taken from an equal error, so the row fixes where the text comes
        // from and not its wording.
        QTest::newRow("other failure: its text") << APIError::decoding(u"x"_s) << Errors{}
                                                 << std::optional<QString>(APIError::decoding(u"x"_s).text());
    }
    void failures()
    {
        QFETCH(APIError, error);
        QFETCH(Errors, errors);
        QFETCH(std::optional<QString>, line);
        const UserForm::Failure failure = UserForm::failureOf(error);
        QCOMPARE(failure.errors, errors);
        QCOMPARE(failure.errorMessage, line);
    }

    // The rows fit one point each for six characters, ten characters, a digit, an upper-case
    // letter and a symbol, with a cap of 4. "abcdeF1" gets 1 + 1 + 1 = 3; "abcdeF1!xyz9" would
    // reach 5 and stays at 4.
    void strength_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("label");
        QTest::newRow("empty") << QString() << 0 << u"Weak"_s;
        QTest::newRow("five letters") << u"abcde"_s << 0 << u"Weak"_s;
        QTest::newRow("six lower-case") << u"abcdef"_s << 1 << u"Weak"_s;
        QTest::newRow("plus a digit") << u"abcdef1"_s << 2 << u"Fair"_s;
        QTest::newRow("plus upper-case") << u"abcdeF1"_s << 3 << u"Good"_s;
        QTest::newRow("plus punctuation") << u"abcdeF1!"_s << 4 << u"Strong"_s;
        QTest::newRow("everything, capped at 4") << u"abcdeF1!xyz9"_s << 4 << u"Strong"_s;
        QTest::newRow("ten lower-case") << u"abcdefghij"_s << 2 << u"Fair"_s;
        QTest::newRow("a space is a symbol") << u"abc def"_s << 2 << u"Fair"_s;
        // Five characters in six code units: no point for length, and none for a symbol.
        QTest::newRow("accents are marks, not symbols") << u"cafe\u0301s"_s << 0 << u"Weak"_s;
        QTest::newRow("six letters without case") << u"密码密码密码"_s << 1 << u"Weak"_s;
    }
    void strength()
    {
        QFETCH(QString, password);
        QFETCH(int, score);
        QFETCH(QString, label);
        QCOMPARE(PasswordStrength::score(password), score);
        // The label follows from the score, and 0 and 1 share "Weak".
        QCOMPARE(PasswordStrength::level(password).label, label);
    }

    // levelFor() takes a score and not a password, so the colours are checked without going
    // through the scoring.
    void levelColours()
    {
        QCOMPARE(PasswordStrength::levelFor(1).color, QColor(0xDC, 0x26, 0x26));
        QCOMPARE(PasswordStrength::levelFor(2).color, QColor(0xD9, 0x77, 0x06));
        QCOMPARE(PasswordStrength::levelFor(3).color, QColor(0x25, 0x63, 0xEB));
        QCOMPARE(PasswordStrength::levelFor(4).color, QColor(0x16, 0xA3, 0x4A));
    }
};


QTEST_MAIN(tst_userform)
#include "tst_userform.moc"
