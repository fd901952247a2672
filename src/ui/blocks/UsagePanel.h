#pragma once

#include "ui/blocks/ContentCard.h"

#include <QColor>

#include <optional>

// The white panel that frames each delivery panel: a title row (a symbol, or
// a small dot, before the title), an optional subtitle and the content, on a
// rounded, bordered card with an optional faint glow in its top-right corner.
// The content fills the panel's width.
class UsagePanel : public ContentCard
{
    Q_OBJECT
public:
    UsagePanel(const QString& title, const std::optional<QString>& subtitle,
               const std::optional<QColor>& glow, const std::optional<QString>& headIcon,
               const QColor& headIconColor, QWidget* content = nullptr, QWidget* parent = nullptr);

    // The glow circle in widget coordinates (beyond the corners it is cut off).
    QRectF glowRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> m_glow;
};
