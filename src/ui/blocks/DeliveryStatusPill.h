#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class QPainter;

// A message's delivery status as received, on a tinted capsule after its
// symbol, always at its natural size. "Sent" reads "Sent (awaiting)"; a text
// that is no known status is shown as it is, and an absent one as "—", both
// in neutral grey. Table delegates draw it with paint() and sizeFor().
class DeliveryStatusPill : public QWidget
{
    Q_OBJECT
public:
    struct Look
    {
        QString text;
        QString symbol;
        QColor color;  // text and symbol
        QColor tint;   // capsule

        friend bool operator==(const Look&, const Look&) = default;
    };

    explicit DeliveryStatusPill(const std::optional<QString>& status, QWidget* parent = nullptr);

    std::optional<QString> status() const { return m_status; }
    void setStatus(const std::optional<QString>& status);

    static Look look(const std::optional<QString>& status);
    static QSize sizeFor(const std::optional<QString>& status);
    // Draws the pill at its natural size with its top-left corner at `topLeft`.
    static void paint(QPainter& painter, const QPointF& topLeft, const std::optional<QString>& status);

    QSize sizeHint() const override { return sizeFor(m_status); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QString> m_status;
};
