// The rally: its state, the board screen and the turn loop.
//
// The whole rally lives in one RallyState that main loads from the state
// files, hands to run_rally and never touches again. Every turn is a chain
// of steps (pass the turn, dispatch it, a quiz turn, a risk check, ...);
// each step does its part and returns the step that comes next, and
// run_rally runs them one after the other, so the stack stays flat however
// long a rally lasts. The rally leaves the loop only by ending the program
// or by starting another program of the game (Console never returns then).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "records/layouts.h"
#include "records/record_file.h"
#include "tests_a/frame.h"
#include "toolkit/console.h"

namespace zb {

inline constexpr int kPlayers = 6;
inline constexpr int kSlots = 5;
inline constexpr int kStartColumn = 8;
inline constexpr int kFinishColumn = 79;
// A move back has no bound on the board, but the files have: below this
// column the section (2 places) would no longer fit in its field.
inline constexpr int kLowestPosition = -81;

// What a turn does while it runs; overwritten by the next turn.
struct TurnValues {
    int stake_unit = 0;
    int steps = 0;
    int stake = 0;
    int risk_column = 0;
    bool answer_wrong = false;
};

struct RallyState {
    VelixeRecord rally{};
    std::array<PlayerRecord, kPlayers> players{};  // players 1..6 at 0..5
    std::array<SonderRecord, kSlots> tests{};      // slots 1..5 at 0..4
    CountsRecord counts{};
    // Set at a finish and rebuilt at every start; never in a file.
    std::array<int, kPlayers> stage_points{};
    std::array<int, kPlayers> placement_points{};
    TurnValues turn;
    DataDir dir;
    // Whether the named program of the game ("KWELMO3.QBC") can be started.
    // The program asks its installation directory; tests say yes or no.
    std::function<bool(const std::string&)> program_present = [](const std::string&) { return true; };
    // Plays group-A test n (1..7) for a person and returns its score; tests
    // put a stand-in here.
    std::function<int(Console&, int, const PlayContext&)> play_test = play_group_a;

    PlayerRecord& player(int p) { return players[static_cast<std::size_t>(p - 1)]; }
    const PlayerRecord& player(int p) const { return players[static_cast<std::size_t>(p - 1)]; }
    int current() const { return rally.current_player; }
    bool is_computer(int p) const { return p > rally.human_count; }
};

// ---- state files -------------------------------------------------------

// Reads DATEN.DAT, VELIXE.DAT, SPIELER.DAT and (unless the rally record says
// no test list was chosen) SONDER.DAT into `s`, and repairs what can be
// repaired: every count and index is brought into its range (players 1..6,
// slots 1..5, difficulty 1..3, places 0..6, the finished count recounted
// from the places, stage 1..stage count, a section recomputed from its
// position unless it is the 0 a stage starts with on the start column),
// so nothing read can make the rally index outside its tables
// or wait for a finish that cannot come. Restores the stage and placement
// points of the players who have finished. Returns the name of a file that
// is missing or too short to hold its records (then `s` is not usable and
// nothing may be written), or an empty string.
std::string load_rally(const DataDir& dir, RallyState& s);

// VELIXE.DAT and SPIELER.DAT with every field as it stands now, numbers as
// plain number text, as one commit (the hand-over to the group-B program).
Status save_rally_state(const RallyState& s);
// The same for the start values of a stage as begin_next_stage made them
// (their fixed values keep the texts the set-up writes).
Status save_stage_start(const RallyState& s);
// SONDER.DAT from the test slots.
Status save_test_list(const RallyState& s);
// The start values of the next stage: stage number + 1, counters 0, every
// player back on the start with 2000 points; names, difficulties, totals
// and the rally's choices stay.
void begin_next_stage(RallyState& s);
// The whole part of (points x quote / 100).
int finish_stage_points(const PlayerRecord& p);

// The German message for a state file that cannot be read; waits for a key.
void report_unreadable_state(Console& c, const std::string& file_name);


// ---- board ---------------------------------------------------------------

// The whole part of ((position + 1) / 10) - 1, rounded down for columns
// left of the board too: 0..6 on the fields, 7 on the finish, -1 or less
// left of field 1.
int section_of(int position);

void draw_rally_screen(Console& c, const RallyState& s);
void show_status_line(Console& c, const RallyState& s, int p);
void clear_message_box(Console& c);
// Moves player p's marker n fields (back for n < 0); stops at the finish
// column and, far left of the board, at kLowestPosition. Leaves colour (7, 0).
void move_player(Console& c, RallyState& s, int p, int n);

// ---- turns -------------------------------------------------------------

enum class Step {
    kNextTurn,      // pass the turn on (or the stage end)
    kPlayTurn,      // what the current player does this turn
    kQuizTurn,      // a person's question
    kComputerTurn,  // a computer player's drawn question
    kSpecialTest,   // the test of the player's section (tests_done already set)
    kRiskCheck,     // after a right answer with risk fields on
    kRiskEvent,
    kFinish,        // the current player has reached the finish column
    kStageEnd,
};

// Runs one step for the current player and returns the next one.
Step run_step(Console& c, RallyState& s, Step step);

// The start of the program: the rally screen, then turn after turn from
// `first` on. Never returns.
[[noreturn]] void run_rally(Console& c, RallyState& s, Step first = Step::kNextTurn);

// The whole run of the rally program in `dir`: finishes or throws away an
// interrupted save, loads the state and plays on; when a state file is
// missing or short, shows why and ends the program without writing
// anything. Never returns.
[[noreturn]] void rally_program(Console& c, const DataDir& dir,
                                std::function<bool(const std::string&)> program_present);

// The stake unit of a difficulty: 500, 250, 100.
int stake_unit(int difficulty);
// The whole part of (right / answered x 100); 100 while nothing was answered.
int quote_of(int right, int answered);
// A computer player's chance in percent of answering right; raises a zero
// right or asked count of the rally record to 1 first, as the rule says.
int computer_chance(RallyState& s, int difficulty);

// The German names of the test slots as the board labels them (8 characters).
std::string test_label(const SonderRecord& slot);

}  // namespace zb
