#pragma once

#include <QColor>
#include <QWidget>

class PlainLabel;

// The legend line above one chart series: a swatch in the series' colour,
// its name, its total and "this period". As wide as its content.
//
// Object names: "seriesValue".
class SeriesHeader : public QWidget
{
    Q_OBJECT
public:
    SeriesHeader(const QString& title, const QString& value, const QColor& color, QWidget* parent = nullptr);

    QString value() const;
    void setValue(const QString& value);

private:
    PlainLabel* m_value;
};
