// The set-ups and the question-file management of the start program.
#pragma once

#include <optional>
#include <string_view>

#include "records/fields.h"
#include "start/main_menu.h"

namespace zb {

// Rally set-up (or, with state.saved_rally, only the special-test choice);
// writes the rally files, checks the question file and starts the rally
// program. Returns only when a state file could not be written (after a
// German message), so that the main menu comes back.
void rally_setup(Console& c, StartState& state);

// Solo set-up with mode letter 'S' or 'Ü' (byte 154); writes SOLO.DAT and
// SOLO1.DAT, checks the question file and starts the solo program. Returns
// only after a failed write.
void solo_setup(Console& c, StartState& state, char mode_letter);

// The management menu and its editors; returns to the main menu.
void file_management(Console& c, StartState& state);

// The count a player typed on the data screen (DATENSATZ) as it is stored:
// plain number text of the number typed (nothing typed gives 0); nullopt
// when that text does not fit the five bytes of a count field.
std::optional<Num> typed_count(std::string_view typed);

// Before every hand-over: when fewer than 50 of the questions in use are
// still open, opens them all again. Shows its waiting screen. Returns false
// (after a German message) when QUIZ.DAT could not be written.
bool question_file_check(Console& c, const DataDir& dir);

// Shows a German message that a file could not be written and waits for a key.
void report_write_failure(Console& c, const std::string& file_name);

}  // namespace zb
