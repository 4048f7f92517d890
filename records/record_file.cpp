#include "records/record_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace zb {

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

Status failure(const std::string& what, const std::string& path) {
    const int err = errno;
    return Status{false, err, what + " " + path + ": " + std::strerror(err), {}};
}

}  // namespace

int remove_stale_temporaries(const DataDir& where) {
    DIR* d = opendir(where.dir.c_str());
    if (!d) return 0;
    std::vector<std::string> stale;
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() > 5 && name[0] == '.' && name.compare(name.size() - 4, 4, ".tmp") == 0) stale.push_back(name);
    }
    closedir(d);
    int removed = 0;
    for (const auto& name : stale) removed += where.ops->unlink(where.path(name).c_str()) == 0 ? 1 : 0;
    return removed;
}

FileOps& posix_file_ops() {
    static PosixFileOps ops;
    return ops;
}

RecordFile::RecordFile(const DataDir& where, std::string name, int record_length)
    : where_(where), name_(std::move(name)), length_(record_length > 0 ? record_length : 1) {}

Status RecordFile::load(std::string& data) const {
    FileOps& ops = *where_.ops;
    const std::string path = where_.path(name_);
    data.clear();
    const int fd = ops.open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
        if (errno == ENOENT) return {};  // a missing file reads as empty
        return failure("open", path);
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = ops.read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Status s = failure("read", path);
            ops.close(fd);
            data.clear();
            return s;
        }
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    ops.close(fd);
    return {};
}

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
    const std::string data = read_all();
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int n = first; n < first + count; ++n) {
        std::string rec(static_cast<std::size_t>(length_), ' ');
        if (n >= 1) {
            const std::size_t start = static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(length_);
            if (start < data.size()) rec.replace(0, std::min<std::size_t>(length_, data.size() - start),
                                                 data, start, std::min<std::size_t>(length_, data.size() - start));
        }
        out.push_back(std::move(rec));
    }
    return out;
}

int RecordFile::record_count() const {
    const std::size_t size = read_all().size();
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
    for (const auto& [n, rec] : records) {
        std::string fixed = rec.substr(0, static_cast<std::size_t>(length_));
        fixed.resize(static_cast<std::size_t>(length_), ' ');
        const std::size_t start = static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(length_);
        if (data.size() < start + fixed.size()) data.resize(std::max(data.size(), start), ' ');
        data.replace(start, std::min(fixed.size(), data.size() - start), fixed);
    }
    return replace(data);
}

Status RecordFile::write_in_place(int n, int offset, std::string_view bytes) const {
    if (n < 1 || offset < 0 || offset + static_cast<int>(bytes.size()) > length_)
        return Status{false, EINVAL, "record " + std::to_string(n) + " of " + name_, name_};
    const std::size_t start = static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(length_) +
                              static_cast<std::size_t>(offset);
    std::string data;
    if (Status s = load(data); !s) return s;
    if (data.size() < start + bytes.size()) {
        std::string rec = read(n);
        rec.replace(static_cast<std::size_t>(offset), bytes.size(), bytes);
        return write(n, rec);
    }
    FileOps& ops = *where_.ops;
    const std::string path = where_.path(name_);
    const int fd = ops.open(path.c_str(), O_WRONLY | O_CLOEXEC, 0);
    if (fd < 0) return failure("open", path);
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

Status RecordFile::replace(const std::string& content) const {
    FileOps& ops = *where_.ops;
    const std::string path = where_.path(name_);
    const std::string tmp = where_.path("." + name_ + ".tmp");
    int fd = ops.open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) {  // left over from a write that was killed
        ops.unlink(tmp.c_str());
        fd = ops.open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    }
    if (fd < 0) return failure("open", tmp);
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t w = ops.write(fd, p, left);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            if (w == 0) errno = EIO;
            Status s = failure("write", tmp);
            ops.close(fd);
            ops.unlink(tmp.c_str());
            return s;
        }
        p += w;
        left -= static_cast<std::size_t>(w);
    }
    if (ops.fsync(fd) != 0) {
        Status s = failure("fsync", tmp);
        ops.close(fd);
        ops.unlink(tmp.c_str());
        return s;
    }
    if (ops.close(fd) != 0) {
        Status s = failure("close", tmp);
        ops.unlink(tmp.c_str());
        return s;
    }
    if (ops.rename(tmp.c_str(), path.c_str()) != 0) {
        Status s = failure("rename", path);
        ops.unlink(tmp.c_str());
        return s;
    }
    // The rename itself must reach the disk before the next program reads.
    // A failure here is reported although the new file is already in place.
    const int dfd = ops.open(where_.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dfd < 0) return failure("open", where_.dir);
    if (ops.fsync(dfd) != 0) {
        Status s = failure("fsync", where_.dir);
        ops.close(dfd);
        return s;
    }
    ops.close(dfd);
    return {};
}

}  // namespace zb
