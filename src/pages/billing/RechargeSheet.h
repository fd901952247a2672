#pragma once

#include "pages/billing/RechargeStatusView.h"
#include "shell/PageContext.h"

#include <QDialog>
#include <QPointer>

class QScrollArea;
class QVBoxLayout;
class RechargeChoosingView;
class RechargeHeaderBand;
class RechargeSheetModel;

// The recharge sheet the shell presents while its recharge flag is set: the
// header band over the screen of the current phase (loading, choosing, or a
// card order's status). It loads the billing record and the packages when it
// opens. Escape and the close buttons close it; closing it stops whatever it
// was doing (a checkout being prepared opens no browser, a poll stops).
//
// Object names: "rechargeSheet", "rechargeHeader", "rechargeLoading",
// "choosingView", "statusScreen:<phase>".
class RechargeSheet : public QDialog
{
    Q_OBJECT
public:
    RechargeSheet(const PageContext& context, QWidget* parent = nullptr);
    ~RechargeSheet() override;

    RechargeSheetModel& model() const { return *m_model; }
    RechargeHeaderBand* header() const { return m_header; }
    RechargeChoosingView* choosingView() const { return m_choosing; }
    RechargeStatusView* statusView() const { return m_status; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showPhase();
    void refresh();
    void fitHeight();

    RechargeSheetModel* m_model;
    bool m_started = false;
    RechargeHeaderBand* m_header;
    QScrollArea* m_scroll;
    QVBoxLayout* m_screens;
    QWidget* m_loading;
    RechargeChoosingView* m_choosing;
    QPointer<RechargeStatusView> m_status;
};
