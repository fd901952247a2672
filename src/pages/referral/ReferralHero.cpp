/*
 * Builds and paints the hero card: an introduction and a share column held by one box layout whose
 * direction can change. The constructor creates all widgets with placeholders and disabled
 * buttons, and setSummary() later fills them from one summary. Each resize runs arrange(), which
 * places the two parts side by side or stacked according to the width. Copying is handled inside
 * the copy buttons, while a press on the share button only leaves as shareRequested(), for the
 * owner to act on. The background is painted here, beneath the child widgets.
 */
#include "pages/referral/ReferralHero.h"

#include "pages/referral/HeroCopyButton.h"
#include "pages/referral/ReferralTexts.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/HoverTracking.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SurfaceShadow.h"
#include "ui/kit/SymbolLabel.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/ToolTips.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

// Used for both the shadow and the painted outline, so the two corners match.
constexpr qreal heroRadius = 24;
constexpr int shareColumnWidth = 400;
const QColor heroDeep(0x1E, 0x1B, 0x4B);

// A translucent box of the share column.
class ShareBox : public QWidget
{
public:
    explicit ShareBox(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // Inset by half the pen width, so the whole outline falls inside the widget.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        painter.fillPath(shape, Palette::withAlpha(Qt::white, 0.1));
        painter.setPen(QPen(Palette::withAlpha(Qt::white, 0.15), 1));
        painter.drawPath(shape);
    }
};

// "Share on WhatsApp": white on the messenger's green.
class ShareButton : public HoverTracking<QAbstractButton>
{
public:
    explicit ShareButton(QWidget* parent) : HoverTracking<QAbstractButton>(parent)
    {
        setText(QStringLiteral("Share on WhatsApp"));
        setAccessibleName(text());
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setFont(uiFont(11.5, QFont::DemiBold));
    }

