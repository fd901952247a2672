/*
 * A button that paints itself in two states, switched by setLoading(): the centred title, or a
 * spinner with the busy title beside it. The spinner is a child widget, so placeSpinner()
 * positions it and paintEvent() draws the text relative to it. Both measure with the busy title,
 * the longer content, so the size does not change with the state.
 */
#include "session/LoginSubmitButton.h"

#include "session/SignInStyle.h"
#include "ui/kit/BusySpinner.h"
#include "ui/kit/Palette.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr qreal spinnerSize = 14;
constexpr qreal gap = 8;
const QString signInTitle = QStringLiteral("Sign In");
const QString busyTitle = QStringLiteral("Signing in…");
} // namespace

LoginSubmitButton::LoginSubmitButton(QWidget* parent)
    : QAbstractButton(parent), m_spinner(new BusySpinner(Qt::white, spinnerSize, this))
{
    setObjectName(QStringLiteral("loginSubmitButton"));
    setAccessibleName(signInTitle);
    setText(signInTitle);
    setFont(SignInStyle::body(QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_spinner->hide();
}

void LoginSubmitButton::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    // Disabled while loading, so neither mouse nor keyboard can start a second sign-in.
    setEnabled(!loading);
    setAccessibleName(displayedTitle());
    m_spinner->setVisible(loading);
    placeSpinner();
    update();
}

QString LoginSubmitButton::displayedTitle() const
{
    return m_loading ? busyTitle : signInTitle;
}

QSize LoginSubmitButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Room for the busy content plus 12 on each side: a title 80 wide gives 80 + 14 + 8 + 24 =
    // 126.
    return QSize(int(std::ceil(metrics.horizontalAdvance(busyTitle) + spinnerSize + gap + 24)),
                 int(std::ceil(metrics.height() + 24)));
}

void LoginSubmitButton::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter press the button here; other keys, such as Space, go to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isEnabled()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void LoginSubmitButton::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    placeSpinner();
}

void LoginSubmitButton::placeSpinner()
{
    const qreal textWidth = QFontMetricsF(font()).horizontalAdvance(busyTitle);
    // Centres spinner, gap and title as one group: at width 356 with a title 78 wide the group is
    // 100, so the spinner starts at 128.
    const qreal left = (width() - (spinnerSize + gap + textWidth)) / 2;
    m_spinner->move(int(std::round(left)), int(std::round((height() - spinnerSize) / 2)));
}

void LoginSubmitButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 10, 10);
    QColor fill = Palette::navy;
    // Mixes 60 % navy with 40 % white into an opaque colour, so the backdrop does not matter: a
    // channel at 0 becomes 0.4, one at 1 stays 1.
    if (m_loading)
        fill = QColor::fromRgbF(fill.redF() * 0.6f + 0.4f, fill.greenF() * 0.6f + 0.4f, fill.blueF() * 0.6f + 0.4f);
    else if (isDown())
        fill = fill.darker(130);
    painter.fillPath(shape, fill);
    if (hasFocus() && !m_loading) {
        painter.setPen(QPen(Palette::brandBlue, 2));
        painter.drawPath(shape);
    }

    painter.setPen(Qt::white);
    painter.setFont(font());
    if (m_loading) {
        // QRect's right() is the last column inside, hence the 1 before the gap.
        const qreal textLeft = m_spinner->geometry().right() + 1 + gap;
        painter.drawText(QRectF(textLeft, 0, width() - textLeft, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         busyTitle);
    } else {
        painter.drawText(rect(), Qt::AlignCenter, signInTitle);
    }
}
