#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class PlainLabel;
class SymbolLabel;

// A symbol and a title set close together (6 points apart), both in the
// title's font size and colour; always at its full natural size.
class TightLabel : public QWidget
{
    Q_OBJECT
public:
    TightLabel(const QString& symbol, const QString& title, const QFont& font, const QColor& color,
               QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

private:
    SymbolLabel* m_symbol;
    PlainLabel* m_title;
};
