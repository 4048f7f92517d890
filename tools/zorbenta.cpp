// zorbenta: starts the game in the player's game directory.
//
// The game keeps its files in the current directory, so the launcher picks a
// directory of the player's (its one argument, else the default of
// launcher.h), copies into it every delivered data file that is not there
// yet - never overwriting one, so saved rallies, used questions and high
// scores persist - and starts kwelmo1 there.
//
// Where the programs and the delivered data lie is fixed relative to the
// launcher's own directory when it is built: beside it and in ../data in the
// build tree, the installed layout for the installed launcher.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "toolkit/real_platform.h"
#include "tools/launcher.h"

#ifndef ZB_LAUNCHER_PROGRAMS
#define ZB_LAUNCHER_PROGRAMS "."
#endif
#ifndef ZB_LAUNCHER_DATA
#define ZB_LAUNCHER_DATA "../data"
#endif
#ifndef ZB_VERSION
#define ZB_VERSION "unbekannt"
#endif

namespace {

std::string beside(const std::string& dir, const char* relative) {
    return (std::filesystem::path(dir) / relative).lexically_normal().string();
}

int stop(const std::string& message) {
    std::fprintf(stderr, "ZORBENTA: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    namespace l = zb::launch;
    const l::Command cmd = l::parse_command(std::vector<std::string>(argv + 1, argv + argc));
    switch (cmd.action) {
    case l::Command::help:
        std::fputs(l::usage().c_str(), stdout);
        return 0;
    case l::Command::version:
        std::printf("zorbenta %s\n", ZB_VERSION);
        return 0;
    case l::Command::usage_error:
        std::fprintf(stderr, "zorbenta: %s\n\n%s", cmd.error.c_str(), l::usage().c_str());
        return 2;
    case l::Command::run:
        break;
    }

    const std::string own = zb::installation_dir();
    if (own.empty())
        return stop("Das Verzeichnis des Programms ist unbekannt (kein /proc und kein Startpfad); "
                    "das Spiel wird nicht gestartet.");
    const std::string programs = beside(own, ZB_LAUNCHER_PROGRAMS);
    const std::string data = beside(own, ZB_LAUNCHER_DATA);

    l::Where where{cmd.dir, {}};
    if (where.dir.empty()) where = l::default_game_dir([](const char* name) { return std::getenv(name); });
    if (!where.error.empty()) return stop(where.error);
    if (std::string e = l::check_data_dir(data); !e.empty()) return stop(e);
    if (std::string e = l::make_game_dir(where.dir); !e.empty()) return stop(e);
    zb::remove_stale_temporaries(zb::DataDir{where.dir});
    if (const l::CopyResult copy = l::copy_absent(data, where.dir); !copy.error.empty()) return stop(copy.error);

    if (chdir(where.dir.c_str()) != 0)
        return stop("Kein Zugang zu " + where.dir + ": " + std::strerror(errno));
    const std::string program = beside(programs, "kwelmo1");
    char* const args[] = {const_cast<char*>(program.c_str()), nullptr};
    execv(program.c_str(), args);
    return stop("Das Programm kwelmo1 (" + program + ") kann nicht gestartet werden: " + std::strerror(errno));
}
