#include "ui/kit/ConfirmDialogs.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace {

// Text width for the message: its longest sentence on one line, between a
// comfortable minimum and what the window (or screen) leaves.
constexpr int minimumTextWidth = 300;
constexpr int maximumTextWidth = 600;

ConfirmDialogs::Handler& handler()
{
    static ConfirmDialogs::Handler instance;
    return instance;
}

QStringList sentencesOf(const QString& message)
{
    static const QRegularExpression end(QStringLiteral("(?<=[.!?])\\s+"));
    return message.split(end, Qt::SkipEmptyParts);
}

int messageWidth(const QStringList& sentences, const QFontMetrics& metrics, const QWidget* parent)
{
    int widest = 0;
    for (const QString& sentence : sentences)
        widest = std::max(widest, metrics.horizontalAdvance(sentence));
    int limit = maximumTextWidth;
    if (const QWidget* window = parent ? parent->window() : nullptr)
        limit = std::min(limit, window->width() - 160);
    // A little room for the label's own margins and rounding.
    return std::clamp(widest + 8, minimumTextWidth, std::max(minimumTextWidth, limit));
}

// The button's own label only: some platform styles put an icon on every
// dialog button (a red cross on Cancel).
void dropIcon(QPushButton* button)
{
    button->setIcon(QIcon());
}

} // namespace

QMessageBox* ConfirmDialogs::makeBox(QWidget* parent, const ConfirmRequest& request)
{
    auto* box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("confirmDialog"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(request.destructive ? QMessageBox::Warning : QMessageBox::Question);
    box->setTextFormat(Qt::PlainText);
    box->setWindowTitle(request.title);
    box->setText(request.title);
    // One sentence a line. The informative line guesses its format; marked
    // rich and escaped, it shows the message exactly as written.
    const QStringList sentences = sentencesOf(request.message);
    QStringList escaped;
    for (const QString& sentence : sentences)
        escaped.append(sentence.toHtmlEscaped());
    box->setInformativeText(QStringLiteral("<qt>") + escaped.join(QStringLiteral("<br>")) + QStringLiteral("</qt>"));

    QPushButton* confirm = box->addButton(request.confirmTitle, QMessageBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("confirmButton"));
    if (request.destructive) {
        confirm->setStyleSheet(QStringLiteral("QPushButton { color: #DC2626; font-weight: 600; }"));
        confirm->setAccessibleDescription(QStringLiteral("Destructive action"));
    }
    QPushButton* cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    dropIcon(confirm);
    dropIcon(cancel);
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);

    // QMessageBox sizes itself by its short title and wraps the message to
    // that width: the message's label asks for the width its longest
    // sentence needs instead, measured in the font the style gives it.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        label->ensurePolished();
        label->setMinimumWidth(messageWidth(sentences, label->fontMetrics(), parent));
    }
    return box;
}

void ConfirmDialogs::ask(QWidget* parent, const ConfirmRequest& request, QObject* context,
                         std::function<void(bool)> answer)
{
    const QPointer<QObject> guard(context);
    if (handler()) {
        const bool confirmed = handler()(request);
        QTimer::singleShot(0, context, [guard, confirmed, answer = std::move(answer)] {
            if (guard)
                answer(confirmed);
        });
        return;
    }

    QMessageBox* box = makeBox(parent, request);
    auto* confirm = box->findChild<QPushButton*>(QStringLiteral("confirmButton"));
    QObject::connect(box, &QMessageBox::finished, box, [box, confirm, guard, answer = std::move(answer)] {
        const bool confirmed = box->clickedButton() == confirm;
        if (guard)
            answer(confirmed);
    });
    box->open();
}

void ConfirmDialogs::setHandler(Handler handler)
{
    ::handler() = std::move(handler);
}
