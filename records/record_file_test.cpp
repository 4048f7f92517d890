/*
 * Exercises a reader and writer of fixed-length records: plain reads, writes that replace the
 * whole file through a copy, marks made in place, and the cleanup of leftover copies. A typical
 * test puts known bytes into a fresh TempDir, acts on them through a RecordFile with a small
 * record length, and compares the resulting bytes and the directory listing. Where single steps
 * matter, a FaultyOps is passed in through DataDir; it logs the file calls and can make the nth
 * call of a kind fail on a chosen path. Its faults have to be set before the write under test, and
 * it has to outlive the RecordFile that points to it. The last tests run against other processes,
 * living or dead, because the name of a copy carries the id of its writer.
 */
#include "records/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "records/replace.h"
#include "records/test_ops.h"
#include "testsupport/tempdir.h"

namespace zb {
namespace {

using test::TempDir;

using test::Call;
using test::FaultyOps;
using test::call_name;
using test::dead_pid;
using test::listing;
using test::sp;

// The name this process gives the copy of a single replace.
std::string own_tmp(const std::string& name) { return temporary_name(::getpid(), "new", name); }

TEST(RecordFileRead, MissingShortAndOutOfRangeRecordsReadBlank) {
    TempDir t;
    RecordFile f(t.data(), "SOLO1.DAT", 7);

    // A missing file reads as blank records of full length, while read_all gives nothing and the
    // count is 0, so a caller needs no separate check for existence.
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
    // The tail counts as a record: 17 bytes at 7 a record are two whole ones and 3 bytes more, so
    // the count is rounded up to 3.
    EXPECT_EQ(f.record_count(), 3);

    // The five results are records 0 to 4. Number 0 is no valid record but still takes a blank
    // place, so the position in the result keeps matching the record number.
    EXPECT_EQ(f.read_range(0, 5), (std::vector<std::string>{sp(7), "AAAAAAA", "BBBBBBB", "CCC    ", sp(7)}));
    EXPECT_TRUE(f.read_range(1, 0).empty());

    // An existing file of no bytes has to give the same answers as the missing one above.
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
        // A std::string and not a C string, because one case holds a NUL byte, which would
        // otherwise end the record early. The explicit length of 5 in that case is there for the
        // same reason.
        std::string record;
        std::string after;
    };
    // Record n starts at byte (n - 1) * 5. Record 4 behind "11111" starts at 15, so bytes 5 to 14
    // become blanks. Record 3 behind the 7-byte "1111122" starts at 10, so only bytes 7 to 9 are
    // filled and the short tail stays.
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
        // Builds what a read must return: cut to 5 bytes, then filled with blanks. "ABCDEFGHIJ"
        // becomes "ABCDE" and "xy" becomes "xy" with three blanks.
        std::string padded = c.record.substr(0, 5);
        padded.resize(5, ' ');
        EXPECT_EQ(f.read(c.n), padded);
        // The file must be the only entry, so a copy left beside it fails the case.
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
    // The valid entry for record 1 comes before the bad one in the batch, so unchanged bytes show
    // that no entry reached the file before the bad number was found.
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

