#pragma once
// The ports: everything the simulation needs from the player and the windows. The desktop program
// implements them with Qt; tests and the scripted runner implement them with scripts and records.

#include <string>
#include <vector>

class Canvas;

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Ok, Yes, No };

inline constexpr const char* kAppTitle = "FarmRisk";

// What the market data panel of the main window shows for the day on display.
struct MarketPanel {
    std::string sDate;  // "ddd m/d/yy"
    bool bValuesVisible = false;
    std::string sOpen, sHigh, sLow, sClose, sCash, sVolume, sOpenInterest;
};

class Shell {
  public:
    virtual ~Shell() = default;

    // A message box; returns the button pressed.
    virtual MsgAnswer Message(const std::string& text, MsgIcon icon = MsgIcon::None,
                              MsgButtons buttons = MsgButtons::Ok,
                              MsgAnswer defaultButton = MsgAnswer::Ok,
                              const std::string& title = kAppTitle) = 0;

    // Modal windows: each call returns when the window has closed.
    virtual void ShowIntroduction() = 0;
    // Fills the player's names, then the code-word check. False when the player closed the login
    // instead and chose to quit FarmRisk.
    virtual bool ShowLogin() = 0;
    virtual void ShowCommodityChoice() = 0;  // grain or livestock, then the random commodity rule
    virtual void ShowAccountWindow(bool withLiquidateButton) = 0;
    virtual void ShowTradingLog() = 0;
    virtual void ShowOrderForm() = 0;
    virtual void ShowFinancialPosition() = 0;
    virtual void ShowPrintOptions() = 0;
    // Modeless report window with its previous-reports text.
    virtual void ShowReportWindow(const std::string& reportText, const std::string& previous) = 0;

    // Main window: the contract selector.
    virtual void ContractSelectorClear() = 0;
    virtual void ContractSelectorAdd(const std::string& text, int itemData) = 0;
    // Selecting an entry displays that contract (the window calls ChangeContract).
    virtual void ContractSelectorSelect(int index) = 0;

    // Main window: the price graph and its panel.
    virtual Canvas& GraphCanvas() = 0;
    virtual void SetGraphScroll(int position, int maximum) = 0;  // must not trigger a redraw
    virtual void ShowMarketPanel(const MarketPanel& panel) = 0;
    // Hide the graph, panels and scroll bar (start-up look) or reveal them (timer tick).
    virtual void SetMainControlsVisible(bool visible) = 0;
    virtual void EnableRevealTimer() = 0;

    // Loading message and busy pointer.
    virtual void ShowLoadingMessage(const std::string& text) = 0;
    virtual void HideLoadingMessage() = 0;
    virtual void SetBusy(bool busy) = 0;

    // Data installation check of the data directory; returns false when the player chose to stop.
    virtual bool CheckDataInstallation(const std::string& dataPath) = 0;

    // Close the account window (if open) and then the main window; the exit dialogue follows.
    virtual void CloseMainWindow() = 0;

    // The exit dialogue's questions once the crop is sold: a yes/no question whose box also offers
    // the season review. The review only shows figures, so the answer is the question's alone; a
    // shell without windows asks the plain question.
    virtual MsgAnswer AskOfferingReview(const std::string& text, MsgAnswer defaultButton,
                                        const std::string& title) {
        return Message(text, MsgIcon::None, MsgButtons::YesNo, defaultButton, title);
    }

    // A window tells what the player did in it, in the words of a season script's window action
    // ("deposit 1000", "liquidate 2"), for the session journal.
    virtual void WindowAction(const std::vector<std::string>& words) { (void)words; }
};
