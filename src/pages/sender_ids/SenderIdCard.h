#pragma once

#include "model/SenderIdRecords.h"
#include "pages/sender_ids/SenderIdCardFacts.h"

#include <QPointer>
#include <QWidget>

class CapsuleBadge;
class ElidedLabel;
class PlainLabel;
class QPainter;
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

    // Shows another item as a new card would (a card reused for the item
    // that came into view); false, changing nothing, for an item whose card
    // has other parts (a description, a NOC or a pay button more or less).
    bool showItem(const SenderIdItem& item);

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
    QWidget* factRow(const QString& label, const QString& name, PlainLabel*& value);
    // Everything the card shows of `item`, by m_facts.
    void fill(const SenderIdItem& item);
    // The white shape, the status strip and the border.
    void paintFrame(QPainter& painter) const;

    SenderIdItem m_item;
    SenderIdCardFacts m_facts;
    bool m_hovered = false;
    ElidedLabel* m_name = nullptr;
    CapsuleBadge* m_type = nullptr;
    CapsuleBadge* m_status = nullptr;
    PlainLabel* m_description = nullptr;
    PlainLabel* m_submitted = nullptr;
    PlainLabel* m_approved = nullptr;
    PlainLabel* m_fee = nullptr;
    StyledButton* m_noc = nullptr;
    StyledButton* m_pay = nullptr;
    QPointer<SurfaceShadow> m_shadow;
};
