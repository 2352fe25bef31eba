#include "lesson/review.h"

#include "core/format.h"

std::vector<SeasonResult> ReviewRows(const Session& played, const Session& seasonStart) {
    const SeasonResult player = PlayersResult(played);
    if (!player.bPlayed) return {};
    std::vector<SeasonResult> rows{player};
    for (SeasonResult& r : ReviewSeason(seasonStart, player.vSaleDay)) rows.push_back(r);
    return rows;
}

ReviewTable FormatReview(const Session& s, const std::vector<SeasonResult>& rows) {
    const std::string per = "per " + s.Commodity().sUnit;
    ReviewTable t;
    t.columns = {"Marketing",  "Sold on", "Cash price",   "Net profit", "Effective " + per,
                 "Net " + per, "Return",  "Margin calls", "Interest"};
    for (const SeasonResult& r : rows) {
        if (!r.bPlayed) {
            t.rows.push_back({r.sName, "not sold", r.sNote, "", "", "", "", "", ""});
            continue;
        }
        t.rows.push_back(
            {r.sName, FormatDate(r.vSaleDay, "ddd m/d/yy"), FormatNumber(r.cSalePrice, "$0.00"),
             FormatNumber(r.cNetProfit, "$#,##0.00"), FormatNumber(r.cEffectivePrice, "$0.00"),
             FormatNumber(r.cNetPerUnit, "$0.00"), FormatNumber(r.cRateOfReturn.ToDouble(), "0.0%"),
             std::to_string(r.iMarginCalls), FormatNumber(r.cInterest, "$#,##0.00")});
    }
    return t;
}

void SeasonReviewSource::Forget() {
    start_.reset();
    rows_.clear();
    worked_ = false;
}

void SeasonReviewSource::SeasonStarted(const Session& firstDay) {
    start_ = std::make_shared<const Session>(firstDay);
    rows_.clear();
    worked_ = false;
}

const std::vector<SeasonResult>& SeasonReviewSource::Rows(const Session& played) {
    if (!PlayersResult(played).bPlayed) {
        rows_.clear();
        worked_ = false;
        return rows_;
    }
    if (!worked_) {
        rows_ =
            start_ ? ReviewRows(played, *start_) : std::vector<SeasonResult>{PlayersResult(played)};
        worked_ = true;
    }
    return rows_;
}
