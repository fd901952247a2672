#pragma once

#include "model/SenderIdRecords.h"
#include "pages/sender_ids/SenderIdCardFacts.h"

#include <QPointer>
#include <QWidget>

class SurfaceShadow;
class StyledButton;

// The card of one sender ID: its name, type and status badges, the
// description, when it was submitted and approved, the fee invoice's state,
// and "View NOC" and the pay button. It opens nothing itself: both buttons
// ask the page.
//
// Object names: "senderIdCard:<id>", inside "senderIdName", "typeBadge",
// "statusBadge", "senderIdDescription", "submittedValue", "approvedValue",
// "feeValue", "viewNocButton", "cardPayButton".
class SenderIdCard : public QWidget
{
    Q_OBJECT
public:
    explicit SenderIdCard(const SenderIdItem& item, QWidget* parent = nullptr);
    ~SenderIdCard() override;

    const SenderIdItem& item() const { return m_item; }
    const SenderIdCardFacts& facts() const { return m_facts; }
    StyledButton* nocButton() const { return m_noc; }
    StyledButton* payButton() const { return m_pay; }

    // A date on the card: the abbreviated date style without the time; "—" for none.
    static QString dateText(const std::optional<QDateTime>& date);

    static constexpr int minimumHeight = 230;

signals:
    void payRequested(const SenderIdItem& item);
    void nocRequested(const SenderIdItem& item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QWidget* factRow(const QString& label, const QString& value, const QColor& color, const QString& name);

    SenderIdItem m_item;
    SenderIdCardFacts m_facts;
    bool m_hovered = false;
    StyledButton* m_noc = nullptr;
    StyledButton* m_pay = nullptr;
    QPointer<SurfaceShadow> m_shadow;
};
