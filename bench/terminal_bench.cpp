// What a program costs the machine around its screen, measured in a pty of
// 80 x 25 as a player's terminal would run it:
//
//   zb_terminal_bench start <kwelmo1> <raw_paint> [pairs]
//       exec to the complete first frame, the program beside a plain C
//       program painting one screen, both spawned the same way, in
//       alternating order; medians over all pairs and their ratio
//       (goal: at most 1.2).
//   zb_terminal_bench idle <program> [seconds]
//       a real program waiting at its first prompt: its wakeups (context
//       switches from /proc) over the given time (goal: 0 per second).
//
// A frame is complete when the program has hidden the cursor for the second
// time: once when it takes the terminal, once at the end of its first frame.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Child {
    pid_t pid = -1;
    int master = -1;
};

// Starts `path` on a fresh pty of 80 x 25 in `dir`.
Child spawn(const std::string& path, const std::string& dir) {
    Child c;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    c.pid = forkpty(&c.master, nullptr, nullptr, &ws);
    if (c.pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        setenv("TERM", "xterm-256color", 1);
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return c;
}

void finish(Child& c) {
    if (c.pid > 0) {
        kill(c.pid, SIGKILL);
        waitpid(c.pid, nullptr, 0);
    }
    if (c.master >= 0) close(c.master);
    c = Child{};
}

// Reads the child's output until its first frame is complete; false on a
// time-out of 5 s or when the child went away first.
bool await_first_frame(const Child& c) {
    std::string seen;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    std::size_t hides = 0, from = 0;
    while (Clock::now() < deadline) {
        pollfd p{c.master, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[65536];
        const ssize_t n = read(c.master, buf, sizeof buf);
        if (n <= 0) return false;
        seen.append(buf, static_cast<std::size_t>(n));
        for (std::size_t at; (at = seen.find("\x1b[?25l", from)) != std::string::npos;) {
            from = at + 1;
            if (++hides == 2) return true;
        }
    }
    return false;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::string temp_dir() {
    char tmpl[] = "/tmp/zb-bench-XXXXXX";
    const char* d = mkdtemp(tmpl);
    return d ? d : "/tmp";
}

int bench_start(const std::string& program, const std::string& yardstick, int pairs) {
    const std::string dir = temp_dir();
    std::vector<double> ours, plain;
    for (int i = 0; i < pairs; ++i) {
        for (int k = 0; k < 2; ++k) {
            const bool ours_now = (k == 0) == (i % 2 == 0);
            const auto t0 = Clock::now();
            Child c = spawn(ours_now ? program : yardstick, dir);
            const bool ok = c.pid > 0 && await_first_frame(c);
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            finish(c);
            if (!ok) {
                std::fprintf(stderr, "no first frame from %s\n", (ours_now ? program : yardstick).c_str());
                return 1;
            }
            (ours_now ? ours : plain).push_back(us);
        }
    }
    const double a = median(ours), b = median(plain);
    std::printf("exec to first frame, median of %d pairs: %s %.0f us, plain C %.0f us, ratio %.2f (goal <= 1.20)\n",
                pairs, program.c_str(), a, b, b > 0 ? a / b : 0.0);
    return 0;
}

long switches(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    long total = 0;
    while (std::getline(in, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
            total += std::atol(line.substr(line.find(':') + 1).c_str());
    return total;
}

int bench_idle(const std::string& program, int seconds) {
    const std::string dir = temp_dir();
    Child c = spawn(program, dir);
    if (c.pid <= 0 || !await_first_frame(c)) {
        std::fprintf(stderr, "no first frame from %s\n", program.c_str());
        finish(c);
        return 1;
    }
    usleep(300000);  // let the start settle into the prompt
    const long before = switches(c.pid);
    sleep(static_cast<unsigned>(seconds));
    const long after = switches(c.pid);
    finish(c);
    std::printf("idle at the first prompt for %d s: %ld wakeups, %.1f per second (goal 0)\n", seconds,
                after - before, static_cast<double>(after - before) / seconds);
    return 0;
}

// The programs run in a directory of their own, so their paths must not be
// relative.
std::string absolute(const char* path) {
    char* full = realpath(path, nullptr);
    std::string s = full ? full : path;
    std::free(full);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "start" && argc >= 4)
        return bench_start(absolute(argv[2]), absolute(argv[3]), argc > 4 ? std::atoi(argv[4]) : 200);
    if (mode == "idle" && argc >= 3) return bench_idle(absolute(argv[2]), argc > 3 ? std::atoi(argv[3]) : 5);
    std::fprintf(stderr,
                 "usage: %s start <program> <plain C program> [pairs]\n"
                 "       %s idle <program> [seconds]\n",
                 argv[0], argv[0]);
    return 2;
}
