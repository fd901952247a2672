/*
 * Serves the routes that manage sub-users and their rights to menu sections and menus. Every
 * handler reads or changes the one PortalState it is given and answers with a PortalReply. The
 * handlers that write share an order: find the sub-user or a free seat, check the whole body while
 * collecting FieldErrors, reply with those if there are any, and only then touch the state. A
 * refused request therefore changes nothing, and new checks belong before the first write.
 */
#include "AdminEndpoints.h"

#include "FieldErrors.h"
#include "PortalFormat.h"
#include "PortalRouter.h"
#include "PortalState.h"
#include "ShellEndpoints.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Compared with the number of entries in subUsers, so a deactivated sub-user still takes a seat.
constexpr int seatLimit = 2;

// The password is left out on purpose of the reply's fields, and the reset flag goes out as 1 or 0
// rather than as a JSON boolean.
QJsonObject subUserJson(const DemoSubUser& u)
{
    return QJsonObject{
        {QStringLiteral("id"), u.id},
        {QStringLiteral("name"), u.name},
        {QStringLiteral("username"), u.username},
        {QStringLiteral("email"), u.email},
        {QStringLiteral("phone"), u.phone},
        {QStringLiteral("status"), u.status},
        {QStringLiteral("password_reset_required"), u.passwordResetRequired ? 1 : 0},
        {QStringLiteral("created_at"), dateValue(u.createdAt)},
    };
}

PortalReply listUsers(PortalState& state, const PortalCall&)
{
    QJsonArray list;
    for (const DemoSubUser& u : state.subUsers)
        list.append(subUserJson(u));
    return PortalReply::json(list);
}

// Checks the form's details; `self` is the sub-user being edited (0 on create).
FieldErrors checkDetails(const PortalState& state, const QJsonObject& body, qint64 self, bool passwordRequired)
{
    static const QRegularExpression emailPattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    static const QRegularExpression usernamePattern(QStringLiteral("^[A-Za-z0-9._-]{3,30}$"));
    // Ten digits in all: 0712345678 passes, while +254712345678 or a number with spaces fails.
    static const QRegularExpression phonePattern(QStringLiteral("^07\\d{8}$"));
    // A missing key or a value that is not a string reads as empty, so a phone sent as a JSON
    // number is reported as required.
    auto text = [&](const char* key) { return body.value(QLatin1String(key)).toString(); };

    // Checking goes on after a failure, so one reply can carry the errors of all fields.
    FieldErrors errors;
    const QString name = text("name").trimmed();
    if (name.isEmpty())
        errors.add(QStringLiteral("name"), QStringLiteral("The name field is required."));
    else if (name.size() > 100)
        errors.add(QStringLiteral("name"), QStringLiteral("The name may not be greater than 100 characters."));

    const QString email = text("email").trimmed();
    if (email.isEmpty())
        errors.add(QStringLiteral("email"), QStringLiteral("The email field is required."));
    else if (!emailPattern.match(email).hasMatch())
        errors.add(QStringLiteral("email"), QStringLiteral("The email must be a valid email address."));

    const QString username = text("username").trimmed();
    if (username.isEmpty())
        errors.add(QStringLiteral("username"), QStringLiteral("The username field is required."));
    else if (!usernamePattern.match(username).hasMatch())
        errors.add(QStringLiteral("username"),
                   QStringLiteral("The username must be 3 to 30 letters, digits, dots, dashes or underscores."));

    // Skipping the edited sub-user lets an edit keep its own username and email without being told
    // they are taken.
    for (const DemoSubUser& other : state.subUsers) {
        if (other.id == self)
            continue;
        // Case is ignored, so Asha and asha clash. The has() test keeps the first message for a
        // field, such as a format error, from being joined by a second one.
        if (!username.isEmpty() && other.username.compare(username, Qt::CaseInsensitive) == 0
            && !errors.has(QStringLiteral("username")))
            errors.add(QStringLiteral("username"), QStringLiteral("The username has already been taken."));
        if (!email.isEmpty() && other.email.compare(email, Qt::CaseInsensitive) == 0
            && !errors.has(QStringLiteral("email")))
            errors.add(QStringLiteral("email"), QStringLiteral("The email has already been taken."));
    }
    // This name is held outside subUsers, so the loop above cannot catch a clash with it. An empty
    // username already has its error by now.
    if (username.compare(state.username, Qt::CaseInsensitive) == 0 && !errors.has(QStringLiteral("username")))
        errors.add(QStringLiteral("username"), QStringLiteral("The username has already been taken."));

    const QString phone = text("phone").trimmed();
    if (phone.isEmpty())
        errors.add(QStringLiteral("phone"), QStringLiteral("The phone field is required."));
    else if (!phonePattern.match(phone).hasMatch())
        errors.add(QStringLiteral("phone"), QStringLiteral("The phone must be a mobile number in the form 07XXXXXXXX."));

    // Compared exactly and without trimming: "active" is refused.
    const QString status = text("status");
    if (status != QLatin1String("Active") && status != QLatin1String("Deactivated"))
        errors.add(QStringLiteral("status"), QStringLiteral("The selected status is invalid."));

    const QString password = text("password");
    // On an edit an empty password is no error; it means that the current one stays, and
    // applyDetails treats it the same way.
    if (password.isEmpty()) {
        if (passwordRequired)
            errors.add(QStringLiteral("password"), QStringLiteral("The password field is required."));
    } else if (password.size() < 6) {
        errors.add(QStringLiteral("password"), QStringLiteral("The password must be at least 6 characters."));
    }
    // The value is read from confirmPassword, but the error is filed under password_confirmation.
    // It can come together with the length error.
    if (!password.isEmpty() && text("confirmPassword") != password)
        errors.add(QStringLiteral("password_confirmation"), QStringLiteral("The password confirmation does not match."));
    return errors;
}

