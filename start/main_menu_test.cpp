#include "start/main_menu.h"

#include <gtest/gtest.h>

#include "testsupport/scripted.h"
#include "toolkit/program.h"
#include "testsupport/tempdir.h"

namespace zb {
namespace {

using namespace zb::test;

TEST(Title, FiveFramesAndTitleThenAKeyPressedAfterIt) {
    GameHarness h;
    h.terminal.push_waiting("x");  // typed before the title: must not skip it
    h.keys({enter()});
    h.run([&] {
        program_start(h.console);
        title_sequence(h.console);
    });
    EXPECT_EQ(h.terminal.keys_left(), 0u);
    // Box k in colour (k, 0) at (4 + k, 19 + k), inner 42 - 2k by 16 - 2k.
    for (int k = 1; k <= 5; ++k) {
        const int top = 4 + k, left = 19 + k, bottom = top + 16 - 2 * k + 1, right = left + 42 - 2 * k + 1;
        EXPECT_EQ(h.cell(top, left).ch, 218) << k;
        EXPECT_EQ(h.cell(bottom, right).ch, 217) << k;
        EXPECT_EQ(h.cell(top, left).fg, k);
        EXPECT_EQ(h.cell(top, left).bg, 0);
    }
    EXPECT_EQ(h.text(11, 30, 15), "Z O R B E N T A");
    EXPECT_EQ(h.text(12, 30, 16), "    VERSION  1.2");
    EXPECT_EQ(h.cell(1, 1).bg, 7);  // outside the panel the screen is light grey
}

TEST(MainMenu, ShowsBoxesAndItemsAndWrapsAround) {
    struct Case {
        std::vector<KeyValue> keys;
        int choice;
    } cases[] = {
        {{enter()}, 1},
        {{up(), enter()}, 6},            // up from item 1 wraps to item 6
        {{up(), down(), enter()}, 1},    // down from item 6 wraps to item 1
        {{down(), down(), enter()}, 3},
        {{typed("2")[0], down(), enter()}, 2},  // no hot keys
    };
    for (const auto& tc : cases) {
        GameHarness h;
        h.keys(tc.keys);
        int got = 0;
        h.run([&] { got = main_menu(h.console); });
        EXPECT_EQ(got, tc.choice);
        EXPECT_EQ(h.utf8(5, 21, 38), "EIN QUIZSPIEL FÜR BIS ZU SECHS SPIELER");
        EXPECT_EQ(h.utf8(14, 30, 19), " BITTE WÄHLEN SIE: ");
        EXPECT_EQ(h.utf8(20, 29, 22), "  ÜBUNGSMODUS         ");
        EXPECT_EQ(h.cell(3, 19).ch, 218);
        EXPECT_EQ(h.cell(3, 19).fg, 7);
        EXPECT_EQ(h.cell(3, 19).bg, 4);
        // the chosen item stays highlighted, the others are grey on black
        for (int i = 1; i <= 6; ++i) {
            const Cell& cell = h.cell(15 + i, 29);
            EXPECT_EQ(cell.bg, i == tc.choice ? 7 : 0) << "item " << i;
        }
    }
}

TEST(MainMenu, ProgrammendeClearsToGreyOnBlackAndEnds) {
    TempDir dir;
    GameHarness h;
    StartState state{dir.data()};
    h.keys({enter(), up(), enter()});
    const ProgramExit exit = h.run([&] { run_start(h.console, state); });
    EXPECT_EQ(exit.kind, ProgramExit::kEnd);
    EXPECT_EQ(h.cell(12, 40).ch, ' ');
    EXPECT_EQ(h.cell(12, 40).fg, 7);
    EXPECT_EQ(h.cell(12, 40).bg, 0);
    EXPECT_EQ(h.console.fg(), 7);
    EXPECT_EQ(h.console.bg(), 0);
}

TEST(MainMenu, FileManagementComesBackToTheMainMenu) {
    TempDir dir;
    GameHarness h;
    StartState state{dir.data()};
    // title, choice 3, ZURÜCK (up from item 1 wraps to item 6), then PROGRAMMENDE
    h.keys({enter(), down(), down(), enter(), up(), enter(), up(), enter()});
    EXPECT_EQ(h.run([&] { run_start(h.console, state); }).kind, ProgramExit::kEnd);
}

}  // namespace
}  // namespace zb
