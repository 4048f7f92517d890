// A FileOps for the record layer's tests: the real calls, with one chosen
// call made to fail, every call logged.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "records/file_ops.h"
#include "records/record_file.h"
#include "testsupport/tempdir.h"

namespace zb::test {

enum class Call { open, read, write, pwrite, fsync, close, rename, unlink, fchmod };

inline const char* call_name(Call c) {
    switch (c) {
        case Call::open: return "open";
        case Call::read: return "read";
        case Call::write: return "write";
        case Call::pwrite: return "pwrite";
        case Call::fsync: return "fsync";
        case Call::close: return "close";
        case Call::rename: return "rename";
        case Call::unlink: return "unlink";
        case Call::fchmod: return "fchmod";
    }
    return "?";
}

// The real calls, but the n-th call of one kind on a path ending in a given
// text fails with a chosen errno. Every call is logged with the path it
// concerns (the path a descriptor was opened with), so a test can check the
// order of the steps and that no descriptor stays open.
class FaultyOps final : public FileOps {
public:
    struct Entry {
        Call call;
        std::string path;
        int flags = 0;
    };

    // nth 0: every such call fails (a fault that does not go away).
    void fail(Call call, std::string path_suffix, int nth, int err) {
        fault_ = Fault{call, std::move(path_suffix), nth, err, 0};
    }
    // The nth call of any kind (from 1) fails.
    void fail_call(int nth, int err) {
        any_nth_ = nth;
        any_err_ = err;
    }
    // Each write passes at most this many bytes (a short write).
    void limit_writes(std::size_t n) { max_write_ = n; }
    // The next write is interrupted once before it can start.
    void interrupt_next_write() { interrupt_ = true; }

    int count(Call c, const std::string& suffix = "") const {
        return static_cast<int>(std::count_if(log_.begin(), log_.end(),
                                              [&](const Entry& e) { return e.call == c && ends_with(e.path, suffix); }));
    }
    const std::vector<Entry>& log() const { return log_; }
    // Place in the log of the first (last) call of a kind on exactly this
    // path; -1 when there is none.
    long first_index(Call c, const std::string& path) const {
        for (std::size_t i = 0; i < log_.size(); ++i)
            if (log_[i].call == c && log_[i].path == path) return static_cast<long>(i);
        return -1L;
    }
    long last_index(Call c, const std::string& path) const {
        for (std::size_t i = log_.size(); i-- > 0;)
            if (log_[i].call == c && log_[i].path == path) return static_cast<long>(i);
        return -1L;
    }
    std::size_t open_descriptors() const { return paths_.size(); }

    int open(const char* path, int flags, mode_t mode) override {
        log_.push_back({Call::open, path, flags});
        if (hit(Call::open, path)) return -1;
        const int fd = real().open(path, flags, mode);
        if (fd >= 0) paths_[fd] = path;
        return fd;
    }
    ssize_t read(int fd, void* buf, size_t n) override {
        log_.push_back({Call::read, path_of(fd)});
        if (hit(Call::read, path_of(fd))) return -1;
        return real().read(fd, buf, n);
    }
    ssize_t write(int fd, const void* buf, size_t n) override {
        log_.push_back({Call::write, path_of(fd)});
        if (hit(Call::write, path_of(fd))) return -1;
        if (interrupt_) {
            interrupt_ = false;
            errno = EINTR;
            return -1;
        }
        return real().write(fd, buf, std::min(n, max_write_));
    }
    ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) override {
        log_.push_back({Call::pwrite, path_of(fd)});
        if (hit(Call::pwrite, path_of(fd))) return -1;
        return real().pwrite(fd, buf, n, offset);
    }
    int fsync(int fd) override {
        log_.push_back({Call::fsync, path_of(fd)});
        if (hit(Call::fsync, path_of(fd))) return -1;
        return real().fsync(fd);
    }
    int close(int fd) override {
        const std::string path = path_of(fd);
        log_.push_back({Call::close, path});
        paths_.erase(fd);
        const int r = real().close(fd);  // the descriptor is gone even when close reports an error
        if (hit(Call::close, path)) return -1;
        return r;
    }
    int rename(const char* from, const char* to) override {
        log_.push_back({Call::rename, to});
        if (hit(Call::rename, to)) return -1;
        return real().rename(from, to);
    }
    int fchmod(int fd, mode_t mode) override {
        log_.push_back({Call::fchmod, path_of(fd)});
        if (hit(Call::fchmod, path_of(fd))) return -1;
        return real().fchmod(fd, mode);
    }
    int unlink(const char* path) override {
        log_.push_back({Call::unlink, path});
        if (hit(Call::unlink, path)) return -1;
        return real().unlink(path);
    }

private:
    struct Fault {
        Call call;
        std::string suffix;
        int nth;
        int err;
        int seen;
    };

    static FileOps& real() { return posix_file_ops(); }
    static bool ends_with(const std::string& s, const std::string& suffix) {
        return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
    std::string path_of(int fd) const {
        auto it = paths_.find(fd);
        return it == paths_.end() ? "?" : it->second;
    }
    bool hit(Call c, const std::string& path) {
        if (++calls_ == any_nth_) {
            errno = any_err_;
            return true;
        }
        if (!fault_ || fault_->call != c || !ends_with(path, fault_->suffix)) return false;
        if (++fault_->seen != fault_->nth && fault_->nth != 0) return false;
        errno = fault_->err;
        return true;
    }

    std::optional<Fault> fault_;
    std::vector<Entry> log_;
    std::map<int, std::string> paths_;
    std::size_t max_write_ = static_cast<std::size_t>(-1);
    bool interrupt_ = false;
    int calls_ = 0;
    int any_nth_ = 0;
    int any_err_ = 0;
};

// What a game file (or a record) may be that is no plain file, each made
// at a given path: no read may wait on it or go on without end.
struct NoPlainFile {
    const char* what;
    void (*make)(const std::string& path);
};
inline const std::vector<NoPlainFile>& no_plain_files() {
    static const std::vector<NoPlainFile> all = {
        {"a fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }},
        {"a link to an endless device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"a directory", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"a link to a directory", [](const std::string& p) { std::filesystem::create_symlink(".", p); }},
    };
    return all;
}

inline std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The id of a process that has ended.
inline long dead_pid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Names of the files in the directory, dot files included.
inline std::vector<std::string> listing(const TempDir& t) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(t.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace zb::test
