#pragma once

#include <QWidget>

// The seats card of the system users page: a ring filled by the share of the
// seat limit in use with "n/2" inside, "User accounts", the free seats (or
// "All seats in use") and the limit, white on an indigo gradient. One
// accessible element.
//
// Object name: "seatsCard".
class SeatsCard : public QWidget
{
    Q_OBJECT
public:
    explicit SeatsCard(QWidget* parent = nullptr);

    void setUserCount(qsizetype count);
    qsizetype userCount() const { return m_count; }
    // The share of the ring drawn: min(count, limit) / limit.
    qreal ringFraction() const;
    QString headline() const;
    // The count in the ring ("n/2") and its font: stepped down to fit the
    // ring's hole, so a large account's count is not cut.
    QString ringText() const;
    QFont ringTextFont() const;
    static qreal ringHoleWidth();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qsizetype m_count = 0;
};
