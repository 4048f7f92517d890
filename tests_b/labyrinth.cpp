// Labyrinth: a smiley walks a hidden 9 x 7 maze from the top-left cell to
// the goal; walls and trap doors are invisible, the player only learns how
// many walls surround him. 2000 points to start; a bump costs 200, a blast
// 100, a trap door halves the points and ends the test. Turn-based: nothing
// happens between keys.
#include <array>
#include <string>
#include <vector>

#include "records/draws.h"
#include "tests_b/group_b.h"
#include "toolkit/keys.h"
#include "toolkit/toolkit.h"

namespace zb {

namespace {

constexpr int kMazeCols = 9;
constexpr int kMazeRows = 7;
constexpr int kCells = kMazeCols * kMazeRows;  // cell 1 the start, 63 the goal

enum Mark { kFree = 0, kReserved = 1, kWall = 2, kTrapDoor = 3 };

struct LabyrinthSettings {
    int walls, trap_doors, sticks;
};

LabyrinthSettings settings_for(int difficulty) {
    switch (difficulty) {
        case 3: return {9, 1, 3};
        case 2: return {12, 2, 2};
        default: return {15, 3, 1};
    }
}

struct Maze {
    std::array<int, kCells + 1> mark{};  // index 1..63
    int cell = 1;
    int points = 2000;
    int sticks = 0;
};

int maze_row(int cell) { return (cell - 1) / kMazeCols + 1; }
int maze_col(int cell) { return (cell - 1) % kMazeCols + 1; }
int screen_row(int cell) { return 2 + 2 * maze_row(cell); }
int screen_col(int cell) { return 5 * maze_col(cell) - 2; }

// The orthogonal neighbours inside the maze; a cell at a row end has no
// neighbour on the next or previous row's end.
std::vector<int> neighbours(int cell) {
    std::vector<int> out;
    if (maze_col(cell) > 1) out.push_back(cell - 1);
    if (maze_col(cell) < kMazeCols) out.push_back(cell + 1);
    if (maze_row(cell) > 1) out.push_back(cell - kMazeCols);
    if (maze_row(cell) < kMazeRows) out.push_back(cell + kMazeCols);
    return out;
}

int wall_count(const Maze& m) {
    int n = 0;
    for (int nb : neighbours(m.cell)) n += m.mark[static_cast<std::size_t>(nb)] == kWall;
    return n;
}

void print_cell(Console& c, int cell, const std::string& text) { c.print_at(screen_row(cell), screen_col(cell), text); }

const std::string& blank_line() {
    static const std::string s(46, ' ');
    return s;
}

// A message at (20, 3), the key prompt below it, a key, the prompt cleared.
void tell(Console& c, const std::string& message) {
    c.print_at(20, 3, message);
    c.print_at(21, 3, cp("BITTE TASTE DRÜCKEN ...                       "));
    wait_key(c);
    c.print_at(21, 3, blank_line());
}

void set_up(Console& c, Maze& m, const LabyrinthSettings& s) {
    c.set_color(0, 7);
    c.clear_screen();
    c.set_color(7, 4);
    draw_box(c, 3, 53, 19, 2);
    c.print_at(4, 57, cp("SONDERPRÜFUNG"));
    c.print_at(5, 55, "L A B Y R I N T H");
    draw_box(c, 3, 2, 44, 13);
    draw_box(c, 9, 56, 11, 3);
    draw_box(c, 19, 2, 46, 2);
    draw_box(c, 15, 55, 12, 1);
    for (int cell = 1; cell <= kCells; ++cell) print_cell(c, cell, " ? ");
    m.mark[1] = kReserved;
    c.print_at(4, 4, std::string(1, '\x01'));
    m.mark[kCells] = kReserved;
    c.print_at(16, 43, " Z ");
    c.print_at(10, 58, "PUNKTZAHL");
    c.move_cursor(12, 61);
    c.print_pattern("####", {m.points});
    // Every draw repeats while its cell is taken; start and goal are taken
    // from the outset, and 18 marks at most leave 45 cells free, so a draw
    // always has a free cell to find.
    TakenSet taken;
    taken.insert(1);
    taken.insert(kCells);
    const auto place = [&](int count, int what) {
        for (int i = 0; i < count; ++i)
            if (const auto cell = draw_distinct(c, kCells, taken)) m.mark[static_cast<std::size_t>(*cell)] = what;
    };
    place(s.walls, kWall);
    place(s.trap_doors, kTrapDoor);
    m.mark[1] = kFree;
    m.sticks = s.sticks;
}

void show_state(Console& c, const Maze& m, int walls) {
    c.set_color(7, 0);
    c.print_at(16, 56, " DYNAMIT: " + plain_number(m.sticks));
    c.move_cursor(12, 60);
    c.print_pattern(" #### ", {m.points});
    if (walls == 0)
        c.print_at(20, 3, "ES BEFINDET SICH KEINE WAND IN IHRER UMGEBUNG.");
    else if (walls == 1)
        c.print_at(20, 3, "ES BEFINDET SICH EINE WAND IN IHRER UMGEBUNG. ");
    else
        c.print_at(20, 3, "ES BEFINDEN SICH" + plain_number(walls) + cp(" WÄNDE IN IHRER UMGEBUNG.   "));
    c.set_color(7, 0);
    print_cell(c, m.cell, std::string(" \x01 "));
}

void blast(Console& c, Maze& m) {
    if (m.sticks <= 0) {
        tell(c, "SIE HABEN LEIDER KEIN DYNAMIT MEHR.           ");
        return;
    }
    tell(c, cp("BUMM! ALLE WÄNDE UM SIE HERUM SIND GESPRENGT. "));
    --m.sticks;
    m.points -= 100;
    c.set_color(7, 4);
    for (int nb : neighbours(m.cell)) {
        if (m.mark[static_cast<std::size_t>(nb)] != kWall) continue;
        m.mark[static_cast<std::size_t>(nb)] = kFree;
        print_cell(c, nb, " ? ");
    }
}

// The target of a move key, or 0 when the key is no move or leads out of
// the maze.
int target_of(const KeyValue& key, int cell) {
    if (key.size() != 2 || key[0] != '\0') return 0;
    switch (key[1]) {
        case kLeftScan: return maze_col(cell) > 1 ? cell - 1 : 0;
        case kRightScan: return maze_col(cell) < kMazeCols ? cell + 1 : 0;
        case kUpScan: return maze_row(cell) > 1 ? cell - kMazeCols : 0;
        case kDownScan: return maze_row(cell) < kMazeRows ? cell + kMazeCols : 0;
        default: return 0;
    }
}

void show_result(Console& c, const Maze& m) {
    c.set_color(7, 4);
    draw_box(c, 19, 2, 65, 3);
    c.move_cursor(21, 13);
    c.print("GRATULIERE, SIE HABEN ");
    c.print_number(m.points);
    c.print(" PUNKTE ERZIELT.");
    c.set_color(7, 0);
    for (int cell = 1; cell <= kCells; ++cell) {
        const int mark = m.mark[static_cast<std::size_t>(cell)];
        if (mark == kWall) print_cell(c, cell, " W ");
        if (mark == kTrapDoor) print_cell(c, cell, " F ");
    }
    wait_key(c);
}

}  // namespace

int play_labyrinth(Console& c, const GroupBContext& ctx) {
    Maze m;
    set_up(c, m, settings_for(ctx.difficulty));
    // One pass per poll; the poll sleeps briefly in the toolkit when no key
    // is waiting, so the loop never spins. After a bump or a blast the pass
    // comes back once without counting the walls again (the message shows
    // the count from before); the next pass, after the next poll, counts
    // afresh, so a blast's freed walls show in the count at once.
    int walls = wall_count(m);
    bool recount = false;
    for (;;) {
        if (recount) walls = wall_count(m);
        recount = true;
        if (m.points <= 0 || m.cell == kCells) break;
        show_state(c, m, walls);
        const KeyValue key = c.read_key();
        if (key == "\r") {
            blast(c, m);
            recount = false;
            continue;
        }
        const int target = target_of(key, m.cell);
        if (target == 0) continue;
        const int mark = m.mark[static_cast<std::size_t>(target)];
        if (mark == kTrapDoor) {
            c.print_at(20, 3, cp("LEIDER SIND SIE AUF EINE FALLTÜR GETRETEN ... "));
            c.print_at(21, 3, cp("PECH FÜR SIE. SPIEL AUS UND HÄFLTE PUNKTE WEG."));
            m.points /= 2;  // points are above 0 here: the pass ends the test at 0
            wait_key(c);
            break;
        }
        if (mark == kWall) {
            c.set_color(7, 0);
            print_cell(c, target, " W ");
            c.beep();
            tell(c, "AUTSCH, SIE HABEN DIE WAND ENTDECKT !!!       ");
            m.points -= 200;
            recount = false;
            continue;
        }
        c.set_color(7, 4);
        print_cell(c, m.cell, std::string(" \x01 "));
        m.cell = target;
    }
    show_result(c, m);
    return m.points;
}

}  // namespace zb
