/*
 * Builds the base capsule with no text and invalid colours, then fills in text, colours and
 * accessible name from one look derived from the status.
 */
#include "pages/dashboard/SenderStatusBadge.h"

#include "pages/dashboard/DashboardFigures.h"
#include "ui/kit/AppFont.h"

SenderStatusBadge::SenderStatusBadge(const QString& status, QWidget* parent)
    : CapsuleBadge(QString(), uiFont(10, QFont::Medium), QColor(), QColor(), QMargins(8, 2, 8, 2), std::nullopt,
                   parent)
{
    const DashboardFigures::BadgeLook look = DashboardFigures::senderStatusLook(status);
    setObjectName(QStringLiteral("senderStatusBadge"));
    setText(look.text);
    setColors(look.foreground, look.fill);
    setAccessibleName(look.text);
}
