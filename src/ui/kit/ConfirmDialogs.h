#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class QMessageBox;
class QObject;
class QWidget;

// What a confirmation asks: "Delete group?" with the action's own button.
struct ConfirmRequest
{
    QString title;
    QString message;
    QString confirmTitle;     // "Delete", "Remove", "Regenerate"
    bool destructive = false; // the confirm button in red
};

// Window-modal confirmations, behind a seam so that tests never open one:
// the one alert every page asks with. It is as wide as its message needs (a
// sentence a line, within the window), its buttons carry no icons, Cancel is
// the default and Escape, and a destructive action's button is red.
class ConfirmDialogs
{
public:
    // The alert ask() shows, not yet shown ("confirmDialog", with its
    // "confirmButton" and "cancelButton").
    static QMessageBox* makeBox(QWidget* parent, const ConfirmRequest& request);

    // Asks without blocking; `answer` runs once, later, with the choice,
    // and not at all once `context` is gone.
    static void ask(QWidget* parent, const ConfirmRequest& request, QObject* context,
                    std::function<void(bool confirmed)> answer);

    // Tests: answers every request with the handler's result (still later,
    // like the dialog); an empty handler brings the dialog back.
    using Handler = std::function<bool(const ConfirmRequest&)>;
    static void setHandler(Handler handler);
};
