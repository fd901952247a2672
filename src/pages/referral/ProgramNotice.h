#pragma once

#include <QWidget>

class PlainLabel;

// The amber notice above the hero while the account earns no commissions:
// why (earnings not enabled on the account, or the programme paused).
class ProgramNotice : public QWidget
{
    Q_OBJECT
public:
    explicit ProgramNotice(QWidget* parent = nullptr);

    void setProgramEnabled(bool programEnabled);
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlainLabel* m_text;
};
