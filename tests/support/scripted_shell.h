#pragma once
// A Shell for tests: questions are answered from a queue, every message is recorded with its text,
// icon, buttons and title, and the modal windows are callbacks the test supplies.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/shell.h"

struct RecordedMessage {
    std::string text;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    MsgAnswer defaultButton = MsgAnswer::Ok;
    std::string title;
    MsgAnswer answer = MsgAnswer::Ok;
};

class ScriptedShell : public Shell {
  public:
    // Answers for Yes/No questions, used in order. A question with no queued answer fails the test.
    std::deque<MsgAnswer> answers;
    std::vector<RecordedMessage> messages;

    std::function<void()> onIntroduction;
    std::function<void()> onLogin;
    std::function<void()> onCommodityChoice;
    std::function<void(bool)> onAccountWindow;
    std::function<void()> onTradingLog;
    std::function<void()> onOrderForm;
    std::function<void()> onFinancialPosition;
    std::function<void()> onPrintOptions;
    std::function<void(int)> onContractSelected;  // the main window's ChangeContract
    std::function<bool(const std::string&)> onDataInstallation;

    std::vector<std::pair<std::string, int>> selectorItems;
    int selectorIndex = -1;
    int scrollPosition = 0, scrollMaximum = 0;
    MarketPanel panel;
    std::string loadingText;
    bool loadingVisible = false;
    bool busy = false;
    bool mainControlsVisible = false;
    bool revealTimerEnabled = false;
    int mainWindowClosed = 0;
    int accountWindowOpened = 0;
    std::string reportText, previousReports;
    int reportWindowShown = 0;
    NullCanvas canvas;
    Canvas* graphCanvas = &canvas;  // a test may draw on a recording canvas instead

    MsgAnswer Message(const std::string& text, MsgIcon icon, MsgButtons buttons,
                      MsgAnswer defaultButton, const std::string& title) override;
    void ShowIntroduction() override {
        if (onIntroduction) onIntroduction();
    }
    void ShowLogin() override {
        if (onLogin) onLogin();
    }
    void ShowCommodityChoice() override {
        if (onCommodityChoice) onCommodityChoice();
    }
    void ShowAccountWindow(bool withLiquidate) override {
        ++accountWindowOpened;
        if (onAccountWindow) onAccountWindow(withLiquidate);
    }
    void ShowTradingLog() override {
        if (onTradingLog) onTradingLog();
    }
    void ShowOrderForm() override {
        if (onOrderForm) onOrderForm();
    }
    void ShowFinancialPosition() override {
        if (onFinancialPosition) onFinancialPosition();
    }
    void ShowPrintOptions() override {
        if (onPrintOptions) onPrintOptions();
    }
    void ShowReportWindow(const std::string& text, const std::string& previous) override {
        ++reportWindowShown;
        reportText = text;
        previousReports = previous;
    }
    void ContractSelectorClear() override {
        selectorItems.clear();
        selectorIndex = -1;
    }
    void ContractSelectorAdd(const std::string& text, int data) override {
        selectorItems.emplace_back(text, data);
    }
    void ContractSelectorSelect(int index) override;
    Canvas& GraphCanvas() override { return *graphCanvas; }
    void SetGraphScroll(int position, int maximum) override {
        scrollPosition = position;
        scrollMaximum = maximum;
    }
    void ShowMarketPanel(const MarketPanel& p) override { panel = p; }
    void SetMainControlsVisible(bool visible) override { mainControlsVisible = visible; }
    void EnableRevealTimer() override { revealTimerEnabled = true; }
    void ShowLoadingMessage(const std::string& text) override {
        loadingText = text;
        loadingVisible = true;
    }
    void HideLoadingMessage() override { loadingVisible = false; }
    void SetBusy(bool b) override { busy = b; }
    bool CheckDataInstallation(const std::string& path) override {
        return onDataInstallation ? onDataInstallation(path) : true;
    }
    void CloseMainWindow() override { ++mainWindowClosed; }

    // Texts of all recorded messages, in order.
    std::vector<std::string> Texts() const;
    bool Saw(const std::string& text) const;
};
