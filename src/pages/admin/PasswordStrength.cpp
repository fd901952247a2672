/*
 * Rates a password from 0 to 4 and paints the result as four capsules with a label. setPassword()
 * reduces the text to a score at once; the label, the colour, the accessible name and the painting
 * all derive from that number through levelFor().
 */
#include "pages/admin/PasswordStrength.h"

#include "pages/admin/UserForm.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace {
constexpr qreal barWidth = 160;
constexpr qreal capsuleHeight = 5;
constexpr qreal capsuleGap = 4;
constexpr qreal labelGap = 10;

bool isLetter(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
        return true;
    default:
        return false;
    }
}

// Kept apart from letters so that score() can tell symbols from the rest: a combining accent or a
// fraction sign earns no symbol point.
bool isMarkOrNumber(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}
} // namespace

int PasswordStrength::score(const QString& password)
{
    const qsizetype length = UserForm::characterCount(password);
    bool digit = false;
    bool upper = false;
    bool lower = false;
    bool other = false;
    // Goes by code points, so a character stored as a surrogate pair is classified once and as
    // itself, not as two halves.
    for (const char32_t c : password.toUcs4()) {
        digit = digit || QChar::category(c) == QChar::Number_DecimalDigit;
        upper = upper || QChar::category(c) == QChar::Letter_Uppercase;
        lower = lower || QChar::category(c) == QChar::Letter_Lowercase;
        // Whatever is neither letter, mark nor number counts, a space included.
        other = other || (!isLetter(c) && !isMarkOrNumber(c));
    }
    // Five points are possible but the meter has four steps, hence the cap. "Abcdef1" earns one
    // for length, one for the digit and one for mixed case, so 3; ten characters with all kinds
    // earn 5 and give 4.
    const int points = int(length >= 6) + int(length >= 10) + int(digit) + int(upper && lower) + int(other);
    return std::min(points, 4);
}

PasswordStrength::Level PasswordStrength::levelFor(int score)
{
    switch (score) {
    case 2:
        return {u"Fair"_s, QColor(0xD9, 0x77, 0x06)};
    case 3:
        return {u"Good"_s, QColor(0x25, 0x63, 0xEB)};
    case 4:
        return {u"Strong"_s, QColor(0x16, 0xA3, 0x4A)};
    // Scores 0 and 1 share this level, as would a number out of range.
    default:
        return {u"Weak"_s, QColor(0xDC, 0x26, 0x26)};
    }
}

PasswordStrength::PasswordStrength(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"passwordStrength"_s);
    setFont(uiFont(11, QFont::Bold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(u"Password strength: "_s + labelText());
}

void PasswordStrength::setPassword(const QString& password)
{
    const int next = score(password);
    // Many keystrokes leave the score as it was; then neither the accessible name nor the picture
    // has to change.
    if (next == m_score)
        return;
    m_score = next;
    setAccessibleName(u"Password strength: "_s + labelText());
    updateGeometry();
    update();
}

QSize PasswordStrength::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Measures "Strong" whatever the current label is, so the meter keeps its width while the user
    // types.
    return QSize(int(std::ceil(barWidth + labelGap + metrics.horizontalAdvance(u"Strong"_s))),
                 int(std::ceil(metrics.height())));
}

void PasswordStrength::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Level level = levelFor(m_score);
    // Three gaps lie between four capsules: (160 - 12) / 4 = 37 each, starting at 0, 41, 82 and
    // 123 and ending exactly at 160.
    const qreal capsuleWidth = (barWidth - 3 * capsuleGap) / 4;
    const qreal y = (height() - capsuleHeight) / 2;
    for (int i = 0; i < 4; ++i) {
        QPainterPath capsule;
        capsule.addRoundedRect(QRectF(i * (capsuleWidth + capsuleGap), y, capsuleWidth, capsuleHeight),
                               capsuleHeight / 2, capsuleHeight / 2);
        // At score 0 no capsule is coloured, though the label still reads "Weak" in that level's
        // colour.
        painter.fillPath(capsule, i < m_score ? level.color : Palette::slate200);
    }
    painter.setPen(level.color);
    painter.setFont(font());
    painter.drawText(QRectF(barWidth + labelGap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, level.label);
}
