#include "app/runner/runner.h"

#include <ostream>

#include "app/runner/script_runner.h"
#include "app/runner/transcript.h"
#include "app/runner/views.h"
#include "core/format.h"
#include "season/day_advance.h"
#include "season/marketing.h"
#include "season/startup.h"
#include "trading/order_entry.h"
#include "trading/trading_log.h"

#ifndef FARMRISK_DEFAULT_DATA_DIR
#define FARMRISK_DEFAULT_DATA_DIR "data/"
#endif

namespace runner {

ScriptRunner::ScriptRunner(const RunnerOptions& options, std::ostream& out)
    : out_(out), pdfPrinter_(options.pdfPrinter) {
    dataPath_ = options.dataPath.empty() ? FARMRISK_DEFAULT_DATA_DIR : options.dataPath;
    // The windows the program opens are the script's; the transcript is the record.
    shell_.keep = 0;
    shell_.onMessage = [this](const RecordedMessage& m) { Transcribe(m); };
    shell_.otherwise = [this](const RecordedMessage& question) { return ScriptAnswer(question); };
    shell_.onLogin = [this] { Login(); };
    shell_.onCommodityChoice = [this] { CommodityChoice(); };
    shell_.onAccountWindow = [this](bool withLiquidate) { AccountWindow(withLiquidate); };
    shell_.onTradingLog = [this] { TradingLogWindow(); };
    shell_.onOrderForm = [this] { OrderFormWindow(); };
    shell_.onFinancialPosition = [this] { Financial(); };
    shell_.onPrintOptions = [this] { PrintOptionsWindow(); };
    shell_.onReportWindow = [this](const std::string& text, const std::string& previous) {
        ReportWindow(text, previous);
    };
    shell_.onMainWindowClosed = [this] { MainWindowClosed(); };
    if (options.journal) journal_.emplace(*options.journal, &s_);
    journalStarted_ = options.journalStarted;
    tally_ = options.tally;
    figures_ = options.figures;
}

void ScriptRunner::ExpectFigures(const std::vector<RecordedFigures>& recorded) {
    for (const RecordedFigures& r : recorded) expected_[r.after] = r;
}

void ScriptRunner::CheckFigures(int commandLine) {
    const auto it = expected_.find(commandLine);
    if (it == expected_.end() || s_.giCommodity == 0) return;
    const RecordedFigures& r = it->second;
    if (figures_) ++figures_->compared;
    const auto differ = FiguresDiffer(r.figures, s_);
    if (!differ) return;
    const std::string what = "the replay does not match the journal's figures: " + *differ;
    if (!figures_) {
        line_ = r.line;
        throw ScriptStop{what};
    }
    if (figures_->mismatchLine == 0) {
        figures_->mismatchLine = r.line;
        figures_->mismatch = what;
    }
}

int ScriptRunner::Run(const std::vector<ScriptLine>& script) {
    for (const ScriptLine& line : script) {
        if (ended_) throw ScriptStop{"the program has already ended"};
        line_ = line.number;
        out_ << "> " << ScriptLineText(line.words) << "\n";
        const ScriptCommand* command = Find(line.words[0]);
        const int status = Command(command, line.words);
        if (status >= 0) return status;
        while (mainClosed_ && !ended_) AfterMainWindowClosed();
        if (journal_) journal_->Complete();
        if (!answers_.empty() && command->phase != CommandPhase::Queueing) {
            throw ScriptStop{std::to_string(answers_.size()) +
                             " answer(s) given before this line were not asked for"};
        }
        CheckFigures(line.number);
    }
    return 0;
}

const ScriptCommand* ScriptRunner::Find(const std::string& name) {
    for (const ScriptCommand& c : Commands())
        if (name == c.name) return &c;
    return nullptr;
}

int ScriptRunner::Command(const ScriptCommand* command, const Words& w) {
    // An unknown command is told once the season has started, as any fault of a playing line.
    if (!command || command->phase == CommandPhase::Playing) {
        EnsureStarted();
        if (ended_) return endStatus_;
    }
    if (!command) throw ScriptStop{"unknown command '" + w[0] + "'"};
    if (w.size() < command->minWords) throw ScriptStop{std::string("usage: ") + command->usage};
    if (command->phase == CommandPhase::Playing && command->journaled == Journaled::Line) Record(w);
    (this->*command->run)(w);
    return -1;
}

void ScriptRunner::Transcribe(const RecordedMessage& m) {
    if (tally_) {
        if (m.title == kMarginCallTitle) ++tally_->marginCalls;
        if (m.text.rfind(kOrderExecutedText, 0) == 0) ++tally_->orders;
    }
    out_ << "  " << (m.IsQuestion() ? "QUESTION" : "MESSAGE") << " [" << m.title << "]";
    if (m.icon != MsgIcon::None) out_ << " (" << IconName(m.icon) << ")";
    if (m.IsQuestion())
        out_ << " {default " << (m.defaultButton == MsgAnswer::No ? "No" : "Yes") << "}";
    out_ << ": " << Indented(WithoutDataPath(m.text)) << "\n";
}

MsgAnswer ScriptRunner::ScriptAnswer(const RecordedMessage& question) {
    // Seasons and exercises were written, and journals kept, before an option out of the money
    // was asked about a second time: there one answer exercised it. Without an answer of its own
    // the second question goes as that exercise went.
    if (answers_.empty() && IsExerciseAgainQuestion(question.text)) {
        if (journal_) journal_->Answer(MsgAnswer::Yes);
        out_ << "    -> Yes (not answered: the exercise goes ahead)\n";
        return MsgAnswer::Yes;
    }
    if (answers_.empty())
        throw ScriptStop{"the question is not answered: " + Indented(question.text)};
    const MsgAnswer a = answers_.front();
    answers_.pop_front();
    if (journal_) journal_->Answer(a);
    out_ << "    -> " << (a == MsgAnswer::Yes ? "Yes" : "No") << "\n";
    return a;
}

void ScriptRunner::Login() {
    if (!login_) throw ScriptStop{"the login window opened: give 'login FIRST LAST' first"};
    s_.gsFirstName = login_->at(0);
    s_.gsLastName = login_->at(1);
    s_.gsMiddleInitial = login_->size() > 2 ? login_->at(2) : "";
    if (journal_) journal_->Login(s_.gsFirstName, s_.gsLastName, s_.gsMiddleInitial);
}

void ScriptRunner::CommodityChoice() {
    if (choice_ == 0)
        throw ScriptStop{"the commodity window opened: give 'choose grain' or 'choose livestock'"};
    s_.giCommodityGroup = choice_;
    if (journal_) journal_->Choose(choice_);
}

void ScriptRunner::ReportWindow(const std::string& text, const std::string& previous) {
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n';
    out_ << "  REPORT WINDOW (" << lines << " lines)\n";
    WriteBarred(text, out_);
    previous_ = previous;
}

void ScriptRunner::Financial() {
    WriteFinancialPosition(s_, out_);
}

// File paths in messages name the data directory as DATA/, so a transcript reads the same on
// every machine.
std::string ScriptRunner::WithoutDataPath(std::string text) const {
    const std::string& path = s_.gsDataPath;
    if (path.empty()) return text;
    for (std::size_t at = text.find(path); at != std::string::npos; at = text.find(path, at))
        text.replace(at, path.size(), "DATA/");
    return text;
}

void ScriptRunner::EnsureStarted() {
    if (started_) return;
    started_ = true;
    out_ << "  (the program starts)\n";
    if (journal_) journal_->Action({"start"}, "");
    const int status = ProgramStart(s_, shell_, {dataPath_}, ".", seed_);
    if (journal_) {
        journal_->Begin({kProgramVersion, DataSetFingerprint(dataPath_), journalStarted_}, seed_);
        if (status < 0) journal_->SetDay(FormatDate(s_.gvDateLatest, "ddd m/d/yy"));
        journal_->Complete();
    }
    if (status >= 0) {
        ended_ = true;
        endStatus_ = status;
        out_ << "  PROGRAM ENDS (status " << status << ")\n";
        return;
    }
    seasonStart_.emplace(s_);
}

void ScriptRunner::Record(Words words) {
    if (!journal_) return;
    // The answers a window action ends with are among the action's answers in the journal.
    const std::string& c = words[0];
    if (c == "bank" || c == "liquidate" || c == "exercise") TrailingAnswers(words);
    journal_->Action(std::move(words), FormatDate(s_.gvDateLatest, "ddd m/d/yy"));
}

void ScriptRunner::AfterMainWindowClosed() {
    mainClosed_ = false;
    out_ << "  (the main window is closing)\n";
    switch (ExitDialogue(s_, shell_)) {
        case ExitChoice::Cancel:
            out_ << "  (the closing is cancelled)\n";
            return;
        case ExitChoice::Close:
            out_ << "  PROGRAM ENDS\n";
            ended_ = true;
            return;
        case ExitChoice::Restart:
            out_ << "  RESTART\n";
            if (const int status = Restart(s_, shell_); status >= 0) {
                out_ << "  PROGRAM ENDS (status " << status << ")\n";
                ended_ = true;
                endStatus_ = status;
                return;
            }
            seasonStart_.emplace(s_);
            return;
    }
}

}  // namespace runner

