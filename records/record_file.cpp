#include "records/record_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "records/replace.h"

namespace zb {

ssize_t FileOps::pread(int fd, void* buf, size_t n, off_t offset) { return ::pread(fd, buf, n, offset); }
int FileOps::fstat(int fd, struct stat* st) { return ::fstat(fd, st); }
int FileOps::fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int FileOps::fchown(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }

namespace {

class PosixFileOps final : public FileOps {
public:
    int open(const char* path, int flags, mode_t mode) override { return ::open(path, flags, mode); }
    ssize_t read(int fd, void* buf, size_t n) override { return ::read(fd, buf, n); }
    ssize_t write(int fd, const void* buf, size_t n) override { return ::write(fd, buf, n); }
    ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) override {
        return ::pwrite(fd, buf, n, offset);
    }
    int fsync(int fd) override { return ::fsync(fd); }
    int close(int fd) override { return ::close(fd); }
    int rename(const char* from, const char* to) override { return ::rename(from, to); }
    int unlink(const char* path) override { return ::unlink(path); }
};

}  // namespace

namespace detail {

Status failure(const std::string& what, const std::string& path, const std::string& name) {
    const int err = errno;
    return Status{false, err, what + " " + path + ": " + std::strerror(err), name};
}

std::string game_path(const DataDir& where, const std::string& rel) {
    return !rel.empty() && rel[0] == '/' ? rel : where.path(rel);
}

WriteTarget resolve_target(const DataDir& where, const std::string& name) {
    WriteTarget t;
    t.name = name;
    std::string rel = name;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat lst{};
        if (::lstat(game_path(where, rel).c_str(), &lst) != 0 || !S_ISLNK(lst.st_mode)) break;
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(game_path(where, rel).c_str(), buf, sizeof buf);
        if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf) break;
        const std::string target(buf, static_cast<std::size_t>(n));
        if (target[0] == '/') {
            rel = target;
        } else {
            const std::size_t slash = rel.rfind('/');
            rel = (slash == std::string::npos ? std::string() : rel.substr(0, slash + 1)) + target;
        }
    }
    t.rel = rel;
    t.path = game_path(where, rel);
    struct stat lst{};
    t.loop = ::lstat(t.path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode);
    const std::size_t slash = t.path.rfind('/');
    t.dir = slash == 0 ? "/" : t.path.substr(0, slash);
    t.base = t.path.substr(slash + 1);
    t.exists = ::stat(t.path.c_str(), &t.st) == 0;
    struct stat dir{};
    t.rename_refused = t.exists && ::stat(t.dir.c_str(), &dir) == 0 && sticky_refuses_rename(dir, t.st, ::geteuid());
    return t;
}

bool sticky_refuses_rename(const struct stat& dir, const struct stat& file, uid_t me) {
    // A privileged process may rename over anything (it may also be one
    // without that privilege; its rename then fails and is caught there).
    return (dir.st_mode & S_ISVTX) != 0 && me != 0 && file.st_uid != me && dir.st_uid != me;
}

Status load_file(FileOps& ops, const std::string& path, const std::string& name, std::string& data) {
    data.clear();
    const int fd = ops.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) {
        if (errno == ENOENT) return {};  // a missing file reads as empty
        return failure("open", path, name);
    }
    // Read straight into one buffer of the file's size (plus a byte, so
    // the end is seen without a second buffer); it grows only if the file
    // grew meanwhile.
    struct stat st{};
    if (ops.fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
        ops.close(fd);
        errno = EINVAL;
        return failure("no plain file:", path, name);
    }
    const std::size_t expected = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    data.resize(expected + 1);
    std::size_t have = 0;
    for (;;) {
        if (have == data.size()) data.resize(std::max<std::size_t>(2 * have, 65536));
        const ssize_t n = ops.read(fd, data.data() + have, data.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Status s = failure("read", path, name);
            ops.close(fd);
            data.clear();
            return s;
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    data.resize(have);
    ops.close(fd);
    return {};
}

namespace {

// Writes all of `content` at `offset` (pwrite) or at the file position.
Status write_all(FileOps& ops, int fd, std::string_view content, bool positioned, const std::string& path,
                 const std::string& name) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t w = positioned
                              ? ops.pwrite(fd, content.data() + done, content.size() - done, static_cast<off_t>(done))
                              : ops.write(fd, content.data() + done, content.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            if (w == 0) errno = EIO;  // a write that makes no progress sets no errno
            return failure(positioned ? "pwrite" : "write", path, name);
        }
        done += static_cast<std::size_t>(w);
    }
    return {};
}

