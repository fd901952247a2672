/*
 * Builds a vertically centred column of symbol, title, description and a row of buttons that
 * starts hidden. The texts live only in the labels, which the getters read back, and setTexts()
 * also decides whether the description shows. The button row's item count doubles as the record of
 * whether there are buttons.
 */
#include "ui/blocks/ContentUnavailablePanel.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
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

    m_actions = new QWidget(this);
    m_actions->setObjectName(QStringLiteral("contentUnavailableActions"));
    m_actionsRow = new QHBoxLayout(m_actions);
    m_actionsRow->setContentsMargins(0, 8, 0, 0);
    m_actionsRow->setSpacing(8);
    m_actionsRow->addStretch(1);
    m_actionsRow->addStretch(1);
    m_actions->hide();
    column->addWidget(m_actions);
    column->addStretch(1);
    // The labels already hold these texts; the call is for hiding an empty description and setting
    // the accessible name.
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

// With a description the accessible name joins both texts, as in "Title. Description"; without one
// it is the title alone.
void ContentUnavailablePanel::setTexts(const QString& title, const QString& description)
{
    m_title->setText(title);
    m_description->setText(description);
    m_description->setVisible(!description.isEmpty());
    setAccessibleName(description.isEmpty() ? title : title + QStringLiteral(". ") + description);
}

// Buttons keep the order they are added in: the first goes in at index 1 of 2 items, the second at
// index 2 of 3, each before the last stretch. Adding one also shows the row, even after
// setActionsVisible(false).
void ContentUnavailablePanel::addAction(QWidget* button)
{
    // Between the two stretches that centre the row.
    m_actionsRow->insertWidget(m_actionsRow->count() - 1, button, 0, Qt::AlignVCenter);
    m_actions->show();
}

// The two stretches count as items, so a row without buttons has 2 and stays hidden whatever is
// asked.
void ContentUnavailablePanel::setActionsVisible(bool visible)
{
    m_actions->setVisible(visible && m_actionsRow->count() > 2);
}

// Reads the row's own hidden flag, because isVisible() would also be false whenever the panel or a
// parent is not on screen.
bool ContentUnavailablePanel::actionsVisible() const
{
    return !m_actions->isHidden();
}
