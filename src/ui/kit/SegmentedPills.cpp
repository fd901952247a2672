/*
 * Shows options as a row of pills, with a ChoiceGroup holding which one is checked. A user's
 * choice arrives through the group's chosen signal, which updates m_selection before anything is
 * emitted; setSelection() goes the other way and passes the value to the group. A toggled pill
 * moves its level between 0 and 1. The pill colours its text by that level, and the control paints
 * the white background by the same level.
 */
#include "ui/kit/SegmentedPills.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/ChoiceGroup.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SoftShadow.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace {
constexpr int padX = 12;
constexpr int padY = 5;
constexpr int inset = 3;

QColor mix(const QColor& from, const QColor& to, qreal t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}
} // namespace

// One pill: its label; the control draws the white background behind it.
class SegmentedPills::Pill : public QAbstractButton
{
public:
    Pill(const QString& label, SegmentedPills* owner) : QAbstractButton(owner), m_owner(owner)
    {
        setText(label);
        setAccessibleName(label);
        setFont(uiFont(11, QFont::Bold));
        setCursor(Qt::PointingHandCursor);
        // A click does not give a pill the focus, so it does not bring up the focus ring either.
        setFocusPolicy(Qt::TabFocus);
        m_fade.setDuration(150);
        m_fade.setEasingCurve(QEasingCurve::OutQuad);
        QObject::connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_level = v.toReal();
            update();
            // The background belongs to the owner and would lag behind the text without this.
            m_owner->update();
        });
    }

    qreal level() const { return m_level; }

    // Follows the check mark, however it changed.
    void showChecked(bool animated)
    {
        const qreal target = isChecked() ? 1.0 : 0.0;
        m_fade.stop();
        if (animated && m_level != target) {
            // Starting at the current level keeps a fade reversed midway from jumping: a pill
            // unchecked at 0.6 runs from 0.6 to 0.
            m_fade.setStartValue(m_level);
            m_fade.setEndValue(target);
            m_fade.start();
        } else {
            m_level = target;
            update();
        }
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        return QSize(metrics.horizontalAdvance(text()) + 2 * padX, metrics.height() + 2 * padY);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(mix(Palette::slate500, Palette::slate900, m_level));
        painter.drawText(rect(), Qt::AlignCenter, text());
        if (hasFocus()) {
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath ring;
            // Half of the 1.5-wide ring, so that its outer edge stays inside the pill.
            ring.addRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 8, 8);
            painter.strokePath(ring, QPen(Palette::blue400, 1.5));
        }
    }

private:
    SegmentedPills* m_owner;
    QVariantAnimation m_fade;
    qreal m_level = 0;
};

SegmentedPills::SegmentedPills(const QList<Option>& options, const QVariant& selection, QWidget* parent)
    : QWidget(parent), m_options(options), m_selection(selection), m_group(new ChoiceGroup(this))
{
    setObjectName(QStringLiteral("segmentedPills"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(inset, inset, inset, inset);
    row->setSpacing(0);
    for (qsizetype i = 0; i < options.size(); ++i) {
        auto* pill = new Pill(options[i].first, this);
        pill->setObjectName(QStringLiteral("segmentedPill%1").arg(i));
        row->addWidget(pill);
        m_pills.append(pill);
        m_group->addButton(pill, options[i].second);
        connect(pill, &QAbstractButton::toggled, this, [this, pill] {
            // isVisible() is false until the control is on screen, so a selection made before then
            // appears without a fade.
            pill->showChecked(isVisible());
            // Without a fade showChecked() repaints the pill alone, so the background needs its
            // own update.
            update();
        });
    }
    // Set before chosen is connected, so the initial selection cannot be taken for a choice of the
    // user.
    m_group->setChoice(m_selection);
    connect(m_group, &ChoiceGroup::chosen, this, [this](const QVariant& value) {
        if (value != m_selection) {
            m_selection = value;
            emit selectionChanged(value);
        }
        emit activated(value);
    });
}

void SegmentedPills::setSelection(const QVariant& value)
{
    // Also ends a loop: an owner that answers selectionChanged() by setting the same value again
    // returns here.
    if (value == m_selection)
        return;
    m_selection = value;
    m_group->setChoice(value);
    emit selectionChanged(value);
}

int SegmentedPills::selectedIndex() const
{
    // If two options share a value, the first one counts.
    for (qsizetype i = 0; i < m_options.size(); ++i)
        if (m_options[i].second == m_selection)
            return int(i);
    return -1;
}

QAbstractButton* SegmentedPills::pill(int index) const
{
    return index >= 0 && index < m_pills.size() ? m_pills[index] : nullptr;
}

QSize SegmentedPills::sizeHint() const
{
    // The inset counts once at each end, as the row has no spacing: pills 40 and 50 wide and 24
    // high give 96 x 30.
    int width = 2 * inset;
    int height = 0;
    for (Pill* pill : m_pills) {
        width += pill->sizeHint().width();
        height = qMax(height, pill->sizeHint().height());
    }
    return QSize(width, height + 2 * inset);
}

void SegmentedPills::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath track;
    track.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(track, Palette::slate100);
    for (Pill* pill : m_pills) {
        // During a change two pills can have a level above 0, so the old background fades out
        // while the new one fades in.
        if (pill->level() <= 0)
            continue;
        painter.save();
        painter.setOpacity(pill->level());
        QPainterPath shape;
        shape.addRoundedRect(QRectF(pill->geometry()), 8, 8);
        paintSoftShadow(painter, shape, Palette::withAlpha(Palette::slate900, 0.12), 1.5, QPointF(0, 1));
        painter.fillPath(shape, Qt::white);
        painter.restore();
    }
}
