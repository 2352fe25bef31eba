#include "season/journal_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

JournalFile::~JournalFile() {
    Close();
}

bool JournalFile::Open(const std::string& path, bool append) {
    Close();
    error_.clear();
    path_ = path;
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : 0);
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        error_ = std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error_ = errno == EWOULDBLOCK ? "another FarmRisk is writing it" : std::strerror(errno);
        ::close(fd);
        return false;
    }
    // Emptied only once the lock is ours, so a journal another program writes is never cut.
    if (!append && ::ftruncate(fd, 0) != 0) {
        error_ = std::strerror(errno);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

bool JournalFile::Continue(const std::string& path, std::size_t keep) {
    if (!Open(path, true)) return false;
    if (::ftruncate(fd_, static_cast<off_t>(keep)) != 0) {
        error_ = std::strerror(errno);
        Close();
        return false;
    }
    return true;
}

void JournalFile::Close() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    fd_ = -1;
}

void JournalFile::Write(const std::string& lines) {
    if (fd_ < 0) return;
    std::size_t done = 0;
    while (done < lines.size()) {
        const ssize_t n = ::write(fd_, lines.data() + done, lines.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = std::strerror(errno);
            Close();
            return;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd_) != 0) {
        error_ = std::strerror(errno);
        Close();
    }
}
