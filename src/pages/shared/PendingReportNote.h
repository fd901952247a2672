#pragma once

#include <QWidget>

class PlainLabel;

// The pale blue note that says delivery reports are still outstanding: a
// clock and the text, across the full width.
class PendingReportNote : public QWidget
{
    Q_OBJECT
public:
    explicit PendingReportNote(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlainLabel* m_text;
};
