/*
 * Plays whole games of play_zahlenpoker on scripted random numbers and keys, then checks the
 * screens met on the way and the final score. Game queues the start and the numbers that follow,
 * then the keys for each call, and only then starts the run, which uses both up in order. The
 * cases cover layout, the right or wrong verdict at both ends of the range, the penalty per
 * difficulty, repeated draws and a second game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests_a/a1_game.h"

namespace zb {
namespace {

using test::enter;
using test::pick_of;

// Enter alone takes the first bar item, which is selected when the bar opens.
const std::vector<KeyValue> kHigher = {enter()};
// One step to the right reaches the second item, so a lower call costs one key more than a higher
// one. That shifts the index of the screens after it.
const std::vector<KeyValue> kLower = {test::right(), enter()};

// A full game needs 16 numbers, one start and 15 that answer the calls, and 15 letters in `calls`.
struct Game : test::A1Game {
    // A game whose numbers come in the order given (start first) and whose
    // calls are `calls` ('H' higher, 'N' lower), each answered by a key.
    void play_out(const std::vector<int>& numbers, const std::string& calls) {
        // pick_of(n, 20) is the random value that makes a draw from 20 numbers give n.
        for (int n : numbers) h.random.push(pick_of(n, 20));
        for (char call : calls) {
            h.keys(call == 'H' ? kHigher : kLower);
            // This Enter answers the key prompt shown after the verdict.
            h.keys({enter()});
        }
        A1Game::play(play_zahlenpoker);
    }
};

const std::string kAllHigher(15, 'H');
// Start 20, then down one by one: every "higher" is wrong.
const std::vector<int> kFalling = {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5};

TEST(Zahlenpoker, ScreenAndSixteenDifferentNumbers) {
    Game g;
    g.ctx.difficulty = 2;
    // 7 and then 3 again are drawn a second time: drawn again.
    for (double u : {pick_of(7, 20), pick_of(12, 20), pick_of(7, 20), pick_of(3, 20)}) g.h.random.push(u);
    // With 7, 12 and 3 queued above, these 13 make up the 16 different numbers.
    g.play_out({1, 2, 4, 5, 6, 8, 9, 10, 11, 13, 14, 15, 16}, "HN" + std::string(13, 'H'));
    // Screen k is the one standing when key k is read: 0 at the first bar, 1 at the first key
    // prompt, 2 at the second bar. The lower call takes keys 2 and 3, so its verdict stands on
    // screen 4.
    const Screen& s = g.h.terminal.screen_at_key(0);
    EXPECT_EQ(test::screen_text(s, 3, 26, 27), "SONDERPRÜFUNG   ZAHLENPOKER");
    EXPECT_EQ(s.at(3, 26).bg, 4);
    EXPECT_EQ(test::screen_text(s, 2, 22, 1), "┌");
    // The start 7 is already gone from the line: its three places begin at column 3 * 7 + 7 = 28.
    EXPECT_EQ(test::screen_text(s, 18, 10, 61),
              "  1  2  3  4  5  6     8  9 10 11 12 13 14 15 16 17 18 19 20 ");
    EXPECT_EQ(test::screen_text(s, 17, 9, 1), "┌");
    EXPECT_EQ(test::screen_text(s, 22, 34, 12), "PUNKTE: 2000");
    EXPECT_EQ(test::screen_text(s, 21, 32, 1), "┌");
    EXPECT_EQ(test::screen_text(s, 8, 12, 45), "IST DIE NÄCHSTE ZAHL HÖHER ODER NIEDRIGER ALS");
    EXPECT_EQ(s.at(8, 12).bg, 1);
    EXPECT_EQ(test::screen_text(s, 6, 11, 1), "┌");
    // The corner follows from the box (6, 11, 56, 8): row 6 + 8 + 1 = 15, column 11 + 56 + 1 = 68.
    EXPECT_EQ(test::screen_text(s, 15, 68, 1), "┘");
    EXPECT_EQ(test::screen_text(s, 7, 59, 8), "┌──────┐");
    EXPECT_EQ(s.at(7, 59).bg, 4);
    EXPECT_EQ(test::screen_text(s, 12, 59, 1), "┌");
    EXPECT_EQ(test::screen_text(s, 8, 61, 4), "  7 ");
    EXPECT_EQ(s.at(8, 61).bg, 0);
    EXPECT_EQ(test::screen_text(s, 9, 21, 1), "┌");
    EXPECT_EQ(s.at(9, 21).bg, 0);
    EXPECT_EQ(test::screen_text(s, 11, 21, 1), "└") << "the bar's box has one inner row";
    EXPECT_EQ(test::screen_text(s, 10, 26, 7), " HÖHER ");
    EXPECT_EQ(s.at(10, 26).bg, 7) << "the first item is selected";
    EXPECT_EQ(test::screen_text(s, 10, 38, 11), " NIEDRIGER ");

    // The first call: higher than 7, 12 comes.
    EXPECT_EQ(g.shown(1, 13, 12, 41), "RICHTIG GERATEN - DIE NÄCHSTE ZAHL HEISST");
    EXPECT_EQ(g.shown(1, 13, 61, 4), " 12 ");
    EXPECT_EQ(g.h.terminal.screen_at_key(1).at(13, 62).bg, 0) << "the next number grey on black";
    EXPECT_EQ(g.shown(1, 14, 12, 23), "BITTE TASTE DRÜCKEN ...");
    EXPECT_EQ(g.shown(1, 22, 42, 4), "2000");
    // The second: lower than 12, 3 comes (7 again is passed over).
    EXPECT_EQ(g.shown(2, 8, 61, 4), " 12 ");
    EXPECT_EQ(g.shown(2, 13, 12, 41), std::string(41, ' '));
    EXPECT_EQ(g.shown(2, 14, 12, 41), std::string(41, ' ')) << "the key prompt goes as well";
    EXPECT_EQ(g.shown(2, 13, 61, 4), "    ");
    EXPECT_EQ(g.shown(4, 13, 12, 15), "RICHTIG GERATEN");
    EXPECT_EQ(g.shown(4, 13, 61, 4), "  3 ");

    // 7, 12, 3, 1, 2, 4, 5, 6, 8, 9, 10, 11, 13, 14, 15, 16: four are left.
    EXPECT_EQ(g.h.utf8(18, 10, 61), std::string(48, ' ') + " 17 18 19 20 ");
    EXPECT_EQ(g.h.utf8(22, 17, 44), "GRATULIERE, SIE HABEN  1850  PUNKTE ERZIELT.");
    EXPECT_EQ(g.h.utf8(21, 15, 1), "┌");
    EXPECT_EQ(g.h.cell(22, 17).bg, 4);
    // Higher from 3 to 1 is the only wrong call.
    EXPECT_EQ(g.score, 2000 - 150);
}

struct EdgeCase {
    int start;
    char call;
    int next;
    bool right;
};

// Each case judges the first call only; the other 14 are there to bring the game to its end.
TEST(Zahlenpoker, HigherOnTwentyAndLowerOnOneAreAlwaysWrong) {
    const std::vector<EdgeCase> cases = {
        {20, 'H', 19, false}, {20, 'H', 1, false},  {1, 'N', 2, false},  {1, 'N', 20, false},
        {20, 'N', 19, true},  {1, 'H', 2, true},    {10, 'H', 11, true}, {10, 'H', 9, false},
        {10, 'N', 9, true},   {10, 'N', 11, false},
    };
    for (const auto& k : cases) {
        Game g;
        g.ctx.difficulty = 1;
        std::vector<int> numbers = {k.start, k.next};
        // Fills up to 16 numbers without repeating the two under test. For 10 and 11 it takes 3 to
        // 9 and 12 to 18, so it stays within 20.
        for (int n = 3; numbers.size() < 16; ++n)
            if (n != k.start && n != k.next) numbers.push_back(n);
        g.play_out(numbers, std::string(1, k.call) + std::string(14, 'H'));
        // The verdict stands at the first key prompt, which is key 1 after a higher call and key 2
        // after a lower one.
        EXPECT_EQ(g.shown(k.call == 'H' ? 1 : 2, 13, 12, 15), k.right ? "RICHTIG GERATEN" : "FALSCH GERATEN ")
            << k.start << k.call << k.next;
        EXPECT_EQ(g.shown(k.call == 'H' ? 1 : 2, 22, 42, 4), k.right ? "2000" : "1800") << k.start << k.call;
    }
}

struct WrongCase {
    int difficulty;
    int score;
    const char* line;
};

// The penalties are 100, 150 and 200 for difficulties 3, 2 and 1, so 15 wrong calls leave 2000 -
// 1500, 2000 - 2250 and 2000 - 3000.
TEST(Zahlenpoker, FifteenWrongCallsAndNoLowerBound) {
    const std::vector<WrongCase> cases = {
        {3, 500, "GRATULIERE, SIE HABEN  500  PUNKTE ERZIELT."},
        {2, -250, "GRATULIERE, SIE HABEN -250  PUNKTE ERZIELT."},
        {1, -1000, "GRATULIERE, SIE HABEN -1000  PUNKTE ERZIELT."},
    };
    for (const auto& k : cases) {
        Game g;
        g.ctx.difficulty = k.difficulty;
        g.play_out(kFalling, kAllHigher);
        EXPECT_EQ(g.score, k.score) << k.difficulty;
        // The expected lines are plain ASCII, so their byte count is also the number of columns to
        // read.
        EXPECT_EQ(g.h.utf8(22, 17, static_cast<int>(std::string(k.line).size())), k.line) << k.difficulty;
    }
}

TEST(Zahlenpoker, StuckRandomSourceGivesTheLowestFreeNumber) {
    Game g;
    g.ctx.difficulty = 3;
    g.h.random.push(pick_of(5, 20));
    // The source now repeats the taken 5 until draw_free falls back to the lowest free number, 1.
    g.h.random.push(test::stuck_on(pick_of(5, 20)));
    g.play_out({2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, kAllHigher);
    EXPECT_EQ(g.shown(1, 13, 61, 4), "  1 ") << "never the current number again";
    EXPECT_EQ(g.shown(1, 13, 12, 15), "FALSCH GERATEN ");
    // Only the step from 5 to 1 is wrong; from there the numbers rise, so a single 100 is lost.
    EXPECT_EQ(g.score, 1900);
}

TEST(Zahlenpoker, SecondGameMayDrawEveryNumberAgain) {
    Game g;
    g.ctx.difficulty = 3;
    g.play_out(kFalling, kAllHigher);
    // The same 16 numbers are queued again. If the first game's drawn numbers carried over, 20
    // would be taken and the second game would run differently.
    g.play_out(kFalling, kAllHigher);
    EXPECT_EQ(g.score, 500);
    // The last number of kFalling is still in the current-number box when the game ends.
    EXPECT_EQ(g.h.utf8(8, 61, 4), "  5 ");
}

}  // namespace
}  // namespace zb
