#pragma once
// frmMain: the window the whole exercise is played in. The price graph fills the left part; the
// right column holds the market data with the contract selector, the six command buttons and the
// day navigation; the graph's scroll bar in weeks runs under the graph. Every click is forwarded to
// an engine operation.

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/shell.h"
#include "lesson/review.h"
#include "ui/qt_shell.h"

struct Session;
class BlockedCloseFilter;
class FocusReturn;
class JournalFile;
class SeasonJournal;
class GraphWidget;
class MarketPanelWidget;
class QComboBox;
class QFrame;
class QProgressDialog;
class QMenu;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;
class TitlePicture;

class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    explicit MainWindow(Session& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The program start: returns the exit status when the program must end now, or -1 when the
    // first day is on display and the session runs.
    int Start(const std::vector<std::string>& args, const std::string& currentDirectory,
              std::uint64_t seed);

    QtShell& Shell() { return shell_; }
    // The graph, the contract selector and the week scroll bar, built (hidden) at the first
    // call when the introduction has not needed them yet.
    GraphWidget* Graph();
    QComboBox* ContractSelector();
    QScrollBar* GraphScrollBar();
    void ShowMarketPanel(const MarketPanel& panel);
    // Hidden: only the title picture shows (start-up and restart look).
    void SetControlsVisible(bool visible);
    void StartRevealTimer();
    // True while the start dialogs run: at the program start and at a restart.
    bool Starting() const { return starting_; }

    // The season is saved as it is played to the journal at path: a new one, or with keep the
    // resumed journal continued after its first keep bytes. False, the player told, when the
    // file cannot be written.
    bool EnableJournal(const std::string& path, std::size_t keep = 0);
    // The session replayed from a journal is the window's: its contracts, graph and panels shown.
    void ShowResumedSeason();
    // File, Save Season As: a copy of the season's journal at path, for handing in; false, the
    // player told why, when it cannot be written.
    bool SaveSeasonCopy(const QString& path);
    // File, Open Season: the program's replay of the season file at path, or with an empty path
    // its own choice of one.
    void SetSeasonOpener(std::function<void(const QString&)> open) {
        openSeason_ = std::move(open);
    }
    // File, Recent Seasons: path first among the last few seasons opened or saved.
    void RememberSeason(const QString& path);
    static constexpr int kRecentSeasons = 5;
    // The season's journal is complete: written to its end and marked closed.
    void CloseJournal();
    // Up to `days` Next Day presses, each journalled as its own, ending at the first message or
    // question the engine raises, at a day that does not move, or at the progress window's Stop.
    void Advance(int days);
    // The first day of the season on display, for its review (a season opened or resumed from
    // a journal); nullptr when the journal never showed it.
    void SetSeasonStart(const Session* firstDay);
    // Summaries, Season Review: the review over the window `over`, or when it comes.
    void ShowSeasonReview(QWidget* over);

  signals:
    // A press of an advance has been made: `done` of the advance's presses so far.
    void dayAdvanced(int done);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildMenu();
    // The graph, the market panel, the command and navigation panels and the scroll bar.
    void BuildControls();
    std::vector<QWidget*> Controls() const;
    QFrame* BuildCommandPanel();
    QFrame* BuildNavigationPanel();
    void OnSurfaceRecreated();
    void OnContractChosen(int index);
    void OnScrollChanged(int weeks);
    void OnGraphReleased(int x);
    void OnGraphKey(int key);
    void OpenBank();
    void OpenTrade();
    void OpenPrint();
    // The review's Print button: the print window over the review, its review page chosen.
    void PrintSeasonReview(QWidget* over);
    // Closes everything and leaves the event loop with that status.
    void EndProgram(int status);
    // A player action: recorded in the journal with its day, its answers and its windows.
    void Act(std::vector<std::string> words, const std::function<void()>& action);
    void CheckJournal();
    // The graph's description for a screen reader: the day's figures and its marks.
    void DescribeGraph();
    void ShowNewMarks();
    void TellJournalFailed();
    // Actions, Advance To: the dialog's day or number of days, then the advance.
    void AdvanceTo();
    void SaveSeasonAs();
    static constexpr int kTradingDaysInAWeek = 5;

    Session& s_;
    QtShell shell_;
    TitlePicture* image1_ = nullptr;
    GraphWidget* pctGraph_ = nullptr;
    MarketPanelWidget* pnlTop_ = nullptr;
    QFrame* pnlMiddle_ = nullptr;
    QFrame* pnlBottom_ = nullptr;
    QFrame* pnlFill_ = nullptr;
    QScrollBar* scrGraph_ = nullptr;
    QString daySummary_;
    QTimer* timTimer_ = nullptr;
    FocusReturn* focusReturn_ = nullptr;
    std::unique_ptr<BlockedCloseFilter> closeBox_;
    bool starting_ = false;
    bool closing_ = false;
    bool acting_ = false;
    QProgressDialog* progress_ = nullptr;  // while an advance runs
    std::unique_ptr<JournalFile> journalFile_;
    std::unique_ptr<SeasonJournal> journal_;
    std::function<void(const QString&)> openSeason_;
    QMenu* recent_ = nullptr;
    void FillRecentSeasons();
    SeasonReviewSource review_;
};
