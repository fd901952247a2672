/*
 * Builds the scheduling form and keeps its choices in plain members, with the widgets as a view of
 * them. User input goes through a setter, which changes a member and calls refresh(); refresh()
 * then rewrites the pickers, notes, errors, preview and button title from the members, the lists
 * and the clock. Pressing the button only emits submitRequested(); the receiver is expected to ask
 * validatedPayload() for the checked values. Code that changes a member directly must call
 * refresh() afterwards, or the widgets show the old state.
 */
#include "pages/messaging/ScheduleForm.h"

#include "pages/messaging/SMSSendForm.h"
#include "pages/messaging/ScheduleChoiceField.h"
#include "pages/messaging/ScheduleQuickSlots.h"
#include "pages/messaging/SendSMSButton.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/FieldChrome.h"
#include "ui/kit/FormFieldLabel.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/MessageEditor.h"
#include "ui/kit/MessagePreview.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SurfaceShadow.h"
#include "ui/kit/Symbols.h"

#include <QDateEdit>
#include <QPlainTextEdit>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int padding = 28;
constexpr int itemSpacing = 20;
constexpr qreal cornerRadius = 22;
const QColor accent(0x8B, 0x5C, 0xF6);
const QList<QColor> gradient{QColor(0x8B, 0x5C, 0xF6), QColor(0xD9, 0x46, 0xEF)};

// Gives the place of the record with this id, or none both for no id and for an id the list does
// not hold. Callers use it as the test of whether a choice is still valid. The first match wins if
// an id occurs twice.
template <class Options>
std::optional<int> indexOf(const Options& options, std::optional<qint64> id)
{
    if (!id)
        return std::nullopt;
    for (qsizetype i = 0; i < options.size(); ++i)
        if (options[i].id == *id)
            return int(i);
    return std::nullopt;
}
} // namespace

