#pragma once

class QWidget;

// For start-up measurements: when the environment variable
// PELLIX_QUIT_AFTER_FIRST_FRAME is set, the application quits as soon as
// `window` has painted its first frame. Does nothing otherwise.
void quitAfterFirstFrameIfAsked(QWidget& window);
