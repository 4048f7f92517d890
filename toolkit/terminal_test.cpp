#include "toolkit/terminal.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>

#include <string>

namespace zb {
namespace {

// A pseudo-terminal of 80 x 25: the Terminal gets its far side, the test
// types into the near side and reads what was drawn.
struct Pty {
    int near = -1, far = -1;
    Pty() {
        winsize ws{};
        ws.ws_row = 25;
        ws.ws_col = 80;
        if (openpty(&near, &far, nullptr, nullptr, &ws) != 0) near = far = -1;
    }
    ~Pty() {
        if (near >= 0) close(near);
        if (far >= 0) close(far);
    }
    void type(const std::string& bytes) const {
        ASSERT_EQ(write(near, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
};

KeyValue ext(int scan) { return KeyValue{'\0', static_cast<char>(scan)}; }

// What the Terminal wrote so far, read without waiting.
std::string drawn(const Pty& pty) {
    std::string out;
    char buf[4096];
    for (;;) {
        pollfd p{pty.near, POLLIN, 0};
        if (poll(&p, 1, 0) <= 0) return out;
        const ssize_t n = read(pty.near, buf, sizeof buf);
        if (n <= 0) return out;
        out.append(buf, static_cast<std::size_t>(n));
    }
}

// The hand-over mark counts only when it names this very process (a program
// of the game that started us by exec): then the game's screen is already
// there. A mark from anywhere else is stale and the start is a normal one.
// Either way the mark is gone once the terminal is taken, so nothing we
// start inherits it.
TEST(Terminal, OnlyAHandOverMarkWithOurOwnIdSkipsTakingTheScreen) {
    struct Case { std::string mark; bool handed_over; };
    const Case cases[] = {
        {std::to_string(getpid()), true},
        {"1", false},
        {std::to_string(getppid()), false},
        {std::to_string(getpid()) + "0", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mark \"" + c.mark + "\"");
        Pty pty;
        ASSERT_GE(pty.near, 0);
        setenv("ZORBENTA_HANDOVER", c.mark.c_str(), 1);
        {
            Terminal t(pty.far, pty.far);
            EXPECT_EQ(std::getenv("ZORBENTA_HANDOVER"), nullptr);
            const bool took_screen = drawn(pty).find("\x1b[?1049h") != std::string::npos;
            EXPECT_EQ(took_screen, !c.handed_over);
        }
    }
}

// Keys typed before and during the wait all arrive, in order, each from one
// sleep; a sequence split over two reads is one key.
TEST(Terminal, WaitingForAKeyGivesEveryTypedKeyInOrder) {
    Pty pty;
    ASSERT_GE(pty.near, 0);
    Terminal t(pty.far, pty.far);
    pty.type("a\x1b[A\xc3\xbc\r");
    EXPECT_EQ(t.wait_for_key(), KeyValue(1, 'a'));
    EXPECT_EQ(t.wait_for_key(), ext(72));
    EXPECT_EQ(t.wait_for_key(), KeyValue(1, static_cast<char>(129)));  // ü
    EXPECT_EQ(t.wait_for_key(), KeyValue(1, '\r'));
    pty.type("\x1b[");
    pty.type("3~");
    KeyValue k;
    while ((k = t.wait_for_key()).empty()) {
    }
    EXPECT_EQ(k, ext(83));
    EXPECT_EQ(t.poll_waiting_key(), KeyValue{});  // nothing left over
}

// The one wait by the clock: a lone Escape becomes a key once no further
// byte follows it.
TEST(Terminal, ALoneEscapeArrivesAfterItsShortWait) {
    Pty pty;
    ASSERT_GE(pty.near, 0);
    Terminal t(pty.far, pty.far);
    pty.type("\x1b");
    KeyValue k;
    for (int i = 0; i < 100 && k.empty(); ++i) k = t.wait_for_key();
    EXPECT_EQ(k, KeyValue(1, '\x1b'));
}

// A resize wakes the wait without a key; the keys after it still come.
TEST(Terminal, AResizeWakesTheWaitAndLosesNoKey) {
    Pty pty;
    ASSERT_GE(pty.near, 0);
    Terminal t(pty.far, pty.far);
    raise(SIGWINCH);
    pty.type("x");
    KeyValue k;
    for (int i = 0; i < 3 && k.empty(); ++i) k = t.wait_for_key();
    EXPECT_EQ(k, KeyValue(1, 'x'));
}

// When the terminal goes away the wait ends and the program is asked to
// end, rather than waking again and again on a dead terminal.
TEST(Terminal, AHangUpEndsTheWaitAndAsksTheProgramToEnd) {
    auto* pty = new Pty;
    ASSERT_GE(pty->near, 0);
    Terminal t(pty->far, pty->far);
    close(pty->near);
    pty->near = -1;
    for (int i = 0; i < 3 && !t.quit_requested(); ++i) EXPECT_EQ(t.wait_for_key(), KeyValue{});
    EXPECT_TRUE(t.quit_requested());
    t.shutdown();
    delete pty;
}

}  // namespace
}  // namespace zb
