// The program around the group-B tests: one code base that runs as kwelmo3
// for the rally and as kwelmo5 for solo play. Everything the two differ in
// is one row of the mode table below; the rest of the run is shared:
//
//   finish or undo an interrupted save, read DATEN.DAT and the mode's state
//   files, play one test for one player, book its score, write the mode's
//   files as one FileSet commit and start the calling program.
//
// State files are outside input. A state that cannot be played from (a file
// missing or shorter than its records, a player outside 1..6, a task outside
// 1..15) is not played and not written: a German notice, then the calling
// program starts on the files as they were. A difficulty outside 1..3 is
// clamped to the nearest of them. A sum that would not fit its field is held
// at the largest (or smallest) number the field can show. Every number read
// goes back as plain number text, except one whose digits fill its field
// (no room for the sign place): that one goes back as it was read.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "records/file_set.h"
#include "records/layouts.h"
#include "tests_b/group_b.h"

namespace zb {

// What one run read and will write back.
struct GroupBRun {
    CountsRecord counts;
    // Rally: the rally record and the six players, as read.
    VelixeRecord velixe;
    std::vector<PlayerRecord> players;
    // Solo: the solo record and the fifteen tasks, as read.
    SoloRecord solo;
    std::vector<SoloTaskRecord> tasks;
    // The number the state names (pending test, or task number) and the
    // record the score goes to (player 1..6, or task 1..15).
    int state_number = 0;
    int slot = 0;
    int difficulty = 1;  // 1..3 after clamping
};

struct GroupBModeRow {
    GroupBMode mode;
    const char* caller;  // program file started at the end
    // The state's number minus this is the test number (a task number is
    // the test number + 1).
    int number_offset;
    // Lettrix shows its given word in the colour the last cell left
    // (solo) instead of setting white on black first (rally).
    bool lettrix_word_in_last_colour;
    // Reads the mode's state files into `run`; returns "" or the lines of a
    // German notice saying why the state cannot be played.
    std::vector<std::string> (*read_state)(const DataDir& dir, GroupBRun& run);
    // Books a test score into `run`.
    void (*book_score)(GroupBRun& run, int score);
    // Stages the files the mode hands back.
    void (*stage_files)(const GroupBRun& run, FileSet& set);
};

const GroupBModeRow& mode_row(GroupBMode mode);

// The test for a test number: 8 Lettrix .. 14 Flash; any other number runs
// Lettrix.
GroupBTest test_for_number(int test_number);

// Plays one test (chosen by its test number) and returns its score.
using GroupBPlayer = std::function<int(Console&, const GroupBContext&, int test_number)>;
int play_group_b_test(Console& c, const GroupBContext& ctx, int test_number);

// The whole run of kwelmo3 or kwelmo5 in `dir`; ends by starting the
// calling program, or (after a failed save, with a German notice naming the
// file) by ending the program so the caller never starts on a half-saved
// state. `play` is the test table; tests put a stand-in there.
[[noreturn]] void run_group_b(Console& c, GroupBMode mode, const DataDir& dir,
                              const GroupBPlayer& play = play_group_b_test);

// A German notice in a box, then a key. Lines are at most 56 characters.
void show_group_b_notice(Console& c, const std::vector<std::string>& lines);

// `value` held to what a number field of `width` bytes can show as plain
// number text (width 7: -999999 .. 999999).
int fit_field(long long value, int width);

}  // namespace zb
