#pragma once

#include "ui/kit/IconButton.h"


#include <chrono>

inline constexpr std::chrono::milliseconds copyConfirmationTime{1500};

// Replaces whatever the clipboard holds with one text. A secret (an API key)
// also carries the hint "x-kde-passwordManagerHint: secret", which clipboard
// managers read to keep it out of their history.
void copyTextToClipboard(const QString& text, bool secret = false);

// Puts one text on the clipboard and shows a checkmark for a moment. `label`
// says what the text is ("account number"); the tooltip and accessible name
// are "Copy " + label.
class CopiedMoment;

class CopyButton : public IconButton
{
    Q_OBJECT
public:
    CopyButton(const QString& value, const QString& label, QWidget* parent = nullptr,
               std::chrono::milliseconds confirmationTime = copyConfirmationTime);

    QString value() const { return m_value; }
    void setValue(const QString& value) { m_value = value; }
    bool isCopied() const;
    // A secret value is copied with the clipboard managers' hint.
    bool isSecret() const { return m_secret; }
    void setSecret(bool secret) { m_secret = secret; }
    // The symbol's colour at rest and while the checkmark shows.
    void setFaceColors(const QColor& rest, const QColor& copied);

    void copy();

signals:
    void copiedChanged(bool copied);

private:
    void showCopied(bool copied);

    QString m_value;
    bool m_secret = false;
    QColor m_restColor;
    QColor m_copiedColor;
    CopiedMoment* m_copied;
};
