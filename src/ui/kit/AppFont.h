#pragma once

#include <QFont>

// The screens are laid out in points, one point being one device-independent
// pixel, and their text uses fixed sizes in the same unit. Fonts are therefore
// sized in pixels, not in typographic points that follow the screen's DPI.

// Reads the system's font configuration on a thread of its own while the
// application starts; installAppFonts() waits for it. Call first thing in
// main(), before the QApplication exists. Does nothing where the system has
// no fontconfig.
void prepareAppFonts();

// Sets the interface font of the application (Inter, 13 points). Call once,
// after the QApplication exists: the app, the gallery and the widget tests do.
void installAppFonts();

// The interface font at a fixed size and weight.
QFont uiFont(qreal points, QFont::Weight weight = QFont::Normal);

// The monospaced interface font (number lists, code).
QFont monospacedFont(qreal points, QFont::Weight weight = QFont::Normal);

// The interface family actually used ("Inter" when installed).
QString uiFontFamily();
