#pragma once

#include "ui/kit/StyledButton.h"

// The looks of the system users page's buttons.
namespace AdminButtonStyles {
// The plain look the others start from: 12 pt symbols, padding 20 × 9.
StyledButton::Style base();
// The sheets' save buttons: #6366F1 to #3B82F6, 13 bold.
StyledButton::Style save();
// "Cancel" and the sheet toolbars: bordered, slate text.
StyledButton::Style bordered();
} // namespace AdminButtonStyles
