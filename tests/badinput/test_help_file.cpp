// The help file as Help, Contents finds it: missing, empty, no file at all, a link to an endless
// device, larger than any help text. Each gives its message and no text; a good file reads line
// by line whatever its line ends.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/help_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string NotRead(const std::string& dir, const std::string& why) {
    return "The help file frhelp5.ans could not be read from the data directory " + dir + ": " +
           why + ".";
}

std::string Found(const std::string& dir, const std::string& what) {
    return "The help file frhelp5.ans in the data directory " + dir + " " + what + ".";
}

}  // namespace

TEST(HelpFile, WhatIsNoHelpTextGetsAMessageSayingWhy) {
    const std::string tooLarge = "is larger than 1 MB, more than any help text; it is not shown";
    const struct {
        const char* what;
        std::function<void(const std::string& path)> make;
        bool found;  // the message says what the file is, not why it cannot be read
        std::string message;
    } rows[] = {
        {"missing", [](const std::string&) {}, false, "it is not there"},
        {"empty", [](const std::string& p) { std::ofstream(p, std::ios::binary); }, true,
         "is empty"},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, false,
         "it is not a file"},
        // Endless: read whole, it would take every byte of memory.
        {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         false, "it is not a file"},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false,
         "it is not a file"},
        {"one byte beyond the limit",
         [](const std::string& p) { std::ofstream(p) << std::string(kHelpFileLimit + 1, 'h'); },
         true, tooLarge},
        // Sparse: four gigabytes on the disk's books, none of them read.
        {"a disk image",
         [](const std::string& p) {
             std::ofstream(p, std::ios::binary);
             fs::resize_file(p, 4ull << 30);
         },
         true, tooLarge},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        TempDir dir;
        r.make(dir.Path() + kHelpFileName);
        const HelpFile help = ReadHelpFile(dir.Path());
        EXPECT_FALSE(help.text.has_value());
        EXPECT_EQ(help.message,
                  r.found ? Found(dir.Path(), r.message) : NotRead(dir.Path(), r.message));
    }
}

TEST(HelpFile, AGoodFileReadsLineByLineUpToTheLimit) {
    TempDir dir;
    const struct {
        std::string content, text;
    } rows[] = {
        {"FarmRisk Help\r\n\r\nTrading\r\nlast line", "FarmRisk Help\n\nTrading\nlast line\n"},
        {"unix\nends\n", "unix\nends\n"},
        {"\n", "\n"},
        {std::string(kHelpFileLimit, 'h'), std::string(kHelpFileLimit, 'h') + "\n"},
    };
    for (const auto& r : rows) {
        dir.Write(kHelpFileName, r.content);
        const HelpFile help = ReadHelpFile(dir.Path());
        ASSERT_TRUE(help.text.has_value()) << help.message;
        EXPECT_EQ(*help.text, r.text);
        EXPECT_EQ(help.message, "");
    }
}
