/*
 * Plays whole labyrinth games from scripted random draws and scripted keys, then checks the score,
 * the beeps and the screens recorded as each key was asked for. Most tests describe a maze and a
 * walk and hand them to play(), which turns the maze into draws, queues the keys and runs the
 * game. The first test queues its draws by hand, because it needs draws the game must reject.
 * Draws have to be queued in the order the game takes them, walls before trap doors, and a game
 * must use up its draws and keys exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests_b/group_b.h"
#include "tests_b/group_b_testing.h"

namespace zb {
namespace {

using namespace zb::test;

// The draw that lands on cell n (1..63).
double on_cell(int n) { return (n - 0.5) / 63.0; }
// The maze is 7 rows of 9 cells, numbered row by row. Cell 1 is on screen row 4 and cell 63 on row
// 16, since each maze row takes two screen rows.
int row_of(int cell) { return 2 + 2 * ((cell - 1) / 9 + 1); }
// First of the three screen columns of a cell. Cells are 5 columns apart: cell 1 starts at column
// 3, cell 9 at 43, and cell 10 is back at 3.
int col_of(int cell) { return 5 * ((cell - 1) % 9 + 1) - 2; }

// Cells a test cares about; script_maze() fills up the rest. Naming more walls or trap doors than
// the difficulty has would queue surplus draws and put the later ones out of step.
struct Maze {
    int difficulty = 3;
    std::vector<int> walls;  // placed first, the rest of the walls out of the way
    std::vector<int> traps;
};

// Cells in rows 5 to 7, columns 1 to 8: off every path the tests walk.
std::vector<int> out_of_the_way() {
    std::vector<int> out;
    // Column 9 is left out because the walk to the goal goes down the right edge through cells 45
    // and 54. The 24 cells that remain cover the largest need, 15 walls and 3 trap doors.
    for (int row = 5; row <= 7; ++row)
        for (int col = 1; col <= 8; ++col) out.push_back((row - 1) * 9 + col);
    return out;
}

// Queues one draw per wall and then one per trap door, with the counts the game uses at this
// difficulty. No cell is queued twice, so the game has no reason to draw again and the number of
// draws is exact.
void script_maze(GameHarness& h, const Maze& m) {
    const int walls = m.difficulty == 1 ? 15 : m.difficulty == 2 ? 12 : 9;
    const int traps = m.difficulty == 1 ? 3 : m.difficulty == 2 ? 2 : 1;
    std::vector<int> w = m.walls, t = m.traps;
    auto spare = out_of_the_way();
    // Both calls eat from the same spare list, so a trap door never gets a cell already given to a
    // filler wall. Cells named by the maze itself are dropped from the list without being used.
    auto take_spare = [&](std::vector<int>& into, int n) {
        while (static_cast<int>(into.size()) < n) {
            const int cell = spare.front();
            spare.erase(spare.begin());
            if (std::find(m.walls.begin(), m.walls.end(), cell) == m.walls.end() &&
                std::find(m.traps.begin(), m.traps.end(), cell) == m.traps.end())
                into.push_back(cell);
        }
    };
    take_spare(w, walls);
    take_spare(t, traps);
    for (int cell : w) h.random.push(on_cell(cell));
    for (int cell : t) h.random.push(on_cell(cell));
}

// Runs one game to its end and returns the score. Leftover draws or keys fail the test, which
// catches a game that ends too early or skips a pause even when the score happens to be right.
int play(GameHarness& h, const Maze& m, const std::vector<KeyValue>& keys) {
    script_maze(h, m);
    h.keys(keys);
    GroupBContext ctx;
    ctx.difficulty = m.difficulty;
    int score = 0;
    EXPECT_EQ(h.run([&] { score = play_labyrinth(h.console, ctx); }).kind, ProgramExit::kNone) << h.dump();
    EXPECT_EQ(h.random.left(), 0u);
    EXPECT_EQ(h.terminal.keys_left(), 0u);
    return score;
}

const std::vector<KeyValue> kBump = {right(), enter()};  // a bump and its key
// The first Enter sets off the dynamite on the neighbouring cells, the second is the key taken
// after it.
const std::vector<KeyValue> kBlast = {enter(), enter()};
const std::vector<KeyValue> kResult = {enter()};

TEST(Labyrinth, DifficultyOneHidesFifteenWallsAndThreeTrapDoorsNeverOnStartOrGoal) {
    GameHarness h;
    // Draws on the start, the goal and a taken cell are drawn again.
    h.random.push({on_cell(1), on_cell(63)});
    std::vector<int> walls = {20, 21, 22, 23, 24, 25, 26, 28, 29, 30, 31, 32, 33, 34, 35};
    for (int i = 0; i < 15; ++i) {
        // Cells 20, 21 and 22 are placed by now, so 20 is a taken cell and 1 is the start. Neither
        // draw may count towards the 15 walls.
        if (i == 3) h.random.push({on_cell(20), on_cell(1)});
        h.random.push(on_cell(walls[static_cast<std::size_t>(i)]));
    }
    // The goal and wall 35 are refused, which leaves the trap doors on 2, 40 and 41.
    h.random.push({on_cell(63), on_cell(35), on_cell(2), on_cell(40), on_cell(41)});
    h.keys({right(), enter(), enter()});  // into the trap door on cell 2, its key, the result's key
    GroupBContext ctx;
    ctx.difficulty = 1;
    int score = 0;
    h.run([&] { score = play_labyrinth(h.console, ctx); });
    EXPECT_EQ(h.random.left(), 0u);
    EXPECT_EQ(score, 1000);
    EXPECT_EQ(h.utf8(16, 56, 12), " DYNAMIT:  1");
    int w = 0, f = 0;
    // The end of the game uncovers the maze, so the remaining walls and trap doors can be counted
    // on the final screen.
    for (int cell = 1; cell <= 63; ++cell) {
        const std::string shown = h.text(row_of(cell), col_of(cell), 3);
        w += shown == " W ";
        f += shown == " F ";
        if (shown == " W ") {
            EXPECT_NE(std::find(walls.begin(), walls.end(), cell), walls.end()) << cell;
        }
    }
    EXPECT_EQ(w, 15);
    EXPECT_EQ(f, 3);
    EXPECT_EQ(h.text(4, 4, 1), "\x01");
    EXPECT_EQ(h.text(16, 43, 3), " Z ");
    EXPECT_EQ(h.text(row_of(2), col_of(2), 3), " F ");
}

TEST(Labyrinth, TheGameScreenAtTheFirstKey) {
    GameHarness h;
    // Four keys give four screens: 0 at the start, 1 on cell 2, 2 on the trap door of cell 3, 3 at
    // the result.
    EXPECT_EQ(play(h, {3, {}, {3}}, Keys{right(), right(), enter()} + kResult), 1000);
    expect_probes(h.terminal.screen_at_key(0),
                  {
                      {3, 53, "┌", 7, 4}, {6, 73, "┘", 7, 4},  // the title box
                      {4, 57, "SONDERPRÜFUNG", 7, 4}, {5, 55, "L A B Y R I N T H", 7, 4},
                      {3, 2, "┌", 7, 4}, {17, 47, "┘", 7, 4},    // the maze box
                      {9, 56, "┌", 7, 4}, {13, 68, "┘", 7, 4},   // the points box
                      {19, 2, "┌", 7, 4}, {22, 49, "┘", 7, 4},   // the message box
                      {15, 55, "┌", 7, 4}, {17, 68, "┘", 7, 4},  // the dynamite box
                      {4, 3, " ☺ ", 7, 0}, {4, 8, " ? ", 7, 4}, {16, 38, " ? ", 7, 4}, {16, 43, " Z ", 7, 4},
                      {10, 58, "PUNKTZAHL", 7, 4}, {12, 60, " 2000 ", 7, 0}, {16, 56, " DYNAMIT:  3", 7, 0},
                      {20, 3, "ES BEFINDET SICH KEINE WAND IN IHRER UMGEBUNG.", 7, 0},
                      {21, 3, std::string(46, ' '), 7, 4},
                      {1, 1, " ", 0, 7}, {25, 80, " ", 0, 7},
                  },
                  "start");
    // The trail of a step, the trap door's lines and the result box.
    expect_probes(h.terminal.screen_at_key(1), {{4, 3, " ☺ ", 7, 4}, {4, 8, " ☺ ", 7, 0}}, "a step");
    // The trap door's cell still shows " ? " while its message waits for a key; " F " appears only
    // with the result.
    expect_probes(h.terminal.screen_at_key(2),
                  {
                      {4, 13, " ? ", 7, 4},
                      {20, 3, "LEIDER SIND SIE AUF EINE FALLTÜR GETRETEN ... ", 7, 0},
                      {21, 3, "PECH FÜR SIE. SPIEL AUS UND HÄFLTE PUNKTE WEG.", 7, 0},
                  },
                  "trap door");
    expect_probes(h.terminal.screen_at_key(3),
                  {
                      {19, 2, "┌", 7, 4}, {23, 68, "┘", 7, 4},
                      {21, 13, "GRATULIERE, SIE HABEN  1000  PUNKTE ERZIELT.", 7, 4},
                      {4, 13, " F ", 7, 0},
                  },
                  "result");
}

// Cells 9 and 10, or 18 and 19, have consecutive numbers but lie at opposite edges, so a wall on
// one must not be counted from the other. The last two cases show that real neighbours do count.
TEST(Labyrinth, WallCountsNeverReachRoundTheRowEnds) {
    struct Case {
        const char* what;
        Maze maze;
        std::vector<KeyValue> walk;  // ends with the step into the trap door
        std::string message;         // shown on the cell before that step
    };
    const std::string none = "ES BEFINDET SICH KEINE WAND IN IHRER UMGEBUNG.";
    const std::vector<KeyValue> along_row_1 = times(8, {right()});
    const Case cases[] = {
        {"cell 10, wall on 9", {3, {9}, {19}}, {down(), down()}, none},
        {"cell 9, wall on 10", {3, {10}, {18}}, along_row_1 + std::vector<KeyValue>{down()}, none},
        {"cell 18, wall on 19", {3, {19}, {27}}, along_row_1 + std::vector<KeyValue>{down(), down()}, none},
        {"cell 10, wall on 11", {3, {11}, {19}}, {down(), down()}, "ES BEFINDET SICH EINE WAND IN IHRER UMGEBUNG. "},
        {"cell 11, walls on 12 and 20", {3, {12, 20}, {2}}, {down(), right(), up()},
         "ES BEFINDEN SICH 2 WÄNDE IN IHRER UMGEBUNG.   "},
    };
    for (const Case& k : cases) {
        GameHarness h;
        EXPECT_EQ(play(h, k.maze, k.walk + std::vector<KeyValue>{enter()} + kResult), 1000) << k.what;
        // Screens are numbered from 0 by key, so the last key of the walk has index size - 1, and
        // its screen shows the player still on the cell under test.
        const Screen& before_last_step = h.terminal.screen_at_key(static_cast<int>(k.walk.size()) - 1);
        EXPECT_EQ(shown_text(before_last_step, 20, 3, 46), k.message) << k.what;
    }
}

// A bump costs 200 and a beep, a blast costs 100 without a beep, and a trap door halves what is
// left. The game ends by itself once the points are 0 or less: after one blast, nine bumps leave
// 100 and the tenth ends it at -100.
TEST(Labyrinth, ScoresOfBumpsBlastsAndTrapDoors) {
    struct Case {
        const char* what;
        Maze maze;
        std::vector<KeyValue> keys;
        int score;
        int beeps;
    };
    const Case cases[] = {
        {"straight to the goal keeps 2000", {3, {}, {}}, times(8, {right()}) + times(6, {down()}) + kResult, 2000, 0},
        {"trap door at once halves 2000", {3, {}, {2}}, Keys{right(), enter()} + kResult, 1000, 0},
        {"a wall bumped twice costs 400", {3, {2}, {10}}, kBump + kBump + Keys{down(), enter()} + kResult, 800, 2},
        {"ten bumps end at 0 on the spot", {3, {2}, {}}, times(10, kBump) + kResult, 0, 10},
        {"nine bumps do not end it", {3, {2}, {10}}, times(9, kBump) + Keys{down(), enter()} + kResult, 100, 9},
        {"a blast and ten bumps end at -100", {1, {3}, {}}, kBlast + Keys{right()} + times(10, kBump) + kResult,
         -100, 10},
        {"trap door at 1900 leaves 950", {1, {}, {2}}, kBlast + Keys{right(), enter()} + kResult, 950, 0},
        {"trap door at 100 leaves 50", {1, {3}, {11}},
         kBlast + Keys{right()} + times(9, kBump) + Keys{down(), enter()} + kResult, 50, 9},
        {"Enter with no stick left costs nothing", {1, {}, {2}}, kBlast + kBlast + Keys{right(), enter()} + kResult,
         950, 0},
        {"a blast frees the bumped wall to walk on", {3, {2}, {3}},
         kBump + kBlast + Keys{right(), right(), enter()} + kResult, 850, 1},
    };
    for (const Case& k : cases) {
        GameHarness h;
        EXPECT_EQ(play(h, k.maze, k.keys), k.score) << k.what;
        EXPECT_EQ(h.terminal.beeps(), k.beeps) << k.what;
        const std::string result = "GRATULIERE, SIE HABEN " + plain_number(k.score) + "  PUNKTE ERZIELT.";
        // The text is plain ASCII, so its length in bytes is also the number of screen columns to
        // read.
        EXPECT_EQ(h.utf8(21, 13, static_cast<int>(result.size())), result) << k.what;
    }
}

TEST(Labyrinth, BumpedWallShowsBothTimesAndABlastHidesItAgain) {
    GameHarness h;
    // Walls beside the start; the trap door two cells right.
    EXPECT_EQ(play(h, {1, {2, 10}, {3}}, kBump + kBump + kBlast + Keys{right(), right(), enter()} + kResult), 750);
    EXPECT_EQ(shown_text(h.terminal.screen_at_key(1), row_of(2), col_of(2), 3), " W ");
    EXPECT_EQ(shown_text(h.terminal.screen_at_key(3), row_of(2), col_of(2), 3), " W ");
    const Screen& after_blast = h.terminal.screen_at_key(6);
    EXPECT_EQ(shown_text(after_blast, row_of(2), col_of(2), 3), " ? ");
    EXPECT_EQ(shown_text(after_blast, row_of(10), col_of(10), 3), " ? ");
    EXPECT_EQ(shown_text(after_blast, 16, 56, 12), " DYNAMIT:  0");
    // The count after the bumps is the one from before them; after the
    // blast the next pass counts the walls that are left.
    EXPECT_EQ(shown_text(h.terminal.screen_at_key(4), 20, 3, 46), "ES BEFINDEN SICH 2 WÄNDE IN IHRER UMGEBUNG.   ");
    EXPECT_EQ(shown_text(after_blast, 20, 3, 46), "ES BEFINDET SICH KEINE WAND IN IHRER UMGEBUNG.");
}

TEST(Labyrinth, BlastAtTheRightEdgeTouchesOnlyNeighboursInsideTheMaze) {
    GameHarness h;
    // On cell 18 (row 2, column 9): 17 is a neighbour, 10 and 19 are not.
    EXPECT_EQ(play(h, {3, {17, 10, 19}, {27}}, times(8, {right()}) + Keys{down()} + kBlast + Keys{down(), enter()} + kResult),
              950);
    // Walls still standing show " W " at the end, so " ? " here means that the blast really
    // removed the wall on 17.
    EXPECT_EQ(h.text(row_of(17), col_of(17), 3), " ? ");
    EXPECT_EQ(h.text(row_of(10), col_of(10), 3), " W ");
    EXPECT_EQ(h.text(row_of(19), col_of(19), 3), " W ");
}

}  // namespace
}  // namespace zb
