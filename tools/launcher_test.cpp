/*
 * Checks the launcher's decisions and its file handling against real temporary directories. The
 * command line and base directory rules run from tables, the latter with a map in place of the
 * environment. The copy tests start from a fresh Delivery, a data folder with three files and an
 * empty game directory, and compare what copy_absent reports with what then lies on disk.
 * FailingOps is passed to copy_absent to make one chosen call fail, after which a second copy with
 * the real calls must finish the job. The last test runs remove_stale_temporaries before copying,
 * as the launcher does.
 */
#include "tools/launcher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "testsupport/tempdir.h"

namespace zb::launch {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// ---------------------------------------------------------------- command line

struct CommandCase {
    std::vector<std::string> args;
    Command::Action action;
    // Stays empty for help, version and errors, even if a directory came first, since
    // parse_command then returns a new Command.
    std::string dir;
};

TEST(LauncherCommand, OptionsAndTheOneDirectory) {
    const CommandCase cases[] = {
        {{}, Command::run, ""},
        {{"/tmp/spiel"}, Command::run, "/tmp/spiel"},
        {{"spiel"}, Command::run, "spiel"},
        {{"-"}, Command::run, "-"},
        {{"--", "-seltsam"}, Command::run, "-seltsam"},
        {{"--help"}, Command::help, ""},
        {{"-h"}, Command::help, ""},
        {{"spiel", "--help"}, Command::help, ""},
        {{"--version"}, Command::version, ""},
        {{"-x"}, Command::usage_error, ""},
        {{"--hilfe"}, Command::usage_error, ""},
        {{"--", "--help", "b"}, Command::usage_error, ""},
        {{"a", "b"}, Command::usage_error, ""},
        {{""}, Command::usage_error, ""},
    };
    for (const auto& c : cases) {
        // Brackets around each argument keep an empty one visible in a failure message.
        std::string joined;
        for (const auto& a : c.args) joined += "[" + a + "]";
        const Command got = parse_command(c.args);
        EXPECT_EQ(got.action, c.action) << joined;
        EXPECT_EQ(got.dir, c.dir) << joined;
        // The error text must be there exactly when the action is usage_error.
        EXPECT_EQ(got.error.empty(), c.action != Command::usage_error) << joined;
    }
}

TEST(LauncherCommand, UnknownOptionIsNamed) {
    EXPECT_NE(parse_command({"--farbe"}).error.find("--farbe"), std::string::npos);
}

// ---------------------------------------------------------------- game directory

struct DirCase {
    const char* xdg;
    const char* home;
    std::string dir;  // empty: an error naming HOME
};

TEST(LauncherGameDir, BaseDirectoryRules) {
    const DirCase cases[] = {
        {"/x/daten", "/home/max", "/x/daten/zorbenta"},
        {"/x/daten", nullptr, "/x/daten/zorbenta"},
        {"daten", "/home/max", "/home/max/.local/share/zorbenta"},  // relative: ignored
        {"", "/home/max", "/home/max/.local/share/zorbenta"},
        {nullptr, "/home/max", "/home/max/.local/share/zorbenta"},
        {nullptr, "/home/max/", "/home/max/.local/share/zorbenta"},
        {nullptr, "/", "/.local/share/zorbenta"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {nullptr, "max", ""},
        {"daten", nullptr, ""},
    };
    for (const auto& c : cases) {
        const std::map<std::string, const char*> env = {{"XDG_DATA_HOME", c.xdg}, {"HOME", c.home}};
        // `at` throws for a name not in the map, so the test also fails if default_game_dir asks
        // for a variable other than these two.
        const Where w = default_game_dir([&](const char* name) { return env.at(name); });
        const std::string label = std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)");
        EXPECT_EQ(w.dir, c.dir) << label;
        if (c.dir.empty())
            EXPECT_NE(w.error.find("HOME"), std::string::npos) << label;
        else
            EXPECT_EQ(w.error, "") << label;
    }
}

mode_t mode_of(const std::string& path) {
    struct stat st{};
    // Gives 0 when the path cannot be looked up, so a directory that was never made cannot pass
    // for 0700. The mask drops the file type and keeps the permission and special bits.
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(LauncherGameDir, MissingDirectoriesArePrivateExistingOnesKeepTheirMode) {
    TempDir t;
    // Sets the parent to something other than 0700, so that a change of its mode by make_game_dir
    // would show.
    ASSERT_EQ(chmod(t.path().c_str(), 0755), 0);
    const std::string dir = t.path() + "/a/b/zorbenta";
    EXPECT_EQ(make_game_dir(dir), "");
    EXPECT_EQ(mode_of(t.path() + "/a"), 0700u);
    EXPECT_EQ(mode_of(dir), 0700u);
    EXPECT_EQ(mode_of(t.path()), 0755u);
    EXPECT_EQ(make_game_dir(dir), "") << "an existing directory is fine";
}

TEST(LauncherGameDir, AFileInTheWayIsAnError) {
    TempDir t;
    t.write("datei", "x");
    // Two different checks are hit. For "datei" itself mkdir says EEXIST, which is accepted, and
    // the closing S_ISDIR test refuses it. For "datei/zorbenta" the prefix passes in the same way
    // and the next mkdir fails, because its parent is no directory.
    EXPECT_NE(make_game_dir(t.path() + "/datei"), "");
    EXPECT_NE(make_game_dir(t.path() + "/datei/zorbenta"), "");
}

// ---------------------------------------------------------------- data folder

TEST(LauncherData, MissingOrEmptyDataFolderIsAnError) {
    // Goes through the refusals one by one on the same path: no folder, an empty folder, a folder
    // with a file that is not .DAT. Only the .DAT file at the end makes the check pass.
    TempDir t;
    EXPECT_NE(check_data_dir(t.path() + "/data"), "");
    ASSERT_EQ(mkdir((t.path() + "/data").c_str(), 0755), 0);
    EXPECT_NE(check_data_dir(t.path() + "/data"), "");
    t.write("data/LIESMICH", "x");
    EXPECT_NE(check_data_dir(t.path() + "/data"), "");
    t.write("data/QUIZ.DAT", "x");
    EXPECT_EQ(check_data_dir(t.path() + "/data"), "");
}

// ---------------------------------------------------------------- copying

std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    // Directory order is not fixed, so the names are sorted before they are compared with a list.
    std::sort(out.begin(), out.end());
    return out;
}

// Both directories live as long as the object, so a test or loop round with its own Delivery
// starts with nothing copied.
struct Delivery {
    TempDir data, game;
    Delivery() {
        // With write_copy's buffer of 65536 bytes this takes three full reads, one of 200000 -
        // 196608 = 3392 bytes, and one that returns 0 for the end.
        data.write("QUIZ.DAT", std::string(200000, 'Q'));  // more than one read
        data.write("FIX.DAT", "FIX");
        data.write("DATEN.DAT", "  999    1    1    8");
    }
};

TEST(LauncherCopy, CopiesWhatIsAbsentAndNeverOverwrites) {
    Delivery d;
    // Three reasons to skip are set up here: a file of the player's, a link that leads nowhere,
    // and a subdirectory in the data folder. Only QUIZ.DAT is left to copy.
    d.game.write("DATEN.DAT", "eigene");
    ASSERT_EQ(symlink("nirgends", (d.game.path() + "/FIX.DAT").c_str()), 0);
    ASSERT_EQ(mkdir((d.data.path() + "/unterordner").c_str(), 0755), 0);

    const CopyResult r = copy_absent(d.data.path(), d.game.path());
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.copied, std::vector<std::string>{"QUIZ.DAT"});
    EXPECT_EQ(d.game.read("QUIZ.DAT"), d.data.read("QUIZ.DAT"));
    EXPECT_EQ(d.game.read("DATEN.DAT"), "eigene");
    EXPECT_TRUE(fs::is_symlink(d.game.path() + "/FIX.DAT")) << "a dangling link is the player's, not absent";
    // The exact list also shows that no temporary and no subdirectory was left in the game
    // directory.
    EXPECT_EQ(names_in(d.game.path()), (std::vector<std::string>{"DATEN.DAT", "FIX.DAT", "QUIZ.DAT"}));

