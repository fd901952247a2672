#pragma once

#include "shell/PageContext.h"

#include <QWidget>

// The page of a path that has no page of its own yet: the top bar with the
// page's title, then "coming soon" — a plain notice, or for two paths the
// animated hero (the WhatsApp API in green, subscriptions in indigo).
class ComingSoonPage : public QWidget
{
    Q_OBJECT

public:
    enum class Look { Plain, WhatsAppHero, TechHero };

    static Look lookFor(const QString& path);

    ComingSoonPage(const PageContext& context, const QString& title, const QString& path,
                   QWidget* parent = nullptr);

    Look look() const { return m_look; }
    QString title() const { return m_title; }
    QString path() const { return m_path; }

private:
    QWidget* buildPlain();
    QWidget* buildHero();

    QString m_title;
    QString m_path;
    Look m_look;
};
