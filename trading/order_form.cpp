#include "trading/order_form.h"

#include "core/format.h"
#include "core/graph.h"
#include "core/session_state.h"
#include "core/shell.h"
#include "trading/expiry.h"
#include "trading/quotes.h"

namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

Currency CloseOn(const Session& s, int day) {
    const auto& quotes = s.gtPrice[static_cast<std::size_t>(s.giContract)];
    if (day < 1 || day >= static_cast<int>(quotes.size())) return Currency();
    return quotes[static_cast<std::size_t>(day)].cClose;
}

}  // namespace

OrderContractList BuildOrderContractList(const Session& s) {
    OrderContractList list;
    for (int i = 0; i < s.giContracts && i < MAX_CONTRACTS; ++i) {
        const auto c = static_cast<std::size_t>(i);
        if (s.gvContractFirst[c] <= s.gvDateLatest && s.gvDateLatest <= s.gvContractLast[c]) {
            if (i == s.giContract) list.selected = static_cast<int>(list.entries.size());
            list.entries.push_back({s.gtContract[c].sDescription, i});
        }
    }
    if (list.selected < 0 && !list.entries.empty()) list.selected = 0;
    return list;
}

bool OptionsAvailable(const Session& s) {
    if (s.giContract < 0 || s.giContract >= MAX_CONTRACTS) return false;
    const Date last = s.gvContractLast[static_cast<std::size_t>(s.giContract)];
    if (s.gvDateLatest > last - OptionsStopCalendarDays(s.giCommodity)) return false;
    return WorkingDaysBetween(s.gvDateCurrent, last) - OptionsExpireWorkingDays(s.giCommodity) >= 1;
}

std::string StrikeLineText(Currency strike, Currency premium) {
    std::string text = FormatNumber(strike, "0.00") + "    " + FormatNumber(premium, "0.0000");
    // Far out of the money the premium rounds to nothing: such an option buys no protection and
    // selling it brings in nothing but the risk, so the line says so.
    if (premium <= Currency()) text += kWorthlessStrikeMark;
    return text;
}

std::vector<StrikeLine> FillStrikeList(const Session& s, int kind) {
    std::vector<StrikeLine> lines;
    const Currency interval = s.Commodity().cStrikeInterval;
    const Currency shown = CloseOn(s, s.giDayCurrent);
    const Currency futures = CloseOn(s, s.giDayLatest);
    if (interval <= Currency() || shown <= Currency() || futures <= Currency()) return lines;
    // Exact in ten-thousandths: 0.30 / 0.10 is 3, where a binary quotient would floor to 2.
    const std::int64_t base = FloorDiv(shown.Ticks(), interval.Ticks()) - 2;
    const PremiumModel model = MakePremiumModel(s);
    for (std::int64_t k = 0; k < 6; ++k) {
        const Currency strike = Currency::FromTicks((base + k) * interval.Ticks());
        if (strike <= Currency()) continue;
        const Currency premium = OptionPremium(s, model, s.giContract, futures, kind, strike);
        lines.push_back({StrikeLineText(strike, premium), strike, premium});
    }
    return lines;
}

OptionKindChoice ChooseOptionKind(const Session& s, Shell& shell, int kind) {
    OptionKindChoice choice;
    if (s.gvDateCurrent >= s.gvContractLast[static_cast<std::size_t>(s.giContract)]) {
        shell.Message(s.giContract >= s.giContracts - 1 ? kContractExpiredCompleteMessage
                                                        : kContractExpiredChooseMessage);
        return choice;
    }
    choice.accepted = true;
    choice.strikes = FillStrikeList(s, kind);
    return choice;
}

OrderContractSelection SelectOrderContract(Session& s, Shell& shell, int contract, int kind) {
    OrderContractSelection selection;
    if (contract < 0 || contract >= s.giContracts) return selection;
    s.giContract = contract;
    shell.ContractSelectorSelect(contract);
    // Shows the contract with its graph scrolled to ten weeks before the latest Monday, which
    // also finds the latest day among this contract's quotes.
    ChangeContract(s, shell, contract);
    selection.optionsVisible = OptionsAvailable(s);
    if (kind == TYPE_PUT || kind == TYPE_CALL) {
        selection.strikesRefilled = true;
        selection.strikes = FillStrikeList(s, kind);
    }
    return selection;
}
