/*
 * Assembles a white sign-in card and offers setters for its texts, symbol, error line and working
 * state. It runs no check itself: its owner connects to the two buttons and calls setWorking
 * before and after its own work. The visible state lives in the child widgets and the animation,
 * and the getters read it back from there, so no separate copy can fall out of step.
 */
#include "session/BiometricCard.h"

#include "session/ProminentButton.h"
#include "session/SignInStyle.h"
#include "ui/kit/BrandMark.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// The fill is a fixed white, so the constructor has to set a light palette too; text in a dark
// system palette's colours would be hard to read on it.
SignInCardLook biometricLook()
{
    SignInCardLook look;
    look.radius = 20;
    look.padding = 36;
    look.spacing = 22;
    look.maxWidth = 400;
    look.fill = QColor(Qt::white);
    look.shadow = Palette::withAlpha(Palette::navy, 0.10);
    look.shadowBlur = 24;
    look.shadowOffset = QPointF(0, 6);
    return look;
}

PlainLabel* centred(PlainLabel* label)
{
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The widgets start without a parent and get one through the layouts. The animation is no widget
// and joins no layout, so it takes the card as its parent here.
BiometricCard::BiometricCard(const QString& mainTitle, const QString& secondTitle, QWidget* parent)
    : SignInCard(biometricLook(), parent)
    , m_symbol(new SymbolLabel(QStringLiteral("touchid"), Palette::brandBlue, 56, QFont::Light))
    , m_title(centred(new PlainLabel(QString(), SignInStyle::title2(QFont::Bold), Palette::navy)))
    , m_subtitle(centred(new PlainLabel(QString(), SignInStyle::subheadline(), SignInStyle::secondaryText)))
    , m_error(centred(new PlainLabel(QString(), SignInStyle::callout(), SignInStyle::red)))
    , m_main(new ProminentButton(mainTitle, Palette::navy))
    , m_second(new QPushButton(secondTitle))
    , m_pulse(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("biometricCard"));
    // Starts from the current palette and replaces three roles; the other roles keep their values.
    QPalette light = palette();
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::WindowText, Palette::slate900);
    light.setColor(QPalette::Base, Qt::white);
    setPalette(light);

    // Decoration: the texts say what it is.
    m_symbol->setAccessibleName(QString());
    m_symbol->setObjectName(QStringLiteral("biometricSymbol"));
    m_title->setObjectName(QStringLiteral("biometricTitle"));
    m_subtitle->setObjectName(QStringLiteral("biometricSubtitle"));
    m_error->setObjectName(QStringLiteral("biometricError"));
    m_main->setObjectName(QStringLiteral("biometricMainButton"));
    m_main->setFont(SignInStyle::body(QFont::DemiBold));
    m_main->setVerticalPadding(6);
    // Lets the button fill the width of the card while its height stays at the size hint.
    m_main->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_main->makeWindowDefault();
    m_second->setObjectName(QStringLiteral("biometricSecondButton"));
    m_second->setAccessibleName(secondTitle);
    m_second->setFlat(true);
    // In a dialog, an auto-default button with the focus takes over Return, which belongs to the
    // main button.
    m_second->setAutoDefault(false);
    m_second->setCursor(Qt::PointingHandCursor);
    m_second->setFont(SignInStyle::body());
    m_second->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 2px 6px; color: #6B7280; }"
                                           "QPushButton:hover { color: #374151; }"
                                           "QPushButton:disabled { color: #C4C9D1; }"));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(m_main);
    buttons->addWidget(m_second, 0, Qt::AlignHCenter);

    auto* content = new QVBoxLayout;
    content->setSpacing(16);
    content->addWidget(m_symbol, 0, Qt::AlignHCenter);
    content->addLayout(texts);
    content->addWidget(m_error);
    content->addLayout(buttons);

    QVBoxLayout* layout = contentLayout();
    layout->addWidget(new BrandMark(52), 0, Qt::AlignHCenter);
    layout->addLayout(content);

    // One pulse fades the symbol from full opacity to 0.35 at 600 ms and back at 1200 ms; at 300
    // ms the linear step gives 0.675. Start and end are equal so that the loop shows no jump, and
    // a loop count of -1 repeats it until stop().
    m_pulse->setStartValue(1.0);
    m_pulse->setKeyValueAt(0.5, 0.35);
    m_pulse->setEndValue(1.0);
    m_pulse->setDuration(1200);
    m_pulse->setLoopCount(-1);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_symbol->setColor(Palette::withAlpha(Palette::brandBlue, value.toReal()));
    });
    // Hides the error line from the start, because error() takes a line that is not hidden for an
    // error.
    setError(std::nullopt);
}

// The card's large symbol and the one on the main button are set together so that they show the
// same sensor.
void BiometricCard::setBiometrySymbol(const QString& symbol)
{
    m_symbol->setSymbol(symbol);
    m_main->setSymbol(symbol);
}

void BiometricCard::setTitle(const QString& title)
{
    m_title->setText(title);
    m_title->setAccessibleName(title);
}

void BiometricCard::setSubtitle(const QString& subtitle)
{
    m_subtitle->setText(subtitle);
    m_subtitle->setAccessibleName(subtitle);
    // A hidden label takes no room in the layout, so an empty subtitle leaves no gap under the
    // title.
    m_subtitle->setVisible(!subtitle.isEmpty());
}

void BiometricCard::setMainTitle(const QString& title)
{
    m_main->setText(title);
    m_main->setAccessibleName(title);
    // Tells the layout that the size hint may have changed with the text.
    m_main->updateGeometry();
}

// Absent and empty differ here: nullopt hides the line, while an empty string keeps a blank line
// visible, and error() then returns that empty string.
void BiometricCard::setError(const std::optional<QString>& message)
{
    m_error->setText(message.value_or(QString()));
    m_error->setAccessibleName(m_error->text());
    m_error->setVisible(message.has_value());
}

void BiometricCard::setWorking(bool working)
{
    m_main->setEnabled(!working);
    m_second->setEnabled(!working);
    if (working) {
        // Starting an animation that already runs has no effect, so repeated calls with true do
        // not restart the pulse.
        m_pulse->start();
    } else {
        m_pulse->stop();
        // stop() leaves the symbol at the opacity of the last step, perhaps 0.35, so the full
        // colour is put back.
        m_symbol->setColor(Palette::brandBlue);
    }
}

QString BiometricCard::title() const
{
    return m_title->text();
}

QString BiometricCard::subtitle() const
{
    return m_subtitle->text();
}

std::optional<QString> BiometricCard::error() const
{
    // isHidden() tells whether the label itself was hidden. isVisible() would also be false while
    // the card is not yet on screen, and an error set early would be missed.
    if (m_error->isHidden())
        return std::nullopt;
    return m_error->text();
}

QString BiometricCard::biometrySymbol() const
{
    return m_symbol->symbol();
}

bool BiometricCard::isPulsing() const
{
    return m_pulse->state() == QAbstractAnimation::Running;
}
