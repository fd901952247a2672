/*
 * Keeps the address book: single contacts, and groups that hold copies of phone numbers rather
 * than links to contacts. Numbers come in either one by one as JSON or as an uploaded list, which
 * readNumberList checks and parses for both contacts and groups. The handlers validate first and
 * change PortalState last, through addContact and addGroup, which check nothing themselves.
 * Because groups keep their own numbers, adding or deleting a contact leaves existing groups as
 * they were.
 */
#include "ContactEndpoints.h"

#include "FieldErrors.h"
#include "ReceivedForm.h"
#include "PortalFormat.h"
#include "PortalRouter.h"
#include "PortalState.h"

#include "model/MobileNumbers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace {

PortalReply listContacts(PortalState& state, const PortalCall&)
{
    QJsonArray list;
    // Walks backwards so that the contact added last is listed first.
    for (auto it = state.contacts.crbegin(); it != state.contacts.crend(); ++it) {
        list.append(QJsonObject{{QStringLiteral("id"), it->id},
                                {QStringLiteral("phone_number"), it->phone},
                                {QStringLiteral("created_at"), dateValue(it->createdAt)}});
    }
    return PortalReply::json(list);
}

// Appends without looking for duplicates, so callers must try findContactByNumber first. The id is
// computed from the list before the new entry joins it.
void addContact(PortalState& state, const QString& phone)
{
    state.contacts.append(DemoContact{PortalState::nextId(state.contacts), phone, state.now()});
}

PortalReply createContact(PortalState& state, const PortalCall& call)
{
    // A missing key or a value that is not a string becomes an empty string and gets the
    // "required" error.
    const QString phone = call.request.jsonObject().value(QLatin1String("phone_number")).toString();
    if (phone.isEmpty()) {
        return PortalReply::invalidField(QStringLiteral("phone_number"),
                                         QStringLiteral("The phone number field is required."));
    }
    if (!isValidMobileNumber(phone)) {
        return PortalReply::invalidField(QStringLiteral("phone_number"),
                                         QStringLiteral("The phone number must be a Sri Lankan mobile number."));
    }
    // A duplicate is answered as an unsuccessful action, not as a field error, because the number
    // itself is well formed.
    if (state.findContactByNumber(phone))
        return PortalReply::action(false, QStringLiteral("This number is already in your contacts."));
    addContact(state, phone);
    return PortalReply::action(true, QStringLiteral("Contact added successfully."));
}

PortalReply deleteContact(PortalState& state, const PortalCall& call)
{
    const qint64 id = call.idArg(0);
    // The count of removed entries tells a real deletion from an unknown id, so no separate lookup
    // is needed.
    const qsizetype removed = state.contacts.removeIf([id](const DemoContact& c) { return c.id == id; });
    if (removed == 0)
        return PortalReply::notFound(QStringLiteral("Contact not found."));
    return PortalReply::action(true, QStringLiteral("Contact deleted successfully."));
}

// The valid numbers of an uploaded list, or the field errors of the file.
std::optional<ParsedPhoneNumbers> readNumberList(const ReceivedForm& form, FieldErrors& errors)
{
    const ReceivedForm::Part* file = form.file(QStringLiteral("contact_file"));
    const QString field = QStringLiteral("contact_file");
    // A missing part and an empty file get the same error. The null test has to come first, as
    // data is read through the pointer.
    if (!file || file->data.isEmpty()) {
        errors.add(field, QStringLiteral("The contact file field is required."));
        return std::nullopt;
    }
    const QString extension = fileExtension(file->fileName);
    if (extension != QLatin1String("csv") && extension != QLatin1String("txt")) {
        errors.add(field, QStringLiteral("The contact file must be a file of type: csv, txt."));
        return std::nullopt;
    }
    // The limit is 2 * 1024 * 1024 = 2097152 bytes, the 2048 kilobytes of the message; a file of
    // exactly that size passes. Testing it here keeps larger files from being decoded and parsed.
    if (file->data.size() > ContactEndpoints::maxListBytes) {
        errors.add(field, QStringLiteral("The contact file may not be greater than 2048 kilobytes."));
        return std::nullopt;
    }
    // Bytes that are not valid UTF-8 become replacement characters instead of stopping the upload.
    // One valid number is enough to go on; the rejected entries stay in parsed.invalid for the
    // caller to report.
    ParsedPhoneNumbers parsed = parsePhoneNumbers(QString::fromUtf8(file->data));
    if (parsed.valid.isEmpty()) {
        errors.add(field, QStringLiteral("No valid mobile numbers were found in the file."));
        return std::nullopt;
    }
    return parsed;
}

