#pragma once
// A shell with no player and no windows: messages are answered with their default button, windows
// open and close at once, the graph draws nothing. Headless tools derive from it and override what
// they need.

#include "core/canvas.h"
#include "core/shell.h"

class NullShell : public Shell {
  public:
    MsgAnswer Message(const std::string&, MsgIcon, MsgButtons buttons, MsgAnswer defaultButton,
                      const std::string&) override {
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : defaultButton;
    }
    void ShowIntroduction() override {}
    void ShowLogin() override {}
    void ShowCommodityChoice() override {}
    void ShowAccountWindow(bool) override {}
    void ShowTradingLog() override {}
    void ShowOrderForm() override {}
    void ShowFinancialPosition() override {}
    void ShowPrintOptions() override {}
    void ShowReportWindow(const std::string&, const std::string&) override {}
    void ContractSelectorClear() override {}
    void ContractSelectorAdd(const std::string&, int) override {}
    void ContractSelectorSelect(int) override {}
    Canvas& GraphCanvas() override { return canvas_; }
    void SetGraphScroll(int, int) override {}
    void ShowMarketPanel(const MarketPanel&) override {}
    void SetMainControlsVisible(bool) override {}
    void EnableRevealTimer() override {}
    void ShowLoadingMessage(const std::string&) override {}
    void HideLoadingMessage() override {}
    void SetBusy(bool) override {}
    bool CheckDataInstallation(const std::string&) override { return true; }
    void CloseMainWindow() override {}

  private:
    NullCanvas canvas_;
};
