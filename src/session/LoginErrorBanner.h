#pragma once

#include <QWidget>

class PlainLabel;

// The login card's error line: a warning symbol and the text in red, on a
// light red rounded rectangle as wide as the card.
class LoginErrorBanner : public QWidget
{
    Q_OBJECT
public:
    explicit LoginErrorBanner(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlainLabel* m_label;
};
