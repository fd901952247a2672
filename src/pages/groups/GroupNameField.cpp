/*
 * Builds a labelled name input and keeps its text within the limit. Every text change runs through
 * limitLength(), which either cuts the text and lets the resulting change start over, or updates
 * the counter and emits nameChanged(). Listeners therefore get only names that fit.
 */
#include "pages/groups/GroupNameField.h"

#include "pages/groups/GroupFigures.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/FieldChrome.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QBoxLayout>
#include <QLineEdit>

namespace {
const QColor labelColor(0x37, 0x41, 0x51);
} // namespace

GroupNameField::GroupNameField(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // The label row, with the counter as its live hint.
    auto* labelRow = new QHBoxLayout;
    labelRow->setSpacing(6);
    labelRow->addWidget(new SymbolLabel(QStringLiteral("tag.fill"), Palette::slate400, 11, QFont::DemiBold, this), 0,
                        Qt::AlignVCenter);
    labelRow->addWidget(new PlainLabel(QStringLiteral("Group Name"), uiFont(13, QFont::DemiBold), labelColor, this), 0,
                        Qt::AlignVCenter);
    labelRow->addStretch(1);
    // Written out because the empty field has not sent a change yet. The "/50" here and in
    // limitLength() is plain text and must be kept in step with the limit constant.
    m_counter = new PlainLabel(QStringLiteral("0/50"), uiFont(11), Palette::slate400, this);
    m_counter->setObjectName(QStringLiteral("groupNameCounter"));
    labelRow->addWidget(m_counter, 0, Qt::AlignVCenter);
    column->addLayout(labelRow);

    m_edit = new QLineEdit;
    m_edit->setObjectName(QStringLiteral("groupNameEdit"));
    m_edit->setAccessibleName(QStringLiteral("Group Name"));
    m_edit->setPlaceholderText(QStringLiteral("Enter group name"));
    m_edit->setFrame(false);
    column->addWidget(new FieldChrome(m_edit, this));

    // textChanged also fires for setText(), so names given through setName() are limited too;
    // textEdited would miss them.
    connect(m_edit, &QLineEdit::textChanged, this, &GroupNameField::limitLength);
}

QString GroupNameField::name() const
{
    return m_edit->text();
}

void GroupNameField::setName(const QString& name)
{
    m_edit->setText(name);
}

QString GroupNameField::counterText() const
{
    return m_counter->text();
}

void GroupNameField::limitLength()
{
    const QString text = m_edit->text();
    if (GroupFigures::characterCount(text) > limit) {
        // Sets the text again, which comes back here once within the limit.
        m_edit->setText(GroupFigures::limitCharacters(text, limit));
        // The nested call has already updated the counter and emitted the signal. Going on would
        // report the overlong text: 53 characters pasted give one nameChanged() with 50.
        return;
    }
    m_counter->setText(QString::number(GroupFigures::characterCount(text)) + QStringLiteral("/50"));
    emit nameChanged(text);
}
