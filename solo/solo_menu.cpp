#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "records/draws.h"
#include "records/file_set.h"
#include "solo/solo.h"
#include "tests_a/frame.h"
#include "toolkit/messages.h"
#include "toolkit/toolkit.h"

namespace zb {

namespace {

constexpr unsigned char kPracticeLetter = 154;  // "Ü"

const std::vector<std::string>& menu_texts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t = {" QUIZFRAGEN     "};
        for (int n = 1; n <= kTestCount; ++n) t.emplace_back(test_info(n)->menu_name);
        t.emplace_back(" PROGRAMMENDE   ");
        return t;
    }();
    return texts;
}

SoloTaskRecord& task_record(SoloState& s, int task) { return s.tasks[static_cast<std::size_t>(task - 1)]; }

// The nearest value that a number field of `width` holds as plain number
// text (a sign place and width - 1 digits). Only a file written by hand
// has more; held to this, what the menu shows is what goes back into the
// file, never a number cut to its first digits.
int held_in_field(int value, int width) {
    int most = 1;
    for (int i = 1; i < width; ++i) most *= 10;
    return std::clamp(value, -(most - 1), most - 1);
}

constexpr int kTotalWidth = 6;   // SOLO.DAT `solo_total`
constexpr int kPointsWidth = 5;  // SOLO1.DAT `task_points`

void draw_menu(Console& c, const SoloState& s) {
    c.set_color(0, 7);
    c.clear_screen();
    c.set_color(7, 4);
    draw_box(c, 2, 23, 28, 1);
    c.print_at(3, 25, s.practice() ? cp(" ZORBENTA  ÜBUNGSMODUS") : "   ZORBENTA  S O L O ");
    draw_box(c, 6, 13, 28, s.practice() ? 16 : 15);
    draw_box(c, 6, 48, 21, 3);
    draw_box(c, 13, 48, 21, 3);
    draw_box(c, 20, 48, 21, 1);
    for (int k = 1; k <= kTaskCount; ++k) {
        c.print_at(6 + k, 17, task_menu_text(k));
        c.move_cursor(6 + k, 35);
        c.print_pattern("####", {s.tasks[static_cast<std::size_t>(k - 1)].task_points});
        if (s.done(k)) c.print_at(6 + k, 15, "*");
    }
    if (s.practice()) c.print_at(22, 17, task_menu_text(16));
    c.print_at(7, 52, "GESAMTPUNKTZAHL");
    c.move_cursor(9, 56);
    c.print_pattern("#####", {s.solo.solo_total});
}

// Solo mode: the next task, drawn among those not done and set done at
// once. Returns 0 when the player ends the program ("X").
int deal_task(Console& c, SoloState& s) {
    c.print_at(14, 50, cp("NÄCHSTE RATEAUFGABE"));
    TakenSet taken;
    int first_open = 0;
    for (int k = 1; k <= kTaskCount; ++k) {
        if (s.done(k)) taken.insert(k);
        else if (first_open == 0) first_open = k;
    }
    // The draw is bounded; only a random source that never hits an open
    // task gets past it, and then the first open task is dealt.
    const int k = draw_distinct(c, kTaskCount, taken).value_or(first_open);
    task_record(s, k).task_done = 1;
    c.print_at(16, 49, task_menu_text(k));
    c.print_at(21, 50, cp("BITTE TASTE DRÜCKEN"));
    const KeyValue key = wait_key(c);
    if (key == "X" || key == "x") c.end_program();
    return k;
}

// Tasks 9..15: the solo files for kwelmo5, then kwelmo5. Returns only when
// the files could not be written (after a message); the task then counts
// as not dealt, so a solo game does not lose it.
void hand_over_to_group_b(Console& c, SoloState& s, int task, bool was_done) {
    s.solo.task_number = task;
    SoloRecord solo = s.solo;
    solo.difficulty = s.solo.difficulty.value();
    solo.solo_total = s.solo.solo_total.value();
    FileSet set(s.dir);
    set.put(1, solo);
    // Every number goes as plain number text, and a done flag as 1 or 0:
    // a flag the file held as anything else counted as not done here and
    // is written so.
    std::vector<SoloTaskRecord> tasks;
    for (int k = 1; k <= kTaskCount; ++k) {
        SoloTaskRecord r;
        r.task_points = task_record(s, k).task_points.value();
        r.task_done = s.done(k) ? 1 : 0;
        tasks.push_back(r);
    }
    set.put_all(tasks);
    if (Status st = set.commit(); !st) {
        if (!was_done) task_record(s, task).task_done = 0;
        show_write_failure(c, st.file);
        return;
    }
    c.start_program("KWELMO5.QBC");
}

}  // namespace

bool SoloState::practice() const {
    return !solo.solo_mode.empty() && static_cast<unsigned char>(solo.solo_mode[0]) == kPracticeLetter;
}

bool load_solo_state(const DataDir& dir, SoloState& s) {
    s.dir = dir;
    s.counts = read_record<CountsRecord>(dir, 1);
    s.solo = read_record<SoloRecord>(dir, 1);
    const auto raw = read_records<SoloTaskRecord>(dir, 1, kTaskCount);
    for (std::size_t i = 0; i < s.tasks.size() && i < raw.size(); ++i) s.tasks[i] = raw[i];
    if (const int t = s.solo.solo_total; t != held_in_field(t, kTotalWidth))
        s.solo.solo_total = held_in_field(t, kTotalWidth);
    for (auto& task : s.tasks)
        if (const int p = task.task_points; p != held_in_field(p, kPointsWidth))
            task.task_points = held_in_field(p, kPointsWidth);
    const std::string& mode = s.solo.solo_mode;
    const bool known_mode = mode.size() == 1 && (mode[0] == 'S' || static_cast<unsigned char>(mode[0]) == kPracticeLetter);
    const int d = s.solo.difficulty;
    return known_mode && d >= 1 && d <= 3;
}

const std::string& task_menu_text(int task) {
    const auto& t = menu_texts();
    return t[static_cast<std::size_t>(std::clamp(task, 1, 16) - 1)];
}

void record_task_result(SoloState& s, int task, int score) {
    s.solo.solo_total = held_in_field(s.solo.solo_total.value() + score, kTotalWidth);
    task_record(s, task).task_points = held_in_field(score, kPointsWidth);
}

void run_solo(Console& c, SoloState& s) {
    for (;;) {
        bool all_done = true;
        for (int k = 1; k <= kTaskCount; ++k) all_done = all_done && s.done(k);
        if (!s.practice() && all_done) highscore_list(c, s);
        draw_menu(c, s);
        int task = 0;
        bool was_done = false;
        if (s.practice()) {
            c.print_at(14, 50, cp("BITTE WÄHLEN SIE ! "));
            task = vertical_bar(c, 1, 16, 6, 17, menu_texts());
            if (task == 16) {
                c.set_color(7, 0);
                c.start_program("KWELMO1.EXE");
            }
            was_done = s.done(task);
        } else {
            task = deal_task(c, s);
        }
        s.solo.task_number = task;
        if (task == 1) {
            record_task_result(s, 1, practice_quiz(c, s));
        } else if (task <= 8) {
            const PlayContext ctx{s.difficulty(), PlayMode::kSolo, s.dir, s.counts};
            record_task_result(s, task, play_group_a(c, task - 1, ctx));
        } else {
            hand_over_to_group_b(c, s, task, was_done);
        }
    }
}

}  // namespace zb
