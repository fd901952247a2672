#pragma once

#include <QWidget>

class ElidedLabel;
class IconButton;
class LightCopyButton;
class PlainLabel;

// One credential on the credentials card: its caption (upper-cased) over a
// translucent box with the value in monospace, cut in the middle when too
// long, and a copy button. A secret field shows 24 bullets instead of the
// value and offers an eye button that shows and hides it; the copy button
// always copies the real value, as a secret for the clipboard managers. An
// empty value shows "—" and cannot be copied.
//
// Object names: "<name>Value", "<name>CopyButton", and for a secret field
// "<name>VisibilityButton".
class CredentialField : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Plain, Secret };

    CredentialField(const QString& label, const QString& name, Kind kind, QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString value() const { return m_value; }
    // Only for a secret field: whether the value is shown in clear.
    void setRevealed(bool revealed);
    bool isRevealed() const { return m_revealed; }
    QString displayedText() const;

    static QString maskedText();

signals:
    void visibilityToggled();

private:
    void refresh();

    Kind m_kind;
    QString m_label;
    QString m_value;
    bool m_revealed = false;
    PlainLabel* m_caption;
    QWidget* m_box;
    ElidedLabel* m_text;
    IconButton* m_eye = nullptr;
    LightCopyButton* m_copy;
};
