/*
 * Decodes sub-users, the catalogue of permission sections and menus, and the permissions saved for
 * one sub-user, and derives a user's avatar initials. Each decode opens a reader, stops on its
 * error, fills a record and returns the result of finish. The catalogue and the saved rows are
 * separate structures, linked by section and menu ids that are not matched against each other
 * here.
 */
#include "model/SubUserRecords.h"

#include "model/FlexibleValues.h"
#include "model/ServerDates.h"
#include "model/SharedTexts.h"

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
    // The member's default goes in as the fallback, so a user without a readable status counts as
    // "Active".
    out.status = r->lenient<QString>("status", out.status);
    out.passwordResetRequired = decodeFlexibleBool(*r, "passwordResetRequired");
    out.createdAt = decodeServerDate(*r, "createdAt");
    return r->finish(std::move(out));
}

void SystemUser::shareTexts(SharedTexts& texts)
{
    // Only status is shared; names, usernames, emails and phones tend to differ from user to user.
    texts.share(status);
}

namespace {

// The first user-perceived character that begins with a letter (an accent or
// a surrogate pair stays whole); empty when there is none. Digits, symbols,
// emoji and invisible characters make no initial.
QString firstLetter(QStringView text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype start = 0;
    while (start < text.size()) {
        finder.setPosition(start);
        qsizetype end = finder.toNextBoundary();
        // The finder gives -1 when it has no further boundary; taking the rest of the text then
        // keeps the loop moving forward and lets it end.
        if (end <= start)
            end = text.size();
        char32_t first = text[start].unicode();
        // The letter test needs the full code point, as half of a surrogate pair is not a letter.
        if (QChar::isHighSurrogate(first) && start + 1 < text.size() && text[start + 1].isLowSurrogate())
            first = QChar::surrogateToUcs4(text[start], text[start + 1]);
        if (QChar::isLetter(first))
            return text.sliced(start, end - start).toString();
        start = end;
    }
    return {};
}

} // namespace

// Words without a letter are skipped and do not count towards the two: "3 anna maria lee" gives
// "AM". Only the space character separates words. Upper-casing can lengthen the result, as "ß"
// becomes "SS", so callers should not rely on two characters at most.
QString SystemUser::initials() const
{
    QString letters;
    int words = 0;
    for (QStringView word : QStringView(name).tokenize(u' ', Qt::SkipEmptyParts)) {
        const QString letter = firstLetter(word);
        if (letter.isEmpty())
            continue;
        letters += letter;
        if (++words == 2)
            break;
    }
    // The username is searched as a whole, not by words: "42bob" gives "B". With no letter there
    // either, the result is empty.
    if (letters.isEmpty())
        letters = firstLetter(username);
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
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    SectionRow out;
    out.sectionId = r->required<qint64>("sectionId");
    out.enabled = decodeFlexibleBool(*r, "enabled");
    return r->finish(std::move(out));
}

Decoded<SavedPermissions::MenuRow> SavedPermissions::MenuRow::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    MenuRow out;
    out.menuId = r->required<qint64>("menuId");
    // The three flags are read independently; canEdit does not switch on canView.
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
    // Each list is read on its own, so a bad row among the sections leaves the menus as they are.
    // An empty list may thus mean no grants or an unreadable row.
    out.sections = r->lenient<QList<SectionRow>>("sections");
    out.menus = r->lenient<QList<MenuRow>>("menus");
    return r->finish(std::move(out));
}
