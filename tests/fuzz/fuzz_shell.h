#pragma once
// A shell for fuzzing: every message is swallowed and the questions are answered Yes and No in
// turn, so both paths of each are explored without a window.

#include "core/null_shell.h"

class FuzzShell : public NullShell {
  public:
    bool answerYes = false;
    int messages = 0;

    MsgAnswer Message(const std::string&, MsgIcon, MsgButtons buttons, MsgAnswer,
                      const std::string&) override {
        ++messages;
        if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
        answerYes = !answerYes;
        return answerYes ? MsgAnswer::Yes : MsgAnswer::No;
    }
};
