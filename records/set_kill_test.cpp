// The set commit under kills: a helper program commits versions of three
// files in a loop and is killed at random moments; after each kill and the
// recovery that the next start runs, all three files hold one version, and
// no version is lost that a finished commit had saved before.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <string>

#include "records/file_set.h"
#include "records/test_ops.h"
#include "testsupport/tempdir.h"

#ifndef ZB_SET_WRITER
#error "ZB_SET_WRITER names the helper program"
#endif

namespace zb {
namespace {

// The version a file holds (-1 for a missing or empty one); every record of
// the file must hold the same.
long version_of(const test::TempDir& t, const std::string& name, int length, int records) {
    const std::string bytes = t.read(name);
    if (bytes.empty()) return -1;
    if (bytes.size() != static_cast<std::size_t>(length) * static_cast<std::size_t>(records)) return -2;
    const std::string first = bytes.substr(0, static_cast<std::size_t>(length));
    for (int i = 1; i < records; ++i)
        if (bytes.compare(static_cast<std::size_t>(i * length), static_cast<std::size_t>(length), first) != 0) return -3;
    return std::atol(first.c_str());
}

TEST(SetCommitKill, EveryKillLeavesOneWholeVersion) {
    test::TempDir t;
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> delay_us(0, 6000);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    int kills = 0, mid_commit = 0;
    long last = -1;
    while (kills < 400 && std::chrono::steady_clock::now() < until) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::dup2(ready[1], 1);
            ::close(ready[0]);
            ::close(ready[1]);
            ::execl(ZB_SET_WRITER, ZB_SET_WRITER, t.path().c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        // Mostly timed from the end of the helper's own recovery; every
        // tenth kill from its exec, so that a kill inside a recovery is
        // tried too.
        if (kills % 10 != 9) {
            char byte = 0;
            while (::read(ready[0], &byte, 1) < 0 && errno == EINTR) {
            }
        }
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
        ++kills;
        if (test::listing(t).size() > 3) ++mid_commit;  // copies or a record lay about

        recover_file_sets(t.data());
        const long velixe = version_of(t, "VELIXE.DAT", 33, 1);
        const long spieler = version_of(t, "SPIELER.DAT", 45, 6);
        const long sonder = version_of(t, "SONDER.DAT", 19, 5);
        ASSERT_EQ(velixe, spieler) << "kill " << kills;
        ASSERT_EQ(velixe, sonder) << "kill " << kills;
        ASSERT_GE(velixe, last) << "a saved version was lost";
        last = velixe;
        const auto names = test::listing(t);
        if (velixe >= 0) {
            ASSERT_EQ(names, (std::vector<std::string>{"SONDER.DAT", "SPIELER.DAT", "VELIXE.DAT"}));
        } else {
            ASSERT_TRUE(names.empty());
        }
    }
    EXPECT_GE(kills, 100);
    EXPECT_GT(mid_commit, 0) << "no kill landed inside a commit: the test proved nothing";
    EXPECT_GT(last, 0);
    std::printf("%d kills, %d inside a commit, version %ld\n", kills, mid_commit, last);
}

}  // namespace
}  // namespace zb
