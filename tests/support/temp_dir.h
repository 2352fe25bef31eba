#pragma once
// A scratch directory for a test, removed afterwards.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class TempDir {
  public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("farmrisk-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory with a trailing '/', as the data path is held.
    std::string Path() const { return path_.string() + "/"; }
    std::string Write(const std::string& name, const std::string& content) const {
        const std::string full = Path() + name;
        std::ofstream(full, std::ios::binary) << content;
        return full;
    }

  private:
    std::filesystem::path path_;
};
