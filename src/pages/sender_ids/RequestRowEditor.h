#pragma once

#include "ui/kit/RoundedPanel.h"
#include "pages/sender_ids/SenderIdRequestForm.h"

#include <optional>

class ChoiceGroup;
class FieldChrome;
class FieldError;
class IconButton;
class PlainLabel;
class QLineEdit;
class TabularNumberLabel;
class TypeOptionButton;

// The card of one requested sender ID in the request sheet: its number and
// remove button, the name with its character counter and error line, the
// type choice and the description. It reports edits; the sheet's form
// decides and sets the card's state back.
//
// Object names: "requestRow:<n>" (from 1, following the position), inside
// "removeRowButton", "senderNameInput", "senderNameCounter", "senderNameError",
// "typeOption:Transactional", "typeOption:Promotional", "descriptionInput".
class RequestRowEditor : public RoundedPanel
{
    Q_OBJECT
public:
    explicit RequestRowEditor(const SenderIdRequestRow& row, QWidget* parent = nullptr);

    QUuid rowId() const { return m_id; }
    // Shows the row's state; `number` counts from 1.
    void setState(int number, const SenderIdRequestRow& row, bool active, const std::optional<QString>& error,
                  bool removable);

    bool isActiveLook() const { return m_active; }
    QLineEdit* nameInput() const { return m_name; }
    QLineEdit* descriptionInput() const { return m_description; }
    TypeOptionButton* typeOption(const QString& type) const;
    IconButton* removeButton() const { return m_remove; }
    QString counterText() const;
    std::optional<QString> shownError() const;

    // "6/11": trimmed characters over the limit.
    static QString counterFor(const QString& name);

signals:
    void nameEdited(const QUuid& id, const QString& name);
    void typeChosen(const QUuid& id, const QString& type);
    void descriptionEdited(const QUuid& id, const QString& description);
    void activated(const QUuid& id);
    void removeRequested(const QUuid& id);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QUuid m_id;
    bool m_active = false;
    PlainLabel* m_title;
    IconButton* m_remove;
    QLineEdit* m_name;
    TabularNumberLabel* m_counter;
    FieldChrome* m_nameChrome;
    FieldError* m_error;
    TypeOptionButton* m_transactional;
    TypeOptionButton* m_promotional;
    ChoiceGroup* m_typeChoice;
    QLineEdit* m_description;
};
