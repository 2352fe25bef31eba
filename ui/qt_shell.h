#pragma once
// The ports implemented with Qt widgets: message boxes, the modal windows, the main window's
// selector, graph surface, scroll bar and panels, the loading notice and the busy pointer.

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/shell.h"

struct Session;
struct SeasonResult;
class SeasonJournal;
class MainWindow;
class LoadingWindow;
class ReportWindow;
class QDialog;
class QWidget;

class QtShell : public Shell {
  public:
    QtShell(Session& session, MainWindow* mainWindow);
    ~QtShell() override;

    MsgAnswer Message(const std::string& text, MsgIcon icon, MsgButtons buttons,
                      MsgAnswer defaultButton, const std::string& title) override;
    MsgAnswer AskOfferingReview(const std::string& text, MsgAnswer defaultButton,
                                const std::string& title) override;
    void ShowIntroduction() override;
    bool ShowLogin() override;
    void ShowCommodityChoice() override;
    void ShowAccountWindow(bool withLiquidateButton) override;
    void ShowTradingLog() override;
    void ShowOrderForm() override;
    void ShowFinancialPosition() override;
    void ShowPrintOptions() override;
    void ShowReportWindow(const std::string& reportText, const std::string& previous) override;
    void ContractSelectorClear() override;
    void ContractSelectorAdd(const std::string& text, int itemData) override;
    void ContractSelectorSelect(int index) override;
    Canvas& GraphCanvas() override;
    void SetGraphScroll(int position, int maximum) override;
    void ShowMarketPanel(const MarketPanel& panel) override;
    void SetMainControlsVisible(bool visible) override;
    void EnableRevealTimer() override;
    void ShowLoadingMessage(const std::string& text) override;
    void HideLoadingMessage() override;
    void SetBusy(bool busy) override;
    bool CheckDataInstallation(const std::string& dataPath) override;
    void CloseMainWindow() override;
    void WindowAction(const std::vector<std::string>& words) override;

    // The session journal the answers, the logins and the windows' actions go to; none: the
    // season is not recorded.
    void SetJournal(SeasonJournal* journal) { journal_ = journal; }

    // The print options window belongs to the printing side; it registers itself here.
    void SetPrintOptionsWindow(std::function<void(QWidget* parent)> open) {
        printOptions_ = std::move(open);
    }
    // The season review the exit dialogue's questions offer once the crop is sold.
    // rows gives the review's rows for its printed page.
    void SetSeasonReview(std::function<void(QWidget* parent)> show,
                         std::function<std::vector<SeasonResult>()> rows) {
        seasonReview_ = std::move(show);
        reviewRows_ = std::move(rows);
    }
    // For benchmarks and unattended runs: answers messages instead of showing them. Return
    // nothing to show the message box after all.
    using MessageAnswerer = std::function<std::optional<MsgAnswer>(
        const std::string& text, MsgIcon icon, MsgButtons buttons, const std::string& title)>;
    void SetMessageAnswerer(MessageAnswerer answerer) { answerer_ = std::move(answerer); }
    // Called as the engine raises a message or question, before it shows (an advance ends then,
    // and its progress window goes first, so it never covers what the engine says).
    void SetBeforeMessage(std::function<void()> before) { beforeMessage_ = std::move(before); }
    // Closes the report windows and any open dialog: the program is ending.
    void CloseOtherWindows();
    ReportWindow* Reports() const { return report_; }
    // How many messages and questions the engine has raised so far.
    int MessagesRaised() const { return messages_; }

  private:
    // The window a message or dialog belongs over: the open modal dialog, else the main window.
    QWidget* DialogParent() const;

    Session& s_;
    MainWindow* main_;
    LoadingWindow* loading_ = nullptr;
    ReportWindow* report_ = nullptr;
    QPointer<QDialog> accountWindow_;
    std::function<void(QWidget*)> printOptions_;
    std::function<void(QWidget*)> seasonReview_;
    std::function<std::vector<SeasonResult>()> reviewRows_;
    MessageAnswerer answerer_;
    std::function<void()> beforeMessage_;
    int busyDepth_ = 0;
    int messages_ = 0;

    // The windows open now, innermost last, each with what the player did there so far.
    struct OpenWindow {
        const char* kind;
        std::vector<std::vector<std::string>> actions;
    };
    // Runs the window and journals what was done in it as the script's 'when' line.
    void Recorded(const char* kind, const std::function<void()>& show);
    SeasonJournal* journal_ = nullptr;
    std::vector<OpenWindow> windows_;
};
