#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

// A symbol (see Symbols.h) as a widget, centred in its frame. Decorative:
// the widget beside it carries the words.
class SymbolLabel : public QWidget
{
    Q_OBJECT
public:
    explicit SymbolLabel(const QString& symbol, const QColor& color, qreal points,
                         QFont::Weight weight = QFont::Normal, QWidget* parent = nullptr);

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    // A frame larger than the symbol's own box; the symbol stays centred.
    void setFrameSize(const QSizeF& size);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    QColor m_color;
    qreal m_points;
    QFont::Weight m_weight;
    QSizeF m_frame;
};
