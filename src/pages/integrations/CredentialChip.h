#pragma once

#include "ui/kit/CopiedMoment.h"
#include "ui/kit/HoverTracking.h"

#include <QAbstractButton>

#include <chrono>

inline constexpr std::chrono::milliseconds credentialChipConfirmationTime{1600};

// A white outlined chip that copies one credential: "Copy API Key", then
// "Copied" with a checkmark for a moment. It cannot be pressed while the
// credential is empty. A secret is copied with the clipboard managers' hint.
class CredentialChip : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    CredentialChip(const QString& label, const QString& value, bool secret, QWidget* parent = nullptr,
                   std::chrono::milliseconds confirmationTime = credentialChipConfirmationTime);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    void setValue(const QString& value);
    bool isCopied() const { return m_copied->isOn(); }
    // The words on the face now.
    QString displayedText() const;

    void copy();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    QString m_value;
    bool m_secret;
    CopiedMoment* m_copied;
};