    const std::string tmp = t.path() + "/" + own_tmp("VELIXE.DAT");
    const auto& log = ops.log();
    auto index_of = [&](Call c, const std::string& path) { return ops.first_index(c, path); };
    auto last_index_of = [&](Call c, const std::string& path) { return ops.last_index(c, path); };
    const long create = index_of(Call::open, tmp);
    ASSERT_GE(create, 0) << "the copy is written next to the file";
    // Together the two flags make the open fail when the name is already taken, even by a link, so
    // the copy is a newly made file.
    EXPECT_EQ(log[create].flags & (O_CREAT | O_EXCL), O_CREAT | O_EXCL);
    // The last write is the one to compare, since the sync must cover all the bytes and not just
    // the first part of them.
    const long last_write = last_index_of(Call::write, tmp);
    const long sync = index_of(Call::fsync, tmp);
    const long closed = index_of(Call::close, tmp);
    // A rename is looked up by its destination, the file's own path, and not by the path of the
    // copy.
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
            // O_ACCMODE leaves only the access mode, so further flags in the open do not disturb
            // the comparison with O_RDONLY.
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
    // With 3 bytes at most for each call, the writer has to carry on from where the last call
    // stopped. Taking a short write as complete would cut the copy.
    ops.limit_writes(3);
    // An interrupted write is to be tried again and not reported as a failure.
    ops.interrupt_next_write();
    DataDir d{t.path(), &ops};
    ASSERT_TRUE(RecordFile(d, "F.DAT", 5).write(4, "ABCDE").ok);
    EXPECT_EQ(t.read("F.DAT"), "111112222233333ABCDE55555");
    // The file has 25 bytes: eight writes of 3 make 24, and a ninth brings the last byte.
    EXPECT_GE(ops.count(Call::write), 9);
    EXPECT_EQ(ops.open_descriptors(), 0u);
}

// Whatever step fails, the old file stays as it was, the copy is gone, no
// descriptor is left open and the caller learns the errno.
TEST(RecordFileWrite, AFailingStepLeavesTheOldFileIntact) {
    struct Case {
        const char* what;
        Call call;
        // The leading slash tells the file from its copy, whose name ends in the same
        // "SPIELER.DAT" but has a hyphen before it.
        std::string suffix;
        int nth;
        int err;
        std::size_t max_write;
    };
    // The largest size_t value as the limit means that no write is cut short.
    const std::size_t whole = static_cast<std::size_t>(-1);
    // In the case with a limit of 20 bytes the fourth write fails when at most 60 bytes are in the
    // copy, so a half-written copy has to be cleaned up. The failing second read checks that an
    // error there is not mistaken for the end of the file, which would give a shortened copy.
    const Case cases[] = {
        {"opening the old file", Call::open, "/SPIELER.DAT", 1, EACCES, whole},
        {"reading the old file", Call::read, "/SPIELER.DAT", 1, EIO, whole},
        {"reading the rest of the old file", Call::read, "/SPIELER.DAT", 2, EIO, whole},
        {"creating the copy", Call::open, "/" + own_tmp("SPIELER.DAT"), 1, ENOSPC, whole},
        {"first write of the copy", Call::write, "/" + own_tmp("SPIELER.DAT"), 1, ENOSPC, whole},
        {"a later write of the copy", Call::write, "/" + own_tmp("SPIELER.DAT"), 4, ENOSPC, 20},
        {"syncing the copy", Call::fsync, "/" + own_tmp("SPIELER.DAT"), 1, EIO, whole},
        {"closing the copy", Call::close, "/" + own_tmp("SPIELER.DAT"), 1, EIO, whole},
        {"renaming the copy", Call::rename, "/SPIELER.DAT", 1, EIO, whole},
    };
    // Six records of 45 bytes and a tail of 4 make 274 bytes. Each record has its own letter, so a
    // shifted or missing one would show in the comparison.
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
            // The batch touches the first record, the last whole one, and record 8, which lies
            // behind the short record 7 and makes the file grow.
            const Status s = batch ? f.write_batch({{1, "NEW"}, {6, "NEW"}, {8, "NEW"}}) : f.write(3, "NEW");
            EXPECT_FALSE(s.ok);
            EXPECT_EQ(s.error, c.err);
            EXPECT_NE(s.message.find("SPIELER.DAT"), std::string::npos) << s.message;
            EXPECT_EQ(t.read("SPIELER.DAT"), old);
            EXPECT_EQ(listing(t), std::vector<std::string>{"SPIELER.DAT"});
            EXPECT_EQ(ops.open_descriptors(), 0u);
            // The failed rename is counted as well, hence 1 in that case. In the others the write
            // must stop before it gets as far as the rename.
            EXPECT_EQ(ops.count(Call::rename), c.call == Call::rename ? 1 : 0);
        }
    }
}

