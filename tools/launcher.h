// What the launcher `zorbenta` decides before it hands over to kwelmo1: its
// command line, the player's game directory, and the copy of the delivered
// data files into it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "records/file_ops.h"
#include "records/record_file.h"

namespace zb::launch {

// The command line. `dir` is the game directory given as the one argument
// (empty: the default one). `--` ends the options, so a directory may begin
// with "-".
struct Command {
    enum Action { run, help, version, usage_error } action = run;
    std::string dir;
    std::string error;  // for usage_error: what was wrong, German
};
Command parse_command(const std::vector<std::string>& args);

// The short German usage (`--help` on standard output, after a wrong command
// line on standard error).
std::string usage();

// Looks up an environment variable; nullptr when it is not set.
using Env = std::function<const char*(const char*)>;

// The default game directory: $XDG_DATA_HOME/zorbenta when XDG_DATA_HOME is
// an absolute path (a relative one is ignored, as the base directory rules
// say), else $HOME/.local/share/zorbenta when HOME is an absolute path. With
// neither, `dir` is empty and `error` says why in German.
struct Where {
    std::string dir;
    std::string error;
};
Where default_game_dir(const Env& env);

// Creates `dir` and each missing parent with mode 0700 (existing ones keep
// their mode). Empty on success, else a German message.
std::string make_game_dir(const std::string& dir);

// Copies every regular file of `data_dir` that `game_dir` lacks, each through
// a temporary of this process (named as every temporary of the game,
// record_file.h) that is written, synced and then linked into place, so that
// a target is only ever absent or complete; remove_stale_temporaries clears
// what a killed copy left. A file that exists
// (or appears meanwhile) is never touched. On a failure the copy stops, its
// temporary is removed, and `error` names the file in German; files copied
// before stay (they are complete).
struct CopyResult {
    std::vector<std::string> copied;  // file names, in directory order
    std::string error;
};
CopyResult copy_absent(const std::string& data_dir, const std::string& game_dir,
                       FileOps& ops = posix_file_ops());

// The checks on the data folder before anything is copied: it must exist and
// hold at least one .DAT file. Empty when fine, else a German message.
std::string check_data_dir(const std::string& data_dir);

}  // namespace zb::launch
