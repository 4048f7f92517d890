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
    } cases[] = {{10, 20, 15}, {11, 11, 35}, {30, 20, 55}, {1, 11, 15}, {19, 19, 35}};
    for (const auto& tc : cases) {
        Editor r;
        std::vector<KeyValue> keys = menu(3);
        add(keys, number("2"));                       // block 2: records 31..60
        add(keys, number(std::to_string(tc.k)));
        add(keys, typed("haus"));
        keys.push_back(enter());
        add(keys, number("31"));                      // out of range: asked again
        add(keys, number("0"));                       // back to the block prompt
        add(keys, number("2"));                       // the file opens again
        add(keys, number("0"));
        add(keys, number("0"));
        EXPECT_EQ(r.go(keys).kind, ProgramExit::kNone);
        EXPECT_EQ(r.h.text(tc.row, tc.col, 4), "HAUS") << tc.k;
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

}  // namespace
}  // namespace zb
