#include "core/help_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace {

std::string Reason(int error) {
    return std::generic_category().message(error);
}

std::string NotRead(const std::string& dataPath, const std::string& why) {
    return std::string("The help file ") + kHelpFileName +
           " could not be read from the data directory " + dataPath + ": " + why + ".";
}

std::string Found(const std::string& dataPath, const std::string& what) {
    return std::string("The help file ") + kHelpFileName + " in the data directory " + dataPath +
           " " + what + ".";
}

std::string TooLarge(const std::string& dataPath) {
    return Found(dataPath, "is larger than " + std::to_string(kHelpFileLimit / (1024 * 1024)) +
                               " MB, more than any help text; it is not shown");
}

}  // namespace

HelpFile ReadHelpFile(const std::string& dataPath) {
    const std::string path = dataPath + kHelpFileName;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int error = errno;
        return {std::nullopt, NotRead(dataPath, error == ENOENT ? std::string("it is not there")
                                                                : Reason(error))};
    }
    // A device or a pipe under the name could be endless, or never answer.
    if (!S_ISREG(st.st_mode)) return {std::nullopt, NotRead(dataPath, "it is not a file")};
    if (static_cast<unsigned long long>(st.st_size) > kHelpFileLimit)
        return {std::nullopt, TooLarge(dataPath)};

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {std::nullopt, NotRead(dataPath, Reason(errno))};
    // One byte more than the limit tells a file that grew past it since it was looked at.
    std::string bytes(kHelpFileLimit + 1, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return {std::nullopt, NotRead(dataPath, Reason(error))};
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    if (bytes.size() > kHelpFileLimit) return {std::nullopt, TooLarge(dataPath)};
    if (bytes.empty()) return {std::nullopt, Found(dataPath, "is empty")};

    std::string text;
    text.reserve(bytes.size() + 1);
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        text.append(bytes, start, stop - start);
        text += '\n';
        start = end + 1;
    }
    return {text, ""};
}
