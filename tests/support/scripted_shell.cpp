#include "support/scripted_shell.h"

#include <gtest/gtest.h>

#include <algorithm>

MsgAnswer ScriptedShell::Message(const std::string& text, MsgIcon icon, MsgButtons buttons,
                                 MsgAnswer defaultButton, const std::string& title) {
    RecordedMessage m{text, icon, buttons, defaultButton, title, MsgAnswer::Ok};
    if (buttons == MsgButtons::YesNo) {
        if (answers.empty()) {
            ADD_FAILURE() << "unanswered question: " << text;
            m.answer = MsgAnswer::No;
        } else {
            m.answer = answers.front();
            answers.pop_front();
        }
    }
    messages.push_back(m);
    return m.answer;
}

void ScriptedShell::ContractSelectorSelect(int index) {
    selectorIndex = index;
    if (onContractSelected) onContractSelected(index);
}

std::vector<std::string> ScriptedShell::Texts() const {
    std::vector<std::string> out;
    for (const auto& m : messages) out.push_back(m.text);
    return out;
}

bool ScriptedShell::Saw(const std::string& text) const {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const RecordedMessage& m) { return m.text == text; });
}
