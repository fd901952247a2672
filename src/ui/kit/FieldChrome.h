#pragma once

#include <QMargins>
#include <QWidget>

// The shared look of the inputs: the content on #F8FAFC in a rounded
// rectangle (radius 12) with a 1.5-point border, red when invalid, green when
// valid (invalid wins), else slate. Wraps one content widget, which it
// reparents and gives the field font (14 points) and a transparent background.
class FieldChrome : public QWidget
{
    Q_OBJECT
public:
    static inline const QMargins fieldPadding{14, 10, 14, 10};

    explicit FieldChrome(QWidget* content, QWidget* parent = nullptr);
    FieldChrome(QWidget* content, const QMargins& padding, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }

    bool isInvalid() const { return m_invalid; }
    void setInvalid(bool invalid);
    bool isValid() const { return m_valid; }
    void setValid(bool valid);

    QColor borderColor() const;
    static QColor borderColor(bool invalid, bool valid);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_content;
    bool m_invalid = false;
    bool m_valid = false;
};
