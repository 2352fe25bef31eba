// The data builder is deterministic: rebuilt from the same public sources into a fresh directory,
// it writes exactly the files of data/, byte for byte. Needs the sources next to the repository
// (../shared/market-sources) and python3; without them the test is skipped.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> ReadAll(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

std::string Quoted(const std::string& s) {
    return "'" + s + "'";
}

TEST(DataBuilder, RebuildsTheDataSetByteForByte) {
    const fs::path source = FARMRISK_SOURCE_DIR;
    const fs::path sources = source / ".." / "shared" / "market-sources";
    if (!fs::is_regular_file(sources / "PROVENANCE.md"))
        GTEST_SKIP() << "the market sources are not at " << sources.string()
                     << "; the data set cannot be rebuilt here";
    if (std::system("python3 -c pass >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not available to run tools/build_data.py";

    TempDir out;
    const std::string command = "python3 " + Quoted((source / "tools" / "build_data.py").string()) +
                                " --quiet --sources " + Quoted(sources.string()) + " --out " +
                                Quoted(out.Path()) + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const auto rebuilt = ReadAll(out.Path());
    const auto shipped = ReadAll(FARMRISK_DATA_DIR);
    EXPECT_EQ(rebuilt.size(), shipped.size());
    int differing = 0;
    for (const auto& [name, text] : shipped) {
        const auto it = rebuilt.find(name);
        if (it == rebuilt.end()) {
            ADD_FAILURE() << name << " is not made by the builder";
        } else if (it->second != text && ++differing <= 10) {
            ADD_FAILURE() << name << " differs from the rebuilt file";
        }
    }
    for (const auto& [name, text] : rebuilt)
        if (!shipped.count(name)) ADD_FAILURE() << name << " is missing from data/";
    EXPECT_EQ(differing, 0);
}

}  // namespace
