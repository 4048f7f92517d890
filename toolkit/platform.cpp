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

std::string installation_dir() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string path(buf, static_cast<std::size_t>(n));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void ExecStarter::start(const std::string& file_name, Backend& backend) {
    const std::string program = program_for_file_name(file_name);
    if (program.empty()) {
        backend.shutdown();
        std::fprintf(stderr, "ZORBENTA: Unbekanntes Programm \"%s\" wird nicht gestartet.\n", file_name.c_str());
        std::exit(2);
    }
    const std::string dir = installation_dir();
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
