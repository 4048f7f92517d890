#include "records/file_set.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <set>

#include "records/replace.h"

namespace zb {

namespace {

constexpr const char* kRecordHead = "zorbenta file set";
constexpr const char* kRecordEnd = "end";

std::string record_path(const DataDir& where, long pid) { return where.path(temporary_name(pid, "commit", "")); }

// The directory part of a game-relative path, with its slash ("" for none).
std::string dir_part(const std::string& rel) {
    const std::size_t slash = rel.rfind('/');
    return slash == std::string::npos ? std::string() : rel.substr(0, slash + 1);
}
std::string base_part(const std::string& rel) { return rel.substr(dir_part(rel).size()); }

struct Rename {
    std::string tmp;    // game-relative
    std::string final;  // game-relative
};

// Whether a game-relative path names a file a save of this directory may
// replace: a plain name of the directory that is no link (a link's save
// replaces its target), or the target one of the directory's links leads
// to. Nothing else is ever renamed onto, whatever a record says.
bool replaceable(const DataDir& where, const std::string& rel) {
    if (rel.empty() || rel == "." || rel == "..") return false;
    if (rel.find('/') == std::string::npos) return detail::resolve_target(where, rel).rel == rel;
    DIR* d = opendir(where.dir.c_str());
    if (!d) return false;
    bool found = false;
    while (!found) {
        const dirent* e = readdir(d);
        if (!e) break;
        const std::string name = e->d_name;
        struct stat st{};
        if (name == "." || name == ".." || ::lstat(where.path(name).c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            continue;
        found = detail::resolve_target(where, name).rel == rel;
    }
    closedir(d);
    return found;
}

// The renames a commit record asks for; false for a record that is cut
// short or names anything but a temporary of its own writer beside a file
// the game's saves replace (so a damaged or forged record can never move
// other files).
bool parse_record(const DataDir& where, const std::string& text, long pid, std::vector<Rename>& out) {
    out.clear();
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t nl = text.find('\n', at);
        if (nl == std::string::npos) return false;  // a last line without its end was cut
        lines.push_back(text.substr(at, nl - at));
        at = nl + 1;
    }
    if (lines.size() < 2 || lines.front() != kRecordHead || lines.back() != kRecordEnd) return false;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::size_t tab = lines[i].find('\t');
        if (tab == std::string::npos) return false;
        Rename r{lines[i].substr(0, tab), lines[i].substr(tab + 1)};
        if (r.tmp != dir_part(r.final) + temporary_name(pid, "set", base_part(r.final)) || base_part(r.final).empty() ||
            r.final.find('\t') != std::string::npos || !replaceable(where, r.final))
            return false;
        out.push_back(std::move(r));
    }
    return true;
}

// The directories that hold the files a set replaces, the game directory
// first.
std::vector<std::string> dirs_of(const DataDir& where, const std::vector<Rename>& renames) {
    std::vector<std::string> dirs{where.dir};
    std::set<std::string> seen{where.dir};
    for (const auto& r : renames) {
        const std::string d = dir_part(r.final);
        if (d.empty()) continue;
        std::string path = detail::game_path(where, d);
        path.pop_back();
        if (path.empty()) path = "/";
        if (seen.insert(path).second) dirs.push_back(path);
    }
    return dirs;
}

// After the commit point: every temporary onto its file, the directories
// synced, and only then the record removed. A temporary already gone was
// renamed before (by the commit itself, or an earlier try). Returns whether
// the record could be removed.
bool finish(const DataDir& where, long pid, const std::vector<Rename>& renames) {
    FileOps& ops = *where.ops;
    bool done = true;
    for (const auto& r : renames) {
        if (ops.rename(detail::game_path(where, r.tmp).c_str(), detail::game_path(where, r.final).c_str()) != 0 &&
            errno != ENOENT)
            done = false;
    }
    for (const auto& d : dirs_of(where, renames)) done = detail::sync_dir(ops, d, "").ok && done;
    // Kept while anything failed: the next try renames what is left.
    if (done) ops.unlink(record_path(where, pid).c_str());
    return done;
}

// A record the game wrote is a small plain file. Anything else under its
// name (a fifo, which would stop the open; a link, say to an endless
// device; a file too large for any set) is no record and is never read.
constexpr off_t kMaxRecordBytes = off_t{1} << 20;
enum class RecordRead { whole, not_a_record, unreadable };
RecordRead read_record_text(FileOps& ops, const std::string& path, std::string& text) {
    text.clear();
    const int fd = ops.open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) return errno == ELOOP ? RecordRead::not_a_record : RecordRead::unreadable;
    struct stat st{};
    RecordRead result = RecordRead::whole;
    if (ops.fstat(fd, &st) != 0) {
        result = RecordRead::unreadable;
    } else if (!S_ISREG(st.st_mode) || st.st_size > kMaxRecordBytes) {
        result = RecordRead::not_a_record;
    } else {
        char buf[4096];
        for (;;) {
            const ssize_t n = ops.read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) result = RecordRead::unreadable;
            if (n <= 0) break;
            text.append(buf, static_cast<std::size_t>(n));
            // grown meanwhile past any record: no record
            if (static_cast<off_t>(text.size()) > kMaxRecordBytes) {
                result = RecordRead::not_a_record;
                break;
            }
        }
    }
    ops.close(fd);
    return result;
}