// Fails (EINVAL) for an open descriptor that is no plain file: a write in
// place never goes into a device or a fifo.
Status plain_file(FileOps& ops, int fd, const std::string& path, const std::string& name) {
    struct stat st{};
    if (ops.fstat(fd, &st) != 0) return failure("fstat", path, name);
    if (S_ISREG(st.st_mode)) return {};
    errno = EINVAL;
    return failure("no plain file:", path, name);
}

}  // namespace

Status write_temporary(FileOps& ops, const WriteTarget& t, const std::string& tmp, std::string_view content) {
    // An existing file's mode is set once the copy is written; until then
    // the copy is private. A new file gets what the umask gives.
    if (t.loop) {
        errno = ELOOP;
        return failure("resolve", t.path, t.name);
    }
    const mode_t create_mode = t.exists ? 0600 : 0666;
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    int fd = ops.open(tmp.c_str(), flags, create_mode);
    if (fd < 0 && errno == EEXIST) {  // our own name: left by an earlier write of this process chain
        ops.unlink(tmp.c_str());
        fd = ops.open(tmp.c_str(), flags, create_mode);
    }
    if (fd < 0) return failure("open", tmp, t.name);
    auto give_up = [&](Status s) {
        ops.close(fd);
        ops.unlink(tmp.c_str());
        return s;
    };
    if (Status s = write_all(ops, fd, content, false, tmp, t.name); !s) return give_up(s);
    if (t.exists) {
        // The owner only where we may set it (a failure is no failure of the
        // save); the mode after it, since a change of owner can clear bits.
        if (t.st.st_uid != ::geteuid() || t.st.st_gid != ::getegid()) ops.fchown(fd, t.st.st_uid, t.st.st_gid);
        if (ops.fchmod(fd, t.st.st_mode & 07777) != 0) return give_up(failure("fchmod", tmp, t.name));
    }
    if (ops.fsync(fd) != 0) return give_up(failure("fsync", tmp, t.name));
    if (ops.close(fd) != 0) {
        Status s = failure("close", tmp, t.name);
        ops.unlink(tmp.c_str());
        return s;
    }
    return {};
}

Status write_in_place(FileOps& ops, const WriteTarget& t, std::string_view content) {
    const int fd = ops.open(t.path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) return failure("open", t.path, t.name);
    Status s = plain_file(ops, fd, t.path, t.name);
    if (s) s = write_all(ops, fd, content, true, t.path, t.name);
    if (s && ops.fsync(fd) != 0) s = failure("fsync", t.path, t.name);
    ops.close(fd);
    return s;
}

Status sync_dir(FileOps& ops, const std::string& dir, const std::string& name) {
    const int dfd = ops.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dfd < 0) return failure("open", dir, name);
    Status s;
    if (ops.fsync(dfd) != 0) s = failure("fsync", dir, name);
    ops.close(dfd);
    return s;
}

Status apply_record(std::string& data, int length, int n, std::string_view record, const std::string& name) {
    if (n < 1 || length < 1) return Status{false, EINVAL, "record " + std::to_string(n) + " of " + name, name};
    const auto len = static_cast<std::size_t>(length);
    const std::size_t start = static_cast<std::size_t>(n - 1) * len;
    if (data.size() < start + len) data.resize(std::max(data.size(), start), ' ');
    if (data.size() < start + len) data.resize(start + len, ' ');
    const std::string_view cut = record.substr(0, len);
    data.replace(start, cut.size(), cut);
    std::fill_n(data.begin() + static_cast<std::ptrdiff_t>(start + cut.size()), len - cut.size(), ' ');
    return {};
}

bool refuses_new_files(int err) { return err == EACCES || err == EPERM; }

}  // namespace detail

