#include "records/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/tempdir.h"

namespace zb {
namespace {

using test::TempDir;

enum class Call { open, read, write, pwrite, fsync, close, rename, unlink };

const char* call_name(Call c) {
    switch (c) {
        case Call::open: return "open";
        case Call::read: return "read";
        case Call::write: return "write";
        case Call::pwrite: return "pwrite";
        case Call::fsync: return "fsync";
        case Call::close: return "close";
        case Call::rename: return "rename";
        case Call::unlink: return "unlink";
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

    void fail(Call call, std::string path_suffix, int nth, int err) {
        fault_ = Fault{call, std::move(path_suffix), nth, err, 0};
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
        if (!fault_ || fault_->call != c || !ends_with(path, fault_->suffix)) return false;
        if (++fault_->seen != fault_->nth) return false;
        errno = fault_->err;
        return true;
    }

    std::optional<Fault> fault_;
    std::vector<Entry> log_;
    std::map<int, std::string> paths_;
    std::size_t max_write_ = static_cast<std::size_t>(-1);
    bool interrupt_ = false;
};

std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Names of the files in the directory, dot files included.
std::vector<std::string> listing(const TempDir& t) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(t.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(RecordFileRead, MissingShortAndOutOfRangeRecordsReadBlank) {
    TempDir t;
    RecordFile f(t.data(), "SOLO1.DAT", 7);

    EXPECT_EQ(f.read(1), sp(7));
    EXPECT_EQ(f.read_all(), "");
    EXPECT_EQ(f.record_count(), 0);
    EXPECT_FALSE(t.exists("SOLO1.DAT")) << "reading must not create the file";

    // Two whole records and a three-byte tail.
    t.write("SOLO1.DAT", "AAAAAAABBBBBBBCCC");
    struct Case { int n; std::string rec; };
    const Case cases[] = {
        {1, "AAAAAAA"}, {2, "BBBBBBB"}, {3, "CCC    "}, {4, sp(7)}, {1000, sp(7)}, {0, sp(7)}, {-3, sp(7)},
    };
    for (const auto& c : cases) EXPECT_EQ(f.read(c.n), c.rec) << "record " << c.n;
    EXPECT_EQ(f.record_count(), 3);

    EXPECT_EQ(f.read_range(0, 5), (std::vector<std::string>{sp(7), "AAAAAAA", "BBBBBBB", "CCC    ", sp(7)}));
    EXPECT_TRUE(f.read_range(1, 0).empty());

    t.write("SOLO1.DAT", "");
    EXPECT_EQ(f.read(1), sp(7));
    EXPECT_EQ(f.record_count(), 0);
}

TEST(RecordFileWrite, KeepsEveryOtherByteAndFillsGapsWithBlanks) {
    struct Case {
        const char* what;
        bool exists;
        std::string before;
        int n;
        std::string record;
        std::string after;
    };
    const Case cases[] = {
        {"first record of a missing file", false, "", 1, "ABCDE", "ABCDE"},
        {"past the end of a missing file", false, "", 3, "ABCDE", sp(10) + "ABCDE"},
        {"past the end of an empty file", true, "", 2, "ABCDE", sp(5) + "ABCDE"},
        {"middle record", true, "11111222223333344444", 2, "xy", "11111xy   3333344444"},
        {"first record, the rest kept", true, "1111122222", 1, "ABCDE", "ABCDE22222"},
        {"last record", true, "1111122222", 2, "ABCDE", "11111ABCDE"},
        {"record right behind the end", true, "1111122222", 3, "ABCDE", "1111122222ABCDE"},
        {"far behind the end", true, "11111", 4, "ABCDE", "11111" + sp(10) + "ABCDE"},
        {"over a short tail, file grows", true, "1111122", 2, "ABCDE", "11111ABCDE"},
        {"before a short tail, tail kept", true, "1111122222333", 2, "ABCDE", "11111ABCDE333"},
        {"behind a short tail, gap blank", true, "1111122", 3, "ABCDE", "1111122   ABCDE"},
        {"too long a record is cut", true, "1111122222", 1, "ABCDEFGHIJ", "ABCDE22222"},
        {"an empty record is all blanks", true, "1111122222", 2, "", "11111     "},
        {"bytes of every value pass through", true, "11111", 1, std::string("\0\x9A\xFF\n\r", 5),
         std::string("\0\x9A\xFF\n\r", 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir t;
        if (c.exists) t.write("F.DAT", c.before);
        RecordFile f(t.data(), "F.DAT", 5);
        ASSERT_TRUE(f.write(c.n, c.record).ok);
        EXPECT_EQ(t.read("F.DAT"), c.after);
        std::string padded = c.record.substr(0, 5);
        padded.resize(5, ' ');
        EXPECT_EQ(f.read(c.n), padded);
        EXPECT_EQ(listing(t), std::vector<std::string>{"F.DAT"});
    }
}

TEST(RecordFileWrite, RecordNumbersBelowOneAreRefusedAndChangeNothing) {
    TempDir t;
    t.write("F.DAT", "1111122222");
    RecordFile f(t.data(), "F.DAT", 5);
    for (int n : {0, -1}) {
        const Status s = f.write(n, "ABCDE");
        EXPECT_FALSE(s.ok);
        EXPECT_EQ(s.error, EINVAL);
    }
    // One bad number spoils the whole batch: nothing of it is written.
    EXPECT_FALSE(f.write_batch({{1, "ABCDE"}, {0, "xxxxx"}}).ok);
    EXPECT_EQ(t.read("F.DAT"), "1111122222");
    EXPECT_EQ(listing(t), std::vector<std::string>{"F.DAT"});
}

// The steps of a replace in the order that makes it crash-safe.
TEST(RecordFileWrite, CopyIsSyncedBeforeTheRenameAndTheDirectoryAfterIt) {
    TempDir t;
    t.write("VELIXE.DAT", std::string(33, 'o'));
    FaultyOps ops;
    DataDir d{t.path(), &ops};
    ASSERT_TRUE(RecordFile(d, "VELIXE.DAT", 33).write(1, std::string(33, 'n')).ok);
    EXPECT_EQ(t.read("VELIXE.DAT"), std::string(33, 'n'));

    const std::string tmp = t.path() + "/.VELIXE.DAT.tmp";
    const auto& log = ops.log();
    auto index_of = [&](Call c, const std::string& path) {
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i].call == c && log[i].path == path) return static_cast<long>(i);
        return -1L;
    };
    auto last_index_of = [&](Call c, const std::string& path) {
        for (std::size_t i = log.size(); i-- > 0;)
            if (log[i].call == c && log[i].path == path) return static_cast<long>(i);
        return -1L;
    };
    const long create = index_of(Call::open, tmp);
    ASSERT_GE(create, 0) << "the copy is written next to the file";
    EXPECT_EQ(log[create].flags & (O_CREAT | O_EXCL), O_CREAT | O_EXCL);
    const long last_write = last_index_of(Call::write, tmp);
    const long sync = index_of(Call::fsync, tmp);
    const long closed = index_of(Call::close, tmp);
    const long renamed = index_of(Call::rename, t.path() + "/VELIXE.DAT");
    const long dir_sync = index_of(Call::fsync, t.path());
    EXPECT_LT(create, last_write);
    EXPECT_LT(last_write, sync);
    EXPECT_LT(sync, renamed);
    EXPECT_LT(closed, renamed) << "no handle is open on the copy when it takes the file's place";
    EXPECT_LT(renamed, dir_sync);
    EXPECT_GE(dir_sync, 0);

    // The file itself is never opened for writing.
    for (const auto& e : log) {
        if (e.call == Call::open && e.path == t.path() + "/VELIXE.DAT") {
            EXPECT_EQ(e.flags & O_ACCMODE, O_RDONLY);
        }
    }
    EXPECT_EQ(ops.count(Call::pwrite), 0);
    EXPECT_EQ(ops.open_descriptors(), 0u);
}

TEST(RecordFileWrite, ShortAndInterruptedWritesStillGiveTheWholeFile) {
    TempDir t;
    const std::string old = "1111122222333334444455555";
    t.write("F.DAT", old);
    FaultyOps ops;
    ops.limit_writes(3);
    ops.interrupt_next_write();
    DataDir d{t.path(), &ops};
    ASSERT_TRUE(RecordFile(d, "F.DAT", 5).write(4, "ABCDE").ok);
    EXPECT_EQ(t.read("F.DAT"), "111112222233333ABCDE55555");
    EXPECT_GE(ops.count(Call::write), 9);
    EXPECT_EQ(ops.open_descriptors(), 0u);
}

// Whatever step fails, the old file stays as it was, the copy is gone, no
// descriptor is left open and the caller learns the errno.
TEST(RecordFileWrite, AFailingStepLeavesTheOldFileIntact) {
    struct Case {
        const char* what;
        Call call;
        std::string suffix;
        int nth;
        int err;
        std::size_t max_write;
    };
    const std::size_t whole = static_cast<std::size_t>(-1);
    const Case cases[] = {
        {"opening the old file", Call::open, "/SPIELER.DAT", 1, EACCES, whole},
        {"reading the old file", Call::read, "/SPIELER.DAT", 1, EIO, whole},
        {"reading the rest of the old file", Call::read, "/SPIELER.DAT", 2, EIO, whole},
        {"creating the copy", Call::open, "/.SPIELER.DAT.tmp", 1, ENOSPC, whole},
        {"first write of the copy", Call::write, "/.SPIELER.DAT.tmp", 1, ENOSPC, whole},
        {"a later write of the copy", Call::write, "/.SPIELER.DAT.tmp", 4, ENOSPC, 20},
        {"syncing the copy", Call::fsync, "/.SPIELER.DAT.tmp", 1, EIO, whole},
        {"closing the copy", Call::close, "/.SPIELER.DAT.tmp", 1, EIO, whole},
        {"renaming the copy", Call::rename, "/SPIELER.DAT", 1, EIO, whole},
    };
    std::string old;
    for (char c = 'a'; c < 'a' + 6; ++c) old += std::string(45, c);
    old += "tail";

    for (const auto& c : cases) {
        for (bool batch : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (batch ? " (batch)" : " (one record)"));
            TempDir t;
            t.write("SPIELER.DAT", old);
            FaultyOps ops;
            ops.fail(c.call, c.suffix, c.nth, c.err);
            ops.limit_writes(c.max_write);
            RecordFile f(DataDir{t.path(), &ops}, "SPIELER.DAT", 45);
            const Status s = batch ? f.write_batch({{1, "NEW"}, {6, "NEW"}, {8, "NEW"}}) : f.write(3, "NEW");
            EXPECT_FALSE(s.ok);
            EXPECT_EQ(s.error, c.err);
            EXPECT_NE(s.message.find("SPIELER.DAT"), std::string::npos) << s.message;
            EXPECT_EQ(t.read("SPIELER.DAT"), old);
            EXPECT_EQ(listing(t), std::vector<std::string>{"SPIELER.DAT"});
            EXPECT_EQ(ops.open_descriptors(), 0u);
            EXPECT_EQ(ops.count(Call::rename), c.call == Call::rename ? 1 : 0);
        }
    }
}

TEST(RecordFileWrite, AFailingDirectorySyncIsReported) {
    TempDir t;
    t.write("F.DAT", "1111122222");
    FaultyOps ops;
    ops.fail(Call::fsync, t.path(), 1, EIO);
    const Status s = RecordFile(DataDir{t.path(), &ops}, "F.DAT", 5).write(1, "ABCDE");
    EXPECT_FALSE(s.ok) << "the new file may not survive a power cut";
    EXPECT_EQ(s.error, EIO);
    // The rename has happened: the file is the whole new one, never a mix.
    EXPECT_EQ(t.read("F.DAT"), "ABCDE22222");
    EXPECT_EQ(listing(t), std::vector<std::string>{"F.DAT"});
    EXPECT_EQ(ops.open_descriptors(), 0u);
}

// A program killed in the middle of a write leaves its copy behind; the next
// write of the file starts afresh and the leftover is gone.
TEST(RecordFileWrite, CopyLeftByAKilledWriteIsReplaced) {
    struct Case { const char* what; std::string stale; mode_t mode; };
    const Case cases[] = {
        {"half-written copy", "NEWNEWNEWNEWNEWNEWNEWNEWNEW", 0644},
        {"empty copy", "", 0644},
        {"read-only copy", "junk", 0444},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir t;
        t.write("SONDER.DAT", std::string(19 * 5, 'o'));
        t.write(".SONDER.DAT.tmp", c.stale);
        ::chmod((t.path() + "/.SONDER.DAT.tmp").c_str(), c.mode);
        // The killed write left the old file in place: readers see it.
        RecordFile f(t.data(), "SONDER.DAT", 19);
        EXPECT_EQ(f.read(5), std::string(19, 'o'));

        ASSERT_TRUE(f.write(2, "DOMINO").ok);
        EXPECT_EQ(t.read("SONDER.DAT"), std::string(19, 'o') + "DOMINO" + sp(13) + std::string(19 * 3, 'o'));
        EXPECT_EQ(listing(t), std::vector<std::string>{"SONDER.DAT"});
    }
}

TEST(RecordFileBatch, IsOneReplaceOfTheWholeFile) {
    TempDir t;
    t.write("SOLO1.DAT", "aaaaaaabbbbbbbccccccc");
    FaultyOps ops;
    RecordFile f(DataDir{t.path(), &ops}, "SOLO1.DAT", 7);
    ASSERT_TRUE(f.write_batch({{3, "C"}, {1, "A"}, {5, "E"}, {3, "CC"}}).ok);
    // Later entries win, gaps are blank, untouched records stay.
    EXPECT_EQ(t.read("SOLO1.DAT"), "A      bbbbbbbCC     " + sp(7) + "E      ");
    EXPECT_EQ(ops.count(Call::rename), 1);
    EXPECT_EQ(ops.count(Call::open, "/.SOLO1.DAT.tmp"), 1);
    EXPECT_EQ(ops.count(Call::fsync, "/.SOLO1.DAT.tmp"), 1);
    EXPECT_EQ(ops.open_descriptors(), 0u);

    // Fifteen records written one by one are fifteen replaces; as a batch, one.
    FaultyOps ops2;
    RecordFile g(DataDir{t.path(), &ops2}, "SOLO1.DAT", 7);
    std::vector<std::pair<int, std::string>> all;
    for (int k = 1; k <= 15; ++k) all.emplace_back(k, " 0     ");
    ASSERT_TRUE(g.write_batch(all).ok);
    EXPECT_EQ(ops2.count(Call::rename), 1);
    EXPECT_EQ(g.record_count(), 15);
    EXPECT_EQ(t.read("SOLO1.DAT").size(), 105u);
}

TEST(RecordFileMark, OneByteInsideTheFileIsOnePwriteAndNoRename) {
    TempDir t;
    const std::string old = "JAFrage eins   NBFrage zwei   ";
    t.write("QUIZ.DAT", old);
    FaultyOps ops;
    RecordFile f(DataDir{t.path(), &ops}, "QUIZ.DAT", 15);
    ASSERT_TRUE(f.write_in_place(2, 0, "J").ok);
    EXPECT_EQ(t.read("QUIZ.DAT"), "JAFrage eins   JBFrage zwei   ");
    EXPECT_EQ(ops.count(Call::pwrite), 1);
    EXPECT_EQ(ops.count(Call::write), 0);
    EXPECT_EQ(ops.count(Call::rename), 0);
    EXPECT_EQ(ops.count(Call::open, "/.QUIZ.DAT.tmp"), 0);
    EXPECT_EQ(ops.open_descriptors(), 0u);

    // The last byte of the last record is still inside the file.
    ASSERT_TRUE(f.write_in_place(2, 14, "!").ok);
    EXPECT_EQ(t.read("QUIZ.DAT"), "JAFrage eins   JBFrage zwei  !");
    EXPECT_EQ(ops.count(Call::rename), 0);
}

TEST(RecordFileMark, OutsideTheFileItBecomesAFullReplace) {
    struct Case { const char* what; std::string before; int n; int offset; std::string after; };
    const Case cases[] = {
        {"record behind the end", "AAAAA", 3, 1, "AAAAA" + sp(5) + " x   "},
        {"into a short tail", "AAAAABB", 2, 3, "AAAAABB x "},
        {"missing file", "", 1, 0, "x    "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir t;
        if (!c.before.empty()) t.write("F.DAT", c.before);
        FaultyOps ops;
        RecordFile f(DataDir{t.path(), &ops}, "F.DAT", 5);
        ASSERT_TRUE(f.write_in_place(c.n, c.offset, "x").ok);
        EXPECT_EQ(t.read("F.DAT"), c.after);
        EXPECT_EQ(ops.count(Call::pwrite), 0);
        EXPECT_EQ(ops.count(Call::rename), 1);
        EXPECT_EQ(listing(t), std::vector<std::string>{"F.DAT"});
    }
}

TEST(RecordFileMark, BadPlacesAndFailuresChangeNothing) {
    TempDir t;
    t.write("F.DAT", "1111122222");
    RecordFile f(t.data(), "F.DAT", 5);
    struct Place { int n; int offset; std::string bytes; };
    const Place bad[] = {{0, 0, "x"}, {1, -1, "x"}, {1, 5, "x"}, {1, 4, "xy"}, {-2, 0, "x"}};
    for (const auto& p : bad) {
        const Status s = f.write_in_place(p.n, p.offset, p.bytes);
        EXPECT_FALSE(s.ok) << p.n << "/" << p.offset;
        EXPECT_EQ(s.error, EINVAL);
    }
    EXPECT_EQ(t.read("F.DAT"), "1111122222");

    for (Call c : {Call::open, Call::pwrite}) {
        SCOPED_TRACE(call_name(c));
        FaultyOps ops;
        // The read of the file is the first open; the open for the mark the second.
        ops.fail(c, "/F.DAT", c == Call::open ? 2 : 1, EIO);
        const Status s = RecordFile(DataDir{t.path(), &ops}, "F.DAT", 5).write_in_place(2, 0, "x");
        EXPECT_FALSE(s.ok);
        EXPECT_EQ(s.error, EIO);
        EXPECT_EQ(t.read("F.DAT"), "1111122222");
        EXPECT_EQ(ops.open_descriptors(), 0u);
    }
    // A failed sync is reported and the descriptor is closed.
    FaultyOps ops;
    ops.fail(Call::fsync, "/F.DAT", 1, EIO);
    const Status s = RecordFile(DataDir{t.path(), &ops}, "F.DAT", 5).write_in_place(2, 0, "x");
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.error, EIO);
    EXPECT_EQ(ops.open_descriptors(), 0u);
}

TEST(StaleTemporaries, CopiesLeftByAKilledWriteAreRemovedAndNothingElse) {
    test::TempDir dir;
    dir.write(".VELIXE.DAT.tmp", "half");
    dir.write(".QUIZ.DAT.tmp", "");
    dir.write("VELIXE.DAT", "keep");
    dir.write("notes.tmp", "keep");  // not one of ours: no leading dot
    EXPECT_EQ(remove_stale_temporaries(dir.data()), 2);
    EXPECT_FALSE(dir.exists(".VELIXE.DAT.tmp"));
    EXPECT_FALSE(dir.exists(".QUIZ.DAT.tmp"));
    EXPECT_EQ(dir.read("VELIXE.DAT"), "keep");
    EXPECT_EQ(dir.read("notes.tmp"), "keep");
    EXPECT_EQ(remove_stale_temporaries(DataDir{dir.path() + "/missing"}), 0);
}

}  // namespace
}  // namespace zb
