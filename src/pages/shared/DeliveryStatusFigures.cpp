/*
 * Computes the texts, counts, shares and sizes of the delivery-status section from the values
 * passed in, keeping no state between calls. Absent summaries, zero totals and empty lists each
 * have a defined result, so callers can use the figures before data has loaded. Functions that
 * return a list of statuses walk allCases(), so their order does not depend on the map or set they
 * are given.
 */
#include "pages/shared/DeliveryStatusFigures.h"

#include "model/SaturatingCast.h"
#include "ui/kit/Formatters.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace DeliveryFigures {

namespace {
constexpr int senderNameLimit = 22;
// At least 2.5 percent of the ring, which is 9 of 360 degrees.
constexpr double minimumShare = 0.025;
} // namespace

QString sectionTitle(int days)
{
    return (QStringLiteral("Delivery Status · last ") + QString::number(days) + QStringLiteral(" days")).toUpper();
}

qint64 count(const std::optional<DeliveryStatusSummary>& data, DeliveryStatus status)
{
    return data ? status.count(data->totals) : 0;
}

qint64 total(const std::optional<DeliveryStatusSummary>& data)
{
    return data ? data->total : 0;
}

std::optional<QString> pendingReportNote(const std::optional<DeliveryStatusSummary>& data)
{
    const qint64 awaiting = count(data, DeliveryStatus::Sent);
    // The summary is tested first because the lines below read it directly; count() alone accepts
    // an absent one.
    if (!data || data->total <= 0 || awaiting < 1)
        return std::nullopt;
    const QString after = QStringLiteral(" Their status will update as reports arrive.");
    // When nothing has been reported the note gives no number; otherwise it counts the "Sent"
    // messages, with "1 message is" or "2 messages are".
    if (data->reported == 0)
        return QStringLiteral("Delivery reports for these messages haven't come in yet.") + after;
    return formatInteger(awaiting) + (awaiting == 1 ? QStringLiteral(" message is") : QStringLiteral(" messages are"))
         + QStringLiteral(" still awaiting a delivery report.") + after;
}

// Converting before dividing keeps the fraction: 45 of 60 gives 75, where whole-number division
// would give 0. The result is not capped at 100.
double deliveredPercentage(qint64 delivered, qint64 total)
{
    return total < 1 ? 0.0 : double(delivered) / double(total) * 100.0;
}

// With 990 and 10 of 1000 the shares are 0.99 and 0.025, the second raised from 0.01, so they add
// up to 1.015. Code that draws them must allow for a sum above 1.
QList<RingSegment> ringSegments(const QMap<QString, qint64>& totals, qint64 total)
{
    QList<RingSegment> segments;
    if (total < 1)
        return segments;
    for (DeliveryStatus status : DeliveryStatus::allCases()) {
        const qint64 n = status.count(totals);
        if (n > 0)
            segments.append(RingSegment{status, std::max(minimumShare, double(n) / double(total))});
    }
    return segments;
}

QList<DeliveryStatus> presentStatuses(const QMap<QString, qint64>& totals)
{
    QList<DeliveryStatus> present;
    for (DeliveryStatus status : DeliveryStatus::allCases())
        if (status.count(totals) > 0)
            present.append(status);
    return present;
}

// Works from what is hidden, so an empty set shows every status and a name that matches none has
// no effect.
QList<DeliveryStatus> visibleStatuses(const QSet<QString>& hidden)
{
    QList<DeliveryStatus> visible;
    for (DeliveryStatus status : DeliveryStatus::allCases())
        if (!hidden.contains(status.rawValue()))
            visible.append(status);
    return visible;
}

QSet<QString> problemsOnlyHidden()
{
    return {DeliveryStatus(DeliveryStatus::Delivered).rawValue(), DeliveryStatus(DeliveryStatus::Sent).rawValue()};
}

bool isProblemsOnly(const QSet<QString>& hidden)
{
    // Sets compare without order, and one more or one fewer hidden status makes this false.
    return hidden == problemsOnlyHidden();
}

QString dayAxisLabel(const QString& date)
{
    return date.size() > 5 ? date.mid(5) : QString();
}

QString dateOf(const StatusCountRow& row)
{
    return row.text.value(QStringLiteral("date"));
}

qint64 sumOf(const StatusCountRow& row, const QList<DeliveryStatus>& statuses)
{
    qint64 sum = 0;
    // The sum stops at the type's limit, where a plain addition would overflow, which is undefined
    // for signed numbers.
    for (DeliveryStatus status : statuses)
        sum = saturatingAdd(sum, status.count(row.counts));
    return sum;
}

TooltipSide tooltipSide(int index, int rows)
{
    // With 7 rows the half is 3: rows 0 to 2 are trailing, rows 3 to 6 leading.
    return index < rows / 2 ? TooltipSide::Trailing : TooltipSide::Leading;
}

QString shownSenderName(const QString& label)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, label);
    int characters = 0;
    qsizetype cutAt = 0;  // where the 21st character ends
    // Each step ends one character as readers see it, and -1 marks the end of the text. The
    // position is an offset in the string's own units, which left() needs, since one emoji can
    // take several of them.
    while (graphemes.toNextBoundary() != -1) {
        ++characters;
        if (characters == senderNameLimit - 1)
            cutAt = graphemes.position();
    }
    // A name of 22 characters stays whole; one of 23 becomes 21 and the ellipsis, so the result
    // never exceeds 22.
    if (characters <= senderNameLimit)
        return label;
    return label.left(cutAt) + QStringLiteral("…");
}

int senderChartHeight(int senders)
{
    // Four senders would need 166 and get 180; five get 200.
    return std::max(180, 34 * senders + 30);
}

qint64 referenceScaleMaximum(const QList<DeliveryReference>& references)
{
    // Starting at 1 lets callers divide by the result even when the list is empty or every total
    // is 0.
    qint64 maximum = 1;
    for (const DeliveryReference& reference : references)
        maximum = std::max(maximum, reference.total);
    return maximum;
}

} // namespace DeliveryFigures
