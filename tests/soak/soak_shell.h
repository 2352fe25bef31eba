#pragma once
// The shell of the random-play soak: every question is answered at random (or as the player
// forces it), every message is kept for the step that raised it, and the modal windows are
// callbacks in which the player acts at random.

#include <functional>
#include <string>
#include <vector>

#include "core/null_shell.h"
#include "soak/typed_texts.h"

struct SeenMessage {
    std::string text;
    std::string title;
    MsgIcon icon = MsgIcon::None;
    bool question = false;
    MsgAnswer answer = MsgAnswer::Ok;
};

class SoakShell : public NullShell {
  public:
    explicit SoakShell(SoakRandom& rng) : rng_(rng) {}

    // Messages since the player last cleared them.
    std::vector<SeenMessage> seen;
    // Answers to give before any random one, in order.
    std::vector<MsgAnswer> forced;
    double yesChance = 0.5;
    long messages = 0;

    std::function<void()> onLogin, onCommodityChoice, onTradingLog, onOrderForm, onPrintOptions;
    std::function<void(bool)> onAccountWindow;
    int mainWindowCloses = 0;
    std::vector<std::string> selector;

    MsgAnswer Message(const std::string& text, MsgIcon icon, MsgButtons buttons, MsgAnswer,
                      const std::string& title) override {
        ++messages;
        SeenMessage m{text, title, icon, buttons == MsgButtons::YesNo, MsgAnswer::Ok};
        if (m.question) {
            if (!forced.empty()) {
                m.answer = forced.front();
                forced.erase(forced.begin());
            } else {
                // Giving up a season is rarer than any other answer, so seasons run their course.
                const bool givingUp = text.rfind("You appear to be stuck", 0) == 0;
                m.answer = Chance(rng_, givingUp ? yesChance / 3 : yesChance) ? MsgAnswer::Yes
                                                                              : MsgAnswer::No;
            }
        }
        if (seen.size() < 10000) seen.push_back(m);
        return m.answer;
    }
    void ShowLogin() override {
        if (onLogin) onLogin();
    }
    void ShowCommodityChoice() override {
        if (onCommodityChoice) onCommodityChoice();
    }
    void ShowAccountWindow(bool withLiquidate) override {
        if (onAccountWindow) onAccountWindow(withLiquidate);
    }
    void ShowTradingLog() override {
        if (onTradingLog) onTradingLog();
    }
    void ShowOrderForm() override {
        if (onOrderForm) onOrderForm();
    }
    void ShowPrintOptions() override {
        if (onPrintOptions) onPrintOptions();
    }
    void ContractSelectorClear() override { selector.clear(); }
    void ContractSelectorAdd(const std::string& text, int) override { selector.push_back(text); }
    void CloseMainWindow() override { ++mainWindowCloses; }

    // The question whose text begins with `start` among the messages seen, if it was asked.
    const SeenMessage* Asked(const std::string& start) const {
        for (const auto& m : seen)
            if (m.question && m.text.rfind(start, 0) == 0) return &m;
        return nullptr;
    }
    bool Saw(const std::string& text) const {
        for (const auto& m : seen)
            if (m.text == text) return true;
        return false;
    }

  private:
    SoakRandom& rng_;
};
