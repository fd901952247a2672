#pragma once

#include "ui/kit/PaintCache.h"

#include <QColor>
#include <QFont>
#include <QLabel>

#include <tuple>

// A label that shows its text as plain text (never as HTML), in a fixed
// font and colour.
class PlainLabel : public QLabel
{
    Q_OBJECT
public:
    PlainLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const;

    // For a one-line label over an animated backdrop, repainted on every
    // frame of it: keeps a picture of its text instead of laying it out anew.
    void setKeepsPicture(bool keeps);
    bool keepsPicture() const { return m_keepsPicture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_keepsPicture = false;
    using PictureKey = std::tuple<QString, QFont, QRgb, int, bool, QRect>;
    PaintCache<PictureKey> m_picture;
};
