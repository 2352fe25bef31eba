#include "ui/qt_shell.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <utility>

#include "core/session_state.h"
#include "lesson/review.h"
#include "season/journal.h"
#include "ui/account_dialog.h"
#include "ui/commodity_dialog.h"
#include "ui/financial_dialog.h"
#include "ui/graph_widget.h"
#include "ui/install_window.h"
#include "ui/intro_dialog.h"
#include "ui/loading_window.h"
#include "ui/login_dialog.h"
#include "ui/main_window.h"
#include "ui/print_window.h"
#include "ui/qt_text.h"
#include "ui/report_window.h"
#include "ui/trade_dialog.h"
#include "ui/trading_log_dialog.h"

namespace {
// Message texts separate paragraphs with CR LF pairs; a Qt label wants plain line feeds.
QString MessageText(const std::string& s) {
    return Q(s).replace("\r\n", "\n").replace('\r', '\n');
}

QMessageBox::Icon BoxIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// A message without an icon starts its text at the window's margin, as far in as the button
// sits from the right edge. Qt keeps an indent where the icon would stand, a blank band down the
// left only.
void DropIconIndent(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    QLayoutItem* indent = grid->itemAtPosition(0, 0);
    if (indent == nullptr || indent->spacerItem() == nullptr) return;
    indent->spacerItem()->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    grid->setHorizontalSpacing(0);
    // Room the text does not fill goes to its right, not into the indent. The text keeps the
    // whole cell: an alignment would give a wrapped label only its one-line height and cut off
    // the lines after the first few.
    grid->setColumnStretch(1, 1);
    grid->invalidate();
}
}  // namespace

QtShell::QtShell(Session& session, MainWindow* mainWindow) : s_(session), main_(mainWindow) {}

QtShell::~QtShell() = default;

QWidget* QtShell::DialogParent() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return main_;
}

