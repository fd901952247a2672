/*
 * Exercises the portal's sub-user and menu-permission endpoints over real requests to a demo
 * portal. The decoding and listed-value tests only read, so they use the portal that the base
 * class shares through portal(). The tests that create, edit, refuse or sign in start a
 * SignedInPortal of their own, so that their writes can't change what the reading tests expect.
 * Requests are coroutines run to their end by QCoro::waitFor, and writes are checked by reading
 * the list back or by looking into the demo portal's state.
 */
#include "model/AccountRecords.h"
#include "model/ActionReplies.h"
#include "model/ShellRecords.h"
#include "model/SubUserRecords.h"
#include "support/EndpointFamilyTest.h"
#include "support/ReplyChecks.h"
#include "support/SignedInPortal.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

StringMap details(const QString& username)
{
    return {{u"name"_s, u"Ruwan Silva"_s},          {u"email"_s, username + u"@lankaspice.example"_s},
            {u"username"_s, username},                {u"phone"_s, u"0751234567"_s},
            {u"status"_s, u"Active"_s},               {u"password"_s, u"secret1"_s},
            {u"confirmPassword"_s, u"secret1"_s}};
}

} // namespace

// Sub-users and their menu permissions.
class tst_subuserendpoints : public EndpointFamilyTest
{
    Q_OBJECT

private slots:
    void repliesDecode_data();
    void repliesDecode();
    void listedValues();
    void createEditAndGrant();
    void refusedDetails_data();
    void refusedDetails();
    void subUserSignsIn();
};

void tst_subuserendpoints::repliesDecode_data()
{
    // The columns have to exist before the first newRow, since QTest fills a row's cells in column
    // order.
    addReplyColumns();

    QTest::newRow("sub-users") << u"system-users"_s << QByteArray("GET") << StringMap{}
                               << &decodesAs<QList<SystemUser>>;
    QTest::newRow("catalogue") << u"menu-sections"_s << QByteArray("GET") << StringMap{}
                               << &decodesAs<std::optional<QList<PermissionSection>>>;
    // The decoder is a function pointer instantiated for the expected type, so one
    // checkReplyDecodes can serve rows of different reply types.
    QTest::newRow("saved permissions") << u"system-users/202/permissions"_s << QByteArray("GET") << StringMap{}
                                       << &decodesAs<std::optional<SavedPermissions>>;
}

void tst_subuserendpoints::repliesDecode()
{
    checkReplyDecodes();
}

// The exact values are those the shared portal starts with; changing its starting data means
// changing them here too.
void tst_subuserendpoints::listedValues()
{
    APIClient& api = portal().api();

    const auto users = QCoro::waitFor(api.request<QList<SystemUser>>(u"system-users"_s, "GET"));
    QVERIFY_REPLY(users);
    // Comes before at(0) and at(1): a failed QCOMPARE leaves the function, so a short list fails
    // here rather than on an index out of range.
    QCOMPARE(users->size(), 2);
    const SystemUser& kasun = users->at(0);
    QCOMPARE(kasun.id, qint64(201));
    QCOMPARE(kasun.name, u"Kasun Jayasinghe"_s);
    QCOMPARE(kasun.username, u"kasun.j"_s);
    QCOMPARE(kasun.email, u"kasun@lankaspice.example"_s);
    QCOMPARE(kasun.phone, u"0712345678"_s);
    QCOMPARE(kasun.status, u"Active"_s);
    QCOMPARE(kasun.passwordResetRequired, false);
    QVERIFY(kasun.createdAt.has_value());
    // The second user differs from the first in both status and reset flag, so a decoder that gave
    // a constant for either would fail on one of the two.
    QCOMPARE(users->at(1).status, u"Deactivated"_s);
    QCOMPARE(users->at(1).passwordResetRequired, true);

    const auto catalogue = QCoro::waitFor(api.request<std::optional<QList<PermissionSection>>>(u"menu-sections"_s, "GET"));
    QVERIFY_REPLY(catalogue);
    // has_value() is tested first, as the list can't be read without it. A minimum of nine lets
    // the catalogue grow and still covers the at(1) below.
    QVERIFY(catalogue->has_value() && (*catalogue)->size() >= 9);
    const PermissionSection& sms = (*catalogue)->at(1);
    QCOMPARE(sms.name, u"SMS"_s);
    QCOMPARE(sms.menus.size(), 4);
    QCOMPARE(sms.menus.first().path, std::optional(u"/sms/send"_s));

    const auto saved = QCoro::waitFor(
        api.request<std::optional<SavedPermissions>>(u"system-users/201/permissions"_s, "GET"));
    QVERIFY_REPLY(saved);
    QVERIFY(saved->has_value());
    QCOMPARE((*saved)->sections.size(), 2);
    // Compared with the catalogue's id, not a literal: saved permissions carry ids only, and these
    // have to lead back to the section and menu they stand for.
    QCOMPARE((*saved)->sections.first().sectionId, sms.id);
    QCOMPARE((*saved)->sections.first().enabled, true);
    const SavedPermissions::MenuRow& send = (*saved)->menus.first();
    QCOMPARE(send.menuId, sms.menus.first().id);
    QCOMPARE(send.canView, true);
    QCOMPARE(send.canAdd, true);
    QCOMPARE(send.canEdit, false);
}