    const CopyResult again = copy_absent(d.data.path(), d.game.path());
    EXPECT_EQ(again.error, "");
    EXPECT_TRUE(again.copied.empty());
}

TEST(LauncherCopy, TheCopyIsWritableByThePlayer) {
    Delivery d;
    // A copy that took over the source's mode would be read-only too, and the game could not write
    // to it.
    ASSERT_EQ(chmod((d.data.path() + "/FIX.DAT").c_str(), 0444), 0);
    ASSERT_EQ(copy_absent(d.data.path(), d.game.path()).error, "");
    EXPECT_EQ(access((d.game.path() + "/FIX.DAT").c_str(), W_OK), 0);
}

// The real calls, but the n-th call of one kind on a temporary of the
// launcher fails with EIO.
class FailingOps final : public FileOps {
public:
    enum Call { open_call, read_call, write_call, fsync_call, close_call };
    FailingOps(Call call, int nth) : call_(call), nth_(nth) {}

    int open(const char* path, int flags, mode_t mode) override {
        const int fd = hit(open_call, path) ? -1 : real().open(path, flags, mode);
        // Remembers the path because the later calls get only a descriptor, and hit decides by
        // path.
        if (fd >= 0) paths_[fd] = path;
        return fd;
    }
    ssize_t read(int fd, void* buf, size_t n) override {
        // For a descriptor not opened through this object, `paths_[fd]` gives an empty path, which
        // hit never counts.
        return hit(read_call, paths_[fd]) ? -1 : real().read(fd, buf, n);
    }
    ssize_t write(int fd, const void* buf, size_t n) override {
        return hit(write_call, paths_[fd]) ? -1 : real().write(fd, buf, n);
    }
    ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) override { return real().pwrite(fd, buf, n, at); }
    int fsync(int fd) override { return hit(fsync_call, paths_[fd]) ? -1 : real().fsync(fd); }
    int close(int fd) override {
        // Asked before the erase, which forgets the path. The entry has to go because the system
        // may hand out the same number for the next file.
        const bool fail = hit(close_call, paths_[fd]);
        paths_.erase(fd);
        // The real close runs even when a failure is to be reported, so no descriptor leaks. errno
        // is set again afterwards because that close may have changed it.
        const int r = real().close(fd);
        if (fail) errno = EIO;
        return fail ? -1 : r;
    }
    int rename(const char* from, const char* to) override { return real().rename(from, to); }
    int unlink(const char* path) override { return real().unlink(path); }
    bool fired() const { return fired_; }