// Call only after checkDetails has passed, because nothing is checked here. The same fields are
// trimmed in both places, so what is stored is what was checked; a change to one needs the other.
// The id and creation date are not touched, which lets create and update share it.
void applyDetails(DemoSubUser& user, const QJsonObject& body)
{
    user.name = body.value(QLatin1String("name")).toString().trimmed();
    user.email = body.value(QLatin1String("email")).toString().trimmed();
    user.username = body.value(QLatin1String("username")).toString().trimmed();
    user.phone = body.value(QLatin1String("phone")).toString().trimmed();
    user.status = body.value(QLatin1String("status")).toString();
    // A password set by the owner is a temporary one: the sub-user resets it.
    const QString password = body.value(QLatin1String("password")).toString();
    if (!password.isEmpty()) {
        user.setPassword(password);
        user.passwordResetRequired = true;
    }
}

PortalReply createUser(PortalState& state, const PortalCall& call)
{
    const QJsonObject body = call.request.jsonObject();
    // Tested before the form, so a full account gets this answer even when the details are wrong
    // too.
    if (state.subUsers.size() >= seatLimit) {
        return PortalReply::invalid(
            QStringLiteral("Account limit reached — a maximum of %1 users is allowed.").arg(seatLimit), {});
    }
    // Passes 0 as the sub-user being edited, since none exists yet, and makes the password
    // compulsory.
    const FieldErrors errors = checkDetails(state, body, 0, true);
    if (!errors.isEmpty())
        return errors.reply();
    DemoSubUser user;
    // The first sub-user gets id 201; once the list has entries, the next id is worked out from
    // them.
    user.id = state.subUsers.isEmpty() ? 201 : PortalState::nextId(state.subUsers);
    user.createdAt = state.now();
    applyDetails(user, body);
    state.subUsers.append(user);
    // This 201 is the HTTP status for Created and has nothing to do with the first id above.
    return PortalReply::message(QStringLiteral("User created successfully."), 201);
}

