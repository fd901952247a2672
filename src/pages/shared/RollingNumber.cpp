/*
 * Animates a number towards its target. Asking again for the current target returns at once and
 * leaves a running roll alone.
 */
#include "pages/shared/RollingNumber.h"

namespace {
constexpr int rollMs = 500;
} // namespace

RollingNumber::RollingNumber(QObject* parent) : QObject(parent)
{
    m_roll.setDuration(rollMs);
    m_roll.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_roll, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_value = value.toDouble();
        emit changed();
    });
}

void RollingNumber::setTarget(double target, bool animated)
{
    if (target == m_target)
        return;
    m_target = target;
    m_roll.stop();
    if (!animated || m_value == target) {
        m_value = target;
        emit changed();
        return;
    }
    // Starts from the value now shown: a roll stopped at 40 goes on from 40.
    m_roll.setStartValue(m_value);
    m_roll.setEndValue(target);
    m_roll.start();
}
