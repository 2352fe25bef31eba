#pragma once
// The shell of the tests: the recording shell whose questions are answered from its queue
// (`answers`), in order; a question with no queued answer fails the test and is answered No.

#include "core/recording_shell.h"

// Fails the running test with the text of the question, and answers No.
AnswerPolicy FailUnansweredQuestions();

class ScriptedShell : public RecordingShell {
  public:
    ScriptedShell() { otherwise = FailUnansweredQuestions(); }
};
