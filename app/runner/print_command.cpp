#include "app/runner/print_command.h"

#include <algorithm>
#include <cctype>

#include "accounts/printouts.h"

namespace {

bool EndsWithPdf(const std::string& path) {
    if (path.size() < 5) return false;
    std::string tail = path.substr(path.size() - 4);
    for (auto& ch : tail) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return tail == ".pdf";
}

std::string Listed(const PrintWindowModel& w) {
    std::string list;
    for (const auto& e : w.lstContract) list += (list.empty() ? "" : ", ") + e.sText;
    return list.empty() ? "no contracts" : list;
}

}  // namespace

std::optional<PrintAction> ReadPrintAction(const std::vector<std::string>& words,
                                           std::string& error) {
    PrintAction a;
    if (words.size() == 1 && words[0] == "dontprint") {
        a.bDontPrint = true;
        return a;
    }
    a.bPrinted = !words.empty() && words[0] == "printed";
    if (words.empty() || (!a.bPrinted && !EndsWithPdf(words[0]))) {
        error = std::string("in the print window: ") + kPrintActionForm;
        return std::nullopt;
    }
    if (!a.bPrinted) a.sPath = words[0];
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "info") {
            a.bInfo = true;
        } else if (word == "review" && !a.bGraphs) {
            a.bReview = true;
        } else if (word == "graphs") {
            a.bGraphs = true;
        } else if (a.bGraphs) {
            a.contracts.push_back(word);
        } else {
            error = "'" + word + "' in the print window: " + kPrintActionForm;
            return std::nullopt;
        }
    }
    return a;
}

std::string ApplyPrintAction(const PrintAction& action, PrintWindowModel& w) {
    w.chkInfo = action.bInfo;
    if (action.bReview && !w.bReviewOffered)
        return "the print window offers the season review only once the inventory is sold";
    w.chkReview = action.bReview;
    if (!action.bGraphs) return "";
    ClickPrintGraphs(w, true);
    if (action.contracts.empty()) return "";
    for (auto& e : w.lstContract) e.bSelected = false;
    for (const std::string& name : action.contracts) {
        const auto e = std::find_if(w.lstContract.begin(), w.lstContract.end(),
                                    [&](const PrintListEntry& x) { return x.sText == name; });
        if (e == w.lstContract.end())
            return "the print window does not list '" + name + "'; it lists " + Listed(w);
        e->bSelected = true;
    }
    return "";
}

std::string DescribePrintWindow(const PrintWindowModel& w) {
    return std::string(kPrintWindowTitle) + ": " + Listed(w);
}

std::string DescribePrinted(const PrintSummary& done) {
    std::string graphs;
    if (done.iGraphs > 0)
        graphs = std::to_string(done.iGraphs) + (done.iGraphs == 1 ? " graph" : " graphs");
    std::vector<std::string> parts;
    if (!graphs.empty()) parts.push_back(graphs);
    if (done.bFinancial) parts.push_back("the financial information");
    if (done.bReview) parts.push_back("the season review");
    if (parts.empty()) return "nothing";
    std::string text = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i)
        text += (i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text;
}