// What became of a commit record that was settled ("dropped" also for one
// left for a later start that blocks nothing).
enum class Settled { finished, dropped, pending };

// A commit record that no commit under way holds: finished when whole,
// dropped with the temporaries of its set when cut short or no record at
// all. Pending when its renames failed again, or this process's own
// cannot be read: its copies are still needed.
Settled finish_or_drop(const DataDir& where, long pid) {
    FileOps& ops = *where.ops;
    const std::string path = record_path(where, pid);
    std::string text;
    switch (read_record_text(ops, path, text)) {
        // Pending while its copies may carry the names this process's next
        // commit uses; another writer's (another player's, say) that cannot
        // be read blocks nothing: it waits for a start that can read it.
        case RecordRead::unreadable: return pid == static_cast<long>(::getpid()) ? Settled::pending : Settled::dropped;
        case RecordRead::whole: {
            std::vector<Rename> renames;
            if (parse_record(where, text, pid, renames))
                return finish(where, pid, renames) ? Settled::finished : Settled::pending;
            break;
        }
        case RecordRead::not_a_record: break;
    }
    // Before the commit point: the old set stands; its temporaries in the
    // game directory go with the record (remove_stale_temporaries). What
    // cannot be removed (a directory under the name) names no copies.
    ops.unlink(path.c_str());
    return Settled::dropped;
}

// How long a commit or a start waits for another program's commit in the
// same directory.
constexpr int kLockWaitMs = 2000;

// Settles the commit records in the directory: every one while the commit
// lock is held (no commit is under way then), else only those whose writer
// is gone. Returns how many were finished; `left` tells whether one is
// still pending (finish_or_drop).
int settle(const DataDir& where, bool locked, bool& left) {
    std::vector<long> pids;
    if (DIR* d = opendir(where.dir.c_str())) {
        while (const dirent* e = readdir(d)) {
            const auto t = parse_temporary_name(e->d_name);
            if (t && t->kind == "commit" && (locked || writer_is_gone(t->pid))) pids.push_back(t->pid);
        }
        closedir(d);
    }
    int finished = 0;
    left = false;
    for (long pid : pids) {
        const Settled r = finish_or_drop(where, pid);
        finished += r == Settled::finished ? 1 : 0;
        left = left || r == Settled::pending;
    }
    return finished;
}

// Writes the commit record, synced; nothing of it is left on failure.
Status write_record_file(const DataDir& where, const std::string& text, const std::string& name) {
    FileOps& ops = *where.ops;
    const std::string path = record_path(where, ::getpid());
    // Readable as the umask allows: in a directory shared by several
    // players the next one's program finishes a commit from it (it names
    // only files).
    const int fd = ops.open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return detail::failure("open", path, name);
    std::size_t done = 0;
    Status s;
    while (s && done < text.size()) {
        const ssize_t w = ops.write(fd, text.data() + done, text.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            if (w == 0) errno = EIO;
            s = detail::failure("write", path, name);
        } else {
            done += static_cast<std::size_t>(w);
        }
    }
    if (s && ops.fsync(fd) != 0) s = detail::failure("fsync", path, name);
    if (ops.close(fd) != 0 && s) s = detail::failure("close", path, name);
    if (!s) ops.unlink(path.c_str());
    return s;
}

}  // namespace

void FileSet::put_raw(const std::string& name, int record_length, int n, std::string_view record) {
    for (auto& f : files_) {
        if (f.name == name) {
            f.records.push_back(Record{record_length, n, std::string(record)});
            return;
        }
    }
    files_.push_back(Staged{name, {Record{record_length, n, std::string(record)}}});
}

