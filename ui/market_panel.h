#pragma once
// pnlTop: the market data of the day on display, with the contract selector. Each row's colour
// matches its series on the graph: close black, cash red, volume blue, open interest purple.

#include <QFrame>

#include "core/shell.h"

class QComboBox;
class QLabel;

class MarketPanelWidget : public QFrame {
    Q_OBJECT

  public:
    explicit MarketPanelWidget(QWidget* parent = nullptr);
    QComboBox* ContractSelector() const { return cboContract_; }
    void Show(const MarketPanel& panel);

  protected:
    // The figures' fixed-pitch font is looked up at the panel's first showing: the panel is
    // hidden behind the introduction, which has no use for the font.
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* AddRow(class QGridLayout* grid, int row, const char* caption, const char* name,
                   const QColor* colour, bool price, const char* tip);

    QLabel* lblDate_;
    QComboBox* cboContract_;
    QLabel *lblOpen_, *lblHigh_, *lblLow_, *lblClose_, *lblCash_, *lblVolume_, *lblOpenInterest_;
    bool figuresInFixedPitch_ = false;
};
