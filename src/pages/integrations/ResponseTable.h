#pragma once

#include <QList>
#include <QWidget>

class QGridLayout;

// The table of HTTP statuses the public API answers with: the status, what
// it means and what to do. The status column is as wide as its widest cell;
// the other two share the rest and wrap.
class ResponseTable : public QWidget
{
    Q_OBJECT
public:
    struct Row
    {
        QString http;
        QString meaning;
        QString todo;
    };

    static QList<QString> headings();
    static QList<Row> rows();

    explicit ResponseTable(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QGridLayout* m_grid;
};
