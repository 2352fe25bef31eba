#include "season/data_location.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

bool IsMarketFile(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".prn";
}

}  // namespace

std::string ProgramDirectory() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

std::string InstalledDataDirectory(const std::string& programDirectory) {
    // The build gives the path from the installed bin/ to the installed data folder.
    return WithSlash(
        (fs::path(programDirectory) / FARMRISK_INSTALLED_DATA).lexically_normal().string());
}

bool HoldsDataSet(const std::string& directory) {
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if ((name == kHelpFileName || IsMarketFile(name)) && it->is_regular_file(ec)) return true;
    }
    return false;
}

std::vector<std::string> WithDefaultDataDirectory(std::vector<std::string> args,
                                                  const std::string& currentDirectory,
                                                  const std::string& programDirectory) {
    if (!args.empty() && !args[0].empty()) return args;
    if (HoldsDataSet(WithSlash(currentDirectory) + "data/")) return args;
    if (programDirectory.empty()) return args;
    const std::string installed = InstalledDataDirectory(programDirectory);
    if (!HoldsDataSet(installed)) return args;
    if (args.empty()) args.emplace_back();
    args[0] = installed;
    return args;
}
