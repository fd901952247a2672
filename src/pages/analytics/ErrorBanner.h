#pragma once

#include <QWidget>

class PlainLabel;

// The page's failure line: a warning symbol and the error's text in red on a
// pale red rounded box, across the full width. No close button.
//
// Object names: "errorBanner", its text "errorBannerText".
class ErrorBanner : public QWidget
{
    Q_OBJECT
public:
    explicit ErrorBanner(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlainLabel* m_text;
};
