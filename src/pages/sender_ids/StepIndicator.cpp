/*
 * Creates one entry per step with a separator between neighbours, and leaves all text and state to
 * setSteps, which the constructor calls last. Marks, titles and entries sit in three lists that
 * share one index, so they must be appended together. Screen readers get one sentence per step
 * from the entry's accessible name, because the mark, the title and the separators are hidden from
 * them.
 */
#include "pages/sender_ids/StepIndicator.h"

#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/Symbols.h"

#include <QHBoxLayout>
#include <QPainter>

// The check of a done step, or the step's number in an outlined circle.
class StepIndicator::Mark : public QWidget
{
public:
    Mark(int number, QWidget* parent) : QWidget(parent), m_number(number)
    {
        setFixedSize(16, 16);
        hideFromAccessibility(this);
    }

    void setDone(bool done)
    {
        m_done = done;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_done) {
            // Returning here keeps the number from being drawn over the check.
            drawSymbol(painter, rect(), u"checkmark.circle.fill", QColor(0x05, 0x96, 0x69), 13, QFont::DemiBold);
            return;
        }
        painter.setPen(QPen(Palette::slate400, 1.3));
        // The circle spans 1.5 to 14.5 of the 16 pixels. Its pen reaches 0.65 beyond that on each
        // side, so the outline is not cut off.
        painter.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
        painter.setFont(uiFont(9, QFont::Bold));
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_number));
    }

private:
    int m_number;
    bool m_done = false;
};

StepIndicator::StepIndicator(const QList<Step>& steps, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("stepIndicator"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        auto* entry = new QWidget(this);
        entry->setObjectName(QStringLiteral("step:%1").arg(i + 1));
        auto* layout = new QHBoxLayout(entry);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(5);
        auto* mark = new Mark(int(i) + 1, entry);
        auto* title = new PlainLabel(QString(), uiFont(11, QFont::DemiBold), Palette::slate500, entry);
        hideFromAccessibility(title);
        layout->addWidget(mark);
        layout->addWidget(title);
        row->addWidget(entry);
        m_marks.append(mark);
        m_titles.append(title);
        m_entries.append(entry);
        // Three steps get two lines: the last entry has none after it.
        if (i + 1 < steps.size()) {
            auto* line = new QWidget(this);
            line->setFixedSize(14, 1);
            // A plain QWidget paints its palette's window colour only with this switched on;
            // without it the line would not show.
            line->setAutoFillBackground(true);
            QPalette p = line->palette();
            p.setColor(QPalette::Window, Palette::slate200);
            line->setPalette(p);
            hideFromAccessibility(line);
            row->addWidget(line, 0, Qt::AlignVCenter);
        }
    }
    setSteps(steps);
}

// Updates the existing entries and never adds or removes any. Extra steps would get no entry, and
// with too few the later entries would keep their old text, while steps() would return the list as
// passed.
void StepIndicator::setSteps(const QList<Step>& steps)
{
    m_steps = steps;
    for (qsizetype i = 0; i < m_entries.size() && i < steps.size(); ++i) {
        const auto& [title, done] = steps.at(i);
        m_marks.at(i)->setDone(done);
        m_titles.at(i)->setText(title);
        m_titles.at(i)->setColor(done ? Palette::slate800 : Palette::slate500);
        // For example "Step 2: Payment, not done". The title and the state are filled in by one
        // arg() call, so a title that itself contains "%3" is kept as written.
        m_entries.at(i)->setAccessibleName(QStringLiteral("Step %1: %2, %3")
                                               .arg(i + 1)
                                               .arg(title, done ? QStringLiteral("done") : QStringLiteral("not done")));
    }
}
