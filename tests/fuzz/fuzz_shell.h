#pragma once
// A shell for fuzzing: every message is swallowed and every question answered at random from the
// input, so the engine's paths are explored without a window.

#include "core/canvas.h"
#include "core/shell.h"

class FuzzShell : public Shell {
  public:
    bool answerYes = false;
    int messages = 0;
    NullCanvas canvas;

    MsgAnswer Message(const std::string&, MsgIcon, MsgButtons buttons, MsgAnswer,
                      const std::string&) override {
        ++messages;
        if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
        answerYes = !answerYes;
        return answerYes ? MsgAnswer::Yes : MsgAnswer::No;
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
    Canvas& GraphCanvas() override { return canvas; }
    void SetGraphScroll(int, int) override {}
    void ShowMarketPanel(const MarketPanel&) override {}
    void SetMainControlsVisible(bool) override {}
    void EnableRevealTimer() override {}
    void ShowLoadingMessage(const std::string&) override {}
    void HideLoadingMessage() override {}
    void SetBusy(bool) override {}
    bool CheckDataInstallation(const std::string&) override { return true; }
    void CloseMainWindow() override {}
};
