#include <gtest/gtest.h>

#include "records/questions.h"
#include "tests_b/group_b.h"
#include "tests_b/group_b_testing.h"
#include "testsupport/tempdir.h"

namespace zb {
namespace {

using namespace zb::test;

int cell_row(int cell) { return 2 * ((cell - 1) / 14 + 1) + 1; }
int cell_col(int cell) { return 3 * ((cell - 1) % 14 + 1); }


// Cursor keys from one cell to another.
Keys path(int from, int to) {
    const int dr = (to - 1) / 14 - (from - 1) / 14, dc = (to - 1) % 14 - (from - 1) % 14;
    return times(dr > 0 ? dr : 0, {down()}) + times(dr < 0 ? -dr : 0, {up()}) + times(dc > 0 ? dc : 0, {right()}) +
           times(dc < 0 ? -dc : 0, {left()});
}

// One block of words in LETTRIX.DAT and the draws and keys of one game.
class Game {
public:
    // `block_draw` is the draw of the block (0.0: the first).
    explicit Game(int difficulty, GroupBMode mode = GroupBMode::kRally, double block_draw = 0.0) {
        ctx_.difficulty = difficulty;
        ctx_.mode = mode;
        ctx_.block_count = 1;
        h.random.push(block_draw);
    }
    // Record k of the block (from 1): the word and its stored length
    // (by default its number of letters).
    void word(int k, const std::string& text, int length = -1) {
        records_.resize(std::max<std::size_t>(records_.size(), static_cast<std::size_t>(k)),
                        fit("Q", 14) + fit(plain_number(1), 3));
        records_[static_cast<std::size_t>(k - 1)] =
            fit(text, 14) + fit(plain_number(length < 0 ? static_cast<int>(text.size()) : length), 3);
    }
    void draw(int k) { h.random.push((k - 0.5) / 30.0); }
    // A word given in the first phase: record k with the direction drawn.
    void given(int k, int direction) {
        draw(k);
        h.random.push(direction == 1 ? 0.25 : 0.75);
    }
    void keys(const Keys& ks) { keys_ = keys_ + ks; }
    // Laying the given word at `cell` (the cursor starts at cell 1).
    void lay_given(int cell) { keys(path(1, cell) + Keys{enter(), enter()}); }
    // Choosing list item i and laying it at `cell`; the cursor is at `from`.
    void lay_item(int i, int from, int cell, int direction = 1) {
        keys(times(i - 1, {down()}) + Keys{enter()} + path(from, cell) + Keys{enter()} +
             (direction == 2 ? Keys{right()} : Keys{}) + Keys{enter(), enter()});
    }
    void end_now() { keys({up(), enter()}); }  // ENDE, the last item
    int play(std::size_t keys_left = 0) {
        TempDir dir;
        std::string bytes;
        for (const auto& r : records_) bytes += r;
        dir.write("LETTRIX.DAT", bytes);
        ctx_.dir = dir.data();
        h.keys(keys_ + Keys{enter()});  // the result's key
        int score = -1;
        EXPECT_EQ(h.run([&] { score = play_lettrix(h.console, ctx_); }).kind, ProgramExit::kNone) << h.dump();
        EXPECT_EQ(h.terminal.keys_left(), keys_left);
        EXPECT_EQ(h.random.left(), 0u);
        return score;
    }
    GameHarness h;
    GroupBContext ctx_;

private:
    std::vector<std::string> records_;
    Keys keys_;
};

// Single letters laid at cells 108 .. 112 (row 8, columns 10 to 14).
void five_fillers(Game& g, int first_k, const std::string& letter = "Z") {
    for (int i = 0; i < 5; ++i) {
        g.word(first_k + i, letter);
        g.given(first_k + i, 1);
        g.lay_given(108 + i);
    }
}

// The nine list draws of the second phase.
void list_of_nine(Game& g, int first_k) {
    for (int k = first_k; k < first_k + 9; ++k) g.draw(k);
}

// A game of one word (record 1, laid at cell 1), five fillers and ENDE at
// once; its score is 20 points per staying letter of the word + 100.
void one_word_then_ende(Game& g, const std::string& word, int direction) {
    g.word(1, word);
    g.given(1, direction);
    g.lay_given(1);
    five_fillers(g, 2);
    list_of_nine(g, 7);
    g.end_now();
}

TEST(Lettrix, TheGameScreenAtTheFirstKey) {
    Game g(3);
    one_word_then_ende(g, "HUND", 2);
    g.play();
    expect_probes(g.h.terminal.screen_at_key(0),
                  {
                      {2, 53, "┌", 7, 4}, {5, 73, "┘", 7, 4},  // the title box
                      {3, 57, "SONDERPRÜFUNG", 7, 4}, {4, 57, "L E T T R I X", 7, 4},
                      {2, 2, "┌", 7, 4}, {18, 46, "┘", 7, 4},    // the grid box
                      {20, 57, "┌", 7, 4}, {22, 70, "┘", 7, 4},  // the points box
                      {7, 53, "┌", 7, 0}, {18, 73, "┘", 7, 0},   // the word box
                      {20, 2, "┌", 7, 0}, {22, 46, "┘", 7, 0},   // the message box
                      {3, 3, " ☺ ", 7, 0}, {3, 6, " ? ", 7, 4}, {17, 42, " ? ", 7, 4},
                      {8, 55, "HUND           4 ", 7, 0}, {10, 55, "SENKRECHT", 7, 0},
                      {21, 58, "PUNKTE:    0", 7, 0}, {21, 8, std::string(31, ' '), 7, 0},
                      {1, 1, " ", 0, 7}, {25, 80, " ", 0, 7},
                  },
                  "first word");
}

TEST(Lettrix, WordsFitOnlyInsideTheGrid) {
    struct Case {
        const char* word;
        int direction;  // drawn
        int cell;       // first try
        bool fits;      // else the second try at cell 1 fits
        const char* shown;
    };
    const Case cases[] = {
        {"A", 1, 14, true, "WAAGRECHT"},
        {"AB", 1, 14, false, "WAAGRECHT"},
        {"AB", 1, 13, true, "WAAGRECHT"},
        {"ABCDEFGHIJKLMN", 1, 1, true, "WAAGRECHT"},
        {"ABCDEFGHIJKLMN", 1, 2, false, "WAAGRECHT"},
        {"A", 2, 99, true, "SENKRECHT"},
        {"AB", 2, 99, false, "SENKRECHT"},
        {"AB", 2, 85, true, "SENKRECHT"},
        {"ABCDEFGH", 2, 1, true, "SENKRECHT"},
        {"ABCDEFGH", 2, 15, false, "SENKRECHT"},
        {"ABCDEFGHI", 2, 1, true, "WAAGRECHT"},  // more than 8 letters: always across
    };
    for (const Case& k : cases) {
        Game g(3);
        g.word(1, k.word);
        g.given(1, k.direction);
        g.keys(path(1, k.cell) + Keys{enter()});
        if (!k.fits) g.keys(Keys{enter()} + path(k.cell, 1) + Keys{enter()});
        g.keys({enter()});
        five_fillers(g, 2);
        list_of_nine(g, 7);
        g.end_now();
        const int letters = static_cast<int>(std::string(k.word).size());
        EXPECT_EQ(g.play(), 20 * letters + 100) << k.word << " at " << k.cell;
        EXPECT_EQ(g.h.terminal.beeps(), k.fits ? 0 : 1) << k.word << " at " << k.cell;
        EXPECT_EQ(shown_text(g.h.terminal.screen_at_key(0), 10, 55, 9), k.shown) << k.word;
    }
}

TEST(Lettrix, AWordOverAFilledCellDoesNotFit) {
    Game g(3);
    g.word(1, "AB");
    g.given(1, 1);
    g.lay_given(3);  // fills 3 and 4
    g.word(2, "CDE");
    g.given(2, 1);
    // At cell 1 only its last letter would cover a filled cell.
    g.keys(Keys{enter(), enter()} + path(1, 5) + Keys{enter(), enter()});
    g.word(3, "F");
    g.given(3, 1);
    // Enter on a filled cell in the first phase: the fit test refuses it.
    g.keys(path(1, 3) + Keys{enter(), enter()} + path(3, 15) + Keys{enter(), enter()});
    for (int k = 4; k <= 6; ++k) {
        g.word(k, "Z");
        g.given(k, 1);
        g.lay_given(105 + k);
    }
    g.word(7, "G");
    list_of_nine(g, 7);
    // Second phase: Enter on the filled cell 4 only beeps, cell 20 takes it.
    g.keys(Keys{enter()} + path(1, 4) + Keys{enter()} + path(4, 20) + Keys{enter(), enter(), enter()});
    g.draw(16);
    g.end_now();
    EXPECT_EQ(g.play(), 40 + 60 + 20 + 60 + 20);
    EXPECT_EQ(g.h.terminal.beeps(), 3);
}

TEST(Lettrix, LettersThatStayDependOnTheDifficulty) {
    struct Case {
        int difficulty;
        const char* cells;  // cells 2 .. 7 after laying: '#' filled, '?' free again
        int points;         // the word and five Z
    };
    for (const Case& k : {Case{1, "?#?#?#", 60}, Case{2, "#?#?#?", 60 + 100}, Case{3, "######", 120 + 100}}) {
        Game g(k.difficulty);
        g.word(1, cp("MÖBÄLU"));
        g.given(1, 1);
        g.lay_given(2);
        five_fillers(g, 2);
        list_of_nine(g, 7);
        g.end_now();
        EXPECT_EQ(g.play(), k.points) << k.difficulty;
        for (int i = 0; i < 6; ++i) {
            const int cell = 2 + i;
            const bool filled = k.cells[i] == '#';
            EXPECT_EQ(g.h.text(cell_row(cell), cell_col(cell), 3), filled ? "   " : " ? ") << k.difficulty << " " << cell;
            EXPECT_EQ(g.h.cell(cell_row(cell), cell_col(cell)).bg, filled ? 0 : 4) << k.difficulty << " " << cell;
        }
    }
}

TEST(Lettrix, PointsPastTwoThousandAreCutAtTheNextTurn) {
    struct Case { const char* last; int shown_before; };
    for (const Case& k : {Case{"ABCD", 1980}, Case{"A", 1980}}) {
        Game g(3);
        for (int row = 1; row <= 6; ++row) {  // six full rows: 1680
            g.word(row, "ABCDEFGHIJKLMN");
            g.given(row, 1);
            g.lay_given(1 + 14 * (row - 1));
        }
        g.word(7, "ABCDEFGHIJKLMN");
        g.word(8, "A");
        g.word(9, k.last);
        list_of_nine(g, 7);
        g.lay_item(1, 1, 85);  // 1960
        g.draw(16);
        g.lay_item(2, 85, 99);  // 1980, and the test goes on
        g.draw(17);
        g.lay_item(3, 99, 100);  // 2000 or 2060
        g.draw(18);
        EXPECT_EQ(g.play(), 2000) << k.last;
        // Before the last word the points showed 1980.
        const int last_prompt = g.h.terminal.keys_given() - 2;
        EXPECT_EQ(shown_text(g.h.terminal.screen_at_key(last_prompt), 21, 58, 12),
                  "PUNKTE: " + std::to_string(k.shown_before))
            << k.last;
        EXPECT_EQ(g.h.utf8(21, 13, 44), "GRATULIERE, SIE HABEN  2000  PUNKTE ERZIELT.") << k.last;
    }
}

TEST(Lettrix, EndeAtOnceKeepsThePointsOfTheFirstPhase) {
    Game g(3);
    for (int k = 1; k <= 6; ++k) {
        g.word(k, "AB");
        g.given(k, 2);
        g.lay_given(k);  // down from cells 1 .. 6
    }
    list_of_nine(g, 7);
    g.end_now();
    EXPECT_EQ(g.play(), 240);
    EXPECT_EQ(g.h.utf8(21, 13, 43), "GRATULIERE, SIE HABEN  240  PUNKTE ERZIELT.");
}

TEST(Lettrix, AGivenWordThatFitsNowhereIsPassedOver) {
    Game g(3);
    g.word(1, "ABCDEFGHIJKLMN", 15);  // longer than a row
    g.given(1, 1);
    g.keys({enter()});  // the notice's key
    five_fillers(g, 2);
    list_of_nine(g, 7);
    g.word(7, "ABCDEFGHIJKLMN", 15);
    // In the list it can be chosen and tried, and never fits.
    g.keys({enter(), enter(), enter(), enter()});
    g.end_now();
    EXPECT_EQ(g.play(), 100);
    EXPECT_EQ(g.h.terminal.beeps(), 2);
    EXPECT_EQ(shown_text(g.h.terminal.screen_at_key(0), 21, 8, 30), "WORT PASST NIRGENDS: TASTE ...");
}

TEST(Lettrix, ABlockUsedUpLeavesTheListItemEmpty) {
    Game g(1);  // a consonant never stays: every word fits at cell 1
    for (int k = 1; k <= 30; ++k) g.word(k, "B");
    for (int k = 1; k <= 6; ++k) {
        g.given(k, 1);
        g.lay_given(1);
    }
    list_of_nine(g, 7);
    for (int k = 16; k <= 30; ++k) {
        g.lay_item(1, 1, 1);
        g.draw(k);
    }
    // All 30 words are drawn now. The next word laid leaves its item
    // empty, and choosing the empty item only beeps.
    g.lay_item(2, 1, 1);
    g.keys({down(), enter()});
    g.end_now();
    EXPECT_EQ(g.play(), 0);
    EXPECT_EQ(g.h.terminal.beeps(), 1);
    EXPECT_EQ(g.h.text(8, 55, 4), "B   ");
    EXPECT_EQ(g.h.text(9, 55, 17), std::string(17, ' '));
    EXPECT_EQ(g.h.text(10, 55, 4), "B   ");
}

TEST(Lettrix, BlankRecordsAreNoWords) {
    Game g(3);
    g.word(1, "AB");
    g.word(2, "CD");
    g.word(3, "EF", 0);  // a word without a length
    g.word(4, "", 3);    // a length without a word
    // Records 5 .. 30 lie past the end of the file.
    // A record that is no word still has its direction drawn.
    g.given(1, 1);
    g.lay_given(1);
    g.given(3, 2);
    g.given(4, 1);
    g.given(2, 1);
    g.lay_given(15);
    g.given(5, 1);
    g.given(6, 2);
    list_of_nine(g, 7);
    g.keys({enter()});  // an empty item only beeps
    g.end_now();
    EXPECT_EQ(g.play(), 80);
    EXPECT_EQ(g.h.terminal.beeps(), 1);
    EXPECT_EQ(g.h.text(8, 55, 17), std::string(17, ' '));
}

TEST(Lettrix, TheBlockCountIsHeldToTheBlocksOfTheFile) {
    struct Case {
        int count;  // in the count file; LETTRIX.DAT holds two blocks
        double draw;
        const char* first_word;
    };
    const Case cases[] = {
        {-3, 0.99, "AB"}, {0, 0.99, "AB"},  // a count below 1 draws as a count of 1
        {1, 0.99, "AB"},  {2, 0.49, "AB"}, {2, 0.51, "CD"},
        {3, 0.7, "CD"},   {3, 0.99, "CD"},  // held to 2: block 1, not the blank block 2
        {99, 0.51, "CD"},
    };
    for (const Case& k : cases) {
        Game g(3, GroupBMode::kRally, k.draw);
        g.ctx_.block_count = k.count;
        g.word(31, "CD");  // word 1 of block 1
        g.word(60, "Z");   // the file ends with block 1
        one_word_then_ende(g, "AB", 1);
        EXPECT_EQ(g.play(), 40 + 100) << k.count << " " << k.draw;
        EXPECT_EQ(shown_text(g.h.terminal.screen_at_key(0), 8, 55, 4), std::string(k.first_word) + "  ")
            << k.count << " " << k.draw;
    }
}

TEST(Lettrix, SoloShowsTheGivenWordInTheColourTheLastCellLeft) {
    struct Case {
        GroupBMode mode;
        const char* first;  // its last letter stays or turns back into " ? "
        int background;     // of the second word's text
    };
    for (const Case& k : {Case{GroupBMode::kRally, "AB", 0}, Case{GroupBMode::kSolo, "AB", 4},
                          Case{GroupBMode::kRally, "BA", 0}, Case{GroupBMode::kSolo, "BA", 0}}) {
        Game g(1, k.mode);
        g.word(1, k.first);
        g.given(1, 1);
        g.lay_given(1);
        five_fillers(g, 2);
        list_of_nine(g, 7);
        g.end_now();
        EXPECT_EQ(g.play(), 20);
        // The first key of the second word: 7 downs to row 8.
        const Screen& second = g.h.terminal.screen_at_key(2);
        EXPECT_EQ(shown_text(second, 8, 55, 1), "Z");
        EXPECT_EQ(second.at(8, 55).bg, k.background) << k.first;
        EXPECT_EQ(g.h.terminal.screen_at_key(0).at(8, 55).bg, 0) << "the first word is always on black";
    }
}

}  // namespace
}  // namespace zb
