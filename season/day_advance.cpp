#include "season/day_advance.h"

#include "accounts/interest.h"
#include "core/format.h"
#include "core/graph.h"
#include "core/session_state.h"
#include "core/shell.h"
#include "core/trading_days.h"
#include "reports/announcements.h"
#include "season/marketing.h"
#include "season/startup.h"
#include "trading/ledger.h"
#include "trading/order_form.h"
#include "trading/positions.h"

namespace {

Date ContractLast(const Session& s) {
    return s.gvContractLast[static_cast<size_t>(s.giContract)];
}
Date ContractFirst(const Session& s) {
    return s.gvContractFirst[static_cast<size_t>(s.giContract)];
}

// The contract nearest to expiry that still trades after the latest day; -1 when none does.
int NearestTradingContract(const Session& s) {
    for (int c = 0; c < s.giContracts; ++c) {
        if (s.gvContractLast[static_cast<size_t>(c)] > s.gvDateLatest) return c;
    }
    return -1;
}

// The displayed contract's last day came: no day passes. The player is offered the nearest
// contract still trading instead of hunting for the selector day after day.
void RefuseExpiredContract(Session& s, Shell& shell) {
    if (s.giContract >= s.giContracts - 1) {
        shell.Message(kContractExpiredCompleteMessage);
        return;
    }
    const int nearest = NearestTradingContract(s);
    if (nearest < 0) {
        shell.Message(kContractExpiredChooseMessage);
        return;
    }
    const std::string offer = std::string(kContractExpiredChooseMessage) + s.gsCrLf2 + "Display " +
                              s.gtContract[static_cast<size_t>(nearest)].sDescription +
                              ", the nearest contract still trading?";
    if (shell.Message(offer, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes, kAppTitle) ==
        MsgAnswer::Yes) {
        shell.ContractSelectorSelect(nearest);
        ChangeContract(s, shell, nearest);
    }
}

// The margin account must stay at three quarters of the margin the open positions require.
bool MarginCallInForce(const Session& s) {
    return s.gcMarginAccount <
           Currency::FromDouble(s.gcMarginRequired.ToDouble() * MAINTENANCE_RATIO);
}

// Returns false when the player chose to end the game.
bool RunMarginCalls(Session& s, Shell& shell) {
    s.giStuckCount = 0;
    s.gcMarginRequired = TotalMarginRequired(s);
    while (MarginCallInForce(s)) {
        if (++s.giStuckCount > 3) {
            // No is the default: a student pressing Enter through the margin calls must not end
            // the season by accident.
            const MsgAnswer a = shell.Message(
                "You appear to be stuck.  Click [NO] and try liquidating some contracts or Click "
                "[YES] to End this Game?",
                MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No, kAppTitle);
            if (a == MsgAnswer::Yes) {
                shell.CloseMainWindow();
                return false;
            }
            s.giStuckCount = 0;
        }
        s.gcMarginCall = s.gcMarginRequired - s.gcMarginAccount;
        ++s.giMarginCalls;
        s.gtMarginCalls.push_back({s.gvDateLatest, s.gcMarginCall});
        shell.Message("You have margin calls totaling " + FormatNumber(s.gcMarginCall, "$0.00") +
                          "." + s.gsCrLf2 + "You'll need to do some banking.",
                      MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, kMarginCallTitle);
        shell.ShowAccountWindow(true);
        UpdatePositions(s, shell);
        // Liquidations in the account window change what the open positions require.
        s.gcMarginRequired = TotalMarginRequired(s);
    }
    return true;
}

void MarketingReminders(Session& s, Shell& shell) {
    const Date ready = s.gvDateHarvest;
    if (s.IsGrain()) {
        if (s.gvDateLatest >= ready && s.gbReadyNotice != 1) {
            shell.Message(
                "Your inventory is ready to be sold.  You may store your grain for nine months. ");
            s.gbReadyNotice = 1;
            s.gbWeekNotice = 0;
        }
        if (s.gvDateLatest >= ready.AddMonths(9) && s.gbWeekNotice == 0) {
            shell.Message("Your inventory is ready to be sold. You have one week left to market.");
            s.gbWeekNotice = 1;
        }
        if (s.gvDateLatest >= ready.AddMonths(9) + 7 && s.giMarketed == 0) {
            shell.Message("You must market your inventory.");
            MarketInventory(s, shell);
        }
        return;
    }
    if (s.gvDateLatest >= ready && s.gbReadyNotice != 1) {
        shell.Message("Your inventory is ready to be sold. You have one week left to market.");
        s.gbReadyNotice = 1;
    }
    if (s.gvDateLatest >= ready + 7 && s.giMarketed == 0) {
        shell.Message("You must market your inventory.");
        MarketInventory(s, shell);
    }
}

}  // namespace

void NextDayButton(Session& s, Shell& shell) {
    if (IsExerciseOver(s)) {
        shell.Message(kExerciseOverMessage);
        return;
    }
    if (s.giMarketed == 1) return;
    NextDay(s, shell);
}

void NextDay(Session& s, Shell& shell) {
    Trace(s, shell, "NextDay");
    DrawDayMarker(s, shell);
    const Date shown = s.gvDateCurrent;
    s.gvDateCurrent = s.gvDateLatest;
    do {
        if (s.gvDateCurrent >= ContractLast(s)) {
            // The latest day stays where it was, and so does the day on display (an earlier day
            // when the player was browsing), so the day indexes still match the dates.
            s.gvDateCurrent = shown;
            RefuseExpiredContract(s, shell);
            return;
        }
        // Money earns and costs interest on weekends and exchange holidays alike; the market
        // only moves on a trading day.
        ApplyDailyInterest(s);
        s.gvDateCurrent = s.gvDateCurrent + 1;
    } while (!IsTradingDay(s, s.gvDateCurrent));
    s.gvDateLatest = s.gvDateCurrent;

    GraphStep(s, shell, true);
    CheckGrainReports(s, shell);
    CheckLivestockReports(s, shell);
    UpdatePositions(s, shell);
    if (!RunMarginCalls(s, shell)) return;
    MarketingReminders(s, shell);
}

void ViewNextDay(Session& s, Shell& shell) {
    if (s.gvDateCurrent >= s.gvDateLatest) return;
    DrawDayMarker(s, shell);
    do {
        s.gvDateCurrent = s.gvDateCurrent + 1;
    } while (s.gvDateCurrent < s.gvDateLatest && !IsTradingDay(s, s.gvDateCurrent));
    GraphStep(s, shell, false);
}

void ViewPreviousDay(Session& s, Shell& shell) {
    if (s.gvDateCurrent <= ContractFirst(s)) return;
    DrawDayMarker(s, shell);
    // Back over weekends and holidays as the day advance came, but never before the contract's
    // first Monday, which may itself be a day without trading.
    do {
        s.gvDateCurrent = s.gvDateCurrent - 1;
    } while (s.gvDateCurrent > ContractFirst(s) && !IsTradingDay(s, s.gvDateCurrent));
    GraphStep(s, shell, false);
}

namespace {
// Moves the displayed day straight to a browsing end; the marker moves once.
void ViewDay(Session& s, Shell& shell, Date date) {
    if (s.gvDateCurrent == date) return;
    DrawDayMarker(s, shell);
    s.gvDateCurrent = date;
    GraphStep(s, shell, false);
}
}  // namespace

void ViewFirstDay(Session& s, Shell& shell) {
    ViewDay(s, shell, ContractFirst(s));
}

void ViewLatestDay(Session& s, Shell& shell) {
    ViewDay(s, shell, s.gvDateLatest);
}
