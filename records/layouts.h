// The state files that carry the game from one program to the next. Field
// names, widths and order are the files' own; every program reads and writes
// them through these layouts (fields.h).
#pragma once

#include <string>

#include "records/fields.h"

namespace zb {

// VELIXE.DAT, record 1: the rally as a whole.
struct VelixeRecord {
    static constexpr const char* kFile = "VELIXE.DAT";
    static constexpr int kLength = 33;
    Num human_count, stage_count, risk_fields_on, test_selection_mode, current_player, pending_test,
        asked_total, right_total, reserved_count, finished_count, stage_number;
    template <class F>
    void fields(F&& f) {
        f(3, human_count); f(3, stage_count); f(3, risk_fields_on); f(3, test_selection_mode);
        f(2, current_player); f(3, pending_test); f(4, asked_total); f(4, right_total);
        f(4, reserved_count); f(2, finished_count); f(2, stage_number);
    }
};

// SPIELER.DAT, records 1..6: the six rally players.
struct PlayerRecord {
    static constexpr const char* kFile = "SPIELER.DAT";
    static constexpr int kLength = 45;
    std::string name;
    Num difficulty, points, position, section, tests_done, quote, right_answers, answered, place, total;
    template <class F>
    void fields(F&& f) {
        f(7, name); f(3, difficulty); f(7, points); f(3, position); f(2, section); f(2, tests_done);
        f(4, quote); f(4, right_answers); f(4, answered); f(2, place); f(7, total);
    }
};

// A player as the set-up of a new rally writes him: 2000 points on the start
// field, rate 100, everything else 0, with the fixed values as the literal
// texts "2000", "8", "100", "0". The rally program gives the per-stage
// fields these values again at the start of every stage.
PlayerRecord new_rally_player(const std::string& name, int difficulty);

// The rally record of a new rally: the choices as plain number text, player
// 0 to move, stage "1", the counters "0".
VelixeRecord new_rally(int human_count, int stage_count, int risk_fields_on, int test_selection_mode);

// SONDER.DAT, records 1..5: the rally's special tests in the order chosen.
struct SonderRecord {
    static constexpr const char* kFile = "SONDER.DAT";
    static constexpr int kLength = 19;
    std::string test_name;  // as in the test list, e.g. " DOMINO         "
    Num test_number;
    template <class F>
    void fields(F&& f) { f(16, test_name); f(3, test_number); }
};

// SOLO.DAT, record 1: the solo player.
struct SoloRecord {
    static constexpr const char* kFile = "SOLO.DAT";
    static constexpr int kLength = 21;
    std::string solo_mode;  // "S" or "Ü" (byte 154)
    std::string name;
    Num difficulty, solo_total, task_number;
    template <class F>
    void fields(F&& f) { f(2, solo_mode); f(7, name); f(3, difficulty); f(6, solo_total); f(3, task_number); }
};

// The first four fields of SOLO.DAT, written by the solo test program as
// 18-byte records so that the task number behind them stays as it was.
struct SoloHeadRecord {
    static constexpr const char* kFile = "SOLO.DAT";
    static constexpr int kLength = 18;
    std::string solo_mode;
    std::string name;
    Num difficulty, solo_total;
    template <class F>
    void fields(F&& f) { f(2, solo_mode); f(7, name); f(3, difficulty); f(6, solo_total); }
};

// SOLO1.DAT, records 1..15: task 1 is the quiz, task k the special test k - 1.
struct SoloTaskRecord {
    static constexpr const char* kFile = "SOLO1.DAT";
    static constexpr int kLength = 7;
    Num task_points, task_done;
    template <class F>
    void fields(F&& f) { f(5, task_points); f(2, task_done); }
};

// DATEN.DAT, record 1: how many records of each question file are in use.
struct CountsRecord {
    static constexpr const char* kFile = "DATEN.DAT";
    static constexpr int kLength = 20;
    Num question_count, term_count, block_count, person_count;
    template <class F>
    void fields(F&& f) { f(5, question_count); f(5, term_count); f(5, block_count); f(5, person_count); }
};

}  // namespace zb
