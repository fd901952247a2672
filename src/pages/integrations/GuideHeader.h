#pragma once

#include <QWidget>

// The head of the developer guide: "API Developer Guide", how many languages
// the samples come in, and the public API's base address in a chip.
//
// Object names: "guideTitle", "guideSubtitle", "baseAddress".
class GuideHeader : public QWidget
{
    Q_OBJECT
public:
    GuideHeader(const QString& baseAddress, QWidget* parent = nullptr);

    static QString subtitleText();
};