Status FileSet::commit() {
    FileOps& ops = *where_.ops;
    // From before the old files are read until the record is gone: another
    // program's commit in this directory never falls between our renames,
    // nor we between its.
    const detail::CommitLock lock(where_.dir, kLockWaitMs);
    if (lock.state() == detail::CommitLock::State::busy && !files_.empty())
        return Status{false, EBUSY, "another save is under way in " + where_.dir, files_.front().name};
    // An earlier commit past its point that could not finish its renames
    // (this process's, or a gone writer's) is finished first: its copies
    // carry names this commit would use, and laid later over this commit it
    // would undo it. While one stays unfinished no new save is made.
    bool left = false;
    settle(where_, lock.held(), left);
    if (files_.empty()) return {};
    if (left) return Status{false, EBUSY, "an earlier save in " + where_.dir + " is not finished", files_.front().name};

    struct Member {
        detail::WriteTarget target;
        std::string content;
        std::string tmp;  // full path
        Rename rename;    // game-relative
    };
    std::vector<Member> members;
    for (const auto& f : files_) {
        Member m;
        m.target = detail::resolve_target(where_, f.name);
        if (Status s = detail::load_file(ops, where_.path(f.name), f.name, m.content); !s) return s;
        for (const auto& r : f.records)
            if (Status s = detail::apply_record(m.content, r.length, r.n, r.bytes, f.name); !s) return s;
        const std::string tmp_base = temporary_name(::getpid(), "set", m.target.base);
        m.tmp = m.target.dir + "/" + tmp_base;
        m.rename = Rename{dir_part(m.target.rel) + tmp_base, m.target.rel};
        if (m.target.rel.find_first_of("\t\n") != std::string::npos)
            return Status{false, EINVAL, "link target of " + f.name, f.name};
        for (const auto& other : members)
            // through a link: no content could hold both
            if (other.target.path == m.target.path ||
                (other.target.exists && m.target.exists && other.target.st.st_dev == m.target.st.st_dev &&
                 other.target.st.st_ino == m.target.st.st_ino))
                return Status{false, EINVAL, f.name + " is the same file as " + other.target.name, f.name};
        members.push_back(std::move(m));
    }
    const std::string& first = files_.front().name;

    std::size_t written = 0;
    auto drop_temporaries = [&] {
        for (std::size_t i = 0; i < written; ++i) ops.unlink(members[i].tmp.c_str());
    };
    auto all_exist = [&] {
        for (const auto& m : members)
            if (!m.target.exists) return false;
        return true;
    };
    auto in_place = [&]() -> Status {
        for (const auto& m : members)
            if (Status s = detail::write_in_place(ops, m.target, m.content); !s) return s;
        return {};
    };

    std::vector<Rename> renames;
    for (const auto& m : members) renames.push_back(m.rename);
    const std::vector<std::string> dirs = dirs_of(where_, renames);
    auto drop_all = [&](Status s) {
        drop_temporaries();
        if (detail::refuses_new_files(s.error) && all_exist()) return in_place();
        return s;
    };

    // A rename the sticky bit would refuse could never be made after the
    // commit point: such a set is written in place instead, before it.
    for (const auto& m : members) {
        if (m.target.rename_refused) {
            errno = EPERM;
            return drop_all(detail::failure("rename", m.target.path, m.target.name));
        }
    }
    // An earlier commit's record went without a sync of its own; it is
    // gone on the disk before copies under the names it lists are made, so
    // that no power cut can bring it back beside copies not yet synced.
    if (Status s = detail::sync_dir(ops, where_.dir, first); !s) return drop_all(s);
    for (; written < members.size(); ++written) {
        if (Status s = detail::write_temporary(ops, members[written].target, members[written].tmp,
                                               members[written].content);
            !s)
            return drop_all(s);
    }
    // The copies' names on the disk before the record that names them, so
    // that no power cut can keep a record whose copies were lost.
    for (const auto& d : dirs)
        if (Status s = detail::sync_dir(ops, d, first); !s) return drop_all(s);
    std::string text = std::string(kRecordHead) + "\n";
    for (const auto& r : renames) text += r.tmp + "\t" + r.final + "\n";
    text += std::string(kRecordEnd) + "\n";
    if (Status s = write_record_file(where_, text, first); !s) return drop_all(s);
    // The record's own name on the disk: only then is the save made.
    if (Status s = detail::sync_dir(ops, where_.dir, first); !s) {
        ops.unlink(record_path(where_, ::getpid()).c_str());
        drop_temporaries();
        return s;
    }
    // The commit point: the save has happened, whatever follows.
    finish(where_, ::getpid(), renames);
    return {};
}

namespace detail {

CommitLock::CommitLock(const std::string& dir, int wait_ms) {
    fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;  // unsupported: a directory that cannot be opened cannot be synced either
    // Short steps: a program that saves often leaves the lock free only
    // between its saves, and a waiter must find it free then.
    constexpr int kStepMs = 1;
    for (int waited = 0;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            state_ = State::held;
            return;
        }
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || waited >= wait_ms) {
            state_ = errno == EWOULDBLOCK ? State::busy : State::unsupported;
            ::close(fd_);
            fd_ = -1;
            return;
        }
        const timespec step{0, kStepMs * 1000000L};
        ::nanosleep(&step, nullptr);
        waited += kStepMs;
    }
}

CommitLock::~CommitLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor releases the lock
}

}  // namespace detail

int recover_file_sets(const DataDir& where) {
    // Waiting for a commit under way; should it not end, only the records
    // of writers that are gone are settled.
    const detail::CommitLock lock(where.dir, kLockWaitMs);
    bool left = false;
    const int finished = settle(where, lock.held(), left);
    remove_stale_temporaries(where);
    return finished;
}

}  // namespace zb
