#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <utility>

class PlainLabel;

// The steps of a sheet in a row: a check for a step that is done, else its
// number in a circle, then its title; short lines between them.
//
// Object names: "stepIndicator", each entry "step:<n>" (from 1).
class StepIndicator : public QWidget
{
    Q_OBJECT
public:
    using Step = std::pair<QString, bool>;  // title, done

    explicit StepIndicator(const QList<Step>& steps, QWidget* parent = nullptr);

    QList<Step> steps() const { return m_steps; }
    // The same number of steps as at the start.
    void setSteps(const QList<Step>& steps);

private:
    class Mark;
    QList<Step> m_steps;
    QList<Mark*> m_marks;
    QList<PlainLabel*> m_titles;
    QList<QWidget*> m_entries;
};
