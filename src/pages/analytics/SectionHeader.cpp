/*
 * Lines up a title, a subtitle, a fading rule and an optional extra widget along their bottom
 * edges. The rule takes the width the others leave, and its height above the bottom is worked out
 * from the subtitle font, because the row aligns widget edges and not text baselines.
 */
#include "pages/analytics/SectionHeader.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>

namespace {

// Slate fading to nothing; it sits 4 points above the text baseline.
class HairlineRule : public QWidget
{
public:
    explicit HairlineRule(int baselineGap, QWidget* parent) : QWidget(parent), m_gap(baselineGap)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        setMinimumWidth(8);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient fade(0, 0, width(), 0);
        fade.setColorAt(0, Palette::slate200);
        fade.setColorAt(1, Palette::withAlpha(Palette::slate200, 0));
        // The gap counts up from the bottom edge. With a descent of 3 the gap is 7, so in a rule
        // 15 high the line covers 7 to 8, and the baseline at 12 is 4 points below it.
        painter.fillRect(QRectF(0, height() - m_gap - 1, width(), 1), fade);
    }

private:
    int m_gap;
};

} // namespace

SectionHeader::SectionHeader(const QString& title, const QString& subtitle, QWidget* trailing, QWidget* parent)
    : QWidget(parent)
{
    QFont titleFont = uiFont(12, QFont::Bold);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    // Only the upper-case form is kept, so title() returns that and not the string passed in.
    m_title = new PlainLabel(title.toUpper(), titleFont, Palette::slate800, this);
    m_title->setObjectName(QStringLiteral("sectionTitle"));
    m_subtitle = new PlainLabel(subtitle, uiFont(12), Palette::slate400, this);
    m_subtitle->setObjectName(QStringLiteral("sectionSubtitle"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(m_title, 0, Qt::AlignBottom);
    row->addWidget(m_subtitle, 0, Qt::AlignBottom);
    // The rule ends 4 points above the labels' baseline: their descent plus 4.
    const int descent = qRound(QFontMetricsF(uiFont(12)).descent());
    auto* rule = new HairlineRule(descent + 4, this);
    // The rule has no contents to give it a height, so it borrows the title's.
    rule->setFixedHeight(m_title->sizeHint().height());
    row->addWidget(rule, 1, Qt::AlignBottom);
    // Null means no extra widget. Adding one to this layout makes the header its parent and so its
    // owner.
    if (trailing)
        row->addWidget(trailing, 0, Qt::AlignBottom);
}

QString SectionHeader::title() const
{
    return m_title->text();
}

QString SectionHeader::subtitle() const
{
    return m_subtitle->text();
}

void SectionHeader::setSubtitle(const QString& subtitle)
{
    m_subtitle->setText(subtitle);
}
