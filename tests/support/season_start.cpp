#include "support/season_start.h"

#include "core/session_state.h"
#include "season/startup.h"
#include "support/scripted_shell.h"

int StartCodeWordSeason(Session& s, ScriptedShell& shell, const std::string& dataDir,
                        const std::string& firstName, const std::string& yearWord,
                        std::uint64_t seed) {
    shell.onLogin = [&s, firstName, yearWord] {
        s.gsFirstName = firstName;
        s.gsLastName = yearWord;
    };
    return ProgramStart(s, shell, {dataDir}, "/", seed);
}
