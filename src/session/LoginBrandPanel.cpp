/*
 * Lays out the logo, tagline and footer in one left-aligned column over the animated backdrop; the
 * stretch between tagline and footer pushes the footer to the bottom.
 */
#include "session/LoginBrandPanel.h"

#include "session/SignInStyle.h"
#include "ui/kit/LogoImage.h"
#include "ui/kit/PlainLabel.h"

#include <QVBoxLayout>

LoginBrandPanel::LoginBrandPanel(QWidget* parent)
    : AuthBackdrop(parent)
    , m_footer(new PlainLabel(SignInStyle::copyrightLine(), SignInStyle::caption2(), QColor(255, 255, 255, 77)))
{
    setObjectName(QStringLiteral("loginBrandPanel"));
    setFixedWidth(panelWidth);

    auto* logo = new LogoImage(QString::fromLatin1(logoFullResource), 46, QStringLiteral("Pellix Orvane"));
    auto* tagline = new PlainLabel(QStringLiteral("SMS GATEWAY PORTAL"),
                                   SignInStyle::tracked(SignInStyle::caption2(), 1.5), QColor(255, 255, 255, 115));
    m_footer->setObjectName(QStringLiteral("brandPanelFooter"));
    // Both sit on the animated backdrop, repainted with every frame of it.
    tagline->setKeepsPicture(true);
    // The footer text changes only in showEvent(), so its picture can be kept between frames.
    m_footer->setKeepsPicture(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(10);
    layout->addWidget(logo, 0, Qt::AlignLeft);
    layout->addWidget(tagline, 0, Qt::AlignLeft);
    layout->addStretch(1);
    layout->addWidget(m_footer, 0, Qt::AlignLeft);
}

void LoginBrandPanel::showEvent(QShowEvent* event)
{
    // Set again on each show, as the line built in the constructor may be out of date by then.
    m_footer->setText(SignInStyle::copyrightLine());
    AuthBackdrop::showEvent(event);
}
