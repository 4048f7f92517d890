// A commit record of a writer that is gone, with arbitrary content, found at
// a program's start. Recovery must never fail, never touch a file outside
// the game directory or one no temporary stands for, and leave each file of
// the set either as it was or as its temporary held. Every "PID" in the
// input becomes the gone writer's process id, so the fuzzer can write
// records that name the writer's own temporaries.
#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "fuzz/no_sync_ops.h"
#include "records/file_set.h"
#include "records/record_file.h"

namespace {

struct Place {
    std::string root, game;
    long gone_pid = 0;
};

const Place& place() {
    static const Place p = [] {
        char tmpl[] = "/tmp/zorbenta-fuzz-set-XXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        Place made{tmpl, std::string(tmpl) + "/game", 0};
        if (mkdir(made.game.c_str(), 0700) != 0) std::abort();
        const pid_t child = fork();
        if (child == 0) _exit(0);
        int status = 0;
        waitpid(child, &status, 0);
        made.gone_pid = child;
        return made;
    }();
    return p;
}

void put(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    ::close(fd);
}

std::string get(const std::string& path) {
    std::string out;
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return "(missing)";
    char buf[256];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return out;
}

std::set<std::string> names_in(const std::string& dir) {
    std::set<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d))
            if (std::string_view(e->d_name) != "." && std::string_view(e->d_name) != "..") out.insert(e->d_name);
        closedir(d);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Place& p = place();
    for (const auto& n : names_in(p.game)) ::unlink((p.game + "/" + n).c_str());
    for (const auto& n : names_in(p.root))
        if (n != "game") ::unlink((p.root + "/" + n).c_str());

    // The old set A, B; C belongs to no set; the writer left new A and B.
    put(p.root + "/OUTSIDE.DAT", "draussen");
    put(p.game + "/A.DAT", "alt A");
    put(p.game + "/B.DAT", "alt B");
    put(p.game + "/C.DAT", "alt C");
    put(p.game + "/" + zb::temporary_name(p.gone_pid, "set", "A.DAT"), "neu A");
    put(p.game + "/" + zb::temporary_name(p.gone_pid, "set", "B.DAT"), "neu B");
    std::string record(reinterpret_cast<const char*>(data), size);
    const std::string pid = std::to_string(p.gone_pid);
    for (std::size_t at = record.find("PID"); at != std::string::npos; at = record.find("PID", at + pid.size()))
        record.replace(at, 3, pid);
    const std::string record_name = zb::temporary_name(p.gone_pid, "commit", "");
    put(p.game + "/" + record_name, record);

    static zb::fuzz::NoSyncOps ops;
    zb::recover_file_sets(zb::DataDir{p.game, &ops});

    if (get(p.root + "/OUTSIDE.DAT") != "draussen") std::abort();
    if (names_in(p.root) != std::set<std::string>{"OUTSIDE.DAT", "game"}) std::abort();
    if (get(p.game + "/C.DAT") != "alt C") std::abort();
    const std::string a = get(p.game + "/A.DAT"), b = get(p.game + "/B.DAT");
    if ((a != "alt A" && a != "neu A") || (b != "alt B" && b != "neu B")) std::abort();
    // Nothing of the gone writer is left: its set finished or dropped.
    if (names_in(p.game) != std::set<std::string>{"A.DAT", "B.DAT", "C.DAT"}) std::abort();
    return 0;
}
