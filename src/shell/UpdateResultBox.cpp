/*
 * Builds the message box for an update check and returns it without showing it. The outcome
 * chooses the icon, the texts and whether there is a button to the release page; the steps after
 * the switch are shared by all outcomes and add the Close button, which becomes the default only
 * when no other button has.
 */
#include "shell/UpdateResultBox.h"

#include "shell/ExternalLinks.h"

#include <QLabel>
#include <QPushButton>

QMessageBox* makeUpdateResultBox(const AppUpdater::CheckResult& result, QWidget* parent)
{
    using Outcome = AppUpdater::CheckResult::Outcome;

    auto* box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("updateResultBox"));
    // The box is gone once closed, so a caller must not use the pointer after that.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(QStringLiteral("Software Update"));
    // The feed's texts are shown as they are, never as markup.
    box->setTextFormat(Qt::PlainText);

    switch (result.outcome) {
    case Outcome::UpToDate:
        box->setIcon(QMessageBox::Information);
        box->setText(QStringLiteral("You're up to date!"));
        box->setInformativeText(
            QStringLiteral("PellixSMS %1 is currently the newest version available.").arg(result.currentVersion));
        break;
    case Outcome::UpdateAvailable: {
        // An UpdateAvailable result must carry a release: it is read here without a check.
        const UpdateRelease& release = *result.release;
        box->setIcon(QMessageBox::Information);
        box->setText(QStringLiteral("A new version of PellixSMS is available!"));
        // Both values go into one arg() call, so a "%2" inside the feed's version text is not
        // taken for a placeholder.
        box->setInformativeText(QStringLiteral("PellixSMS %1 is now available (you have %2).")
                                    .arg(release.version, result.currentVersion));
        if (isOpenableWebLink(release.releasePage)) {
            QPushButton* open = box->addButton(QStringLiteral("Open Release Page"), QMessageBox::AcceptRole);
            open->setObjectName(QStringLiteral("openReleasePageButton"));
            open->setAccessibleName(open->text());
            // Copied for the lambda, as the click comes after this function has returned and the
            // caller's result may be gone. With the box as context, the connection ends with it.
            const QUrl page = release.releasePage;
            QObject::connect(open, &QPushButton::clicked, box, [page] { openExternalLink(page); });
            box->setDefaultButton(open);
        }
        break;
    }
    case Outcome::Failed:
        box->setIcon(QMessageBox::Warning);
        box->setText(QStringLiteral("The update check failed."));
        box->setInformativeText(result.error);
        break;
    }

    // The informative label does not follow setTextFormat().
    if (auto* info = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        info->setTextFormat(Qt::PlainText);

    QPushButton* close = box->addButton(QStringLiteral("Close"), QMessageBox::RejectRole);
    close->setObjectName(QStringLiteral("closeUpdateBoxButton"));
    close->setAccessibleName(close->text());
    if (!box->defaultButton())
        box->setDefaultButton(close);
    // Escape acts as Close, also when the default button is the one that opens the release page.
    box->setEscapeButton(close);
    return box;
}
