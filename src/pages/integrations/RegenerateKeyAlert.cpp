/*
 * Sets up a warning question with a cancelling and a destructive button, all in the constructor,
 * and turns a click on the destructive one into confirmed(). The box deletes itself when it
 * closes, so a pointer to it or its buttons must not be used after that.
 */
#include "pages/integrations/RegenerateKeyAlert.h"

#include <QPushButton>

RegenerateKeyAlert::RegenerateKeyAlert(QWidget* parent) : QMessageBox(parent)
{
    setObjectName(QStringLiteral("regenerateKeyAlert"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setIcon(QMessageBox::Warning);
    setTextFormat(Qt::PlainText);
    setWindowTitle(QStringLiteral("Generate a new API key?"));
    setText(QStringLiteral("Generate a new API key?"));
    setInformativeText(QStringLiteral("This immediately invalidates your current key. Any integration still using it "
                                      "will stop working until you update it with the new key."));
    QPushButton* cancel = addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("regenerateCancelButton"));
    QPushButton* confirm = addButton(QStringLiteral("Yes, Regenerate"), QMessageBox::DestructiveRole);
    confirm->setObjectName(QStringLiteral("regenerateConfirmButton"));
    // A destructive action is never what Return does by itself.
    setDefaultButton(cancel);
    setEscapeButton(cancel);
    m_cancel = cancel;
    m_confirm = confirm;
    // buttonClicked reports either button, so the comparison lets confirmed() out for the
    // destructive one alone; Cancel and Escape close the box without it.
    connect(this, &QMessageBox::buttonClicked, this, [this](QAbstractButton* button) {
        if (button == m_confirm)
            emit confirmed();
    });
}
