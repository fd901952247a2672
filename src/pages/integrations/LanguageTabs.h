#pragma once

#include "pages/integrations/CodeLanguage.h"

#include <QList>
#include <QScrollArea>

class QAbstractButton;

// The row of language pills above the example code, one per language in tab
// order, each with the language's colour dot. The selection belongs to the
// caller: a click reports the pill's language and selects it at once. When
// the pills are wider than the row, it scrolls sideways.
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
    QWidget* m_row;
};
