#pragma once

#include "pages/integrations/CodeLanguage.h"

#include <QList>
#include <QScrollArea>

class ChoiceGroup;
class QAbstractButton;

// The row of language pills above the example code, one per language in tab
// order, each with the language's colour dot. Choosing a pill (click,
// keyboard or the Toggle action) selects it at once and reports its
// language. When the pills are wider than the row, it scrolls sideways.
//
// Object names: "languagePill:<raw value>".
class LanguageTabs : public QScrollArea
{
    Q_OBJECT
public:
    explicit LanguageTabs(CodeLanguage selection, QWidget* parent = nullptr);

    CodeLanguage selection() const { return m_selection; }
    void setSelection(CodeLanguage language);
    QAbstractButton* pill(CodeLanguage language) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void activated(CodeLanguage language);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Pill;
    void fitHeight();

    CodeLanguage m_selection;
    QList<Pill*> m_pills;
    ChoiceGroup* m_group = nullptr;
    QWidget* m_row;
};
