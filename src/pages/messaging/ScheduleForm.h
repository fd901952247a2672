#pragma once

#include "model/MessagingRecords.h"
#include "pages/messaging/ScheduleSlots.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class MessageEditor;
class MessagePreview;
class QDateEdit;
class QPushButton;
class ScheduleChoiceField;
class ScheduleQuickSlots;
class SendSMSButton;
class SurfaceShadow;

// The form card of the schedule page: a contact group, a promotional sender
// ID, a day and an offered half-hour slot, and the message, with its preview.
// It holds the choices; the page loads the lists and posts.
//
// Choices are kept honest against the lists and the clock: a new list drops
// a group or sender it no longer holds, and a slot that is no longer offered
// (the clock passed it, the day or the window changed) is dropped when the
// day changes, on recheckSlot() and at submit. Errors for missing choices
// show from the first press of the button until the next reset.
//
// Object names: "scheduleForm"; "groupPicker", "groupNote", "groupError",
// "senderPicker", "senderNote", "senderError", "scheduleDate", "timePicker",
// "timeNote", "timeError", "quickSlots", "messageEditor", "messagePreview",
// "resetButton", "scheduleButton".
class ScheduleForm : public QWidget
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    struct Payload
    {
        qint64 groupId = 0;
        qint64 senderId = 0;
        QDate date;
        QString slot;     // HH:MM
        QString message;  // as typed

        friend bool operator==(const Payload&, const Payload&) = default;
    };

    explicit ScheduleForm(Clock clock, QWidget* parent = nullptr);
    ~ScheduleForm() override;

    const ScheduleMeta& meta() const { return m_meta; }
    // Drops choices the new lists do not hold, picks a sole sender, rechecks the slot.
    void setMeta(const ScheduleMeta& meta);

    std::optional<qint64> groupId() const { return m_groupId; }
    void setGroupId(std::optional<qint64> id);
    std::optional<qint64> senderId() const { return m_senderId; }
    void setSenderId(std::optional<qint64> id);
    QDate date() const { return m_date; }
    void setDate(const QDate& date);
    std::optional<QString> slot() const { return m_slot; }
    void setSlot(const std::optional<QString>& slot);
    QString message() const;
    void setMessage(const QString& message);
    bool isTouched() const { return m_touched; }

    // What may be chosen on the chosen day now.
    QList<TimeSlot> offeredSlots() const;
    // The chosen slot while it is still offered.
    std::optional<QString> offeredSlot() const;
    // "Schedule for 15 Dec, 02:30 PM", or "Schedule SMS".
    QString submitTitle() const;
    // "08:00 AM – 08:00 PM"
    QString windowText() const;

    // The clock's check: drops a slot no longer offered; the day picker
    // starts at the current day.
    void recheckSlot();
    // Back to the start: no group, the sole sender if there is one, today,
    // no slot, no message, no errors.
    void reset();

    bool isSaving() const { return m_saving; }
    void setSaving(bool saving);

    // The press: marks the form touched and drops stale choices; then what
    // to post, or none while something is missing or the message cannot go.
    std::optional<Payload> validatedPayload();

    SendSMSButton* submitButton() const { return m_submit; }

signals:
    void submitRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildHeader();
    QDate today() const;
    void dropStaleChoices();
    void selectOnlySender();
    void refresh();

    Clock m_clock;
    ScheduleMeta m_meta;
    std::optional<qint64> m_groupId;
    std::optional<qint64> m_senderId;
    QDate m_date;
    std::optional<QString> m_slot;
    bool m_touched = false;
    bool m_saving = false;
    bool m_refreshing = false;

    ScheduleChoiceField* m_group;
    ScheduleChoiceField* m_sender;
    QDateEdit* m_dateEdit;
    ScheduleChoiceField* m_time;
    ScheduleQuickSlots* m_quickSlots;
    MessageEditor* m_editor;
    MessagePreview* m_preview;
    QPushButton* m_reset;
    SendSMSButton* m_submit;
    QPointer<SurfaceShadow> m_shadow;
};