TEST(RecordFileWrite, AFailingDirectorySyncIsReported) {
    TempDir t;
    t.write("F.DAT", "1111122222");
    FaultyOps ops;
    // The path given is the whole directory path, in which neither the file's path nor the copy's
    // ends, so only the sync of the directory fails.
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
    // The mode of the leftover must not matter: removing a file takes write permission on its
    // directory, not on the file.
    const Case cases[] = {
        {"half-written copy", "NEWNEWNEWNEWNEWNEWNEWNEWNEW", 0644},
        {"empty copy", "", 0644},
        {"read-only copy", "junk", 0444},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir t;
        t.write("SONDER.DAT", std::string(19 * 5, 'o'));
        t.write(own_tmp("SONDER.DAT"), c.stale);
        ::chmod((t.path() + "/" + own_tmp("SONDER.DAT")).c_str(), c.mode);
        // The killed write left the old file in place: readers see it.
        RecordFile f(t.data(), "SONDER.DAT", 19);
        EXPECT_EQ(f.read(5), std::string(19, 'o'));

        ASSERT_TRUE(f.write(2, "DOMINO").ok);
        // Record 2 covers bytes 19 to 37: the 6 letters of DOMINO and 13 blanks. The record before
        // it and the three behind it keep their bytes, 95 in all.
        EXPECT_EQ(t.read("SONDER.DAT"), std::string(19, 'o') + "DOMINO" + sp(13) + std::string(19 * 3, 'o'));
        EXPECT_EQ(listing(t), std::vector<std::string>{"SONDER.DAT"});
    }
}

TEST(RecordFileBatch, IsOneReplaceOfTheWholeFile) {
    TempDir t;
    t.write("SOLO1.DAT", "aaaaaaabbbbbbbccccccc");
    FaultyOps ops;
    RecordFile f(DataDir{t.path(), &ops}, "SOLO1.DAT", 7);
    // Record 3 is named twice and record 5 lies beyond the 21 bytes of the file. The result has 35
    // bytes, with record 4 as the gap.
    ASSERT_TRUE(f.write_batch({{3, "C"}, {1, "A"}, {5, "E"}, {3, "CC"}}).ok);
    // Later entries win, gaps are blank, untouched records stay.
    EXPECT_EQ(t.read("SOLO1.DAT"), "A      bbbbbbbCC     " + sp(7) + "E      ");
    EXPECT_EQ(ops.count(Call::rename), 1);
    EXPECT_EQ(ops.count(Call::open, "/" + own_tmp("SOLO1.DAT")), 1);
    EXPECT_EQ(ops.count(Call::fsync, "/" + own_tmp("SOLO1.DAT")), 1);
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
    // The place is (2 - 1) * 15 + 0 = 15, the N that opens the second record. Its neighbours at 14
    // and 16 must keep their values.
    ASSERT_TRUE(f.write_in_place(2, 0, "J").ok);
    EXPECT_EQ(t.read("QUIZ.DAT"), "JAFrage eins   JBFrage zwei   ");
    EXPECT_EQ(ops.count(Call::pwrite), 1);
    EXPECT_EQ(ops.count(Call::read), 0) << "no pass over the file for one byte";
    EXPECT_EQ(ops.count(Call::write), 0);
    EXPECT_EQ(ops.count(Call::rename), 0);
    EXPECT_EQ(ops.count(Call::open, "/" + own_tmp("QUIZ.DAT")), 0);
    EXPECT_EQ(ops.open_descriptors(), 0u);

    // The last byte of the last record is still inside the file.
    ASSERT_TRUE(f.write_in_place(2, 14, "!").ok);
    EXPECT_EQ(t.read("QUIZ.DAT"), "JAFrage eins   JBFrage zwei  !");
    EXPECT_EQ(ops.count(Call::rename), 0);
}

