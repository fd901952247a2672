#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class QLabel;
class SymbolLabel;

// A symbol before a text that wraps onto as many lines as it needs. The
// page's fixed texts may mark spans in **bold** or `code` (Markdown); text
// from anywhere else is shown as it is.
class NoteLabel : public QWidget
{
    Q_OBJECT
public:
    enum class Format { Plain, Markdown };

    NoteLabel(const QString& symbol, const QColor& symbolColor, const QString& text, const QFont& font,
              const QColor& color, Format format = Format::Plain, QWidget* parent = nullptr);

    QString text() const;
    QLabel* label() const { return m_label; }

private:
    SymbolLabel* m_symbol;
    QLabel* m_label;
};

// A wrapping label of one of the page's fixed texts, with its **bold** and
// `code` spans.
QLabel* makeMarkdownLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent);

// The words of such a text without its markers, for screen readers.
QString plainText(const QString& markdown);
