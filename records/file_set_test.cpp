#include "records/file_set.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "records/layouts.h"
#include "records/replace.h"
#include "records/test_ops.h"
#include "testsupport/tempdir.h"

namespace zb {
namespace {

using test::Call;
using test::FaultyOps;
using test::dead_pid;
using test::listing;
using test::TempDir;

// The three rally files of an old and of a new version; every byte of a
// version says which it is.
struct Version {
    std::string velixe, spieler, sonder;
};
Version version(char c) {
    return {std::string(33, c), std::string(6 * 45, c), std::string(5 * 19, c)};
}
const Version kOld = version('o');
const Version kNew = version('n');

void write_version(const TempDir& t, const Version& v) {
    t.write("VELIXE.DAT", v.velixe);
    t.write("SPIELER.DAT", v.spieler);
    t.write("SONDER.DAT", v.sonder);
}

bool is(const TempDir& t, const Version& v) {
    return t.read("VELIXE.DAT") == v.velixe && t.read("SPIELER.DAT") == v.spieler &&
           t.read("SONDER.DAT") == v.sonder;
}

// A file of `size` bytes that takes no room (a hole).
void write_sparse(const std::string& path, off_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0 && ::ftruncate(fd, size) == 0) ::close(fd);
}

// Commits version c (every record of it) of the three rally files.
Status commit_version(const DataDir& d, char c) {
    FileSet set(d);
    set.put_raw("VELIXE.DAT", 33, 1, std::string(33, c));
    for (int i = 1; i <= 6; ++i) set.put_raw("SPIELER.DAT", 45, i, std::string(45, c));
    for (int i = 1; i <= 5; ++i) set.put_raw("SONDER.DAT", 19, i, std::string(19, c));
    return set.commit();
}

Status commit_new(const DataDir& d) { return commit_version(d, 'n'); }

const std::vector<std::string> kGameFiles = {"SONDER.DAT", "SPIELER.DAT", "VELIXE.DAT"};

TEST(FileSetCommit, WritesEveryFileAndLeavesNothingElse) {
    TempDir t;
    write_version(t, kOld);
    FaultyOps ops;
    ASSERT_TRUE(commit_new(DataDir{t.path(), &ops}).ok);
    EXPECT_TRUE(is(t, kNew));
    EXPECT_EQ(listing(t), kGameFiles);
    EXPECT_EQ(ops.open_descriptors(), 0u);
}

// The order that makes it one unit: every copy synced before the record is
// made, the record synced and the directory synced before the first rename,
// the record removed only after the last rename and a directory sync.
TEST(FileSetCommit, CopiesThenRecordThenRenamesThenTheRecordGoes) {
    TempDir t;
    write_version(t, kOld);
    FaultyOps ops;
    ASSERT_TRUE(commit_new(DataDir{t.path(), &ops}).ok);
    const std::string record = t.path() + "/" + temporary_name(::getpid(), "commit", "");
    const auto& log = ops.log();
    auto first = [&](Call c, const std::string& path) { return ops.first_index(c, path); };
    auto last = [&](Call c, const std::string& path) { return ops.last_index(c, path); };
    const long record_made = first(Call::open, record);
    const long record_synced = first(Call::fsync, record);
    ASSERT_GE(record_made, 0);
    long first_rename = static_cast<long>(log.size()), last_rename = -1;
    for (const auto& name : kGameFiles) {
        const std::string tmp = t.path() + "/" + temporary_name(::getpid(), "set", name);
        EXPECT_LT(first(Call::fsync, tmp), record_made) << name;
        EXPECT_GE(first(Call::fsync, tmp), 0) << name;
        first_rename = std::min(first_rename, first(Call::rename, t.path() + "/" + name));
        last_rename = std::max(last_rename, first(Call::rename, t.path() + "/" + name));
    }
    long last_copy_synced = -1;
    for (const auto& name : kGameFiles)
        last_copy_synced = std::max(last_copy_synced, first(Call::fsync, t.path() + "/" + temporary_name(::getpid(), "set", name)));
    // the directory synced between the copies and the record, and between
    // the record and the first rename
    long between_copies_and_record = -1, between_record_and_renames = -1;
    for (std::size_t i = 0; i < ops.log().size(); ++i) {
        const auto& e = ops.log()[i];
        if (e.call != Call::fsync || e.path != t.path()) continue;
        const long at = static_cast<long>(i);
        if (at > last_copy_synced && at < record_made) between_copies_and_record = at;
        if (at > record_synced && at < first_rename) between_record_and_renames = at;
    }
    EXPECT_GE(between_copies_and_record, 0);
    EXPECT_GE(between_record_and_renames, 0);
    const long dir_sync_after = last(Call::fsync, t.path());
    const long record_gone = first(Call::unlink, record);
    EXPECT_LT(last_rename, dir_sync_after);
    EXPECT_LT(dir_sync_after, record_gone);
}

// An earlier commit's record is removed without a sync of its own; its
// copies' names come back in the next commit of the same process (the
// programs replace each other under one id). That removal reaches the disk
// before the first new copy is made, so no power cut can bring the old
// record back beside new, unsynced copies under the names it lists.
TEST(FileSetCommit, TheEarlierRecordIsGoneOnTheDiskBeforeTheNextCopiesAreMade) {
    TempDir t;
    write_version(t, kOld);
    ASSERT_TRUE(commit_new(t.data()).ok);
    FaultyOps ops;
    ASSERT_TRUE(commit_version(DataDir{t.path(), &ops}, 'm').ok);
    long first_copy = static_cast<long>(ops.log().size());
    for (const auto& name : kGameFiles)
        first_copy = std::min(first_copy, ops.first_index(Call::open, t.path() + "/" + temporary_name(::getpid(), "set", name)));
    const long dir_synced = ops.first_index(Call::fsync, t.path());
    EXPECT_GE(dir_synced, 0);
    EXPECT_LT(dir_synced, first_copy);
}

// Whichever call fails, the directory holds one whole version after the
// commit and the recovery of the next start; a failure reported means the
// old version, a success the new one. The set's files never stand mixed
// once commit() has returned a failure.
TEST(FileSetCommit, AFailureAtAnyCallLeavesOneWholeVersion) {
    int calls = 0;
    {
        TempDir t;
        write_version(t, kOld);
        FaultyOps ops;
        ASSERT_TRUE(commit_new(DataDir{t.path(), &ops}).ok);
        calls = static_cast<int>(ops.log().size());
    }
    ASSERT_GT(calls, 20);
    int reported = 0, after_commit_point = 0;
    for (int k = 1; k <= calls; ++k) {
        SCOPED_TRACE("call " + std::to_string(k));
        TempDir t;
        write_version(t, kOld);
        FaultyOps ops;
        ops.fail_call(k, EIO);
        DataDir d{t.path(), &ops};
        const Status s = commit_new(d);
        if (!s) {
            ++reported;
            EXPECT_TRUE(is(t, kOld));
            EXPECT_TRUE(s.file == "VELIXE.DAT" || s.file == "SPIELER.DAT" || s.file == "SONDER.DAT") << s.file;
            EXPECT_EQ(listing(t), kGameFiles) << "a failed commit leaves nothing behind";
        } else {
            ++after_commit_point;
        }
        EXPECT_EQ(ops.open_descriptors(), 0u);
        recover_file_sets(t.data());
        EXPECT_TRUE(is(t, s.ok ? kNew : kOld));
        EXPECT_EQ(listing(t), kGameFiles);
    }
    EXPECT_GT(reported, 0);
    EXPECT_GT(after_commit_point, 0);
}

TEST(FileSetCommit, TheFailingFileIsNamed) {
    struct Case { Call call; std::string file; };
    const Case cases[] = {
        {Call::open, "SONDER.DAT"}, {Call::write, "SPIELER.DAT"}, {Call::fsync, "VELIXE.DAT"},
        {Call::fchmod, "SONDER.DAT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir t;
        write_version(t, kOld);
        FaultyOps ops;
        ops.fail(c.call, "/" + temporary_name(::getpid(), "set", c.file), 1, ENOSPC);
        const Status s = commit_new(DataDir{t.path(), &ops});
        EXPECT_FALSE(s.ok);
        EXPECT_EQ(s.error, ENOSPC);
        EXPECT_EQ(s.file, c.file);
        EXPECT_TRUE(is(t, kOld));
        EXPECT_EQ(listing(t), kGameFiles);
    }
}

// Past the commit point nothing is reported: the renames are finished from
// the record by the next start.
TEST(FileSetCommit, AFailureAfterTheRecordIsNoFailedSave) {
    struct Case { const char* what; Call call; std::string suffix; int nth; };
    const Case cases[] = {
        {"second rename", Call::rename, "/SPIELER.DAT", 1},
        {"directory sync after the renames", Call::fsync, "", 4},  // after the first one, the copies' and the record's
        {"removing the record", Call::unlink, "-commit", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir t;
        write_version(t, kOld);
        FaultyOps ops;
        ops.fail(c.call, c.suffix.empty() ? t.path() : c.suffix, c.nth, EIO);
        EXPECT_TRUE(commit_new(DataDir{t.path(), &ops}).ok);
        EXPECT_TRUE(t.exists(temporary_name(::getpid(), "commit", ""))) << "kept for the next start";
        EXPECT_EQ(recover_file_sets(t.data()), 1);
        EXPECT_TRUE(is(t, kNew));
        EXPECT_EQ(listing(t), kGameFiles);
    }
}

// What a kill at some moment of a commit leaves, and what the next start
// makes of it.
TEST(FileSetRecovery, FinishesAWholeRecordAndDropsEverythingElse) {
    const long gone = dead_pid();
    const std::string rec = temporary_name(gone, "commit", "");
    auto tmp = [&](const std::string& name) { return temporary_name(gone, "set", name); };
    const std::string whole = "zorbenta file set\n" + tmp("VELIXE.DAT") + "\tVELIXE.DAT\n" + tmp("SPIELER.DAT") +
                              "\tSPIELER.DAT\n" + tmp("SONDER.DAT") + "\tSONDER.DAT\nend\n";
    struct Case {
        const char* what;
        std::string record;         // "" for none
        std::vector<std::string> renamed;  // files already renamed before the kill
        bool finished;
    };
    const Case cases[] = {
        {"record whole, nothing renamed yet", whole, {}, true},
        {"record whole, two renamed", whole, {"VELIXE.DAT", "SPIELER.DAT"}, true},
        {"record whole, all renamed", whole, {"VELIXE.DAT", "SPIELER.DAT", "SONDER.DAT"}, true},
        {"record cut before its end line", whole.substr(0, whole.size() - 4), {}, false},
        {"record cut inside a line", whole.substr(0, 30), {}, false},
        {"empty record", "", {}, false},
        {"no record", "-", {}, false},
        {"record naming another file",
         "zorbenta file set\n" + tmp("VELIXE.DAT") + "\tSPIELER.DAT\nend\n", {}, false},
        {"record naming a temporary of another writer",
         "zorbenta file set\n" + temporary_name(gone + 1, "set", "VELIXE.DAT") + "\tVELIXE.DAT\nend\n", {}, false},
        {"record naming a path outside",
         "zorbenta file set\n../" + tmp("VELIXE.DAT") + "\tVELIXE.DAT\nend\n", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir t;
        write_version(t, kOld);
        const Version& n = kNew;
        const std::pair<std::string, std::string> files[] = {
            {"VELIXE.DAT", n.velixe}, {"SPIELER.DAT", n.spieler}, {"SONDER.DAT", n.sonder}};
        for (const auto& [name, bytes] : files) {
            const bool done = std::find(c.renamed.begin(), c.renamed.end(), name) != c.renamed.end();
            t.write(done ? name : tmp(name), bytes);
        }
        if (c.record != "-") t.write(rec, c.record);
        const bool some_renamed = !c.renamed.empty();
        EXPECT_EQ(recover_file_sets(t.data()), c.finished ? 1 : 0);
        if (c.finished || !some_renamed) {
            EXPECT_TRUE(is(t, c.finished ? kNew : kOld));
        }
        EXPECT_EQ(listing(t), kGameFiles);
    }
}

// A commit under way holds the directory's commit lock; a program starting
// meanwhile leaves its record and copies alone.
// A failure at any call of a recovery (of a whole record, and of one cut
// short) leaves its record wherever the set is not yet whole, so that the
// next start ends the work: one whole version at the end, and the new one
// for a whole record.
TEST(FileSetRecovery, AFailureAtAnyCallOfARecoveryIsMendedByTheNext) {
    const long gone = dead_pid();
    auto tmp = [&](const std::string& name) { return temporary_name(gone, "set", name); };
    const std::string whole = "zorbenta file set\n" + tmp("VELIXE.DAT") + "\tVELIXE.DAT\n" + tmp("SPIELER.DAT") +
                              "\tSPIELER.DAT\n" + tmp("SONDER.DAT") + "\tSONDER.DAT\nend\n";
    for (const std::string& record : {whole, whole.substr(0, whole.size() - 4)}) {
        const bool is_whole = record == whole;
        auto prepare = [&](const TempDir& t) {
            write_version(t, kOld);
            t.write(tmp("VELIXE.DAT"), kNew.velixe);
            t.write(tmp("SPIELER.DAT"), kNew.spieler);
            t.write(tmp("SONDER.DAT"), kNew.sonder);
            t.write(temporary_name(gone, "commit", ""), record);
        };
        int calls = 0;
        {
            TempDir t;
            prepare(t);
            FaultyOps ops;
            recover_file_sets(DataDir{t.path(), &ops});
            calls = static_cast<int>(ops.log().size());
        }
        ASSERT_GT(calls, 5);
        for (int k = 1; k <= calls; ++k) {
            SCOPED_TRACE((is_whole ? "whole record, call " : "cut record, call ") + std::to_string(k));
            TempDir t;
            prepare(t);
            FaultyOps ops;
            ops.fail_call(k, EIO);
            recover_file_sets(DataDir{t.path(), &ops});
            if (!t.exists(temporary_name(gone, "commit", ""))) {
                EXPECT_TRUE(is(t, is_whole ? kNew : kOld));
            }
            recover_file_sets(t.data());
            EXPECT_TRUE(is(t, is_whole ? kNew : kOld));
            EXPECT_EQ(listing(t), kGameFiles);
        }
    }
}

TEST(FileSetRecovery, TheCommitOfARunningProgramIsLeftAlone) {
    TempDir t;
    write_version(t, kOld);
    const detail::CommitLock committing(t.path(), 0);
    ASSERT_TRUE(committing.held());
    const long running = ::getppid();
    const std::string rec = temporary_name(running, "commit", "");
    const std::string tmp = temporary_name(running, "set", "VELIXE.DAT");
    t.write(tmp, kNew.velixe);
    t.write(rec, "zorbenta file set\n" + tmp + "\tVELIXE.DAT\nend\n");
    EXPECT_EQ(recover_file_sets(t.data()), 0);
    EXPECT_TRUE(is(t, kOld));
    EXPECT_TRUE(t.exists(rec));
    EXPECT_TRUE(t.exists(tmp));
}

// The writer of a record died and its id now belongs to another process
// (ids are reused), which holds no commit: the save had happened, so the
// next start finishes it at once rather than some later start laying it
// over the saves made meanwhile.
TEST(FileSetRecovery, ARecordWhoseWriterIdWasReusedIsFinished) {
    TempDir t;
    write_version(t, kOld);
    const long reused = ::getppid();
    auto tmp = [&](const std::string& name) { return temporary_name(reused, "set", name); };
    const Version& n = kNew;
    t.write(tmp("VELIXE.DAT"), n.velixe);
    t.write(tmp("SPIELER.DAT"), n.spieler);
    t.write(tmp("SONDER.DAT"), n.sonder);
    t.write(temporary_name(reused, "commit", ""), "zorbenta file set\n" + tmp("VELIXE.DAT") + "\tVELIXE.DAT\n" +
                                                      tmp("SPIELER.DAT") + "\tSPIELER.DAT\n" + tmp("SONDER.DAT") +
                                                      "\tSONDER.DAT\nend\n");
    EXPECT_EQ(recover_file_sets(t.data()), 1);
    EXPECT_TRUE(is(t, kNew));
    EXPECT_EQ(listing(t), kGameFiles);
}

// A record is outside input: whatever it names, a rename only ever lands on
// a file of the game directory or on the target one of its links leads to.
// Nothing outside is renamed or removed on a record's word alone.
TEST(FileSetRecovery, ARecordNeverMovesFilesOutsideTheGame) {
    const long gone = dead_pid();
    const std::string tmp = temporary_name(gone, "set", "x");
    struct Case {
        const char* what;
        bool absolute;  // the record (and the link) name the outside file by an absolute path
        bool linked;    // the game's VELIXE.DAT is a link to it
    };
    const Case cases[] = {
        {"up out of the game directory", false, false},
        {"by an absolute path", true, false},
        {"up to where a link of the game leads", false, true},
        {"by an absolute path where a link leads", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir t;
        std::filesystem::create_directory(t.path() + "/game");
        std::filesystem::create_directory(t.path() + "/outside");
        t.write("outside/x", "old");
        t.write("outside/" + tmp, "new");
        const std::string there = c.absolute ? t.path() + "/outside/" : "../outside/";
        if (c.linked) std::filesystem::create_symlink(there + "x", t.path() + "/game/VELIXE.DAT");
        t.write("game/" + temporary_name(gone, "commit", ""),
                "zorbenta file set\n" + there + tmp + "\t" + there + "x\nend\n");
        EXPECT_EQ(recover_file_sets(DataDir{t.path() + "/game"}), c.linked ? 1 : 0);
        EXPECT_EQ(t.read("outside/x"), c.linked ? "new" : "old");
        EXPECT_EQ(t.exists("outside/" + tmp), !c.linked) << "nothing outside is removed";
        EXPECT_FALSE(t.exists("game/" + temporary_name(gone, "commit", "")));
    }
}

// Something under a record's name that is no record the game wrote: a
// start neither waits on it nor reads without end, drops it and saves on.
TEST(FileSetRecovery, WhatIsNoPlainRecordIsDroppedUnread) {
    std::vector<test::NoPlainFile> cases = test::no_plain_files();
    cases.push_back({"a huge file", [](const std::string& p) { write_sparse(p, off_t{1} << 32); }});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir t;
        write_version(t, kOld);
        const std::string rec = temporary_name(dead_pid(), "commit", "");
        c.make(t.path() + "/" + rec);
        EXPECT_EQ(recover_file_sets(t.data()), 0);
        EXPECT_TRUE(is(t, kOld));
        const bool stays = std::filesystem::is_directory(std::filesystem::symlink_status(t.path() + "/" + rec));  // not ours to empty
        std::vector<std::string> expected = kGameFiles;
        if (stays) expected.insert(expected.begin(), rec);
        EXPECT_EQ(listing(t), expected);
        if (!stays) c.make(t.path() + "/" + rec);  // the same again, found by a commit instead of a start
        EXPECT_TRUE(commit_new(t.data()).ok);
        EXPECT_TRUE(is(t, kNew));
        EXPECT_EQ(listing(t), expected);
    }
}

// The real calls; `hook` runs once, just before the second rename.
class HookOps final : public FileOps {
public:
    explicit HookOps(std::function<void()> hook) : hook_(std::move(hook)) {}
    int open(const char* path, int flags, mode_t mode) override { return real().open(path, flags, mode); }
    ssize_t read(int fd, void* buf, size_t n) override { return real().read(fd, buf, n); }
    ssize_t write(int fd, const void* buf, size_t n) override { return real().write(fd, buf, n); }
    ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) override { return real().pwrite(fd, buf, n, at); }
    int fsync(int fd) override { return real().fsync(fd); }
    int close(int fd) override { return real().close(fd); }
    int unlink(const char* path) override { return real().unlink(path); }
    int rename(const char* from, const char* to) override {
        if (++renames_ == 2) hook_();
        return real().rename(from, to);
    }

private:
    static FileOps& real() { return posix_file_ops(); }
    std::function<void()> hook_;
    int renames_ = 0;
};

// Two programs saving in one game directory at once: another program's
// whole commit falls between this one's renames. The sets never mix.
TEST(FileSetCommit, TwoProgramsCommittingAtOnceNeverMixTheirSets) {
    TempDir t;
    write_version(t, kOld);
    int other_status = -1;
    HookOps ops([&] {
        const pid_t other = ::fork();
        if (other == 0) ::_exit(commit_version(t.data(), 'm').ok ? 0 : 1);
        ::waitpid(other, &other_status, 0);
    });
    ASSERT_TRUE(commit_new(DataDir{t.path(), &ops}).ok);
    ASSERT_TRUE(WIFEXITED(other_status));
    recover_file_sets(t.data());
    EXPECT_TRUE(is(t, kNew) || is(t, version('m'))) << t.read("VELIXE.DAT")[0] << t.read("SPIELER.DAT")[0];
    EXPECT_EQ(listing(t), kGameFiles);
}

// In a directory shared by several players (each may write it) the next
// player's program finishes what a killed one left: it must be able to
// read the record (which names only files), and one it still cannot read
// never stops its own saves.
TEST(FileSetCommit, APendingRecordIsReadableByTheNextPlayerAndAnUnreadableOneBlocksNothing) {
    TempDir t;
    write_version(t, kOld);
    const mode_t old_umask = ::umask(022);
    {
        FaultyOps ops;
        ops.fail(Call::rename, "/SPIELER.DAT", 0, EIO);
        ASSERT_TRUE(commit_new(DataDir{t.path(), &ops}).ok);
    }
    ::umask(old_umask);
    struct stat st{};
    ASSERT_EQ(::stat((t.path() + "/" + temporary_name(::getpid(), "commit", "")).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ASSERT_EQ(recover_file_sets(t.data()), 1);

    const long other = dead_pid();
    t.write(temporary_name(other, "commit", ""), "zorbenta file set\nend\n");
    FaultyOps ops;
    ops.fail(Call::open, "/" + temporary_name(other, "commit", ""), 0, EACCES);
    EXPECT_TRUE(commit_version(DataDir{t.path(), &ops}, 'm').ok);
    EXPECT_TRUE(is(t, version('m')));
}

// Renames that keep failing leave a commit pending (its save has
// happened). A later commit of the same program must not overwrite the
// copies it still needs, or the next start would finish it as a mix.
TEST(FileSetCommit, ALaterCommitNeverSpoilsOneStillPending) {
    TempDir t;
    write_version(t, kOld);
    FaultyOps ops;
    ops.fail(Call::rename, "/SPIELER.DAT", 0, EIO);
    const DataDir d{t.path(), &ops};
    ASSERT_TRUE(commit_new(d).ok);
    EXPECT_FALSE(commit_version(d, 'm').ok) << "the later save is not made while the earlier one waits";
    EXPECT_EQ(recover_file_sets(t.data()), 1);
    EXPECT_TRUE(is(t, kNew));
    EXPECT_EQ(listing(t), kGameFiles);
}

// Records of one file with two lengths (the 18-byte head of SOLO.DAT and
// the whole 21-byte record) go into the one file; bytes no record covers
// stay.
TEST(FileSetCommit, RecordsOfTwoLengthsMeetInOneFileAndUncoveredBytesStay) {
    TempDir t;
    t.write("SOLO.DAT", std::string("S ") + "OTTO   " + " 2 " + " 15   " + " 12");
    t.write("SOLO1.DAT", std::string(15 * 7, 'o') + "tail");
    FileSet set(t.data());
    SoloHeadRecord head;
    head.solo_mode = "S";
    head.name = "OTTO";
    head.difficulty = 2;
    head.solo_total = 40;
    set.put(1, head);
    set.put_raw("SOLO1.DAT", 7, 3, "  40 1");
    ASSERT_TRUE(set.commit().ok);
    EXPECT_EQ(t.read("SOLO.DAT"), std::string("S ") + "OTTO   " + " 2 " + " 40   " + " 12");
    EXPECT_EQ(t.read("SOLO1.DAT"), std::string(14, 'o') + "  40 1 " + std::string(12 * 7, 'o') + "tail");
    EXPECT_EQ(listing(t), (std::vector<std::string>{"SOLO.DAT", "SOLO1.DAT"}));

    // A later record of a shorter length overwrites only its own bytes.
    FileSet again(t.data());
    again.put_raw("SOLO.DAT", 21, 1, std::string(21, 'a'));
    again.put_raw("SOLO.DAT", 18, 1, "b");
    ASSERT_TRUE(again.commit().ok);
    EXPECT_EQ(t.read("SOLO.DAT"), "b" + std::string(17, ' ') + "aaa");
}

// Two files of a set that are one file (one a link to the other): no
// content could hold both, so the save is refused and nothing changes,
// rather than one file's records vanishing under a reported success.
TEST(FileSetCommit, TwoFilesOfASetThatAreOneFileAreRefused) {
    TempDir t;
    write_version(t, kOld);
    std::filesystem::remove(t.path() + "/SONDER.DAT");
    std::filesystem::create_symlink("./SPIELER.DAT", t.path() + "/SONDER.DAT");  // not the same path
    const Status s = commit_new(t.data());
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.file, "SONDER.DAT");
    EXPECT_EQ(t.read("VELIXE.DAT"), kOld.velixe);
    EXPECT_EQ(t.read("SPIELER.DAT"), kOld.spieler);
    EXPECT_TRUE(std::filesystem::is_symlink(t.path() + "/SONDER.DAT"));
    EXPECT_EQ(listing(t), kGameFiles);
}

TEST(FileSetCommit, ThroughALinkAndInPlaceWhereNewFilesAreRefused) {
    TempDir t;
    std::filesystem::create_directory(t.path() + "/game");
    std::filesystem::create_directory(t.path() + "/shared");
    t.write("shared/VELIXE.DAT", kOld.velixe);
    std::filesystem::create_symlink("../shared/VELIXE.DAT", t.path() + "/game/VELIXE.DAT");
    t.write("game/SPIELER.DAT", kOld.spieler);
    t.write("game/SONDER.DAT", kOld.sonder);
    DataDir game{t.path() + "/game"};
    ASSERT_TRUE(commit_new(game).ok);
    EXPECT_TRUE(std::filesystem::is_symlink(t.path() + "/game/VELIXE.DAT"));
    EXPECT_EQ(t.read("shared/VELIXE.DAT"), kNew.velixe);
    EXPECT_EQ(t.read("game/SPIELER.DAT"), kNew.spieler);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.path() + "/shared"),
                            std::filesystem::directory_iterator()), 1);

    // The same directory refusing new files: the set is written in place.
    write_version(t, kOld);
    FaultyOps ops;
    ops.fail(Call::open, "/" + temporary_name(::getpid(), "set", "VELIXE.DAT"), 1, EACCES);
    ASSERT_TRUE(commit_new(DataDir{t.path(), &ops}).ok);
    EXPECT_TRUE(is(t, kNew));
    EXPECT_EQ(ops.count(Call::rename), 0);
    EXPECT_EQ(ops.count(Call::pwrite), 3);
    EXPECT_EQ(listing(t), (std::vector<std::string>{"SONDER.DAT", "SPIELER.DAT", "VELIXE.DAT", "game", "shared"}));
}

// Where the directory refuses what a commit needs of it (a new file, or
// being opened to be synced), a set whose files all exist is written in
// place instead of failing.
TEST(FileSetCommit, WhereTheDirectoryRefusesTheSetIsWrittenInPlace) {
    struct Case {
        const char* what;
        Call call;
        bool on_the_directory;  // else on the first copy
    };
    const Case cases[] = {
        {"no new file", Call::open, false},
        {"no sync of the directory", Call::open, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir t;
        write_version(t, kOld);
        FaultyOps ops;
        ops.fail(c.call, c.on_the_directory ? t.path() : "/" + temporary_name(::getpid(), "set", "VELIXE.DAT"), 0,
                 EACCES);
        ASSERT_TRUE(commit_new(DataDir{t.path(), &ops}).ok);
        EXPECT_TRUE(is(t, kNew));
        EXPECT_EQ(ops.count(Call::rename), 0);
        EXPECT_EQ(listing(t), kGameFiles);
    }
}

}  // namespace
}  // namespace zb
