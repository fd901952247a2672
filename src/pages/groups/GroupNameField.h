#pragma once

#include <QWidget>

class FormFieldLabel;
class PlainLabel;
class QLineEdit;

// The group-name input of both creating sheets: "Group Name" with a
// character counter ("7/50") and the boxed field. A longer entry, typed or
// pasted, is cut back to its first 50 user-perceived characters at once.
//
// Object names: "groupNameEdit", "groupNameCounter".
class GroupNameField : public QWidget
{
    Q_OBJECT
public:
    static constexpr int limit = 50;

    explicit GroupNameField(QWidget* parent = nullptr);

    QString name() const;
    void setName(const QString& name);
    QLineEdit* edit() const { return m_edit; }
    QString counterText() const;

signals:
    void nameChanged(const QString& name);

private:
    void limitLength();

    QLineEdit* m_edit;
    PlainLabel* m_counter;
};
