#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "accounts/banking.h"
#include "accounts/statement.h"
#include "core/format.h"
#include "core/graph.h"
#include "core/session_state.h"
#include "lesson/graph_marks.h"
#include "reports/viewer.h"
#include "season/day_advance.h"
#include "season/journal.h"
#include "season/journal_file.h"
#include "season/marketing.h"
#include "season/startup.h"
#include "trading/order_entry.h"
#include "ui/about_dialog.h"
#include "ui/accessible.h"
#include "ui/advance_dialog.h"
#include "ui/blocked_close.h"
#include "ui/calculator.h"
#include "ui/focus_return.h"
#include "ui/graph_widget.h"
#include "ui/help_dialog.h"
#include "ui/lesson_windows.h"
#include "ui/login_dialog.h"
#include "ui/market_panel.h"
#include "ui/print_window.h"
#include "ui/qt_text.h"
#include "ui/title_picture.h"

namespace {
// The right-hand column is as wide as the designed panels allow for today's fonts.
constexpr int kColumnWidth = 148;
// The reveal timer of the start-up look: two seconds of the title picture before the graph and
// panels. FARMRISK_REVEAL_MS sets another delay (the window tests shorten it, or they would spend
// most of their time looking at the picture).
constexpr int kRevealMilliseconds = 2000;
int RevealMilliseconds() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("FARMRISK_REVEAL_MS", &ok);
    return ok && ms >= 0 && ms <= 60000 ? ms : kRevealMilliseconds;
}

QFrame* Panel(const char* name, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);
    return panel;
}

// scrGraph: weeks of the graph. Left and Right step a week earlier and later (a plain horizontal
// scroll bar turns them round, as its controls are inverted for the mouse wheel).
class WeekScrollBar : public QScrollBar {
  public:
    explicit WeekScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
        setFocusPolicy(Qt::StrongFocus);  // the weeks can be stepped from the keyboard
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            if (event->key() == Qt::Key_Left) {
                triggerAction(SliderSingleStepSub);
                return;
            }
            if (event->key() == Qt::Key_Right) {
                triggerAction(SliderSingleStepAdd);
                return;
            }
        }
        QScrollBar::keyPressEvent(event);
    }
};

QPushButton* CommandButton(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}
}  // namespace

MainWindow::MainWindow(Session& session, QWidget* parent)
    : QMainWindow(parent), s_(session), shell_(session, this) {
    setObjectName("frmMain");
    setWindowTitle("FarmRisk");

    image1_ = new TitlePicture(this);
    setCentralWidget(image1_);

    shell_.SetSeasonReview([this](QWidget* over) { ShowSeasonReview(over); },
                           [this] { return review_.Rows(s_); });

    timTimer_ = new QTimer(this);
    timTimer_->setObjectName("timTimer");
    timTimer_->setInterval(RevealMilliseconds());
    // One reveal per start: a timer left running would uncover the old season's graph and panel
    // behind the introduction of a restart.
    timTimer_->setSingleShot(true);
    connect(timTimer_, &QTimer::timeout, this, [this] { SetControlsVisible(true); });

    focusReturn_ = new FocusReturn(this);
    closeBox_ = std::make_unique<BlockedCloseFilter>(this);
    BuildMenu();
    // The graph surface of the designed window (522 by 435 pixels) beside the right-hand column,
    // over the week scroll bar: the window has its size before the graph and panels are built.
    const int scrollBarHeight = QScrollBar(Qt::Horizontal).sizeHint().height();
    resize(522 + kColumnWidth, 435 + scrollBarHeight + menuBar()->sizeHint().height());
    move(5, 38);
}

