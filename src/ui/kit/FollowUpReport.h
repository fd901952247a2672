#pragma once

#include "ui/kit/ToastMessage.h"

#include <optional>

// The toast a write left (its success, or that its outcome is unknown), held
// while the reload that follows the write runs. A failure of that reload
// must not hide the write's report behind a load failure of its own: the
// page shows the report again with a note that what it lists could not be
// refreshed.
//
//   m_followUp.hold(report);            // after toastRequested(report)
//   startLoad();
//   ...                                  // in the load
//   if (reply) m_followUp.release();
//   else emit toastRequested(m_followUp.failed(ToastMessage::error(loadFailedText), staleText));
class FollowUpReport
{
public:
    void hold(const ToastMessage& report) { m_report = report; }
    bool isHeld() const { return m_report.has_value(); }
    // The reload succeeded: nothing more to say.
    void release() { m_report.reset(); }
    // The reload failed. With a report held: that report (of the same kind,
    // so a success stays one) followed by `staleNote`, as a new toast; else
    // `failure`. Either way nothing is held any more.
    ToastMessage failed(const ToastMessage& failure, const QString& staleNote);

private:
    std::optional<ToastMessage> m_report;
};