TEST(RecordFileMark, OutsideTheFileItBecomesAFullReplace) {
    struct Case { const char* what; std::string before; int n; int offset; std::string after; };
    // Record 3 at offset 1 is byte 11 of a file of 5, so record 2 and the rest of record 3 become
    // blanks. Record 2 at offset 3 is byte 8 of a file of 7: the record has begun, but the place
    // itself is not there yet.
    const Case cases[] = {
        {"record behind the end", "AAAAA", 3, 1, "AAAAA" + sp(5) + " x   "},
        {"into a short tail", "AAAAABB", 2, 3, "AAAAABB x "},
        {"missing file", "", 1, 0, "x    "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir t;
        // An empty text stands for a missing file here, so none is created.
        if (!c.before.empty()) t.write("F.DAT", c.before);
        FaultyOps ops;
        RecordFile f(DataDir{t.path(), &ops}, "F.DAT", 5);
        // The replace has to keep what the record already holds. For the short tail, "BB" stays
        // and only the blank and the x come behind it; a plain write of the record would have
        // blanked those letters.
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
    // Offset 5 is already the first byte of the next record, and "xy" at offset 4 would run into
    // it by one byte. Both are refused although those bytes exist in the file.
    const Place bad[] = {{0, 0, "x"}, {1, -1, "x"}, {1, 5, "x"}, {1, 4, "xy"}, {-2, 0, "x"}};
    for (const auto& p : bad) {
        const Status s = f.write_in_place(p.n, p.offset, p.bytes);
        EXPECT_FALSE(s.ok) << p.n << "/" << p.offset;
        EXPECT_EQ(s.error, EINVAL);
    }
    EXPECT_EQ(t.read("F.DAT"), "1111122222");

    // An I/O error at either step goes back to the caller. It does not lead to a full replace,
    // which would have changed the file.
    for (Call c : {Call::open, Call::pwrite}) {
        SCOPED_TRACE(call_name(c));
        FaultyOps ops;
        // The open for the mark is the file's first open.
        ops.fail(c, "/F.DAT", 1, EIO);
        const Status s = RecordFile(DataDir{t.path(), &ops}, "F.DAT", 5).write_in_place(2, 0, "x");
        EXPECT_FALSE(s.ok);
        EXPECT_EQ(s.error, EIO);
        EXPECT_EQ(t.read("F.DAT"), "1111122222");
        EXPECT_EQ(ops.open_descriptors(), 0u);
    }
    // A failed sync is reported and the descriptor is closed.
    FaultyOps ops;
    ops.fail(Call::fsync, "/F.DAT", 1, EIO);
    // The sync comes after the pwrite, so the byte may already be in the file when the error is
    // reported. The bytes are therefore not compared here.
    const Status s = RecordFile(DataDir{t.path(), &ops}, "F.DAT", 5).write_in_place(2, 0, "x");
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.error, EIO);
    EXPECT_EQ(ops.open_descriptors(), 0u);
}

// A replace through a link changes the link's target, beside it, and the
// link stays a link.
TEST(RecordFileReplace, ThroughALinkTheTargetIsReplacedInItsOwnDirectory) {
    struct Case { const char* what; std::vector<std::pair<std::string, std::string>> links; bool target_exists; };
    const Case cases[] = {
        {"relative link", {{"game/QUIZ.DAT", "../shared/QUIZ.DAT"}}, true},
        {"absolute link", {{"game/QUIZ.DAT", "@/shared/QUIZ.DAT"}}, true},
        {"link to a link", {{"game/QUIZ.DAT", "LINK.DAT"}, {"game/LINK.DAT", "../shared/QUIZ.DAT"}}, true},
        {"dangling link", {{"game/QUIZ.DAT", "../shared/QUIZ.DAT"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir t;
        std::filesystem::create_directory(t.path() + "/game");
        std::filesystem::create_directory(t.path() + "/shared");
        if (c.target_exists) t.write("shared/QUIZ.DAT", "JAold      ");
        for (const auto& [link, to] : c.links) {
            // The path of the temporary directory is known only at run time, so a leading @ stands
            // for it: "@/shared/QUIZ.DAT" becomes an absolute path. Other targets are used as they
            // are, relative to the directory that holds the link.
            const std::string target = to[0] == '@' ? t.path() + to.substr(1) : to;
            std::filesystem::create_symlink(target, t.path() + "/" + link);
        }
        RecordFile f(DataDir{t.path() + "/game"}, "QUIZ.DAT", 11);
        ASSERT_TRUE(f.write(1, "NAnew").ok);
        EXPECT_TRUE(std::filesystem::is_symlink(t.path() + "/game/QUIZ.DAT"));
        // In the dangling case this also shows that the missing target is created where the link
        // points.
        EXPECT_EQ(t.read("shared/QUIZ.DAT"), "NAnew      ");
        std::vector<std::string> game;
        for (const auto& e : std::filesystem::directory_iterator(t.path() + "/game")) game.push_back(e.path().filename());
        EXPECT_EQ(game.size(), c.links.size()) << "only the links are in the game directory";
        std::vector<std::string> shared;
        for (const auto& e : std::filesystem::directory_iterator(t.path() + "/shared")) shared.push_back(e.path().filename());
        EXPECT_EQ(shared, std::vector<std::string>{"QUIZ.DAT"});
    }
    // A loop of links is refused, and nothing is replaced.
    TempDir t;
    // A leads to B and B back to A, so following the links has to give up at some point instead of
    // running on.
    std::filesystem::create_symlink("B.DAT", t.path() + "/A.DAT");
    std::filesystem::create_symlink("A.DAT", t.path() + "/B.DAT");
    EXPECT_FALSE(RecordFile(t.data(), "A.DAT", 5).write(1, "x").ok);
    EXPECT_FALSE(RecordFile(t.data(), "A.DAT", 5).replace_all("whole").ok);
    EXPECT_TRUE(std::filesystem::is_symlink(t.path() + "/A.DAT"));
    EXPECT_EQ(listing(t), (std::vector<std::string>{"A.DAT", "B.DAT"}));
}

// A game file that is no plain file (a hostile directory, or one made by
// mistake): a read shows a blank record and a write is refused, and
// neither waits on a fifo nor reads an endless device without end.
TEST(RecordFileReplace, WhatIsNoPlainFileReadsBlankAndIsNeverWritten) {
    for (const auto& c : test::no_plain_files()) {
        SCOPED_TRACE(c.what);
        TempDir t;
        c.make(t.path() + "/SPIELER.DAT");
        const RecordFile f(t.data(), "SPIELER.DAT", 45);
        EXPECT_EQ(f.read(1), sp(45));
        EXPECT_EQ(f.record_count(), 0);
        EXPECT_EQ(f.read_all(), "");
        // A rename would succeed over a fifo or a device and put a plain file in its place, so the
        // refusal has to come before that step.
        EXPECT_FALSE(f.write(2, "OTTO").ok);
        EXPECT_FALSE(f.write_in_place(1, 0, "J").ok);
        EXPECT_EQ(listing(t), std::vector<std::string>{"SPIELER.DAT"});
    }
}

TEST(RecordFileReplace, TheNewFileKeepsTheOldModeAndOwner) {
    // Mode 0664 would lose its group write bit under a common umask of 022 if the copy were merely
    // created with it, so the mode has to be set apart from the open. Mode 0444 does not prevent
    // the replace, because a rename needs rights on the directory.
    for (mode_t mode : {0600, 0640, 0444, 0664}) {
        SCOPED_TRACE(mode);
        TempDir t;
        t.write("QUIZ.DAT", "JA");
        ::chmod((t.path() + "/QUIZ.DAT").c_str(), mode);
        ASSERT_TRUE(RecordFile(t.data(), "QUIZ.DAT", 2).write(1, "NA").ok);
        struct stat st{};
        ASSERT_EQ(::stat((t.path() + "/QUIZ.DAT").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(t.read("QUIZ.DAT"), "NA");
    }
    // A new file gets what the umask leaves of 0666.
    TempDir t;
    const mode_t old_mask = ::umask(027);
    // The result is kept and asserted only after the old umask is back: a failing ASSERT leaves
    // the test at once, and the umask holds for the whole process.
    const bool ok = RecordFile(t.data(), "NEU.DAT", 2).write(1, "x").ok;
    ::umask(old_mask);
    ASSERT_TRUE(ok);
    struct stat st{};
    ASSERT_EQ(::stat((t.path() + "/NEU.DAT").c_str(), &st), 0);
    // 0666 without the bits of 027 is 0640.
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // The owner, where the process may set it.
    if (::geteuid() != 0) GTEST_SKIP() << "only a privileged process may give a file away";
    TempDir u;
    u.write("SOLO.DAT", "S");
    ASSERT_EQ(::chown((u.path() + "/SOLO.DAT").c_str(), 65534, 65534), 0);
    // A file made by root belongs to root at first, so finding the other owner afterwards shows
    // that it was carried over to the new file.
    ASSERT_TRUE(RecordFile(u.data(), "SOLO.DAT", 1).write(1, "U").ok);
    ASSERT_EQ(::stat((u.path() + "/SOLO.DAT").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
}

// A directory that refuses new files while the file itself may be written:
// the records go into the file in place.
TEST(RecordFileReplace, ADirectoryThatRefusesNewFilesGetsTheRecordsWrittenInPlace) {
    struct Case { const char* what; int err; bool exists; bool in_place; };
    // Only a refusal of permission on an existing file leads to the write in place. That way gives
    // up the protection of the copy, so a full disk is reported and the old bytes stay.
    const Case cases[] = {
        {"no permission to add a file", EACCES, true, true},
        {"not permitted to add a file", EPERM, true, true},
        {"a missing file cannot be made there", EACCES, false, false},
        {"a full disk is no such refusal", ENOSPC, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir t;
        if (c.exists) t.write("SPIELER.DAT", "1111122222");
        FaultyOps ops;
        ops.fail(Call::open, "/" + own_tmp("SPIELER.DAT"), 1, c.err);
        const Status s = RecordFile(DataDir{t.path(), &ops}, "SPIELER.DAT", 5).write_batch({{2, "ABCDE"}, {3, "xy"}});
        EXPECT_EQ(s.ok, c.in_place);
        if (c.in_place) {
            // The write in place keeps the rules of the replace: record 2 takes bytes 5 to 9, and
            // record 3 makes the file grow and is filled up with blanks.
            EXPECT_EQ(t.read("SPIELER.DAT"), "11111ABCDExy   ");
            EXPECT_EQ(ops.count(Call::fsync, "/SPIELER.DAT"), 1);
            EXPECT_EQ(ops.count(Call::rename), 0);
        } else {
            EXPECT_EQ(s.error, c.err);
            // The status names the file the caller asked for, although it was the copy that could
            // not be opened.
            EXPECT_EQ(s.file, "SPIELER.DAT");
            EXPECT_EQ(t.read("SPIELER.DAT"), c.exists ? "1111122222" : "");
        }
        EXPECT_EQ(listing(t).size(), c.exists ? 1u : 0u);
        EXPECT_EQ(ops.open_descriptors(), 0u);
    }
}

// A shared directory with the sticky bit lets a player add files but not
// rename over another player's file, which he may still write: the
// records are written into it in place, as where no file may be added.
TEST(RecordFileReplace, ARenameRefusedOverAnotherPlayersFileBecomesAnInPlaceWrite) {
    struct Case { const char* what; int err; bool in_place; };
    const Case cases[] = {
        {"not permitted", EPERM, true},
        {"no permission", EACCES, true},
        {"an error of the disk is no refusal", EIO, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir t;
        t.write("SPIELER.DAT", "1111122222");
        FaultyOps ops;
        ops.fail(Call::rename, "/SPIELER.DAT", 1, c.err);
        const Status s = RecordFile(DataDir{t.path(), &ops}, "SPIELER.DAT", 5).write(2, "ABCDE");
        EXPECT_EQ(s.ok, c.in_place);
        EXPECT_EQ(t.read("SPIELER.DAT"), c.in_place ? "11111ABCDE" : "1111122222");
        // The copy is already complete when the rename is refused, so it has to be removed on both
        // ways out, after the write in place and after the reported error.
        EXPECT_EQ(listing(t), std::vector<std::string>{"SPIELER.DAT"});
        EXPECT_EQ(ops.open_descriptors(), 0u);
    }
}

// When the sticky bit refuses a rename over a file: only for a process
// that owns neither the file nor the directory, and is not privileged.
TEST(RecordFileReplace, TheStickyBitRefusesRenamesOverOthersFilesOnly) {
    struct Case { bool sticky; uid_t dir_owner, file_owner, me; bool refused; };
    // Each row after the first changes one fact of the refused case, so each exemption is tested
    // by itself.
    const Case cases[] = {
        {true, 1, 2, 3, true},
        {true, 1, 3, 3, false},   // my own file
        {true, 3, 2, 3, false},   // my own directory
        {true, 1, 2, 0, false},   // privileged
        {false, 1, 2, 3, false},  // no sticky bit
    };
    for (const auto& c : cases) {
        // The two stat records are filled by hand, so the rule can be tested for any user without
        // real files or privileges.
        struct stat dir{}, file{};
        dir.st_mode = S_IFDIR | 0777 | (c.sticky ? S_ISVTX : 0);
        dir.st_uid = c.dir_owner;
        file.st_mode = S_IFREG | 0666;
        file.st_uid = c.file_owner;
        EXPECT_EQ(detail::sticky_refuses_rename(dir, file, c.me), c.refused)
            << c.sticky << " " << c.dir_owner << " " << c.file_owner << " " << c.me;
    }
}

// Two programs writing one file in one directory at the same time: every
// write succeeds and a reader only ever sees one whole version.
TEST(RecordFileReplace, TwoProgramsWritingOneFileNeverClobberEachOther) {
    TempDir t;
    const std::size_t size = 4000;
    t.write("SOLO1.DAT", std::string(size, 'o'));
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        // Each child has a process id of its own and so its own name for the copy. With a shared
        // name, one writer could remove or rename what the other is still writing.
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            // The record is as long as the file, so each write replaces all 4000 bytes with a
            // single letter and a mix of two versions can be recognised.
            RecordFile f(DataDir{t.path()}, "SOLO1.DAT", static_cast<int>(size));
            // Failures are counted and handed over as the exit status, which keeps only 8 bits.
            // Without the cap at 100, 256 failures would look like 0.
            int failed = 0;
            for (int i = 0; i < 300; ++i) failed += f.write(1, std::string(size, w == 0 ? 'a' : 'b')).ok ? 0 : 1;
            ::_exit(std::min(failed, 100));
        }
    }
    int torn = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::string seen = t.read("SOLO1.DAT");
        // The size is compared first, so seen[0] is not looked at when the text is empty. A whole
        // version has 4000 bytes that all equal the first one.
        const bool whole = seen.size() == size && seen.find_first_not_of(seen[0]) == std::string::npos;
        torn += whole ? 0 : 1;
    }
    for (pid_t w : writers) {
        int status = 0;
        ::waitpid(w, &status, 0);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "writes failed";
    }
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(listing(t), std::vector<std::string>{"SOLO1.DAT"});
}

// Two programs in one directory: the copy of the other one is never touched.
TEST(RecordFileReplace, TheCopyOfAnotherRunningProgramIsLeftAlone) {
    TempDir t;
    t.write("VELIXE.DAT", "old");
    // The parent process stands in for the other program, since its id differs from ours and
    // belongs to a running process.
    const std::string theirs = temporary_name(::getppid(), "new", "VELIXE.DAT");
    t.write(theirs, "their half-written copy");
    ASSERT_TRUE(RecordFile(t.data(), "VELIXE.DAT", 3).write(1, "new").ok);
    EXPECT_EQ(t.read("VELIXE.DAT"), "new");
    EXPECT_EQ(t.read(theirs), "their half-written copy");
    EXPECT_EQ(remove_stale_temporaries(t.data()), 0);
    EXPECT_TRUE(t.exists(theirs));
}

TEST(StaleTemporaries, OnlyOurNamesOfWritersThatAreGoneAreRemoved) {
    test::TempDir dir;
    const long gone = dead_pid();
    // A second dead id is needed because a commit file protects the set copies with the same id.
    // The id above has no commit file, so its set copy goes; this one has, so its set copy stays,
    // while its new copy is removed all the same.
    const long gone_too = dead_pid();
    const long running = ::getppid();
    struct Case { std::string name; bool removed; };
    // Our own id counts as gone although we are running. The malformed names fail in one part
    // each: an id that is no number, no id at all, an unknown kind, and a new copy without a file
    // name.
    const Case cases[] = {
        {temporary_name(gone, "new", "VELIXE.DAT"), true},
        {temporary_name(gone, "set", "SPIELER.DAT"), true},
        {temporary_name(::getpid(), "new", "QUIZ.DAT"), true},  // an earlier program of this chain
        {temporary_name(running, "new", "VELIXE.DAT"), false},  // another program is writing
        {temporary_name(running, "set", "SOLO.DAT"), false},
        {temporary_name(gone_too, "commit", ""), false},        // left to the set recovery
        {temporary_name(gone_too, "set", "SOLO.DAT"), false},   // its record still needs it
        {temporary_name(gone_too, "new", "SOLO.DAT"), true},
        {".notes.tmp", false},                                   // the player's own
        {".VELIXE.DAT.tmp", false},
        {"notes.tmp", false},
        {".zbtmp-x-new-A.DAT", false},
        {".zbtmp--new-A.DAT", false},
        {".zbtmp-12-old-A.DAT", false},
        {".zbtmp-12-new-", false},
        {"VELIXE.DAT", false},
    };
    // All files must exist before the cleanup runs, because the fate of a set copy depends on the
    // commit file beside it.
    for (const auto& c : cases) dir.write(c.name, "x");
    int expected = 0;
    for (const auto& c : cases) expected += c.removed ? 1 : 0;
    EXPECT_EQ(remove_stale_temporaries(dir.data()), expected);
    for (const auto& c : cases) EXPECT_EQ(dir.exists(c.name), !c.removed) << c.name;
    // A missing directory counts as nothing to remove and not as an error.
    EXPECT_EQ(remove_stale_temporaries(DataDir{dir.path() + "/missing"}), 0);
}

TEST(StaleTemporaries, NamesReadBackAsWritten) {
    const auto t = parse_temporary_name(temporary_name(4321, "set", "SOLO1.DAT"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->pid, 4321);
    EXPECT_EQ(t->kind, "set");
    EXPECT_EQ(t->name, "SOLO1.DAT");
    // A commit name has no file name at its end and still has to be parsed, whereas the table
    // above leaves a new copy with an empty name alone.
    const auto c = parse_temporary_name(temporary_name(7, "commit", ""));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->kind, "commit");
    EXPECT_FALSE(parse_temporary_name(".zbtmp-99999999999-new-A.DAT"));  // no process has that id
}

}  // namespace
}  // namespace zb
