/*
 * Keeps the rows of a sender ID request and finds them by id, so an id stays good when other rows
 * are removed. The setters go through mutableRow, ignore an unknown id and make the edited row
 * active. validate and applyFailure both write m_rowErrors: the first replaces the whole map, the
 * second adds to it. fields numbers the rows by position, and applyFailure reads the same
 * positions back from the server's error keys, so the rows must not shift between the two calls.
 */
#include "pages/sender_ids/SenderIdRequestForm.h"

#include <QSet>
#include <QTextBoundaryFinder>

SenderIdRequestRow SenderIdRequestRow::make()
{
    return SenderIdRequestRow{QUuid::createUuid(), QString(), SenderIdRequestForm::transactional, QString()};
}

SenderIdRequestForm::SenderIdRequestForm() : m_rows{SenderIdRequestRow::make()} {}

const SenderIdRequestRow* SenderIdRequestForm::row(const QUuid& id) const
{
    const qsizetype index = indexOf(id);
    return index < 0 ? nullptr : &m_rows.at(index);
}

SenderIdRequestRow* SenderIdRequestForm::mutableRow(const QUuid& id)
{
    const qsizetype index = indexOf(id);
    // The pointer is good only until a row is added or removed.
    return index < 0 ? nullptr : &m_rows[index];
}

qsizetype SenderIdRequestForm::indexOf(const QUuid& id) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).id == id)
            return i;
    return -1;
}

bool SenderIdRequestForm::isActive(const QUuid& id) const
{
    return id == previewRow().id;
}

const SenderIdRequestRow& SenderIdRequestForm::previewRow() const
{
    if (m_activeRow)
        if (const SenderIdRequestRow* active = row(*m_activeRow))
            return *active;
    // Always defined: the constructor puts in one row and removeRow refuses to take the last.
    return m_rows.first();
}

std::optional<QString> SenderIdRequestForm::rowError(const QUuid& id) const
{
    const auto found = m_rowErrors.constFind(id);
    if (found == m_rowErrors.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<QUuid> SenderIdRequestForm::addRow()
{
    if (!canAddRow())
        return std::nullopt;
    m_rows.append(SenderIdRequestRow::make());
    m_activeRow = m_rows.last().id;
    return m_activeRow;
}

bool SenderIdRequestForm::removeRow(const QUuid& id)
{
    const qsizetype index = indexOf(id);
    if (index < 0 || !canRemoveRow())
        return false;
    m_rows.removeAt(index);
    m_rowErrors.remove(id);
    // After the reset previewRow falls back to the first row. Removing another row leaves the
    // active one alone, because it is kept by id and not by position.
    if (m_activeRow == id)
        m_activeRow.reset();
    return true;
}

QString SenderIdRequestForm::setName(const QUuid& id, const QString& name)
{
    SenderIdRequestRow* target = mutableRow(id);
    if (!target)
        return name;
    // The limit counts graphemes, not code units: 11 letters each followed by a combining accent
    // take 22 code units and are kept whole.
    target->name = characterCount(name) > nameLimit ? leadingCharacters(name, nameLimit) : name;
    // The error goes even if the new name still breaks a rule; the next validate puts it back.
    m_rowErrors.remove(id);
    m_activeRow = id;
    return target->name;
}

void SenderIdRequestForm::setType(const QUuid& id, const QString& type)
{
    if (SenderIdRequestRow* target = mutableRow(id)) {
        target->type = type;
        m_activeRow = id;
    }
}

void SenderIdRequestForm::setDescription(const QUuid& id, const QString& description)
{
    if (SenderIdRequestRow* target = mutableRow(id)) {
        target->description = description;
        m_activeRow = id;
    }
}

void SenderIdRequestForm::activate(const QUuid& id)
{
    if (row(id))
        m_activeRow = id;
}

bool SenderIdRequestForm::isValid() const
{
    return std::all_of(m_rows.begin(), m_rows.end(), [](const SenderIdRequestRow& r) {
        // setName limits the length but does not trim, so a name of spaces alone can be stored and
        // is caught here with length 0.
        const qsizetype length = characterCount(r.name.trimmed());
        return length >= 1 && length <= nameLimit;
    });
}

bool SenderIdRequestForm::validate()
{
    // Collected apart from m_rowErrors, so the final assignment also clears errors left by an
    // earlier check or by the server.
    QHash<QUuid, QString> errors;
    QSet<QString> seen;
    for (const SenderIdRequestRow& r : m_rows) {
        const QString name = r.name.trimmed();
        const qsizetype length = characterCount(name);
        if (length < 1 || length > nameLimit) {
            errors.insert(r.id, requiredText);
            // Skipping the rest keeps unusable names out of `seen`: two blank rows both get
            // requiredText, neither listedTwiceText.
            continue;
        }
        const QString key = name.toLower();
        // Only the later row is marked: with "Shop" then "SHOP", the second one gets the error.
        if (seen.contains(key))
            errors.insert(r.id, listedTwiceText);
        seen.insert(key);
    }
    m_rowErrors = errors;
    return m_rowErrors.isEmpty();
}

FormFields SenderIdRequestForm::fields() const
{
    FormFields out;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const SenderIdRequestRow& r = m_rows.at(i);
        const QString prefix = QStringLiteral("sender_ids[%1]").arg(i);
        out.append({prefix + QStringLiteral("[sender_id]"), r.name.trimmed()});
        out.append({prefix + QStringLiteral("[type]"), r.type});
        const QString description = r.description.trimmed();
        if (!description.isEmpty())
            out.append({prefix + QStringLiteral("[description]"), description});
    }
    return out;
}

QString SenderIdRequestForm::applyFailure(const APIError& error, std::optional<QString>& nocError)
{
    // Failures of other kinds carry only a general text here; the row errors and nocError stay as
    // they were.
    if (error.kind() != APIError::Kind::Validation)
        return error.text();
    const APIError::FieldErrors& fieldErrors = error.fieldErrors();
    for (auto it = fieldErrors.cbegin(); it != fieldErrors.cend(); ++it) {
        // "sender_ids.2.type" splits into three pieces, and its error goes to the row at index 2,
        // the third one. When two keys name the same row, the one met last is kept.
        const QStringList pieces = it.key().split(QLatin1Char('.'), Qt::SkipEmptyParts);
        if (pieces.size() >= 2 && pieces.at(0) == QLatin1String("sender_ids")) {
            const QString& number = pieces.at(1);
            // toLongLong alone would also take a sign, so only plain digits are let through; `ok`
            // then turns down a number too large for the type.
            const bool digits = !number.isEmpty()
                && std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
            bool ok = false;
            const qlonglong index = digits ? number.toLongLong(&ok) : -1;
            if (ok && index >= 0 && index < m_rows.size()) {
                m_rowErrors.insert(m_rows.at(index).id, it.value());
                continue;
            }
        }
        if (it.key() == QLatin1String("noc_file"))
            nocError = it.value();
    }
    return error.message().value_or(checkFieldsText);
}

qsizetype SenderIdRequestForm::characterCount(const QString& text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // Each call moves past one grapheme and gives -1 after the end. "e" with a combining accent,
    // then "a", stops at 2 and 3, so the count is 2.
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString SenderIdRequestForm::leadingCharacters(const QString& text, qsizetype count)
{
    if (count <= 0)
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        // The text has fewer characters than asked for, so all of it is the answer.
        if (next == -1)
            return text;
        end = next;
    }
    // `end` lies on a grapheme boundary, so the cut never splits a surrogate pair or parts a
    // letter from its accent.
    return text.left(end);
}
