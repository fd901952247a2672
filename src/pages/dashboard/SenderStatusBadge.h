#pragma once

#include "ui/kit/CapsuleBadge.h"

// A sender ID's status word, capitalised, on a capsule in its status
// colours: green for active or approved, amber for pending, rose for
// rejected, grey for anything else.
class SenderStatusBadge : public CapsuleBadge
{
    Q_OBJECT
public:
    explicit SenderStatusBadge(const QString& status, QWidget* parent = nullptr);
};
