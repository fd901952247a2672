#pragma once

#include <QWidget>

// What a page shows in place of its content while its first load runs: a
// large spinner above the message, centred in the page's width and at least
// 360 points high, so a short window scrolls rather than clipping it.
class PageLoader : public QWidget
{
    Q_OBJECT
public:
    explicit PageLoader(const QString& message, QWidget* parent = nullptr);

    static constexpr int minimumHeight = 360;
};
