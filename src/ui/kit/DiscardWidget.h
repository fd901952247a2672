#pragma once

class QWidget;

// Removes a widget the page no longer shows (a card, tile, row or chip of a
// list that was rebuilt): hidden, out of its layout and nameless at once,
// deleted by the event loop later.
//
// Rebuilds run inside the signal that changed the list - a reply that
// removed a record, or an action of assistive technology (Toggle, SetText)
// that changed a model while the accessibility bridge is still handling the
// call. A widget deleted there is freed under callers that still hold it,
// and while it is shown (maybe focused) Qt reports focus and state changes
// for it half-destroyed, which the bridge answers with accessible interfaces
// for objects already on their way out. Hidden first, it takes the focus
// with it and leaves the screen and the accessible tree while whole.
void discardWidget(QWidget* widget);
