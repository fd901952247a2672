/*
 * Each call goes to the installed handler if there is one, otherwise to Qt's dialog. The handlers
 * are process-wide, so one that is set stays in force for later calls until it is replaced.
 */
#include "ui/kit/FileDialogs.h"

#include <QFileDialog>

namespace {
// Returns a reference to a function-local static, created empty on first use, so the setter and
// the dialog call share one object.
FileDialogs::OpenHandler& openHandler()
{
    static FileDialogs::OpenHandler handler;
    return handler;
}

FileDialogs::SaveHandler& saveHandler()
{
    static FileDialogs::SaveHandler handler;
    return handler;
}
} // namespace

QString FileDialogs::getOpenFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    if (openHandler())
        return openHandler()(parent, caption, filter);
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString FileDialogs::getSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                                     const QString& filter)
{
    if (saveHandler())
        return saveHandler()(parent, caption, suggestedPath, filter);
    return QFileDialog::getSaveFileName(parent, caption, suggestedPath, filter);
}

void FileDialogs::setOpenHandler(OpenHandler handler)
{
    openHandler() = std::move(handler);
}

void FileDialogs::setSaveHandler(SaveHandler handler)
{
    saveHandler() = std::move(handler);
}
