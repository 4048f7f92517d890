#include <limits.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>

#include "toolkit/real_platform.h"

namespace zb {

std::string program_for_file_name(const std::string& file_name) {
    static const char* const names[][2] = {{"KWELMO1.EXE", "kwelmo1"}, {"KWELMO2.QBC", "kwelmo2"},
                                           {"KWELMO3.QBC", "kwelmo3"}, {"KWELMO4.QBC", "kwelmo4"},
                                           {"KWELMO5.QBC", "kwelmo5"}};
    for (const auto& n : names)
        if (file_name == n[0]) return n[1];
    return {};
}

double ClockRandom::unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

void ClockRandom::seed_from_clock() {
    const auto t = std::chrono::system_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::uint64_t>(t) ^ (static_cast<std::uint64_t>(getpid()) << 32));
}

std::string SystemDate::today() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%m-%d-%Y", &tm);
    return buf;
}

namespace {

std::string directory_of(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The path the kernel was asked to run, made absolute with its links
// resolved. A relative path is resolved against the current directory: the
// programs never change theirs, and the launcher asks before it changes.
std::string started_path() {
    const auto execfn = getauxval(AT_EXECFN);
    if (execfn == 0) return {};
    char resolved[PATH_MAX];
    if (!realpath(reinterpret_cast<const char*>(execfn), resolved)) return {};
    return resolved;
}

}  // namespace

std::string installation_dir() {
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0 && buf[0] == '/') return directory_of(std::string(buf, static_cast<std::size_t>(n)));
    // Without /proc (a container, a chroot) the start path still names the
    // file; only an absolute result is ever used, never a name that PATH or
    // the current directory would resolve.
    const std::string started = started_path();
    return started.empty() || started[0] != '/' ? std::string() : directory_of(started);
}

void ExecStarter::start(const std::string& file_name, Backend& backend) {
    const std::string program = program_for_file_name(file_name);
    if (program.empty()) {
        backend.shutdown();
        std::fprintf(stderr, "ZORBENTA: Unbekanntes Programm \"%s\" wird nicht gestartet.\n", file_name.c_str());
        std::exit(2);
    }
    const std::string dir = installation_dir();
    if (dir.empty()) {
        backend.shutdown();
        std::fprintf(stderr, "ZORBENTA: Das Verzeichnis der Programme ist unbekannt, %s wird nicht gestartet.\n",
                     program.c_str());
        std::exit(1);
    }
    const std::string path = dir + "/" + program;
    std::fflush(nullptr);
    backend.release_for_handover();
    // The mark names this process; exec keeps the id, so it speaks only to
    // the program started here (the terminal reads and removes it).
    setenv("ZORBENTA_HANDOVER", std::to_string(getpid()).c_str(), 1);
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    execv(path.c_str(), argv);
    const int err = errno;
    unsetenv("ZORBENTA_HANDOVER");
    backend.shutdown();
    std::fprintf(stderr, "ZORBENTA: Das Programm %s (%s) kann nicht gestartet werden: %s\n", program.c_str(),
                 path.c_str(), std::strerror(err));
    std::exit(1);
}

void ExecStarter::end(int status, Backend& backend) {
    backend.shutdown();
    std::fflush(nullptr);
    std::exit(status);
}

}  // namespace zb
