/*
 * Pairs a symbol with a wrapping text in one row. The constructor picks the kind of label by
 * format, and makeMarkdownLabel also serves callers that need the text without a symbol.
 */
#include "pages/integrations/NoteLabel.h"

#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>

QLabel* makeMarkdownLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* label = new PlainLabel(QString(), font, color, parent);
    // The format is set before the text, so the label never takes the markers for plain
    // characters.
    label->setTextFormat(Qt::MarkdownText);
    label->setText(text);
    label->setWordWrap(true);
    // Links are not followed; there are none in these texts.
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAccessibleName(plainText(text));
    return label;
}

NoteLabel::NoteLabel(const QString& symbol, const QColor& symbolColor, const QString& text, const QFont& font,
                     const QColor& color, Format format, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_symbol = new SymbolLabel(symbol, symbolColor, font.pixelSize(), QFont::Normal, this);
    if (format == Format::Markdown) {
        m_label = makeMarkdownLabel(text, font, color, this);
    } else {
        auto* plain = new PlainLabel(text, font, color, this);
        plain->setWordWrap(true);
        m_label = plain;
    }
    // The symbol lines up with the first line of the text.
    const int firstLine = QFontMetrics(font).height();
    // The frame is as high as the taller of text line and symbol: a line of 15 and a symbol of 18
    // give 18.
    m_symbol->setFrameSize(QSizeF(m_symbol->sizeHint().width(), std::max(firstLine, m_symbol->sizeHint().height())));
    row->addWidget(m_symbol, 0, Qt::AlignTop);
    row->addWidget(m_label, 1);
    setAccessibleName(plainText(text));
    m_label->setAccessibleName(plainText(text));
}

// Returns the text as it was given, Markdown markers included.
QString NoteLabel::text() const
{
    return m_label->text();
}

// Turns "**Save** the `key`" into "Save the key"; markers without a partner are removed too.
QString plainText(const QString& markdown)
{
    return QString(markdown).remove(QStringLiteral("**")).remove(QLatin1Char('`'));
}
