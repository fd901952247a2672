/*
 * Sends typed client requests for contacts and contact groups to a demo portal and checks that the
 * replies decode and carry the expected values. The decoding rows name a path, a method, a query
 * and a decoder, and the base class helper works through them. Tests that add or delete build a
 * SignedInPortal of their own, so their changes stay out of the one behind portal(), whose counts
 * other tests compare. Those tests record or know the starting count and check each later listing
 * against it.
 */
#include "model/ActionReplies.h"
#include "model/ContactRecords.h"
#include "model/MobileNumbers.h"
#include "support/EndpointFamilyTest.h"
#include "support/ReplyChecks.h"
#include "support/SignedInPortal.h"

#include <QJsonArray>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The pasted-numbers file the number-list input builds.
MultipartFile numberList(const QStringList& numbers)
{
    // The file goes under contact_file, the field name used here for both contacts/bulk and
    // contact-groups/bulk.
    return MultipartFile::fromPicked(u"contact_file"_s, numbersCSVFile(numbers, u"contacts.csv"_s));
}

} // namespace

// Contacts and contact groups.
class tst_contactendpoints : public EndpointFamilyTest
{
    Q_OBJECT

private slots:
    void repliesDecode_data();
    void repliesDecode();
    void listedValues();
    void contactAddedUploadedRemoved();
    void groupsCreatedAndDeleted();
    void refusedNumber();

};

// Qt Test calls this before repliesDecode() and runs that once per row. The contacts path appears
// twice because the same reply has to decode both as a plain list and as an optional one.
void tst_contactendpoints::repliesDecode_data()
{
    addReplyColumns();

    QTest::newRow("contacts page") << u"contacts"_s << QByteArray("GET") << StringMap{}
                                   << &decodesAs<QList<Contact>>;
    QTest::newRow("contact picker") << u"contacts"_s << QByteArray("GET") << StringMap{}
                                    << &decodesAs<std::optional<QList<Contact>>>;
    QTest::newRow("groups") << u"contact-groups"_s << QByteArray("GET") << StringMap{}
                            << &decodesAs<QList<ContactGroup>>;
    QTest::newRow("group members") << u"contact-groups/2"_s << QByteArray("GET") << StringMap{}
                                   << &decodesAs<ContactGroupDetail>;
}

void tst_contactendpoints::repliesDecode()
{
    checkReplyDecodes();
}

void tst_contactendpoints::listedValues()
{
    APIClient& api = portal().api();

    const auto contacts = QCoro::waitFor(api.request<QList<Contact>>(u"contacts"_s, "GET"));
    QVERIFY_REPLY(contacts);
    // The reply is measured against the portal's own state, so the check holds whatever the number
    // of sample contacts.
    QCOMPARE(contacts->size(), portal().demo().state().contacts.size());
    for (const Contact& contact : *contacts) {
        QVERIFY(contact.id > 0);
        QVERIFY2(isValidMobileNumber(contact.phoneNumber), qPrintable(contact.phoneNumber));
        QVERIFY(contact.createdAt.has_value());
    }

    const auto groups = QCoro::waitFor(api.request<QList<ContactGroup>>(u"contact-groups"_s, "GET"));
    QVERIFY_REPLY(groups);
    QCOMPARE(groups->size(), 6);
    // A reference into groups, which stays unchanged to the end of this test.
    const ContactGroup& retail = groups->first();
    QVERIFY(retail.id > 0);
    QCOMPARE(retail.name, u"Colombo Retail Customers"_s);
    QCOMPARE(retail.status, std::optional(u"Active"_s));
    QCOMPARE(retail.count, qint64(120));
    QVERIFY(retail.createdAt.has_value());

    // The id comes from the listing, so list and detail are checked as two views of one group: a
    // count of 120 there has to mean 120 member numbers here.
    const auto members = QCoro::waitFor(
        api.request<ContactGroupDetail>(u"contact-groups/"_s + QString::number(retail.id), "GET"));
    QVERIFY_REPLY(members);
    QCOMPARE(members->id, retail.id);
    QCOMPARE(members->name, retail.name);
    QCOMPARE(members->members.size(), 120);
    QVERIFY(std::all_of(members->members.begin(), members->members.end(),
                        [](const QString& number) { return isValidMobileNumber(number); }));
}

