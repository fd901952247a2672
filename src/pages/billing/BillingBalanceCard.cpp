/*
 * Draws the balance card: paintEvent lays down a gradient and a faint logo, and child widgets on
 * top show the caption, status chip, amount and recharge button. The constructor starts with a
 * zero balance and no status; setBalance and setStatus then change the labels, and the getters
 * read the labels back, so no separate copy can drift from what is shown. A click on the button
 * leaves the card as rechargeRequested.
 */
#include "pages/billing/BillingBalanceCard.h"

#include "pages/billing/BillingFigures.h"
#include "pages/billing/FilledButton.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/LogoImage.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ShrinkingLabel.h"
#include "ui/kit/SurfaceShadow.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace {

// Used for the shadow as well as the painted shape, so the two outlines stay matched.
constexpr qreal cornerRadius = 22;
// Shared by the wallet tile and the status chip, which therefore have the same tint over the
// gradient.
const QColor white16 = QColor::fromRgbF(1, 1, 1, 0.16f);

// The wallet symbol on its translucent tile.
class WalletTile : public QWidget
{
public:
    explicit WalletTile(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(34, 34);
        auto* symbol = new SymbolLabel(QStringLiteral("wallet.bifold.fill"), Qt::white, 15, QFont::DemiBold, this);
        // The frame equals the tile's fixed size, so the two have to be changed together.
        symbol->setFrameSize(QSizeF(34, 34));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath tile;
        tile.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(tile, white16);
    }
};

} // namespace

// The logo's renderer is created once and kept, so the SVG is not parsed again on each repaint.
BillingBalanceCard::BillingBalanceCard(QWidget* parent)
    : QWidget(parent), m_logo(new QSvgRenderer(QString::fromLatin1(logoIconResource), this))
{
    setObjectName(QStringLiteral("balanceCard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    new SurfaceShadow(this, cornerRadius, {{Palette::withAlpha(Palette::brandBlue, 0.30), 16, QPointF(0, 8)}});

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 22, 22, 22);
    column->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(new WalletTile(this));
    auto* caption = new PlainLabel(QStringLiteral("Current balance"), uiFont(14, QFont::DemiBold),
                                   QColor::fromRgbF(1, 1, 1, 0.85f), this);
    top->addWidget(caption);
    top->addStretch(1);
    m_status = new CapsuleBadge(QString(), uiFont(11, QFont::DemiBold), Qt::white, white16, QMargins(10, 4, 10, 4),
                                std::nullopt, this);
    m_status->setObjectName(QStringLiteral("balanceStatusChip"));
    m_status->hide();
    top->addWidget(m_status);
    column->addLayout(top);
    column->addSpacing(16);
    // This stretch and the equal one below the amount share any spare height, so a taller card
    // opens evenly around the amount. The 16 pixels beside each are the smallest gap.
    column->addStretch(1);

    column->addWidget(new PlainLabel(QStringLiteral("LKR"), uiFont(14, QFont::DemiBold),
                                     QColor::fromRgbF(1, 1, 1, 0.70f), this));
    m_amount = new ShrinkingLabel(formatAmount(0), uiFont(42, QFont::Bold), Qt::white, 0.5, QSizePolicy::Expanding, this);
    m_amount->setObjectName(QStringLiteral("balanceAmount"));
    column->addWidget(m_amount);
    column->addSpacing(16);
    column->addStretch(1);

    m_recharge = new FilledButton(QStringLiteral("Recharge balance"), QStringLiteral("plus.circle.fill"),
                                  {Qt::white}, this);
    m_recharge->setObjectName(QStringLiteral("rechargeBalanceButton"));
    m_recharge->setTextColor(Palette::navy);
    m_recharge->setLabelFont(uiFont(13, QFont::Bold));
    m_recharge->setRadius(FilledButton::capsule);
    m_recharge->setPadding(QMargins(16, 9, 16, 9));
    connect(m_recharge, &QAbstractButton::clicked, this, &BillingBalanceCard::rechargeRequested);
    column->addWidget(m_recharge, 0, Qt::AlignLeft);
    setAccessibleName(QStringLiteral("Current balance"));
}

void BillingBalanceCard::setBalance(double balance)
{
    m_amount->setText(formatAmount(balance));
    // The currency is a separate label, so it is added here for assistive technology, which then
    // gets the whole balance in one text.
    setAccessibleDescription(QStringLiteral("LKR ") + m_amount->text());
}

QString BillingBalanceCard::balanceText() const
{
    return m_amount->text();
}

// Visibility carries the meaning of "no status", which statusText relies on. An empty but present
// status still shows the chip.
void BillingBalanceCard::setStatus(const std::optional<QString>& status)
{
    m_status->setVisible(status.has_value());
    m_status->setText(status ? BillingFigures::capitalized(*status) : QString());
}

std::optional<QString> BillingBalanceCard::statusText() const
{
    // isHidden reflects the chip's own flag. isVisible would also be false while the card or its
    // window is not shown, and a status already set would be reported as none.
    if (m_status->isHidden())
        return std::nullopt;
    return m_status->text();
}

void BillingBalanceCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QPainterPath shape;
    shape.addRoundedRect(box, cornerRadius, cornerRadius);
    // Keeps the logo, which reaches beyond the card's edge, inside the rounded corner.
    painter.setClipPath(shape);
    painter.fillPath(shape, makeGradient({Palette::navy, Palette::brandBlue, QColor(0x4F, 0x46, 0xE5)},
                                         box.topLeft(), box.bottomRight()));
    // The logo, 150 high, tilted and pushed out past the bottom-trailing corner.
    const QSizeF art = m_logo->defaultSize().isEmpty() ? QSizeF(1, 1) : QSizeF(m_logo->defaultSize());
    // Keeps the proportions: art of 200 by 100 becomes 300 by 150. The 1 by 1 fallback avoids
    // dividing by zero when the SVG has no size.
    const QSizeF logo(150 * art.width() / art.height(), 150);
    // On a 400 by 200 card a 150 by 150 logo is centred at 355, 155, so before it is turned it
    // passes the right and bottom edges by 30.
    const QPointF centre(box.right() - logo.width() / 2 + 30, box.bottom() - logo.height() / 2 + 30);
    painter.save();
    painter.setOpacity(0.09);
    // The origin moves to the logo's centre before the rotation, and the logo is drawn around that
    // origin, so it turns in place instead of swinging about the card's corner.
    painter.translate(centre);
    painter.rotate(-12);
    m_logo->render(&painter, QRectF(QPointF(-logo.width() / 2, -logo.height() / 2), logo));
    painter.restore();
}
