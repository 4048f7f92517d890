// The steps a crash-safe replace is made of, shared by the replace of one
// file (record_file.cpp) and the commit of a set of files (file_set.cpp).
// Internal to the record layer.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "records/record_file.h"

namespace zb::detail {

// The file a write of NAME really changes. For a symbolic link (followed up
// to 40 times, so a loop of links ends) it is the final target, which may
// lie in another directory; `rel` is its path as seen from the game
// directory (relative to it, or absolute).
struct WriteTarget {
    std::string name;        // the game's name for it ("SPIELER.DAT")
    std::string path;        // the path to open and to rename onto
    std::string dir;         // the directory that holds it
    std::string base;        // its own file name in that directory
    std::string rel;         // `path` written relative to the game directory
    bool exists = false;
    bool loop = false;       // still a link after 40: nothing is written through it
    bool rename_refused = false;  // the sticky bit forbids renaming over it (sticky_refuses_rename)
    struct stat st{};        // when it exists: its mode and owner
};
WriteTarget resolve_target(const DataDir& where, const std::string& name);

// Whether a directory's sticky bit forbids a process of user `me` to rename
// over (or remove) an existing file in it: it owns neither the file nor the
// directory and is not privileged. Such a file, when writable, gets its
// records written in place (the fallback of record_file.h).
bool sticky_refuses_rename(const struct stat& dir, const struct stat& file, uid_t me);

// The path of `where`-relative `rel` (an absolute one stays as it is).
std::string game_path(const DataDir& where, const std::string& rel);

// The file's bytes in one read; "" for a missing file.
Status load_file(FileOps& ops, const std::string& path, const std::string& name, std::string& data);

// Creates `tmp` (O_EXCL; one of this process's own leftovers of that name is
// removed first), writes `content`, gives it the target's mode and owner,
// syncs and closes it. On failure nothing of `tmp` is left. A target that is
// a loop of links is refused (ELOOP) before anything is made.
Status write_temporary(FileOps& ops, const WriteTarget& t, const std::string& tmp, std::string_view content);

// The fallback for a directory that refuses new files: `content` written
// over the start of the existing file and synced (the content of a replace
// is never shorter than the file it replaces, so nothing is truncated).
Status write_in_place(FileOps& ops, const WriteTarget& t, std::string_view content);

// Syncs a directory, so that renames and new names in it reach the disk.
Status sync_dir(FileOps& ops, const std::string& dir, const std::string& name);

// The errno of a directory that refuses new files while its files may still
// be writable.
bool refuses_new_files(int err);

// Puts record n (cut or blank-padded to `length`) into a file's bytes,
// growing them with blanks up to it; n below 1 is refused (EINVAL).
Status apply_record(std::string& data, int length, int n, std::string_view record, const std::string& name);

// The commit lock of a game directory: an flock on the directory itself (no
// lock file to leave behind), held by a set commit from before it reads the
// old files until its record is gone, and by the recovery while it settles
// records. While it is held no commit is under way in the directory, so
// every record found then is one whose writer is gone or stuck, whatever
// process now has its id. It is waited for up to `wait_ms` (a commit takes
// moments; a stopped program must not stop this one for good); where the
// file system has no such locks, `unsupported`, and the callers fall back
// to asking whether the writer's process still runs. The lock goes with
// the object (and with the process: a killed holder never blocks anyone).
class CommitLock {
public:
    enum class State { held, busy, unsupported };
    CommitLock(const std::string& dir, int wait_ms);
    ~CommitLock();
    CommitLock(const CommitLock&) = delete;
    CommitLock& operator=(const CommitLock&) = delete;
    State state() const { return state_; }
    bool held() const { return state_ == State::held; }

private:
    int fd_ = -1;
    State state_ = State::unsupported;
};

// A failed call as a Status naming the path and the game file.
Status failure(const std::string& what, const std::string& path, const std::string& name);

}  // namespace zb::detail