void MainWindow::BuildControls() {
    if (pctGraph_) return;
    // Built hidden, at the first need of them (the season's first day being loaded, a resume,
    // the reveal): the introduction and the login show only the title picture behind them.
    auto* grid = new QGridLayout(image1_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    pctGraph_ = new GraphWidget(image1_);
    pnlTop_ = new MarketPanelWidget(image1_);
    pnlMiddle_ = BuildCommandPanel();
    pnlBottom_ = BuildNavigationPanel();
    scrGraph_ = new WeekScrollBar(image1_);
    scrGraph_->setObjectName("scrGraph");
    scrGraph_->setPageStep(4);  // the large step is four weeks
    scrGraph_->setRange(0, 0);
    NameForReader(scrGraph_, "Graph weeks");
    Explain(scrGraph_, "Moves the graph a week at a time through the contract's life");
    // Below the day navigation the column is a plain panel: on a tall window the market data and
    // the buttons stay together at the top instead of the buttons sinking to the foot.
    pnlFill_ = Panel("pnlFill", image1_);
    for (QWidget* w : {static_cast<QWidget*>(pnlTop_), static_cast<QWidget*>(pnlMiddle_),
                       static_cast<QWidget*>(pnlBottom_), static_cast<QWidget*>(pnlFill_)}) {
        w->setFixedWidth(kColumnWidth);
    }
    // Hidden before the layout takes them in: on a window already on the screen the layout
    // would show them at once.
    for (QWidget* w : Controls()) w->setVisible(false);
    // The week scroll bar runs under the graph, as wide as the weeks it moves through.
    grid->addWidget(pctGraph_, 0, 0, 4, 1);
    grid->addWidget(scrGraph_, 4, 0);
    grid->addWidget(pnlTop_, 0, 1);
    grid->addWidget(pnlMiddle_, 1, 1);
    grid->addWidget(pnlBottom_, 2, 1);
    grid->addWidget(pnlFill_, 3, 1, 2, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);

    connect(pctGraph_, &GraphWidget::surfaceRecreated, this, &MainWindow::OnSurfaceRecreated);
    connect(pctGraph_, &GraphWidget::released, this, &MainWindow::OnGraphReleased);
    connect(pctGraph_, &GraphWidget::dayKeyPressed, this, &MainWindow::OnGraphKey);
    pctGraph_->SetReadoutSources(
        [this](int x, int y) {
            return s_.gbGraphReady && s_.giContracts > 0 ? ReadoutAt(s_, x, y) : GraphReadout{};
        },
        [this] {
            return s_.gbGraphReady && s_.giContracts > 0 ? ReadoutOfDay(s_, s_.gvDateCurrent)
                                                         : GraphReadout{};
        });
    pctGraph_->SetMarksSource([this] {
        return s_.gbGraphReady && s_.giContracts > 0 ? PlaceGraphMarks(s_, MainGraphMarks(s_))
                                                     : std::vector<PlacedGraphMark>{};
    });
    connect(pnlTop_->ContractSelector(), &QComboBox::activated, this,
            &MainWindow::OnContractChosen);
    connect(scrGraph_, &QScrollBar::valueChanged, this, &MainWindow::OnScrollChanged);
}

std::vector<QWidget*> MainWindow::Controls() const {
    return {pctGraph_, pnlTop_, pnlMiddle_, pnlBottom_, pnlFill_, scrGraph_};
}

GraphWidget* MainWindow::Graph() {
    BuildControls();
    return pctGraph_;
}

QScrollBar* MainWindow::GraphScrollBar() {
    BuildControls();
    return scrGraph_;
}

MainWindow::~MainWindow() = default;

QComboBox* MainWindow::ContractSelector() {
    BuildControls();
    return pnlTop_->ContractSelector();
}

QFrame* MainWindow::BuildCommandPanel() {
    QFrame* panel = Panel("pnlMiddle", image1_);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(6);
    auto* bank = CommandButton("cmdAccount", "Bank", panel);
    auto* trade = CommandButton("cmdTrade", "Trade", panel);
    auto* market = CommandButton("cmdMarket", "Market", panel);
    auto* status = CommandButton("cmdFinancial", "Status", panel);
    auto* log = CommandButton("cmdContract", "Log", panel);
    auto* exit = CommandButton("cmdExit", "Exit", panel);
    Explain(bank, "Account Management: deposits and withdrawals of margin money, loans");
    Explain(trade, "Buy or sell futures and options");
    Explain(market, "Sell the inventory on the cash market");
    Explain(status, "The financial position of the farm today");
    Explain(log, "The trading log: every position, liquidation and exercise");
    Explain(exit, "End the exercise");
    grid->addWidget(bank, 0, 0);
    grid->addWidget(trade, 1, 0);
    grid->addWidget(market, 2, 0);
    grid->addWidget(status, 0, 1);
    grid->addWidget(log, 1, 1);
    grid->addWidget(exit, 2, 1);
    connect(bank, &QPushButton::clicked, this, [this] { Act({"bank"}, [this] { OpenBank(); }); });
    connect(trade, &QPushButton::clicked, this,
            [this] { Act({"trade"}, [this] { OpenTrade(); }); });
    connect(market, &QPushButton::clicked, this,
            [this] { Act({"market"}, [this] { MarketInventory(s_, shell_); }); });
    connect(status, &QPushButton::clicked, this,
            [this] { Act({"status"}, [this] { ShowFinancialPosition(s_, shell_); }); });
    connect(log, &QPushButton::clicked, this,
            [this] { Act({"log"}, [this] { shell_.ShowTradingLog(); }); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    return panel;
}

QFrame* MainWindow::BuildNavigationPanel() {
    QFrame* panel = Panel("pnlBottom", image1_);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    auto* next = CommandButton("cmdNextDay", "&Next Day", panel);
    Explain(next, "Move on to the next trading day");
    layout->addWidget(next);

    auto* row = new QHBoxLayout;
    auto* back = new QToolButton(panel);
    back->setObjectName("cmdBack");
    back->setArrowType(Qt::LeftArrow);
    NameForReader(back, "Previous day");
    Explain(back, "Shows the day before on the graph");
    auto* forward = new QToolButton(panel);
    forward->setObjectName("cmdNext");
    forward->setArrowType(Qt::RightArrow);
    NameForReader(forward, "Following day");
    Explain(forward, "Shows the day after on the graph, up to the latest day");
    auto* line = new QFrame(panel);
    line->setObjectName("Line2");
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(back->sizeHint().height() - 6);
    row->addStretch(1);
    row->addWidget(back);
    row->addWidget(line);
    row->addWidget(forward);
    row->addStretch(1);
    layout->addLayout(row);

    connect(next, &QPushButton::clicked, this,
            [this] { Act({"next"}, [this] { NextDayButton(s_, shell_); }); });
    connect(back, &QToolButton::clicked, this,
            [this] { Act({"back"}, [this] { ViewPreviousDay(s_, shell_); }); });
    connect(forward, &QToolButton::clicked, this,
            [this] { Act({"forward"}, [this] { ViewNextDay(s_, shell_); }); });
    return panel;
}

void MainWindow::BuildMenu() {
    auto item = [this](QMenu* menu, const char* name, const char* text, auto slot) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    auto separator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(name);
    };

    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("mnuFile");
    item(file, "mnuPrint", "&Print", [this] {
        Act({"print"}, [this] { OpenPrint(); });
    })->setShortcut(QKeySequence("Ctrl+P"));
    item(file, "mnucalc", "Ca&lculator", [] {
        StartCalculator();
    })->setShortcut(QKeySequence("Ctrl+L"));
    item(file, "mnuFileOpen", "Open Season...", [this] {
        if (openSeason_ && !acting_) openSeason_(QString());
    })->setShortcut(QKeySequence::Open);
    recent_ = file->addMenu("Recent Seasons");
    recent_->setObjectName("mnuFileRecent");
    FillRecentSeasons();
    item(file, "mnuFileSaveAs", "Save Season As...", [this] {
        SaveSeasonAs();
    })->setShortcut(QKeySequence::Save);
    separator(file, "mnuSeparator1");
    item(file, "mnuFileExit", "E&xit", [this] { close(); });

    QMenu* actions = menuBar()->addMenu("&Actions");
    actions->setObjectName("mnuActions");
    item(actions, "mnuActionsNextDay", "&Next Day",
         [this] { Act({"nextmenu"}, [this] { NextDay(s_, shell_); }); });
    item(actions, "mnuActionsNextWeek", "Next &Week", [this] { Advance(kTradingDaysInAWeek); });
    item(actions, "mnuActionsAdvanceTo", "&Advance To...", [this] { AdvanceTo(); });
    separator(actions, "mnuSeparator");
    item(actions, "mnuActionsBank", "&Bank", [this] { Act({"bank"}, [this] { OpenBank(); }); });
    item(actions, "mnuActionsTrade", "&Trade", [this] { Act({"trade"}, [this] { OpenTrade(); }); });
    item(actions, "mnuActionsMarketInventory", "&Market Inventory",
         [this] { Act({"market"}, [this] { MarketInventory(s_, shell_); }); });

    QMenu* summaries = menuBar()->addMenu("&Summaries");
    summaries->setObjectName("mnuSummaries");
    item(summaries, "mnuSummariesStatus", "&Status",
         [this] { Act({"status"}, [this] { ShowFinancialPosition(s_, shell_); }); });
    item(summaries, "mnuSummariesLog", "&Log",
         [this] { Act({"log"}, [this] { shell_.ShowTradingLog(); }); });
    item(summaries, "mnuSummariesChoices", "&Pricing Choices",
         [this] { ShowPricingChoicesWindow(s_, this); });
    // Offered all season, so a student finds it; before the sale it says when the review comes.
    item(summaries, "mnuSummariesReview", kSeasonReviewCaption, [this] { ShowSeasonReview(this); });

    QMenu* reports = menuBar()->addMenu("&Reports");
    reports->setObjectName("mnuReports");
    QMenu* grain = reports->addMenu("&Grain");
    grain->setObjectName("mnuGrain");
    item(grain, "mnuGrainHistorical", "&Historical", [this] {
        Act({"report", "grain-historical"}, [this] { ShowGrainHistorical(s_, shell_); });
    });
    item(grain, "mnuGrainStocks", "&Stocks", [this] {
        Act({"report", "grain-stocks"}, [this] { ShowGrainStocks(s_, shell_); });
    });
    item(grain, "mnuGrainProduction", "&Production", [this] {
        Act({"report", "grain-production"}, [this] { ShowGrainProduction(s_, shell_); });
    });
    QMenu* livestock = reports->addMenu("&Livestock");
    livestock->setObjectName("mnuLivestock");
    item(livestock, "mnuLivestockHistorical", "&Historical", [this] {
        Act({"report", "livestock-historical"}, [this] { ShowLivestockHistorical(s_, shell_); });
    });
    item(livestock, "mnuLivestockProduction", "&Production", [this] {
        Act({"report", "livestock-production"}, [this] { ShowLivestockProduction(s_, shell_); });
    });

    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("mnHelp");
    item(help, "mnuHelpAbout", "&About Farmrisk", [this] { ShowAboutBox(this); });
    separator(help, "mnuSeparator3");
    item(help, "mnuHelpContents", "&Contents", [this] { ShowHelp(this, s_.gsDataPath); });
}

int MainWindow::Start(const std::vector<std::string>& args, const std::string& currentDirectory,
                      std::uint64_t seed) {
    starting_ = true;
    const std::string started = JournalStartTime();
    if (journal_) journal_->Action({"start"}, "");
    const int status = ProgramStart(s_, shell_, args, currentDirectory, seed);
    if (journal_) {
        // The data set is known once the start-up has checked (and perhaps installed) it; the
        // start's login and answers are written after the header.
        journal_->Begin({kProgramVersion, DataSetFingerprint(s_.gsDataPath), started}, seed);
        if (status < 0) journal_->SetDay(FormatDate(s_.gvDateLatest, "ddd m/d/yy"));
        journal_->Complete();
        if (status >= 0) CloseJournal();
    }
    starting_ = false;
    if (status < 0) review_.SeasonStarted(s_);
    CheckJournal();
    return status;
}

void MainWindow::ShowMarketPanel(const MarketPanel& panel) {
    BuildControls();
    pnlTop_->Show(panel);
    // The graph, told in words: what is on display for the day the marker stands on.
    QString summary =
        Q(s_.Commodity().sName) + ", " + ContractSelector()->currentText() + ", " + Q(panel.sDate);
    if (panel.bValuesVisible) {
        summary += ": open " + SpokenPrice(Q(panel.sOpen)) + ", high " +
                   SpokenPrice(Q(panel.sHigh)) + ", low " + SpokenPrice(Q(panel.sLow)) +
                   ", close " + SpokenPrice(Q(panel.sClose)) + ", cash " +
                   SpokenPrice(Q(panel.sCash)) + ", volume " + Q(panel.sVolume) +
                   ", open interest " + Q(panel.sOpenInterest);
    } else {
        summary += ": no quote on this day";
    }
    daySummary_ = summary;
    DescribeGraph();
}

void MainWindow::ShowNewMarks() {
    if (!pctGraph_) return;  // nothing drawn yet
    // A trade, a call or the sale shows on the graph and in its description.
    pctGraph_->update();
    DescribeGraph();
}

void MainWindow::DescribeGraph() {
    // The player's trades of the day shown, as the graph marks them.
    QString description = daySummary_;
    if (s_.giContracts > 0) {
        for (const GraphMark& m : MainGraphMarks(s_))
            if (m.vDay == s_.gvDateCurrent) description += "; " + SpokenPrice(Q(m.sText));
    }
    pctGraph_->setAccessibleDescription(description);
}

void MainWindow::SetControlsVisible(bool visible) {
    if (visible) BuildControls();
    if (pctGraph_) {
        for (QWidget* w : Controls()) w->setVisible(visible);
    }
    if (!visible) timTimer_->stop();
}

void MainWindow::StartRevealTimer() {
    if (!timTimer_->isActive()) timTimer_->start();
}

void MainWindow::OnSurfaceRecreated() {
    InitializeGraph(s_, shell_);
    if (s_.gbGraphReady && s_.giContracts > 0) RedrawGraph(s_, shell_);
}

void MainWindow::OnContractChosen(int index) {
    Act({"contract", ContractSelector()->itemText(index).toStdString()},
        [this, index] { ChangeContract(s_, shell_, index); });
}

void MainWindow::OnScrollChanged(int weeks) {
    Act({"scroll", std::to_string(weeks)},
        [this, weeks] { SetGraphScrollPosition(s_, shell_, weeks); });
}

void MainWindow::OnGraphReleased(int x) {
    if (!s_.gbGraphReady || s_.giContracts == 0) return;
    const Date before = s_.gvDateCurrent;
    SelectDayAt(s_, shell_, x);
    // The journal names the day the click chose, which does not depend on the window's size.
    if (s_.gvDateCurrent != before) Act({"pick", IsoDay(s_.gvDateCurrent)}, [] {});
}

void MainWindow::OnGraphKey(int key) {
    if (!s_.gbGraphReady || s_.giContracts <= 0) return;
    switch (key) {
        case Qt::Key_Left:
            Act({"back"}, [this] { ViewPreviousDay(s_, shell_); });
            break;
        case Qt::Key_Right:
            Act({"forward"}, [this] { ViewNextDay(s_, shell_); });
            break;
        case Qt::Key_Home:
            Act({"first"}, [this] { ViewFirstDay(s_, shell_); });
            break;
        case Qt::Key_End:
            Act({"latest"}, [this] { ViewLatestDay(s_, shell_); });
            break;
        default:
            break;
    }
    pctGraph_->FollowDisplayedDay();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    if (progress_) {  // an advance is stopped first, at the day it has reached
        progress_->cancel();
        event->ignore();
        return;
    }
    // The window never closes under a window that is up: that one is answered or closed first,
    // so the season cannot end behind the student's back. Behind the login the close is the
    // login's own, which asks whether to leave FarmRisk.
    QWidget* up = QApplication::activeModalWidget();
    if (starting_ || (up && up != this)) {
        event->ignore();
        if (auto* login = qobject_cast<LoginDialog*>(up)) login->reject();
        return;
    }
    // The close box, the Exit button and the menu are the script's exit; an engine's closing
    // (the stuck question of a margin call) belongs to the action that raised it.
    bool closed = false;
    Act({"exit"}, [&] {
        switch (ExitDialogue(s_, shell_)) {
            case ExitChoice::Cancel:
                event->ignore();
                return;
            case ExitChoice::Restart: {
                event->ignore();
                starting_ = true;
                const int status = Restart(s_, shell_);
                starting_ = false;
                if (status >= 0)
                    QTimer::singleShot(0, this, [this, status] { EndProgram(status); });
                else
                    review_.SeasonStarted(s_);
                return;
            }
            case ExitChoice::Close:
                focusReturn_->Suspend();
                shell_.CloseOtherWindows();
                event->accept();
                closed = true;
                return;
        }
    });
    if (closed) CloseJournal();
}

void MainWindow::Act(std::vector<std::string> words, const std::function<void()>& action) {
    if (acting_ || !journal_) {
        action();  // a part of the action in progress, or nothing is recorded
        if (pctGraph_) pctGraph_->update();  // a trade, a call or the sale shows on the graph
        return;
    }
    acting_ = true;
    journal_->Action(std::move(words), FormatDate(s_.gvDateLatest, "ddd m/d/yy"));
    action();
    ShowNewMarks();
    // An action that ended the program (the stuck question's Yes, then the exit dialogue's) has
    // closed the journal already, with this action in it.
    if (journal_) journal_->Complete();
    acting_ = false;
    CheckJournal();
}

bool MainWindow::EnableJournal(const std::string& path, std::size_t keep) {
    journalFile_ = std::make_unique<JournalFile>();
    if (!(keep > 0 ? journalFile_->Continue(path, keep) : journalFile_->Open(path, false))) {
        TellJournalFailed();
        return false;
    }
    journal_ = std::make_unique<SeasonJournal>(*journalFile_, &s_);
    shell_.SetJournal(journal_.get());
    return true;
}

void MainWindow::ShowResumedSeason() {
    shell_.ContractSelectorClear();
    int row = 0;
    for (int i = 0; i < s_.giContracts; ++i) {
        const tContract& c = s_.gtContract[static_cast<std::size_t>(i)];
        if (c.sDescription.empty()) continue;  // a faulty file left out of the catalogue
        if (i == s_.giContract) row = ContractSelector()->count();
        shell_.ContractSelectorAdd(c.sDescription, i);
    }
    shell_.ContractSelectorSelect(row);
    InitializeGraph(s_, shell_);
    shell_.SetGraphScroll(s_.giScrollPosition, s_.giScrollMax);
    RedrawGraph(s_, shell_);
    SetControlsVisible(true);
}

void MainWindow::SaveSeasonAs() {
    if (!journalFile_) {
        shell_.Message(
            "This season is not being saved as it is played, so there is no copy to "
            "save.",
            MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, kAppTitle);
        return;
    }
    const QString suggested = QDir::home().filePath(Q(SeasonFileName(s_)));
    QString path = QFileDialog::getSaveFileName(this, "Save Season As", suggested,
                                                "FarmRisk seasons (*.farmrisk)");
    if (path.isEmpty()) return;
    if (!path.endsWith(kJournalExtension)) path += kJournalExtension;
    SaveSeasonCopy(path);
}

bool MainWindow::SaveSeasonCopy(const QString& path) {
    QFile journal(Q(journalFile_->Path()));
    QSaveFile copy(path);  // whole or not at all: an earlier copy stays until this one is done
    QString error;
    if (!journal.open(QIODevice::ReadOnly))
        error = journal.errorString();
    else if (!copy.open(QIODevice::WriteOnly) || copy.write(journal.readAll()) < 0 ||
             !copy.commit())
        error = copy.errorString();
    if (error.isEmpty()) {
        RememberSeason(path);
        return true;
    }
    shell_.Message(
        "The season could not be saved as " + path.toStdString() + ":  " + error.toStdString(),
        MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, kAppTitle);
    return false;
}

void MainWindow::AdvanceTo() {
    if (acting_ || progress_) return;
    AdvanceDialog dialog(s_, this);
    if (dialog.exec() == QDialog::Accepted) Advance(dialog.Days());
}

void MainWindow::Advance(int days) {
    if (acting_ || progress_) return;
    // Day by day as the Next Day button goes, so nothing the engine says is passed over unseen:
    // the first message or question (a report, a notice, a margin call, an expiry) ends the
    // advance. Between the days the window's events run, so it repaints and Stop is heard.
    AdvanceProgress progress(days, this);
    progress_ = &progress;
    shell_.SetBeforeMessage([&progress] { progress.cancel(); });
    for (int day = 0; day < days && !closing_ && !progress.wasCanceled(); ++day) {
        const int raised = shell_.MessagesRaised();
        const Date before = s_.gvDateLatest;
        Act({"next"}, [this] { NextDayButton(s_, shell_); });
        if (shell_.MessagesRaised() != raised || s_.gvDateLatest == before) break;
        progress.Advanced(day + 1, Q(FormatDate(s_.gvDateLatest, "ddd m/d/yy")));
        emit dayAdvanced(day + 1);
        QCoreApplication::processEvents();
    }
    shell_.SetBeforeMessage(nullptr);
    progress_ = nullptr;
}

void MainWindow::CheckJournal() {
    if (journalFile_ && !journalFile_->Error().empty()) TellJournalFailed();
}

void MainWindow::TellJournalFailed() {
    // Told once; the season goes on without being saved.
    const std::string text =
        "Your season cannot be saved as you play it:  " + journalFile_->Path() + ": " +
        journalFile_->Error() + "." + s_.gsCrLf2 + "The season goes on without being saved.";
    shell_.SetJournal(nullptr);
    journal_.reset();
    journalFile_.reset();
    shell_.Message(text, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, kAppTitle);
}

void MainWindow::CloseJournal() {
    if (!journal_) return;
    journal_->Close();
    shell_.SetJournal(nullptr);
    journal_.reset();
    journalFile_.reset();
}

void MainWindow::EndProgram(int status) {
    CloseJournal();
    closing_ = true;
    focusReturn_->Suspend();
    shell_.CloseOtherWindows();
    close();
    QCoreApplication::exit(status);
}

void MainWindow::SetSeasonStart(const Session* firstDay) {
    if (firstDay)
        review_.SeasonStarted(*firstDay);
    else
        review_.Forget();
}

void MainWindow::ShowSeasonReview(QWidget* over) {
    // The routine strategies replay the season once, the first time the review is asked for.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<SeasonResult>& rows = review_.Rows(s_);
    QApplication::restoreOverrideCursor();
    ShowSeasonReviewWindow(s_, rows, over, [this](QWidget* review) { PrintSeasonReview(review); });
}

void MainWindow::PrintSeasonReview(QWidget* over) {
    // The print window of File, Print, which offers the review's page checked once the crop is
    // sold; the session goes on after the printout, as after File, Print. The review is no part
    // of the season, and neither is a printout made from it: the mark is put back as it was.
    const int fromMenu = std::exchange(s_.gbPrintFromMenu, 1);
    OpenPrintWindow(s_, shell_, over, [this] { return review_.Rows(s_); });
    s_.gbPrintFromMenu = fromMenu;
}

void MainWindow::OpenBank() {
    OpenAccountWindow(s_, shell_);
}

void MainWindow::OpenTrade() {
    OpenOrderForm(s_, shell_);
}

void MainWindow::OpenPrint() {
    // Marks the print as the menu's, so a completed print returns to the session; the printout
    // clears the mark, "Don't Print" leaves it.
    s_.gbPrintFromMenu = 1;
    shell_.ShowPrintOptions();
}

namespace {
const char* const kRecentSeasonsKey = "recentSeasons";
}  // namespace

void MainWindow::RememberSeason(const QString& path) {
    QSettings settings;
    QStringList seasons = settings.value(kRecentSeasonsKey).toStringList();
    const QString full = QFileInfo(path).absoluteFilePath();
    seasons.removeAll(full);
    seasons.prepend(full);
    while (seasons.size() > kRecentSeasons) seasons.removeLast();
    settings.setValue(kRecentSeasonsKey, seasons);
    FillRecentSeasons();
}

void MainWindow::FillRecentSeasons() {
    recent_->clear();
    // A season moved or deleted since is left out rather than offered and refused.
    QStringList seasons;
    for (const QString& path : QSettings().value(kRecentSeasonsKey).toStringList())
        if (QFileInfo(path).isFile()) seasons << path;
    int number = 0;
    for (const QString& path : seasons) {
        QAction* action =
            recent_->addAction(QString("&%1 %2").arg(++number).arg(QFileInfo(path).fileName()));
        action->setToolTip(path);
        action->setData(path);
        connect(action, &QAction::triggered, this, [this, path] {
            if (openSeason_ && !acting_) openSeason_(path);
        });
    }
    recent_->setEnabled(!seasons.isEmpty());
}
