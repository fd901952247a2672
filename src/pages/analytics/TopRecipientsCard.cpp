/*
 * Shows a list of recipients as a two-column grid of cells, or a short text when the list is
 * empty. setRecipients() stores the list and calls rebuild(), which works out the largest count
 * and gives the grid its new number of tiles; the grid then asks the factory set in the
 * constructor for cells by index. The factory reads m_recipients and m_top at the moment it is
 * called, so both must be up to date before the count changes.
 */
#include "pages/analytics/TopRecipientsCard.h"

#include "model/MobileNumbers.h"
#include "pages/analytics/AnalyticsFigures.h"
#include "ui/blocks/ProgressTrack.h"
#include "ui/blocks/VisibleTilesView.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/NetworkBadge.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <memory>

namespace {

// The position in the server's list: white on teal for the first three.
class PositionBadge : public QWidget
{
public:
    PositionBadge(int position, QWidget* parent) : QWidget(parent), m_position(position)
    {
        setFixedSize(24, 24);
        setObjectName(QStringLiteral("recipientPosition"));
        // The number is painted rather than held in a label, so the accessible name is what gives
        // it to assistive tools.
        setAccessibleName(QString::number(position));
    }

    // Position 3 is still highlighted, 4 is not. Both the disc and the digit colour depend on this
    // test, so they change together.
    bool isHighlighted() const { return m_position <= 3; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isHighlighted() ? TopRecipientsCard::tint() : Palette::slate100);
        painter.drawEllipse(QRectF(rect()));
        // The disc was drawn without a pen, and text is drawn with the pen, so one has to be set
        // again here.
        painter.setPen(isHighlighted() ? QColor(Qt::white) : Palette::slate500);
        painter.setFont(uiFont(11, QFont::Bold));
        painter.drawText(QRectF(rect()), Qt::AlignCenter, QString::number(m_position));
    }

private:
    int m_position;
};

} // namespace

// Static, because the constructor passes it to the base class before this object's own members
// exist, and PositionBadge uses it without a card.
QColor TopRecipientsCard::tint()
{
    return QColor(0x0D, 0x94, 0x88);
}

TopRecipientsCard::TopRecipientsCard(QWidget* parent)
    : AnalyticsCard(QStringLiteral("Most Messaged Numbers"), QStringLiteral("Top 8, all time"),
                    QStringLiteral("person.2.fill"), tint(), new QWidget, parent)
{
    setObjectName(QStringLiteral("topRecipientsCard"));
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    m_empty = new PlainLabel(emptyText, uiFont(13), Palette::slate400, content());
    m_empty->setObjectName(QStringLiteral("recipientsEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMinimumHeight(100);
    column->addWidget(m_empty);
    m_list = new VisibleTilesView(content());
    m_list->setObjectName(QStringLiteral("topRecipientsRows"));
    m_list->setAccessibleName(QStringLiteral("Most Messaged Numbers"));
    // Two to a row, whatever the width.
    std::unique_ptr<QWidget> sample(cell(1, AnalyticsOverview::Recipient{}, 1, nullptr));
    // The sample cell exists only to measure the row height, and the unique_ptr deletes it when
    // the constructor ends. Its count of 0 against a top of 1 gives a bar of 0 / 1 = 0, where a
    // top of 0 would divide zero by zero.
    m_list->setGrid(0, sample->sizeHint().height(), 24, 12);
    m_list->setColumnCount(2);
    m_list->setTileFactory([this](qsizetype index, QWidget* parent) {
        // Indexes start at 0 and positions at 1, so index 0 becomes position 1. The at() call
        // needs an index inside m_recipients, which holds as long as the grid's count is that
        // list's size.
        return cell(int(index + 1), m_recipients.at(index), m_top, parent);
    });
    column->addWidget(m_list);
    rebuild();
}

void TopRecipientsCard::setRecipients(const QList<AnalyticsOverview::Recipient>& recipients)
{
    m_recipients = recipients;
    rebuild();
}

void TopRecipientsCard::rebuild()
{
    // Set before the count, since cells made from then on scale their bars by m_top.
    m_top = AnalyticsFigures::recipientTop(m_recipients);
    // The count first: a list shown again makes its cells once.
    m_list->setCount(m_recipients.size());
    // The two conditions are opposites, so either the text or the grid is shown, not both.
    m_empty->setVisible(m_recipients.isEmpty());
    m_list->setVisible(!m_recipients.isEmpty());
}

QWidget* TopRecipientsCard::cell(int position, const AnalyticsOverview::Recipient& recipient, qint64 top,
                                 QWidget* parent)
{
    auto* cell = new QWidget(parent);
    cell->setObjectName(QStringLiteral("recipientCell"));
    // An explicit minimum takes precedence over the one the layout derives from the labels, so a
    // long number does not dictate the cell's width.
    cell->setMinimumWidth(10);
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new PositionBadge(position, cell));

    auto* detail = new QVBoxLayout;
    detail->setSpacing(4);
    auto* line = new QHBoxLayout;
    auto* number = new PlainLabel(recipient.phoneNumber, uiFont(13, QFont::DemiBold), Palette::slate900, cell);
    number->setObjectName(QStringLiteral("recipientNumber"));
    number->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->addWidget(number);
    // The badge is chosen from the phone number alone; no other field of the record is passed.
    auto* badge = new NetworkBadge(MobileNetwork(recipient.phoneNumber), cell);
    badge->setObjectName(QStringLiteral("recipientNetwork"));
    line->addWidget(badge);
    line->addStretch(1);
    auto* count = new PlainLabel(formatInteger(recipient.count), uiFont(13, QFont::Bold), Palette::slate900, cell);
    count->setObjectName(QStringLiteral("recipientCount"));
    line->addWidget(count);
    detail->addLayout(line);
    // Both counts become doubles before the division, as integers would drop the fraction: 50
    // against a top of 200 gives 0.25, not 0.
    auto* bar = new ProgressTrack(double(recipient.count) / double(top), tint(), cell);
    bar->setObjectName(QStringLiteral("recipientBar"));
    detail->addWidget(bar);
    row->addLayout(detail, 1);
    return cell;
}