ScheduleForm::ScheduleForm(Clock clock, QWidget* parent) : QWidget(parent), m_clock(std::move(clock))
{
    setObjectName(QStringLiteral("scheduleForm"));
    setAccessibleName(QStringLiteral("Schedule Promotional SMS"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Set before the date picker is built, which takes both its minimum and its first value from
    // it.
    m_date = today();

    m_group = new ScheduleChoiceField(QStringLiteral("group"), QStringLiteral("Contact Group"),
                                      QStringLiteral("person.3.fill"), std::nullopt, this);
    m_sender = new ScheduleChoiceField(QStringLiteral("sender"), QStringLiteral("Sender ID"),
                                       QStringLiteral("person.text.rectangle"), std::nullopt, this);
    m_time = new ScheduleChoiceField(QStringLiteral("time"), QStringLiteral("Time"), QStringLiteral("clock"),
                                     windowText(), this);

    m_dateEdit = new QDateEdit;
    m_dateEdit->setObjectName(QStringLiteral("scheduleDate"));
    m_dateEdit->setAccessibleName(QStringLiteral("Date"));
    m_dateEdit->setCalendarPopup(true);
    m_dateEdit->setFrame(false);
    // A short format with a four-digit year is used as it is; one such as "M/d/yy" is replaced by
    // "dd MMM yyyy", so the year is always shown in full.
    m_dateEdit->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat).contains(QStringLiteral("yyyy"))
                                     ? QLocale().dateFormat(QLocale::ShortFormat)
                                     : QStringLiteral("dd MMM yyyy"));
    m_dateEdit->setMinimumDate(m_date);
    m_dateEdit->setDate(m_date);
    auto* dateField = new QWidget(this);
    auto* dateColumn = new QVBoxLayout(dateField);
    dateColumn->setContentsMargins(0, 0, 0, 0);
    dateColumn->setSpacing(8);
    dateColumn->addWidget(new FormFieldLabel(QStringLiteral("Date"), QStringLiteral("calendar"), std::nullopt, dateField));
    dateColumn->addWidget(new FieldChrome(m_dateEdit, FieldChrome::fieldPadding, dateField));
    dateColumn->addStretch(1);

    m_quickSlots = new ScheduleQuickSlots(this);
    m_editor = new MessageEditor(QStringLiteral("Type your promotional message..."), accent, this);
    m_editor->setObjectName(QStringLiteral("messageEditor"));
    m_preview = new MessagePreview(std::nullopt, QString(), accent, this);
    m_preview->setObjectName(QStringLiteral("messagePreview"));

    m_reset = new QPushButton(symbolIcon(u"arrow.counterclockwise", Palette::slate500, 14), QStringLiteral("Reset"), this);
    m_reset->setObjectName(QStringLiteral("resetButton"));
    m_reset->setAccessibleName(QStringLiteral("Reset"));
    m_reset->setCursor(Qt::PointingHandCursor);
    m_reset->setFont(uiFont(14, QFont::DemiBold));
    m_reset->setStyleSheet(QStringLiteral("QPushButton { color: #64748B; background: #F1F5F9; border: none;"
                                          " border-radius: 14px; padding: 13px 18px; }"
                                          "QPushButton:hover { background: #E2E8F0; }"
                                          "QPushButton:focus { border: 1.5px solid #C4B5FD; }"));
    m_submit = new SendSMSButton(QStringLiteral("Schedule SMS"), gradient, this);
    m_submit->setObjectName(QStringLiteral("scheduleButton"));
    m_submit->setSymbol(QStringLiteral("calendar.badge.plus"));
    m_submit->setBusyText(QStringLiteral("Scheduling..."));

    // The badge keeps room for its shadow inside its own bounds, so that room is taken off the
    // spacing around it. With a top shadow margin of 10, for example, the layout margin becomes 28
    // - 10 = 18 and the visible badge still starts at 28.
    const QMargins shadow = GradientIconBadge::shadowMargins();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, padding - shadow.top(), 0, padding);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addSpacing(itemSpacing - shadow.bottom());
    auto* body = new QVBoxLayout;
    body->setContentsMargins(padding, 0, padding, 0);
    body->setSpacing(itemSpacing);
    auto* choices = new QHBoxLayout;
    choices->setSpacing(16);
    choices->addWidget(m_group, 1, Qt::AlignTop);
    choices->addWidget(m_sender, 1, Qt::AlignTop);
    body->addLayout(choices);
    auto* when = new QHBoxLayout;
    when->setSpacing(16);
    when->addWidget(dateField, 1, Qt::AlignTop);
    when->addWidget(m_time, 1, Qt::AlignTop);
    body->addLayout(when);
    body->addWidget(m_quickSlots);
    auto* messageField = new QVBoxLayout;
    messageField->setSpacing(8);
    messageField->addWidget(new FormFieldLabel(QStringLiteral("Message"), QStringLiteral("text.bubble"), std::nullopt, this));
    messageField->addWidget(m_editor);
    body->addLayout(messageField);
    body->addWidget(m_preview);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(m_reset);
    buttons->addWidget(m_submit, 1);
    body->addLayout(buttons);
    layout->addLayout(body);
    layout->addStretch(1);

    m_shadow = new SurfaceShadow(this, cornerRadius, {{QColor::fromRgbF(0, 0, 0, 0.06f), 14, QPointF(0, 8)}});

    // The index is the option id given out in refresh(), a place in the list and not a record id.
    // The bounds check covers an index that no longer fits the current list.
    connect(m_group->picker(), &OptionPicker::activated, this, [this](int index) {
        if (index >= 0 && index < m_meta.groups.size())
            setGroupId(m_meta.groups[index].id);
    });
    connect(m_sender->picker(), &OptionPicker::activated, this, [this](int index) {
        if (index >= 0 && index < m_meta.senders.size())
            setSenderId(m_meta.senders[index].id);
    });
    // The time picker chooses by minutes of the day, among the slots offered now.
    connect(m_time->picker(), &OptionPicker::activated, this, [this](int minutes) {
        const QList<TimeSlot> offered = offeredSlots();
        const auto it = std::find_if(offered.cbegin(), offered.cend(), [&](const TimeSlot& s) { return s.id() == minutes; });
        // A time that has passed since the list was filled is not found, and picking it clears the
        // slot instead of keeping the previous one.
        setSlot(it == offered.cend() ? std::nullopt : std::optional(it->value));
    });
    connect(m_quickSlots, &ScheduleQuickSlots::chosen, this, [this](const QString& slot) { setSlot(slot); });
    connect(m_dateEdit, &QDateEdit::dateChanged, this, [this](const QDate& date) { setDate(date); });
    // Each edit runs a full refresh(), which is how the preview follows the typing.
    connect(m_editor, &MessageEditor::textChanged, this, &ScheduleForm::refresh);
    connect(m_reset, &QPushButton::clicked, this, &ScheduleForm::reset);
    connect(m_submit, &QAbstractButton::clicked, this, &ScheduleForm::submitRequested);

    refresh();
}

