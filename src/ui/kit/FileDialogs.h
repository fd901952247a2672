#pragma once

#include <QString>

#include <functional>

class QWidget;

// The system file dialogs, behind a seam so that tests never open one.
class FileDialogs
{
public:
    using OpenHandler = std::function<QString(QWidget* parent, const QString& caption, const QString& filter)>;
    using SaveHandler = std::function<QString(QWidget* parent, const QString& caption,
                                              const QString& suggestedPath, const QString& filter)>;

    // The chosen file's path, or an empty text when cancelled.
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& filter);
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                                   const QString& filter);

    // Replace the dialogs (tests); an empty handler brings the real one back.
    static void setOpenHandler(OpenHandler handler);
    static void setSaveHandler(SaveHandler handler);
};