    // 24 and 12 are the paddings of both sides together, 5 the gap after the symbol. With a symbol
    // of 14 and a text of 110 the width is 24 + 14 + 5 + 110 = 153. paintEvent() repeats the
    // symbol size and the gap, so a change here must be made there too.
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        const int symbol = int(std::ceil(symbolBoxSize(11.5)));
        return QSize(24 + symbol + 5 + metrics.horizontalAdvance(text()), 12 + std::max(symbol, metrics.height()));
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(isEnabled() ? 1.0 : 0.5);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(shape, isHovered() && isEnabled() ? QColor(0x1E, 0xBE, 0x5B) : QColor(0x25, 0xD3, 0x66));
        const qreal symbol = symbolBoxSize(11.5);
        const QFontMetrics metrics(font());
        // Centres symbol, gap and text as one group: at width 160, with a symbol of 14 and a text
        // of 110, x is (160 - 129) / 2 = 15.5.
        qreal x = (width() - (symbol + 5 + metrics.horizontalAdvance(text()))) / 2;
        drawSymbol(painter, QRectF(x, (height() - symbol) / 2, symbol, symbol), u"square.and.arrow.up", Qt::white,
                   11.5, QFont::DemiBold);
        painter.setPen(Qt::white);
        painter.setFont(font());
        painter.drawText(QRectF(x + symbol + 5, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

// Builds a small caption row. The title is uppercased here, so callers pass normal case; without
// an icon the text starts at the row's leading edge.
QWidget* fieldCaption(const std::optional<QString>& icon, const QString& title, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    if (icon)
        layout->addWidget(new SymbolLabel(*icon, Palette::indigo200, 10.5, QFont::DemiBold, row));
    QFont font = uiFont(10.5, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    layout->addWidget(new PlainLabel(title.toUpper(), font, Palette::indigo200, row));
    layout->addStretch(1);
    return row;
}

} // namespace

ReferralHero::ReferralHero(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("referralHero"));
    new SurfaceShadow(this, heroRadius, {{Palette::withAlpha(heroDeep, 0.3), 18, QPointF(0, 10)}});

    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(28, 28, 28, 28);
    m_layout->setSpacing(28);

    auto* intro = new QWidget(this);
    auto* column = new QVBoxLayout(intro);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(new CapsuleBadge(QStringLiteral("Lifetime referral commissions"), uiFont(11, QFont::DemiBold),
                                       QColor(0xFD, 0xE6, 0x8A), Palette::withAlpha(Qt::white, 0.1),
                                       QMargins(12, 5, 12, 5), QStringLiteral("gift.fill"), intro),
                      0, Qt::AlignLeft);
    auto* title = new PlainLabel(QStringLiteral("Invite businesses. Earn on every SMS they send."),
                                 uiFont(26, QFont::Black), Qt::white, intro);
    title->setObjectName(QStringLiteral("heroTitle"));
    title->setWordWrap(true);
    column->addWidget(title);
    m_paragraph = new PlainLabel(QString(), uiFont(13), Palette::withAlpha(QColor(0xE0, 0xE7, 0xFF), 0.85), intro);
    m_paragraph->setObjectName(QStringLiteral("heroParagraph"));
    m_paragraph->setWordWrap(true);
    // Limits the line length when a wide page gives the introduction more room than that.
    m_paragraph->setMaximumWidth(520);
    column->addWidget(m_paragraph);
    column->addStretch(1);
    // With stretch 1 here and 0 for the share column, the introduction takes the width left over.
    m_layout->addWidget(intro, 1);

    m_share = buildShareColumn();
    // The row's height follows the wrapping introduction; the boxes keep theirs.
    m_share->setMinimumHeight(m_share->sizeHint().height());
    m_layout->addWidget(m_share, 0);
    // Needs m_layout and m_share, so it comes last. A new widget has Qt's small default size,
    // below sideBySideWidth, so this call switches the initial row to stacked. The first wide
    // resize is then a real change and gives the share column its fixed width.
    arrange();
}

QWidget* ReferralHero::buildShareColumn()
{
    auto* share = new QWidget(this);
    auto* column = new QVBoxLayout(share);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* codeBox = new ShareBox(share);
    auto* code = new QVBoxLayout(codeBox);
    code->setContentsMargins(16, 16, 16, 16);
    code->setSpacing(8);
    code->addWidget(fieldCaption(std::nullopt, QStringLiteral("Your referral code"), codeBox));
    auto* codeRow = new QHBoxLayout;
    QFont codeFont = monospacedFont(24, QFont::Black);
    codeFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    m_code = new PlainLabel(QStringLiteral("\u2014"), codeFont, Qt::white, codeBox);
    m_code->setObjectName(QStringLiteral("referralCodeValue"));
    m_code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // An explicit minimum overrides the label's own, which is as wide as its text; a long code
    // then cannot push the copy button out of the column.
    m_code->setMinimumWidth(1);
    codeRow->addWidget(m_code, 1);
    m_copyCode = new HeroCopyButton(QStringLiteral("Copy"), QStringLiteral("Copy referral code"), codeBox);
    m_copyCode->setObjectName(QStringLiteral("copyCodeButton"));
    codeRow->addWidget(m_copyCode);
    code->addLayout(codeRow);
    column->addWidget(codeBox);

    auto* linkBox = new ShareBox(share);
    auto* link = new QVBoxLayout(linkBox);
    link->setContentsMargins(16, 16, 16, 16);
    link->setSpacing(8);
    link->addWidget(fieldCaption(QStringLiteral("link"), QStringLiteral("Referral link"), linkBox));
    // Eliding in the middle keeps both the start and the end of the link visible.
    m_link = new ElidedLabel(QStringLiteral("\u2014"), monospacedFont(12), Palette::withAlpha(Qt::white, 0.9),
                             Qt::ElideMiddle, linkBox);
    m_link->setObjectName(QStringLiteral("referralLinkValue"));
    link->addWidget(m_link);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_copyLink = new HeroCopyButton(QStringLiteral("Copy link"), QStringLiteral("Copy referral link"), linkBox);
    m_copyLink->setObjectName(QStringLiteral("copyLinkButton"));
    buttons->addWidget(m_copyLink);
    m_shareButton = new ShareButton(linkBox);
    m_shareButton->setObjectName(QStringLiteral("shareButton"));
    m_shareButton->setEnabled(false);
    connect(m_shareButton, &QAbstractButton::clicked, this, &ReferralHero::shareRequested);
    buttons->addWidget(m_shareButton);
    buttons->addStretch(1);
    link->addLayout(buttons);
    column->addWidget(linkBox);
    // Takes up spare height, so the boxes stay at the top beside a taller introduction.
    column->addStretch(1);
    return share;
}

// Code and link are handled independently: a summary with a code but no link enables only the
// code's copy button. A missing value shows a dash in its label, but the copy button gets an empty
// string, which disables it, so the dash never reaches the clipboard.
void ReferralHero::setSummary(const ReferralSummary& summary)
{
    m_paragraph->setText(ReferralTexts::heroParagraph(summary.holdDays));
    m_code->setText(summary.referralCode.value_or(QStringLiteral("\u2014")));
    m_copyCode->setText(summary.referralCode.value_or(QString()));
    m_link->setText(summary.referralUrl.value_or(QStringLiteral("\u2014")));
    // The whole link, also where the line shows it shortened.
    setPlainToolTip(m_link, summary.referralUrl.value_or(QString()));
    m_copyLink->setText(summary.referralUrl.value_or(QString()));
    m_shareButton->setEnabled(summary.referralUrl.has_value());
}

void ReferralHero::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

// At width 860 the parts stand side by side, and 860 - 2 * 28 margins - 28 spacing - 400 leaves
// 376 for the introduction; at 859 they stack.
void ReferralHero::arrange()
{
    const bool sideBySide = width() >= sideBySideWidth;
    // Most resizes do not cross the limit; returning here spares them a needless change to the
    // layout.
    if (sideBySide == m_sideBySide && m_layout->direction() == (sideBySide ? QBoxLayout::LeftToRight
                                                                           : QBoxLayout::TopToBottom))
        return;
    m_sideBySide = sideBySide;
    m_layout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (sideBySide) {
        m_share->setFixedWidth(shareColumnWidth);
    } else {
        // setFixedWidth() sets both minimum and maximum, so both are released; otherwise the
        // stacked column would stay 400 wide.
        m_share->setMinimumWidth(0);
        m_share->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void ReferralHero::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QPainterPath shape;
    shape.addRoundedRect(box, heroRadius, heroRadius);
    // Set before any fill: the fills below are plain rectangles, and only this clip gives the card
    // its round corners.
    painter.setClipPath(shape);

    QLinearGradient base(box.topLeft(), box.bottomRight());
    base.setColorAt(0, heroDeep);
    base.setColorAt(0.5, Palette::indigo700);
    base.setColorAt(1, QColor(0x0B, 0x0D, 0x17));
    painter.fillRect(box, base);

    // Two blurred glows: coral at the top-trailing corner, gold at the
    // bottom-leading one; the clip cuts what reaches past the card.
    auto glow = [&painter](const QPointF& centre, const QColor& color, qreal opacity) {
        // The gradient fades out at 170 from the centre, imitating a blurred disc without a blur
        // effect.
        const qreal reach = 110 + 60;
        QRadialGradient gradient(centre, reach);
        gradient.setColorAt(0, Palette::withAlpha(color, opacity));
        // The stop lies at 110 / 170 * 0.6, about 0.39, which is 66 from the centre. For an
        // opacity of 0.3 the glow goes from 0.3 at the centre to 0.24 there and to 0 at 170.
        gradient.setColorAt(110.0 / reach * 0.6, Palette::withAlpha(color, opacity * 0.8));
        gradient.setColorAt(1, Palette::withAlpha(color, 0));
        painter.fillRect(QRectF(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach), gradient);
    };
    // The centre lies 50 in from the right and 50 below the top, so the glow reaches 120 past both
    // edges.
    glow(QPointF(box.right() - 110 + 60, box.top() + 110 - 60), QColor(0xF8, 0x5A, 0x40), 0.3);
    // The centre lies 150 from the left and 30 above the bottom, so the glow reaches 20 and 140
    // past those edges.
    glow(QPointF(box.left() + 110 + 40, box.bottom() - 110 + 80), QColor(0xFF, 0xC8, 0x45), 0.2);
}
