#pragma once

#include "ui/kit/CopiedMoment.h"
#include "ui/kit/HoverTracking.h"

#include <QAbstractButton>

#include <chrono>

// The translucent copy button of the referral hero: "doc.on.doc" and its
// label at rest, "checkmark" and "Copied" for 1.8 s after a copy (a second
// copy meanwhile does not extend it). Disabled while there is nothing to copy.
class HeroCopyButton : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds confirmationTime{1800};

    HeroCopyButton(const QString& label, const QString& accessibleName, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    bool isCopied() const { return m_copied->isOn(); }
    // The title now shown.
    QString displayedTitle() const;

    void copy();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QString m_label;
    CopiedMoment* m_copied;
};
