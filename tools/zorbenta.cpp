// zorbenta: starts the game in the player's game directory.
//
// The game keeps its files in the current directory, so the launcher picks a
// directory of the player's (its one argument, else $XDG_DATA_HOME/zorbenta,
// else ~/.local/share/zorbenta), copies into it every delivered data file
// that is not there yet - never overwriting one, so saved rallies, used
// questions and high scores persist - and starts kwelmo1 there.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "toolkit/real_platform.h"

namespace fs = std::filesystem;

namespace {

fs::path game_dir(int argc, char** argv) {
    if (argc > 1) return fs::path(argv[1]);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "zorbenta";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "zorbenta";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "Aufruf: zorbenta [Spielverzeichnis]\n");
        return 2;
    }
    const fs::path bin = zb::installation_dir();
    const fs::path data = bin.parent_path() / "data";
    const fs::path dir = game_dir(argc, argv);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "ZORBENTA: Das Spielverzeichnis %s kann nicht angelegt werden: %s\n",
                     dir.c_str(), ec.message().c_str());
        return 1;
    }
    for (const auto& entry : fs::directory_iterator(data, ec)) {
        if (!entry.is_regular_file()) continue;
        const fs::path target = dir / entry.path().filename();
        if (fs::exists(target)) continue;
        fs::copy_file(entry.path(), target, fs::copy_options::skip_existing, ec);
        if (ec) {
            std::fprintf(stderr, "ZORBENTA: %s kann nicht kopiert werden: %s\n", target.c_str(),
                         ec.message().c_str());
            return 1;
        }
    }
    if (chdir(dir.c_str()) != 0) {
        std::fprintf(stderr, "ZORBENTA: Kein Zugang zu %s: %s\n", dir.c_str(), std::strerror(errno));
        return 1;
    }
    const std::string program = (bin / "kwelmo1").string();
    char* const args[] = {const_cast<char*>(program.c_str()), nullptr};
    execv(program.c_str(), args);
    std::fprintf(stderr, "ZORBENTA: Das Programm kwelmo1 (%s) kann nicht gestartet werden: %s\n",
                 program.c_str(), std::strerror(errno));
    return 1;
}