std::string temporary_name(long pid, std::string_view kind, std::string_view name) {
    std::string out = kTempMark + std::to_string(pid) + "-" + std::string(kind);
    if (!name.empty()) out += "-" + std::string(name);
    return out;
}

std::optional<TemporaryName> parse_temporary_name(std::string_view f) {
    const std::string_view mark = kTempMark;
    if (f.substr(0, mark.size()) != mark) return std::nullopt;
    f.remove_prefix(mark.size());
    TemporaryName t;
    std::size_t i = 0;
    while (i < f.size() && i < 10 && f[i] >= '0' && f[i] <= '9') t.pid = t.pid * 10 + (f[i++] - '0');
    if (i == 0 || t.pid <= 0 || t.pid > INT_MAX || i >= f.size() || f[i] != '-') return std::nullopt;
    f.remove_prefix(i + 1);
    if (f == "commit") {
        t.kind = "commit";
        return t;
    }
    for (const char* kind : {"new-", "set-"}) {
        const std::string_view k = kind;
        if (f.size() > k.size() && f.substr(0, k.size()) == k) {
            t.kind = std::string(k.substr(0, 3));
            t.name = std::string(f.substr(k.size()));
            return t;
        }
    }
    return std::nullopt;
}

bool writer_is_gone(long pid) {
    if (pid == static_cast<long>(::getpid())) return true;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

int remove_stale_temporaries(const DataDir& where) {
    DIR* d = opendir(where.dir.c_str());
    if (!d) return 0;
    std::vector<TemporaryName> found;
    std::vector<std::string> names;
    std::vector<long> committing;  // writers with a commit record still present
    while (const dirent* e = readdir(d)) {
        auto t = parse_temporary_name(e->d_name);
        if (!t) continue;
        if (t->kind == "commit") {
            committing.push_back(t->pid);
        } else {
            found.push_back(*t);
            names.emplace_back(e->d_name);
        }
    }
    closedir(d);
    int removed = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        // A set's temporaries stay while its record does: they are the new
        // set that the record's renames still need.
        const bool pending = found[i].kind == "set" &&
                             std::find(committing.begin(), committing.end(), found[i].pid) != committing.end();
        if (pending || !writer_is_gone(found[i].pid)) continue;
        removed += where.ops->unlink(where.path(names[i]).c_str()) == 0 ? 1 : 0;
    }
    return removed;
}

FileOps& posix_file_ops() {
    static PosixFileOps ops;
    return ops;
}

RecordFile::RecordFile(const DataDir& where, std::string name, int record_length)
    : where_(where), name_(std::move(name)), length_(record_length > 0 ? record_length : 1) {}

Status RecordFile::load(std::string& data) const {
    return detail::load_file(*where_.ops, where_.path(name_), name_, data);
}

Status RecordFile::read_whole(std::string& data) const { return load(data); }

std::string RecordFile::read_all() const {
    std::string data;
    load(data);  // an unreadable file reads as empty, like a missing one
    return data;
}

std::string RecordFile::read(int n) const {
    auto r = read_range(n, 1);
    return r.front();
}