PortalReply updateUser(PortalState& state, const PortalCall& call)
{
    DemoSubUser* user = state.findSubUser(call.idArg(0));
    if (!user)
        return PortalReply::notFound(QStringLiteral("User not found."));
    const QJsonObject body = call.request.jsonObject();
    // The sub-user's own id keeps it from clashing with itself. The form must still be complete: a
    // missing name is an error, not a field left as it was; only the password may be omitted.
    const FieldErrors errors = checkDetails(state, body, user->id, false);
    if (!errors.isEmpty())
        return errors.reply();
    applyDetails(*user, body);
    return PortalReply::message(QStringLiteral("User updated successfully."));
}

PortalReply menuSections(PortalState& state, const PortalCall&)
{
    // Built by the shell's own menu code, so both show the same menu. The ids that savePermissions
    // accepts are looked up in state.menu.
    return PortalReply::json(ShellEndpoints::menuJson(state));
}

PortalReply permissions(PortalState& state, const PortalCall& call)
{
    const DemoSubUser* user = state.findSubUser(call.idArg(0));
    if (!user)
        return PortalReply::notFound(QStringLiteral("User not found."));
    // Only ids with a stored entry are listed; a section or menu without one is absent rather than
    // sent as 0. The field names and the 1 or 0 flags are those savePermissions reads, so a client
    // can send the same shape back.
    QJsonArray sections;
    for (auto it = user->sections.begin(); it != user->sections.end(); ++it) {
        sections.append(QJsonObject{{QStringLiteral("section_id"), it.key()},
                                    {QStringLiteral("enabled"), it.value() ? 1 : 0}});
    }
    QJsonArray menus;
    for (auto it = user->menus.begin(); it != user->menus.end(); ++it) {
        menus.append(QJsonObject{{QStringLiteral("menu_id"), it.key()},
                                 {QStringLiteral("can_view"), it->canView ? 1 : 0},
                                 {QStringLiteral("can_add"), it->canAdd ? 1 : 0},
                                 {QStringLiteral("can_edit"), it->canEdit ? 1 : 0}});
    }
    return PortalReply::json(QJsonObject{{QStringLiteral("sections"), sections}, {QStringLiteral("menus"), menus}});
}

// A flag sent as a JSON boolean or as the integer 0 or 1.
std::optional<bool> flag(const QJsonValue& value)
{
    // An empty result means "not a flag" and is kept apart from false, so the caller can report
    // it. The number 2, the string "1", null and a missing key all end that way.
    if (value.isBool())
        return value.toBool();
    if (value.isDouble() && (value.toDouble() == 0 || value.toDouble() == 1))
        return value.toDouble() == 1;
    return std::nullopt;
}

bool knownSection(const PortalState& state, qint64 id)
{
    return std::any_of(state.menu.begin(), state.menu.end(), [id](const auto& s) { return s.id == id; });
}

// Menu ids sit one level down, inside the items of each section, so every section has to be
// searched.
bool knownMenu(const PortalState& state, qint64 id)
{
    for (const DemoMenuSection& s : state.menu) {
        if (std::any_of(s.items.begin(), s.items.end(), [id](const auto& m) { return m.id == id; }))
            return true;
    }
    return false;
}

std::optional<qint64> integer(const QJsonValue& value)
{
    // toInteger() gives 0 for a number with a fraction, so 2.5 is compared with 0 and refused,
    // while 7 equals 7 and passes. Strings and missing values fail the first test.
    if (!value.isDouble() || value.toDouble() != double(value.toInteger()))
        return std::nullopt;
    return value.toInteger();
}

