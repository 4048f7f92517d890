// Fixed-length record files, the form of every file of the game.
//
// Record n (from 1) starts at byte (n - 1) * length. Reading a record past
// the end of the file, or of a missing file, gives a blank record (a short
// last record is padded with blanks). Writing record n keeps every other byte
// of the file and never truncates it; a write past the end fills the gap with
// blanks. Every write is crash-safe: the whole new file is written next to
// the old one, synced and renamed over it, so a kill at any moment leaves the
// whole old or the whole new file. No file handle is held between calls.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/file_ops.h"

namespace zb {

// The outcome of a write. On failure the old file is still in place.
struct Status {
    bool ok = true;
    int error = 0;          // errno of the failing call
    std::string message;    // the file and the call, for the caller's message
    std::string file;       // the game file's name ("SPIELER.DAT"), for the player's message
    explicit operator bool() const { return ok; }
};

// The directory the game's files live in (the current directory in the
// programs, a temporary one in tests) and the system calls to reach it.
struct DataDir {
    std::string dir = ".";
    FileOps* ops = &posix_file_ops();
    std::string path(std::string_view name) const { return dir + "/" + std::string(name); }
};

// Removes the copies ".NAME.tmp" that a write killed halfway left in the
// directory (the next write of that file would replace its copy anyway; this
// keeps copies of files never written again from lying about). Returns how
// many it removed.
int remove_stale_temporaries(const DataDir& where);

class RecordFile {
public:
    RecordFile(const DataDir& where, std::string name, int record_length);

    int record_length() const { return length_; }
    // Record n as `record_length` bytes; blank for n < 1 or past the end.
    std::string read(int n) const;
    // Records first .. first + count - 1 in one pass over the file.
    std::vector<std::string> read_range(int first, int count) const;
    // Whole records in the file (a short tail counts as one).
    int record_count() const;
    // The file's bytes; empty when it is missing.
    std::string read_all() const;

    // Writes record n (cut or blank-padded to the record length).
    Status write(int n, std::string_view record) const;
    // Writes several records in one atomic replace.
    Status write_batch(const std::vector<std::pair<int, std::string>>& records) const;
    // Writes a few bytes inside an existing record in place with one pwrite
    // (for a one-byte mark); falls back to a full replace when the file is
    // too short to hold them.
    Status write_in_place(int n, int offset, std::string_view bytes) const;

private:
    // The file's bytes into `data` ("" for a missing file); fails when the
    // file exists but cannot be read whole.
    Status load(std::string& data) const;
    Status replace(const std::string& content) const;

    DataDir where_;
    std::string name_;
    int length_;
};

}  // namespace zb
