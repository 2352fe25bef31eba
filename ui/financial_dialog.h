#pragma once
// frmFinancial ("Financial Position"): the fourteen statement lines in total and per unit. A new
// window is made at every opening and its figures are recomputed each time it becomes active.

#include <QDialog>

#include "accounts/statement.h"

struct Session;
class QLineEdit;
class QTableWidget;

class FinancialDialog : public QDialog {
    Q_OBJECT

  public:
    FinancialDialog(const Session& session, QWidget* parent);
    const FinancialPositionModel& Model() const { return w_; }

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void Activate();
    void Render();

    const Session& s_;
    FinancialPositionModel w_;
    QLineEdit* txtProductionAmount_;
    QTableWidget* grdInfo_;
};
