#pragma once
// The data installation's bookkeeping, apart from its window: how far the file count has come and
// when to stop waiting for an installer that has stalled or ended short of the full count.

inline constexpr int kInstallPollMilliseconds = 250;
// With no new file for this long, the player is asked whether to wait, continue or stop.
inline constexpr int kInstallStallMilliseconds = 15000;

// The whole percentage of the full count, never more than 100 ("47% Installed").
int InstalledPercent(int count, int fullCount);

class InstallWatch {
  public:
    enum class Step { Done, Wait, Ask };

    InstallWatch(int fullCount, int stallMilliseconds)
        : fullCount_(fullCount), stallMilliseconds_(stallMilliseconds) {}

    // A new count at `elapsed` milliseconds; installerRunning is false once the installer ended.
    Step Observe(int count, int elapsed, bool installerRunning);
    // The player chose to wait: the stall clock starts again.
    void KeepWaiting(int elapsed) { lastProgress_ = elapsed; }

  private:
    int fullCount_;
    int stallMilliseconds_;
    int lastCount_ = -1;
    int lastProgress_ = 0;
};
