#pragma once
// frmAccount ("Account Management"): the six balances and the four banking operations with their
// amount prompt. The window shows an AccountWindowModel and forwards every click to the banking
// operations; "&Liquidate Contracts" is there only when a margin call or an order's banking offer
// opened the window.

#include <QDialog>

#include "accounts/banking.h"

struct Session;
class Shell;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class AccountDialog : public QDialog {
    Q_OBJECT

  public:
    AccountDialog(Session& session, Shell& shell, bool withLiquidateButton, QWidget* parent);
    const AccountWindowModel& Model() const { return w_; }

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Refresh();
    void Render();
    // The height that shows the prompt and the margin call only while they are visible.
    int FittingHeight(int forWidth);
    void Begin(int kind);

    Session& s_;
    Shell& shell_;
    AccountWindowModel w_;
    QLabel* lblMarginCall_;
    QTableWidget* grdInfo_;
    QPushButton* operation_[5] = {};  // 1..4 by BankingOperation
    int prompted_ = 0;                // the operation whose amount the prompt asks for
    QFrame* rctPrompt_;
    QLabel* lblPrompt_;
    QLineEdit* txtAmount_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdLiquidate_;
    QPushButton* cmdClose_;
};
