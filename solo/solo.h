// KWELMO4, solo and practice play: one person plays the fifteen tasks
// ("RATEAUFGABE"), the quiz (task 1) and the fourteen special tests (task k
// is test k - 1). Solo mode deals every task once in random order and ends
// in the high-score list; practice mode ("ÜBUNGSMODUS") offers them freely.
#pragma once

#include <array>
#include <string>

#include "records/layouts.h"
#include "records/record_file.h"
#include "toolkit/console.h"

namespace zb {

inline constexpr int kTaskCount = 15;

// The solo state of one run, as read from SOLO.DAT and SOLO1.DAT.
struct SoloState {
    DataDir dir;
    SoloRecord solo;                                 // mode letter, name, difficulty, total, task
    std::array<SoloTaskRecord, kTaskCount> tasks{};  // task k at [k - 1]
    CountsRecord counts;                             // DATEN.DAT

    bool practice() const;  // mode letter "Ü"
    int difficulty() const { return solo.difficulty; }
    bool done(int task) const { return tasks[static_cast<std::size_t>(task - 1)].task_done == 1; }
};

// Reads DATEN.DAT, SOLO.DAT and SOLO1.DAT. False, with nothing changed on
// disk, when SOLO.DAT holds no solo game: missing or blank, a mode letter
// other than "S" and "Ü", or a difficulty outside 1..3 (the program then
// says so and goes back to the start program rather than guess). Missing
// SOLO1.DAT records read as 0 points, not done; a done flag other than 1
// counts as not done. A total or task points with more digits than their
// field holds as plain number text are held to the nearest it holds.
bool load_solo_state(const DataDir& dir, SoloState& s);

// The 16-character menu text of task 1..15, or of 16 " PROGRAMMENDE   ".
const std::string& task_menu_text(int task);

// The solo program after its start: the menu loop until the program hands
// over to kwelmo5 (tasks 9..15), goes back to kwelmo1 (" PROGRAMMENDE   ",
// the end of a solo game) or ends ("X" at a dealt task). Never returns.
[[noreturn]] void run_solo(Console& c, SoloState& s);

// The solo test end: the score is added to the total and becomes the
// task's points (an earlier result of the task is replaced); both held to
// what their fields hold.
void record_task_result(SoloState& s, int task, int score);

// Task 1: ten quiz questions, 200 points each right answer; returns the
// points (the caller records them as the task's result).
int practice_quiz(Console& c, SoloState& s);

// The end of a solo game: the summary, the high-score list of the
// player's difficulty with the total sorted in, the list stored together
// with the blanked solo files, then kwelmo1. Never returns.
[[noreturn]] void highscore_list(Console& c, SoloState& s);

}  // namespace zb
