#pragma once
// A directory on a disk with no room left, holding the files a test puts there first. As root it
// is a small tmpfs mounted for the test and filled to its last byte, so the next write fails with
// "No space left on device". Where no file system can be mounted (a container without the right
// to), writes are held to a few kilobytes a file instead (the file size limit, inherited by a
// child process), and one beyond fails with "File too large".

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/temp_dir.h"

class FullDisk {
  public:
    // A child's transcript must still fit; this process writes nothing else meanwhile.
    static constexpr rlim_t kChildFileLimit = 4 * 1024;
    static constexpr rlim_t kFileLimit = 1024;

    explicit FullDisk(const std::map<std::string, std::string>& files) {
        mounted_ = ::geteuid() == 0 &&
                   ::mount("tmpfs", dir_.Path().c_str(), "tmpfs", 0, "size=256k,mode=0755") == 0;
        for (const auto& [name, content] : files) dir_.Write(name, content);
        if (mounted_) Fill();
    }
    ~FullDisk() {
        if (mounted_) ::umount2(dir_.Path().c_str(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    std::string Path() const { return dir_.Path(); }
    // The files in the directory, but for what fills the disk.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_.Path()))
            if (e.path().filename() != kFiller) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // What a write that finds no room is told.
    std::string Reason() const { return mounted_ ? "No space left on device" : "File too large"; }
    // The words to put before a command so that it runs on this disk as full.
    std::string CommandPrefix() const {
        if (mounted_) return "";
        return "trap '' XFSZ; prlimit --fsize=" + std::to_string(kChildFileLimit) + " ";
    }

    // This process writes as onto the full disk while the guard lives.
    class Writing {
      public:
        explicit Writing(const FullDisk& disk) : limited_(!disk.mounted_) {
            if (!limited_) return;
            ::getrlimit(RLIMIT_FSIZE, &saved_);
            rlimit limit = saved_;
            limit.rlim_cur = kFileLimit;
            ::signal(SIGXFSZ, SIG_IGN);  // a refused write, not a killed process
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ~Writing() {
            if (limited_) ::setrlimit(RLIMIT_FSIZE, &saved_);
        }
        Writing(const Writing&) = delete;
        Writing& operator=(const Writing&) = delete;

      private:
        bool limited_;
        rlimit saved_{};
    };

  private:
    void Fill() const {
        const int fd = ::open((dir_.Path() + kFiller).c_str(), O_WRONLY | O_CREAT, 0600);
        const std::vector<char> block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }

    static constexpr const char* kFiller = ".filler";
    TempDir dir_;
    bool mounted_ = false;
};
