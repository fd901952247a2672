#pragma once

#include <QAbstractButton>

class BusySpinner;

// The login card's "Sign In" button: white semibold text on navy, as wide
// as the card. While loading: a spinner and "Signing in…" on navy at 60 %.
class LoginSubmitButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit LoginSubmitButton(QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    // Also disables the button.
    void setLoading(bool loading);
    // "Sign In" or "Signing in…".
    QString displayedTitle() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeSpinner();

    bool m_loading = false;
    BusySpinner* m_spinner;
};
