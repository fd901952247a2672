/*
 * Lays out a green notice with a gift symbol, two texts and a cross in one row. Clicking the cross
 * only emits dismissed(): the notice does not hide or delete itself, so that falls to whoever
 * listens.
 */
#include "pages/sender_ids/NoFeeNotice.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

NoFeeNotice::NoFeeNotice(QWidget* parent)
    : RoundedPanel(16, {QColor(0xEC, 0xFD, 0xF5)}, QColor(0xA7, 0xF3, 0xD0), parent)
{
    setObjectName(QStringLiteral("noFeeNotice"));
    const QColor ink(0x06, 0x5F, 0x46);

    auto* gift = new SymbolLabel(QStringLiteral("gift.fill"), QColor(0x05, 0x96, 0x69), 16, QFont::Normal, this);
    auto* title = new PlainLabel(QStringLiteral("Request submitted \u2014 no fee due"), uiFont(14, QFont::DemiBold), ink, this);
    auto* body = new PlainLabel(
        QStringLiteral("It's included in your package. We'll notify you by SMS once your Sender ID is approved."),
        uiFont(13), Palette::withAlpha(ink, 0.9), this);
    // Lets the longer text break into lines in a narrow window instead of forcing the panel wide.
    body->setWordWrap(true);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title);
    texts->addWidget(body);

    m_dismiss = new IconButton(QStringLiteral("xmark"), QStringLiteral("Dismiss"), this);
    m_dismiss->setObjectName(QStringLiteral("dismissNoFeeNotice"));
    m_dismiss->setSymbol(QStringLiteral("xmark"), ink, 11, QFont::Bold);
    m_dismiss->setTile(QSizeF(22, 22), 11, Qt::transparent, Palette::withAlpha(ink, 0.08));
    // The click is passed on directly as the panel's own signal.
    connect(m_dismiss, &QAbstractButton::clicked, this, &NoFeeNotice::dismissed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    // Aligned to the top, the gift and the cross stay level with the title when the body wraps.
    row->addWidget(gift, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    row->addWidget(m_dismiss, 0, Qt::AlignTop);
    setAccessibleName(title->text());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}
