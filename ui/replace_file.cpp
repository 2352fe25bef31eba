#include "ui/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

std::string Reason(int error) {
    return std::generic_category().message(error);
}

// Every byte written, or the reason the device refused one.
std::optional<std::string> WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Reason(errno);
        if (n == 0) return Reason(ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return std::nullopt;
}

// The close reports what a delayed write (a network disk, a full quota) could not store.
std::optional<std::string> Close(int fd) {
    if (::close(fd) != 0 && errno != EINTR) return Reason(errno);
    return std::nullopt;
}

std::optional<std::string> WriteInPlace(const std::string& path, std::string_view bytes) {
    // Non-blocking only to open: a pipe nobody reads is refused instead of waited on for ever.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Reason(errno);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const auto failed = WriteAll(fd, bytes);
    const auto closed = Close(fd);
    return failed ? failed : closed;
}

// The permissions any new file of this program gets. The mask is read, not set and reset, since
// setting it would change it for a moment for every thread.
mode_t NewFileMode() {
    mode_t mask = 022;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Umask:", 0) == 0)
            mask = static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    return 0666 & ~mask;
}

}  // namespace

std::optional<std::string> ReplaceFileContents(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target = fs::canonical(path, ec);
    if (ec) target = path;  // not there yet: it is created

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) return Reason(EISDIR);
    if (exists && !S_ISREG(old.st_mode)) return WriteInPlace(target.string(), bytes);

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return Reason(errno);
    const std::string temporary = name.data();

    // The new file keeps the old one's permissions, or gets those of any new file.
    ::fchmod(fd, exists ? (old.st_mode & 07777) : NewFileMode());
    auto failed = WriteAll(fd, bytes);
    if (!failed && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) failed = Reason(errno);
    if (const auto closed = Close(fd); !failed) failed = closed;
    if (!failed && ::rename(temporary.c_str(), target.c_str()) != 0) failed = Reason(errno);
    if (failed) ::unlink(temporary.c_str());
    return failed;
}
