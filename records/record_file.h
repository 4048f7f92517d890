// Fixed-length record files, the form of every file of the game.
//
// Record n (from 1) starts at byte (n - 1) * length. Reading a record past
// the end of the file, or of a missing file, gives a blank record (a short
// last record is padded with blanks). Writing record n keeps every other byte
// of the file and never truncates it; a write past the end fills the gap with
// blanks. Every write is crash-safe: the whole new file is written next to
// the old one, synced and renamed over it, so a kill at any moment leaves the
// whole old or the whole new file. No file handle is held between calls.
//
// A replace keeps what the file was:
// - when NAME is a symbolic link, the link stays and its target is replaced,
//   the new content written beside the target in the target's directory;
// - the new file gets the old one's permission bits, and its owner and group
//   where the process may set them (a new file: 0666 less the umask);
// - when the directory refuses new files (EACCES, EPERM) but the file itself
//   may be written, the new content is written into the file in place and
//   synced; so too where the rename over the file is refused (a directory
//   with the sticky bit, shared by several players, forbids renaming over
//   another player's file). That fallback is not crash-safe (a kill during it can leave a
//   mix of old and new bytes); it is taken only because the alternative is
//   that every save fails, as in a directory shared by several players who
//   may write its files but not add to it.
// - a name that is still a link after 40 links (a loop) is never written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/file_ops.h"

namespace zb {

// The outcome of a write. On failure the old file is still in place, except
// after a failed in-place write (the fallback described above).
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

// Every temporary file of the game carries one fixed mark and the id of the
// process that made it:
//
//   .zbtmp-<pid>-new-<NAME>   the new content of NAME during a single replace
//   .zbtmp-<pid>-set-<NAME>   the new content of NAME during a set commit
//   .zbtmp-<pid>-commit       the commit record of a set (file_set.h)
//
// Two programs in one directory therefore never write or remove each
// other's temporaries, and a file of the player's (".notes.tmp") never looks
// like one of ours. The five programs replace each other by exec, which keeps
// the process id: at a program's start every temporary with its own id is a
// leftover of an earlier program of the same chain.
inline constexpr const char* kTempMark = ".zbtmp-";
std::string temporary_name(long pid, std::string_view kind, std::string_view name);

// The parts of a temporary's name; nullopt for a name that is not one of ours
// (kind is "new", "set" or "commit"; name is empty for "commit").
struct TemporaryName {
    long pid = 0;
    std::string kind;
    std::string name;
};
std::optional<TemporaryName> parse_temporary_name(std::string_view file_name);

// Whether the process that made a temporary can no longer be writing it: it
// is this process (see above) or no process with that id is running. A
// process of another user with that id counts as running; so does an
// unrelated process that got a dead writer's id, whose leftover copies then
// wait for a later start (a commit record does not wait: file_set.h).
bool writer_is_gone(long pid);

// Removes the temporaries that killed writes left in the directory: only
// names of ours (the mark above) and only when their writer is gone; only in
// this one directory (a temporary left beside a link's target elsewhere is
// not looked for). Commit records are left to recover_file_sets (file_set.h),
// which calls this after it has finished or dropped them. Returns how many it
// removed.
int remove_stale_temporaries(const DataDir& where);

class RecordFile {
public:
    RecordFile(const DataDir& where, std::string name, int record_length);

    int record_length() const { return length_; }
    // Record n as `record_length` bytes; blank for n < 1 or past the end.
    std::string read(int n) const;
    // Records first .. first + count - 1 in one pass over the file.
    std::vector<std::string> read_range(int first, int count) const;
    // Whole records in the file (a short tail counts as one); 0 for what is
    // no plain file (a directory, a fifo, a device), which reads blank.
    int record_count() const;
    // The file's bytes; empty when it is missing.
    std::string read_all() const;
    // The file's bytes in one read (sized from the file) into `data`; ""
    // for a missing file; fails when the file exists but cannot be read
    // whole. Meant for a whole-file rewrite with replace_all.
    Status read_whole(std::string& data) const;
    // Replaces the whole file with `content` in one crash-safe replace. (In
    // the in-place fallback a content shorter than the file leaves the
    // file's tail behind it; the game's rewrites never shorten a file.)
    Status replace_all(std::string_view content) const;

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

    DataDir where_;
    std::string name_;
    int length_;
};

}  // namespace zb
