#include "tests_b/group_b_program.h"

#include <algorithm>
#include <type_traits>

#include "toolkit/messages.h"
#include "toolkit/toolkit.h"

namespace zb {

namespace {

constexpr int kPlayers = 6;
constexpr int kTasks = 15;

// Every number field as plain number text of its value: the hand-back
// rewrites each number it read in that one form (a "5" becomes " 5"). A
// number whose digits fill its field ("9999" in four bytes) has no room for
// the sign place: it goes back as it was read rather than cut to " 999".
template <class R>
R with_plain_numbers(R record) {
    record.fields([](int width, auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, Num>) {
            const Num plain(field.value());
            if (static_cast<int>(plain.text().size()) <= width) field = plain;
        }
    });
    return record;
}

// "" when the file holds all `records` records of layout R, else the
// notice that it is missing or short.
template <class R>
std::vector<std::string> incomplete(const DataDir& dir, int records) {
    const auto size = file_of<R>(dir).read_all().size();
    if (size >= static_cast<std::size_t>(R::kLength) * static_cast<std::size_t>(records)) return {};
    return {std::string("DIE DATEI ") + R::kFile + " FEHLT ODER IST UNVOLLST" + cp("Ä") + "NDIG.",
            "DIE SONDERPR" + cp("Ü") + "FUNG WIRD NICHT GESPIELT."};
}

int clamp_difficulty(int d) { return std::clamp(d, 1, 3); }

std::vector<std::string> read_rally(const DataDir& dir, GroupBRun& run) {
    if (auto problem = incomplete<VelixeRecord>(dir, 1); !problem.empty()) return problem;
    if (auto problem = incomplete<PlayerRecord>(dir, kPlayers); !problem.empty()) return problem;
    run.velixe = read_record<VelixeRecord>(dir, 1);
    run.players = read_records<PlayerRecord>(dir, 1, kPlayers);
    run.state_number = run.velixe.pending_test;
    run.slot = run.velixe.current_player;
    // Only a person plays a test (players 1 .. human_count); a computer
    // player's result is drawn by the rally program, which never hands over.
    if (run.slot < 1 || run.slot > std::min<int>(kPlayers, run.velixe.human_count))
        return {"IN VELIXE.DAT IST KEIN MENSCHLICHER SPIELER AM ZUG.",
                "DIE SONDERPR" + cp("Ü") + "FUNG WIRD NICHT GESPIELT."};
    run.difficulty = clamp_difficulty(run.players[static_cast<std::size_t>(run.slot - 1)].difficulty);
    return {};
}

void book_rally(GroupBRun& run, int score) {
    Num& points = run.players[static_cast<std::size_t>(run.slot - 1)].points;
    points = fit_field(static_cast<long long>(points.value()) + score, 7);
}

void stage_rally(const GroupBRun& run, FileSet& set) {
    set.put(1, with_plain_numbers(run.velixe));
    std::vector<PlayerRecord> players;
    for (const auto& p : run.players) players.push_back(with_plain_numbers(p));
    set.put_all(players);
}

std::vector<std::string> read_solo(const DataDir& dir, GroupBRun& run) {
    if (auto problem = incomplete<SoloRecord>(dir, 1); !problem.empty()) return problem;
    if (auto problem = incomplete<SoloTaskRecord>(dir, kTasks); !problem.empty()) return problem;
    run.solo = read_record<SoloRecord>(dir, 1);
    run.tasks = read_records<SoloTaskRecord>(dir, 1, kTasks);
    run.state_number = run.solo.task_number;
    run.slot = run.state_number;
    if (run.slot < 1 || run.slot > kTasks)
        return {"IN SOLO.DAT STEHT KEINE AUFGABE VON 1 BIS 15.",
                "DIE SONDERPR" + cp("Ü") + "FUNG WIRD NICHT GESPIELT."};
    run.difficulty = clamp_difficulty(run.solo.difficulty);
    return {};
}

// The score adds to the total and replaces what the task held before.
void book_solo(GroupBRun& run, int score) {
    run.solo.solo_total = fit_field(static_cast<long long>(run.solo.solo_total.value()) + score, 6);
    run.tasks[static_cast<std::size_t>(run.slot - 1)].task_points = fit_field(score, 5);
}

// SOLO.DAT goes back as its first four fields only, so the task number
// behind them stays byte for byte what the solo program wrote.
void stage_solo(const GroupBRun& run, FileSet& set) {
    SoloHeadRecord head;
    head.solo_mode = run.solo.solo_mode;
    head.name = run.solo.name;
    head.difficulty = run.solo.difficulty;
    head.solo_total = run.solo.solo_total;
    set.put(1, with_plain_numbers(head));
    std::vector<SoloTaskRecord> tasks;
    for (const auto& t : run.tasks) tasks.push_back(with_plain_numbers(t));
    set.put_all(tasks);
}

const GroupBModeRow kModes[] = {
    {GroupBMode::kRally, "KWELMO2.QBC", 0, false, read_rally, book_rally, stage_rally},
    {GroupBMode::kSolo, "KWELMO4.QBC", 1, true, read_solo, book_solo, stage_solo},
};

struct NumberedTest {
    int number;
    GroupBTest play;
};

const NumberedTest kTests[] = {
    {8, play_lettrix},  {9, play_labyrinth}, {10, play_whos_who}, {11, play_mosquito},
    {12, play_grab_it}, {13, play_wortshake}, {14, play_flash},
};

}  // namespace

