// The turns of the rally: passing the turn, its dispatch, a person's quiz
// turn with the stake choice, the risk fields, a computer player's drawn
// question and the special tests with the hand-over to the group-B program.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "rally/rally.h"
#include "records/draws.h"
#include "records/file_set.h"
#include "records/questions.h"
#include "tests_a/frame.h"
#include "toolkit/messages.h"
#include "toolkit/toolkit.h"

namespace zb {

Step finish(Console& c, RallyState& s);
Step stage_end(Console& c, RallyState& s);

namespace {

constexpr int kMaxValue = 999999;  // the widest number a player field holds
constexpr int kMaxCount = 999;     // the widest count a 4-place field holds

// 1 .. n for n >= 1: the whole part of (random_unit x n) + 1.
int draw_in(Console& c, int n) { return draw_number(c, n).value_or(1); }

void add_points(PlayerRecord& pl, long long amount) {
    pl.points = static_cast<int>(std::clamp(pl.points + amount, -static_cast<long long>(kMaxValue),
                                            static_cast<long long>(kMaxValue)));
}

void count_up(Num& n) { n = std::min(n + 1, kMaxCount); }

void key_prompt(Console& c, int row, int col) {
    c.print_at(row, col, cp("BITTE TASTE DRÜCKEN ..."));
    wait_key(c);
}

[[noreturn]] void quit(Console& c) {
    c.set_color(7, 0);
    c.clear_screen();
    c.end_program();
}

bool is_quit_key(const KeyValue& k) { return k == "X" || k == "x"; }

// ---- the question ------------------------------------------------------

enum class Draw { kDrawn, kNone, kReopenFailed };

// A free question of QUIZ.DAT records 1 .. question_count, drawn as the
// rule draws it (again while the mark is "J"). A record the count names
// but the file does not hold counts as used, so it is drawn again and
// never shown blank. When no record in use is free any more, all their
// marks are opened again, as the start program's question check does
// before every hand-over, and the draw goes on; when there is no record
// at all (count 0, no file) there is no question.
Draw draw_free_question(Console& c, const RallyState& s, Drawn<QuizRecord>& out) {
    const RecordFile quiz = file_of<QuizRecord>(s.dir);
    const int count = s.counts.question_count;
    const int present = std::min(count, quiz.record_count());
    if (present < 1) return Draw::kNone;
    std::vector<std::string> raw = quiz.read_range(1, present);
    auto is_free = [&](int n) { return n <= present && raw[static_cast<std::size_t>(n - 1)][0] != 'J'; };
    if (std::none_of(raw.begin(), raw.end(), [](const std::string& r) { return r[0] != 'J'; })) {
        std::vector<std::pair<int, std::string>> batch;
        for (int i = 0; i < present; ++i) {
            raw[static_cast<std::size_t>(i)][0] = 'N';
            batch.emplace_back(i + 1, raw[static_cast<std::size_t>(i)]);
        }
        if (!quiz.write_batch(batch)) return Draw::kReopenFailed;
    }
    for (int tries = 0; tries < kMaxTries; ++tries) {
        const int n = draw_in(c, count);
        if (is_free(n)) {
            out = {n, decode<QuizRecord>(raw[static_cast<std::size_t>(n - 1)])};
            return Draw::kDrawn;
        }
    }
    return Draw::kNone;  // only a broken random source gets here
}

// No question can be asked: a notice in the message box and the turn goes
// on; X ends the program here as at the answer prompt, so a rally without
// questions can still be left.
Step no_question(Console& c, Draw why) {
    c.set_color(0, 7);
    if (why == Draw::kReopenFailed) {
        c.print_at(14, 42, "DIE DATEI QUIZ.DAT KANN NICHT");
        c.print_at(15, 42, "GESCHRIEBEN WERDEN.");
    } else {
        c.print_at(14, 42, "IN QUIZ.DAT GIBT ES KEINE FRAGEN.");
    }
    c.print_at(16, 42, cp("DER ZUG GEHT AN DEN NÄCHSTEN SPIELER."));
    c.print_at(19, 45, cp("BITTE TASTE DRÜCKEN ..."));
    if (is_quit_key(wait_key(c))) quit(c);
    clear_message_box(c);
    return Step::kNextTurn;
}

void choose_stake(Console& c, RallyState& s, int p) {
    PlayerRecord& pl = s.player(p);
    TurnValues& t = s.turn;
    if (pl.section != 6) t.risk_column = pl.position + draw_in(c, 15) - 1;
    t.stake_unit = stake_unit(pl.difficulty);
    t.stake = 0;
    c.set_color(7, 0);
    c.print_at(21, 3, " " + fit(pl.name, 7) + cp("- BITTE WÄHLEN SIE ... "));
    const bool warn = s.rally.risk_fields_on == 1 && pl.section != 6;
    const HighlightHook show_stake = [&](int sel) {
        c.set_color(0, 7);
        c.print_at(22, 23, "PUNKTE");
        c.move_cursor(22, 30);
        c.print_pattern(" #### ", {static_cast<long long>(sel - 1) * t.stake_unit});
        if (warn && pl.position + sel == t.risk_column) {
            c.set_color(23, 4);
            c.print_at(22, 23, "RISIKO");
        }
    };
    for (;;) {
        t.steps = horizontal_bar(c, 1, 5, 22, 4, 2, {" 1 ", " 2 ", " 3 ", " 4 ", " 5 "}, show_stake);
        t.stake = (t.steps - 1) * t.stake_unit;
        // One field costs nothing and is always allowed, whatever the points.
        if (t.steps == 1 || t.stake <= pl.points) break;
        c.beep();
        c.set_color(4, 7);
        c.print_at(22, 2, cp(" SIE HABEN HIERFÜR ZUWENIG PUNKTE."));
        wait_key(c);
        c.print_at(22, 3, std::string(33, ' '));
    }
    c.set_color(0, 7);
}

// The stake choice comes before every line from the second to the ninth
// that begins with "(A" (a record with two such lines asks twice, and the
// second choice counts); a question without such a line gets its stake
// before its last line, so no question is answered on the stake of an
// earlier one.
bool opens_options(const std::string& line) { return line.rfind("(A", 0) == 0; }

bool has_options_line(const QuizRecord& q) {
    return std::any_of(std::begin(q.lines) + 1, std::begin(q.lines) + 9, opens_options);
}

Step quiz_turn(Console& c, RallyState& s) {
    const int p = s.current();
    PlayerRecord& pl = s.player(p);
    Drawn<QuizRecord> q;
    if (const Draw d = draw_free_question(c, s, q); d != Draw::kDrawn) return no_question(c, d);
    c.set_color(0, 7);
    c.print_at(12, 40, fit(q.record.lines[0], 40));
    const bool options = has_options_line(q.record);
    for (int i = 1; i <= 9; ++i) {
        if (i <= 8 ? opens_options(q.record.lines[i]) : !options) choose_stake(c, s, p);
        c.print_at(12 + i, 40, fit(q.record.lines[i], 40));
    }
    c.set_color(7, 0);
    c.print_at(22, 40, " IHRE ANTWORT BITTE:  < > ");
    char answer = 0;
    while (answer == 0) {
        const KeyValue k = wait_key(c);
        if (is_quit_key(k)) quit(c);
        const char ch = k.size() == 1 ? k[0] : 0;
        if (ch >= 'a' && ch <= 'd') answer = static_cast<char>(ch - 'a' + 'A');
        else if (ch >= 'A' && ch <= 'D') answer = ch;
        else c.beep();
    }
    count_up(s.rally.asked_total);
    count_up(pl.answered);
    if (q.record.answer.empty() || answer != q.record.answer[0]) {
        add_points(pl, -s.turn.stake);
        pl.quote = quote_of(pl.right_answers, pl.answered);
        c.print_at(22, 40, " DIE ANTWORT IST LEIDER FALSCH.");
        s.turn.answer_wrong = true;
    } else {
        count_up(s.rally.right_total);
        count_up(pl.right_answers);
        pl.quote = quote_of(pl.right_answers, pl.answered);
        c.print_at(22, 40, " DIE ANTWORT IST RICHTIG.");
        // The mark only keeps the question from coming again; the turn goes
        // on the same when it cannot be stored.
        (void)file_of<QuizRecord>(s.dir).write_in_place(q.number, 0, "J");
        move_player(c, s, p, s.turn.steps);
    }
    show_status_line(c, s, p);
    wait_key(c);
    clear_message_box(c);
    if (pl.position == kFinishColumn) return Step::kFinish;
    if (s.turn.answer_wrong) {
        s.turn.answer_wrong = false;
        return Step::kNextTurn;
    }
    if (s.rally.risk_fields_on == 0) return Step::kNextTurn;
    return Step::kRiskCheck;
}

// ---- risk fields -------------------------------------------------------

Step risk_check(Console& c, RallyState& s) {
    PlayerRecord& pl = s.player(s.current());
    if (pl.section == 6) s.turn.risk_column = 69 + draw_in(c, 10) - 1;
    return pl.position == s.turn.risk_column ? Step::kRiskEvent : Step::kNextTurn;
}

// Another player than p: drawn again while it is p (bounded; a random
// source that only ever names p gets the next player).
int other_player(Console& c, int p) {
    for (int tries = 0; tries < kMaxTries; ++tries)
        if (const int o = draw_in(c, kPlayers); o != p) return o;
    return p % kPlayers + 1;
}

void short_status(Console& c, const RallyState& s, int p) {
    c.set_color(14, 1);
    c.move_cursor(11 + p, 9);
    c.print_pattern("   PUNKTE #####  ", {s.player(p).points.value()});
}

void erase_marker(Console& c, const RallyState& s, int p) {
    const PlayerRecord& pl = s.player(p);
    if (pl.position > kStartColumn && pl.position < kFinishColumn) {
        c.set_color(0, pl.section + 1);
        c.print_at(2 + p, pl.position, std::string(1, static_cast<char>(176)));
    } else if (pl.position == kFinishColumn) {
        c.set_color(0, 7);
        c.print_at(2 + p, pl.position, " ");
    }
}

Step risk_event(Console& c, RallyState& s) {
    const int p = s.current();
    PlayerRecord& pl = s.player(p);
    c.set_color(20, 7);
    c.print_at(14, 53, " R I S I K O ");
    // Event 6 is void while the partner stands off the fields and is drawn
    // again; eleven events need no partner, and a bound keeps a broken
    // random source from spinning here.
    int e = 0;
    int o = 0;
    for (int tries = 0; tries < kMaxTries && e == 0; ++tries) {
        e = draw_in(c, 12);
        if (e == 6) {
            o = other_player(c, p);
            if (s.player(o).position < 9) e = 0;
        }
    }
    c.set_color(0, 7);
    switch (e) {
        case 1:
        case 2:
        case 3:
        case 4: {
            const int n = draw_in(c, 5);
            if (e <= 2) {
                c.print_at(16, 40, cp("   SIE DÜRFEN UM") + plain_number(n) + cp(" FELDER VORRÜCKEN."));
                move_player(c, s, p, n);
            } else {
                c.print_at(16, 40, cp("SIE MÜSSEN LEIDER UM") + plain_number(n) + cp(" FELDER ZURÜCK."));
                move_player(c, s, p, -n);
            }
            break;
        }
        case 5: {
            o = other_player(c, p);
            c.print_at(16, 40, "  SIE TAUSCHEN MIT " + fit(s.player(o).name, 7));
            c.print(" DIE PUNKTE.");
            const Num mine = pl.points;
            pl.points = s.player(o).points.value();
            s.player(o).points = mine.value();
            short_status(c, s, p);
            short_status(c, s, o);
            break;
        }
        case 6: {
            PlayerRecord& other = s.player(o);
            c.print_at(16, 40, " SIE TAUSCHEN MIT " + fit(other.name, 7));
            c.print(" DEN PLATZ.");
            erase_marker(c, s, p);
            erase_marker(c, s, o);
            const int pos = pl.position;
            pl.position = other.position.value();
            other.position = pos;
            pl.section = section_of(pl.position);
            other.section = section_of(other.position);
            c.set_color(7, 0);
            for (const int who : {p, o})
                if (s.player(who).position > kStartColumn)
                    c.print_at(2 + who, s.player(who).position, std::string(1, static_cast<char>(1)));
            break;
        }
        case 7:
        case 8: {
            const int n = draw_in(c, 10) * pl.difficulty * 100;
            c.print_at(16, 40, "SIE BEKOMMEN" + plain_number(n) + " PUNKTE GESCHENKT.");
            add_points(pl, n);
            short_status(c, s, p);
            break;
        }
        case 9:
        case 10: {
            const int n = (draw_in(c, 10) + 9) / pl.difficulty * 100;
            c.print_at(16, 40, "SIE BEKOMMEN" + plain_number(n) + " PUNKTE ABGEZOGEN.");
            // Never below 0, and a player already below 0 loses nothing more
            // rather than being lifted to 0 by a loss.
            pl.points = std::max(pl.points - n, std::min(pl.points.value(), 0));
            short_status(c, s, p);
            break;
        }
        case 11:
        case 12:
            c.print_at(16, 40, cp("    SIE DÜRFEN EINE WEITERE FRAGE"));
            c.print_at(17, 40, "    BEANTWORTEN.");
            key_prompt(c, 19, 45);
            clear_message_box(c);
            return Step::kQuizTurn;
        default:
            return Step::kNextTurn;  // no event could be drawn
    }
    key_prompt(c, 19, 45);
    c.set_color(0, 7);
    for (int row = 14; row <= 19; ++row) c.print_at(row, 40, std::string(38, ' '));
    return pl.position == kFinishColumn ? Step::kFinish : Step::kNextTurn;
}

// ---- computer players --------------------------------------------------

Step computer_turn(Console& c, RallyState& s) {
    const int p = s.current();
    PlayerRecord& pl = s.player(p);
    TurnValues& t = s.turn;
    t.stake_unit = stake_unit(pl.difficulty);
    int d = std::min(draw_in(c, 5) + pl.difficulty, 6);
    // Down from d - 1 until the stake is covered; one field costs nothing
    // and is the lowest bet, also for a player whose points fell below 0.
    do {
        --d;
        t.stake = (d - 1) * t.stake_unit;
    } while (t.stake > pl.points && d > 1);
    t.steps = d;
    const int chance = computer_chance(s, pl.difficulty);
    const int r = draw_in(c, 100);
    count_up(pl.answered);
    if (r > chance) {
        add_points(pl, -t.stake);
    } else {
        count_up(pl.right_answers);
        move_player(c, s, p, t.steps);
    }
    pl.quote = quote_of(pl.right_answers, pl.answered);
    show_status_line(c, s, p);
    return pl.position == kFinishColumn ? Step::kFinish : Step::kNextTurn;
}

// ---- special tests -----------------------------------------------------

// The group-B program is missing or the state cannot be handed to it: the
// test scores 0 and the turn passes on in this run.
Step group_b_not_played(Console& c, const RallyState& s) {
    draw_rally_screen(c, s);
    return Step::kNextTurn;
}

Step hand_over_to_group_b(Console& c, RallyState& s) {
    const std::string program = "KWELMO3.QBC";
    if (!s.program_present(program)) {
        clear_message_box(c);
        c.print_at(14, 42, cp("DAS PROGRAMM FÜR DIESE SONDERPRÜFUNG"));
        c.print_at(15, 42, "(KWELMO3) FEHLT.");
        c.print_at(17, 42, "SIE ERHALTEN DAHER 0 PUNKTE.");
        key_prompt(c, 22, 45);
        return group_b_not_played(c, s);
    }
    if (const Status st = save_rally_state(s); !st) {
        show_write_failure(c, st.file);
        return group_b_not_played(c, s);
    }
    c.start_program(program);
}

// The special test of player p: the introduction, then the computer
// player's drawn result or the test itself (group A here, group B by the
// hand-over), then the test end. Returns the step that follows.
Step run_special_test(Console& c, RallyState& s, int p, const std::string& test_name, int test_number) {
    PlayerRecord& pl = s.player(p);
    show_rally_introduction(c, pl.name);
    if (s.is_computer(p)) {
        add_points(pl, show_computer_result(c, pl.difficulty));
        draw_rally_screen(c, s);
        clear_message_box(c);
        return Step::kNextTurn;
    }
    const int test = test_to_play(test_number);
    s.rally.pending_test = test;
    show_rally_test_name(c, test_name);
    if (played_elsewhere(test)) return hand_over_to_group_b(c, s);
    const PlayContext ctx{pl.difficulty, PlayMode::kRally, s.dir, s.counts};
    add_points(pl, s.play_test(c, test, ctx));
    draw_rally_screen(c, s);
    return Step::kNextTurn;
}

// A turn that begins in the section of a due test plays that section's
// test of the stage's list instead of a quiz turn.
Step special_test_turn(Console& c, RallyState& s) {
    const int p = s.current();
    const PlayerRecord& pl = s.player(p);
    const SonderRecord& slot = s.tests[static_cast<std::size_t>(std::clamp(pl.tests_done.value(), 1, kSlots) - 1)];
    return run_special_test(c, s, p, slot.test_name, slot.test_number);
}

// ---- passing and dispatching the turn -----------------------------------

Step next_turn(RallyState& s) {
    // Six passes reach every player once; the places were checked against
    // the finished count at the start, so the count reaches 6 exactly when
    // nobody is left to play.
    for (int i = 0; i < kPlayers; ++i) {
        s.rally.current_player = s.current() % kPlayers + 1;
        if (s.rally.finished_count >= kPlayers) return Step::kStageEnd;
        if (s.player(s.current()).place == 0) return Step::kPlayTurn;
    }
    return Step::kStageEnd;
}

Step play_turn(RallyState& s) {
    const int p = s.current();
    PlayerRecord& pl = s.player(p);
    const int k = pl.section;
    if (k >= 1 && k <= kSlots && pl.tests_done == k - 1) {
        pl.tests_done = k;
        return Step::kSpecialTest;
    }
    return s.is_computer(p) ? Step::kComputerTurn : Step::kQuizTurn;
}

}  // namespace

int stake_unit(int difficulty) {
    switch (difficulty) {
        case 1: return 500;
        case 2: return 250;
        default: return 100;
    }
}

int quote_of(int right, int answered) {
    if (answered <= 0) return 100;
    return static_cast<int>(static_cast<long long>(right) * 100 / answered);
}

int computer_chance(RallyState& s, int difficulty) {
    if (s.rally.right_total == 0) s.rally.right_total = 1;
    if (s.rally.asked_total == 0) s.rally.asked_total = 1;
    const long long rate = 50LL * s.rally.right_total / s.rally.asked_total;
    return static_cast<int>(rate) + 40 - 10 * difficulty;
}

Step run_step(Console& c, RallyState& s, Step step) {
    switch (step) {
        case Step::kNextTurn: return next_turn(s);
        case Step::kPlayTurn: return play_turn(s);
        case Step::kQuizTurn: return quiz_turn(c, s);
        case Step::kComputerTurn: return computer_turn(c, s);
        case Step::kSpecialTest: return special_test_turn(c, s);
        case Step::kRiskCheck: return risk_check(c, s);
        case Step::kRiskEvent: return risk_event(c, s);
        case Step::kFinish: return finish(c, s);
        case Step::kStageEnd: return stage_end(c, s);
    }
    return Step::kNextTurn;
}

void run_rally(Console& c, RallyState& s, Step first) {
    draw_rally_screen(c, s);
    Step step = first;
    for (;;) step = run_step(c, s, step);
}

void rally_program(Console& c, const DataDir& dir, std::function<bool(const std::string&)> program_present) {
    recover_file_sets(dir);
    RallyState s;
    if (const std::string bad = load_rally(dir, s); !bad.empty()) {
        report_unreadable_state(c, bad);
        c.set_color(7, 0);
        c.clear_screen();
        c.end_program();
    }
    s.program_present = std::move(program_present);
    run_rally(c, s);
}

}  // namespace zb
