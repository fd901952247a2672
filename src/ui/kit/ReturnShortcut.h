#pragma once

class QAbstractButton;

// Return or Enter anywhere in the button's window clicks it while it is
// visible and enabled (a multi-line text field keeps its own Return).
void clickOnReturn(QAbstractButton* button);
