#include "ui/kit/SheetHeader.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

SheetHeader::SheetHeader(const QString& title, const QString& subtitle, const QString& systemImage,
                         const QList<QColor>& colors, QWidget* parent)
    : QWidget(parent)
{
    m_title = new PlainLabel(title, uiFont(18, QFont::Bold), Palette::slate900, this);
    m_subtitle = new PlainLabel(subtitle, uiFont(12), Palette::slate500, this);
    m_subtitle->setObjectName(QStringLiteral("sheetHeaderSubtitle"));
    // A long subtitle in a sheet of fixed width wraps instead of being cut.
    m_subtitle->setWordWrap(true);
    build(new GradientIconBadge(systemImage, colors, 44, this), GradientIconBadge::shadowMargins(), m_subtitle);
}

SheetHeader::SheetHeader(QWidget* tile, const QString& title, QWidget* belowTitle, QWidget* parent)
    : QWidget(parent)
{
    tile->setParent(this);
    belowTitle->setParent(this);
    m_title = new PlainLabel(title, uiFont(18, QFont::Bold), Palette::slate900, this);
    build(tile, QMargins(), belowTitle);
}

void SheetHeader::build(QWidget* tile, const QMargins& shadow, QWidget* belowTitle)
{
    setObjectName(QStringLiteral("sheetHeader"));
    m_title->setObjectName(QStringLiteral("sheetHeaderTitle"));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(belowTitle == m_subtitle ? 2 : 3);
    // Centred on the tile, not on the tile's shadow.
    texts->setContentsMargins(0, shadow.top(), 0, shadow.bottom());
    texts->addStretch(1);
    texts->addWidget(m_title);
    // A widget of the caller's (a pill) keeps its natural width.
    texts->addWidget(belowTitle, 0, belowTitle == m_subtitle ? Qt::Alignment() : Qt::AlignLeft);
    texts->addStretch(1);

    m_close = new IconButton(QStringLiteral("xmark"), QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("sheetCloseButton"));
    m_close->setSymbol(QStringLiteral("xmark"), Palette::slate500, 12, QFont::Bold);
    m_close->setTile(QSizeF(28, 28), 14, Palette::slate100, Palette::slate200);
    connect(m_close, &QAbstractButton::clicked, this, &SheetHeader::closeRequested);

    // Escape anywhere in the sheet's window closes it through the header.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, m_close, &QAbstractButton::click);

    auto* row = new QHBoxLayout(this);
    // The tile's shadow margins are part of the padding around it.
    row->setContentsMargins(24 - shadow.left(), 24 - shadow.top(), 24, 24 - shadow.bottom());
    row->setSpacing(0);
    row->addWidget(tile, 0, Qt::AlignVCenter);
    row->addSpacing(14 - shadow.right());
    // The texts take the room up to the close button (a wrapped subtitle too).
    row->addLayout(texts, 1);
    row->addSpacing(14);
    row->addWidget(m_close, 0, Qt::AlignVCenter);
}

QString SheetHeader::title() const
{
    return m_title->text();
}

QString SheetHeader::subtitle() const
{
    return m_subtitle ? m_subtitle->text() : QString();
}

void SheetHeader::setSubtitle(const QString& subtitle)
{
    if (m_subtitle)
        m_subtitle->setText(subtitle);
}
