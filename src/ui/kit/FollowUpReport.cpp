/*
 * Turns a failed reload into the toast to show, spending the held report so that a second failure
 * speaks for itself.
 */
#include "ui/kit/FollowUpReport.h"

#include <utility>

ToastMessage FollowUpReport::failed(const ToastMessage& failure, const QString& staleNote)
{
    const std::optional<ToastMessage> report = std::exchange(m_report, std::nullopt);
    if (!report)
        return failure;
    const QString text = report->text + QLatin1Char(' ') + staleNote;
    return report->kind == ToastMessage::Kind::Success ? ToastMessage::success(text) : ToastMessage::error(text);
}
