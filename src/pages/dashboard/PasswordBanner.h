#pragma once

#include <QWidget>

// The amber notice above the dashboard while the password must be changed:
// a key and "For your security, please set a new password from your Profile.".
class PasswordBanner : public QWidget
{
    Q_OBJECT
public:
    static inline const QString message =
        QStringLiteral("For your security, please set a new password from your Profile.");

    explicit PasswordBanner(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
