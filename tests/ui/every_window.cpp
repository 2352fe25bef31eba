#include "every_window.h"

#include "ui/about_dialog.h"
#include "ui/account_dialog.h"
#include "ui/advance_dialog.h"
#include "ui/commodity_dialog.h"
#include "ui/financial_dialog.h"
#include "ui/help_dialog.h"
#include "ui/install_window.h"
#include "ui/intro_dialog.h"
#include "ui/lesson_windows.h"
#include "ui/login_dialog.h"
#include "ui/main_window.h"
#include "ui/print_window.h"
#include "ui/report_window.h"
#include "ui/trade_dialog.h"
#include "ui/trading_log_dialog.h"

EveryDialog MakeEveryDialog(Session& s, MainWindow& w, const QString& emptyDirectory) {
    QtShell& shell = w.Shell();
    EveryDialog every;
    auto* report = new ReportWindow(&w);
    for (QWidget* window : std::initializer_list<QWidget*>{
             new TradeDialog(s, shell, &w), new AccountDialog(s, shell, true, &w),
             new TradingLogDialog(s, shell, &w), new FinancialDialog(s, &w),
             new PrintWindow(s, shell, &w), report, new IntroDialog(shell, &w),
             new LoginDialog(s, shell, &w), new CommodityDialog(s, &w), new HelpDialog("", &w),
             new AboutDialog(&w), new InstallWindow(emptyDirectory, &w), new AdvanceDialog(s, &w),
             new AdvanceProgress(20, &w), NewPricingChoicesWindow(s, &w),
             new SeasonReviewWindow(s, {PlayersResult(s)}, &w, [](QWidget*) {})}) {
        every.owned.emplace_back(window);
        every.windows.push_back(window);
    }
    every.windows.push_back(report->Previous());
    return every;
}
