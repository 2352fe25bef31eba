#pragma once
// frmContract ("Trading Log"): every position with its filters, and the liquidation of an open
// position or the exercise of a bought option chosen from the table.

#include <QDialog>

#include "trading/trading_log.h"

struct Session;
class Shell;
class QCheckBox;
class QPushButton;
class QTableView;
class TradingLogTableModel;

class TradingLogDialog : public QDialog {
    Q_OBJECT

  public:
    TradingLogDialog(Session& session, Shell& shell, QWidget* parent);
    const TradingLog& Log() const { return log_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Fill();
    void ClickRow(int row);
    void Render();

    Session& s_;
    Shell& shell_;
    TradingLog log_;
    TradingLogTableModel* model_;
    QTableView* grdContract_;
    QCheckBox *chkFutures_, *chkOptions_, *chkOpen_, *chkClosed_;
    QPushButton *cmdLiquidate_, *cmdExercise_, *cmdClose_;
};
