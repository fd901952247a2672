#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// The strength meter under the form's password fields: four capsules, as
// many coloured as the score, and the level's label. One accessible element,
// "Password strength: <label>". The scoring is pure (score(), level()).
//
// Object name: "passwordStrength".
class PasswordStrength : public QWidget
{
    Q_OBJECT
public:
    struct Level
    {
        QString label;
        QColor color;
        friend bool operator==(const Level&, const Level&) = default;
    };

    // 0 to 4: a point for 6 and another for 10 characters, one for a digit,
    // one for both an upper-case and a lower-case letter, one for a character
    // that is no letter, mark or number.
    static int score(const QString& password);
    static Level levelFor(int score);
    static Level level(const QString& password) { return levelFor(score(password)); }

    explicit PasswordStrength(QWidget* parent = nullptr);

    void setPassword(const QString& password);
    int currentScore() const { return m_score; }
    QString labelText() const { return levelFor(m_score).label; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Only the score is kept, never the password.
    int m_score = 0;
};
