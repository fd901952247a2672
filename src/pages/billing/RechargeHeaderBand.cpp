/*
 * Lays out the sheet's header in one row over a painted gradient and lets the sheet change two
 * things in it, the subtitle and the balance. The labels themselves hold that state, so the
 * getters read back what is on screen rather than separate fields. The close button only emits
 * closeRequested(); closing is left to whoever listens.
 */
#include "pages/billing/RechargeHeaderBand.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Translucent whites, so the gradient shows through the tiles and tints the secondary text.
const QColor white16 = QColor::fromRgbF(1, 1, 1, 0.16f);
const QColor white70 = QColor::fromRgbF(1, 1, 1, 0.70f);

// Paints only the rounded square; the symbol is a child label and is drawn on top of it.
class IconTile : public QWidget
{
public:
    explicit IconTile(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(46, 46);
        auto* symbol = new SymbolLabel(QStringLiteral("wallet.bifold.fill"), Qt::white, 20, QFont::DemiBold, this);
        // The symbol's frame is as large as the tile, so both share the same area.
        symbol->setFrameSize(QSizeF(46, 46));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath tile;
        tile.addRoundedRect(QRectF(rect()), 14, 14);
        painter.fillPath(tile, white16);
    }
};

} // namespace

// Icon and titles stay left and the balance and close button right, because the stretch between
// them takes the spare width.
RechargeHeaderBand::RechargeHeaderBand(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("rechargeHeader"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 20, 24, 20);
    row->setSpacing(14);
    row->addWidget(new IconTile(this));

    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* title = new PlainLabel(QStringLiteral("Recharge SMS Balance"), uiFont(18, QFont::Bold), Qt::white, this);
    title->setObjectName(QStringLiteral("rechargeTitle"));
    m_subtitle = new PlainLabel(QString(), uiFont(12), white70, this);
    m_subtitle->setObjectName(QStringLiteral("rechargeSubtitle"));
    titles->addWidget(title);
    titles->addWidget(m_subtitle);
    row->addLayout(titles);
    row->addStretch(1);

    auto* balance = new QVBoxLayout;
    balance->setSpacing(2);
    m_caption = new PlainLabel(QStringLiteral("Current balance"), uiFont(11, QFont::Medium), white70, this);
    m_caption->setAlignment(Qt::AlignRight);
    // Shows a zero balance until the first setBalance() call, so a sheet without a figure yet has
    // to pass none.
    m_balance = new PlainLabel(formatLKR(0, 2), uiFont(17, QFont::Bold), Qt::white, this);
    m_balance->setObjectName(QStringLiteral("rechargeHeaderBalance"));
    m_balance->setAlignment(Qt::AlignRight);
    balance->addWidget(m_caption);
    balance->addWidget(m_balance);
    row->addLayout(balance);

    m_close = new IconButton(QStringLiteral("xmark"), QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("rechargeCloseButton"));
    m_close->setSymbol(QStringLiteral("xmark"), Qt::white, 12, QFont::Bold);
    m_close->setTile(QSizeF(28, 28), 14, white16, QColor::fromRgbF(1, 1, 1, 0.28f));
    connect(m_close, &QAbstractButton::clicked, this, &RechargeHeaderBand::closeRequested);
    row->addWidget(m_close, 0, Qt::AlignVCenter);
}

void RechargeHeaderBand::setSubtitle(const QString& subtitle)
{
    m_subtitle->setText(subtitle);
}

QString RechargeHeaderBand::subtitle() const
{
    return m_subtitle->text();
}

// Caption and figure are hidden together, so neither stands alone. A balance of 0 is still a
// figure and is shown; only an empty optional hides them.
void RechargeHeaderBand::setBalance(std::optional<double> balance)
{
    // setHidden, not setVisible(true): the band may not be shown yet.
    m_caption->setHidden(!balance);
    m_balance->setHidden(!balance);
    // Cleared when there is no figure, so balanceText() does not return an old balance from a
    // hidden label.
    m_balance->setText(balance ? formatLKR(*balance, 2) : QString());
    // Built from the text just set, so this line must follow the one above.
    m_balance->setAccessibleName(balance ? QStringLiteral("Current balance ") + m_balance->text() : QString());
}

bool RechargeHeaderBand::isBalanceShown() const
{
    // Asks for the label's own hidden flag. isVisible() would also be false while the band or its
    // window is not on screen yet.
    return !m_balance->isHidden();
}

QString RechargeHeaderBand::balanceText() const
{
    return m_balance->text();
}

void RechargeHeaderBand::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF box = rect();
    // Runs from corner to corner of the current size, so the gradient stretches with the band.
    // Child widgets are drawn over it afterwards.
    painter.fillRect(box, makeGradient({Palette::navy, Palette::brandBlue, QColor(0x4F, 0x46, 0xE5)}, box.topLeft(),
                                       box.bottomRight()));
}
