/*
 * Checks the number text helpers, then the Console against scripted sources and terminals. Most
 * console tests build a fresh GameHarness, drive its console and compare either the console's own
 * cells or the frame last shown on the terminal, which tells a print from a present. Ending or
 * starting a program surfaces as a ProgramExit, handed back by h.run or caught locally, so that
 * calls which never return can still be checked.
 */
#include "toolkit/console.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "testsupport/scripted.h"

namespace zb {
namespace {

using test::GameHarness;
using test::ProgramExit;

TEST(PlainNumber, SignPlaceThenDigits) {
    struct Case { long long v; const char* text; };
    const Case cases[] = {
        {2, " 2"}, {0, " 0"}, {-5, "-5"}, {2000, " 2000"}, {-120, "-120"},
        {INT_MAX, " 2147483647"}, {INT_MIN, "-2147483648"},
    };
    for (const auto& c : cases) EXPECT_EQ(plain_number(c.v), c.text) << c.v;
}

// Blank, sign-only and non-numeric text all expect 0, and " 12 34" stops at the inner space. The
// rows of nines are longer than a long long can hold, so they pass only because the reader pins
// its value while digits still arrive.
TEST(PlainNumber, ReadBack) {
    struct Case { const char* text; int v; };
    const Case cases[] = {
        {" 2 ", 2}, {"", 0}, {"      ", 0}, {"0", 0}, {"-5", -5}, {"  -12   ", -12}, {"17", 17},
        {"+8", 8}, {"007", 7}, {" 12 34", 12}, {"abc", 0}, {"-", 0},
        {" 2147483647", INT_MAX}, {"-2147483648", INT_MIN},
        {" 99999999999999999999", INT_MAX}, {"-99999999999999999999", INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(read_number_text(c.text), c.v) << '"' << c.text << '"';

    // Whatever is written comes back, also inside a padded fixed-width field.
    for (long long v : {0LL, 1LL, -1LL, 2LL, -5LL, 999LL, 2000LL, -32768LL, 1234567LL, (long long)INT_MAX,
                        (long long)INT_MIN}) {
        EXPECT_EQ(read_number_text(plain_number(v)), v);
        EXPECT_EQ(read_number_text(plain_number(v) + "        "), v);
        EXPECT_EQ(read_number_text("   " + plain_number(v) + " "), v);
    }
}

// The width of a run counts its commas: "#,###" is five columns, so 5 gets four spaces and -999
// gets one. In "##,###" the sign of -1234 uses up a column, and "-1,234" fills all six.
TEST(PatternText, RunsOfHashesShowNumbersRightAligned) {
    struct Case { const char* pattern; std::initializer_list<long long> numbers; const char* text; };
    const Case cases[] = {
        {"##", {7}, " 7"},
        {"#,###", {2000}, "2,000"},
        {"#,###", {5}, "    5"},
        {"#,###", {999}, "  999"},
        {"#,###", {-999}, " -999"},
        {"##,###", {-1234}, "-1,234"},
        {"#,###,###", {1234567}, "1,234,567"},
        {"####", {-5}, "  -5"},
        {"####", {0}, "   0"},
        {"PUNKTE: ####", {123}, "PUNKTE:  123"},
        {"## / ##", {3, 12}, " 3 / 12"},
        {"(###) #,###,", {42, 1000}, "( 42) 1,000,"},  // a comma after the run is text
        {"KEINE ZAHL", {}, "KEINE ZAHL"},
    };
    for (const auto& c : cases) EXPECT_EQ(pattern_text(c.pattern, c.numbers), c.text) << c.pattern;
}

// Prints in one pair and clears in another, so the check fails if old cells or old colours
// survive. set_color has to come before clear_screen, because the fill takes the pair current at
// that moment.
TEST(Console, ClearScreenFillsWithTheCurrentColour) {
    GameHarness h;
    Console& c = h.console;
    c.set_color(7, 4);
    c.print_at(10, 10, "XYZ");
    c.set_color(0, 7);
    c.clear_screen();
    for (int r = 1; r <= kRows; ++r)
        for (int col = 1; col <= kCols; ++col) {
            ASSERT_EQ(h.cell(r, col), (Cell{' ', 0, 7})) << r << "," << col;
        }
    EXPECT_EQ(c.screen().cursor_row, 1);
    EXPECT_EQ(c.screen().cursor_col, 1);
    EXPECT_EQ(c.fg(), 0);
    EXPECT_EQ(c.bg(), 7);
}

// set_color affects only later prints: A keeps 14 on 1 after C is written in 20 on 2, and the
// untouched cell beside them keeps the pair of the clear.
TEST(Console, PrintWritesInTheCurrentColourAndMovesTheCursor) {
    GameHarness h;
    Console& c = h.console;
    c.set_color(0, 7);
    c.clear_screen();
    c.set_color(14, 1);
    c.move_cursor(3, 5);
    c.print("AB");
    c.set_color(20, 2);  // blinking red on green
    c.print("C");
    EXPECT_EQ(h.text(3, 4, 5), " ABC ");
    EXPECT_EQ(h.cell(3, 5), (Cell{'A', 14, 1}));
    EXPECT_EQ(h.cell(3, 7), (Cell{'C', 20, 2}));
    EXPECT_EQ(h.cell(3, 8), (Cell{' ', 0, 7}));
    EXPECT_EQ(c.screen().cursor_row, 3);
    EXPECT_EQ(c.screen().cursor_col, 8);

    // A print that ends the line leaves the cursor on column 1 below.
    c.print("D", true);
    EXPECT_EQ(c.screen().cursor_row, 4);
    EXPECT_EQ(c.screen().cursor_col, 1);
    c.print("E");
    EXPECT_EQ(h.text(4, 1, 2), "E ");

    // Too long for the line: cut at column 80, nothing wraps.
    c.print_at(6, 78, "12345");
    // Three characters fill columns 78 to 80 and the cursor is left at 81, so the "more" printed
    // next finds no room and row 7 stays blank.
    EXPECT_EQ(h.text(6, 77, 4), " 123");
    EXPECT_EQ(h.text(7, 1, 2), "  ");
    c.print("more");
    EXPECT_EQ(h.text(7, 1, 4), "    ");

    // On the last row a line-ending print stays on the last row.
    c.move_cursor(25, 1);
    c.print("Z", true);
    EXPECT_EQ(c.screen().cursor_row, 25);
    EXPECT_EQ(c.screen().cursor_col, 1);
}

TEST(Console, NumericPrints) {
    struct Case { long long v; const char* text; };
    const Case cases[] = {{2, " 2 "}, {0, " 0 "}, {-5, "-5 "}, {150, " 150 "}};
    for (const auto& cs : cases) {
        GameHarness h;
        // The brackets pin both ends of the number: for 2 the row reads "[ 2 ]", so a missing
        // trailing space would pull the closing one a column left.
        h.console.print_at(2, 10, "[");
        h.console.print_number(cs.v);
        h.console.print("]");
        EXPECT_EQ(h.text(2, 10, static_cast<int>(std::string(cs.text).size()) + 2),
                  std::string("[") + cs.text + "]");
    }
    GameHarness h;
    h.console.move_cursor(5, 1);
    h.console.print_pattern("##", {7});
    h.console.print_pattern("|#,###|", {2000});
    EXPECT_EQ(h.text(5, 1, 9), " 7|2,000|");
    h.console.print_pattern("PUNKTE: ####", {-20}, true);
    EXPECT_EQ(h.text(5, 10, 12), "PUNKTE:  -20");
    EXPECT_EQ(h.console.screen().cursor_row, 6);
    EXPECT_EQ(h.console.screen().cursor_col, 1);
}

TEST(Console, ColourPairIsKeptInItsRange) {
    GameHarness h;
    struct Case { int fg, bg, want_fg, want_bg; };
    const Case cases[] = {{0, 0, 0, 0}, {31, 7, 31, 7}, {16, 3, 16, 3}, {40, 9, 31, 7}, {-1, -2, 0, 0}};
    for (const auto& c : cases) {
        h.console.set_color(c.fg, c.bg);
        EXPECT_EQ(h.console.fg(), c.want_fg);
        EXPECT_EQ(h.console.bg(), c.want_bg);
    }
}

TEST(Console, ReadKeyShowsTheScreenFirstAndNeverWaits) {
    GameHarness h;
    h.console.print_at(12, 30, "BITTE TASTE");
    EXPECT_EQ(h.console.read_key(), KeyValue{});  // nothing waiting: empty at once
    EXPECT_EQ(h.terminal.shown().at(12, 30).ch, 'B');
    EXPECT_TRUE(h.terminal.shown().cells == h.console.screen().cells);

    // The key is already waiting when X is printed, yet X must be in the shown frame afterwards: a
    // waiting key must not let the read skip the present.
    h.terminal.push_waiting(test::down());
    h.console.print_at(13, 30, "X");
    EXPECT_EQ(h.console.read_key(), test::down());
    EXPECT_EQ(h.terminal.shown().at(13, 30).ch, 'X');
    EXPECT_EQ(h.console.read_key(), KeyValue{});
}

TEST(Console, ReadWaitingKeyTakesOnlyKeysAlreadyThere) {
    GameHarness h;
    h.terminal.push_waiting(test::up());
    // This key must stay out of reach of read_waiting_key; the count of 1 below shows it is still
    // queued, and read_key then takes it.
    h.terminal.push(test::enter());  // typed later
    h.console.print_at(3, 3, "FRAGE");
    EXPECT_EQ(h.console.read_waiting_key(), test::up());
    EXPECT_EQ(h.terminal.shown().at(3, 3).ch, 'F');
    EXPECT_EQ(h.console.read_waiting_key(), KeyValue{});
    EXPECT_EQ(h.terminal.keys_left(), 1u);
    EXPECT_EQ(h.console.read_key(), test::enter());
}

// A terminal whose program is asked to end (Ctrl+C, SIGTERM), before a read
// or while the wait sleeps.
struct EndingTerminal final : Backend {
    // quit is set before the read, or by wait_for_key itself when quit_while_waiting is on, which
    // exercises the second check, the one after the sleep.
    bool quit = false;
    bool quit_while_waiting = false;
    Screen shown{};
    void present(const Screen& s) override { shown = s; }
    // Offers a key at every poll, so a read_key that missed the request would return normally and
    // leave the test without an exit.
    KeyValue poll_key() override { return KeyValue(1, 'k'); }
    KeyValue wait_for_key() override {
        if (quit_while_waiting) quit = true;  // the signal wakes the sleep, no key
        return quit ? KeyValue{} : KeyValue(1, 'k');
    }
    void beep() override {}
    bool quit_requested() override { return quit; }
};

TEST(Console, ARequestToEndEndsTheProgramAtEveryRead) {
    struct Case { const char* name; bool before, during; std::function<KeyValue(Console&)> read; bool ends; };
    const Case cases[] = {
        {"read_key", true, false, [](Console& c) { return c.read_key(); }, true},
        {"read_waiting_key", true, false, [](Console& c) { return c.read_waiting_key(); }, true},
        {"wait_for_key", true, false, [](Console& c) { return c.wait_for_key(); }, true},
        {"wait_for_key, asked while asleep", false, true, [](Console& c) { return c.wait_for_key(); }, true},
        {"wait_for_key, not asked", false, false, [](Console& c) { return c.wait_for_key(); }, false},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.name);
        EndingTerminal t;
        t.quit = cs.before;
        t.quit_while_waiting = cs.during;
        test::ScriptedRandom random;
        test::FixedDate date;
        test::RecordingStarter starter;
        Console c(t, random, date, starter);
        c.print_at(4, 4, "HALT");
        // Stays at kNone when the read returns normally, as the last row without a request
        // expects. Otherwise the exit is thrown out of the read and the catch overwrites it.
        ProgramExit e;
        try {
            cs.read(c);
        } catch (const ProgramExit& x) {
            e = x;
        }
        EXPECT_EQ(e.kind, cs.ends ? ProgramExit::kEnd : ProgramExit::kNone);
        EXPECT_EQ(t.shown.at(4, 4).ch, 'H') << "the screen was shown first";
    }
}

// Nothing is read in either block, so the frame can reach the terminal only through end_program or
// start_program themselves. kind tells the two exits apart, and program carries the file name
// passed on.
TEST(Console, EndAndStartProgramShowTheLastFrame) {
    {
        GameHarness h;
        const ProgramExit e = h.run([&] {
            h.console.print_at(1, 1, "ENDE");
            h.console.end_program();
        });
        EXPECT_EQ(e.kind, ProgramExit::kEnd);
        EXPECT_EQ(e.status, 0);
        EXPECT_EQ(h.terminal.shown().at(1, 1).ch, 'E');
    }
    {
        GameHarness h;
        const ProgramExit e = h.run([&] {
            h.console.print_at(2, 2, "WEITER");
            h.console.start_program("KWELMO2.QBC");
        });
        EXPECT_EQ(e.kind, ProgramExit::kStart);
        EXPECT_EQ(e.program, "KWELMO2.QBC");
        EXPECT_EQ(h.terminal.shown().at(2, 2).ch, 'W');
    }
}

// Seeding is counted, and the pushed values then come out in order, so the console must pass each
// call straight on to its source.
TEST(Console, RandomAndDateComeFromTheirSources) {
    GameHarness h;
    h.random.push({0.0, 0.5, 0.999});
    h.console.seed_random_from_clock();
    EXPECT_EQ(h.random.seeds, 1);
    EXPECT_EQ(h.console.random_unit(), 0.0);
    EXPECT_EQ(h.console.random_unit(), 0.5);
    EXPECT_EQ(h.console.random_unit(), 0.999);
    h.date.date = "03-07-2027";
    EXPECT_EQ(h.console.today(), "03-07-2027");
}

}  // namespace
}  // namespace zb
