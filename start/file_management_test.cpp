#include <gtest/gtest.h>

#include "start/setup.h"
#include "records/fields.h"
#include "testsupport/scripted.h"
#include "testsupport/tempdir.h"

namespace zb {
namespace {

using namespace zb::test;

void add(std::vector<KeyValue>& keys, const std::vector<KeyValue>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
}

std::vector<KeyValue> number(const std::string& digits) {
    std::vector<KeyValue> k = typed(digits);
    k.push_back(enter());
    return k;
}

// Keys to pick item `item` of the management menu.
std::vector<KeyValue> menu(int item) {
    std::vector<KeyValue> k(static_cast<std::size_t>(item - 1), down());
    k.push_back(enter());
    return k;
}

struct Editor {
    TempDir dir;
    GameHarness h;
    ProgramExit go(const std::vector<KeyValue>& keys) {
        h.keys(keys);
        StartState state{dir.data()};
        return h.run([&] { file_management(h.console, state); });
    }
};

TEST(QuizEditor, StoresTenLinesAsTypedAndAnEmptyAnswerDropsTheRecord) {
    Editor r;
    std::vector<KeyValue> keys = menu(1);
    add(keys, number("3"));
    add(keys, typed("B"));
    keys.push_back(enter());
    add(keys, typed("Wer war's?"));
    keys.push_back(enter());
    for (int i = 2; i <= 10; ++i) keys.push_back(enter());  // the other lines empty
    add(keys, number("2"));
    keys.push_back(enter());  // no answer letter: record 2 is not stored
    add(keys, number("0"));
    EXPECT_EQ(r.go(keys).kind, ProgramExit::kNone);  // back to the main menu
    const std::string file = r.dir.read("QUIZNEU.DAT");
    ASSERT_EQ(file.size(), 3u * 402);  // records 1 and 2 blank, record 3 stored
    EXPECT_EQ(file.substr(0, 804), std::string(804, ' '));
    EXPECT_EQ(file.substr(804, 2 + 40), "NBWer war's?" + std::string(30, ' '));
    EXPECT_EQ(file.substr(804 + 42), std::string(9 * 40, ' '));
}

// A stored question shows its ten lines while its answer letter is asked
// (the answer field starts empty and so covers the stored letter); leaving
// the answer empty keeps the file as it was.
TEST(QuizEditor, ShowsTheStoredRecordInGreyOnBlack) {
    Editor r;
    std::string lines;
    for (int i = 1; i <= 10; ++i) lines += fit("ZEILE " + std::to_string(i), 40);
    const std::string stored = "NC" + lines;
    r.dir.write("QUIZNEU.DAT", std::string(402, ' ') + stored);
    std::vector<KeyValue> keys = menu(1);
    add(keys, number("2"));
    const int asked = static_cast<int>(keys.size());
    keys.push_back(enter());  // no answer letter
    add(keys, number("0"));
    r.go(keys);
    const Screen& s = r.h.terminal.screen_at_key(asked);
    EXPECT_EQ(screen_utf8(s, 13, 16, 40), fit("ZEILE 1", 40));
    EXPECT_EQ(screen_utf8(s, 22, 16, 40), fit("ZEILE 10", 40));
    EXPECT_EQ(s.at(13, 16).bg, 0);
    EXPECT_EQ(s.at(13, 16).fg, 7);
    EXPECT_EQ(r.dir.read("QUIZNEU.DAT"), std::string(402, ' ') + stored);
}

TEST(FixEditor, StoresTheTermInCapitalsWithTheEditorsCategoryNumbers) {
    struct Case {
        int item;
        std::string stored;
    } cases[] = {{1, " 1"}, {9, " 9"}, {10, " 0"}};
    for (const auto& tc : cases) {
        Editor r;
        std::vector<KeyValue> keys = menu(2);
        add(keys, number("1"));
        add(keys, typed("orgel"));
        keys.push_back(enter());
        for (int i = 1; i < tc.item; ++i) keys.push_back(down());
        keys.push_back(enter());
        add(keys, number("0"));
        r.go(keys);
        EXPECT_EQ(r.dir.read("FIXNEU.DAT"), "ORGEL" + std::string(15, ' ') + tc.stored);
    }
}

TEST(BlockEditor, WordsStandAtTheirPlacesAndAreStoredWithABlankLength) {
    struct Case {
        int k, row, col;
        std::string number;  // as shown before the word
    } cases[] = {{10, 20, 15, "10"}, {11, 11, 35, "11"}, {30, 20, 55, "30"}, {1, 11, 15, " 1"}, {19, 19, 35, "19"}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.k);
        Editor r;
        std::vector<KeyValue> keys = menu(3);
        add(keys, number("2"));                       // block 2: records 31..60
        add(keys, number(std::to_string(tc.k)));
        add(keys, typed("haus"));
        keys.push_back(enter());
        const int typed_at = static_cast<int>(keys.size()) - 1;
        add(keys, number("31"));                      // out of range: asked again
        add(keys, number("0"));                       // back to the block prompt
        add(keys, number("2"));                       // the file opens again
        add(keys, number("0"));
        add(keys, number("0"));
        EXPECT_EQ(r.go(keys).kind, ProgramExit::kNone);
        EXPECT_EQ(r.h.text(tc.row, tc.col, 4), "HAUS") << tc.k;
        EXPECT_EQ(r.h.text(tc.row, tc.col - 3, 2), tc.number);
        // the word is typed at its own place (the words shown again later
        // would hide a field at the wrong place)
        EXPECT_EQ(screen_utf8(r.h.terminal.screen_at_key(typed_at), tc.row, tc.col - 1, 6), " haus ");
        const std::string file = r.dir.read("LETTNEU.DAT");
        const std::size_t at = static_cast<std::size_t>(30 + tc.k - 1) * 17;
        ASSERT_EQ(file.size(), at + 17);
        EXPECT_EQ(file.substr(at), "HAUS" + std::string(13, ' '));
        EXPECT_EQ(file.substr(0, at), std::string(at, ' '));
    }
}

TEST(PersonEditor, StoresFiveEntriesInCapitals) {
    Editor r;
    r.dir.write("WHOSWHO.DAT", fit("NAME", 15) + fit("BERUF", 15) + fit("ORT", 15) + fit("HOBBY", 15) +
                                   fit("JAHRGANG", 10) + "     ");
    std::vector<KeyValue> keys = menu(4);
    add(keys, number("2"));
    for (const std::string& e : {std::string("meier"), std::string("arzt"), cp("köln"), std::string("golf"), std::string("19601")}) {
        add(keys, typed(e));
        keys.push_back(enter());
    }
    add(keys, number("0"));
    r.go(keys);
    EXPECT_EQ(r.h.text(11, 24, 4), "NAME");
    EXPECT_EQ(r.h.text(15, 24, 8), "JAHRGANG");
    const std::string file = r.dir.read("WHONEU.DAT");
    ASSERT_EQ(file.size(), 2u * 65);
    EXPECT_EQ(file.substr(65), fit("MEIER", 15) + fit("ARZT", 15) + fit(cp("KÖLN"), 15) + fit("GOLF", 15) + "19601");
}

TEST(DataScreen, StoresTheFourCountsAndAnEmptyEntryIsZero) {
    Editor r;
    r.dir.write("DATEN.DAT", "  600  400   30  150");
    std::vector<KeyValue> keys = menu(5);
    add(keys, {enter()});            // QUIZFRAGEN
    add(keys, number("612"));
    add(keys, {down(), enter()});    // the bar starts at item 1 again: BUCHSTABENFIX
    keys.push_back(enter());         // nothing typed: 0
    add(keys, {up(), enter()});      // ZURÜCK
    EXPECT_EQ(r.go(keys).kind, ProgramExit::kNone);
    // typed counts as plain number text; the untouched ones byte for byte
    EXPECT_EQ(r.dir.read("DATEN.DAT"), std::string(" 612 ") + " 0   " + "   30" + "  150");
}

const std::string kHeadings = fit("NAME", 15) + fit("BERUF", 15) + fit("ORT", 15) + fit("HOBBY", 15) +
                              fit("JAHRGANG", 10) + "     ";

// Record 1 stands for the headings: its fifth entry takes 15 characters on
// screen, every other record's fifth takes the 5 its field holds (a further
// letter overwrites the last place); the record stored keeps 5 either way.
TEST(PersonEditor, OnlyRecordOneTakesAFifteenWideFifthEntry) {
    struct Case {
        const char* record;
        std::string typed, shown, stored;
    } cases[] = {
        {"1", "geburtsjahrgang", "geburtsjahrgang", "GEBUR"},             // 15 letters: all show
        {"1", "geburtsjahrgangs", "geburtsjahrgans", "GEBUR"},            // 16: the field ends at 15
        {"2", "abcde", "abcde" + std::string(10, ' '), "ABCDE"},          // 5 letters: all show
        {"2", "abcdefg", "abcdg" + std::string(10, ' '), "ABCDG"},        // 7: the field ends at 5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("record ") + c.record + " " + c.typed);
        Editor r;
        r.dir.write("WHOSWHO.DAT", kHeadings);
        std::vector<KeyValue> keys = menu(4);
        add(keys, number(c.record));
        for (const std::string& e : {std::string("n"), std::string("b"), std::string("o"), std::string("h")}) {
            add(keys, typed(e));
            keys.push_back(enter());
        }
        add(keys, typed(c.typed));
        keys.push_back(enter());
        const int entered = static_cast<int>(keys.size()) - 1;
        add(keys, number("0"));
        r.go(keys);
        // the screen as it stood when the fifth entry was confirmed
        EXPECT_EQ(screen_utf8(r.h.terminal.screen_at_key(entered), 15, 41, 15), c.shown);
        const std::string file = r.dir.read("WHONEU.DAT");
        const std::size_t at = (static_cast<std::size_t>(std::stoi(c.record)) - 1) * 65 + 60;
        ASSERT_EQ(file.size(), at + 5);
        EXPECT_EQ(file.substr(at), c.stored);
    }
}

// A stored person shows on the right while it is typed again (each entry
// until its own field, which starts empty, opens over it), and the
// right-hand box is cleared for the next record number.
TEST(PersonEditor, ShowsTheStoredRecordAndClearsItForTheNextNumber) {
    Editor r;
    r.dir.write("WHOSWHO.DAT", kHeadings);
    r.dir.write("WHONEU.DAT", std::string(65, ' ') + fit("MEIER", 15) + fit("ARZT", 15) + fit(cp("KÖLN"), 15) +
                                  fit("GOLF", 15) + "19601");
    std::vector<KeyValue> keys = menu(4);
    add(keys, number("2"));
    const int first_entry = static_cast<int>(keys.size());
    for (int i = 0; i < 5; ++i) add(keys, number("x"));
    const int next_number = static_cast<int>(keys.size());
    add(keys, number("0"));
    r.go(keys);
    const Screen& shown = r.h.terminal.screen_at_key(first_entry);
    EXPECT_EQ(screen_utf8(shown, 12, 41, 15), fit("ARZT", 15));
    EXPECT_EQ(screen_utf8(shown, 13, 41, 15), fit("KÖLN", 16));  // Ö is two bytes in UTF-8
    EXPECT_EQ(screen_utf8(shown, 14, 41, 15), fit("GOLF", 15));
    EXPECT_EQ(screen_utf8(shown, 15, 41, 15), fit("19601", 15));
    const Screen& cleared = r.h.terminal.screen_at_key(next_number);
    for (int row = 11; row <= 15; ++row) EXPECT_EQ(screen_utf8(cleared, row, 41, 15), std::string(15, ' ')) << row;
}

// The record prompt and the word prompt show in the colour last set before
// them: (7, 0) where the editor set it, (7, 4) after a fresh screen.
TEST(EditorPrompts, ShowInTheColourLastSet) {
    struct Case {
        const char* what;
        std::vector<KeyValue> keys;  // up to and including the key asked at the prompt
        int col;
        std::string text;
        int bg;
    };
    std::vector<KeyValue> words = menu(3);
    add(words, number("1"));
    words.push_back(typed("0")[0]);
    std::vector<KeyValue> person = menu(4);
    person.push_back(typed("0")[0]);
    std::vector<KeyValue> quiz = menu(1);
    quiz.push_back(typed("0")[0]);
    std::vector<KeyValue> block = menu(3);
    block.push_back(typed("0")[0]);
    const Case cases[] = {
        {"person editor's record prompt", person, 21, " BITTE SATZNUMMER", 0},
        {"word-block editor's word prompt", words, 21, "     BITTE NUMMER", 0},
        {"word-block editor's first block prompt", block, 21, " BITTE SATZNUMMER", 4},
        {"quiz editor's record prompt", quiz, 17, " BITTE SATZNUMMER", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Editor r;
        r.dir.write("WHOSWHO.DAT", kHeadings);
        std::vector<KeyValue> keys = c.keys;
        add(keys, {enter(), typed("0")[0], enter(), typed("0")[0], enter()});
        r.go(keys);
        const Screen& s = r.h.terminal.screen_at_key(static_cast<int>(c.keys.size()) - 1);
        std::string text;
        for (int i = 0; i < static_cast<int>(c.text.size()); ++i) text += static_cast<char>(s.at(7, c.col + i).ch);
        EXPECT_EQ(text, c.text);
        for (int i = 0; i < static_cast<int>(c.text.size()); ++i) {
            EXPECT_EQ(s.at(7, c.col + i).fg, 7);
            EXPECT_EQ(s.at(7, c.col + i).bg, c.bg) << "column " << c.col + i;
        }
    }
}

// The counts stand on rows 11 to 14 at column 52; leaving without typing
// writes every count back byte for byte, a five-digit one included.
TEST(DataScreen, ShowsEachCountOnItsRowAndKeepsUntouchedCountsByteForByte) {
    Editor r;
    const std::string counts = std::string("12345") + "  400" + "  30 " + "15   ";
    r.dir.write("DATEN.DAT", counts);
    std::vector<KeyValue> keys = menu(5);
    add(keys, {up(), enter()});  // ZURÜCK at once
    EXPECT_EQ(r.go(keys).kind, ProgramExit::kNone);
    EXPECT_EQ(r.dir.read("DATEN.DAT"), counts);
    const Screen& s = r.h.terminal.screen_at_key(r.h.terminal.keys_given() - 1);
    auto at = [&](int row, int len) {
        std::string t;
        for (int col = 52; col < 52 + len; ++col) t += static_cast<char>(s.at(row, col).ch);
        return t;
    };
    EXPECT_EQ(at(11, 5), "12345");
    EXPECT_EQ(at(12, 4), " 400");
    EXPECT_EQ(at(13, 4), "  30");
    EXPECT_EQ(at(14, 4), "  15");
    EXPECT_EQ(at(10, 4), std::string(4, static_cast<char>(196))) << "row 10 is the box's frame";
}

TEST(DataScreen, ACountIsStoredOnlyWhenItsFieldCanHoldIt) {
    struct Case { std::string typed; std::optional<std::string> stored; } cases[] = {
        {"", " 0"}, {"0", " 0"}, {"9999", " 9999"}, {"12.5", " 12"}, {"10000", std::nullopt}, {"99999", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto n = typed_count(c.typed);
        ASSERT_EQ(n.has_value(), c.stored.has_value()) << c.typed;
        if (n) {
            EXPECT_EQ(n->text(), *c.stored);
        }
    }
}

}  // namespace
}  // namespace zb
