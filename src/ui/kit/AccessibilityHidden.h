#pragma once

class QWidget;

// Marks a decorative widget so that screen readers pass over it. Call before
// the widget is first shown (its accessible interface is made once).
void hideFromAccessibility(QWidget* widget);
