/*
 * Stacks a title over a smaller subtitle without outer margins, so the layout around it decides
 * the spacing. The texts are given once, in the constructor, and the getters read them back from
 * the labels.
 */
#include "ui/kit/PageHeading.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QVBoxLayout>

PageHeading::PageHeading(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_title = new PlainLabel(title, uiFont(24, QFont::DemiBold), Palette::gray800, this);
    m_title->setObjectName(QStringLiteral("pageHeadingTitle"));
    m_subtitle = new PlainLabel(subtitle, uiFont(14), Palette::gray500, this);
    m_subtitle->setObjectName(QStringLiteral("pageHeadingSubtitle"));
    // Lets a long subtitle break into lines instead of forcing the page to the width of its text.
    m_subtitle->setWordWrap(true);
    column->addWidget(m_title);
    column->addWidget(m_subtitle);
}

QString PageHeading::title() const
{
    return m_title->text();
}

QString PageHeading::subtitle() const
{
    return m_subtitle->text();
}
