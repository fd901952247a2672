#pragma once

#include <QWidget>

class PlainLabel;
class QHBoxLayout;
class SymbolLabel;

// What a list shows when it has nothing to list: a large grey symbol above a
// title and a description, centred, at least `minimumHeight` points high.
class ContentUnavailablePanel : public QWidget
{
    Q_OBJECT
public:
    ContentUnavailablePanel(const QString& systemImage, const QString& title, const QString& description,
                            int minimumHeight = 240, QWidget* parent = nullptr);

    QString title() const;
    QString description() const;
    // Changes the texts (an empty list and a search that matches nothing
    // share one panel).
    void setTexts(const QString& title, const QString& description);

    // Buttons under the description, in a centred row (an empty list's way
    // to add its first items); shown or hidden together.
    void addAction(QWidget* button);
    void setActionsVisible(bool visible);
    bool actionsVisible() const;

private:
    SymbolLabel* m_symbol;
    PlainLabel* m_title;
    PlainLabel* m_description;
    QWidget* m_actions;
    QHBoxLayout* m_actionsRow;
};
