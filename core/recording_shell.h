#pragma once
// A shell without windows that keeps every message it shows and leaves the rest to its owner: who
// answers the questions (an answer policy), what each modal window does (a callback) and what the
// main window was last told (kept for a look afterwards). The scripted runner, the tests, the soak
// and the fuzzers are each this shell with their own policy and callbacks.

#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <utility>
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

    bool IsQuestion() const { return buttons == MsgButtons::YesNo; }
};

// Decides the answer to a Yes/No question; a plain message is always answered Ok.
using AnswerPolicy = std::function<MsgAnswer(const RecordedMessage& question)>;

// The default button of every question, as a player who only presses Enter.
AnswerPolicy DefaultButtonAnswers();

class RecordingShell : public Shell {
  public:
    RecordingShell() = default;
    RecordingShell(const RecordingShell&) = delete;
    RecordingShell& operator=(const RecordingShell&) = delete;

    // Answers given in advance, used first and in order; `otherwise` answers once they run out.
    std::deque<MsgAnswer> answers;
    AnswerPolicy otherwise = DefaultButtonAnswers();
    // Told of every message as it is shown, before it is answered.
    std::function<void(const RecordedMessage&)> onMessage;

    // The messages shown since the owner last cleared them, at most `keep` of them (a long run
    // counts the rest without keeping them), and the count of every message ever shown.
    std::vector<RecordedMessage> messages;
    std::size_t keep = std::numeric_limits<std::size_t>::max();
    long shown = 0;

    std::function<void()> onIntroduction;
    std::function<void()> onLogin;
    bool quitAtLogin = false;  // the player closes the login instead and confirms quitting
    std::function<void()> onCommodityChoice;
    std::function<void(bool)> onAccountWindow;
    std::function<void()> onTradingLog;
    std::function<void()> onOrderForm;
    std::function<void()> onFinancialPosition;
    std::function<void()> onPrintOptions;
    std::function<void(const std::string&, const std::string&)> onReportWindow;
    std::function<void(int)> onContractSelected;  // the main window's ChangeContract
    std::function<bool(const std::string&)> onDataInstallation;
    std::function<void()> onMainWindowClosed;

    // What the main window was told, and how often each window opened.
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
    void ShowIntroduction() override { Call(onIntroduction); }
    bool ShowLogin() override {
        Call(onLogin);
        return !quitAtLogin;
    }
    void ShowCommodityChoice() override { Call(onCommodityChoice); }
    void ShowAccountWindow(bool withLiquidate) override {
        ++accountWindowOpened;
        if (onAccountWindow) onAccountWindow(withLiquidate);
    }
    void ShowTradingLog() override { Call(onTradingLog); }
    void ShowOrderForm() override { Call(onOrderForm); }
    void ShowFinancialPosition() override { Call(onFinancialPosition); }
    void ShowPrintOptions() override { Call(onPrintOptions); }
    void ShowReportWindow(const std::string& text, const std::string& previous) override;
    void ContractSelectorClear() override {
        selectorItems.clear();
        selectorIndex = -1;
    }
    void ContractSelectorAdd(const std::string& text, int data) override {
        selectorItems.emplace_back(text, data);
    }
    void ContractSelectorSelect(int index) override {
        selectorIndex = index;
        if (onContractSelected) onContractSelected(index);
    }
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
    void CloseMainWindow() override {
        ++mainWindowClosed;
        Call(onMainWindowClosed);
    }

    // Texts of the kept messages, in order.
    std::vector<std::string> Texts() const;
    // Whether a kept message reads exactly `text`.
    bool Saw(const std::string& text) const;
    // The first kept question whose text begins with `start`, or nullptr.
    const RecordedMessage* Asked(const std::string& start) const;

  private:
    static void Call(const std::function<void()>& f) {
        if (f) f();
    }
};
