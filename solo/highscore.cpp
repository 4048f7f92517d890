#include <string>
#include <utility>
#include <vector>

#include "records/file_set.h"
#include "records/highscores.h"
#include "solo/solo.h"
#include "toolkit/messages.h"
#include "toolkit/toolkit.h"

namespace zb {

namespace {

struct Entry {
    std::string name;  // as stored: the name and one space
    int points = 0;
    std::string date;
};

void draw_summary(Console& c, const SoloState& s) {
    // Cleared in the frame's colour, not in whatever the last task left
    // (Würfelpoker ends in blue, the quiz in black): the two rows below the
    // frame look as they do after a start from kwelmo5.
    new_screen(c, 0, 7, 0, 7);
    draw_box(c, 1, 1, 78, 21);
    c.set_color(0, 3);
    draw_box(c, 2, 2, 46, 16);
    c.set_color(0, 5);
    draw_box(c, 2, 52, 26, 16);
    c.set_color(7, 5);
    for (int k = 1; k <= kTaskCount; ++k) {
        c.print_at(2 + k, 53, task_menu_text(k));
        c.move_cursor(2 + k, 73);
        c.print_pattern("####", {s.tasks[static_cast<std::size_t>(k - 1)].task_points});
    }
    c.print_at(18, 54, "GESAMTPUNKTZAHL");
    c.move_cursor(18, 72);
    c.print_pattern("#####", {s.solo.solo_total});
    c.set_color(7, 0);
    c.print_at(3, 11, " H I G H S C O R E L I S T E ");
    c.print_at(5, 5, " PLATZ  NAME       PUNKTZAHL   DATUM      ");
}

// Highest first; neighbours swap only when the lower one has strictly
// more points, so a new total equal to a stored one stays below it.
void sort_entries(std::vector<Entry>& e) {
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (std::size_t i = 0; i + 1 < e.size(); ++i) {
            if (e[i + 1].points > e[i].points) {
                std::swap(e[i], e[i + 1]);
                swapped = true;
            }
        }
    }
}

}  // namespace

void highscore_list(Console& c, SoloState& s) {
    draw_summary(c, s);
    const char* file = highscore_file(s.difficulty());
    std::vector<Entry> entries;
    for (const HighscoreRecord& r : read_highscore_list(s.dir, file))
        entries.push_back({fit(r.name, 8), r.points, fit(r.date, 11)});
    entries.push_back({fit(s.solo.name, 7) + " ", s.solo.solo_total, c.today() + " "});
    sort_entries(entries);
    entries.pop_back();

    FileSet set(s.dir);
    for (int i = 1; i <= kHighscorePlaces; ++i) {
        const Entry& e = entries[static_cast<std::size_t>(i - 1)];
        c.move_cursor(i + 6, 6);
        c.print_pattern(" ## ", {i});
        c.print_at(i + 6, 10, "  " + e.name);
        c.move_cursor(i + 6, 20);
        c.print_pattern("     ######      ", {e.points});
        c.print_at(i + 6, 35, e.date);
        HighscoreRecord r;
        r.name = e.name;
        r.points = e.points;
        r.date = e.date;
        set.put_raw(file, HighscoreRecord::kLength, i, encode(r));
    }
    // The blanked solo files go in the same commit: the solo game is only
    // over once its list is stored.
    set.put_raw(SoloRecord::kFile, SoloRecord::kLength, 1, std::string(SoloRecord::kLength, ' '));
    for (int k = 1; k <= kTaskCount; ++k)
        set.put_raw(SoloTaskRecord::kFile, SoloTaskRecord::kLength, k, std::string(SoloTaskRecord::kLength, ' '));
    const Status st = set.commit();
    c.print_at(18, 13, cp("   BITTE TASTE DRÜCKEN   "));
    wait_key(c);
    if (!st) {
        // Nothing was stored and the solo files still say the game is
        // over: the next start of the solo program shows the list again.
        show_write_failure(c, st.file);
    }
    c.set_color(7, 0);
    c.start_program("KWELMO1.EXE");
}

}  // namespace zb
