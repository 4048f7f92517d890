// The system calls the record layer makes, behind a small interface so a
// test can make the k-th write (or fsync, or rename) fail and see that the
// old file survives.
//
// The calls added later (pread, fstat, fchmod, fchown) have bodies that make the
// real call, so a test double written before them keeps compiling and simply
// does not see them.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace zb {

class FileOps {
public:
    virtual ~FileOps() = default;
    virtual int open(const char* path, int flags, mode_t mode) = 0;
    virtual ssize_t read(int fd, void* buf, size_t n) = 0;
    virtual ssize_t write(int fd, const void* buf, size_t n) = 0;
    virtual ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) = 0;
    virtual int fsync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int rename(const char* from, const char* to) = 0;
    virtual int unlink(const char* path) = 0;
    virtual ssize_t pread(int fd, void* buf, size_t n, off_t offset);
    virtual int fstat(int fd, struct stat* st);
    virtual int fchmod(int fd, mode_t mode);
    virtual int fchown(int fd, uid_t owner, gid_t group);
};

// The real calls.
FileOps& posix_file_ops();

}  // namespace zb
