#pragma once

#include "ui/kit/PaintCache.h"
#include "ui/kit/PlainLabel.h"

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;

// A small text chip on a capsule: an optional symbol, then the text.
class CapsuleBadge : public QWidget
{
    Q_OBJECT
public:
    CapsuleBadge(const QString& text, const QFont& font, const QColor& foreground,
                 const QColor& background, const QMargins& padding,
                 const std::optional<QString>& symbol = std::nullopt, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QColor foreground() const { return m_foreground; }
    QColor background() const { return m_background; }
    void setColors(const QColor& foreground, const QColor& background);
    std::optional<QString> symbol() const { return m_symbol; }
    void setSymbol(const std::optional<QString>& symbol);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The same badge without a widget, for a delegate that paints it.
    static QSize sizeFor(const QString& text, const QFont& font, const QMargins& padding,
                         const std::optional<QString>& symbol = std::nullopt);
    static void paint(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                      const QColor& foreground, const QColor& background, const QMargins& padding,
                      const std::optional<QString>& symbol = std::nullopt);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static void fillCapsule(QPainter& painter, const QRectF& box, const QColor& background);
    // The symbol and the text over the capsule; `drawText` draws the text in
    // the rectangle it is given, in the painter's font and pen.
    static void paintContent(QPainter& painter, const QRectF& box, const QFont& font, const QColor& foreground,
                             const QMargins& padding, const std::optional<QString>& symbol,
                             const std::function<void(const QRectF&)>& drawText);

    QString m_text;
    QColor m_foreground;
    QColor m_background;
    QMargins m_padding;
    std::optional<QString> m_symbol;
    PaintCache<QRgb> m_capsule;
    KeptTextLayout m_textLayout;
};
