// For the solo tests: a disk on which every write fails (ENOSPC), so a
// save must leave the old files as they were.
#pragma once

#include <cerrno>

#include "records/file_ops.h"

namespace zb::test {

struct FailingWrites final : FileOps {
    FileOps& real = posix_file_ops();
    int open(const char* p, int f, mode_t m) override { return real.open(p, f, m); }
    ssize_t read(int fd, void* b, size_t n) override { return real.read(fd, b, n); }
    ssize_t write(int, const void*, size_t) override {
        errno = ENOSPC;
        return -1;
    }
    ssize_t pwrite(int, const void*, size_t, off_t) override {
        errno = ENOSPC;
        return -1;
    }
    int fsync(int fd) override { return real.fsync(fd); }
    int close(int fd) override { return real.close(fd); }
    int rename(const char* a, const char* b) override { return real.rename(a, b); }
    int unlink(const char* p) override { return real.unlink(p); }
};

}  // namespace zb::test
