// The real file calls without fsync, for the fuzz targets that write files:
// they write thousands a second, and a power failure is not what they look
// for.
#pragma once

#include "records/file_ops.h"

namespace zb::fuzz {

class NoSyncOps final : public FileOps {
public:
    int open(const char* path, int flags, mode_t mode) override { return real().open(path, flags, mode); }
    ssize_t read(int fd, void* buf, size_t n) override { return real().read(fd, buf, n); }
    ssize_t write(int fd, const void* buf, size_t n) override { return real().write(fd, buf, n); }
    ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) override { return real().pwrite(fd, buf, n, at); }
    int fsync(int) override { return 0; }
    int close(int fd) override { return real().close(fd); }
    int rename(const char* from, const char* to) override { return real().rename(from, to); }
    int unlink(const char* path) override { return real().unlink(path); }

private:
    static FileOps& real() { return posix_file_ops(); }
};

}  // namespace zb::fuzz