int fit_field(long long value, int width) {
    long long limit = 1;
    for (int i = 1; i < width; ++i) limit *= 10;
    return static_cast<int>(std::clamp(value, -(limit - 1), limit - 1));
}

const GroupBModeRow& mode_row(GroupBMode mode) {
    for (const auto& row : kModes)
        if (row.mode == mode) return row;
    return kModes[0];
}

GroupBTest test_for_number(int test_number) {
    for (const auto& t : kTests)
        if (t.number == test_number) return t.play;
    return play_lettrix;
}

int play_group_b_test(Console& c, const GroupBContext& ctx, int test_number) {
    return test_for_number(test_number)(c, ctx);
}

void show_group_b_notice(Console& c, const std::vector<std::string>& lines) {
    new_screen(c, 0, 7, 7, 4);
    const int height = static_cast<int>(lines.size()) + 2;
    draw_box(c, 9, 10, 58, height);
    for (std::size_t i = 0; i < lines.size(); ++i) c.print_at(10 + static_cast<int>(i), 12, lines[i]);
    c.print_at(9 + height, 12, cp("BITTE TASTE DRÜCKEN ..."));
    wait_key(c);
}

void run_group_b(Console& c, GroupBMode mode, const DataDir& dir, const GroupBPlayer& play) {
    const GroupBModeRow& row = mode_row(mode);
    recover_file_sets(dir);
    GroupBRun run;
    run.counts = read_record<CountsRecord>(dir, 1);
    if (const auto problem = row.read_state(dir, run); !problem.empty()) {
        show_group_b_notice(c, problem);
        c.start_program(row.caller);
    }
    GroupBContext ctx;
    ctx.difficulty = run.difficulty;
    ctx.block_count = run.counts.block_count;
    ctx.person_count = run.counts.person_count;
    ctx.mode = mode;
    ctx.dir = dir;
    const int score = play(c, ctx, run.state_number - row.number_offset);
    row.book_score(run, score);
    FileSet set(dir);
    row.stage_files(run, set);
    if (const Status st = set.commit(); !st) {
        // The caller would go on from the files as they were, without this
        // score: the game ends here instead, the files still whole.
        show_write_failure(c, st.file);
        c.end_program();
    }
    c.start_program(row.caller);
}

}  // namespace zb
