#pragma once

#include <QWidget>

class PlainLabel;

// Opens a section of the analytics page: the title in upper case, the
// subtitle, a hairline fading out towards the trailing end, then an optional
// trailing widget (the period pills).
//
// Object names: "sectionTitle", "sectionSubtitle".
class SectionHeader : public QWidget
{
    Q_OBJECT
public:
    SectionHeader(const QString& title, const QString& subtitle, QWidget* trailing = nullptr,
                  QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;
    void setSubtitle(const QString& subtitle);

private:
    PlainLabel* m_title;
    PlainLabel* m_subtitle;
};
