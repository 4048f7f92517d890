// The seven group-B tests, played by kwelmo3 (for the rally) and kwelmo5
// (for solo play), one code base. Each test clears the screen, plays one
// game for one player, shows its own result screen, waits for its key and
// returns the score; the program around it (group_b_program.h) reads the
// state, picks the test and hands the result back.
#pragma once

#include "records/record_file.h"
#include "toolkit/console.h"

namespace zb {

// Which program the tests run in; the only visible difference inside a
// test is Lettrix's (see lettrix.cpp).
enum class GroupBMode { kRally, kSolo };

// The run context every test is entered with.
struct GroupBContext {
    int difficulty = 2;    // 1 "SCHWER", 2 "MITTEL", 3 "LEICHT"; always 1..3
    int block_count = 0;   // DATEN.DAT field 3: 30-word blocks of LETTRIX.DAT
    int person_count = 0;  // DATEN.DAT field 4: persons of WHO.DAT
    GroupBMode mode = GroupBMode::kRally;
    DataDir dir;           // where the data files lie
};

using GroupBTest = int (*)(Console&, const GroupBContext&);

int play_lettrix(Console& c, const GroupBContext& ctx);
int play_labyrinth(Console& c, const GroupBContext& ctx);
int play_whos_who(Console& c, const GroupBContext& ctx);
int play_mosquito(Console& c, const GroupBContext& ctx);
int play_grab_it(Console& c, const GroupBContext& ctx);
int play_wortshake(Console& c, const GroupBContext& ctx);
int play_flash(Console& c, const GroupBContext& ctx);

}  // namespace zb
