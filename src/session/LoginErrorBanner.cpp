/*
 * Shows one wrapped message beside a warning symbol and paints the tinted box behind them itself.
 * Showing and hiding is left to the owner.
 */
#include "session/LoginErrorBanner.h"

#include "session/SignInStyle.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

LoginErrorBanner::LoginErrorBanner(QWidget* parent)
    : QWidget(parent), m_label(new PlainLabel(QString(), SignInStyle::callout(), SignInStyle::red))
{
    m_label->setObjectName(QStringLiteral("loginErrorText"));
    m_label->setWordWrap(true);
    auto* symbol = new SymbolLabel(QStringLiteral("exclamationmark.triangle.fill"), SignInStyle::red, 12);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    // Kept at the top so the symbol stays beside the first line when the message wraps.
    layout->addWidget(symbol, 0, Qt::AlignTop);
    layout->addWidget(m_label, 1);
}

QString LoginErrorBanner::text() const
{
    return m_label->text();
}

void LoginErrorBanner::setText(const QString& text)
{
    m_label->setText(text);
    // The banner itself carries the message for assistive tools, so both texts must change
    // together.
    setAccessibleName(text);
}

void LoginErrorBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 10, 10);
    // The tint is 8 % opaque, so the card shows through.
    painter.fillPath(shape, Palette::withAlpha(SignInStyle::red, 0.08));
}
