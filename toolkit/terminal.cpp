#include "toolkit/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "toolkit/cp437.h"

namespace zb {

namespace {

// Signal handlers cannot reach the Terminal object; what they need lives
// here, set up once by the constructor.
struct SignalState {
    int in_fd = 0;
    int out_fd = 1;
    termios saved{};
    bool have_saved = false;
    int wake_pipe[2] = {-1, -1};
    volatile sig_atomic_t quit = 0;
    volatile sig_atomic_t redraw = 0;
    volatile sig_atomic_t raw_on = 0;
    // The game holds the terminal (between taking it and giving it back):
    // only then do a stop and a continue give it back and take it again.
    volatile sig_atomic_t owned = 0;
};
SignalState g_sig;

constexpr char kReset[] = "\x1b[0m\x1b[?25h\x1b[?7h";
constexpr char kLeaveAlt[] = "\x1b[?1049l";
constexpr char kHandoverEnv[] = "ZORBENTA_HANDOVER";

void raw_write(int fd, const char* s, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, s, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return;
        }
        s += w;
        n -= static_cast<std::size_t>(w);
    }
}

void set_raw(int fd) {
    if (!g_sig.have_saved) return;
    termios raw = g_sig.saved;
    // Signals stay on, so Ctrl+C and Ctrl+Z reach their handlers.
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | BRKINT | ISTRIP);
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &raw);  // TCSANOW: keys typed meanwhile are kept
    g_sig.raw_on = 1;
}

void restore_mode() {
    if (g_sig.have_saved) tcsetattr(g_sig.in_fd, TCSANOW, &g_sig.saved);
    g_sig.raw_on = 0;
}

void wake() {
    if (g_sig.wake_pipe[1] >= 0) {
        const char c = 'w';
        [[maybe_unused]] ssize_t r = ::write(g_sig.wake_pipe[1], &c, 1);
    }
}

void on_quit(int) {
    g_sig.quit = 1;
    wake();
}

void on_winch(int) {
    g_sig.redraw = 1;
    wake();
}

void on_cont(int);

void on_tstp(int) {
    const int saved_errno = errno;
    if (g_sig.owned) {
        raw_write(g_sig.out_fd, kReset, sizeof kReset - 1);
        raw_write(g_sig.out_fd, kLeaveAlt, sizeof kLeaveAlt - 1);
        restore_mode();
    }
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    errno = saved_errno;
}

void on_cont(int) {
    const int saved_errno = errno;
    struct sigaction sa {};
    sa.sa_handler = on_tstp;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTSTP, &sa, nullptr);
    if (g_sig.owned) {
        set_raw(g_sig.in_fd);
        static const char enter[] = "\x1b[?1049h\x1b[?7l\x1b[?25l";
        raw_write(g_sig.out_fd, enter, sizeof enter - 1);
        g_sig.redraw = 1;
        wake();
    }
    errno = saved_errno;
}

void on_fatal(int sig) {
    raw_write(g_sig.out_fd, kReset, sizeof kReset - 1);
    raw_write(g_sig.out_fd, kLeaveAlt, sizeof kLeaveAlt - 1);
    restore_mode();
    signal(sig, SIG_DFL);
    raise(sig);
}

void install(int sig, void (*handler)(int), int flags = SA_RESTART) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    sigaction(sig, &sa, nullptr);
}

// GNU screen names its session in STY for every program in its windows, and
// unless the user turns it on there it erases in the default background
// rather than the one set. Seen from inside, other terminals (tmux among
// them) fill with the background set. A STY inherited into some other
// terminal costs only bytes: blanks are then written as spaces.
bool erase_fills_background() {
    const char* sty = std::getenv("STY");
    return sty == nullptr || *sty == '\0';
}

// The signals the terminal answers. Over a hand-over they are held: a
// blocked signal stays blocked and pending through exec, so one that comes
// between giving the terminal back and the next program's handlers is
// neither lost with this process nor kills the next one on the game's
// screen; the next program's terminal lets them in once its handlers are in
// place.
void hold_signals(bool hold) {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGWINCH}) sigaddset(&set, sig);
    sigprocmask(hold ? SIG_BLOCK : SIG_UNBLOCK, &set, nullptr);
}

long long now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Terminal::Terminal(int in_fd, int out_fd) : in_fd_(in_fd), out_fd_(out_fd) {
    g_sig.in_fd = in_fd;
    g_sig.out_fd = out_fd;
    // The mode found at start is the player's own (a sibling restored it
    // before it handed over), so it travels along from program to program.
    g_sig.have_saved = tcgetattr(in_fd, &g_sig.saved) == 0;
    if (pipe2(g_sig.wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_sig.wake_pipe[0] = g_sig.wake_pipe[1] = -1;
    install(SIGINT, on_quit);
    install(SIGTERM, on_quit);
    install(SIGHUP, on_quit);
    install(SIGWINCH, on_winch);
    install(SIGTSTP, on_tstp);
    install(SIGCONT, on_cont);
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGQUIT})
        install(sig, on_fatal, static_cast<int>(SA_RESETHAND));
    enter();
    hold_signals(false);
}

Terminal::~Terminal() { shutdown(); }

