#pragma once

#include "ui/kit/RoundedPanel.h"

class PlainLabel;
class SymbolLabel;

// A full-width message on a tinted rounded rectangle: a symbol and a text
// that wraps, in one colour (the page's error banner, the sheet's notices).
class NoticeBanner : public RoundedPanel
{
    Q_OBJECT
public:
    NoticeBanner(const QString& systemImage, const QColor& textColor, const QColor& fill, qreal textPoints,
                 QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

private:
    SymbolLabel* m_symbol;
    PlainLabel* m_text;
};
