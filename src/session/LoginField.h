#pragma once

#include <QWidget>

class QLineEdit;

// A one-line field of the login card: the text on #F8FAFD in a rounded
// rectangle (radius 10) with a 1-point #DDE3EE border.
class LoginField : public QWidget
{
    Q_OBJECT
public:
    LoginField(const QString& placeholder, bool secure, QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLineEdit* m_edit;
};