void Terminal::enter() {
    set_raw(in_fd_);
    std::string init;
    // A sibling that handed over left its process id in the mark; exec keeps
    // the id, so only the program it started finds its own id there. A mark
    // inherited any other way (from the user's environment, from a parent)
    // is stale and means a normal start. It is removed at once so that no
    // child of ours inherits it.
    const char* handed = std::getenv(kHandoverEnv);
    const bool handed_over = handed && std::to_string(getpid()) == handed;
    if (!handed_over) init += "\x1b[?1049h";  // else: already there
    unsetenv(kHandoverEnv);
    init += "\x1b[?7l\x1b[?25l";
    renderer_.set_background_erase(erase_fills_background());
    query_size();
    // The frames never touch the margins of a larger window, and a console
    // without a screen of its own for programs would keep the shell's lines
    // there; a sibling that handed over left them clear.
    if (!handed_over && (rows_ != kRows || cols_ != kCols)) init += "\x1b[0m\x1b[2J";
    write_all(init);
    active_ = true;
    g_sig.owned = 1;
    renderer_.invalidate();
}

void Terminal::query_size() {
    winsize ws{};
    if (ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        rows_ = ws.ws_row;
        cols_ = ws.ws_col;
    }
    if (!too_small()) renderer_.set_terminal_size(rows_, cols_);
}

void Terminal::write_all(const std::string& bytes) { raw_write(out_fd_, bytes.data(), bytes.size()); }

void Terminal::redraw() {
    // The margins around a centred screen are cleared in the terminal's own
    // colours; at exactly 80 x 25 the renderer redraws every cell anyway.
    std::string out = too_small() || rows_ != kRows || cols_ != kCols ? "\x1b[0m\x1b[2J" : "";
    renderer_.invalidate();
    if (too_small()) {
        const std::string notice = "Fenster zu klein: ZORBENTA braucht 80 x 25 Zeichen.";
        out += "\x1b[1;1H" + notice + "\x1b[?25l";
        write_all(out);
        notice_shown_ = true;
        return;
    }
    notice_shown_ = false;
    if (have_last_) renderer_.render(last_, out);
    write_all(out);
}

void Terminal::handle_wakeups() {
    if (g_sig.redraw) {
        g_sig.redraw = 0;
        query_size();
        redraw();
    }
}

void Terminal::present(const Screen& screen) {
    last_ = screen;
    have_last_ = true;
    if (!active_) return;
    if (g_sig.redraw) {
        // A resize or a continue since the last wait: this frame is drawn
        // afresh for the terminal as it is now.
        handle_wakeups();
        return;
    }
    if (too_small()) {
        // A program that starts in a window already too small says so at
        // once; its screen follows when the window is large enough.
        if (!notice_shown_) redraw();
        return;
    }
    out_.clear();
    renderer_.render(screen, out_);
    if (!out_.empty()) write_all(out_);
}

// A few milliseconds of sleep when nothing is waiting keep a loop that polls
// from spinning a core; poll() returns the moment a byte arrives.
KeyValue Terminal::poll_key() { return poll(10); }

KeyValue Terminal::poll_waiting_key() { return poll(0); }

KeyValue Terminal::wait_for_key() { return poll(-1); }

KeyValue Terminal::poll(int timeout) {
    handle_wakeups();
    if (decoder_.has_key() && !too_small()) return decoder_.pop();
    pollfd fds[2] = {{in_fd_, POLLIN, 0}, {g_sig.wake_pipe[0], POLLIN, 0}};
    if (decoder_.incomplete()) {
        // The only wait with a clock: telling a lone Escape from the start
        // of a key sequence.
        const long long left = last_byte_ms_ + KeyDecoder::escape_timeout_ms - now_ms();
        const int ms = left > 0 ? static_cast<int>(left) : 0;
        timeout = timeout < 0 ? ms : std::min(timeout, ms);
    }
    const int n = ::poll(fds, g_sig.wake_pipe[0] >= 0 ? 2 : 1, timeout);
    if (n > 0 && g_sig.wake_pipe[0] >= 0 && (fds[1].revents & POLLIN)) {
        char buf[64];
        while (::read(g_sig.wake_pipe[0], buf, sizeof buf) == static_cast<ssize_t>(sizeof buf)) {
        }
    }
    if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
        char buf[4096];
        const ssize_t got = ::read(in_fd_, buf, sizeof buf);
        if (got > 0) {
            decoder_.feed(std::string_view(buf, static_cast<std::size_t>(got)));
            last_byte_ms_ = now_ms();
        } else if ((got == 0 && (fds[0].revents & (POLLHUP | POLLERR))) ||
                   (got < 0 && errno != EINTR && errno != EAGAIN)) {
            g_sig.quit = 1;  // the terminal went away: without this a wait would spin
        }
    }
    if (decoder_.incomplete() && now_ms() - last_byte_ms_ >= KeyDecoder::escape_timeout_ms)
        decoder_.timeout();
    handle_wakeups();
    // While the window is too small keys wait in the decoder, none is lost.
    if (too_small()) return {};
    return decoder_.pop();
}

void Terminal::beep() { write_all("\a"); }

bool Terminal::quit_requested() { return g_sig.quit != 0; }

void Terminal::release_for_handover() {
    if (!active_) return;
    hold_signals(true);
    g_sig.owned = 0;
    write_all("\x1b[0m\x1b[?25h\x1b[?7h");
    restore_mode();
    active_ = false;
}

void Terminal::shutdown() {
    if (shut_) return;
    shut_ = true;
    g_sig.owned = 0;
    write_all(std::string(kReset) + "\x1b[2J" + kLeaveAlt);
    restore_mode();
    active_ = false;
    hold_signals(false);  // a hand-over that failed held them
}

}  // namespace zb
