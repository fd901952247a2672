#pragma once

#include <QWidget>

class PlainLabel;

// The title block of a page: the title (24 points) over a sub-heading.
class PageHeading : public QWidget
{
    Q_OBJECT
public:
    PageHeading(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;

private:
    PlainLabel* m_title;
    PlainLabel* m_subtitle;
};