PortalReply uploadContacts(PortalState& state, const PortalCall& call)
{
    const ReceivedForm form = ReceivedForm::of(call.request);
    FieldErrors errors;
    const std::optional<ParsedPhoneNumbers> parsed = readNumberList(form, errors);
    if (!parsed)
        return errors.reply();
    int added = 0;
    int existing = 0;
    for (const QString& number : parsed->valid) {
        // The lookup sees numbers added earlier in this loop as well, so a number met twice is
        // stored once and then counted as existing.
        if (state.findContactByNumber(number)) {
            ++existing;
        } else {
            addContact(state, number);
            ++added;
        }
    }
    // The sentence grows only by the parts that apply. With 1 added, 2 existing and 1 invalid it
    // reads "1 contact added. 2 already in your contacts. 1 invalid entry skipped." The action
    // still succeeds when nothing was added.
    QString message = QStringLiteral("%1 contact%2 added.").arg(added).arg(added == 1 ? "" : "s");
    if (existing > 0)
        message += QStringLiteral(" %1 already in your contacts.").arg(existing);
    if (!parsed->invalid.isEmpty())
        message += QStringLiteral(" %1 invalid entr%2 skipped.").arg(parsed->invalid.size())
                       .arg(parsed->invalid.size() == 1 ? "y" : "ies");
    return PortalReply::action(true, message);
}

PortalReply listGroups(PortalState& state, const PortalCall&)
{
    QJsonArray list;
    // Groups are listed in stored order, unlike contacts, and with the size of the member list
    // only; groupDetail sends the numbers.
    for (const DemoGroup& g : state.groups) {
        list.append(QJsonObject{{QStringLiteral("id"), g.id},
                                {QStringLiteral("name"), g.name},
                                {QStringLiteral("status"), g.status},
                                {QStringLiteral("count"), g.members.size()},
                                {QStringLiteral("created_at"), dateValue(g.createdAt)}});
    }
    return PortalReply::json(list);
}

PortalReply groupDetail(PortalState& state, const PortalCall& call)
{
    const DemoGroup* group = state.findGroup(call.idArg(0));
    if (!group)
        return PortalReply::notFound(QStringLiteral("Group not found."));
    return PortalReply::json(QJsonObject{{QStringLiteral("id"), group->id},
                                         {QStringLiteral("name"), group->name},
                                         {QStringLiteral("members"), QJsonArray::fromStringList(group->members)}});
}

// Reports just the first rule the name breaks. Callers pass a trimmed name, so one made of spaces
// counts as empty. Case is ignored when comparing, so "staff" clashes with "Staff"; 50 characters
// are still allowed.
void checkGroupName(const PortalState& state, const QString& name, FieldErrors& errors)
{
    if (name.isEmpty()) {
        errors.add(QStringLiteral("name"), QStringLiteral("The name field is required."));
    } else if (name.size() > 50) {
        errors.add(QStringLiteral("name"), QStringLiteral("The name may not be greater than 50 characters."));
    } else if (std::any_of(state.groups.begin(), state.groups.end(),
                           [&](const DemoGroup& g) { return g.name.compare(name, Qt::CaseInsensitive) == 0; })) {
        errors.add(QStringLiteral("name"), QStringLiteral("A group with this name already exists."));
    }
}

