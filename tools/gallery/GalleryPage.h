#pragma once

#include <QScrollArea>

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
