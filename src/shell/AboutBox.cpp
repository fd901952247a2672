/*
 * Builds the About message box and returns it without showing it, so the caller has to open it.
 * Closing the box deletes it; a caller that keeps the pointer must allow for that.
 */
#include "shell/AboutBox.h"

#include "api/BuildSettings.h"
#include "session/SignInStyle.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/LogoImage.h"

#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

QMessageBox* makeAboutBox(QWidget* parent)
{
    auto* box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("aboutBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setWindowTitle(QStringLiteral("About PellixSMS"));
    box->setTextFormat(Qt::PlainText);
    box->setIconPixmap(logoIcon().pixmap(64, 64));
    box->setText(QStringLiteral("PellixSMS"));
    // Both values go into one arg() call, so a percent sign within the version is not taken for a
    // second placeholder.
    box->setInformativeText(QStringLiteral("Version %1\nThe desktop portal of the PellixSMS bulk-SMS gateway.\n\n%2")
                                .arg(QString::fromUtf8(appVersionString), SignInStyle::copyrightLine()));
    // This is the name Qt gives the label inside its own message box. If it is not found, the text
    // just keeps its usual font.
    if (auto* name = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        name->setFont(uiFont(15, QFont::Bold));
    QPushButton* close = box->addButton(QStringLiteral("Close"), QMessageBox::AcceptRole);
    close->setObjectName(QStringLiteral("closeAboutBoxButton"));
    close->setAccessibleName(close->text());
    // Return and Escape both lead to this one button.
    box->setDefaultButton(close);
    box->setEscapeButton(close);
    return box;
}
