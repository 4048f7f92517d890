/*
 * Plays whole games of Buchstabenfix on scripted keys and draws and checks score, beeps and
 * screens. A test writes its records into the game's own data directory, sets the context, queues
 * the draws in the order the game asks for them (kind, then record, or list and word), queues the
 * letters and calls play(). That call appends the key for the result line itself, so the letters
 * must be queued before it. It also fails when a key or draw is left over, so the exact number of
 * both is part of each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "records/fields.h"
#include "records/questions.h"
#include "tests_a/a1_game.h"

namespace zb {
namespace {

using test::pick_of;
using test::typed;

// The first draw of a game picks the puzzle: 1 person, 2 term, 3 topic word. For k = 2 the unit is
// 1.5 / 3 = 0.5, and 0.5 x 3 + 1 has the whole part 2.
double kind(int k) { return pick_of(k, 3); }

struct Game : test::A1Game {
    // Hides the inherited play(), which takes the operation as an argument, and keeps its default
    // of adding the result key.
    void play() { A1Game::play(play_buchstabenfix); }
    // The subject is a Num, not an int, so that a test can also store a field text such as "12".
    void term(int n, const std::string& word, Num subject) {
        ASSERT_TRUE(write_record(dir.data(), n, FixRecord{word, subject}).ok);
    }
    void person(int n, const std::string& surname, const std::string& first, const std::string& job) {
        ASSERT_TRUE(write_record(dir.data(), n, Bfix2Record{surname, first, job}).ok);
    }
    void topic(int list, const std::string& name) {
        ASSERT_TRUE(write_record(dir.data(), list, TrixRecord{name}).ok);
    }
    // The length is stored apart from the word, so a test can make the two disagree.
    void topic_word(int list, int k, const std::string& word, int length) {
        ASSERT_TRUE(write_record(dir.data(), topic_record(list, k), Bfix3Record{word, Num(length)}).ok);
    }
    // One term in FIX.DAT, drawn as the puzzle.
    void one_term(const std::string& word, int subject, int difficulty) {
        term(1, word, subject);
        ctx.counts.term_count = 1;
        ctx.difficulty = difficulty;
        // Both units are 0.5: kind 2 of 3, then record 1 of 1. A game uses up this pair, so every
        // further game needs its own call.
        h.random.push({kind(2), pick_of(1, 1)});
    }
};

// The inside of the hidden word's box: a blank, then each slot and a blank.
std::string slot_row(const std::string& slots_utf8_chars) {
    std::string out = " ";
    const std::string& t = slots_utf8_chars;
    for (std::size_t i = 0; i < t.size(); ++i) {
        out += t[i];
        // A byte of the form 10xxxxxx continues a UTF-8 character. The two bytes of Ä must stay
        // together, so the blank waits until the next byte starts a new character: "BÄ" becomes "
        // B Ä ".
        const bool last_byte = i + 1 == t.size() || (static_cast<unsigned char>(t[i + 1]) & 0xC0) != 0x80;
        if (last_byte) out += " ";  // after a whole character
    }
    return out;
}
// The same centring as in draw_screen, halves dropped: 5 slots give (77 - 10) / 2 = 33, so the
// frame starts in column 33 and the row inside it in 34.
int first_col(int slots) { return (77 - 2 * slots) / 2; }

// The wrong E costs 150 for difficulty 2 and 100 more as a vowel: 2000 - 250 = 1750. A screen is
// numbered by the key about to be taken, so screen 0 precedes the first guess and screen 1 shows
// the answer to E.
TEST(Buchstabenfix, NaturAtMittelWithOneWrongVowel) {
    Game g;
    g.one_term("NATUR", 3, 2);
    g.keys({typed("ENATUR")});
    g.play();
    EXPECT_EQ(g.score, 1750);

    // Before the first guess.
    const Screen& s = g.h.terminal.screen_at_key(0);
    EXPECT_EQ(test::screen_text(s, 2, 25, 28), "SONDERPRÜFUNG  BUCHSTABENFIX");
    EXPECT_EQ(test::screen_text(s, 1, 22, 1), "┌");
    // A right edge lies at left + inner width + 1, here 22 + 33 + 1 = 56. The hint box ends at 23
    // + 31 + 1 = 55 and the word box at 33 + 11 + 1 = 45.
    EXPECT_EQ(test::screen_text(s, 1, 56, 1), "┐");
    EXPECT_EQ(s.at(2, 25).fg, 7);
    EXPECT_EQ(s.at(2, 25).bg, 4);
    EXPECT_EQ(s.at(24, 1).bg, 7) << "cleared in (0, 7)";
    EXPECT_EQ(test::screen_text(s, 5, 23, 1), "┌");
    EXPECT_EQ(test::screen_text(s, 5, 55, 1), "┐");
    EXPECT_EQ(test::screen_text(s, 6, 25, 16), "BEREICH:  NATUR ");
    EXPECT_EQ(test::screen_text(s, 9, 33, 1), "┌");
    EXPECT_EQ(test::screen_text(s, 9, 45, 1), "┐");
    EXPECT_EQ(test::screen_text(s, 10, 34, 11), " - - - - - ");
    EXPECT_EQ(test::screen_text(s, 20, 9, 58), " A B C D E F G H I J K L M N O P Q R S T U V W X Y Z Ä Ö Ü");
    EXPECT_EQ(test::screen_text(s, 19, 8, 1), "┌");
    EXPECT_EQ(test::screen_text(s, 16, 24, 12), "PUNKTE: 2000");
    EXPECT_EQ(test::screen_text(s, 14, 24, 24), "BITTE BUCHSTABEN WÄHLEN!");
    EXPECT_EQ(test::screen_text(s, 13, 22, 1), "┌");

    // After the wrong E.
    EXPECT_EQ(g.shown(1, 15, 24, 26), "LEIDER FALSCH GERATEN.    ");
    // E is letter 5 and stands in column 8 + 2 x 5 = 18, the middle of the five cells read from
    // column 16.
    EXPECT_EQ(g.shown(1, 20, 16, 5), "D   F") << "E is blanked in the alphabet";
    EXPECT_EQ(g.shown(1, 16, 24, 12), "PUNKTE: 1750");
    // After N.
    EXPECT_EQ(g.shown(2, 15, 24, 26), "DER BUCHSTABE IST RICHTIG.");
    EXPECT_EQ(g.shown(2, 10, 34, 11), " N - - - - ");

    // The result box starts at row 13, so the solved word in row 10 is still there at the end.
    EXPECT_EQ(g.h.utf8(10, 34, 11), " N A T U R ");
    EXPECT_EQ(g.h.utf8(15, 17, 44), "GRATULIERE, SIE HABEN  1750  PUNKTE ERZIELT.");
    EXPECT_EQ(g.h.utf8(13, 15, 1), "┌");
    EXPECT_EQ(g.h.cell(15, 17).fg, 7);
    EXPECT_EQ(g.h.cell(15, 17).bg, 4);
}

struct PenaltyCase {
    int kind;
    int difficulty;
    const char* wrong;
    int score;
};

// Each wrong letter costs 200, 150 or 100 by difficulty, and a vowel 100 more unless the puzzle is
// a person. "EIZ" for a person at difficulty 1 gives 2000 - 3 x 200 = 1400; "EZ" for a term at
// difficulty 3 gives 2000 - 200 - 100 = 1700.
TEST(Buchstabenfix, PenaltyByKindAndDifficultyVowelsCostMoreExceptForPersons) {
    const std::vector<PenaltyCase> cases = {
        {1, 2, "E", 1850},  {1, 1, "EIZ", 1400}, {1, 3, "Z", 1900}, {2, 2, "E", 1750},
        {2, 1, "A", 1700},  {2, 3, "Z", 1900},   {2, 3, "EZ", 1700}, {3, 1, "E", 1700},
        {3, 2, "Z", 1850},  {3, 3, "I", 1800},
    };
    for (const auto& k : cases) {
        Game g;
        g.ctx.difficulty = k.difficulty;
        std::string letters;
        if (k.kind == 1) {
            g.person(3, "MARX", "KARL", "PHILOSOPH");
            g.h.random.push({kind(1), pick_of(3, kBfix2Count)});
            letters = "KARLMX";
        } else if (k.kind == 2) {
            g.term(2, "BROT", 1);
            g.ctx.counts.term_count = 2;
            g.h.random.push({kind(2), pick_of(2, 2)});
            letters = "BROT";
        } else {
            g.topic(5, "ESSEN");
            g.topic_word(5, 4, "BRATWURST", 9);
            // Three draws: kind, list 5, word 4. The word has nine letters, so the first one drawn
            // is long enough.
            g.h.random.push({kind(3), pick_of(5, kTopicCount), pick_of(4, kBlockWords)});
            letters = "BRATWUS";
        }
        // The wrong letters go first, because the game ends with the last slot found and would
        // leave later keys unused.
        g.keys({typed(k.wrong), typed(letters)});
        g.play();
        EXPECT_EQ(g.score, k.score) << k.kind << " " << k.difficulty << " " << k.wrong;
    }
}

struct TwiceCase {
    const char* keys;
    int score;
};

// A key is turned into its capital before it is looked up among the guessed letters, so "e" and
// "E" are one guess. In "eENATUR" the first costs 250 and the second only beeps, which leaves
// 1750.
TEST(Buchstabenfix, ALetterTypedTwiceInEitherCaseIsRefusedAndNotCharged) {
    const std::vector<TwiceCase> cases = {
        {"nNATUR", 2000}, {"NnATUR", 2000}, {"eENATUR", 1750}, {"ENeATUR", 1750}, {"aATNUR", 2000},
    };
    for (const auto& k : cases) {
        Game g;
        g.one_term("NATUR", 3, 2);
        g.keys({typed(k.keys)});
        g.play();
        EXPECT_EQ(g.h.terminal.beeps(), 1) << k.keys;
        EXPECT_EQ(g.score, k.score) << k.keys;
    }
}

TEST(Buchstabenfix, KeysThatAreNoLettersBeepAndCostNothing) {
    Game g;
    g.one_term("NATUR", 3, 1);
    // The digit, the arrow key, the sharp s and the blank have no place in the alphabet line. Each
    // is refused before anything is marked or charged, hence four beeps and the full score.
    g.keys({typed("1"), {test::down()}, typed(cp("ß")), typed(" "), typed("NATUR")});
    g.play();
    EXPECT_EQ(g.h.terminal.beeps(), 4);
    EXPECT_EQ(g.score, 2000);
}

TEST(Buchstabenfix, UmlautsCountAndAreGuessedInEitherCase) {
    Game g;
    // cp() turns the text into code page 437, where an umlaut is a single byte. The field, the key
    // and the letter lookup all work on that byte.
    g.one_term(cp("BÄRÖÜ"), 9, 2);
    g.keys({typed("b"), typed(cp("ä")), typed("R"), typed(cp("Ö")), typed(cp("ü"))});
    g.play();
    EXPECT_EQ(g.h.terminal.beeps(), 0);
    EXPECT_EQ(g.score, 2000);
    EXPECT_EQ(g.shown(0, 10, first_col(5) + 1, 11), " - - - - - ") << "five slots";
    EXPECT_EQ(g.shown(2, 10, first_col(5) + 1, 11), " B Ä - - - ");
    EXPECT_EQ(g.h.utf8(10, first_col(5) + 1, 11), slot_row("BÄRÖÜ"));
    // The umlauts are letters 27 to 29 and stand in columns 62, 64 and 66.
    EXPECT_EQ(g.h.utf8(20, 61, 6), "      ") << "Ä Ö Ü blanked in the alphabet";
    EXPECT_EQ(g.h.utf8(6, 25, 20), "BEREICH:  ALLGEMEIN ");
}

TEST(Buchstabenfix, AllTwentyNineLettersEndTheGameAndANegativeScoreShowsAsZero) {
    Game g;
    g.one_term("AB", 7, 1);
    // The wrong letters are C to Z, which is 24, and three umlauts. Of these E, I, O and U carry
    // the vowel surcharge; the umlauts do not.
    g.keys({typed(cp("CDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ")), typed("AB")});
    g.play();
    // 27 wrong letters, four of them vowels: 2000 - 27 * 200 - 4 * 100.
    EXPECT_EQ(g.shown(27, 16, 24, 13), "PUNKTE: -3800");
    // The running score may fall below zero on the screen. It is raised to 0 only after the loop,
    // just before the result line.
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(g.h.utf8(15, 17, 41), "GRATULIERE, SIE HABEN  0  PUNKTE ERZIELT.");
    EXPECT_EQ(g.h.utf8(20, 9, 58), std::string(58, ' '));
}

TEST(Buchstabenfix, PersonShowsTheFirstNameFirstWithTwoBlankSlotsBetween) {
    Game g;
    g.person(868, "CURIE", "MARIE", "PHYSIKERIN");
    g.ctx.difficulty = 3;
    // A unit just below 1 reaches the last record: 0.9999 x 868 is 867.9, whole part 867, plus 1
    // is 868.
    g.h.random.push({kind(1), 0.9999});
    g.keys({typed("MARIECU")});
    g.play();
    // Five letters, two gap slots and five letters make 12 slots, so the frame starts at (77 - 24)
    // / 2 = 26 and closes 26 columns further right.
    const int x = first_col(12);
    EXPECT_EQ(g.shown(0, 6, 25, 23), "PROFESSION:  PHYSIKERIN");
    EXPECT_EQ(g.shown(0, 10, x + 1, 25), " - - - - -     - - - - - ");
    EXPECT_EQ(g.shown(0, 9, x + 26, 1), "┐");
    EXPECT_EQ(g.shown(5, 10, x + 1, 25), " M A R I E     - - R I E ");
    EXPECT_EQ(g.shown(6, 10, x + 1, 25), " M A R I E     C - R I E ") << "the game goes on for U";
    EXPECT_EQ(g.h.utf8(10, x + 1, 25), " M A R I E     C U R I E ");
    EXPECT_EQ(g.score, 2000);
}

TEST(Buchstabenfix, PersonNamesCountOnlyTheirFirstFourteenCharacters) {
    Game g;
    g.person(1, "ABCDEFGHIJKLMNO", "P", "X");
    g.h.random.push({kind(1), 0.0});
    // O is left out on purpose. If place 15 of the surname were a slot, the game could not end on
    // these keys.
    g.keys({typed("ABCDEFGHIJKLMNP")});
    g.play();
    EXPECT_EQ(g.score, 2000) << "O in place 15 is not a slot";
    // Fifteen letters and the key for the result line.
    EXPECT_EQ(g.h.terminal.keys_given(), 16);
}

// Both games run on one harness. Were a guessed letter remembered from the first, the second would
// beep and wait for keys that do not come.
TEST(Buchstabenfix, SecondGameStartsWithEveryLetterAgain) {
    Game g;
    for (int game = 0; game < 2; ++game) {
        g.one_term("NATUR", 3, 2);
        g.keys({typed("ENATUR")});
        g.play();
        EXPECT_EQ(g.score, 1750) << game;
    }
    EXPECT_EQ(g.h.terminal.beeps(), 0);
}

TEST(Buchstabenfix, TopicWordIsDrawnAgainWhileShorterThanSeven) {
    Game g;
    g.topic(1, "MOEBEL");
    g.topic_word(1, 1, "HAUS", 4);
    g.topic_word(1, 2, "GARTEN", 6);
    g.topic_word(1, 3, "SCHRANK", 7);
    // HAUS and GARTEN are turned down, so this game uses three word draws after those for kind and
    // list. The check for leftover draws proves that both were skipped.
    g.h.random.push({kind(3), pick_of(1, kTopicCount), pick_of(1, 30), pick_of(2, 30), pick_of(3, 30)});
    g.keys({typed("SCHRANK")});
    g.play();
    EXPECT_EQ(g.shown(0, 6, 25, 16), "BEREICH:  MOEBEL");
    EXPECT_EQ(g.shown(0, 5, 59, 1), "┐") << "the hint box is 35 wide for topic lists";
    EXPECT_EQ(g.shown(0, 10, first_col(7) + 1, 15), " - - - - - - - ");
    EXPECT_EQ(g.score, 2000);
}

struct ListCase {
    PlayMode mode;
    // In the order of the draws; the last one is the list that is played.
    std::vector<int> lists_drawn;
    const char* hint;
};

// Rally play takes lists 7 and 41 at once. Solo play turns down each left-out list and draws
// again; the fourth case runs through all ten of them before list 8 is accepted.
TEST(Buchstabenfix, SoloPlayDrawsAgainOverTheLeftOutTopicLists) {
    const std::vector<ListCase> cases = {
        {PlayMode::kRally, {7}, "BEREICH:  LISTE 7 "},
        {PlayMode::kRally, {41}, "BEREICH:  LISTE 41"},
        {PlayMode::kSolo, {7, 8}, "BEREICH:  LISTE 8 "},
        {PlayMode::kSolo, {7, 9, 10, 12, 13, 33, 35, 36, 40, 41, 8}, "BEREICH:  LISTE 8 "},
        {PlayMode::kSolo, {11}, "BEREICH:  LISTE 11"},
    };
    for (const auto& k : cases) {
        Game g;
        g.ctx.mode = k.mode;
        // Only lists that end up being played need files; a list that is turned down is never read
        // for its hint or word.
        for (int list : {7, 8, 11, 41}) {
            g.topic(list, "LISTE " + std::to_string(list));
            g.topic_word(list, 1, "SCHOKOLADE", 10);
        }
        g.h.random.push(kind(3));
        for (int list : k.lists_drawn) g.h.random.push(pick_of(list, kTopicCount));
        g.h.random.push(pick_of(1, 30));
        g.keys({typed("SCHOKLADE")});
        g.play();
        // Eighteen cells are enough for a two-digit list number, so the hints with one digit end
        // in a blank.
        EXPECT_EQ(g.shown(0, 6, 25, 18), k.hint) << k.lists_drawn.size();
        EXPECT_EQ(g.score, 2000);
    }
}

// Files that break the rules of the data: every game still ends. A puzzle
// with nothing left to guess earns nothing.
struct BrokenCase {
    const char* what;
    std::function<void(Game&)> files;
    // In the order of use, and all of them have to be used up.
    std::vector<double> draws;
    const char* keys;
    const char* slots;  // the slots' characters, UTF-8
    const char* hint;   // the start of the hint line
    // A puzzle with at least one letter to guess keeps this unless a key is wrong; one with none
    // has to state 0.
    int score = 2000;
};

// Signs and blanks count as found from the start, so the keys name only real letters. A blank term
// record has subject 0 and therefore shows KUNST/MUSIK. No case sets a difficulty: the 1850 after
// one wrong Q rests on the context's default costing 150. The control byte's literal is split
// because the B would otherwise be read as part of the hex escape.
TEST(Buchstabenfix, BrokenDataNeverKeepsTheGameFromEnding) {
    const std::vector<BrokenCase> cases = {
        {"an apostrophe in a term shows at once",
         [](Game& g) { g.term(1, "O'NEIL", 9); g.ctx.counts.term_count = 1; },
         {kind(2), 0.0}, "ONEIL", "O'NEIL", "BEREICH:  ALLGEMEIN"},
        {"a lower-case term counts as its capitals",
         [](Game& g) { g.term(1, "brot", 1); g.ctx.counts.term_count = 1; },
         {kind(2), 0.0}, "BROT", "BROT", "BEREICH:  SPORT"},
        // The subject field holds two characters: "12" as written by hand.
        {"a subject number outside 0..9 shows no subject",
         [](Game& g) { g.term(1, "BROT", Num::literal("12")); g.ctx.counts.term_count = 1; },
         {kind(2), 0.0}, "BROT", "BROT", "BEREICH:            "},
        {"subject number 10 shows no subject",
         [](Game& g) { g.term(1, "BROT", Num::literal("10")); g.ctx.counts.term_count = 1; },
         {kind(2), 0.0}, "BROT", "BROT", "BEREICH:            "},
        {"a negative subject number shows no subject",
         [](Game& g) { g.term(1, "BROT", -1); g.ctx.counts.term_count = 1; },
         {kind(2), 0.0}, "BROT", "BROT", "BEREICH:            "},
        {"a term count of 0 draws no term: nothing to guess",
         [](Game&) {}, {kind(2)}, "", "", "BEREICH:  KUNST/MUSIK", 0},
        {"a term past the end of the file is blank",
         [](Game& g) { g.term(1, "BROT", 1); g.ctx.counts.term_count = 5; },
         {kind(2), pick_of(5, 5)}, "", "", "BEREICH:  KUNST/MUSIK", 0},
        {"a missing person file gives only the gap",
         [](Game&) {}, {kind(1), 0.5}, "", "  ", "PROFESSION:   ", 0},
        {"a person with one name still has that name to guess",
         [](Game& g) { g.person(1, "", "PELE", "FUSSBALLER"); },
         {kind(1), 0.0}, "PEL", "PELE  ", "PROFESSION:  FUSSBALLER"},
        {"a stored length past the word shows blank slots",
         [](Game& g) { g.topic(2, "TIERE"); g.topic_word(2, 1, "HUND", 9); },
         {kind(3), pick_of(2, 66), 0.0}, "HUND", "HUND     ", "BEREICH:  TIERE"},
        {"a stored length beyond the field is cut to it",
         [](Game& g) { g.topic(2, "TIERE"); g.topic_word(2, 1, "NASHORNKAEFERX", 99); },
         {kind(3), pick_of(2, 66), 0.0}, "NASHORKEFX", "NASHORNKAEFERX", "BEREICH:  TIERE"},
        {"a list without a word of seven letters takes one draw as it is",
         [](Game& g) { g.topic(2, "TIERE"); g.topic_word(2, 3, "HUND", 4); },
         {kind(3), pick_of(2, 66), pick_of(3, 30)}, "HUND", "HUND", "BEREICH:  TIERE"},
        {"missing topic files: nothing to guess",
         [](Game&) {}, {kind(3), pick_of(2, 66), pick_of(3, 30)}, "", "", "BEREICH:  ", 0},
        {"a negative stored length: nothing to guess",
         [](Game& g) { g.topic_word(2, 1, "HUND", -3); },
         {kind(3), pick_of(2, 66), 0.0}, "", "", "BEREICH:  ", 0},
        {"a term of signs only: nothing to guess",
         [](Game& g) { g.term(1, "1-2'3", 4); g.ctx.counts.term_count = 1; },
         {kind(2), 0.0}, "", "", "BEREICH:  TECHNIK", 0},
        {"a stored length over blanks only: nothing to guess",
         [](Game& g) { g.topic(2, "TIERE"); g.topic_word(2, 1, "", 8); },
         {kind(3), pick_of(2, 66), 0.0}, "", "        ", "BEREICH:  TIERE", 0},
        {"one letter among signs is enough to play",
         [](Game& g) { g.term(1, "1-X", 4); g.ctx.counts.term_count = 1; },
         {kind(2), 0.0}, "QX", "1-X", "BEREICH:  TECHNIK", 1850},
        {"a control byte in a term shows as its glyph and counts as found",
         [](Game& g) { g.term(1, "A\x01" "B", 4); g.ctx.counts.term_count = 1; },
         {kind(2), 0.0}, "AB", "A☺B", "BEREICH:  TECHNIK"},
        {"odd bytes in a stored length read as 0: nothing to guess",
         [](Game& g) {
             // The word itself would be playable. It is the length of 0 that leaves no slots, and
             // a puzzle without slots counts as solved at once and scores 0.
             g.topic(2, "TIERE");
             ASSERT_TRUE(write_record(g.dir.data(), topic_record(2, 1),
                                      Bfix3Record{"SCHWEIN", Num::literal("\xff\x01")}).ok);
         },
         {kind(3), pick_of(2, 66), 0.0}, "", "", "BEREICH:  TIERE", 0},
    };
    for (const auto& k : cases) {
        Game g;
        k.files(g);
        g.h.random.push(k.draws);
        // An empty key text adds no guess; play() still supplies the one key that the result line
        // waits for.
        g.keys({typed(k.keys)});
        g.play();
        EXPECT_EQ(g.score, k.score) << k.what;
        const std::string slots = k.slots;
        int n = 0;
        // Counts characters, not bytes, by skipping UTF-8 continuation bytes: "A☺B" has five bytes
        // but three slots. With no slots the frame still holds one blank cell, and slot_row gives
        // that one blank too.
        for (unsigned char ch : slots) n += (ch & 0xC0) != 0x80;
        EXPECT_EQ(g.h.utf8(10, first_col(n) + 1, 2 * n + 1), slot_row(slots)) << k.what;
        EXPECT_EQ(g.h.utf8(9, first_col(n), 1), "┌") << k.what;
        const std::string hint = k.hint;
        // Compared in code page 437, where one byte is one cell, so the length of the converted
        // hint is also the number of cells to read.
        EXPECT_EQ(g.h.text(6, 25, static_cast<int>(cp(hint).size())), cp(hint)) << k.what;
        // plain_number brings the blank in front of the score. Of the two blanks behind it, one
        // comes from the numeric print and one from the text that follows.
        const std::string result = "GRATULIERE, SIE HABEN " + plain_number(k.score) + "  PUNKTE ERZIELT.";
        EXPECT_EQ(g.h.utf8(15, 17, static_cast<int>(result.size())), result) << k.what;
    }
}

}  // namespace
}  // namespace zb
