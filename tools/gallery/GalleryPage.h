#pragma once

#include <QScrollArea>

class PlainLabel;
class QVBoxLayout;

// One scrollable page of titled sections on the window's canvas colour.
class GalleryPage : public QScrollArea
{
    Q_OBJECT
public:
    explicit GalleryPage(QWidget* parent = nullptr);

    // A white card titled `title`; returns the layout to fill.
    QVBoxLayout* addSection(const QString& title);
    QWidget* content() const { return m_content; }

private:
    QWidget* m_content;
    QVBoxLayout* m_column;
};

// Pieces the sections share.

// A small slate caption.
PlainLabel* caption(const QString& text, QWidget* parent = nullptr);
// A column with a caption over the widget; with `stretch`, both keep to the
// top of a taller cell.
QWidget* captioned(const QString& text, QWidget* widget, bool stretch = true);
// Fills the widget's background with one colour.
void fillBackground(QWidget* widget, const QColor& color);
