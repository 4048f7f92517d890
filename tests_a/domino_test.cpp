#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "records/fields.h"
#include "records/questions.h"
#include "tests_a/frame.h"
#include "tests_a/a1_game.h"

namespace zb {
namespace {

using test::enter;
using test::left;
using test::right;
using test::TempDir;

// Cell values of records 1..14: 10 + r, except the unused record 12 and
// record 14, which the cells 12 and 14 take.
std::array<int, 14> plain_values() {
    std::array<int, 14> v{};
    for (int r = 1; r <= 14; ++r) v[static_cast<std::size_t>(r - 1)] = 10 + r;
    v[11] = 99;
    v[13] = 50;
    return v;
}

void write_domino(const TempDir& t, const std::array<int, 14>& values, const std::vector<int>& stones) {
    std::vector<DominoRecord> recs;
    for (int v : values) recs.push_back(DominoRecord{Num(v)});
    for (int s : stones) recs.push_back(DominoRecord{Num(s)});
    ASSERT_TRUE(write_records(t.data(), recs).ok);
}

// The draw that picks stone index k (1..36).
double stone(int k) { return test::pick_of(k, 36); }
// Draws of the stone indices first .. first + n - 1 in order.
std::vector<double> stones_in_order(int first, int n) {
    std::vector<double> out;
    for (int k = first; k < first + n; ++k) out.push_back(stone(k));
    return out;
}

// Keys choosing item i of a bar that starts on item 1.
std::vector<KeyValue> pick(int i) {
    std::vector<KeyValue> out(static_cast<std::size_t>(i - 1), right());
    out.push_back(enter());
    return out;
}
const std::vector<KeyValue> kStop = {left(), enter()};  // item 7 by wrap-around
const std::vector<KeyValue> kLeft = {enter()};
const std::vector<KeyValue> kRight = {right(), enter()};

struct Game : test::A1Game {
    void play() { A1Game::play(play_domino); }
};

// Index i holds stone 10 + i, so a stone shows which index was drawn.
std::vector<int> numbered_stones() {
    std::vector<int> s;
    for (int i = 1; i <= 36; ++i) s.push_back(10 + i);
    return s;
}

// 36 stones: index 1 the start, 2..6 the opening hand, the rest `filler`.
std::vector<int> stone_set(int start, std::vector<int> hand, int filler) {
    std::vector<int> s = {start};
    s.insert(s.end(), hand.begin(), hand.end());
    s.resize(36, filler);
    return s;
}

TEST(Domino, SetUpScreenAndStopAtOnceScoresTwiceTheMiddle) {
    Game g;
    write_domino(g.dir, plain_values(), stone_set(34, {53, 35, 41, 7, 99}, 11));
    g.h.random.push(stones_in_order(1, 6));
    g.keys({kStop});
    g.play();
    EXPECT_EQ(g.score, 46);

    const Screen& s = g.h.terminal.screen_at_key(0);
    auto text = [&](int row, int col, int len) { return test::screen_text(s, row, col, len); };
    EXPECT_EQ(text(2, 29, 21), "SONDERPRÜFUNG  DOMINO");
    EXPECT_EQ(text(1, 26, 27), "┌" + [] { std::string l; for (int i = 0; i < 25; ++i) l += "─"; return l; }() + "┐");
    EXPECT_EQ(s.at(2, 29).fg, 7);
    EXPECT_EQ(s.at(2, 29).bg, 0);
    EXPECT_EQ(text(7, 2, 8), "┌──┬──┬─");
    EXPECT_EQ(text(7, 73, 5), "─┬──┐");
    EXPECT_EQ(text(8, 2, 8), "│  │  │ ");
    EXPECT_EQ(text(9, 2, 8), "└──┴──┴─");
    EXPECT_EQ(text(9, 73, 5), "─┴──┘");
    // Connectors: odd cells up to row 4, even cells down to row 12.
    EXPECT_EQ(text(5, 3, 2), "││");
    EXPECT_EQ(text(6, 3, 2), "↓↓");
    EXPECT_EQ(text(6, 75, 2), "↓↓");
    EXPECT_EQ(text(10, 6, 2), "↑↑");
    EXPECT_EQ(text(11, 72, 2), "││");
    // Values above odd and below even cells, mirrored; record 14 covers 12.
    EXPECT_EQ(text(4, 3, 2), "11");
    EXPECT_EQ(text(4, 75, 2), "11");
    EXPECT_EQ(text(12, 6, 2), "12");
    EXPECT_EQ(text(4, 39, 2), "23");
    EXPECT_EQ(text(12, 36, 2), "50");
    EXPECT_EQ(text(12, 42, 2), "50");
    // Start stone in cell 13, black on white.
    EXPECT_EQ(text(8, 39, 2), "34");
    EXPECT_EQ(s.at(8, 39).fg, 0);
    EXPECT_EQ(s.at(8, 39).bg, 7);
    // Seven hand boxes; the bar shows the hand, the first item highlighted.
    EXPECT_EQ(text(14, 5, 6), "┌────┐");
    EXPECT_EQ(text(16, 71, 6), "└────┘");
    EXPECT_EQ(text(15, 6, 4), " 53 ");
    EXPECT_EQ(s.at(15, 6).fg, 0);
    EXPECT_EQ(s.at(15, 6).bg, 7);
    EXPECT_EQ(text(15, 17, 4), " 35 ");
    EXPECT_EQ(s.at(15, 17).fg, 7);
    EXPECT_EQ(s.at(15, 17).bg, 0);
    EXPECT_EQ(text(15, 39, 3), " 7 ");
    EXPECT_EQ(text(15, 61, 4), " NEU");
    EXPECT_EQ(text(15, 72, 4), " AUS");
    EXPECT_EQ(text(19, 24, 35), "WELCHEN STEIN MÖCHTEN SIE SETZEN?  ");
    EXPECT_EQ(s.at(19, 24).bg, 1);
    EXPECT_EQ(text(18, 18, 2), "┌─");
    EXPECT_EQ(text(19, 5, 2), "┌─");
    EXPECT_EQ(text(21, 66, 10), "└────────┘");

    EXPECT_EQ(g.h.utf8(19, 21, 40), "GRATULIERE, SIE HABEN 46 PUNKTE ERZIELT.");
    EXPECT_EQ(g.h.cell(19, 21).fg, 7);
    EXPECT_EQ(g.h.cell(19, 21).bg, 1);
    EXPECT_EQ(g.h.utf8(21, 28, 23), "BITTE TASTE DRÜCKEN ...");
    // The result stays on screen while the key is awaited.
    EXPECT_EQ(g.h.terminal.screen_at_key(2).at(19, 21).ch, 'G');
}

struct FitCase {
    int slot;    // hand slot of the stone
    bool left;   // side asked for
    bool fits;
    int cell;    // where it lands when it fits
    const char* what;
};

TEST(Domino, HalvesMustMatchTheOpenDigitOfTheirSide) {
    // Start stone 34: open digit 3 on the left, 4 on the right.
    const std::vector<FitCase> cases = {
        {1, true, true, 12, "53 left: its right half is 3"},
        {2, true, false, 0, "35 left: its right half is 5"},
        {3, false, true, 14, "41 right: its left half is 4"},
        {1, false, false, 0, "53 right: its left half is 5"},
        {5, false, false, 0, "14 is never turned round to fit right as 41"},
        {2, false, false, 0, "35 right: its left half is 3"},
        {4, true, true, 12, "43 left"},
    };
    for (const auto& k : cases) {
        Game g;
        write_domino(g.dir, plain_values(), stone_set(34, {53, 35, 41, 43, 14}, 11));
        g.h.random.push(stones_in_order(1, k.fits ? 7 : 6));
        g.keys({pick(k.slot), k.left ? kLeft : kRight, kStop});
        g.play();
        EXPECT_EQ(g.h.terminal.beeps(), k.fits ? 0 : 1) << k.what;
        const int expect_score = k.fits ? (k.cell == 12 ? 50 + 23 : 23 + 50) : 46;
        EXPECT_EQ(g.score, expect_score) << k.what;
        if (k.fits) {
            EXPECT_EQ(g.h.text(8, 3 * k.cell, 2), plain_number(std::vector<int>{53, 35, 41, 43}[k.slot - 1]).substr(1))
                << k.what;
            EXPECT_EQ(g.h.cell(8, 3 * k.cell).bg, 7) << k.what;
            // The hand closes up and the new stone from the pool sits in slot 5.
            EXPECT_EQ(g.h.text(15, 50, 3), " 11") << k.what;
        } else {
            EXPECT_EQ(g.h.text(8, 36, 2), "  ") << k.what;
            EXPECT_EQ(g.h.text(8, 42, 2), "  ") << k.what;
        }
    }
}

TEST(Domino, PlacedStoneLeavesTheHandAndTheRestMoveLeft) {
    Game g;
    write_domino(g.dir, plain_values(), stone_set(34, {53, 35, 41, 43, 99}, 11));
    g.h.random.push(stones_in_order(1, 7));
    g.keys({pick(3), kRight, kStop});
    g.play();
    const Screen& s = g.h.terminal.screen_at_key(5);  // the first key of "AUS"
    std::string row;
    for (int col = 6; col <= 53; ++col) row += static_cast<char>(s.at(15, col).ch);
    EXPECT_EQ(row.substr(0, 4), " 53 ");
    EXPECT_EQ(row.substr(11, 4), " 35 ");
    EXPECT_EQ(row.substr(22, 4), " 43 ");
    EXPECT_EQ(row.substr(33, 4), " 99 ");
    EXPECT_EQ(row.substr(44, 4), " 11 ");
    std::string side_row;
    for (int col = 24; col < 60; ++col) side_row += static_cast<char>(s.at(21, col).ch);
    EXPECT_EQ(side_row, std::string(36, ' ')) << "the side question is wiped";
}

struct EndCase {
    int start;
    int filler;
    bool left;
    int end_cell;
};

TEST(Domino, TheStripEndsAfterTwelvePlacementsOnEachSide) {
    const std::vector<EndCase> cases = {{13, 11, true, 1}, {13, 33, false, 25}};
    for (const auto& k : cases) {
        Game g;
        write_domino(g.dir, plain_values(), stone_set(k.start, {}, k.filler));
        g.h.random.push(stones_in_order(1, 6 + 12));
        for (int i = 0; i < 13; ++i) g.keys({pick(1), k.left ? kLeft : kRight});
        g.keys({kStop});
        g.play();
        EXPECT_EQ(g.h.terminal.beeps(), 1) << "the thirteenth is refused";
        EXPECT_EQ(g.h.text(8, 3 * k.end_cell, 2), plain_number(k.filler).substr(1));
        EXPECT_EQ(g.h.cell(8, k.left ? 2 : 77).ch, 179) << "the strip's frame stays";
        EXPECT_EQ(g.score, 11 + 23) << "cell 1 and cell 25 both carry record 1";
    }
}

TEST(Domino, NewHandNeedsFiveStonesInThePool) {
    Game g;
    write_domino(g.dir, plain_values(), stone_set(11, {}, 11));
    // Start, deal, five new hands (pool 30 -> 5, the fifth just inside),
    // one placement (pool 4), then a refused new hand.
    g.h.random.push(stones_in_order(1, 6 + 25 + 1));
    for (int i = 0; i < 5; ++i) g.keys({pick(6)});
    g.keys({pick(1), kLeft, pick(6), {enter()}, kStop});
    g.play();
    EXPECT_EQ(g.h.terminal.beeps(), 1);
    // Screen while the refusal waits for its key: key 0..: 5 * 6 + 1 + 1 + 6 = 38 keys before it.
    const Screen& s = g.h.terminal.screen_at_key(38);
    std::string msg;
    for (int col = 24; col < 24 + 33; ++col) msg += static_cast<char>(s.at(19, col).ch);
    EXPECT_EQ(msg, "ES GIBT NICHT MEHR GENUG STEINE. ");
    EXPECT_EQ(s.at(19, 24).bg, 1);
    EXPECT_EQ(g.score, 50 + 23);
}

TEST(Domino, NewHandReplacesAllFiveWithStonesNeverDealtBefore) {
    Game g;
    write_domino(g.dir, plain_values(), numbered_stones());
    g.h.random.push(stones_in_order(1, 6));
    g.h.random.push(stone(3));  // dealt already: drawn again
    g.h.random.push(stones_in_order(7, 5));
    g.keys({pick(6), kStop});
    g.play();
    const Screen& s = g.h.terminal.screen_at_key(6);  // after " NEU"
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_EQ(test::screen_text(s, 15, 11 * slot - 5, 4), plain_number(16 + slot) + " ") << slot;
    EXPECT_EQ(test::screen_text(s, 8, 39, 2), "11");
}

TEST(Domino, StuckRandomSourceDealsTheLowestFreeStone) {
    Game g;
    write_domino(g.dir, plain_values(), numbered_stones());
    g.h.random.push(stones_in_order(1, 5));
    g.h.random.push(test::stuck_on(stone(1)));
    g.keys({kStop});
    g.play();
    EXPECT_EQ(g.h.text(15, 50, 3), " 16") << "slot 5 holds a stone, not an empty slot";
}

TEST(Domino, EmptySlotsAfterThePoolIsUsedUpAreAskedAgainOnRed) {
    Game g;
    write_domino(g.dir, plain_values(), stone_set(11, {}, 11));
    g.h.random.push(stones_in_order(1, 36));
    for (int i = 0; i < 6; ++i) g.keys({pick(6)});  // pool 30 -> 0
    g.keys({pick(1), kLeft});                       // no stone comes back
    g.keys({pick(5)});                              // the empty slot
    g.keys({pick(4), kRight});                      // still a stone
    g.keys({pick(4)});                              // now empty as well
    g.keys({kStop});
    g.play();
    EXPECT_EQ(g.h.terminal.beeps(), 2);
    // The key after the first empty choice: the question stands on red and
    // slot 5 shows blank.
    const int after_empty = 6 * 6 + 2 + 5;
    const Screen& s = g.h.terminal.screen_at_key(after_empty);
    EXPECT_EQ(s.at(19, 24).ch, 'W');
    EXPECT_EQ(s.at(19, 24).fg, 7);
    EXPECT_EQ(s.at(19, 24).bg, 4);
    // The bar, asked again, shows an empty slot as its item " 0  ".
    EXPECT_EQ(s.at(15, 51).ch, '0');
    EXPECT_EQ(s.at(15, 53).ch, ' ');
    EXPECT_EQ(g.h.text(15, 39, 4), " 0  ") << "slot 4 is empty after the second placement";
    EXPECT_EQ(g.h.cell(15, 42).bg, 0) << "the empty item covers the highlight of the stone it replaces";
    EXPECT_EQ(g.score, 50 + 50);
}

TEST(Domino, ScoreComesFromTheCellsWhereTheChainEnds) {
    Game g;
    write_domino(g.dir, plain_values(), stone_set(11, {}, 11));
    g.h.random.push(stones_in_order(1, 9));
    g.keys({pick(1), kLeft, pick(1), kRight, pick(1), kRight, kStop});
    g.play();
    EXPECT_EQ(g.score, 50 + 21) << "cell 12 and cell 15 (record 11); cell 14 was passed";
    EXPECT_EQ(g.h.utf8(19, 21, 40), "GRATULIERE, SIE HABEN 71 PUNKTE ERZIELT.");
}

TEST(Domino, NegativeEndValuesScoreZero) {
    Game g;
    auto v = plain_values();
    v[12] = -30;
    write_domino(g.dir, v, stone_set(11, {}, 11));
    g.h.random.push(stones_in_order(1, 6));
    g.keys({kStop});
    g.play();
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(g.h.utf8(19, 21, 39), "GRATULIERE, SIE HABEN 0 PUNKTE ERZIELT.");
}

TEST(Domino, MissingFileIsBlankRecordsAndEveryStoneAnEmptySlot) {
    Game g;
    g.h.random.push(stones_in_order(1, 6));
    g.keys({pick(1), pick(3), kStop});
    g.play();
    EXPECT_EQ(g.h.terminal.beeps(), 2);
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(g.h.text(8, 39, 2), "00");
}

TEST(Domino, StonesOutsideTwoDigitsAreEmptySlots) {
    Game g;
    write_domino(g.dir, plain_values(), stone_set(11, {123, -11, 11}, 11));
    g.h.random.push(stones_in_order(1, 7));
    g.keys({pick(1), pick(2), pick(3), kLeft, kStop});
    g.play();
    EXPECT_EQ(g.h.terminal.beeps(), 2);
    EXPECT_EQ(g.score, 50 + 23);
}

}  // namespace
}  // namespace zb
