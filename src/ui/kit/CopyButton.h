#pragma once

#include "ui/kit/IconButton.h"

#include <QTimer>

#include <chrono>

inline constexpr std::chrono::milliseconds copyConfirmationTime{1500};

// Puts one text on the clipboard and shows a checkmark for a moment. `label`
// says what the text is ("account number"); the tooltip and accessible name
// are "Copy " + label.
class CopyButton : public IconButton
{
    Q_OBJECT
public:
    CopyButton(const QString& value, const QString& label, QWidget* parent = nullptr,
               std::chrono::milliseconds confirmationTime = copyConfirmationTime);

    QString value() const { return m_value; }
    void setValue(const QString& value) { m_value = value; }
    bool isCopied() const { return m_copied; }

    void copy();

signals:
    void copiedChanged(bool copied);

private:
    void setCopied(bool copied);

    QString m_value;
    bool m_copied = false;
    QTimer m_reset;
};
