#include "season/marketing.h"

#include "core/format.h"
#include "core/session_state.h"
#include "core/shell.h"
#include "season/startup.h"
#include "trading/expiry.h"
#include "trading/ledger.h"
#include "trading/positions.h"
#include "trading/quotes.h"
#include "trading/trading_log.h"

namespace {

constexpr const char* kSoldMessage =
    "Your inventory has been sold and your hedging exercise is over.  You must restart FarmRisk "
    "to continue.";

void Sell(Session& s, Shell& shell, Currency cashPrice) {
    s.giSaleContract = s.giContract;
    LiquidateAllPositions(s, shell);
    s.gcSales = s.glProduction * cashPrice;
    s.gcGeneralAccount += s.gcSales;
    s.glSold = s.glProduction;
    s.glProduction = 0;
}

// Sells at once when the sale is due, otherwise asks the player first.
void SellOrAsk(Session& s, Shell& shell, Currency price, bool due, const std::string& question) {
    const std::string priceText = FormatPrice(s, price, true);
    if (due) {
        shell.Message("Your inventory will be sold at the cash price of $" + priceText);
        Sell(s, shell, price);
        shell.Message(kSoldMessage);
        return;
    }
    if (shell.Message(question + priceText + "?", MsgIcon::Question, MsgButtons::YesNo,
                      MsgAnswer::Yes, kAppTitle) != MsgAnswer::Yes) {
        return;
    }
    Sell(s, shell, price);
    s.giMarketed = 1;
    shell.Message(kSoldMessage);
}

// Returns true when a printout was made: printing from the exit dialogue ends the program.
bool AskPrintout(Session& s, Shell& shell) {
    constexpr const char* kQuestion = "Would you like a printout of your session?";
    // Once the crop is sold the season can be reviewed before the program ends or starts anew.
    const MsgAnswer a =
        s.giMarketed == 1 && s.glSold > 0
            ? shell.AskOfferingReview(kQuestion, MsgAnswer::No, "Printout")
            : shell.Message(kQuestion, MsgIcon::None, MsgButtons::YesNo, MsgAnswer::No, "Printout");
    if (a != MsgAnswer::Yes) return false;
    s.gbPrintFromMenu = 0;
    s.gbSessionPrinted = false;
    shell.ShowPrintOptions();
    return s.gbSessionPrinted;
}

}  // namespace

void MarketInventory(Session& s, Shell& shell) {
    if (s.giMarketed == 1) {
        shell.Message("You have already marketed your inventory");
        return;
    }
    if (s.gvDateLatest < s.gvDateHarvest) {
        shell.Message("You can't sell your inventory until " + FormatGeneralDate(s.gvDateHarvest));
        return;
    }
    if (s.giDayLatest < 1) {
        shell.Message("You must move to the current date to sell your inventory.");
        return;
    }
    const Currency price =
        s.gtPrice[static_cast<size_t>(s.giContract)][static_cast<size_t>(s.giDayLatest)].cCash;
    if (s.IsGrain()) {
        const bool due = s.gvDateLatest >= s.gvDateHarvest.AddMonths(4) + 7;
        SellOrAsk(s, shell, price, due,
                  "Do you wish to sell your grain inventory at the cash price of $");
    } else {
        const bool due = s.gvDateLatest >= s.gvDateHarvest + 7;
        SellOrAsk(s, shell, price, due,
                  "Do you wish to sell your livestock at the cash price of $");
    }
}

void LiquidateAllPositions(Session& s, Shell& shell) {
    s.giMarketed = 3;
    // The list may grow while it is closed out (an assignment opens futures), so it is walked by
    // index up to its current end.
    for (int i = 1; i <= s.giPositions; ++i) {
        const tPosition p = s.gtPosition[static_cast<size_t>(i)];
        if (p.iStatus != STATUS_LONG && p.iStatus != STATUS_SHORT) continue;
        if (IsExpiryOverdue(s, i)) {
            // Its market stopped trading and has no price today (its expiry trade was refused once
            // the exercise was over): it is settled by its expiry, at its own last day.
            HandlePositionExpiry(s, shell, i);
            s.gcMarginRequired = TotalMarginRequired(s);
            UpdatePositions(s, shell);
            s.gcMarginRequired = TotalMarginRequired(s);
            continue;
        }
        ExecuteOneContract(s, shell, LiquidationTicket(s, p));
        s.gcMarginRequired = TotalMarginRequired(s);
        UpdatePositions(s, shell);
        s.gcMarginRequired = TotalMarginRequired(s);
    }
    s.gcMarginRequired = TotalMarginRequired(s);
    s.giMarketed = 1;
}

ExitChoice ExitDialogue(Session& s, Shell& shell) {
    if (s.glProduction != 0) {
        // No is the default: Enter must not end a season whose crop is still unsold.
        if (shell.Message(kExitQuestion, MsgIcon::None, MsgButtons::YesNo, MsgAnswer::No, "Exit") !=
            MsgAnswer::Yes) {
            return ExitChoice::Cancel;
        }
        AskPrintout(s, shell);
        return ExitChoice::Close;
    }
    if (AskPrintout(s, shell)) return ExitChoice::Close;
    if (shell.AskOfferingReview("Would you like to restart the session?", MsgAnswer::No,
                                "restart") == MsgAnswer::Yes) {
        return ExitChoice::Restart;
    }
    return ExitChoice::Close;
}

int Restart(Session& s, Shell& shell) {
    ResetSession(s, shell);
    shell.SetMainControlsVisible(false);
    return RunStartDialogsAndInitialize(s, shell);
}
