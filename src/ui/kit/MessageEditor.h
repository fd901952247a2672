#pragma once

#include "model/SmsPartCount.h"

#include <QColor>
#include <QWidget>

#include <optional>

class CapsuleBadge;
class FieldChrome;
class FieldError;
class PageBar;
class QPlainTextEdit;
class TabularNumberLabel;

// The SMS text field with a live count of pages under it. It enforces
// nothing: it marks a text of more than five pages, and an empty text once
// the page has tried to submit (showsError); the page's own check refuses them.
class MessageEditor : public QWidget
{
    Q_OBJECT
public:
    static constexpr int pageLimit = 5;

    MessageEditor(const QString& placeholder, const QColor& accent, QWidget* parent = nullptr);

    // The message exactly as typed or pasted (a no-break space or a pasted
    // line separator stays); a line break typed is "\n".
    QString text() const;
    void setText(const QString& text);
    QColor accent() const { return m_accent; }
    void setAccent(const QColor& accent);
    bool showsError() const { return m_showsError; }
    void setShowsError(bool showsError);

    QPlainTextEdit* editor() const { return m_edit; }

    // The rules, on the raw text (no trimming).
    static bool isOverLimit(const SmsPartCount& count);
    // "161/153 · 2 pages"
    static QString counterText(const SmsPartCount& count);
    // "Max 5 pages"
    static QString limitText();
    // Lit page segments: none for an empty text, else the page count up to five.
    static int litSegments(QStringView text, const SmsPartCount& count);
    static std::optional<QString> errorText(QStringView text, const SmsPartCount& count, bool showsError);

signals:
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    QPlainTextEdit* m_edit;
    FieldChrome* m_box;
    PageBar* m_pageBar;
    CapsuleBadge* m_unicode;
    TabularNumberLabel* m_counter;
    FieldError* m_error;
    QColor m_accent;
    bool m_showsError = false;
};
