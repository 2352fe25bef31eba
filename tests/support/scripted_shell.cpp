#include "support/scripted_shell.h"

#include <gtest/gtest.h>

AnswerPolicy FailUnansweredQuestions() {
    return [](const RecordedMessage& question) {
        ADD_FAILURE() << "unanswered question: " << question.text;
        return MsgAnswer::No;
    };
}