void tst_subuserendpoints::createEditAndGrant()
{
    // One sub-user at the start leaves room for one more, since refusedDetails() expects the limit
    // at two. The local portal hides the inherited portal() for the rest of the function.
    DemoPortalOptions options;
    options.subUsers = 1;
    SignedInPortal portal(options);
    APIClient& api = portal.api();

    const auto created = QCoro::waitFor(api.post<MessageResponse>(u"system-users"_s, details(u"ruwan.s"_s)));
    QVERIFY_REPLY(created);
    QVERIFY(created->message.has_value());
    auto users = QCoro::waitFor(api.request<QList<SystemUser>>(u"system-users"_s, "GET"));
    QVERIFY_REPLY(users);
    QCOMPARE(users->size(), 2);
    // The id is taken from the list because the creation is decoded as a message only. last()
    // relies on the portal adding new sub-users at the end, which the user name check confirms.
    const qint64 id = users->last().id;
    QCOMPARE(users->last().username, u"ruwan.s"_s);
    const QString path = u"system-users/"_s + QString::number(id);

    // An edit without a new password sends five keys.
    StringMap edit = details(u"ruwan.s"_s);
    edit.remove(u"password"_s);
    edit.remove(u"confirmPassword"_s);
    edit.insert(u"status"_s, u"Deactivated"_s);
    // The body repeats the sub-user's own user name, so this also shows that an edit doesn't count
    // that name as already taken.
    const auto edited = QCoro::waitFor(api.put<MessageResponse>(path, edit));
    QVERIFY_REPLY(edited);
    QVERIFY(edited->message.has_value());
    // Read back, because a success message alone doesn't show that the new status was stored.
    users = QCoro::waitFor(api.request<QList<SystemUser>>(u"system-users"_s, "GET"));
    QVERIFY_REPLY(users);
    QCOMPARE(users->last().status, u"Deactivated"_s);

    // Sent as JSON rather than as a StringMap because it nests arrays and needs real numbers and
    // booleans. Section 3 is sent switched off, and is expected back as a stored row, not left
    // out.
    const QJsonObject grant{
        {u"sections"_s, QJsonArray{QJsonObject{{u"section_id"_s, 2}, {u"enabled"_s, true}},
                                   QJsonObject{{u"section_id"_s, 3}, {u"enabled"_s, false}}}},
        {u"menus"_s, QJsonArray{QJsonObject{{u"menu_id"_s, 2}, {u"can_view"_s, true}, {u"can_add"_s, false},
                                            {u"can_edit"_s, true}}}},
    };
    QVERIFY_REPLY(QCoro::waitFor(api.send<MessageResponse>(path + u"/permissions"_s, "POST", grant)));
    const auto saved = QCoro::waitFor(api.request<std::optional<SavedPermissions>>(path + u"/permissions"_s, "GET"));
    QVERIFY_REPLY(saved);
    QVERIFY(saved->has_value());
    QCOMPARE((*saved)->sections.size(), 2);
    QCOMPARE((*saved)->sections.at(1).sectionId, qint64(3));
    QCOMPARE((*saved)->sections.at(1).enabled, false);
    QCOMPARE((*saved)->menus.size(), 1);
    // View, add and edit come back as true, false, true, while listedValues() has true, true,
    // false. Between them, swapping any two of the flags in the decoder fails a test.
    QCOMPARE((*saved)->menus.first().canView, true);
    QCOMPARE((*saved)->menus.first().canAdd, false);
    QCOMPARE((*saved)->menus.first().canEdit, true);
}

void tst_subuserendpoints::refusedDetails_data()
{
    // The number of sub-users the portal starts with, which decides whether a seat is left for the
    // one being created.
    QTest::addColumn<int>("seatsTaken");
    QTest::addColumn<StringMap>("body");
    QTest::addColumn<QStringList>("fields");

    StringMap mismatch = details(u"ruwan.s"_s);
    // Two faults in one body, to show that both are reported together and not just the first.
    mismatch.insert(u"confirmPassword"_s, u"secret2"_s);
    mismatch.insert(u"phone"_s, u"+94751234567"_s);
    QTest::newRow("repetition and phone") << 0 << mismatch << QStringList{u"password_confirmation"_s, u"phone"_s};
    // Only one seat is taken, so the limit isn't reached and the user name is the sole reason for
    // the refusal.
    StringMap taken = details(u"kasun.j"_s);
    QTest::newRow("user name taken") << 1 << taken << QStringList{u"username"_s};
    // The seat limit has a message and no field errors.
    QTest::newRow("no seat left") << 2 << details(u"ruwan.s"_s) << QStringList{};
}

