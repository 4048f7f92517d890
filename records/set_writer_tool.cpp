// A stand-in for a program that saves a set of files over and over, for the
// kill test of the set commit (set_kill_test.cpp).
//
//   set_writer_tool DIR
//
// Like every program it first recovers interrupted saves in DIR and then
// writes "r" to its standard output (so a test can time its kills from
// there, however slow the start); then it reads the version in VELIXE.DAT
// and commits versions v + 1, v + 2, ... of
// three files (each file holds its version number, so a reader can tell
// which commit it belongs to). It ends by itself after 20000 commits or 20
// seconds, so a test that loses it never leaves it running for long.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "records/file_set.h"

namespace {

std::string version_text(long v, int length) {
    std::string s = std::to_string(v);
    s.resize(static_cast<std::size_t>(length), '.');
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: set_writer_tool DIR\n");
        return 2;
    }
    const zb::DataDir dir{argv[1]};
    zb::recover_file_sets(dir);
    std::signal(SIGPIPE, SIG_IGN);  // a test that no longer listens is no reason to stop
    std::fputs("r", stdout);
    std::fflush(stdout);
    long v = std::atol(zb::RecordFile(dir, "VELIXE.DAT", 33).read(1).c_str());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int round = 0; round < 20000 && std::chrono::steady_clock::now() < until; ++round) {
        ++v;
        zb::FileSet set(dir);
        set.put_raw("VELIXE.DAT", 33, 1, version_text(v, 33));
        for (int i = 1; i <= 6; ++i) set.put_raw("SPIELER.DAT", 45, i, version_text(v, 45));
        for (int i = 1; i <= 5; ++i) set.put_raw("SONDER.DAT", 19, i, version_text(v, 19));
        if (!set.commit()) return 1;
    }
    return 0;
}
