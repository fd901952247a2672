#pragma once

#include "session/SignInCard.h"

#include <optional>

class PlainLabel;
class ProminentButton;
class QPushButton;
class QVariantAnimation;
class SymbolLabel;

// The card of the biometric screens: the logo, then the sensor's symbol
// (pulsing while a check runs), a title and a line of text, an error line,
// the main button (Return presses it) and a second, quieter one. Always light.
class BiometricCard : public SignInCard
{
    Q_OBJECT
public:
    BiometricCard(const QString& mainTitle, const QString& secondTitle, QWidget* parent = nullptr);

    void setBiometrySymbol(const QString& symbol);
    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    void setMainTitle(const QString& title);
    // None hides the line.
    void setError(const std::optional<QString>& message);
    // Both buttons disabled and the symbol pulsing while a check runs.
    void setWorking(bool working);

    QString title() const;
    QString subtitle() const;
    std::optional<QString> error() const;
    QString biometrySymbol() const;
    bool isPulsing() const;
    ProminentButton* mainButton() const { return m_main; }
    QPushButton* secondButton() const { return m_second; }

private:
    SymbolLabel* m_symbol;
    PlainLabel* m_title;
    PlainLabel* m_subtitle;
    PlainLabel* m_error;
    ProminentButton* m_main;
    QPushButton* m_second;
    QVariantAnimation* m_pulse;
};
