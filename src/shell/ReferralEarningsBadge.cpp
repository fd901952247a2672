/*
 * Paints a rounded button holding a gift symbol and captioned money amounts, and asks the shell
 * store for another path when clicked. A change of the store's referral summary or menu runs
 * refresh(), which decides visibility and caches the formatted amounts with their measured widths.
 * sizeFor() and paintEvent() both work from that cache and step through the same gaps, so a change
 * to the spacing in one has to be made in the other.
 */
#include "shell/ReferralEarningsBadge.h"

#include "shell/RouteTable.h"
#include "shell/ShellStore.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/ToolTips.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal paddingX = 12;
constexpr qreal spacing = 10;
constexpr qreal giftPoints = 13;
constexpr qreal badgeHeight = 38;

// Used for measuring in refresh() and for drawing in paintEvent(); the cached widths fit the
// painted text because both take the font from here.
QFont captionFont()
{
    QFont font = uiFont(8.5, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    return font;
}

QFont valueFont() { return uiFont(11.5, QFont::ExtraBold); }

QString money(double amount) { return formatLKR(amount, 2); }

} // namespace

ReferralEarningsBadge::ReferralEarningsBadge(ShellStore& shell, bool compact, QWidget* parent)
    : HoverTracking(parent), m_shell(&shell), m_compact(compact)
{
    setObjectName(QStringLiteral("referralEarningsBadge"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The guarded pointer turns a click into a no-op once the store is gone.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_shell)
            m_shell->navigate(RouteTable::referralProgram);
    });
    connect(&shell, &ShellStore::referralChanged, this, &ReferralEarningsBadge::refresh);
    // The menu matters as well as the summary, since hasContent() asks the store whether the
    // referral path is allowed.
    connect(&shell, &ShellStore::menuSectionsChanged, this, &ReferralEarningsBadge::refresh);
    refresh();
}

void ReferralEarningsBadge::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    // The cache holds the wide form's figures in either mode, so switching needs a new size and a
    // repaint but no new measuring.
    m_compact = compact;
    updateGeometry();
    update();
}

bool ReferralEarningsBadge::hasContent() const
{
    // Only for a user whose menu holds the referral programme.
    if (!m_shell || !m_shell->referral() || !m_shell->allows(RouteTable::referralProgram))
        return false;
    const ReferralSummary& summary = *m_shell->referral();
    // With the programme off, earnings above zero still keep the badge, so a user does not lose
    // sight of them.
    return summary.programEnabled || summary.wallet.totalEarned > 0;
}

void ReferralEarningsBadge::refresh()
{
    setVisible(hasContent());
    // Emptied first, so a hidden badge keeps no amounts from an earlier summary.
    m_figures.clear();
    if (hasContent()) {
        const ReferralWallet& wallet = m_shell->referral()->wallet;
        // The order is relied on: the tooltip and accessible name below pick amounts by index, and
        // figures() takes the last entry as the available amount.
        m_figures = {{QStringLiteral("TOTAL EARNED"), money(wallet.totalEarned), QColor(0x78350F)},
                     {QStringLiteral("PENDING"), money(wallet.pending), QColor(0x92400E)},
                     {QStringLiteral("AVAILABLE"), money(wallet.available), QColor(0x047857)}};
        const QFontMetricsF captions(captionFont());
        const QFontMetricsF values(valueFont());
        // A caption 70 wide over a value 55 wide gives a figure width of 70.
        for (Figure& figure : m_figures)
            figure.width = qMax(captions.horizontalAdvance(figure.caption), values.horizontalAdvance(figure.value));
        setPlainToolTip(this, QStringLiteral("Referral earnings — Total earned %1, Pending %2, Available %3")
                                  .arg(m_figures[0].value, m_figures[1].value, m_figures[2].value));
        setAccessibleName(
            QStringLiteral("Referral earnings: available %1. Open Referral Program").arg(m_figures[2].value));
    }
    updateGeometry();
    update();
}

QList<ReferralEarningsBadge::Figure> ReferralEarningsBadge::figures(bool compact) const
{
    // Compact: only the last, the available amount.
    return compact && !m_figures.isEmpty() ? QList<Figure>{m_figures.last()} : m_figures;
}

QSize ReferralEarningsBadge::sizeFor(bool compact) const
{
    const QList<Figure> list = figures(compact);
    // Figures 60, 50 and 55 wide give 24 + box + (30 + 165) + 2 * 11 = 241 + box; compact, with
    // the last alone, 24 + box + 10 + 55 = 89 + box.
    qreal width = paddingX * 2 + symbolBoxSize(giftPoints);
    for (const Figure& figure : list)
        width += spacing + figure.width;
    // A separator after each figure but the last.
    width += qMax<qsizetype>(0, list.size() - 1) * (spacing + 1);
    // Rounded up, since cutting off the fraction would leave less room than the text was measured
    // to need.
    return QSize(int(std::ceil(width)), int(badgeHeight));
}

void ReferralEarningsBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the 1.5 wide outline, which is drawn centred on its path and would otherwise
    // be cut at the widget's edges.
    const QRectF frame = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QPainterPath shape;
    shape.addRoundedRect(frame, 12, 12);
    // Painted before the fill, which covers all of the glow but the strip showing below the frame.
    if (isHovered()) {
        QPainterPath glow;
        glow.addRoundedRect(frame.translated(0, 2), 12, 12);
        painter.fillPath(glow, QColor(0xF5, 0x9E, 0x0B, 40));
    }
    QLinearGradient fill(frame.topLeft(), frame.bottomRight());
    fill.setColorAt(0, QColor(0xFFFBEB));
    fill.setColorAt(1, QColor(0xFEF3C7));
    painter.fillPath(shape, fill);
    painter.setPen(QPen(QColor(0xFDE68A), 1.5));
    painter.drawPath(shape);

    const qreal box = symbolBoxSize(giftPoints);
    qreal x = paddingX;
    drawSymbol(painter, QRectF(x, (height() - box) / 2, box, box), u"gift", QColor(0xD97706), giftPoints,
               QFont::DemiBold);
    x += box;

    const QFont captionsFont = captionFont();
    const QFont valuesFont = valueFont();
    const QFontMetricsF captions(captionsFont);
    const QFontMetricsF values(valuesFont);
    // Caption and value form one block, 2 apart and centred: heights of 12 and 16 make 30, so the
    // block starts at (38 - 30) / 2 = 4.
    const qreal blockHeight = captions.height() + 2 + values.height();
    const qreal top = (height() - blockHeight) / 2;
    const QList<Figure> list = figures(m_compact);
    for (qsizetype i = 0; i < list.size(); ++i) {
        const Figure& figure = list[i];
        x += spacing;
        painter.setFont(captionsFont);
        painter.setPen(QColor(0xB45309));
        // Text is placed by its baseline, hence the ascent added to the top of the line.
        painter.drawText(QPointF(x, top + captions.ascent()), figure.caption);
        painter.setFont(valuesFont);
        painter.setPen(figure.color);
        painter.drawText(QPointF(x, top + captions.height() + 2 + values.ascent()), figure.value);
        x += figure.width;
        // The gap, the line and the next round's gap put 10 + 1 + 10 = 21 between two figures, as
        // sizeFor() counts.
        if (i + 1 < list.size()) {
            x += spacing;
            painter.fillRect(QRectF(x, (height() - 20) / 2, 1, 20), QColor(0xFDE68A));
            x += 1;
        }
    }
}