MsgAnswer QtShell::Message(const std::string& text, MsgIcon icon, MsgButtons buttons,
                           MsgAnswer defaultButton, const std::string& title) {
    ++messages_;
    if (beforeMessage_) beforeMessage_();
    if (answerer_) {
        if (const auto answer = answerer_(text, icon, buttons, title)) return *answer;
    }
    QMessageBox box(DialogParent());
    box.setObjectName("MessageBox");
    box.setWindowTitle(Q(title.empty() ? std::string(kAppTitle) : title));
    box.setTextFormat(Qt::PlainText);
    box.setText(MessageText(text));
    box.setIcon(BoxIcon(icon));
    if (icon == MsgIcon::None) DropIconIndent(box);
    if (buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(defaultButton == MsgAnswer::No ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        // The busy pointer of a long operation must not hide the question being asked.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        const int answer = box.exec();
        QApplication::restoreOverrideCursor();
        const MsgAnswer given = answer == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
        if (journal_) journal_->Answer(given);
        return given;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    QApplication::restoreOverrideCursor();
    return MsgAnswer::Ok;
}

MsgAnswer QtShell::AskOfferingReview(const std::string& text, MsgAnswer defaultButton,
                                     const std::string& title) {
    // Only a sold season has a review to show.
    const bool sold = s_.giMarketed == 1 && s_.glSold > 0;
    if (!seasonReview_ || answerer_ || !sold)
        return Message(text, MsgIcon::None, MsgButtons::YesNo, defaultButton, title);
    ++messages_;
    // The review opens over the question and the question comes back: only Yes or No answers it,
    // so the journal records the same answers as a season played without looking.
    for (;;) {
        QMessageBox box(DialogParent());
        box.setObjectName("MessageBox");
        box.setWindowTitle(Q(title));
        box.setTextFormat(Qt::PlainText);
        box.setText(MessageText(text));
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        QPushButton* review = box.addButton(kSeasonReviewCaption, QMessageBox::ActionRole);
        review->setObjectName("cmdSeasonReview");
        box.setDefaultButton(defaultButton == MsgAnswer::No ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        box.exec();
        QApplication::restoreOverrideCursor();
        if (box.clickedButton() == review) {
            seasonReview_(&box);
            continue;
        }
        const MsgAnswer given =
            box.clickedButton() == box.button(QMessageBox::Yes) ? MsgAnswer::Yes : MsgAnswer::No;
        if (journal_) journal_->Answer(given);
        return given;
    }
}

void QtShell::ShowIntroduction() {
    IntroDialog dialog(*this, main_);
    dialog.exec();
}

bool QtShell::ShowLogin() {
    LoginDialog dialog(s_, *this, main_);
    // Whether to quit, asked when the login is closed, is no part of the season: a replay's login
    // is never closed, so the answer stays out of the journal.
    SeasonJournal* const journal = std::exchange(journal_, nullptr);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    journal_ = journal;
    if (accepted && journal_) journal_->Login(s_.gsFirstName, s_.gsLastName, s_.gsMiddleInitial);
    return accepted;
}

void QtShell::ShowCommodityChoice() {
    CommodityDialog dialog(s_, main_);
    dialog.exec();
    if (journal_) journal_->Choose(s_.giCommodityGroup);
}

void QtShell::Recorded(const char* kind, const std::function<void()>& show) {
    windows_.push_back({kind, {}});
    show();
    OpenWindow done = std::move(windows_.back());
    windows_.pop_back();
    if (!journal_) return;
    // The print window is journalled by what it printed, "printed info graphs ...", which a
    // replay prints to nothing; a window closed without printing is "dontprint".
    if (std::string(kind) == "print") {
        std::vector<std::vector<std::string>> printed = {{"dontprint"}};
        for (const auto& action : done.actions)
            if (!action.empty() && action[0] == "printed") printed = {action};
        done.actions = printed;
    }
    journal_->Window(kind, done.actions);
}

void QtShell::WindowAction(const std::vector<std::string>& words) {
    if (!windows_.empty()) windows_.back().actions.push_back(words);
}

void QtShell::ShowAccountWindow(bool withLiquidateButton) {
    Recorded("account", [&] {
        AccountDialog dialog(s_, *this, withLiquidateButton, DialogParent());
        accountWindow_ = &dialog;
        dialog.exec();
        accountWindow_ = nullptr;
    });
}

void QtShell::ShowTradingLog() {
    Recorded("log", [&] {
        TradingLogDialog dialog(s_, *this, DialogParent());
        dialog.exec();
    });
}

void QtShell::ShowOrderForm() {
    Recorded("trade", [&] {
        TradeDialog dialog(s_, *this, DialogParent());
        dialog.exec();
    });
}

void QtShell::ShowFinancialPosition() {
    // A new window each time: its figures are those of this moment.
    FinancialDialog dialog(s_, DialogParent());
    dialog.exec();
}

void QtShell::ShowPrintOptions() {
    Recorded("print", [&] {
        if (printOptions_)
            printOptions_(DialogParent());
        else
            OpenPrintWindow(s_, *this, DialogParent(), reviewRows_);
    });
}

void QtShell::ShowReportWindow(const std::string& reportText, const std::string& previous) {
    if (!report_) report_ = new ReportWindow(main_);
    report_->ShowReport(Q(reportText).replace("\r\n", "\n"), Q(previous).replace("\r\n", "\n"));
}

void QtShell::ContractSelectorClear() {
    const QSignalBlocker block(main_->ContractSelector());
    main_->ContractSelector()->clear();
}

void QtShell::ContractSelectorAdd(const std::string& text, int itemData) {
    const QSignalBlocker block(main_->ContractSelector());
    main_->ContractSelector()->addItem(Q(text), itemData);
}

void QtShell::ContractSelectorSelect(int index) {
    // Selecting from the engine must not run the window's own ChangeContract.
    const QSignalBlocker block(main_->ContractSelector());
    main_->ContractSelector()->setCurrentIndex(index);
}

Canvas& QtShell::GraphCanvas() {
    return main_->Graph()->Canvas();
}

void QtShell::SetGraphScroll(int position, int maximum) {
    QScrollBar* bar = main_->GraphScrollBar();
    const QSignalBlocker block(bar);
    bar->setRange(0, std::max(0, maximum));
    bar->setValue(position);
}

void QtShell::ShowMarketPanel(const MarketPanel& panel) {
    main_->ShowMarketPanel(panel);
}

void QtShell::SetMainControlsVisible(bool visible) {
    main_->SetControlsVisible(visible);
    main_->repaint();
}

void QtShell::EnableRevealTimer() {
    main_->StartRevealTimer();
}

void QtShell::ShowLoadingMessage(const std::string& text) {
    if (!loading_) loading_ = new LoadingWindow(main_);
    loading_->ShowText(Q(text));
}

void QtShell::HideLoadingMessage() {
    // Unloaded by the loader: the next load starts afresh.
    delete loading_;
    loading_ = nullptr;
}

void QtShell::SetBusy(bool busy) {
    if (busy) {
        if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0) {
        if (--busyDepth_ == 0) QApplication::restoreOverrideCursor();
    }
}

bool QtShell::CheckDataInstallation(const std::string& dataPath) {
    return InstallDataFiles(dataPath, main_);
}

void QtShell::CloseMainWindow() {
    if (accountWindow_) accountWindow_->reject();
    main_->close();
}

void QtShell::CloseOtherWindows() {
    HideLoadingMessage();
    if (report_) report_->CloseAll();
    if (accountWindow_) accountWindow_->reject();
}