namespace {

// "script line 3: ..." for a script; a journal's fault names its file: "ann.farmrisk line 3: ...".
int Play(const std::vector<ScriptLine>& script, const RunnerOptions& options,
         std::ostream& transcript, std::ostream& errors, const std::string& where,
         const std::vector<RecordedFigures>& figures = {}) {
    runner::ScriptRunner r(options, transcript);
    r.ExpectFigures(figures);
    try {
        const int status = r.Run(script);
        if (options.finalSession) *options.finalSession = r.TakeState();
        if (options.seasonStart) *options.seasonStart = r.TakeSeasonStart();
        return status;
    } catch (const runner::ScriptStop& stop) {
        transcript.flush();
        errors << where << " line " << r.Line() << ": " << stop.message << "\n";
        return stop.status;
    }
}

}  // namespace

int RunScript(const std::vector<ScriptLine>& script, const RunnerOptions& options,
              std::ostream& transcript, std::ostream& errors) {
    return Play(script, options, transcript, errors, "script");
}

int RunScriptText(const std::string& text, const RunnerOptions& options, std::ostream& transcript,
                  std::ostream& errors, const std::string& fileName) {
    std::string_view playable = text;
    std::string where = "script";
    if (IsJournal(text)) {
        if (!fileName.empty()) where = fileName;
        playable = WholeActions(text);
        const std::string data =
            options.dataPath.empty() ? FARMRISK_DEFAULT_DATA_DIR : options.dataPath;
        if (const auto fault = CheckJournalHeader(playable, DataSetFingerprint(data))) {
            errors << where << " line " << fault->line << ": " << fault->message << "\n";
            return 2;
        }
    }
    std::optional<ScriptParseError> error;
    const auto lines = ParseScript(playable, error);
    if (error) {
        errors << where << " line " << error->line << ": " << error->message << "\n";
        return 2;
    }
    const std::vector<RecordedFigures> figures =
        IsJournal(text) ? ReadRecordedFigures(playable) : std::vector<RecordedFigures>{};
    return Play(lines, options, transcript, errors, where, figures);
}
