/*
 * Fills the starting records of a rally in memory, one for the rally and one per player; writing
 * them out is the caller's part.
 */
#include "records/layouts.h"

namespace zb {

PlayerRecord new_rally_player(const std::string& name, int difficulty) {
    PlayerRecord p;
    p.name = name;
    p.difficulty = difficulty;
    p.points = Num::literal("2000");
    p.position = Num::literal("8");
    p.section = p.tests_done = Num::literal("0");
    p.quote = Num::literal("100");
    p.right_answers = p.answered = p.place = p.total = Num::literal("0");
    return p;
}

VelixeRecord new_rally(int human_count, int stage_count, int risk_fields_on, int test_selection_mode) {
    VelixeRecord v;
    v.human_count = human_count;
    v.stage_count = stage_count;
    v.risk_fields_on = risk_fields_on;
    v.test_selection_mode = test_selection_mode;
    // A plain number, stored as " 0" with its sign place; the literal counters below are stored as
    // "0" and blanks.
    v.current_player = 0;
    v.pending_test = v.asked_total = v.right_total = v.reserved_count = v.finished_count = Num::literal("0");
    v.stage_number = Num::literal("1");
    return v;
}

}  // namespace zb
