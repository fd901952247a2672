#pragma once

class QMessageBox;
class QWidget;

// "About PellixSMS": the product, its version and build, and the copyright
// line. Window-modal over `parent`, deletes itself when closed; its button
// is "closeAboutBoxButton".
QMessageBox* makeAboutBox(QWidget* parent);