// Replaces the sub-user's rights as a whole instead of merging: an id left out of the lists loses
// its stored entry, and two empty lists clear everything.
PortalReply savePermissions(PortalState& state, const PortalCall& call)
{
    DemoSubUser* user = state.findSubUser(call.idArg(0));
    if (!user)
        return PortalReply::notFound(QStringLiteral("User not found."));
    const QJsonObject body = call.request.jsonObject();
    FieldErrors errors;
    // toArray() turns anything that is not a list into an empty one. Without these two checks a
    // missing key would pass as an empty list and wipe the stored rights.
    if (!body.value(QLatin1String("sections")).isArray())
        errors.add(QStringLiteral("sections"), QStringLiteral("The sections field must be a list."));
    if (!body.value(QLatin1String("menus")).isArray())
        errors.add(QStringLiteral("menus"), QStringLiteral("The menus field must be a list."));
    if (!errors.isEmpty())
        return errors.reply();

    QMap<qint64, bool> sections;
    const QJsonArray sectionRows = body.value(QLatin1String("sections")).toArray();
    for (qsizetype i = 0; i < sectionRows.size(); ++i) {
        // A row that is not an object reads as an empty one and so gets an error for each of its
        // fields.
        const QJsonObject row = sectionRows.at(i).toObject();
        // Errors are keyed by the row's position from 0, so a bad id in the second row is filed
        // under sections.1.section_id.
        const QString key = QStringLiteral("sections.%1.").arg(i);
        const std::optional<qint64> id = integer(row.value(QLatin1String("section_id")));
        const std::optional<bool> enabled = flag(row.value(QLatin1String("enabled")));
        if (!id || !knownSection(state, *id))
            errors.add(key + QStringLiteral("section_id"), QStringLiteral("The selected section is invalid."));
        if (!enabled)
            errors.add(key + QStringLiteral("enabled"), QStringLiteral("The enabled field must be true or false."));
        // An unknown id can enter the map here, but its error is already recorded and the map is
        // then dropped before saving. When an id comes twice, the later row wins.
        if (id && enabled)
            sections.insert(*id, *enabled);
    }
    QMap<qint64, DemoMenuRights> menus;
    const QJsonArray menuRows = body.value(QLatin1String("menus")).toArray();
    for (qsizetype i = 0; i < menuRows.size(); ++i) {
        const QJsonObject row = menuRows.at(i).toObject();
        const QString key = QStringLiteral("menus.%1.").arg(i);
        const std::optional<qint64> id = integer(row.value(QLatin1String("menu_id")));
        if (!id || !knownMenu(state, *id))
            errors.add(key + QStringLiteral("menu_id"), QStringLiteral("The selected menu is invalid."));
        DemoMenuRights rights;
        bool ok = true;
        // Each JSON name is paired with the address of the field it fills, so writing through
        // target changes rights. The loop does not stop at a bad flag, and all three can be
        // reported at once.
        for (auto [name, target] : {std::pair{"can_view", &rights.canView}, std::pair{"can_add", &rights.canAdd},
                                    std::pair{"can_edit", &rights.canEdit}}) {
            const std::optional<bool> value = flag(row.value(QLatin1String(name)));
            if (!value) {
                errors.add(key + QLatin1String(name), QStringLiteral("The %1 field must be true or false.")
                                                          .arg(QLatin1String(name)));
                ok = false;
            } else {
                *target = *value;
            }
        }
        if (id && ok)
            menus.insert(*id, rights);
    }
    // The last way out before the state changes; up to here only local maps were filled.
    if (!errors.isEmpty())
        return errors.reply();
    user->sections = sections;
    user->menus = menus;
    return PortalReply::message(QStringLiteral("Permissions updated successfully."));
}

} // namespace

void AdminEndpoints::addRoutes(PortalRouter& router)
{
    // The {id} in a path is its only placeholder, which the handlers read as idArg(0).
    router.add({
        {"GET", "system-users", PortalAccess::Account, listUsers},
        {"POST", "system-users", PortalAccess::Account, createUser},
        {"PUT", "system-users/{id}", PortalAccess::Account, updateUser},
        {"GET", "menu-sections", PortalAccess::Account, menuSections},
        {"GET", "system-users/{id}/permissions", PortalAccess::Account, permissions},
        {"POST", "system-users/{id}/permissions", PortalAccess::Account, savePermissions},
    });
}