ScheduleForm::~ScheduleForm()
{
    // The QPointer is null if the shadow has been destroyed already, and the delete then does
    // nothing.
    delete m_shadow;
}

QWidget* ScheduleForm::buildHeader()
{
    // As in the constructor, the badge's shadow room is subtracted from the margins beside it, so
    // the visible edge lines up with the form's padding.
    const QMargins shadow = GradientIconBadge::shadowMargins();
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(padding - shadow.left(), 0, padding, 0);
    row->setSpacing(0);
    row->addWidget(new GradientIconBadge(QStringLiteral("calendar.badge.clock"), gradient, 52, header), 0,
                   Qt::AlignVCenter);
    row->addSpacing(14 - shadow.right());
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->setContentsMargins(0, shadow.top(), 0, shadow.bottom());
    texts->addStretch(1);
    auto* title = new PlainLabel(QStringLiteral("Schedule Promotional SMS"), uiFont(18, QFont::Bold), Palette::gray800,
                                 header);
    title->setWordWrap(true);
    texts->addWidget(title);
    auto* subtitle = new PlainLabel(QStringLiteral("Sends to every contact in the selected group at the chosen time"),
                                    uiFont(13), Palette::gray500, header);
    subtitle->setWordWrap(true);
    texts->addWidget(subtitle);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    return header;
}

// The clock's time is converted to local time first, so the day turns at the user's midnight
// whatever time zone the clock reports in.
QDate ScheduleForm::today() const
{
    return m_clock().toLocalTime().date();
}

void ScheduleForm::setMeta(const ScheduleMeta& meta)
{
    m_meta = meta;
    // Dropping comes before selecting: a sender missing from the new list is cleared first, so a
    // sole remaining sender can take its place. In the other order the stale id would block the
    // selection and then be cleared, leaving none.
    dropStaleChoices();
    selectOnlySender();
    refresh();
}

// The id is not checked against the list here. An unknown one shows as no selection and is cleared
// by the next dropStaleChoices().
void ScheduleForm::setGroupId(std::optional<qint64> id)
{
    m_groupId = id;
    refresh();
}

void ScheduleForm::setSenderId(std::optional<qint64> id)
{
    m_senderId = id;
    refresh();
}

void ScheduleForm::setDate(const QDate& date)
{
    if (date == m_date)
        return;
    m_date = date;
    // The slot is tested against the new day, so m_date must be assigned first. A morning slot
    // picked for tomorrow is dropped when the day changes to today and that time has passed.
    if (m_slot && !offeredSlot())
        m_slot.reset();
    refresh();
}

// Stores the slot without checking it; readers that need a valid one go through offeredSlot().
void ScheduleForm::setSlot(const std::optional<QString>& slot)
{
    m_slot = slot;
    refresh();
}

QString ScheduleForm::message() const
{
    return m_editor->text();
}

void ScheduleForm::setMessage(const QString& message)
{
    // There is no refresh() here: the preview and the rest follow when the editor emits
    // textChanged.
    m_editor->setText(message);
}

QList<TimeSlot> ScheduleForm::offeredSlots() const
{
    return ScheduleSlots::availableTimeSlots(m_date, m_meta.window, m_clock());
}

