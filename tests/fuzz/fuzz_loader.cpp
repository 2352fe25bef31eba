// Fuzzes the contract-file reader: any bytes must give a result and a message, never a crash.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/loader.h"
#include "core/session_state.h"
#include "fuzz_shell.h"
#include "season/startup.h"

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
    // Named as the December 1985 contract, so its records are held to that contract's listing.
    const LoadResult result = LoadContractText(*session, shell, "C____85Z.PRN", text);
    if (result != LoadResult::Loaded && shell.shown != 1) __builtin_trap();
    if (result == LoadResult::Loaded) {
        const int c = session->giContract;
        const int n = session->giContractDays[static_cast<size_t>(c)];
        if (n < 1 || n > MAX_QUOTES) __builtin_trap();
        if (session->gvContractFirst[static_cast<size_t>(c)].Weekday() != 2) __builtin_trap();
        if (session->gvContractLast[static_cast<size_t>(c)] > Date::FromYmd(1985, 12, 31))
            __builtin_trap();
        const Currency most(kMaxQuoteDollars);
        for (int d = 1; d <= n; ++d) {
            const tPrice& q = session->gtPrice[static_cast<size_t>(c)][static_cast<size_t>(d)];
            for (const Currency price : {q.cOpen, q.cHigh, q.cLow, q.cClose, q.cCash})
                if (price > most) __builtin_trap();
            if (q.lVolume > kMaxContractCount || q.lOpenInterest > kMaxContractCount)
                __builtin_trap();
        }
    }
    return 0;
}
