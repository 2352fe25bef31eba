// Writing a printout's file whole or not at all: a full disk, a device, a directory, a missing
// folder, two writers at once.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "full_disk.h"
#include "support/temp_dir.h"
#include "ui/print_device_qt.h"
#include "ui/replace_file.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Names(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

const std::string kEarlier = "%PDF-1.4 the earlier printout";

}  // namespace

TEST(ReplaceFile, OntoAFullDiskTheEarlierFileStaysAndNoPartOfTheNewOneIsLeft) {
    FullDisk disk({{"printout.pdf", kEarlier}});
    const std::string path = disk.Path() + "printout.pdf";
    const std::string big(256 * 1024, 'p');
    std::optional<std::string> failure;
    {
        FullDisk::Writing writing(disk);
        failure = ReplaceFileContents(path, big);
    }
    EXPECT_EQ(failure, disk.Reason());
    EXPECT_EQ(Read(path), kEarlier);
    EXPECT_EQ(disk.Names(), std::vector<std::string>{"printout.pdf"});
}

TEST(ReplaceFile, APdfPrintOntoAFullDiskSaysWhyAndKeepsTheEarlierPrintout) {
    FullDisk disk({{"FarmRisk printout.pdf", kEarlier}});
    const std::string path = disk.Path() + "FarmRisk printout.pdf";
    auto device = MakePdfPrintDevice(path);
    for (int line = 0; line < 400; ++line) device->Text(0, 20.0 * line, "a line of the log");
    std::optional<std::string> failure;
    {
        FullDisk::Writing writing(disk);
        failure = device->Finish();
    }
    EXPECT_EQ(failure, disk.Reason());
    EXPECT_EQ(device->Finish(), disk.Reason());  // asked again: the same answer, no new attempt
    EXPECT_EQ(Read(path), kEarlier);
    EXPECT_EQ(disk.Names(), std::vector<std::string>{"FarmRisk printout.pdf"});
}

TEST(ReplaceFile, PlacesThatTakeNoFile) {
    TempDir dir;
    fs::create_directory(dir.Path() + "folder");
    ASSERT_EQ(::mkfifo((dir.Path() + "pipe").c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* reason;
    } rows[] = {
        {"/dev/full", "No space left on device"},
        {dir.Path() + "folder", "Is a directory"},
        {dir.Path() + "no/such/folder.pdf", "No such file or directory"},
        {dir.Path() + "pipe", "No such device or address"},  // nobody reads it: no wait
    };
    for (const auto& row : rows) EXPECT_EQ(ReplaceFileContents(row.path, "pdf"), row.reason);
    EXPECT_TRUE(fs::is_character_file("/dev/full"));  // written to, never replaced
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"folder", "pipe"}));
}

TEST(ReplaceFile, KeepsTheEarlierFilesPermissionsAndFollowsALink) {
    TempDir dir;
    const std::string target = dir.Write("kept.pdf", kEarlier);
    ::chmod(target.c_str(), 0640);
    fs::create_symlink("kept.pdf", dir.Path() + "link.pdf");
    EXPECT_EQ(ReplaceFileContents(dir.Path() + "link.pdf", "new printout"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(dir.Path() + "link.pdf"));
    EXPECT_EQ(Read(target), "new printout");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"kept.pdf", "link.pdf"}));
}

TEST(ReplaceFile, ANewFileGetsThePermissionsTheMaskAllows) {
    TempDir dir;
    const mode_t mask = ::umask(027);
    const auto failure = ReplaceFileContents(dir.Path() + "new.pdf", "new printout");
    ::umask(mask);
    EXPECT_EQ(failure, std::nullopt);
    EXPECT_EQ(fs::status(dir.Path() + "new.pdf").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(ReplaceFile, TwoWritersOfTheSameNameLeaveOneOfTheirFilesWhole) {
    TempDir dir;
    const std::string path = dir.Path() + "FarmRisk printout.pdf";
    const std::string a(200 * 1024, 'a'), b(300 * 1024, 'b');
    ASSERT_EQ(ReplaceFileContents(path, a), std::nullopt);
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!done) {
            const std::string seen = Read(path);
            if (seen != a && seen != b) ++torn;
        }
    });
    auto writer = [&](const std::string& bytes) {
        for (int i = 0; i < 40; ++i) EXPECT_EQ(ReplaceFileContents(path, bytes), std::nullopt);
    };
    std::thread first(writer, a), second(writer, b);
    first.join();
    second.join();
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"FarmRisk printout.pdf"});
}