void tst_subuserendpoints::refusedDetails()
{
    QFETCH(int, seatsTaken);
    QFETCH(StringMap, body);
    QFETCH(QStringList, fields);

    DemoPortalOptions options;
    options.subUsers = seatsTaken;
    SignedInPortal portal(options);
    const auto created = QCoro::waitFor(portal.api().post<MessageResponse>(u"system-users"_s, body));
    QVERIFY(!created);
    QCOMPARE(created.error().kind(), APIError::Kind::Validation);
    // Compared whole and in order, so an extra field fails too. The names are the portal's: the
    // body's confirmPassword is reported as password_confirmation. With no seat left the list is
    // empty, the loop below does nothing, and the text alone has to explain the refusal.
    QCOMPARE(created.error().fieldErrors().keys(), fields);
    for (const QString& field : fields)
        QVERIFY(!created.error().fieldErrors().value(field).isEmpty());
    QVERIFY(!created.error().text().isEmpty());
    // A refused creation must leave nothing behind, so the count is still the starting one.
    QCOMPARE(portal.demo().state().subUsers.size(), seatsTaken);
}

// A sub-user whose password the owner set signs in like the owner and sees
// only the sections switched on for it, with the menus it may view; a
// deactivated one, or a wrong password, is refused.
void tst_subuserendpoints::subUserSignsIn()
{
    SignedInPortal portal;
    StringMap withPassword = details(u"kasun.j"_s);
    // Name and email are put back to this user's own, which details() would otherwise replace with
    // Ruwan Silva's name and an address made from the user name.
    withPassword.insert(u"name"_s, u"Kasun Jayasinghe"_s);
    withPassword.insert(u"email"_s, u"kasun@lankaspice.example"_s);
    QVERIFY_REPLY(QCoro::waitFor(portal.api().put<MessageResponse>(u"system-users/201"_s, withPassword)));
    QVERIFY(portal.demo().state().findSubUser(201)->passwordHash.size() > 0);

    // A second client with its own session, so that signing in the sub-user leaves the owner's
    // session usable for the last check.
    APIClient sub(portal.demo().baseUrl());
    auto login = [&sub](const QString& user, const QString& password) {
        return QCoro::waitFor(sub.post<QMap<QString, QJsonValue>>(u"login"_s, {{u"username"_s, user}, {u"password"_s, password}}));
    };
    QCOMPARE(login(u"kasun.j"_s, u"wrong-one"_s).error().kind(), APIError::Kind::Unauthorized);
    QCOMPARE(login(u"dilani.f"_s, u"secret1"_s).error().kind(), APIError::Kind::Unauthorized);  // no password, deactivated
    const auto signedIn = login(u"kasun.j"_s, u"secret1"_s);
    QVERIFY_REPLY(signedIn);
    // The token has to be set before verify-otp, so that the code is checked for the session that
    // login began. The code itself is read from the portal's state.
    sub.setSessionToken(signedIn->value(u"token"_s).toString());
    QVERIFY_REPLY(QCoro::waitFor(sub.post<QMap<QString, QJsonValue>>(u"verify-otp"_s, {{u"otp"_s, portal.demo().state().otpCode}})));

    const auto me = QCoro::waitFor(sub.request<AuthUser>(u"me"_s, "GET"));
    QVERIFY_REPLY(me);
    QCOMPARE(me->username, std::optional(u"kasun.j"_s));
    // Sections 2 (Send, Schedule, History; Sender IDs not viewable) and 3.
    const auto menus = QCoro::waitFor(sub.request<QList<MenuSection>>(u"my-menus"_s, "GET"));
    QVERIFY_REPLY(menus);
    QCOMPARE(menus->size(), 2);
    QCOMPARE(menus->at(0).name, u"SMS"_s);
    QCOMPARE(menus->at(0).menus.size(), 3);
    QCOMPARE(menus->at(1).menus.size(), 2);
    // The owner still sees the whole menu.
    const auto owner = QCoro::waitFor(portal.api().request<QList<MenuSection>>(u"my-menus"_s, "GET"));
    QVERIFY_REPLY(owner);
    // Nine sections against the sub-user's two: the filter depends on who is signed in and doesn't
    // alter the menu itself.
    QCOMPARE(owner->size(), 9);
}

QTEST_GUILESS_MAIN(tst_subuserendpoints)
#include "tst_subuserendpoints.moc"
