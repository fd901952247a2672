/*
 * Lays out the header of the invoice payment view: an icon, title over subtitle, an optional
 * amount and a close button on a painted gradient. The labels themselves hold the texts, and
 * title() and subtitle() read them back. Escape and the close button lead to the same
 * closeRequested() signal; the header closes nothing itself.
 */
#include "pages/sender_ids/InvoicePayHeader.h"

#include "ui/kit/RoundedPanel.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

InvoicePayHeader::InvoicePayHeader(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("invoicePayHeader"));
    const QColor white70 = Palette::withAlpha(Qt::white, 0.70);

    auto* tile = new RoundedPanel(13, {Palette::withAlpha(Qt::white, 0.16)}, QColor(), this);
    tile->setFixedSize(44, 44);
    auto* tileLayout = new QHBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->addWidget(new SymbolLabel(QStringLiteral("doc.text.fill"), Qt::white, 19, QFont::DemiBold, tile), 0,
                          Qt::AlignCenter);

    m_title = new PlainLabel(QString(), uiFont(17, QFont::Bold), Qt::white, this);
    m_title->setObjectName(QStringLiteral("invoicePayTitle"));
    m_subtitle = new PlainLabel(QString(), uiFont(12), Palette::withAlpha(Qt::white, 0.75), this);
    m_subtitle->setObjectName(QStringLiteral("invoicePaySubtitle"));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);

    // Caption and value share a container so that they appear and vanish together. It starts
    // hidden and stays so until setAmount() receives a value.
    m_amountBox = new QWidget(this);
    m_amountBox->setObjectName(QStringLiteral("amountDue"));
    auto* amount = new QVBoxLayout(m_amountBox);
    amount->setContentsMargins(0, 0, 0, 0);
    amount->setSpacing(2);
    amount->addWidget(new PlainLabel(QStringLiteral("Amount due"), uiFont(11, QFont::Medium), white70, m_amountBox), 0,
                      Qt::AlignRight);
    m_amount = new PlainLabel(QString(), uiFont(17, QFont::Bold), Qt::white, m_amountBox);
    m_amount->setObjectName(QStringLiteral("amountDueValue"));
    amount->addWidget(m_amount, 0, Qt::AlignRight);
    m_amountBox->hide();

    m_close = new IconButton(QStringLiteral("xmark"), QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("invoicePayCloseButton"));
    m_close->setSymbol(QStringLiteral("xmark"), Qt::white, 12, QFont::Bold);
    m_close->setTile(QSizeF(28, 28), 14, Palette::withAlpha(Qt::white, 0.16), Palette::withAlpha(Qt::white, 0.28));
    connect(m_close, &QAbstractButton::clicked, this, &InvoicePayHeader::closeRequested);
    // With the window as its context, Escape works wherever the focus is in that window. It goes
    // through click() rather than emitting the signal, so a disabled close button would ignore the
    // key as well.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, m_close, &QAbstractButton::click);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 18, 24, 18);
    row->setSpacing(14);
    row->addWidget(tile, 0, Qt::AlignVCenter);
    // The stretch gives the texts the spare width and keeps amount and close button at the right
    // edge. While the amount is hidden, the layout gives its room to the texts.
    row->addLayout(texts, 1);
    row->addWidget(m_amountBox, 0, Qt::AlignVCenter);
    row->addWidget(m_close, 0, Qt::AlignVCenter);
}

void InvoicePayHeader::setTitle(const QString& title)
{
    m_title->setText(title);
}

void InvoicePayHeader::setSubtitle(const QString& subtitle)
{
    m_subtitle->setText(subtitle);
}

// Without a value the box is hidden and both its text and accessible name are cleared, so no
// earlier amount lingers. Presence alone decides, not the content of the string.
void InvoicePayHeader::setAmount(const std::optional<QString>& amount)
{
    m_amountBox->setVisible(amount.has_value());
    m_amount->setText(amount.value_or(QString()));
    m_amountBox->setAccessibleName(amount ? QStringLiteral("Amount due ") + *amount : QString());
}

QString InvoicePayHeader::title() const
{
    return m_title->text();
}

QString InvoicePayHeader::subtitle() const
{
    return m_subtitle->text();
}

// The gradient runs from the top left to the bottom right corner and is built from the current
// size on each paint, so it follows a resize. The white texts and symbols depend on this dark
// ground.
void InvoicePayHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), makeGradient({QColor(0x31, 0x2E, 0x81), QColor(0x4F, 0x46, 0xE5), QColor(0x7C, 0x3A, 0xED)},
                                          QPointF(0, 0), QPointF(width(), height())));
}
