#pragma once

#include <QFont>
#include <QWidget>

class PlainLabel;

// A label on the left and its value pushed to the right edge: the label in
// slate 500, the value semibold in slate 800, both in the caller's font and
// shown exactly as given (the recharge receipt, the referral transfer card).
class DetailRow : public QWidget
{
    Q_OBJECT
public:
    DetailRow(const QString& label, const QString& value, const QFont& font, QWidget* parent = nullptr);

    QString label() const;
    QString value() const;

private:
    PlainLabel* m_label;
    PlainLabel* m_value;
};
