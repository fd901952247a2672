#include "ui/blocks/ContentUnavailablePanel.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QVBoxLayout>

ContentUnavailablePanel::ContentUnavailablePanel(const QString& systemImage, const QString& title,
                                                 const QString& description, int minimumHeight, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("contentUnavailable"));
    setMinimumHeight(minimumHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 24, 16, 24);
    column->setSpacing(8);
    column->addStretch(1);

    m_symbol = new SymbolLabel(systemImage, Palette::slate400, 40, QFont::Normal, this);
    column->addWidget(m_symbol, 0, Qt::AlignHCenter);
    column->addSpacing(4);

    m_title = new PlainLabel(title, uiFont(17, QFont::DemiBold), Palette::slate800, this);
    m_title->setObjectName(QStringLiteral("contentUnavailableTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    column->addWidget(m_title);

    m_description = new PlainLabel(description, uiFont(13), Palette::slate500, this);
    m_description->setObjectName(QStringLiteral("contentUnavailableDescription"));
    m_description->setAlignment(Qt::AlignCenter);
    m_description->setWordWrap(true);
    column->addWidget(m_description);
    column->addStretch(1);
    setTexts(title, description);
}

QString ContentUnavailablePanel::title() const
{
    return m_title->text();
}

QString ContentUnavailablePanel::description() const
{
    return m_description->text();
}

void ContentUnavailablePanel::setTexts(const QString& title, const QString& description)
{
    m_title->setText(title);
    m_description->setText(description);
    m_description->setVisible(!description.isEmpty());
    setAccessibleName(description.isEmpty() ? title : title + QStringLiteral(". ") + description);
}
