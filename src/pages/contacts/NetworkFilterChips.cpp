/*
 * Offers the networks as painted buttons and turns a press into a network for the caller. A
 * button's id in the ChoiceGroup is its index in m_chips, which links the group's report to a
 * network and a network to its button. A user's choice runs from the group through the
 * constructor's lambda to activated(), while setSelection() goes the other way and checks the
 * matching button. Both paths store the network in m_selection, which selection() returns.
 */
#include "pages/contacts/NetworkFilterChips.h"

#include "ui/blocks/FlowLayout.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ChoiceGroup.h"
#include "ui/kit/NetworkBadge.h"
#include "ui/kit/Palette.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr qreal padX = 12;
constexpr qreal padY = 6;
constexpr qreal gap = 6;
constexpr qreal dotSize = 7;
} // namespace

// One chip: a dot (network chips only) and the title on a capsule.
class NetworkFilterChips::Chip : public QAbstractButton
{
public:
    Chip(std::optional<MobileNetwork> network, QWidget* parent)
        : QAbstractButton(parent), m_network(network),
          m_tint(network ? NetworkBadge::color(*network) : Palette::indigo600)
    {
        const QString title = network ? network->name() : QStringLiteral("All networks");
        setText(title);
        setAccessibleName(title);
        setObjectName(QStringLiteral("networkChip:") + (network ? network->name() : QStringLiteral("All")));
        setFont(uiFont(12, QFont::DemiBold));
        setCursor(Qt::PointingHandCursor);
        // Reachable with Tab; a click does not leave a focus ring.
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    std::optional<MobileNetwork> network() const { return m_network; }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font());
        // The same steps as in paintEvent(), so the two change together: a network chip is 12 + 7
        // + 6 + text + 12 wide, and the chip without a dot is 12 + text + 12.
        qreal width = metrics.horizontalAdvance(text()) + 2 * padX;
        if (m_network)
            width += dotSize + gap;
        return QSize(int(std::ceil(width)), int(std::ceil(metrics.height() + 2 * padY)));
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool selected = isChecked();
        const QRectF box = rect();
        QPainterPath capsule;
        capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
        QColor fill = selected ? m_tint : Palette::slate100;
        // Hover and press darken an unselected chip only; a selected one keeps its tint, which its
        // white text needs.
        if (!selected && (underMouse() || isDown()))
            fill = Palette::slate200;
        painter.fillPath(capsule, fill);
        if (hasFocus())
            painter.strokePath(capsule, QPen(Palette::blue400, 1.5));

        qreal x = padX;
        if (m_network) {
            painter.setPen(Qt::NoPen);
            // In its own tint the dot would vanish on a selected chip, so it turns white there.
            painter.setBrush(selected ? QColor(Qt::white) : m_tint);
            painter.drawEllipse(QRectF(x, (box.height() - dotSize) / 2, dotSize, dotSize));
            x += dotSize + gap;
        }
        painter.setFont(font());
        painter.setPen(selected ? QColor(Qt::white) : Palette::slate800);
        painter.drawText(QRectF(x, 0, box.width() - x, box.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

    void enterEvent(QEnterEvent* event) override
    {
        // The fill depends on underMouse(), so crossing the edge needs a repaint, here and in
        // leaveEvent().
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }

private:
    std::optional<MobileNetwork> m_network;
    QColor m_tint;
};

NetworkFilterChips::NetworkFilterChips(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("networkFilterChips"));
    auto* flow = new FlowLayout(6, this);
    flow->setContentsMargins(0, 0, 0, 0);
    // The empty choice comes first, so "All networks" has index 0 and the first network index 1.
    QList<std::optional<MobileNetwork>> choices{std::nullopt};
    for (const MobileNetwork network : MobileNetwork::allCases())
        choices.append(network);
    m_group = new ChoiceGroup(this);
    for (const std::optional<MobileNetwork>& network : choices) {
        auto* chip = new Chip(network, this);
        // Read before the append, size() is the index the chip is about to take. Swapping these
        // two lines would shift each id by one.
        m_group->addButton(chip, int(m_chips.size()));
        m_chips.append(chip);
        flow->addWidget(chip);
        connect(chip, &QAbstractButton::toggled, chip, qOverload<>(&QWidget::update));
    }
    connect(m_group, &ChoiceGroup::chosen, this, [this](const QVariant& index) {
        const std::optional<MobileNetwork> network = m_chips.value(index.toInt())->network();
        // Stored before the signal, so a slot that calls selection() already sees the new network.
        m_selection = network;
        emit activated(network);
    });
    setSelection(std::nullopt);
}

void NetworkFilterChips::setSelection(std::optional<MobileNetwork> network)
{
    m_selection = network;
    // The optionals are compared whole, so an empty one matches just the "All networks" chip.
    for (qsizetype i = 0; i < m_chips.size(); ++i)
        if (m_chips[i]->network() == network)
            m_group->setChoice(int(i));
}

QAbstractButton* NetworkFilterChips::chip(std::optional<MobileNetwork> network) const
{
    for (Chip* chip : m_chips) {
        if (chip->network() == network)
            return chip;
    }
    return nullptr;
}
