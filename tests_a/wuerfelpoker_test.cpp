/*
 * Plays whole dice games on a console fed with scripted keys and random values, then checks the
 * score, what is left of both scripts and the screens recorded along the way. Key indices tie
 * these together: the screen at key n shows the state before that key acts, so an index is found
 * by counting the keys pushed before it. Accepting costs two keys, a re-throw three, a filled-up
 * sum one more for its wait, and the end of a game two. Random values are used one per unheld die,
 * in throwing order, so both scripts are queued before the run.
 */
#include <gtest/gtest.h>

#include "tests_a/a2_testing.h"
#include "tests_a/frame.h"

namespace zb {
namespace {

using test::concat;
using test::enter;
using test::left;
using test::pick;
using test::text_of;

// Units that throw these faces, die by die.
std::vector<double> faces(const std::vector<int>& values) {
    // The game takes the whole part of u x 10 as the face, while unit_for is given an outcome
    // counted from 1, so face v is outcome v + 1 of 10: face 0 is outcome 1, face 9 is outcome 10.
    // One value serves one die that is thrown, so a list for a re-throw leaves out the held dice.
    std::vector<double> u;
    for (int v : values) u.push_back(test::unit_for(v + 1, 10));
    return u;
}

// The bar opens on item 1 at each call and left wraps round from there, so one left reaches item 7
// and two reach item 6. The key indices in the tests count on these lists being 2 and 3 keys long.
const std::vector<KeyValue> kAccept = {left(), enter()};             // " AUS", item 7
const std::vector<KeyValue> kRethrow = {left(), left(), enter()};    // " NEU", item 6

TEST(Wuerfelpoker, ScreenAndAShortFirstSumWithoutBonus) {
    test::GameHarness h;
    // The sum is 8, 2 short of the first target 10, and difficulty 1 starts with no bonus, so the
    // first level ends the game. Keys 0 and 1 accept, key 2 ends the wait under the refusal and
    // key 3 the wait under the result.
    h.random.push(faces({3, 0, 2, 1, 2}));
    h.keys(concat({kAccept, {enter(), enter()}}));
    int score = -1;
    h.run([&] { score = play_wuerfelpoker(h.console, test::context(1)); });
    // A wrong count stops the test here, because the screens below are looked up by key index and
    // would be the wrong ones.
    ASSERT_EQ(h.terminal.keys_given(), 4);
    EXPECT_EQ(h.random.left(), 0u);
    EXPECT_EQ(score, 0);

    const Screen& first = h.terminal.screen_at_key(0);
    test::expect_box(first, 2, 34, 30, 1, 7, 1, "title");
    EXPECT_EQ(text_of(first, 3, 37, 26), cp("SONDERPRÜFUNG  WÜRFELPOKER"));
    test::expect_box(first, 2, 10, 8, 20, 7, 1, "ladder");
    EXPECT_EQ(text_of(first, 3, 12, 4), " 100");
    EXPECT_EQ(text_of(first, 22, 12, 4), "2000");
    test::expect_box(first, 6, 34, 30, 1, 7, 1, "points");
    test::expect_box(first, 16, 34, 30, 1, 7, 1, "sums");
    test::expect_box(first, 20, 28, 44, 2, 7, 1, "messages");
    // Boxes 1 to 5 frame the dice, 6 and 7 the two commands. A frame starts one column left of its
    // item: box 1 at column 23, the first die's text at 24.
    for (int m = 1; m <= 7; ++m) test::expect_box(first, 11, 8 * m + 15, 4, 1, 7, 1, "die box " + std::to_string(m));
    EXPECT_EQ(text_of(first, 7, 35, 29), " PUNKTE:    0      BONUS:   0");
    EXPECT_EQ(text_of(first, 17, 35, 30), " ALT: 10    NEU:  8   WURF: 5 ");
    test::expect_colour(first, 17, 35, 30, 7, 1, "sums");
    // A die's item is three characters wide: the number with its leading space, then the place of
    // the held mark, which is blank while the die is free.
    EXPECT_EQ(text_of(first, 12, 24, 3), " 3 ");
    test::expect_colour(first, 12, 24, 3, 0, 7, "chosen die");
    EXPECT_EQ(text_of(first, 12, 32, 3), " 0 ");
    test::expect_colour(first, 12, 32, 3, 7, 0, "other die");
    EXPECT_EQ(text_of(first, 12, 56, 3), " 2 ");
    EXPECT_EQ(text_of(first, 12, 64, 4), " NEU");
    EXPECT_EQ(text_of(first, 12, 72, 4), " AUS");

    const Screen& refused = h.terminal.screen_at_key(2);
    EXPECT_EQ(text_of(refused, 21, 29, 43), cp(" DIE ZAHL IST ZU KLEIN, UND KANN AUCH NICHT"));
    EXPECT_EQ(text_of(refused, 22, 29, 43), cp(" MIT BONUSPUNKTEN AUFGEFÜLLT WERDEN.       "));
    test::expect_colour(refused, 21, 29, 43, 7, 1, "message");
    EXPECT_EQ(text_of(refused, 3, 11, 6), "  100 ");  // no level passed

    const Screen& last = h.terminal.screen_at_key(3);
    // The context names no mode here, and 3 on 0 is the colour pair the game uses for the rally.
    // The line inside is 7 on 1 because the game changes the colour back between the box and the
    // text.
    test::expect_box(last, 16, 28, 44, 1, 3, 0, "result");
    EXPECT_EQ(text_of(last, 17, 29, 41), cp("GRATULIERE, SIE HABEN  0  PUNKTE ERZIELT."));
    test::expect_colour(last, 17, 29, 41, 7, 1, "result line");
}

struct Level {
    std::vector<int> dice;  // thrown once and accepted at once
    // Only kFilled needs an extra key, for the wait under its message. kPass goes straight on to
    // the next throw, and kShort ends the game, so it can only stand last in a list.
    enum Outcome { kPass, kFilled, kShort } outcome;
    int bonus;              // shown when the level begins
};

struct BonusCase {
    const char* name;
    int difficulty;
    std::vector<Level> levels;  // the last one falls short
    int score;
};

// The accepted sum must reach the one before; a shortfall up to the bonus
// left is filled from it, a larger one ends the game.
TEST(Wuerfelpoker, ShortfallsArePaidFromTheBonus) {
    using L = Level;
    // Traced for LEICHT: 8 against 10 costs 2 of 20, 0 against 10 costs 10 of 18, and the next
    // shortfall of 10 is more than the 8 left, so two levels count. The limit is tested from both
    // sides: 35 against 45 is short by exactly the bonus of 10 and is filled, 34 is short by 11
    // and ends the game.
    const std::vector<BonusCase> cases = {
        {"no bonus at SCHWER", 1, {{{3, 0, 2, 1, 2}, L::kShort, 0}}, 0},
        {"filled at LEICHT, then used up", 3,
         {{{3, 0, 2, 1, 2}, L::kFilled, 20}, {{0, 0, 0, 0, 0}, L::kFilled, 18}, {{0, 0, 0, 0, 0}, L::kShort, 8}},
         200},
        {"the whole bonus", 2, {{{0, 0, 0, 0, 0}, L::kFilled, 10}, {{0, 0, 0, 0, 9}, L::kShort, 0}}, 100},
        {"a shortfall equal to the bonus", 2,
         {{{9, 9, 9, 9, 9}, L::kPass, 10}, {{9, 9, 9, 8, 0}, L::kFilled, 10}, {{0, 0, 0, 0, 0}, L::kShort, 0}},
         200},
        {"one more than the bonus", 2, {{{9, 9, 9, 9, 9}, L::kPass, 10}, {{9, 9, 9, 7, 0}, L::kShort, 10}}, 100},
        {"equal sums pass", 1,
         {{{2, 2, 2, 2, 2}, L::kPass, 0}, {{2, 2, 2, 2, 2}, L::kPass, 0}, {{2, 2, 2, 2, 1}, L::kShort, 0}}, 200},
    };
    for (const auto& k : cases) {
        test::GameHarness h;
        std::vector<int> level_start;  // key index of each level's first key
        int keys = 0;
        // Builds the key script and the index of each level's first key side by side; a key pushed
        // without being counted would shift the screens checked for the later levels.
        for (const auto& level : k.levels) {
            h.random.push(faces(level.dice));
            level_start.push_back(keys);
            h.keys(kAccept);
            keys += static_cast<int>(kAccept.size());
            if (level.outcome == Level::kFilled) {
                h.keys({enter()});
                ++keys;
            }
        }
        // One key for the wait after the last level, one for the wait under the result.
        h.keys({enter(), enter()});
        int score = -1;
        h.run([&] { score = play_wuerfelpoker(h.console, test::context(k.difficulty)); });
        EXPECT_EQ(score, k.score) << k.name;
        EXPECT_EQ(h.terminal.keys_left(), 0u) << k.name;
        EXPECT_EQ(h.random.left(), 0u) << k.name;
        for (std::size_t i = 0; i < k.levels.size(); ++i) {
            // A level is only reached when those before it were passed, so level index i begins
            // with i x 100 points. The points line is printed before the level's first key, hence
            // the lookup at that key.
            const int passed = static_cast<int>(i) * 100;
            EXPECT_EQ(text_of(h.terminal.screen_at_key(level_start[i]), 7, 35, 29),
                      pattern_text(" PUNKTE: ####      BONUS:  ##", {passed, k.levels[i].bonus}))
                << k.name << " level " << i + 1;
        }
    }
}

// A filled-up sum counts as the sum to reach: it goes on the ladder and
// becomes the next ALT; the message stays until a key, and is gone on the
// next level.
TEST(Wuerfelpoker, AFilledSumBecomesTheNextTarget) {
    test::GameHarness h;
    h.random.push(faces({3, 0, 2, 1, 2}));  // MITTEL: 2 short, 8 bonus left
    h.random.push(faces({0, 0, 0, 0, 0}));  // 10 short
    // Keys 0 and 1 accept, 2 ends the wait under the filling message, 3 and 4 accept the second
    // level, 5 and 6 end the two closing waits.
    h.keys(concat({kAccept, {enter()}, kAccept, {enter(), enter()}}));
    int score = -1;
    h.run([&] { score = play_wuerfelpoker(h.console, test::context(2)); });
    EXPECT_EQ(score, 100);
    EXPECT_EQ(h.terminal.keys_left(), 0u);
    const Screen& filled = h.terminal.screen_at_key(2);
    EXPECT_EQ(text_of(filled, 21, 32, 38), cp(" DIE ZAHL IST ZU KLEIN, KANN ABER MIT "));
    EXPECT_EQ(text_of(filled, 22, 32, 38), cp(" BONUSPUNKTEN AUFGEFÜLLT WERDEN.      "));
    EXPECT_EQ(text_of(filled, 3, 12, 4), " 100");  // written on the ladder only after the key
    const Screen& next = h.terminal.screen_at_key(3);
    EXPECT_EQ(text_of(next, 3, 11, 6), "  10  ");
    // The blanking runs 43 columns from column 29, the width of the longer refusal text, and so
    // also covers the filling message, which starts at column 32.
    EXPECT_EQ(text_of(next, 21, 29, 43), std::string(43, ' '));
    EXPECT_EQ(text_of(next, 22, 29, 43), std::string(43, ' '));
    test::expect_colour(next, 21, 29, 43, 7, 1, "blanked message");
    EXPECT_EQ(text_of(next, 7, 35, 29), " PUNKTE:  100      BONUS:   8");
    EXPECT_EQ(text_of(next, 17, 35, 30), " ALT: 10    NEU:  0   WURF: 5 ");
    const Screen& end = h.terminal.screen_at_key(5);
    // A refused level returns before the ladder is written, so row 4 still shows its printed value
    // and not a sum.
    EXPECT_EQ(text_of(end, 4, 11, 6), "  200 ");
    EXPECT_EQ(text_of(end, 21, 29, 43), cp(" DIE ZAHL IST ZU KLEIN, UND KANN AUCH NICHT"));
}

// Held dice keep their faces and marks; a re-throw draws only the others.
TEST(Wuerfelpoker, HeldDiceAreNotThrownAgain) {
    test::GameHarness h;
    h.random.push(faces({1, 2, 3, 4, 5}));
    h.random.push(faces({0, 0, 0}));     // dice 2, 4, 5
    h.random.push(faces({9, 9, 9, 9}));  // dice 1, 2, 4, 5
    // These five are for the second level: its sum of 0 misses the target of 39 and ends the game
    // with 100 points.
    h.random.push(faces({0, 0, 0, 0, 0}));
    // The screen at key i shows what the keys before it did.
    h.keys(concat({pick(1), pick(3), kRethrow,  // keys 0 .. 6: hold 1 and 3, throw
                   pick(1), kRethrow,           // keys 7 .. 10: free 1, throw
                   pick(1), pick(2), pick(4), pick(5), kRethrow,  // keys 11 .. 25: all held, throw
                   kAccept,                     // keys 26, 27: 39 passes
                   kAccept, {enter(), enter()}}));
    int score = -1;
    h.run([&] { score = play_wuerfelpoker(h.console, test::context(1)); });
    EXPECT_EQ(score, 100);
    EXPECT_EQ(h.random.left(), 0u);
    EXPECT_EQ(h.terminal.keys_left(), 0u);

    const Screen& held = h.terminal.screen_at_key(4);  // dice 1 and 3 held
    EXPECT_EQ(text_of(held, 12, 24, 3), " 1\x01");
    EXPECT_EQ(text_of(held, 12, 42, 1), "\x01");
    EXPECT_EQ(text_of(held, 12, 32, 3), " 2 ");

    const Screen& thrown = h.terminal.screen_at_key(7);
    // Dice 1 and 3 keep 1 and 3, the others are now 0, so the sum is 4. The sum is taken over all
    // five dice, held or not.
    EXPECT_EQ(text_of(thrown, 17, 35, 30), " ALT: 10    NEU:  4   WURF: 4 ");
    for (auto [col, item] : {std::pair{24, " 1\x01"}, {32, " 0 "}, {40, " 3\x01"}, {48, " 0 "}, {56, " 0 "}})
        EXPECT_EQ(text_of(thrown, 12, col, 3), item) << col;

    const Screen& freed = h.terminal.screen_at_key(8);
    // Freeing a die prints just its number, two characters wide. The blank over the old mark comes
    // from the rebuilt item when the bar is drawn again.
    EXPECT_EQ(text_of(freed, 12, 24, 3), " 1 ");

    const Screen& again = h.terminal.screen_at_key(11);
    EXPECT_EQ(text_of(again, 17, 35, 30), " ALT: 10    NEU: 39   WURF: 3 ");
    EXPECT_EQ(text_of(again, 12, 40, 3), " 3\x01");

    const Screen& all_held = h.terminal.screen_at_key(26);
    // With all five dice held a re-throw draws no random value and leaves the sum at 39, yet it
    // still uses up one of the re-throws.
    EXPECT_EQ(text_of(all_held, 17, 35, 30), " ALT: 10    NEU: 39   WURF: 2 ");
    for (int d = 1; d <= 5; ++d) EXPECT_EQ(text_of(all_held, 12, 8 * d + 18, 1), "\x01") << d;

    EXPECT_EQ(text_of(h.terminal.screen_at_key(28), 3, 11, 6), "  39  ");
    EXPECT_EQ(text_of(h.terminal.screen_at_key(28), 12, 24, 3), " 0 ");  // holds cleared on the next level
}

// Five re-throws a level; after them " NEU" changes nothing.
TEST(Wuerfelpoker, ReThrowsRunOut) {
    test::GameHarness h;
    h.random.push(faces({0, 0, 0, 0, 0}));
    for (int i = 0; i < 4; ++i) h.random.push(faces({0, 0, 0, 0, 1}));
    // The fifth re-throw brings the sum to 10, just enough to pass. The five ones after it belong
    // to the second level: if the sixth or seventh " NEU" threw again, it would take them and the
    // sum would drop to 5.
    h.random.push(faces({2, 2, 2, 2, 2}));
    h.random.push(faces({1, 1, 1, 1, 1}));
    std::vector<KeyValue> keys;
    for (int i = 0; i < 7; ++i) keys = concat({keys, kRethrow});  // keys 0 .. 20
    h.keys(concat({keys, kAccept, kAccept, {enter(), enter()}}));
    int score = -1;
    h.run([&] { score = play_wuerfelpoker(h.console, test::context(1)); });
    EXPECT_EQ(h.random.left(), 0u);
    EXPECT_EQ(h.terminal.keys_left(), 0u);
    EXPECT_EQ(score, 100);
    EXPECT_EQ(text_of(h.terminal.screen_at_key(12), 17, 35, 30), " ALT: 10    NEU:  1   WURF: 1 ");
    for (int after : {15, 18, 21})  // after the fifth, sixth and seventh " NEU"
        EXPECT_EQ(text_of(h.terminal.screen_at_key(after), 17, 35, 30), " ALT: 10    NEU: 10   WURF: 0 ") << after;
    // The count of re-throws is back at 5 on the new level, whose sum of 5 then falls short of 10
    // without a bonus.
    EXPECT_EQ(text_of(h.terminal.screen_at_key(23), 17, 35, 30), " ALT: 10    NEU:  5   WURF: 5 ");
}

// Twenty levels end the game with 2000; the end box differs between the
// rally and solo play.
TEST(Wuerfelpoker, TwentyLevelsGiveTwoThousand) {
    // Each sum is 45, so from the second level on it equals the target and passes without touching
    // the bonus.
    for (auto [mode, fg, bg] : {std::tuple{PlayMode::kRally, 3, 0}, {PlayMode::kSolo, 7, 1}}) {
        test::GameHarness h;
        for (int i = 0; i < 20; ++i) {
            h.random.push(faces({9, 9, 9, 9, 9}));
            h.keys(kAccept);
        }
        h.keys({enter(), enter()});
        int score = -1;
        h.run([&] { score = play_wuerfelpoker(h.console, test::context(3, mode)); });
        EXPECT_EQ(score, 2000);
        EXPECT_EQ(h.random.left(), 0u);  // no throw for a 21st level
        EXPECT_EQ(h.terminal.keys_left(), 0u);
        // Twenty levels at two keys each use keys 0 to 39, so key 38 is the first of level 20,
        // when 19 levels have been paid. Keys 40 and 41 end the closing waits.
        EXPECT_EQ(text_of(h.terminal.screen_at_key(38), 7, 35, 29), " PUNKTE: 1900      BONUS:  20");
        const Screen& ladder = h.terminal.screen_at_key(40);
        for (int row = 3; row <= 22; ++row) EXPECT_EQ(text_of(ladder, row, 11, 6), "  45  ") << row;
        const Screen& last = h.terminal.screen_at_key(41);
        test::expect_box(last, 16, 28, 44, 1, fg, bg, "result");
        EXPECT_EQ(text_of(last, 17, 29, 44), cp("GRATULIERE, SIE HABEN  2000  PUNKTE ERZIELT."));
        test::expect_colour(last, 17, 29, 44, 7, 1, "result line");
    }
}

struct AheadCase {
    const char* wait;
    std::size_t at;  // the key that ends the wait
    int row, col;    // what the screen shows while it waits
    const char* shown;
};

// A key pressed before a wait (Enter twice on " AUS", say) never ends it.
TEST(Wuerfelpoker, KeysTypedBeforeAWaitCountForNothing) {
    // The early key takes index at and moves the one that ends the wait to at + 1, where the
    // screen must still be unchanged. The second case looks at row 17 because the result would
    // overwrite it, whereas the refusal on rows 21 and 22 stays visible under the result and would
    // prove nothing.
    const std::vector<AheadCase> cases = {
        {"the filled-up sum", 2, 21, 32, " DIE ZAHL IST ZU KLEIN, KANN ABER MIT "},
        {"the sum that cannot be filled up", 5, 17, 35, " ALT: 10    NEU:  0   WURF: 5 "},
        {"the result", 6, 17, 29, "GRATULIERE, SIE HABEN  100  PUNKTE ERZIELT."},
    };
    for (const auto& k : cases) {
        test::GameHarness h;
        h.random.push(faces({3, 0, 2, 1, 2}));  // MITTEL: 2 short, filled
        h.random.push(faces({0, 0, 0, 0, 0}));  // 10 short, 8 bonus left
        test::push_with_key_ahead(h, concat({kAccept, {enter()}, kAccept, {enter(), enter()}}), k.at, enter());
        int score = -1;
        h.run([&] { score = play_wuerfelpoker(h.console, test::context(2)); });
        EXPECT_EQ(score, 100) << k.wait;
        // For the result this is the telling check: if the early key ended that wait, the game
        // would return with the real key unused.
        EXPECT_EQ(h.terminal.keys_left(), 0u) << k.wait;
        EXPECT_EQ(h.random.left(), 0u) << k.wait;
        const std::string shown = cp(k.shown);
        EXPECT_EQ(text_of(h.terminal.screen_at_key(static_cast<int>(k.at) + 1), k.row, k.col,
                          static_cast<int>(shown.size())),
                  shown)
            << k.wait;
    }
}

TEST(Wuerfelpoker, EveryGameStartsWithItsOwnBonus) {
    test::GameHarness h;
    h.random.push(faces({3, 0, 2, 1, 2}));  // LEICHT: filled, 18 left
    h.random.push(faces({0, 0, 0, 0, 0}));  // 10 short of 10: filled, 8 left
    h.random.push(faces({0, 0, 0, 0, 0}));  // short
    h.random.push(faces({3, 0, 2, 1, 2}));  // SCHWER: no bonus
    // The first game uses keys 0 to 9: three levels of two keys, two waits after filling and two
    // at the end. Key 10 is therefore the first key of the second game.
    h.keys(concat({kAccept, {enter()}, kAccept, {enter()}, kAccept, {enter(), enter()}, kAccept, {enter(), enter()}}));
    int first = -1, second = -1;
    h.run([&] {
        first = play_wuerfelpoker(h.console, test::context(3));
        second = play_wuerfelpoker(h.console, test::context(1));
    });
    EXPECT_EQ(first, 200);
    // The first game ends with 8 bonus points unspent. Carried over, they would cover the second
    // game's shortfall of 2 and give it at least 100.
    EXPECT_EQ(second, 0);
    EXPECT_EQ(text_of(h.terminal.screen_at_key(10), 7, 35, 29), " PUNKTE:    0      BONUS:   0");
    EXPECT_EQ(h.terminal.keys_left(), 0u);
}

// Whatever is chosen and thrown, the game ends within 20 levels with a
// multiple of 100.
TEST(Wuerfelpoker, EveryGameEnds) {
    for (unsigned seed = 1; seed <= 100; ++seed) {
        test::GameHarness h;
        test::Stream s(seed);
        // A level throws five dice at first and at most five again in each of five re-throws, 30
        // values, so 20 levels need no more than 600.
        for (int i = 0; i < 1000; ++i) h.random.push(s.unit());
        const KeyValue choices[] = {left(), test::right(), enter()};
        for (int i = 0; i < 3000; ++i) h.keys({choices[s.next(3)]});
        int score = -1;
        const auto exit = h.run([&] { score = play_wuerfelpoker(h.console, test::context(1 + s.next(3))); });
        ASSERT_EQ(exit.kind, test::ProgramExit::kNone) << seed;
        EXPECT_EQ(score % 100, 0) << seed;
        EXPECT_GE(score, 0) << seed;
        EXPECT_LE(score, 2000) << seed;
        // The text before the number has 22 characters, and the comparison includes the space
        // after it, so that 100 is not taken for the start of 1000.
        EXPECT_EQ(h.text(17, 29, 23 + static_cast<int>(plain_number(score).size())),
                  "GRATULIERE, SIE HABEN " + plain_number(score) + " ")
            << seed;
    }
}

}  // namespace
}  // namespace zb
