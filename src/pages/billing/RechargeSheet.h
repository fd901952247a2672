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
// While choosing, the method's main button stays in a footer under the
// scrolling body; the sheet keeps inside the window it covers (SheetFit).
//
// Object names: "rechargeSheet", "rechargeHeader", "rechargeLoading",
// "choosingView", "rechargeFooter", "statusScreen:<phase>".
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
    QSize wantedSize() const;

    RechargeSheetModel* m_model;
    bool m_started = false;
    RechargeHeaderBand* m_header;
    QScrollArea* m_scroll;
    QWidget* m_footer;
    QVBoxLayout* m_screens;
    QWidget* m_loading;
    RechargeChoosingView* m_choosing;
    QPointer<RechargeStatusView> m_status;
};
