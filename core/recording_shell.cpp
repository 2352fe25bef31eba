#include "core/recording_shell.h"

#include <algorithm>

AnswerPolicy DefaultButtonAnswers() {
    return [](const RecordedMessage& question) { return question.defaultButton; };
}

MsgAnswer RecordingShell::Message(const std::string& text, MsgIcon icon, MsgButtons buttons,
                                  MsgAnswer defaultButton, const std::string& title) {
    RecordedMessage m{text, icon, buttons, defaultButton, title, MsgAnswer::Ok};
    ++shown;
    if (onMessage) onMessage(m);
    if (m.IsQuestion()) {
        if (!answers.empty()) {
            m.answer = answers.front();
            answers.pop_front();
        } else {
            m.answer = otherwise(m);
        }
    }
    if (messages.size() < keep) messages.push_back(m);
    return m.answer;
}

void RecordingShell::ShowReportWindow(const std::string& text, const std::string& previous) {
    ++reportWindowShown;
    reportText = text;
    previousReports = previous;
    if (onReportWindow) onReportWindow(text, previous);
}

std::vector<std::string> RecordingShell::Texts() const {
    std::vector<std::string> out;
    for (const auto& m : messages) out.push_back(m.text);
    return out;
}

bool RecordingShell::Saw(const std::string& text) const {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const RecordedMessage& m) { return m.text == text; });
}

const RecordedMessage* RecordingShell::Asked(const std::string& start) const {
    const auto it = std::find_if(messages.begin(), messages.end(), [&](const RecordedMessage& m) {
        return m.IsQuestion() && m.text.rfind(start, 0) == 0;
    });
    return it == messages.end() ? nullptr : &*it;
}
