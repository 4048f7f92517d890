/*
 * Plays whole games of Memory from a script and checks the score and the screens on the way. A
 * layout string names the letter on each card; deal turns it into random draws, and Player turns
 * it into the keys that find the pairs. Game queues both before it starts play_memory, so the
 * script must foresee every key the game will read. Screens are looked up by key index from 0 and
 * show what stood there when that key was read.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests_a/a1_game.h"

namespace zb {
namespace {

using test::enter;
using test::pick_of;

// Card 1 lies at row 7, column 25 and card 12 at row 9, column 50. A card is three cells wide,
// with its letter or back in the middle one, hence the + 1 in the checks.
int row_of(int card) { return 5 + 2 * ((card - 1) / 6 + 1); }
int col_of(int card) { return 20 + 5 * ((card - 1) % 6 + 1); }

// The draws that deal `layout` (the letter of card c at c - 1): each
// letter in turn, its first card, then its second.
std::vector<double> deal(const std::string& layout) {
    // For ABCABCDEFDEF the draws pick cards 1, 4, 2, 5, 3, 6 and so on, the order in which the
    // game hands out its letters. The layout must hold each letter exactly twice, from A on
    // without a gap.
    std::vector<double> out;
    const int n = static_cast<int>(layout.size());
    for (char letter = 'A'; letter < 'A' + n / 2; ++letter)
        for (int c = 1; c <= n; ++c)
            if (layout[static_cast<std::size_t>(c - 1)] == letter) out.push_back(pick_of(c, n));
    return out;
}

// Plays the cards like a player would, writing the keys.
struct Player {
    explicit Player(std::string cards) : layout(std::move(cards)) {}
    std::string layout;
    // Must match the game's own cursor, which stays on the second card after an attempt. Tests
    // that write keys by hand have to set it themselves.
    int cursor = 1;
    // Cards of solved pairs. The game refuses Enter on them, so they must not be chosen again.
    std::set<int> found;
    std::vector<KeyValue> keys;
    std::vector<int> verdicts;  // the key that answers each attempt's verdict

    void move_to(int card) {
        // The way may cross open cards, since only Enter is refused there. From card 1 to card 12
        // it is one down and five right.
        const int dr = (card - 1) / 6 - (cursor - 1) / 6;
        const int dc = (card - 1) % 6 - (cursor - 1) % 6;
        for (int i = 0; i < dr; ++i) keys.push_back(test::down());
        for (int i = 0; i > dr; --i) keys.push_back(test::up());
        for (int i = 0; i < dc; ++i) keys.push_back(test::right());
        for (int i = 0; i > dc; --i) keys.push_back(test::left());
        cursor = card;
    }
    void choose(int card) {
        move_to(card);
        keys.push_back(enter());
    }
    char letter(int card) const { return layout[static_cast<std::size_t>(card - 1)]; }
    int first_open() const {
        for (int c = 1; c <= static_cast<int>(layout.size()); ++c)
            if (!found.count(c)) return c;
        return 0;
    }
    void attempt(int a, int b) {
        choose(a);
        choose(b);
        // Taken before the key is added, so it is that key's own index, and the screen at this
        // index still shows the verdict.
        verdicts.push_back(static_cast<int>(keys.size()));
        keys.push_back(enter());  // the key after the verdict
        // A wrong pair leaves found as it was, so the next call picks from the same cards again.
        if (letter(a) == letter(b)) found.insert({a, b});
    }
    void right_pair() {
        const int a = first_open();
        for (int c = a + 1; c <= static_cast<int>(layout.size()); ++c)
            if (!found.count(c) && letter(c) == letter(a)) return attempt(a, c);
    }
    void wrong_pair() {
        // Needs at least two unsolved pairs; with one left there is no differing card and no keys
        // are written.
        const int a = first_open();
        for (int c = a + 1; c <= static_cast<int>(layout.size()); ++c)
            if (!found.count(c) && letter(c) != letter(a)) return attempt(a, c);
    }
    void finish() {
        while (found.size() < layout.size()) right_pair();
    }
};

struct Game : test::A1Game {
    // The layout must have the card count of the difficulty: 12 cards for 3, 18 for 2 and 24 for
    // 1.
    void play_out(Player& p, int difficulty) {
        ctx.difficulty = difficulty;
        h.random.push(deal(p.layout));
        h.keys(p.keys);
        A1Game::play(play_memory);
    }
};

const std::string kEasy = "ABCABCDEFDEF";

TEST(Memory, LeichtScreenHasTwoRowsOfSixFaceDownCards) {
    Game g;
    Player p{kEasy};
    p.finish();
    g.play_out(p, 3);
    const Screen& s = g.h.terminal.screen_at_key(0);
    EXPECT_EQ(test::screen_text(s, 3, 25, 28), "SONDERPRÜFUNG   M E M O R Y ");
    EXPECT_EQ(s.at(3, 25).bg, 4);
    EXPECT_EQ(test::screen_text(s, 2, 22, 1), "┌");
    // The box starts at column 22 and has 32 inner columns, so its right edge is at 22 + 32 + 1 =
    // 55.
    EXPECT_EQ(test::screen_text(s, 2, 55, 1), "┐");
    EXPECT_EQ(test::screen_text(s, 6, 22, 1), "┌");
    EXPECT_EQ(test::screen_text(s, 10, 22, 1), "└") << "three inner rows at LEICHT";
    EXPECT_EQ(s.at(8, 23).bg, 1);
    for (int card = 1; card <= 12; ++card) {
        EXPECT_EQ(s.at(row_of(card), col_of(card) + 1).ch, 1) << card;
        // Card 1 has the cursor before any key is pressed and is drawn 7 on 0; the others are 1 on
        // 7.
        EXPECT_EQ(s.at(row_of(card), col_of(card)).bg, card == 1 ? 0 : 7) << card;
        EXPECT_EQ(s.at(row_of(card), col_of(card) + 2).fg, card == 1 ? 7 : 1) << card;
    }
    EXPECT_EQ(s.at(11, 26).ch, ' ') << "no third row";
    EXPECT_EQ(test::screen_text(s, 19, 31, 13), "PUNKTE:  2000");
    EXPECT_EQ(test::screen_text(s, 20, 22, 1), "└");
    EXPECT_EQ(g.score, 2000);
    EXPECT_EQ(g.h.utf8(18, 17, 44), "GRATULIERE, SIE HABEN  2000  PUNKTE ERZIELT.");
    EXPECT_EQ(g.h.utf8(16, 15, 1), "┌");
    EXPECT_EQ(g.h.cell(18, 17).bg, 4);
}

struct BoundCase {
    int difficulty;
    int rows;
};

TEST(Memory, CursorStaysInsideTheGrid) {
    const std::vector<BoundCase> cases = {{3, 2}, {2, 3}, {1, 4}};
    // Indexed by difficulty, so entry 0 is just a filler.
    const std::string layouts[] = {"", "ABCDEFABCDEFGHIJKLGHIJKL", "ABCDEFABCDEFGHIGHI", kEasy};
    for (const auto& k : cases) {
        Game g;
        Player p{layouts[k.difficulty]};
        // From card 1: up and left are ignored; down goes to the lowest row
        // and no further; right to the last column and no further.
        p.keys = {test::up(), test::left()};
        // One step more than there are rows below the first, so the last down has to be ignored;
        // the six rights likewise hold one too many.
        for (int i = 0; i < k.rows; ++i) p.keys.push_back(test::down());
        for (int i = 0; i < 6; ++i) p.keys.push_back(test::right());
        const int corner = 6 * k.rows;
        p.cursor = corner;
        // The index of the next key, the up below, so that the screen at marks shows the cursor in
        // the corner. With two rows it is 2 + 2 + 6 = 10.
        const int marks = static_cast<int>(p.keys.size());
        p.keys.push_back(test::up());  // back one row
        p.cursor = corner - 6;
        p.finish();
        g.play_out(p, k.difficulty);
        const Screen& at_start = g.h.terminal.screen_at_key(2);  // after up and left
        EXPECT_EQ(at_start.at(row_of(1), col_of(1)).bg, 0) << k.difficulty;
        // A cursor that had moved up from card 1 would be drawn in row 5.
        EXPECT_EQ(at_start.at(5, 26).bg, 7) << "nothing is drawn above the grid";
        const Screen& at_corner = g.h.terminal.screen_at_key(marks);
        EXPECT_EQ(at_corner.at(row_of(corner), col_of(corner)).bg, 0) << k.difficulty;
        EXPECT_EQ(at_corner.at(row_of(1), col_of(1)).bg, 7) << k.difficulty;
        EXPECT_EQ(at_corner.at(row_of(corner - 1), col_of(corner - 1)).bg, 7) << k.difficulty;
        const Screen& above = g.h.terminal.screen_at_key(marks + 1);
        EXPECT_EQ(above.at(row_of(corner - 6), col_of(corner - 6)).bg, 0) << k.difficulty;
        EXPECT_EQ(above.at(row_of(corner), col_of(corner)).bg, 7) << k.difficulty;
        // The inner rows number 9 - 2 * difficulty, which puts the bottom edge at 6 + 2 * rows:
        // 10, 12 or 14.
        EXPECT_EQ(test::screen_text(above, 6 + 2 * k.rows, 22, 1), "└") << k.difficulty;
        EXPECT_EQ(g.score, 2000) << k.difficulty;
    }
}

struct AttemptCase {
    const char* attempts;  // R right, W wrong, then the rest right
    int score;
};

// Right pairs use up free attempts too: in RRRW the only wrong pair is the fourth attempt and
// costs 50. In RWWWW the fourth and fifth are charged, which leaves 1900.
TEST(Memory, FirstThreeAttemptsAreFreeThenEachWrongPairCostsFifty) {
    const std::vector<AttemptCase> cases = {
        {"W", 2000}, {"WWW", 2000}, {"WWWW", 1950}, {"RRRW", 1950}, {"RWWWW", 1900}, {"RRR", 2000},
    };
    for (const auto& k : cases) {
        Game g;
        Player p{kEasy};
        for (const char* a = k.attempts; *a; ++a) *a == 'R' ? p.right_pair() : p.wrong_pair();
        p.finish();
        g.play_out(p, 3);
        EXPECT_EQ(g.score, k.score) << k.attempts;
        EXPECT_EQ(g.h.utf8(18, 17, 22), "GRATULIERE, SIE HABEN ") << k.attempts;
    }
}

TEST(Memory, WrongPairTurnsBothCardsFaceDownAgain) {
    Game g;
    Player p{kEasy};
    // All four attempts turn up cards 1 and 2, letters A and B; only the fourth is charged.
    for (int i = 0; i < 4; ++i) p.wrong_pair();
    p.finish();
    g.play_out(p, 3);
    const int verdict_key = p.verdicts[3];
    const Screen& v = g.h.terminal.screen_at_key(verdict_key);
    EXPECT_EQ(test::screen_text(v, 17, 23, 32), "SIE HABEN LEIDER FALSCH GERATEN.");
    EXPECT_EQ(test::screen_text(v, 18, 23, 32), "BITTE TASTE DRÜCKEN ...         ");
    EXPECT_EQ(test::screen_text(v, 19, 31, 13), "PUNKTE:  1950");
    EXPECT_EQ(v.at(row_of(1), col_of(1) + 1).ch, 'A');
    EXPECT_EQ(v.at(row_of(2), col_of(2) + 1).ch, 'B');
    EXPECT_EQ(v.at(row_of(2), col_of(2) + 1).bg, 0);
    const Screen& after = g.h.terminal.screen_at_key(verdict_key + 1);
    EXPECT_EQ(after.at(row_of(1), col_of(1) + 1).ch, 1);
    EXPECT_EQ(after.at(row_of(1), col_of(1) + 1).bg, 7);
    EXPECT_EQ(after.at(row_of(2), col_of(2) + 1).ch, 1);
    EXPECT_EQ(after.at(row_of(2), col_of(2) + 1).bg, 0) << "the cursor stays on the second card";
    EXPECT_EQ(test::screen_text(after, 17, 23, 32), std::string(32, ' '));
    EXPECT_EQ(test::screen_text(after, 18, 23, 32), std::string(32, ' ')) << "the key prompt goes as well";
    EXPECT_EQ(g.score, 1950);
}

TEST(Memory, OpenCardsCannotBeChosen) {
    Game g;
    Player p{kEasy};
    p.keys = {enter(), enter()};  // card 1, then card 1 again: ignored
    p.cursor = 1;
    p.choose(4);                  // the partner of card 1
    p.keys.push_back(enter());
    // The keys were written without attempt, so the pair is entered by hand; otherwise finish
    // would try to solve it again.
    p.found = {1, 4};
    p.move_to(1);
    p.keys.push_back(enter());    // a found card: ignored
    p.finish();
    g.play_out(p, 3);
    // Keys 0 and 1 are the two Enters, 2 to 4 go right, 5 turns up card 4, and 6 answers the
    // verdict.
    const Screen& v = g.h.terminal.screen_at_key(6);
    EXPECT_EQ(test::screen_text(v, 17, 23, 26), "SIE HABEN RICHTIG GERATEN.");
    EXPECT_EQ(v.at(row_of(1), col_of(1) + 1).ch, 'A');
    EXPECT_EQ(v.at(row_of(4), col_of(4) + 1).ch, 'A');
    EXPECT_EQ(g.score, 2000);
    EXPECT_EQ(g.h.cell(row_of(1), col_of(1) + 1).ch, 'A') << "a found pair stays open";
}

TEST(Memory, PerfectSchwerGameScores2000AndRedrawsAreCounted) {
    Game g;
    const std::string layout = "LKJIHGFEDCBAABCDEFGHIJKL";
    Player p{layout};
    p.finish();
    g.ctx.difficulty = 1;
    // A draw that hits a card already dealt is drawn again.
    auto draws = deal(layout);
    // The first five draws deal cards 12, 13, 11, 14 and 10. The extra one hits card 12 again and
    // must be passed over, so that card 15 still gets its C.
    draws.insert(draws.begin() + 5, pick_of(12, 24));
    g.h.random.push(draws);
    g.h.keys(p.keys);
    g.A1Game::play(play_memory);
    EXPECT_EQ(g.score, 2000);
    EXPECT_EQ(g.h.utf8(14, 22, 1), "└") << "seven inner rows";
    for (int card = 1; card <= 24; ++card)
        EXPECT_EQ(static_cast<char>(g.h.cell(row_of(card), col_of(card) + 1).ch), layout[static_cast<std::size_t>(card - 1)]);
}

TEST(Memory, ScoreHasNoLowerBound) {
    Game g;
    Player p{kEasy};
    for (int i = 0; i < 44; ++i) p.wrong_pair();  // 41 of them charged
    p.finish();
    g.play_out(p, 3);
    // 41 charged pairs cost 2050, and 2000 - 2050 = -50.
    EXPECT_EQ(g.score, -50);
    EXPECT_EQ(g.h.utf8(18, 17, 42), "GRATULIERE, SIE HABEN -50  PUNKTE ERZIELT.");
}

TEST(Memory, StuckRandomSourceStillDealsEveryLetterTwice) {
    Game g;
    Player p{"AABBCCDDEEFF"};
    p.finish();
    g.ctx.difficulty = 3;
    auto draws = deal(p.layout);
    // The second A never finds a free card by drawing: the lowest free one
    // takes it, so the pair can still be found.
    draws.erase(draws.begin() + 1);
    // Card 1 already has the first A, so these draws never find a free card. The lowest free one
    // is card 2, just where the layout has the second A, so the keys written beforehand still fit.
    const auto stuck = test::stuck_on(pick_of(1, 12));
    draws.insert(draws.begin() + 1, stuck.begin(), stuck.end());
    g.h.random.push(draws);
    g.h.keys(p.keys);
    g.A1Game::play(play_memory);
    EXPECT_EQ(g.score, 2000);
    EXPECT_EQ(g.h.cell(row_of(2), col_of(2) + 1).ch, 'A');
}

TEST(Memory, MittelHasThreeRows) {
    Game g;
    Player p{"ABCDEFABCDEFGHIGHI"};
    p.finish();
    g.play_out(p, 2);
    EXPECT_EQ(g.h.utf8(12, 22, 1), "└");
    // Card 18, the last one, lies at row 11, column 50, with its letter in column 51.
    EXPECT_EQ(g.h.cell(11, 51).ch, 'I');
    EXPECT_EQ(g.score, 2000);
}

}  // namespace
}  // namespace zb
