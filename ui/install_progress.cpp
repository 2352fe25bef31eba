#include "ui/install_progress.h"

#include <algorithm>

int InstalledPercent(int count, int fullCount) {
    if (fullCount <= 0) return 100;
    const long long whole = static_cast<long long>(std::max(count, 0)) * 100 / fullCount;
    return static_cast<int>(std::min<long long>(whole, 100));
}

InstallWatch::Step InstallWatch::Observe(int count, int elapsed, bool installerRunning) {
    if (count >= fullCount_) return Step::Done;
    if (count != lastCount_) {
        lastCount_ = count;
        lastProgress_ = elapsed;
        // An installer that has ended will deliver nothing more: no point waiting out the clock.
        return installerRunning ? Step::Wait : Step::Ask;
    }
    if (!installerRunning) return Step::Ask;
    return elapsed - lastProgress_ >= stallMilliseconds_ ? Step::Ask : Step::Wait;
}
