#pragma once

#include <QColor>
#include <QWidget>

// One summary figure of the message history page: an icon badge in the
// accent colour, then the caption, the figure and a footnote, on a white
// tile with a strip of the accent along its top edge. The figure shrinks
// (down to 60 %) before it is cut. One element for assistive technologies.
class HistoryStatTile : public QWidget
{
    Q_OBJECT
public:
    HistoryStatTile(const QString& label, const QString& systemImage, const QColor& accent,
                    QWidget* parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    QString footnote() const { return m_footnote; }
    void setFigures(const QString& value, const QString& footnote);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    QString m_value;
    QString m_footnote;
    QString m_systemImage;
    QColor m_accent;
};
