#pragma once

#include <QDialog>

class PlainLabel;
class QPushButton;

// The prompt shown while the fingerprint reader waits: the reason, a hint
// line and Cancel. This platform has no system prompt of its own. Cancel,
// Escape and closing the window reject it.
class BiometricPrompt : public QDialog
{
    Q_OBJECT
public:
    static inline const QString defaultHint = QStringLiteral("Place your finger on the reader.");

    explicit BiometricPrompt(const QString& reason, QWidget* parent = nullptr);

    QString reason() const;
    QString hint() const;
    // What the reader asks of the user now (scan again, centre the finger).
    void setHint(const QString& hint);

    QPushButton* cancelButton() const { return m_cancel; }

private:
    PlainLabel* m_reason;
    PlainLabel* m_hint;
    QPushButton* m_cancel;
};
