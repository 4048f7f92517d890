/*
 * Works out the game directory from the arguments and the environment, creates it and fills it
 * with the delivered files it lacks. The launcher's main calls parse_command, default_game_dir if
 * no directory was given, check_data_dir, make_game_dir and copy_absent in that order. Those that
 * can fail hand back a German text, empty on success. For each absent file copy_absent runs
 * write_copy into a temporary inside the game directory, then place, which gives it the final
 * name. list_dir and write_all only return false, so their callers take the cause from errno.
 */
#include "tools/launcher.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace zb::launch {

namespace {

std::string errno_text(int err) { return std::strerror(err); }

// Accepts null, so an unset variable counts as not absolute, just as an empty one does.
bool is_absolute(const char* path) { return path && path[0] == '/'; }

bool ends_with(const std::string& s, const std::string& tail) {
    // The size test comes first because the unsigned subtraction would wrap for a name shorter
    // than the tail. For "FIX.DAT" and ".DAT" the comparison starts at 7 - 4 = 3.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The names in a directory, "." and ".." left out; false when it cannot be read.
bool list_dir(const std::string& dir, std::vector<std::string>& names) {
    // closedir runs on each way out but not for a null handle, so a failed opendir leaves its
    // errno for the caller's message.
    std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(dir.c_str()), closedir);
    if (!d) return false;
    while (const dirent* e = readdir(d.get())) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    return true;
}

// stat follows links, so a link to a regular file counts as one; a directory or a dangling link
// does not.
bool is_regular(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Whether anything, a dangling link included, has this name.
bool name_taken(const std::string& path) {
    struct stat st{};
    // An error other than ENOENT counts as taken: if the look-up itself fails, the name is left
    // alone.
    return lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

bool sync_dir(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Writes all of `n` bytes, riding over short writes and interruptions.
bool write_all(FileOps& ops, int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ops.write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        // A write that returns 0 ends the loop as a failure, since retrying without progress might
        // never finish.
        if (w <= 0) return false;
        // After a short write of 4 out of 10 bytes, the next round starts 4 bytes further on with
        // 6 left.
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// Copies `from` into the new file `tmp`, synced. Empty on success, else the
// call that failed with its errno text.
std::string write_copy(FileOps& ops, const std::string& from, const std::string& tmp) {
    const int in = ops.open(from.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (in < 0) return "Lesen: " + errno_text(errno);
    // O_EXCL refuses a name that already exists instead of writing into it. The mode is 0666 less
    // the umask, not the source's mode, so a read-only delivered file still becomes a copy its
    // owner can write.
    const int out = ops.open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) {
        // Kept before the close, which may change errno.
        const int err = errno;
        ops.close(in);
        return "Anlegen: " + errno_text(err);
    }
    std::string failure;
    char buf[65536];
    for (;;) {
        const ssize_t r = ops.read(in, buf, sizeof buf);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            failure = "Lesen: " + errno_text(errno);
            break;
        }
        if (r == 0) break;
        if (!write_all(ops, out, buf, static_cast<std::size_t>(r))) {
            failure = "Schreiben: " + errno_text(errno);
            break;
        }
    }
    // The contents must be on disk before place gives them the final name, or a power failure
    // could leave a target that is there but incomplete.
    if (failure.empty() && ops.fsync(out) != 0) failure = "Sichern: " + errno_text(errno);
    // close can be the first call to report a write error, so its result counts, but it must not
    // hide an earlier failure.
    if (ops.close(out) != 0 && failure.empty()) failure = "Schließen: " + errno_text(errno);
    ops.close(in);
    return failure;
}

// Puts the complete temporary in place unless the name was taken meanwhile
// (another launcher in the same directory): a hard link never replaces. On a
// file system without hard links, a rename after a last look has to do.
// Empty on success or when the name was taken (`placed` tells which).
std::string place(FileOps& ops, const std::string& tmp, const std::string& target, bool& placed) {
    placed = ::link(tmp.c_str(), target.c_str()) == 0;
    // Either way the temporary name is finished with: after a successful link the file also has
    // its final name, and after EEXIST the other file stays.
    if (placed || errno == EEXIST) {
        ops.unlink(tmp.c_str());
        return {};
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return "Einsetzen: " + errno_text(errno);
    // rename would replace an existing target, which link refuses to do, hence the look
    // beforehand.
    if (name_taken(target)) {
        ops.unlink(tmp.c_str());
        return {};
    }
    if (ops.rename(tmp.c_str(), target.c_str()) != 0) return "Einsetzen: " + errno_text(errno);
    placed = true;
    return {};
}

}  // namespace

// Reads from left to right and returns at the first help, version or error, so "spiel --help" is
// help, while "a b --help" already fails at "b".
Command parse_command(const std::vector<std::string>& args) {
    Command c;
    bool options = true;
    int dirs = 0;
    for (const std::string& a : args) {
        if (options && a == "--") {
            options = false;
        } else if (options && (a == "--help" || a == "-h")) {
            return Command{Command::help, {}, {}};
        } else if (options && a == "--version") {
            return Command{Command::version, {}, {}};
        } else if (options && a.size() > 1 && a[0] == '-') {
            // The size test lets a lone "-" through as a directory name.
            return Command{Command::usage_error, {}, "unbekannte Option \"" + a + "\""};
        } else if (++dirs > 1) {
            return Command{Command::usage_error, {}, "nur ein Spielverzeichnis"};
        } else {
            c.dir = a;
        }
    }
    // An empty argument has to be refused here, because an empty `dir` in a run command means the
    // default directory.
    if (dirs == 1 && c.dir.empty()) return Command{Command::usage_error, {}, "leeres Spielverzeichnis"};
    return c;
}

std::string usage() {
    return "Aufruf: zorbenta [SPIELVERZEICHNIS]\n"
           "        zorbenta --help | --version\n"
           "\n"
           "Startet das Quiz- und Partyspiel ZORBENTA im Spielverzeichnis, ohne Angabe\n"
           "in $XDG_DATA_HOME/zorbenta oder ~/.local/share/zorbenta. Mitgelieferte\n"
           "Dateien, die dort fehlen, werden hineinkopiert; vorhandene bleiben, wie sie sind.\n"
           "\n"
           "  -h, --help   zeigt diese Hilfe\n"
           "  --version    zeigt die Version\n"
           "\n"
           "Mehr in der Anleitung: man 6 zorbenta\n";
}

Where default_game_dir(const Env& env) {
    const char* xdg = env("XDG_DATA_HOME");
    if (is_absolute(xdg)) return {std::string(xdg) + "/zorbenta", {}};
    const char* home = env("HOME");
    if (is_absolute(home)) {
        std::string h = home;
        // Drops one trailing slash, so "/home/max/" gives "/home/max/.local/share/zorbenta". A
        // HOME of "/" is kept here and becomes an empty prefix below, which gives
        // "/.local/share/zorbenta" without a double slash.
        if (h.size() > 1 && h.back() == '/') h.pop_back();
        return {(h == "/" ? std::string() : h) + "/.local/share/zorbenta", {}};
    }
    return {{},
            std::string(home && *home ? "HOME ist kein absoluter Pfad" : "HOME ist nicht gesetzt") +
                ", so gibt es kein Spielverzeichnis. Bitte eines angeben: zorbenta SPIELVERZEICHNIS"};
}

std::string make_game_dir(const std::string& dir) {
    if (dir.empty()) return "Kein Spielverzeichnis angegeben.";
    // Each prefix that ends before a slash, then the whole path.
    for (std::size_t at = dir.find('/', 1);; at = dir.find('/', at + 1)) {
        // The search starts at 1 so that a leading slash is not taken for a prefix: "/a/b" yields
        // "/a", then "/a/b".
        const std::string part = at == std::string::npos ? dir : dir.substr(0, at);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            const int err = errno;
            return "Das Spielverzeichnis " + dir + " kann nicht angelegt werden (" + part + ": " + errno_text(err) +
                   ").";
        }
        if (at == std::string::npos) break;
    }
    // EEXIST was accepted above for whatever has the name, a plain file included, so the last
    // component still has to prove to be a directory.
    struct stat st{};
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return "Das Spielverzeichnis " + dir + " ist kein Verzeichnis.";
    return {};
}

std::string check_data_dir(const std::string& data_dir) {
    std::vector<std::string> names;
    if (!list_dir(data_dir, names))
        return "Der Ordner der mitgelieferten Dateien " + data_dir + " fehlt oder ist nicht lesbar (" +
               errno_text(errno) + "). Ist ZORBENTA vollständig installiert?";
    for (const std::string& n : names)
        if (ends_with(n, ".DAT") && is_regular(data_dir + "/" + n)) return {};
    return "Der Ordner der mitgelieferten Dateien " + data_dir + " enthält keine Spieldateien.";
}

CopyResult copy_absent(const std::string& data_dir, const std::string& game_dir, FileOps& ops) {
    CopyResult result;
    std::vector<std::string> names;
    if (!list_dir(data_dir, names)) {
        result.error = "Der Ordner " + data_dir + " ist nicht lesbar: " + errno_text(errno);
        return result;
    }
    for (const std::string& name : names) {
        const std::string from = data_dir + "/" + name;
        const std::string target = game_dir + "/" + name;
        // Subdirectories and other non-regular entries are skipped without an error, as are names
        // the player already has.
        if (!is_regular(from) || name_taken(target)) continue;
        const std::string tmp = game_dir + "/" + temporary_name(getpid(), "new", name);
        bool placed = false;
        std::string failure = write_copy(ops, from, tmp);
        if (failure.empty()) failure = place(ops, tmp, target, placed);
        if (!failure.empty()) {
            // Both steps can fail with the temporary still there; place removes it itself only
            // when it succeeds.
            ops.unlink(tmp.c_str());
            result.error = name + " kann nicht ins Spielverzeichnis kopiert werden (" + failure + ").";
            break;
        }
        // Without `placed`, another process supplied the file meanwhile: no error, but not a copy
        // made here either.
        if (placed) result.copied.push_back(name);
    }
    // The new names must survive a power failure as well as the contents.
    if (!result.copied.empty() && !sync_dir(game_dir) && result.error.empty())
        result.error = "Das Spielverzeichnis " + game_dir + " kann nicht gesichert werden: " + errno_text(errno);
    return result;
}

}  // namespace zb::launch
