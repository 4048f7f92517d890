// The frame of the fourteen special tests ("SONDERPRÜFUNG"): their numbers,
// names and groups, the play operations of the seven that run inside the
// rally and solo programs (group A), and the result a computer player gets
// without playing. The rally's introduction and test end build on this; so
// does the solo menu.
#pragma once

#include <string>

#include "records/layouts.h"
#include "records/record_file.h"
#include "toolkit/console.h"

namespace zb {

inline constexpr int kTestCount = 14;

// Where a test is played: the few visible differences between the rally
// and solo play (Buchstabenfix's topic lists, Würfelpoker's end box) are
// this one value.
enum class PlayMode { kRally, kSolo };

// What a group-A play operation is given. The operation reads its data
// files from `dir` itself; `counts` is DATEN.DAT as the program read it.
struct PlayContext {
    int difficulty = 2;  // 1 "SCHWER", 2 "MITTEL", 3 "LEICHT"; always 1..3
    PlayMode mode = PlayMode::kRally;
    DataDir dir;
    CountsRecord counts;
};

// A group-A test: clears the screen, plays one game, shows its result line,
// waits for a key and returns the score. Never touches a player's points;
// keeps nothing from one game to the next.
using PlayOperation = int (*)(Console&, const PlayContext&);

int play_domino(Console& c, const PlayContext& ctx);
int play_buchstabenfix(Console& c, const PlayContext& ctx);
int play_memory(Console& c, const PlayContext& ctx);
int play_zahlenpoker(Console& c, const PlayContext& ctx);
int play_step_by_step(Console& c, const PlayContext& ctx);
int play_punktesammeln(Console& c, const PlayContext& ctx);
int play_wuerfelpoker(Console& c, const PlayContext& ctx);

struct TestInfo {
    int number;               // 1..14
    const char* menu_name;    // 16 characters, code page 437 (" WÜRFELPOKER    ")
    bool group_a;             // runs in the calling program (1..7)
    PlayOperation play;       // group A only; nullptr for group B
};

// The test of number n, or nullptr when n is not 1..14.
const TestInfo* test_info(int n);

// Runs group-A test n (1..7); any other number runs Domino.
int play_group_a(Console& c, int n, const PlayContext& ctx);

// A computer player's result for a difficulty (clamped to 1..3): 6 / d + 1
// draws of 1..20, 100 times the largest (100..2000). Makes exactly that
// many random_unit calls and draws nothing.
int computer_test_result(Console& c, int difficulty);

// The test a number stands for: 1..14 themselves, anything else Domino (1),
// since a test list never holds another number unless its file was damaged.
int test_to_play(int n);

// Group B (8..14) runs in the group-B program, never here.
inline bool played_elsewhere(int n) { return test_to_play(n) >= 8; }

// The introduction in the rally's message box, colour (0, 7): the heading
// and " FÜR " with the player's name (7 characters).
void show_rally_introduction(Console& c, const std::string& player_name);

// A person's part of the introduction: the test's name as the test list
// holds it, the key prompt and the key.
void show_rally_test_name(Console& c, const std::string& test_name);

// A computer player's part: the drawn result (computer_test_result), shown
// as " ERREICHTE PUNKTE:   ####" with the key prompt, and the key. Returns
// the result; adding it to the player's points is the caller's.
int show_computer_result(Console& c, int difficulty);

}  // namespace zb
