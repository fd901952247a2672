/*
 * Lays out a field's caption row once, in the constructor; afterwards only the text of an existing
 * hint can change. The symbol and hint widgets are made only when their optionals hold a value,
 * and the accessors read straight from the labels, so no second copy of the texts has to be kept
 * in step.
 */
#include "ui/kit/FormFieldLabel.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>

FormFieldLabel::FormFieldLabel(const QString& title, const std::optional<QString>& systemImage,
                               const std::optional<QString>& hint, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    if (systemImage) {
        auto* symbol = new SymbolLabel(*systemImage, Palette::slate400, 11, QFont::DemiBold, this);
        symbol->setObjectName(QStringLiteral("fieldLabelSymbol"));
        row->addWidget(symbol, 0, Qt::AlignVCenter);
    }
    m_title = new PlainLabel(title, uiFont(13, QFont::DemiBold), QColor(0x37, 0x41, 0x51), this);
    m_title->setObjectName(QStringLiteral("fieldLabelTitle"));
    row->addWidget(m_title, 0, Qt::AlignVCenter);
    // The stretch takes the spare width, which pushes a hint to the right end.
    row->addStretch(1);
    if (hint) {
        m_hint = new PlainLabel(*hint, uiFont(11), Palette::slate400, this);
        m_hint->setObjectName(QStringLiteral("fieldLabelHint"));
        row->addWidget(m_hint, 0, Qt::AlignVCenter);
    }
}

QString FormFieldLabel::title() const
{
    return m_title->text();
}

std::optional<QString> FormFieldLabel::hint() const
{
    return m_hint ? std::optional(m_hint->text()) : std::nullopt;
}

void FormFieldLabel::setHint(const QString& hint)
{
    // A label built without a hint ignores the new text; none is added here.
    if (m_hint)
        m_hint->setText(hint);
}