// Only filters what is returned and leaves m_slot as it is, so it can hide an expired slot in the
// view before recheckSlot() or a submit clears it.
std::optional<QString> ScheduleForm::offeredSlot() const
{
    if (m_slot && ScheduleSlots::isOffered(*m_slot, m_date, m_meta.window, m_clock()))
        return m_slot;
    return std::nullopt;
}

QString ScheduleForm::submitTitle() const
{
    if (const auto slot = offeredSlot())
        return QStringLiteral("Schedule for ") + QLocale().toString(m_date, QStringLiteral("d MMM")) +
               QStringLiteral(", ") + ScheduleSlots::slotDisplayText(*slot);
    return QStringLiteral("Schedule SMS");
}

QString ScheduleForm::windowText() const
{
    return ScheduleSlots::windowText(m_meta.window);
}

void ScheduleForm::recheckSlot()
{
    if (m_slot && !offeredSlot())
        m_slot.reset();
    // The day has turned while the page stayed open: the earliest day moves on.
    const QDate now = today();
    // Only a day in the past is moved; a later day the user picked is kept.
    if (m_date < now)
        m_date = now;
    // Runs even when nothing was dropped, because the offered times and the picker's earliest day
    // depend on the clock too.
    refresh();
}

void ScheduleForm::reset()
{
    m_groupId.reset();
    m_senderId.reset();
    // Needs the sender cleared first, since it leaves an existing choice alone.
    selectOnlySender();
    m_date = today();
    m_slot.reset();
    m_touched = false;
    // Comes after the other members are reset, because the text change can run refresh() at once
    // and would otherwise show the old choices. The call below still covers an editor that was
    // already empty and emits nothing.
    m_editor->setText(QString());
    refresh();
}

void ScheduleForm::setSaving(bool saving)
{
    m_saving = saving;
    m_submit->setBusy(saving);
    // Text typed while the request runs would be lost to the reset after it.
    m_editor->editor()->setReadOnly(saving);
}

std::optional<ScheduleForm::Payload> ScheduleForm::validatedPayload()
{
    // Touched is set and stale choices are dropped before refresh(), so the errors for whatever is
    // missing appear even when no payload is returned.
    m_touched = true;
    dropStaleChoices();
    refresh();
    const QString text = message();
    // Tests the members after the cleanup above, so a set id is in the current list and a set slot
    // was still offered. The dereferences below depend on this check.
    if (!m_groupId || !m_senderId || !m_slot || !SMSSendForm::isSendableMessage(text))
        return std::nullopt;
    return Payload{*m_groupId, *m_senderId, m_date, *m_slot, text};
}

// Changes members without updating the widgets, so callers must run refresh() afterwards. A choice
// that is already empty takes the same path, and resetting it again has no effect.
void ScheduleForm::dropStaleChoices()
{
    if (!indexOf(m_meta.groups, m_groupId))
        m_groupId.reset();
    if (!indexOf(m_meta.senders, m_senderId))
        m_senderId.reset();
    if (m_slot && !offeredSlot())
        m_slot.reset();
}

// Fills in the sender only if none is chosen and the list has exactly one; with two or more the
// user has to pick.
void ScheduleForm::selectOnlySender()
{
    if (!m_senderId && m_meta.senders.size() == 1)
        m_senderId = m_meta.senders.first().id;
}

