/*
 * Shows the symbol and the message side by side and repeats the message as the widget's accessible
 * name, which setText() has to keep in step with the label.
 */
#include "ui/kit/FieldError.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>

FieldError::FieldError(const QString& text, const QColor& tint, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    auto* symbol = new SymbolLabel(QStringLiteral("exclamationmark.circle.fill"), tint, 11, QFont::Medium, this);
    m_label = new PlainLabel(text, uiFont(11, QFont::Medium), tint, this);
    m_label->setObjectName(QStringLiteral("fieldErrorText"));
    m_label->setWordWrap(true);
    // Held at the top so the symbol stays beside the first line when the text wraps; the label's
    // stretch gives it the remaining width.
    row->addWidget(symbol, 0, Qt::AlignTop);
    row->addWidget(m_label, 1);
    setAccessibleName(text);
}

QString FieldError::text() const
{
    return m_label->text();
}

void FieldError::setText(const QString& text)
{
    m_label->setText(text);
    setAccessibleName(text);
}
