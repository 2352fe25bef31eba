// Fuzzes the contract-file reader: any bytes must give a result and a message, never a crash.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/loader.h"
#include "core/session_state.h"
#include "season/startup.h"
#include "fuzz_shell.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Session* session = [] {
        auto* s = new Session;
        InitializeStructures(*s);
        return s;
    }();
    FuzzShell shell;
    // The first byte picks grain or livestock prices, so both divisors are exercised.
    session->giCommodity = size > 0 && (data[0] & 1) ? LIVE_CATTLE : CORN;
    session->giContract = size > 1 ? data[1] % MAX_CONTRACTS : 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const LoadResult result = LoadContractText(*session, shell, "fuzz.PRN", text);
    if (result != LoadResult::Loaded && shell.messages != 1) __builtin_trap();
    if (result == LoadResult::Loaded) {
        const int c = session->giContract;
        const int n = session->giContractDays[static_cast<size_t>(c)];
        if (n < 1 || n > MAX_QUOTES) __builtin_trap();
        if (session->gvContractFirst[static_cast<size_t>(c)].Weekday() != 2) __builtin_trap();
    }
    return 0;
}