private:
    static FileOps& real() { return posix_file_ops(); }
    bool hit(Call c, const std::string& path) {
        // Reads are made from the delivered file, whose path lacks the mark, so they count for any
        // known path. Opening or closing the source is not counted.
        const bool ours = path.find(kTempMark) != std::string::npos || (c == read_call && !path.empty());
        // The order of the tests matters: `seen_` goes up only for a call of the chosen kind on a
        // matching path. As it equals `nth_` just once, later calls go through, the clean-up
        // included.
        if (c != call_ || !ours || ++seen_ != nth_) return false;
        fired_ = true;
        errno = EIO;
        return true;
    }
    Call call_;
    int nth_;
    int seen_ = 0;
    bool fired_ = false;
    std::map<int, std::string> paths_;
};

// The number picks a moment, not a file, since directory order decides which file is copied first.
// With QUIZ.DAT first, the third write falls in the middle of it; with QUIZ.DAT last, it is that
// file's first write. The checks therefore hold for any order.
TEST(LauncherCopy, AFailureLeavesTheTargetAbsentAndTheNextStartCompletesIt) {
    const struct {
        FailingOps::Call call;
        int nth;
    } cases[] = {
        {FailingOps::open_call, 1}, {FailingOps::open_call, 2},  {FailingOps::read_call, 1},
        {FailingOps::read_call, 3}, {FailingOps::write_call, 1}, {FailingOps::write_call, 3},
        {FailingOps::fsync_call, 1}, {FailingOps::fsync_call, 2}, {FailingOps::close_call, 1},
    };
    for (const auto& c : cases) {
        const std::string label = "call " + std::to_string(c.call) + " #" + std::to_string(c.nth);
        Delivery d;
        FailingOps ops(c.call, c.nth);
        const CopyResult r = copy_absent(d.data.path(), d.game.path(), ops);
        // Without this a case whose call never came up would test nothing, for instance if a file
        // needed fewer reads than assumed.
        ASSERT_TRUE(ops.fired()) << label;
        EXPECT_NE(r.error, "") << label;
        // Every file in the game directory is a complete copy; nothing else is left.
        for (const std::string& name : names_in(d.game.path()))
            EXPECT_EQ(d.game.read(name), d.data.read(name)) << label << ": " << name;
        // At least one of the three files must be missing, as the copy stops at the failure.
        EXPECT_LT(names_in(d.game.path()).size(), 3u) << label;
        // The game directory began empty, so the files in it and the names reported as copied must
        // be equal in number.
        EXPECT_EQ(names_in(d.game.path()).size(), r.copied.size()) << label;

        // Runs with the default operations, so nothing fails now, and the files already copied are
        // skipped.
        EXPECT_EQ(copy_absent(d.data.path(), d.game.path()).error, "") << label;
        EXPECT_EQ(names_in(d.game.path()), (std::vector<std::string>{"DATEN.DAT", "FIX.DAT", "QUIZ.DAT"})) << label;
        for (const std::string& name : names_in(d.game.path()))
            EXPECT_EQ(d.game.read(name), d.data.read(name)) << label << ": " << name;
    }
}

// ---------------------------------------------------------------- stale temporaries

pid_t dead_pid() {
    const pid_t child = fork();
    // _exit leaves at once, without the exit handlers and buffered output the child shares with
    // the test program.
    if (child == 0) _exit(0);
    int status = 0;
    // Until it is waited for, the ended child stays in the process table and its number still
    // counts as in use.
    waitpid(child, &status, 0);
    return child;
}

// What a copy killed halfway leaves is a temporary of the game's own kind,
// which the next start clears before it copies again.
TEST(LauncherCopy, AKilledCopyLeavesOnlyATemporaryTheNextStartClears) {
    Delivery d;
    const std::string left = temporary_name(dead_pid(), "new", "QUIZ.DAT");
    d.game.write(left, "halb");
    // A file of the player's with a similar name. It must neither be counted in the 1 below nor be
    // gone at the end.
    d.game.write(".notes.tmp", "eigene");
    EXPECT_EQ(remove_stale_temporaries(DataDir{d.game.path()}), 1);
    ASSERT_EQ(copy_absent(d.data.path(), d.game.path()).error, "");
    EXPECT_EQ(names_in(d.game.path()),
              (std::vector<std::string>{".notes.tmp", "DATEN.DAT", "FIX.DAT", "QUIZ.DAT"}));
    // The half-written "halb" must not have found its way into the finished file.
    EXPECT_EQ(d.game.read("QUIZ.DAT"), d.data.read("QUIZ.DAT"));
}

}  // namespace
}  // namespace zb::launch
