// The start program: title sequence and main menu, the hub from which the
// rally and solo set-ups hand over and the question files are managed.
#pragma once

#include "records/record_file.h"
#include "toolkit/console.h"

namespace zb {

// What the start program keeps between the main menu and its hand-over.
struct StartState {
    DataDir dir;               // where the game's files live
    bool saved_rally = false;  // main menu choice 1 was taken
};

// The five coloured frames, the title and a key.
void title_sequence(Console& c);

// Shows the main menu and returns the choice 1..6.
int main_menu(Console& c);

// The whole start program after its program start: the recovery of
// interrupted saves (recover_file_sets, which also removes stale copies of
// killed writes), the title, then the main menu until a set-up hands over or
// the player ends the game.
void run_start(Console& c, StartState& state);

}  // namespace zb
