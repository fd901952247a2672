#pragma once

#include "model/ReferralRecords.h"

#include <QWidget>

class ElidedLabel;
class HeroCopyButton;
class PlainLabel;
class QAbstractButton;
class QBoxLayout;
class QLabel;
class QWidget;

// The dark gradient card at the top of the referral page: what the
// programme is (with the hold time), the referral code and link with their
// copy buttons, and "Share on WhatsApp" (disabled without a link). The share
// column stands beside the introduction on a wide page and under it on a
// narrow one.
//
// Object names: "referralHero", "heroParagraph", "referralCodeValue",
// "copyCodeButton", "referralLinkValue", "copyLinkButton", "shareButton".
class ReferralHero : public QWidget
{
    Q_OBJECT
public:
    // Narrower than this, the share column goes under the introduction.
    static constexpr int sideBySideWidth = 860;

    explicit ReferralHero(QWidget* parent = nullptr);

    void setSummary(const ReferralSummary& summary);
    bool isSideBySide() const { return m_sideBySide; }

signals:
    void shareRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildShareColumn();
    void arrange();

    QBoxLayout* m_layout;
    QWidget* m_share;
    PlainLabel* m_paragraph;
    QLabel* m_code;
    HeroCopyButton* m_copyCode;
    ElidedLabel* m_link;
    HeroCopyButton* m_copyLink;
    QAbstractButton* m_shareButton;
    bool m_sideBySide = true;
};