std::vector<std::string> RecordFile::read_range(int first, int count) const {
    const auto len = static_cast<std::size_t>(length_);
    std::vector<std::string> out(static_cast<std::size_t>(count > 0 ? count : 0), std::string(len, ' '));
    const long long last = static_cast<long long>(first) + count - 1;
    if (count <= 0 || last < 1) return out;
    // Only the bytes of the records asked for are read (one record of a
    // large question file costs one pread); what lies past the end stays
    // blank, and so does everything of a file that cannot be read.
    const long long lo = std::max(first, 1);
    FileOps& ops = *where_.ops;
    const int fd = ops.open(where_.path(name_).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) return out;
    if (struct stat st{}; ops.fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ops.close(fd);
        return out;
    }
    const auto from = static_cast<off_t>((lo - 1) * static_cast<long long>(len));
    std::string buf(static_cast<std::size_t>(last - lo + 1) * len, ' ');
    std::size_t got = 0;
    bool failed = false;
    while (got < buf.size()) {
        const ssize_t r = ops.pread(fd, buf.data() + got, buf.size() - got, from + static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        failed = r < 0;
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
    }
    ops.close(fd);
    if (failed) return out;
    for (long long n = lo; n <= last; ++n)
        out[static_cast<std::size_t>(n - first)].assign(buf, static_cast<std::size_t>(n - lo) * len, len);
    return out;
}

int RecordFile::record_count() const {
    struct stat st{};
    if (::stat(where_.path(name_).c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return 0;
    const auto size = static_cast<std::size_t>(st.st_size);
    return static_cast<int>((size + static_cast<std::size_t>(length_) - 1) / static_cast<std::size_t>(length_));
}

Status RecordFile::write(int n, std::string_view record) const {
    return write_batch({{n, std::string(record)}});
}

Status RecordFile::write_batch(const std::vector<std::pair<int, std::string>>& records) const {
    for (const auto& entry : records)
        if (entry.first < 1) return Status{false, EINVAL, "record " + std::to_string(entry.first) + " of " + name_, name_};
    // Without the whole old file the copy would drop its other records.
    std::string data;
    if (Status s = load(data); !s) return s;
    for (const auto& [n, rec] : records) detail::apply_record(data, length_, n, rec, name_);
    return replace_all(data);
}

Status RecordFile::write_in_place(int n, int offset, std::string_view bytes) const {
    if (n < 1 || offset < 0 || offset + static_cast<int>(bytes.size()) > length_)
        return Status{false, EINVAL, "record " + std::to_string(n) + " of " + name_, name_};
    const std::size_t start = static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(length_) +
                              static_cast<std::size_t>(offset);
    FileOps& ops = *where_.ops;
    const std::string path = where_.path(name_);
    auto failure = [&](const char* what, const std::string& p) { return detail::failure(what, p, name_); };
    // The file's size from the open file, not from reading it: a mark in a
    // large question file costs one pwrite, not a pass over the file.
    const int fd = ops.open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0 && errno != ENOENT) return failure("open", path);
    struct stat st{};
    if (fd >= 0 && ops.fstat(fd, &st) != 0) {
        Status s = failure("fstat", path);
        ops.close(fd);
        return s;
    }
    if (fd >= 0 && !S_ISREG(st.st_mode)) {
        ops.close(fd);
        errno = EINVAL;
        return failure("no plain file:", path);
    }
    if (fd < 0 || static_cast<std::size_t>(st.st_size) < start + bytes.size()) {
        if (fd >= 0) ops.close(fd);
        std::string rec = read(n);
        rec.replace(static_cast<std::size_t>(offset), bytes.size(), bytes);
        return write(n, rec);
    }
    const ssize_t w = ops.pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(start));
    if (w != static_cast<ssize_t>(bytes.size())) {
        if (w >= 0) errno = EIO;  // a short pwrite sets no errno
        Status s = failure("pwrite", path);
        ops.close(fd);
        return s;
    }
    if (ops.fsync(fd) != 0) {
        Status s = failure("fsync", path);
        ops.close(fd);
        return s;
    }
    ops.close(fd);
    return {};
}

Status RecordFile::replace_all(std::string_view content) const {
    FileOps& ops = *where_.ops;
    const detail::WriteTarget t = detail::resolve_target(where_, name_);
    if (t.rename_refused && !t.loop) return detail::write_in_place(ops, t, content);
    const std::string tmp = t.dir + "/" + temporary_name(::getpid(), "new", t.base);
    if (Status s = detail::write_temporary(ops, t, tmp, content); !s) {
        if (detail::refuses_new_files(s.error) && t.exists) return detail::write_in_place(ops, t, content);
        return s;
    }
    if (ops.rename(tmp.c_str(), t.path.c_str()) != 0) {
        Status s = detail::failure("rename", t.path, name_);
        ops.unlink(tmp.c_str());
        // A rename over the file refused (another player's file in a sticky
        // directory, say) while the file may still be written.
        if (detail::refuses_new_files(s.error) && t.exists) return detail::write_in_place(ops, t, content);
        return s;
    }
    // The rename itself must reach the disk before the next program reads.
    // A failure here is reported although the new file is already in place:
    // for one file there is no record that a later start could finish from.
    return detail::sync_dir(ops, t.dir, name_);
}

}  // namespace zb
