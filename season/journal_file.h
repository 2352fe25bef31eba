#pragma once
// A journal file on disk: every write is appended and synced before it returns, so a crash or a
// power cut loses at most the action in progress; the file is locked while it is written, so two
// programs never write the same journal.

#include <cstddef>
#include <string>

#include "season/journal.h"

class JournalFile : public JournalSink {
  public:
    JournalFile() = default;
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;
    ~JournalFile() override;

    // Creates the file (replacing an empty one) or, with append, continues it. False with
    // Error() set when it cannot be written or another program writes it.
    bool Open(const std::string& path, bool append);
    // Continues a journal after its first `keep` bytes: a crash's cut last action goes.
    bool Continue(const std::string& path, std::size_t keep);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    // The first write that failed, or why the file did not open; empty while all is well.
    const std::string& Error() const { return error_; }
    const std::string& Path() const { return path_; }

    void Write(const std::string& lines) override;

  private:
    int fd_ = -1;
    std::string path_;
    std::string error_;
};
