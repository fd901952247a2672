#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

// One line of plain text on a small rounded tag (the "POST" badge, the
// placeholder chips, the base address chip's text). Selectable tags let the
// user select and copy their text.
class TagLabel : public QLabel
{
    Q_OBJECT
public:
    struct Look
    {
        QFont font;
        QColor text;
        QColor fill;
        QColor outline;  // invalid: none
        QMargins padding;
        qreal radius;
    };

    TagLabel(const QString& text, const Look& look, bool selectable, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
};
