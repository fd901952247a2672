#include "ui/kit/ConfirmDialogs.h"

#include "ui/kit/ToolTips.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

ConfirmDialogs::Handler& handler()
{
    static ConfirmDialogs::Handler instance;
    return instance;
}

} // namespace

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

    auto* box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(request.destructive ? QMessageBox::Warning : QMessageBox::Question);
    box->setTextFormat(Qt::PlainText);
    box->setWindowTitle(request.title);
    box->setText(request.title);
    // The informative line guesses its format; marked rich and escaped, it
    // shows the message exactly as written.
    box->setInformativeText(plainToolTip(request.message));
    QPushButton* confirm = box->addButton(request.confirmTitle, QMessageBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("confirmButton"));
    if (request.destructive)
        confirm->setStyleSheet(QStringLiteral("QPushButton { color: #DC2626; font-weight: 600; }"));
    QPushButton* cancel = box->addButton(QMessageBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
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
