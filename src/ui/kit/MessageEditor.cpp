/*
 * Combines a text box with a page bar, a counter and an error line, all worked out from the
 * current text. Every change of the text arrives through the editor's textChanged, which runs
 * refresh() and then emits the widget's own signal. Setting the accent or the error flag runs
 * refresh() alone, since the text is the same. The static helpers decide what is shown from their
 * arguments and pageLimit, without touching a widget.
 */
#include "ui/kit/MessageEditor.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/FieldChrome.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/PageBar.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/TabularNumberLabel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

MessageEditor::MessageEditor(const QString& placeholder, const QColor& accent, QWidget* parent)
    : QWidget(parent), m_accent(accent)
{
    setObjectName(QStringLiteral("messageEditor"));

    m_edit = new QPlainTextEdit;
    m_edit->setObjectName(QStringLiteral("messageEditorText"));
    m_edit->setAccessibleName(QStringLiteral("Message"));
    m_edit->setPlaceholderText(placeholder);
    // Tab leaves the editor instead of putting a tab character in the message.
    m_edit->setTabChangesFocus(true);
    m_edit->setMinimumHeight(120);
    m_edit->document()->setDocumentMargin(4);
    // The filter sees key presses before the editor does, which lets eventFilter() replace one of
    // them.
    m_edit->installEventFilter(this);
    m_box = new FieldChrome(m_edit, QMargins(10, 10, 10, 10), this);

    auto* counterRow = new QHBoxLayout;
    counterRow->setContentsMargins(0, 0, 0, 0);
    counterRow->setSpacing(10);
    m_pageBar = new PageBar(this);
    m_pageBar->setObjectName(QStringLiteral("messageEditorPageBar"));
    auto* limit = new PlainLabel(limitText(), uiFont(11), Palette::slate400, this);
    m_unicode = new CapsuleBadge(QStringLiteral("Unicode"), uiFont(10, QFont::Bold), QColor(0x7C, 0x3A, 0xED),
                                 QColor(0xF5, 0xF3, 0xFF), QMargins(7, 2, 7, 2), std::nullopt, this);
    m_unicode->setObjectName(QStringLiteral("messageEditorUnicode"));
    m_counter = new TabularNumberLabel(this);
    m_counter->setObjectName(QStringLiteral("messageEditorCounter"));
    counterRow->addWidget(m_pageBar, 0, Qt::AlignVCenter);
    counterRow->addWidget(limit, 0, Qt::AlignVCenter);
    counterRow->addStretch(1);
    counterRow->addWidget(m_unicode, 0, Qt::AlignVCenter);
    counterRow->addWidget(m_counter, 0, Qt::AlignVCenter);

    m_error = new FieldError(QString(), FieldError::defaultTint, this);
    m_error->setObjectName(QStringLiteral("messageEditorError"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(m_box, 1);
    column->addLayout(counterRow);
    column->addWidget(m_error);

    // Refreshing comes before the signal, so a listener finds the counter and error already in
    // line with the text it receives.
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
        refresh();
        emit textChanged(text());
    });
    // No edit has happened yet, so the empty state has to be shown explicitly.
    refresh();
}

QString MessageEditor::text() const
{
    // Exactly what was typed or pasted: toPlainText() would turn a no-break
    // space into a space and a pasted line separator into "\n". Only the
    // document's own paragraph breaks (Return, or a pasted "\n") become "\n".
    QString text = m_edit->document()->toRawText();
    // The raw text separates paragraphs with U+2029, which is not what a message should contain.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

bool MessageEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Shift+Return would put a line separator (U+2028) in the message, which
    // is not a GSM character and turns the whole SMS into Unicode: a typed
    // line break is a plain "\n", whichever key made it.
    if (watched == m_edit && event->type() == QEvent::KeyPress && !m_edit->isReadOnly()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::InsertLineSeparator)) {
            // The block is inserted through the document, so textChanged still fires. Scrolling to
            // the caret has to be asked for, and returning true stops the editor from adding its
            // own separator.
            m_edit->textCursor().insertBlock();
            m_edit->ensureCursorVisible();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MessageEditor::setText(const QString& text)
{
    // Setting the text again would reset the caret and the undo history. The comparison also lets
    // a textChanged listener hand the same text back without starting a loop.
    if (text != this->text())
        m_edit->setPlainText(text);
}

void MessageEditor::setAccent(const QColor& accent)
{
    m_accent = accent;
    refresh();
}

void MessageEditor::setShowsError(bool showsError)
{
    if (showsError == m_showsError)
        return;
    m_showsError = showsError;
    refresh();
}

bool MessageEditor::isOverLimit(const SmsPartCount& count)
{
    // Exactly pageLimit parts are still allowed.
    return count.parts > pageLimit;
}

QString MessageEditor::counterText(const SmsPartCount& count)
{
    // A length of 170 with 153 per part and 2 parts reads "170/153 · 2 pages"; the "s" is dropped
    // for 1 part only.
    return QStringLiteral("%1/%2 \u00B7 %3 page%4")
        .arg(count.length)
        .arg(count.perPart)
        .arg(count.parts)
        .arg(count.parts == 1 ? QString() : QStringLiteral("s"));
}

QString MessageEditor::limitText()
{
    return QStringLiteral("Max %1 pages").arg(pageLimit);
}

int MessageEditor::litSegments(QStringView text, const SmsPartCount& count)
{
    // Empty text lights nothing, whatever its part count says. Beyond the limit the number stays
    // at pageLimit, and refresh() shows the excess by colour.
    return text.isEmpty() ? 0 : qMin(count.parts, pageLimit);
}

std::optional<QString> MessageEditor::errorText(QStringView text, const SmsPartCount& count, bool showsError)
{
    // Excess length is reported at once, even with showsError off; a missing message is reported
    // only when the owner has asked for errors.
    if (isOverLimit(count))
        return QStringLiteral("Message exceeds the maximum length of %1 pages.").arg(pageLimit);
    if (showsError && text.isEmpty())
        return QStringLiteral("Type a message.");
    return std::nullopt;
}

void MessageEditor::refresh()
{
    // The text is read and counted once, so the bar, badge, counter and error all describe the
    // same state.
    const QString current = text();
    const SmsPartCount count = smsPartCount(current);
    const bool over = isOverLimit(count);
    const std::optional<QString> error = errorText(current, count, m_showsError);

    m_box->setInvalid(error.has_value());
    // Over the limit the error tint replaces the accent here and the grey of the counter below,
    // which also turns semibold.
    m_pageBar->setState(litSegments(current, count), over ? FieldError::defaultTint : m_accent);
    m_unicode->setVisible(count.isUnicode);
    m_counter->setText(counterText(count));
    m_counter->setTextFont(uiFont(11, over ? QFont::DemiBold : QFont::Normal));
    m_counter->setColor(over ? FieldError::defaultTint : Palette::slate500);
    m_error->setVisible(error.has_value());
    // With no error the hidden label is emptied too, so it keeps no old message.
    m_error->setText(error.value_or(QString()));
}
