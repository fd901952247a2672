/*
 * Builds the card that moves earnings into the SMS balance and reports what the user does as
 * signals. The constructor makes the widgets once, with the figures still empty; the setters then
 * push state in, and no amount is calculated or checked here. Typing, "Max", the transfer button,
 * Return and "Try again" only emit signals, so the owner decides what happens and answers through
 * the setters. Busy, enabled and stale are separate states: setting one leaves the others as they
 * were.
 */
#include "pages/referral/TransferCard.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/BorderedButton.h"
#include "ui/kit/BusySpinner.h"
#include "ui/kit/FieldChrome.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/HoverTracking.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

const QColor boxFill(0xF8, 0xFA, 0xFC);

// A plain rounded background for the widgets laid out on it. It paints only itself; its children
// draw on top afterwards.
class FilledBox : public QWidget
{
public:
    FilledBox(const QColor& fill, qreal radius, QWidget* parent) : QWidget(parent), m_fill(fill), m_radius(radius) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        painter.fillPath(shape, m_fill);
    }

private:
    QColor m_fill;
    qreal m_radius;
};

// "Max": slate text on slate-100.
class MaxButton : public HoverTracking<QAbstractButton>
{
public:
    // The order matters here: sizeHint() measures the current text and font, so both are set
    // before the minimum size is taken from it. Tab is the one way to give the button focus, so a
    // click on "Max" leaves the focus where it was, for instance in the amount field.
    explicit MaxButton(QWidget* parent) : HoverTracking<QAbstractButton>(parent)
    {
        setText(QStringLiteral("Max"));
        // Named as it reads; what it does is its description.
        setAccessibleName(text());
        setAccessibleDescription(QStringLiteral("Fill in all available earnings"));
        setToolTip(accessibleDescription());
        setFont(uiFont(12, QFont::DemiBold));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setMinimumSize(sizeHint());
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // 12 px on the left and right of the text, 9 px above and below it.
        return QSize(24 + metrics.horizontalAdvance(text()), 18 + metrics.height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(shape, isHovered() ? Palette::slate200 : Palette::slate100);
        painter.setPen(QColor(0x47, 0x55, 0x69));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

// The full-width gradient button; a spinner and "Transferring…" while busy.
class TransferButton : public HoverTracking<QAbstractButton>
{
public:
    // The spinner has to exist before setBusy(), which shows or hides it and places it. Calling
    // setBusy(false) also gives the button its first text and accessible name.
    explicit TransferButton(QWidget* parent) : HoverTracking<QAbstractButton>(parent)
    {
        setFont(uiFont(13, QFont::DemiBold));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        m_spinner = new BusySpinner(Qt::white, 12, this);
        m_spinner->hide();
        setBusy(false);
    }

    // Switches the look only: the button stays clickable unless it is disabled separately. The
    // text is set before placeSpinner() runs, because the spinner's position follows from the
    // width of the words. The repaint is needed as textRect() also depends on the state.
    void setBusy(bool busy)
    {
        m_busy = busy;
        setText(busy ? QStringLiteral("Transferring\u2026") : QStringLiteral("Transfer to SMS balance"));
        setAccessibleName(text());
        m_spinner->setVisible(busy);
        placeSpinner();
        update();
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        return QSize(32 + metrics.horizontalAdvance(text()), 20 + metrics.height());
    }

protected:
    // The spinner is a child widget with a fixed position rather than part of a layout, so each
    // new size has to place it again.
    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractButton::resizeEvent(event);
        placeSpinner();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The opacity holds for everything this painter draws after it, so fill and text of a
        // disabled button fade together. The spinner is a widget of its own and is not faded by
        // it.
        painter.setOpacity(isEnabled() ? 1.0 : 0.5);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        QLinearGradient fill(0, 0, width(), 0);
        fill.setColorAt(0, Palette::indigo600);
        fill.setColorAt(1, QColor(0x25, 0x63, 0xEB));
        painter.fillPath(shape, fill);
        // A thin white veil over the gradient lightens it under the mouse; a disabled button does
        // not react.
        if (isHovered() && isEnabled())
            painter.fillPath(shape, Palette::withAlpha(Qt::white, 0.08));
        painter.setPen(Qt::white);
        painter.setFont(font());
        painter.drawText(textRect(), Qt::AlignCenter, text());
    }

private:
    QRect textRect() const
    {
        if (!m_busy)
            return rect();
        // The spinner and the words centred together.
        const int words = QFontMetrics(font()).horizontalAdvance(text());
        // 18 px are kept left of the words for the spinner and its gap. For a width of 300 and
        // words 90 wide, the group of 108 starts at 96 and the words at 114.
        const int left = (width() - (words + 18)) / 2 + 18;
        return QRect(left, 0, words, height());
    }

    // Uses the same group width as textRect(), so the two must change together: with a width of
    // 300 and words 90 wide the spinner goes to x = 96, and the words begin 18 px further right.
    void placeSpinner()
    {
        const int words = QFontMetrics(font()).horizontalAdvance(text());
        const QSize size = m_spinner->sizeHint();
        m_spinner->setGeometry((width() - (words + 18)) / 2, (height() - size.height()) / 2, size.width(),
                               size.height());
    }

    // Written only by setBusy(); textRect() reads it to choose between the whole button and the
    // space right of the spinner.
    bool m_busy = false;
    BusySpinner* m_spinner;
};

// Adds a line with the caption on the left and a value pushed to the right by the stretch. The
// value label is returned empty, for setSummary() to fill; `name` becomes its object name.
PlainLabel* detailRow(QVBoxLayout* column, const QString& label, const QString& name, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    QFont font = uiFont(12.5);
    row->addWidget(new PlainLabel(label, font, Palette::slate500, parent));
    row->addStretch(1);
    font.setWeight(QFont::DemiBold);
    auto* value = new PlainLabel(QString(), font, Palette::slate800, parent);
    value->setObjectName(name);
    row->addWidget(value);
    column->addLayout(row);
    return value;
}

} // namespace

TransferCard::TransferCard(QWidget* parent) : ReferralCard(parent)
{
    setObjectName(QStringLiteral("transferCard"));
    QVBoxLayout* column = contentColumn(14);
    column->addWidget(header(QStringLiteral("arrow.left.arrow.right"), QStringLiteral("Use your earnings"), this));
    auto* intro = new PlainLabel(
        QStringLiteral("Move available earnings into your SMS balance and use them to send messages."), uiFont(12.5),
        Palette::slate500, this);
    intro->setWordWrap(true);
    column->addWidget(intro);

    auto* balances = new FilledBox(boxFill, 12, this);
    auto* balanceColumn = new QVBoxLayout(balances);
    balanceColumn->setContentsMargins(12, 12, 12, 12);
    balanceColumn->setSpacing(6);
    m_available = detailRow(balanceColumn, QStringLiteral("Available"), QStringLiteral("availableValue"), balances);
    m_balance =
        detailRow(balanceColumn, QStringLiteral("Current SMS balance"), QStringLiteral("smsBalanceValue"), balances);
    column->addWidget(balances);

    // Text and button share one container, so setStale() can show or hide them in one step.
    m_staleNotice = new QWidget(this);
    m_staleNotice->setObjectName(QStringLiteral("staleFiguresNotice"));
    auto* staleRow = new QHBoxLayout(m_staleNotice);
    staleRow->setContentsMargins(0, 0, 0, 0);
    staleRow->setSpacing(8);
    auto* staleText = new PlainLabel(
        QStringLiteral("These figures couldn't be refreshed after your transfer and may be out of date."),
        uiFont(12), QColor(0xB4, 0x53, 0x09), m_staleNotice);
    staleText->setWordWrap(true);
    staleRow->addWidget(staleText, 1);
    auto* retry = new BorderedButton(QStringLiteral("Try again"), m_staleNotice);
    retry->setObjectName(QStringLiteral("refreshFiguresButton"));
    staleRow->addWidget(retry, 0, Qt::AlignVCenter);
    // The container carries the notice's words as its accessible name, taken from the label so
    // that the two cannot differ.
    m_staleNotice->setAccessibleName(staleText->text());
    // An explicit hide() is kept when the card itself is shown, so the notice stays away until
    // setStale(true).
    m_staleNotice->hide();
    column->addWidget(m_staleNotice);
    // The click only asks for a refresh. The notice remains until the owner calls setStale(false).
    connect(retry, &QAbstractButton::clicked, this, &TransferCard::refreshRequested);

    auto* amountBlock = new QVBoxLayout;
    amountBlock->setSpacing(6);
    QFont captionFont = uiFont(10.5, QFont::DemiBold);
    captionFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    amountBlock->addWidget(new PlainLabel(QStringLiteral("AMOUNT (LKR)"), captionFont, Palette::slate500, this));
    auto* amountRow = new QHBoxLayout;
    amountRow->setSpacing(8);
    m_amount = new QLineEdit;
    m_amount->setObjectName(QStringLiteral("amountField"));
    m_amount->setAccessibleName(QStringLiteral("Amount (LKR)"));
    auto* chrome = new FieldChrome(m_amount, QMargins(12, 9, 12, 9), this);
    m_amount->setFont(uiFont(13));
    amountRow->addWidget(chrome, 1);
    m_max = new MaxButton(this);
    m_max->setObjectName(QStringLiteral("maxButton"));
    amountRow->addWidget(m_max);
    amountBlock->addLayout(amountRow);
    column->addLayout(amountBlock);

    auto* button = new TransferButton(this);
    button->setObjectName(QStringLiteral("transferButton"));
    // Kept under its base type, because TransferButton is known only in this source;
    // setTransferring() casts it back.
    m_button = button;
    column->addWidget(m_button);

    m_footnote = new PlainLabel(QString(), uiFont(11), Palette::slate400, this);
    m_footnote->setObjectName(QStringLiteral("transferFootnote"));
    m_footnote->setWordWrap(true);
    column->addWidget(m_footnote);

    // Every change of the text, typed or set by assistive technology.
    connect(m_amount, &QLineEdit::textChanged, this, &TransferCard::amountEdited);
    // Return emits the signal directly instead of clicking the button, so it can arrive while the
    // button is disabled or a transfer is running.
    connect(m_amount, &QLineEdit::returnPressed, this, &TransferCard::transferRequested);
    connect(m_max, &QAbstractButton::clicked, this, &TransferCard::maxRequested);
    connect(m_button, &QAbstractButton::clicked, this, &TransferCard::transferRequested);
}

// Refreshes the figures and the two mentions of the minimum. The typed amount is left alone; the
// minimum in the field is a placeholder, visible only while the field is empty.
void TransferCard::setSummary(const ReferralSummary& summary)
{
    m_available->setText(formatLKR(summary.wallet.available, 2));
    m_balance->setText(formatLKR(summary.smsBalance, 2));
    m_amount->setPlaceholderText(QStringLiteral("Min. ") + formatAmount(summary.minTransferAmount));
    m_footnote->setText(QStringLiteral("Minimum transfer ") + formatLKR(summary.minTransferAmount, 2)
                        + QStringLiteral(". Bank withdrawals are coming soon."));
}

// The comparison keeps an echo harmless: after a digit typed in the middle of "125", the owner may
// send the same text back, and QLineEdit::setText() would move the cursor to the end even though
// nothing changed.
void TransferCard::setAmount(const QString& amount)
{
    if (m_amount->text() != amount)
        m_amount->setText(amount);
}

void TransferCard::setTransferring(bool transferring)
{
    // The cast is unchecked and relies on the constructor having stored a TransferButton in
    // m_button.
    static_cast<TransferButton*>(m_button)->setBusy(transferring);
}

// Independent of setTransferring(): the caller combines all reasons for disabling into this one
// flag.
void TransferCard::setButtonEnabled(bool enabled)
{
    m_button->setEnabled(enabled);
}

void TransferCard::setStale(bool stale)
{
    m_staleNotice->setVisible(stale);
}
