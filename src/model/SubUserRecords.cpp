#include "model/SubUserRecords.h"

#include "model/FlexibleValues.h"
#include "model/ServerDates.h"

#include <QTextBoundaryFinder>

Decoded<SystemUser> SystemUser::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    SystemUser out;
    out.id = r->lenient<qint64>("id");
    out.name = r->lenient<QString>("name");
    out.username = r->lenient<QString>("username");
    out.email = r->lenient<QString>("email");
    out.phone = r->lenient<FlexibleString>("phone").value;
    out.status = r->lenient<QString>("status", out.status);
    out.passwordResetRequired = decodeFlexibleBool(*r, "passwordResetRequired");
    out.createdAt = decodeServerDate(*r, "createdAt");
    return r->finish(std::move(out));
}

namespace {

// The first user-perceived character: an accent or a surrogate pair stays whole.
QString firstCharacter(QStringView text)
{
    if (text.isEmpty())
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    const qsizetype end = finder.toNextBoundary();
    return text.first(end > 0 ? end : text.size()).toString();
}

} // namespace

QString SystemUser::initials() const
{
    QString letters;
    int words = 0;
    for (QStringView word : QStringView(name).tokenize(u' ', Qt::SkipEmptyParts)) {
        letters += firstCharacter(word);
        if (++words == 2)
            break;
    }
    if (letters.isEmpty())
        letters = firstCharacter(username);
    return letters.toUpper();
}

Decoded<PermissionMenu> PermissionMenu::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    PermissionMenu out;
    out.id = r->required<qint64>("id");
    out.name = r->required<QString>("name");
    out.path = r->optional<QString>("path");
    return r->finish(std::move(out));
}

Decoded<PermissionSection> PermissionSection::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    PermissionSection out;
    out.id = r->required<qint64>("id");
    out.name = r->lenient<QString>("name");
    out.menus = r->lenient<QList<PermissionMenu>>("menus");
    return r->finish(std::move(out));
}

Decoded<SavedPermissions::SectionRow> SavedPermissions::SectionRow::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    SectionRow out;
    out.sectionId = r->lenient<qint64>("sectionId");
    out.enabled = decodeFlexibleBool(*r, "enabled");
    return r->finish(std::move(out));
}

Decoded<SavedPermissions::MenuRow> SavedPermissions::MenuRow::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    MenuRow out;
    out.menuId = r->lenient<qint64>("menuId");
    out.canView = decodeFlexibleBool(*r, "canView");
    out.canAdd = decodeFlexibleBool(*r, "canAdd");
    out.canEdit = decodeFlexibleBool(*r, "canEdit");
    return r->finish(std::move(out));
}

Decoded<SavedPermissions> SavedPermissions::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    SavedPermissions out;
    out.sections = r->lenient<QList<SectionRow>>("sections");
    out.menus = r->lenient<QList<MenuRow>>("menus");
    return r->finish(std::move(out));
}
