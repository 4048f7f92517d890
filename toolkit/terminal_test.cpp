#include "toolkit/terminal.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <signal.h>
#include <termios.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include <string>

namespace zb {
namespace {

// A pseudo-terminal of 80 x 25: the Terminal gets its far side, the test
// types into the near side and reads what was drawn.
struct Pty {
    int near = -1, far = -1;
    explicit Pty(unsigned short rows = 25, unsigned short cols = 80) {
        winsize ws{};
        ws.ws_row = rows;
        ws.ws_col = cols;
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

// Inside GNU screen (which names its session in STY) erased cells take the
// default background unless the user turned that off, so there a blank
// screen is written as spaces; elsewhere it is erased in its background.
TEST(Terminal, NoEraseCommandsInsideAMultiplexerThatErasesInItsDefaultColour) {
    struct Case { const char* sty; bool erases; };
    const Case cases[] = {{nullptr, true}, {"4711.pts-3.host", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sty ? c.sty : "no STY");
        Pty pty;
        ASSERT_GE(pty.near, 0);
        if (c.sty) setenv("STY", c.sty, 1);
        else unsetenv("STY");
        Terminal t(pty.far, pty.far);
        unsetenv("STY");
        Screen s;
        s.cells.fill(Cell{' ', 0, 7});
        s.at(3, 3).ch = 'x';
        t.present(s);
        const std::string out = drawn(pty);
        bool erase = false;
        for (const char* e : {"\x1b[2J", "\x1b[J", "\x1b[K", "X"}) erase |= out.find(e) != std::string::npos;
        EXPECT_EQ(erase, c.erases) << testing::PrintToString(out.substr(0, 60));
        if (!c.erases) {
            EXPECT_EQ(std::count(out.begin(), out.end(), ' '), 1999);
        }
    }
}

// In a window larger than the screen the margins must not keep what was
// there before the game (a console without a screen of its own for programs
// keeps the shell's lines): a start clears the display in the terminal's own
// colours before the first frame, but not after a hand-over, whose sibling
// left the margins clear and whose picture stays until the next frame.
TEST(Terminal, AStartInALargerWindowClearsTheMargins) {
    struct Case { unsigned short rows, cols; bool handed_over, clears; };
    const Case cases[] = {
        {31, 100, false, true},
        {25, 81, false, true},
        {26, 80, false, true},
        {25, 80, false, false},  // every cell is the game's: the frame covers them
        {31, 100, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.cols) + (c.handed_over ? " handed over" : ""));
        Pty pty(c.rows, c.cols);
        ASSERT_GE(pty.near, 0);
        if (c.handed_over) setenv("ZORBENTA_HANDOVER", std::to_string(getpid()).c_str(), 1);
        Terminal t(pty.far, pty.far);
        const std::string out = drawn(pty);
        const auto cleared = out.find("\x1b[2J");
        EXPECT_EQ(cleared != std::string::npos, c.clears) << testing::PrintToString(out);
        if (c.clears) {
            EXPECT_GT(cleared, out.find("\x1b[?1049h")) << "the shell's own screen was cleared";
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

// A frame shown after a resize, before the program waits for a key again
// (a busy stretch between two frames), is drawn for the new size: in full,
// centred in the larger window with its margins cleared, not as a change
// against the picture of the old size.
TEST(Terminal, AFrameAfterAResizeIsDrawnForTheNewSize) {
    Pty pty;
    ASSERT_GE(pty.near, 0);
    Terminal t(pty.far, pty.far);
    Screen s;
    s.cells.fill(Cell{' ', 0, 7});
    t.present(s);
    drawn(pty);
    winsize ws{};
    ws.ws_row = 31;
    ws.ws_col = 100;
    ASSERT_EQ(ioctl(pty.far, TIOCSWINSZ, &ws), 0);
    raise(SIGWINCH);
    s.at(1, 1) = Cell{'x', 7, 4};
    t.present(s);
    const std::string out = drawn(pty);
    EXPECT_NE(out.find("\x1b[2J"), std::string::npos) << "margins not cleared";
    EXPECT_NE(out.find("\x1b[4;11H"), std::string::npos) << "not drawn at the centred origin";
    EXPECT_NE(out.find("\x1b[28;11H"), std::string::npos) << "the last row not drawn afresh";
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

// A continue that comes after the terminal was given back (a stop at the
// very end of a program, or during a hand-over) must not take it again: the
// program would end with the terminal raw and on the game's screen.
TEST(Terminal, AContinueAfterTheTerminalWasGivenBackLeavesItAlone) {
    for (const bool for_good : {true, false}) {
        SCOPED_TRACE(for_good ? "given back for good" : "given back for a hand-over");
        Pty pty;
        ASSERT_GE(pty.near, 0);
        Terminal t(pty.far, pty.far);
        if (for_good) t.shutdown();
        else t.release_for_handover();
        drawn(pty);
        raise(SIGCONT);
        EXPECT_EQ(drawn(pty), "");
        termios mode{};
        ASSERT_EQ(tcgetattr(pty.far, &mode), 0);
        EXPECT_NE(mode.c_lflag & ICANON, 0u) << "raw mode taken again";
        t.shutdown();
    }
}

bool blocked(int sig) {
    sigset_t now;
    sigprocmask(SIG_BLOCK, nullptr, &now);
    return sigismember(&now, sig) == 1;
}

// Between giving the terminal back for a hand-over and the next program's
// own handlers, a Ctrl+C, a stop or a resize would either be lost with this
// process or kill the next one before it can give the terminal back. So they
// are held (a blocked signal stays blocked and pending through exec) and the
// next program's terminal takes them once its handlers are in place; a
// hand-over that fails and gives the terminal back for good lets them in
// again.
TEST(Terminal, SignalsAreHeldOverAHandOverAndTakenByTheNextProgram) {
    const int held[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGWINCH};
    {
        Pty pty;
        ASSERT_GE(pty.near, 0);
        Terminal t(pty.far, pty.far);
        for (int sig : held) EXPECT_FALSE(blocked(sig)) << sig;
        t.release_for_handover();
        for (int sig : held) EXPECT_TRUE(blocked(sig)) << sig;
        t.shutdown();
        for (int sig : held) EXPECT_FALSE(blocked(sig)) << sig;
    }
    // The next program: it starts with them held, a Ctrl+C among them.
    sigset_t set;
    sigemptyset(&set);
    for (int sig : held) sigaddset(&set, sig);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    raise(SIGINT);
    Pty pty;
    ASSERT_GE(pty.near, 0);
    Terminal t(pty.far, pty.far);
    for (int sig : held) EXPECT_FALSE(blocked(sig)) << sig;
    EXPECT_TRUE(t.quit_requested());
}

}  // namespace
}  // namespace zb
