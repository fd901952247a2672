#pragma once

#include <QMessageBox>

// "Generate a new API key?": Cancel (the default, also on Escape) or
// "Yes, Regenerate". Window-modal over `parent`, deleted when it closes.
//
// Object names: "regenerateKeyAlert", "regenerateCancelButton", "regenerateConfirmButton".
class RegenerateKeyAlert : public QMessageBox
{
    Q_OBJECT
public:
    explicit RegenerateKeyAlert(QWidget* parent);

    QAbstractButton* confirmButton() const { return m_confirm; }
    QAbstractButton* cancelButton() const { return m_cancel; }

signals:
    void confirmed();

private:
    QAbstractButton* m_confirm;
    QAbstractButton* m_cancel;
};