// Rewrites the widgets from the members and never changes a choice itself. A chosen id or slot
// that is no longer valid is shown as not selected, and as an error once the form is touched.
void ScheduleForm::refresh()
{
    // Setting the date picker below would otherwise come back through dateChanged.
    if (m_refreshing)
        return;
    m_refreshing = true;
    const QList<TimeSlot> offered = offeredSlots();

    // Groups and senders are picked by their place: their ids may exceed an int.
    QList<OptionPicker::Option> groups;
    // The first group gets option id 0 even if its record id is 5000000000, which an int cannot
    // hold; the activated handler maps the place back to the id.
    for (qsizetype i = 0; i < m_meta.groups.size(); ++i)
        groups.append({int(i), m_meta.groups[i].name});
    m_group->picker()->setOptions(groups);
    m_group->picker()->setSelection(indexOf(m_meta.groups, m_groupId));
    m_group->picker()->setPlaceholder(m_meta.groups.isEmpty() ? QStringLiteral("No contact groups yet")
                                                              : QStringLiteral("Select contact group\u2026"));
    m_group->setNote(m_meta.groups.isEmpty() ? std::optional(QStringLiteral("Create a contact group first."))
                                             : std::nullopt);
    // Goes by the lookup and not by whether an id is set, so an id the list does not hold also
    // counts as a missing choice.
    m_group->setError(m_touched && !indexOf(m_meta.groups, m_groupId)
                          ? std::optional(QStringLiteral("Select a contact group."))
                          : std::nullopt);

    QList<OptionPicker::Option> senders;
    for (qsizetype i = 0; i < m_meta.senders.size(); ++i)
        senders.append({int(i), m_meta.senders[i].senderId});
    const std::optional<int> senderIndex = indexOf(m_meta.senders, m_senderId);
    m_sender->picker()->setOptions(senders);
    m_sender->picker()->setSelection(senderIndex);
    m_sender->picker()->setPlaceholder(m_meta.senders.isEmpty() ? QStringLiteral("No promotional sender IDs")
                                                                : QStringLiteral("Select sender ID\u2026"));
    m_sender->setNote(m_meta.senders.isEmpty()
                          ? std::optional(QStringLiteral("No active promotional sender ID on this account yet."))
                          : std::nullopt);
    m_sender->setError(m_touched && !senderIndex ? std::optional(QStringLiteral("Select a sender ID.")) : std::nullopt);

    {
        // The m_refreshing guard stops only a nested refresh(). Without the blocker, raising the
        // minimum could clamp the old date and send it through setDate() into m_date, and the next
        // line would then show that date instead of the chosen one.
        const QSignalBlocker blocker(m_dateEdit);
        // Taking the earlier day keeps m_date within range. If midnight has passed and m_date is
        // still the 9th while today is the 10th, the minimum stays at the 9th and the picker shows
        // the real state until recheckSlot() moves it.
        m_dateEdit->setMinimumDate(std::min(today(), m_date));
        m_dateEdit->setDate(m_date);
    }

    const std::optional<QString> shownSlot = offeredSlot();
    QList<OptionPicker::Option> times;
    for (const TimeSlot& slot : offered)
        times.append({slot.id(), ScheduleSlots::slotDisplayText(slot.value)});
    m_time->picker()->setOptions(times);
    // The selection uses the same minute-based id as the options: "14:30" is 14 * 60 + 30 = 870.
    m_time->picker()->setSelection(shownSlot ? std::optional(TimeSlot{*shownSlot}.id()) : std::nullopt);
    m_time->picker()->setPlaceholder(offered.isEmpty() ? QStringLiteral("No slots left today")
                                                     : QStringLiteral("Select time\u2026"));
    m_time->setNote(offered.isEmpty()
                        ? std::optional(QStringLiteral("Today's sending window has ended \u2014 pick a later date."))
                        : std::nullopt);
    m_time->setError(m_touched && !shownSlot ? std::optional(QStringLiteral("Select a time.")) : std::nullopt);
    m_quickSlots->setVisible(!offered.isEmpty());
    m_quickSlots->setSlots(offered, shownSlot);

    m_editor->setShowsError(m_touched);
    const std::optional<int> chosenSender = senderIndex;
    m_preview->setSender(chosenSender ? std::optional(m_meta.senders[*chosenSender].senderId) : std::nullopt);
    m_preview->setMessage(message());
    m_time->label()->setHint(windowText());
    m_submit->setTitle(submitTitle());
    // Must be reached on each pass that sets the flag; an early return added above would turn all
    // later refreshes into no-ops.
    m_refreshing = false;
}

void ScheduleForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the centre of the 1-pixel outline on pixel centres, which keeps
    // the line sharp and its outer half inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, cornerRadius, cornerRadius);
    painter.fillPath(shape, Qt::white);
    painter.strokePath(shape, QPen(Palette::slate200, 1));
}
