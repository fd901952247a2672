#pragma once

#include <QStringList>
#include <QWidget>

// The closing block of the developer guide, all fixed text: how replies and
// errors look (with the table of statuses), how to build a one-time-password
// flow on the transactional endpoint, a checklist for going live, and a note
// on sending to many numbers.
//
// Object names: "responsesCard", "otpCard", "checklistCard", "guideClosingNote".
class IntegrationGuideCards : public QWidget
{
    Q_OBJECT
public:
    explicit IntegrationGuideCards(QWidget* parent = nullptr);

    static QStringList otpSteps();
    static QStringList checklist();
};
