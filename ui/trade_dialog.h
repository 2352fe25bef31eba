#pragma once
// frmTrade ("Trade"): the order form. Side, kind, contract month, strike and quantity are chosen
// here; the order itself is validated, priced, confirmed and traded by the order entry operations.

#include <QDialog>
#include <functional>

#include "trading/order_entry.h"

struct Session;
class Shell;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

class TradeDialog : public QDialog {
    Q_OBJECT

  public:
    TradeDialog(Session& session, Shell& shell, QWidget* parent);
    const OrderForm& Form() const { return form_; }

  public slots:
    // "Close", Esc and the close box: asks before a chosen side is thrown away.
    void reject() override;

  private:
    // Runs choose when the option is chosen: clicked, or checked by an assistive technology.
    void OnChosen(QRadioButton* option, std::function<void()> choose);
    void Render();
    void FillStrikes();

    Session& s_;
    Shell& shell_;
    OrderForm form_;
    QListWidget* lstContract_;
    QListWidget* lstStrike_;
    QLabel* lblStrike_;
    QLineEdit* txtQuantity_;
    QRadioButton *optBuy_, *optSell_, *optFutures_, *optCall_, *optPut_;
    bool rendering_ = false;                // the window shows the form's kind
    QRadioButton* toggledAlone_ = nullptr;  // checked with no click seen yet
};
