#pragma once

#include "ui/kit/HoverTracking.h"

#include <QAbstractButton>
#include <QPointer>

class SurfaceShadow;

// "Download Plugin": white on a purple gradient, with a soft purple shadow.
class DownloadPluginButton : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    explicit DownloadPluginButton(QWidget* parent = nullptr);
    ~DownloadPluginButton() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<SurfaceShadow> m_shadow;
};