// Last step of createGroup and uploadGroup. It relies on them to have checked the name and
// gathered the members.
PortalReply addGroup(PortalState& state, const QString& name, const QStringList& members)
{
    state.groups.append(DemoGroup{PortalState::nextId(state.groups), name, QStringLiteral("Active"), members,
                                  state.now()});
    return PortalReply::action(true, QStringLiteral("Group \"%1\" created with %2 contact%3.")
                                         .arg(name).arg(members.size()).arg(members.size() == 1 ? "" : "s"));
}

PortalReply createGroup(PortalState& state, const PortalCall& call)
{
    const QJsonObject body = call.request.jsonObject();
    const QString name = body.value(QLatin1String("name")).toString().trimmed();
    FieldErrors errors;
    checkGroupName(state, name, errors);
    QStringList members;
    const QJsonValue ids = body.value(QLatin1String("contact_ids"));
    if (!ids.isArray() || ids.toArray().isEmpty()) {
        errors.add(QStringLiteral("contact_ids"), QStringLiteral("Please select at least one contact."));
    } else {
        const QJsonArray list = ids.toArray();
        // Holds the ids already taken, so [3, 3, 5] gives two members and no error.
        QSet<qint64> seen;
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QJsonValue v = list.at(i);
            // A value that is not a whole number turns into -1. The isDouble test below also
            // rejects non-numbers outright, whatever ids the contacts have.
            const qint64 id = v.toInteger(-1);
            auto contact = std::find_if(state.contacts.begin(), state.contacts.end(),
                                        [id](const DemoContact& c) { return c.id == id; });
            if (!v.isDouble() || contact == state.contacts.end()) {
                // The position is part of the key, so a bad second id is reported under
                // contact_ids.1.
                errors.add(QStringLiteral("contact_ids.%1").arg(i), QStringLiteral("The selected contact is invalid."));
            } else if (!seen.contains(id)) {
                seen.insert(id);
                // Copies the number as it is now; the group keeps no tie to the contact id.
                members.append(contact->phone);
            }
        }
    }
    if (!errors.isEmpty())
        return errors.reply();
    return addGroup(state, name, members);
}

PortalReply uploadGroup(PortalState& state, const PortalCall& call)
{
    const ReceivedForm form = ReceivedForm::of(call.request);
    const QString name = form.field(QStringLiteral("name")).value_or(QString()).trimmed();
    FieldErrors errors;
    checkGroupName(state, name, errors);
    const std::optional<ParsedPhoneNumbers> parsed = readNumberList(form, errors);
    // readNumberList adds an error whenever it returns nothing, so an empty error list means
    // parsed holds a value and may be dereferenced below. A return without an error there would
    // break this.
    if (!errors.isEmpty())
        return errors.reply();
    // The uploaded numbers go into the group alone and are not added to the contacts.
    return addGroup(state, name, parsed->valid.toStringList());
}

PortalReply deleteGroup(PortalState& state, const PortalCall& call)
{
    const qint64 id = call.idArg(0);
    if (state.groups.removeIf([id](const DemoGroup& g) { return g.id == id; }) == 0)
        return PortalReply::notFound(QStringLiteral("Group not found."));
    return PortalReply::action(true, QStringLiteral("Group deleted successfully."));
}

} // namespace

// The {id} parts are read by the handlers through idArg(0). The two bulk paths are POST routes,
// and no POST pattern here has an {id} in the same place.
void ContactEndpoints::addRoutes(PortalRouter& router)
{
    router.add({
        {"GET", "contacts", PortalAccess::Account, listContacts},
        {"POST", "contacts", PortalAccess::Account, createContact},
        {"DELETE", "contacts/{id}", PortalAccess::Account, deleteContact},
        {"POST", "contacts/bulk", PortalAccess::Account, uploadContacts},
        {"GET", "contact-groups", PortalAccess::Account, listGroups},
        {"GET", "contact-groups/{id}", PortalAccess::Account, groupDetail},
        {"POST", "contact-groups", PortalAccess::Account, createGroup},
        {"POST", "contact-groups/bulk", PortalAccess::Account, uploadGroup},
        {"DELETE", "contact-groups/{id}", PortalAccess::Account, deleteGroup},
    });
}
