#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Every text a page shows as figures: its labels, and every tooltip and table
// cell of its charts (the pointer passes over each chart, so that its
// tooltips are made).
QStringList shownTexts(QWidget* page);

// Whether a figure shows what no number is: "nan", "inf", or a count past
// 2^63 turned into the lowest one.
bool isNoNumber(const QString& text);