void tst_contactendpoints::contactAddedUploadedRemoved()
{
    SignedInPortal portal;
    APIClient& api = portal.api();
    const qsizetype before = portal.demo().state().contacts.size();

    const auto added = QCoro::waitFor(api.post<SMSActionResult>(u"contacts"_s, {{u"phone_number"_s, u"+94771112233"_s}}));
    QVERIFY_REPLY(added);
    QCOMPARE(added->success, std::optional(true));
    QVERIFY(added->message.has_value());
    // The same number again is refused in the reply, not as an error.
    const auto again = QCoro::waitFor(api.post<SMSActionResult>(u"contacts"_s, {{u"phone_number"_s, u"0771112233"_s}}));
    // The repeat is written 0771112233, the local form of +94771112233, so the refusal shows that
    // the two spellings count as one number.
    QVERIFY_REPLY(again);
    QCOMPARE(again->success, std::optional(false));
    QVERIFY(again->message.has_value());

    const auto uploaded = QCoro::waitFor(api.upload<SMSActionResult>(
        u"contacts/bulk"_s, {}, {numberList({u"0701234567"_s, u"0751234567"_s})}));
    QVERIFY_REPLY(uploaded);
    QCOMPARE(uploaded->success, std::optional(true));
    QVERIFY(uploaded->message.has_value());

    auto contacts = QCoro::waitFor(api.request<QList<Contact>>(u"contacts"_s, "GET"));
    QVERIFY_REPLY(contacts);
    // One contact posted and two uploaded make three; the refused repeat adds none.
    QCOMPARE(contacts->size(), before + 3);
    // The search uses the spelling that was posted, with +94, because the listing returns it that
    // way.
    const auto found = std::find_if(contacts->begin(), contacts->end(),
                                    [](const Contact& c) { return c.phoneNumber == u"+94771112233"; });
    // Has to come before found->id is read, since end() must not be dereferenced.
    QVERIFY(found != contacts->end());

    const auto removed = QCoro::waitFor(
        api.request<SMSActionResult>(u"contacts/"_s + QString::number(found->id), "DELETE"));
    QVERIFY_REPLY(removed);
    // Assigning the new list ends the life of the iterator found, so its id is used above and not
    // after this point.
    contacts = QCoro::waitFor(api.request<QList<Contact>>(u"contacts"_s, "GET"));
    QVERIFY_REPLY(contacts);
    // Three were added and one removed: 3 - 1 = 2.
    QCOMPARE(contacts->size(), before + 2);
}

void tst_contactendpoints::groupsCreatedAndDeleted()
{
    SignedInPortal portal;
    APIClient& api = portal.api();

    const auto chosen = QCoro::waitFor(api.send<SMSActionResult>(
        u"contact-groups"_s, "POST",
        QJsonObject{{u"name"_s, u"Trade fair"_s}, {u"contact_ids"_s, QJsonArray{1001, 1002, 1003}}}));
    QVERIFY_REPLY(chosen);
    QCOMPARE(chosen->success, std::optional(true));
    const auto listed = QCoro::waitFor(api.upload<SMSActionResult>(
        u"contact-groups/bulk"_s, {{u"name"_s, u"Walk-ins"_s}}, {numberList({u"0701234567"_s, u"0721234567"_s})}));
    QVERIFY_REPLY(listed);
    QCOMPARE(listed->success, std::optional(true));

    auto groups = QCoro::waitFor(api.request<QList<ContactGroup>>(u"contact-groups"_s, "GET"));
    QVERIFY_REPLY(groups);
    // The six sample groups plus the two made above. New groups go to the end, which puts them at
    // indexes 6 and 7 in the order they were created.
    QCOMPARE(groups->size(), 8);
    // A copy, not a reference, because groups is assigned a new list further down.
    const ContactGroup fair = groups->at(6);
    QCOMPARE(fair.name, u"Trade fair"_s);
    QCOMPARE(fair.count, qint64(3));
    QCOMPARE(groups->at(7).name, u"Walk-ins"_s);
    QCOMPARE(groups->at(7).count, qint64(2));

    const auto members = QCoro::waitFor(
        api.request<ContactGroupDetail>(u"contact-groups/"_s + QString::number(fair.id), "GET"));
    QVERIFY_REPLY(members);
    const PortalState& state = portal.demo().state();
    // Ids 1001 to 1003 belong to the first three contacts in the state, and the members come back
    // in that order. The extra parentheses keep the macro from splitting the braced list at its
    // commas.
    QCOMPARE(members->members, (QStringList{state.contacts.at(0).phone, state.contacts.at(1).phone,
                                            state.contacts.at(2).phone}));

    QVERIFY_REPLY(QCoro::waitFor(
        api.request<SMSActionResult>(u"contact-groups/"_s + QString::number(fair.id), "DELETE")));
    groups = QCoro::waitFor(api.request<QList<ContactGroup>>(u"contact-groups"_s, "GET"));
    QVERIFY_REPLY(groups);
    QCOMPARE(groups->size(), 7);
}

void tst_contactendpoints::refusedNumber()
{
    const auto added = QCoro::waitFor(
        portal().api().post<SMSActionResult>(u"contacts"_s, {{u"phone_number"_s, u"0731234567"_s}}));
    // Unlike a repeated number, which decodes as a reply with success false, an invalid one
    // arrives as an error. The check has to precede error(), which is read only for a failed
    // result.
    QVERIFY(!added);
    QCOMPARE(added.error().kind(), APIError::Kind::Validation);
    QCOMPARE(added.error().fieldErrors().keys(), QStringList{u"phone_number"_s});
}

QTEST_GUILESS_MAIN(tst_contactendpoints)
#include "tst_contactendpoints.moc"
