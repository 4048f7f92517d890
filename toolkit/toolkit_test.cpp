/*
 * Checks the character sets, boxes, waits, choice bars and input field by what they leave behind:
 * the returned value, the screen cells, the console colour and the number of unread keys. Many
 * tests load a GameHarness with keys, run one routine through it and then inspect the result.
 * Where the moment of reading a key matters, a Backend defined here sits under a real Console
 * instead and records the waits, the highlight or the cursor. Backgrounds of dots and odd starting
 * colours make stray drawing and leftover colours visible, and an extra key after Enter shows
 * whether a prompt read too far.
 */
#include "toolkit/toolkit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testsupport/scripted.h"

namespace zb {
namespace {

using namespace zb::test;

// Builds a one-byte key from its code. Taking an int lets callers pass control codes such as 27 as
// well as characters; extended keys have two bytes and are made elsewhere.
KeyValue key(int b) { return KeyValue(1, static_cast<char>(b)); }

// Joins key lists in order, so one table entry can mix typed text with cursor and editing keys.
std::vector<KeyValue> cat(std::initializer_list<std::vector<KeyValue>> parts) {
    std::vector<KeyValue> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Fills the whole screen with '.' in a colour no routine here uses, so that
// cells a routine must leave alone can be told apart.
void fill_dots(Console& c) {
    // The pair (2, 3) must stay the same as in kDot below, which tests compare against to prove
    // that a cell was left alone.
    c.set_color(2, 3);
    for (int r = 1; r <= kRows; ++r) c.print_at(r, 1, std::string(kCols, '.'));
}
const Cell kDot{'.', 2, 3};

// ---------------------------------------------------------------------------
// Character sets

TEST(CharacterSets, ExactContents) {
    // The expected sets are spelled out again here and not taken from the toolkit, so a changed,
    // missing or reordered byte there shows up as a difference.
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string umlauts = "\x84\x94\x81\x8e\x99\x9a\xe1";  // ä ö ü Ä Ö Ü ß
    // 0xF8 alone needs the cast: inside braces a constant that does not fit a signed char is a
    // narrowing error, while the other values are below 128.
    const std::string signs = {0x20, 0x21, 0x24, 0x25, 0x26, 0x2F, 0x28, 0x29, 0x3D, 0x3F,
                               0x27, 0x60, 0x5B, 0x5D, 0x2A, 0x2B, 0x23, 0x27, 0x5C, 0x5E,
                               static_cast<char>(0xF8), 0x2D, 0x5F, 0x2E, 0x3A, 0x2C, 0x3B, 0x3C, 0x3E, 0x7C};
    // The sizes are counted by hand as a second check: 79 is 20 signs and the space among them, 52
    // letters and 7 umlaut bytes; 61 is 2 + 52 + 7.
    struct Case { const char* name; const std::string& set; std::string want; std::size_t size; };
    const Case cases[] = {
        {"digits", digits_set(), "1234567890.", 11},
        {"text", text_set(), ":!$%&/=?'+*#;.><()- " + letters + umlauts, 79},
        {"answer", answer_set(), "ABCD", 4},
        {"letters", letters_set(), " ," + letters + umlauts, 61},
        {"signs", signs_set(), signs, 30},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.set, c.want) << c.name;
        EXPECT_EQ(c.set.size(), c.size) << c.name;
    }
    EXPECT_EQ(text_set().substr(text_set().size() - 7), cp("äöüÄÖÜß"));
    // Position 20 is checked by itself because the order of the signs counts here, not just which
    // ones are present.
    EXPECT_EQ(signs_set()[20], static_cast<char>(248));  // the degree sign
}

// ---------------------------------------------------------------------------
// Boxes and screens

TEST(DrawBox, FrameOnTheGivenExtentsWithABlankInside) {
    struct Case { int top, left, width, height; };
    // The edge cases: 0 by 0 leaves only the four corners on rows 2 and 3; height 0 puts both
    // edges on adjacent rows; 78 by 23 from (1, 1) fills the whole 80 x 25 screen; the last one
    // ends exactly on row 25, at column 74.
    const Case cases[] = {{5, 20, 40, 14}, {2, 2, 0, 0}, {10, 30, 5, 0}, {1, 1, 78, 23}, {23, 70, 3, 1}};
    for (const auto& b : cases) {
        SCOPED_TRACE(std::to_string(b.top) + "," + std::to_string(b.left) + "," + std::to_string(b.width) + "," +
                     std::to_string(b.height));
        GameHarness h;
        fill_dots(h.console);
        // A different pair from the dots, so each cell of the box proves its colour as well as its
        // character.
        h.console.set_color(7, 4);
        draw_box(h.console, b.top, b.left, b.width, b.height);
        // The width and height are inner sizes, so the far edges lie one cell beyond them: 5 + 14
        // + 1 = 20 and 20 + 40 + 1 = 61 for the first case.
        const int bottom = b.top + b.height + 1, right = b.left + b.width + 1;
        int wrong = 0;
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= kCols; ++c) {
                Cell want = kDot;
                // Cells outside the box keep the expected value kDot, so drawing beyond the frame
                // fails just like a wrong frame character.
                if (r >= b.top && r <= bottom && c >= b.left && c <= right) {
                    const bool edge_row = r == b.top || r == bottom;
                    int ch = ' ';
                    if (edge_row && c == b.left) ch = r == b.top ? 218 : 192;
                    else if (edge_row && c == right) ch = r == b.top ? 191 : 217;
                    else if (edge_row) ch = 196;
                    else if (c == b.left || c == right) ch = 179;
                    want = Cell{static_cast<std::uint8_t>(ch), 7, 4};
                }
                // Reports at most three cells per case to keep a broken box readable; the count
                // below still covers all the mismatches.
                if (!(h.cell(r, c) == want) && ++wrong <= 3) ADD_FAILURE() << "cell " << r << "," << c;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(h.console.fg(), 7);
        EXPECT_EQ(h.console.bg(), 4);
    }
    // The case every menu screen draws, in words.
    GameHarness h;
    h.console.set_color(7, 4);
    draw_box(h.console, 5, 20, 40, 14);
    std::string line;
    // The line character takes several bytes in UTF-8, so it is appended as a string; a fill
    // constructor repeats single bytes only.
    for (int i = 0; i < 40; ++i) line += "─";
    EXPECT_EQ(h.utf8(5, 20, 42), "┌" + line + "┐");
    EXPECT_EQ(h.utf8(20, 20, 42), "└" + line + "┘");
    EXPECT_EQ(h.utf8(12, 20, 42), "│" + std::string(40, ' ') + "│");
    // Row 21 is the first below the frame, whose bottom edge is on row 20.
    EXPECT_EQ(h.utf8(21, 20, 42), std::string(42, ' '));
}

TEST(NewScreen, ClearsInTheFirstPairAndLeavesTheSecond) {
    GameHarness h;
    fill_dots(h.console);
    // The clearing pair (0, 7) and the drawing pair (7, 4) have nothing in common, so mixing them
    // up would show either in the cells or in the colour left behind.
    new_screen(h.console, 0, 7, 7, 4);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c) ASSERT_EQ(h.cell(r, c), (Cell{' ', 0, 7})) << r << "," << c;
    EXPECT_EQ(h.console.fg(), 7);
    EXPECT_EQ(h.console.bg(), 4);
    // Clearing also sends the cursor home to row 1, column 1.
    EXPECT_EQ(h.console.screen().cursor_row, 1);
    EXPECT_EQ(h.console.screen().cursor_col, 1);
}

// ---------------------------------------------------------------------------
// Waiting for keys

TEST(WaitKey, KeysPressedBeforeTheCallNeverCount) {
    // The waiting keys include Enter and an arrow, since special keys must be discarded just like
    // letters.
    struct Case { const char* name; std::vector<KeyValue> waiting; };
    const Case cases[] = {
        {"nothing waiting", {}},
        {"one key waiting", {key('a')}},
        {"several keys waiting", {key('a'), enter(), up(), key('b')}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        // push_waiting gives keys that are there before the call, push gives those that come
        // afterwards. wait_key has to drop the first group, return 'z' and leave 'y' unread.
        for (const auto& k : c.waiting) h.terminal.push_waiting(k);
        h.terminal.push(key('z'));
        h.terminal.push(key('y'));
        KeyValue got;
        EXPECT_EQ(h.run([&] { got = wait_key(h.console); }).kind, ProgramExit::kNone);
        EXPECT_EQ(got, key('z'));
        EXPECT_EQ(h.terminal.keys_left(), 1u);  // the key after it is still there
    }
}

// The counterpart of the test above: next_key does not drain first, so the waiting key is the one
// returned.
TEST(WaitKey, NextKeyTakesAKeyAlreadyWaiting) {
    GameHarness h;
    h.terminal.push_waiting(down());
    KeyValue got;
    h.run([&] { got = next_key(h.console); });
    EXPECT_EQ(got, down());
}

// A terminal that can sleep: keys come only from its blocking wait, which
// also wakes once without a key before each (as a resize or a continue
// would); a prompt that polls instead is caught.
struct SleepingTerminal final : Backend {
    std::vector<KeyValue> keys;
    std::size_t next = 0;
    int polls = 0, waits = 0;
    bool woke_empty = false;
    void present(const Screen&) override {}
    KeyValue poll_key() override {
        // Without this limit a prompt that polls in a loop would hang the test run; the exception
        // turns that into a failure.
        if (++polls > 100) throw ProgramExit{ProgramExit::kScriptExhausted, {}, 0};  // a prompt spinning
        return {};
    }
    // Reports nothing waiting, so the draining loop of wait_key ends at its first look, and polls
    // stays at 0.
    KeyValue poll_waiting_key() override { return {}; }
    KeyValue wait_for_key() override {
        ++waits;
        // A prompt asking for more keys than its case holds ends here by exception instead of
        // waiting forever.
        if (next >= keys.size()) throw ProgramExit{ProgramExit::kScriptExhausted, {}, 0};
        // The flag flips on each call, so the first, third and fifth waits come back empty and the
        // second, fourth and sixth deliver a key.
        woke_empty = !woke_empty;
        if (woke_empty) return {};
        return keys[next++];
    }
    void beep() override {}
};

TEST(Prompts, SleepUntilAKeyInsteadOfPolling) {
    const std::vector<std::string> items = {" A ", " B ", " C "};
    struct Case {
        const char* name;
        std::vector<KeyValue> keys;
        std::function<std::string(Console&)> prompt;
        std::string result;
    };
    // Each entry holds the exact keys its prompt consumes. The results come from real moves: down
    // twice from item 1 of 3 gives 3, left from item 1 wraps to 3, and "ab" with one Backspace
    // gives "a".
    const Case cases[] = {
        {"wait_key", {key('q')}, [](Console& c) { return wait_key(c); }, "q"},
        {"next_key", {down()}, [](Console& c) { return next_key(c); }, down()},
        {"vertical bar", {down(), down(), enter()},
         [&](Console& c) { return std::to_string(vertical_bar(c, 1, 3, 5, 10, items)); }, "3"},
        {"horizontal bar", {left(), enter()},
         [&](Console& c) { return std::to_string(horizontal_bar(c, 1, 3, 5, 4, 10, items)); }, "3"},
        {"input field", cat({typed("ab"), {backspace(), enter()}}),
         [](Console& c) { return input_field(c, 9, 33, 7, letters_set()); }, "a"},
        {"read number", cat({typed("42"), {enter()}}),
         [](Console& c) { return std::to_string(read_number(c, 9, 33, 3)); }, "42"},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.name);
        SleepingTerminal t;
        t.keys = cs.keys;
        ScriptedRandom random;
        FixedDate date;
        RecordingStarter starter;
        Console c(t, random, date, starter);
        std::string got;
        try {
            got = cs.prompt(c);
        } catch (const ProgramExit&) {
            ADD_FAILURE() << "the prompt did not end";
        }
        EXPECT_EQ(got, cs.result);
        // Checked apart from the result, because a prompt could return the right value and still
        // have polled between its waits.
        EXPECT_EQ(t.polls, 0) << "the prompt polled instead of sleeping";
        EXPECT_EQ(t.next, cs.keys.size());
        // Each key costs two waits, one empty and one that delivers: the vertical bar's three keys
        // make six. A higher or lower number means the prompt waited differently than once per
        // wake-up.
        EXPECT_EQ(t.waits, 2 * static_cast<int>(cs.keys.size())) << "one sleep per key and per empty wake";
    }
}

// ---------------------------------------------------------------------------
// Choice bars

const std::vector<std::string> kSix = {" EINS ", " ZWEI ", " DREI ", " VIER ", " FUNF ", " SECHS"};

// One run of a six-item bar, shared by both directions so that they are held to the same rules of
// wrapping and ignoring keys.
struct BarCase {
    const char* name;
    int start;
    std::vector<KeyValue> keys;  // given for the vertical bar (up/down); mirrored for the horizontal one
    int chosen;
};

// Traces for six items: up twice from 1 goes 6, 5; down twice from 6 goes 1, 2; down six times
// from 3 comes back to 3. The typed letters M and P have the byte values of the scan codes for
// right and down, 77 and 80, and must still not move the bar.
const std::vector<BarCase>& bar_cases() {
    static const std::vector<BarCase> cases = {
        {"Enter at once", 1, {enter()}, 1},
        {"Enter at once in the middle", 4, {enter()}, 4},
        {"up from the first wraps to the last", 1, {up(), enter()}, 6},
        {"down from the last wraps to the first", 6, {down(), enter()}, 1},
        {"twice round the top", 1, {up(), up(), enter()}, 5},
        {"twice round the bottom", 6, {down(), down(), enter()}, 2},
        {"down and back", 2, {down(), down(), up(), enter()}, 3},
        {"a full round", 3, {down(), down(), down(), down(), down(), down(), enter()}, 3},
        {"other keys are ignored", 3, {key('a'), home(), key(' '), key('M'), key('P'), key(27), del(), enter()}, 3},
    };
    return cases;
}

// The horizontal bar's key for a vertical bar's key; left/right of the
// vertical bar turn into up/down, which the horizontal one ignores.
KeyValue mirror(const KeyValue& k) {
    if (k == up()) return left();
    if (k == down()) return right();
    return k;
}

// pos maps an item number to its row and column. All six texts are compared, so a caller starting
// past item 1 has to draw the earlier items itself first. Looking at the first and last cell of
// each item shows that the colour spans all six characters.
void expect_bar_drawn(const GameHarness& h, int chosen, const std::function<std::pair<int, int>(int)>& pos) {
    for (int i = 1; i <= 6; ++i) {
        const auto [r, c] = pos(i);
        SCOPED_TRACE("item " + std::to_string(i));
        EXPECT_EQ(h.text(r, c, 6), kSix[static_cast<std::size_t>(i - 1)]);
        const Cell& first = h.cell(r, c);
        const Cell& last = h.cell(r, c + 5);
        if (i == chosen) {
            EXPECT_EQ(first.fg, 0); EXPECT_EQ(first.bg, 7);
            EXPECT_EQ(last.fg, 0); EXPECT_EQ(last.bg, 7);
        } else {
            EXPECT_EQ(first.fg, 7); EXPECT_EQ(first.bg, 0);
            EXPECT_EQ(last.fg, 7); EXPECT_EQ(last.bg, 0);
        }
    }
}

TEST(VerticalBar, MovesWrapsAndReturnsTheChoice) {
    for (const auto& bc : bar_cases()) {
        SCOPED_TRACE(bc.name);
        GameHarness h;
        // Items before the start are the caller's earlier drawing.
        h.console.set_color(7, 0);
        for (int i = 1; i < bc.start; ++i) h.console.print_at(8 + i, 30, kSix[static_cast<std::size_t>(i - 1)]);
        // A pair the bar does not use, so the final (7, 0) can only have been set by the bar
        // itself.
        h.console.set_color(3, 5);
        h.keys(bc.keys);
        // If the bar read on after Enter, this key would be gone and keys_left would not be 1.
        h.terminal.push(key('q'));  // must stay unread
        int got = 0;
        EXPECT_EQ(h.run([&] { got = vertical_bar(h.console, bc.start, 6, 8, 30, kSix); }).kind, ProgramExit::kNone);
        EXPECT_EQ(got, bc.chosen);
        EXPECT_EQ(h.terminal.keys_left(), 1u);
        expect_bar_drawn(h, bc.chosen, [](int i) { return std::pair{8 + i, 30}; });
        EXPECT_EQ(h.console.fg(), 7);
        EXPECT_EQ(h.console.bg(), 0);
    }
}

TEST(HorizontalBar, MovesWrapsAndReturnsTheChoice) {
    for (const auto& bc : bar_cases()) {
        SCOPED_TRACE(bc.name);
        GameHarness h;
        h.console.set_color(7, 0);
        // With step 12 and first column 4 the six items start at columns 4, 16, 28, 40, 52 and 64.
        for (int i = 1; i < bc.start; ++i) h.console.print_at(22, (i - 1) * 12 + 4, kSix[static_cast<std::size_t>(i - 1)]);
        h.console.set_color(3, 5);
        // The shared cases are written for up and down; sending them through mirror lets the same
        // expected choices hold here.
        for (const auto& k : bc.keys) h.terminal.push(mirror(k));
        h.terminal.push(key('q'));
        int got = 0;
        EXPECT_EQ(h.run([&] { got = horizontal_bar(h.console, bc.start, 6, 22, 12, 4, kSix); }).kind,
                  ProgramExit::kNone);
        EXPECT_EQ(got, bc.chosen);
        EXPECT_EQ(h.terminal.keys_left(), 1u);
        expect_bar_drawn(h, bc.chosen, [](int i) { return std::pair{22, (i - 1) * 12 + 4}; });
        EXPECT_EQ(h.console.fg(), 7);
        EXPECT_EQ(h.console.bg(), 0);
    }
}

TEST(ChoiceBars, EachBarIgnoresTheOtherBarsKeys) {
    {
        GameHarness h;
        // Had either arrow been obeyed, one step each way would cancel out, so this shows that the
        // sideways keys do no lasting harm and Enter still returns the start.
        h.keys({left(), right(), enter()});
        int got = 0;
        h.run([&] { got = vertical_bar(h.console, 2, 6, 8, 30, kSix); });
        EXPECT_EQ(got, 2);
    }
    {
        GameHarness h;
        h.keys({up(), down(), enter()});
        int got = 0;
        h.run([&] { got = horizontal_bar(h.console, 2, 6, 22, 12, 4, kSix); });
        EXPECT_EQ(got, 2);
    }
}

TEST(ChoiceBars, ItemsBeforeTheStartAreNotRedrawn) {
    GameHarness h;
    fill_dots(h.console);
    h.keys({enter()});
    int got = 0;
    h.run([&] { got = vertical_bar(h.console, 3, 6, 4, 10, kSix); });
    EXPECT_EQ(got, 3);
    // With base row 4 the items sit on rows 5 to 10. Starting at 3 leaves rows 5 and 6, items 1
    // and 2, as dots.
    for (int row : {5, 6}) {
        EXPECT_EQ(h.text(row, 10, 6), "......");
        EXPECT_EQ(h.cell(row, 10), kDot);
    }
    EXPECT_EQ(h.text(7, 10, 6), kSix[2]);
    // The start item is highlighted in (0, 7), while row 10, the last item, has the plain (7, 0).
    EXPECT_EQ(h.cell(7, 10), (Cell{' ', 0, 7}));
    EXPECT_EQ(h.text(10, 10, 6), kSix[5]);
    EXPECT_EQ(h.cell(10, 10), (Cell{' ', 7, 0}));
    // Nothing beside the items was touched.
    EXPECT_EQ(h.cell(7, 9), kDot);
    // The text covers columns 10 to 15, so 9 and 16 are its neighbours. Row 4 is the base row
    // itself, which holds no item, and row 11 is just past the last.
    EXPECT_EQ(h.cell(7, 16), kDot);
    EXPECT_EQ(h.cell(11, 10), kDot);
    EXPECT_EQ(h.cell(4, 10), kDot);

    // The same for the horizontal bar: step 10 from column 5 puts items 1 to 3 at 5, 15 and 25,
    // and items 4 to 6 at 35, 45 and 55. Column 61 is the first after item 6.
    GameHarness g;
    fill_dots(g.console);
    g.keys({enter()});
    g.run([&] { got = horizontal_bar(g.console, 4, 6, 20, 10, 5, kSix); });
    EXPECT_EQ(got, 4);
    for (int col : {5, 15, 25}) EXPECT_EQ(g.text(20, col, 6), "......") << col;
    EXPECT_EQ(g.text(20, 35, 6), kSix[3]);
    EXPECT_EQ(g.text(20, 55, 6), kSix[5]);
    EXPECT_EQ(g.cell(20, 61), kDot);
}

TEST(ChoiceBars, ArrowsMoveTheHighlightOneItemAtATime) {
    // Watch the bar between keys: after each move exactly one item is highlighted.
    struct Spy final : Backend {
        ScriptedTerminal inner;
        std::vector<int> highlighted;  // item highlighted when each key was read
        // Keeps a copy of the newest frame, which poll_key examines when it delivers the next key.
        void present(const Screen& s) override {
            last = s;
            inner.present(s);
        }
        KeyValue poll_key() override {
            KeyValue k = inner.poll_key();
            // Polls that bring no key are not recorded, so the list has one entry per key.
            if (!k.empty()) {
                int found = 0, count = 0;
                for (int i = 1; i <= 6; ++i)
                    if (last.at(8 + i, 30).bg == 7) { found = i; ++count; }
                // No highlight or several at once are stored as zero or a negative count, which
                // can't match any expected item number and so fails the comparison.
                highlighted.push_back(count == 1 ? found : -count);
            }
            return k;
        }
        void beep() override {}
        Screen last{};
    } spy;
    ScriptedRandom random;
    FixedDate date;
    RecordingStarter starter;
    Console c(spy, random, date, starter);
    spy.inner.push({down(), down(), up(), up(), up(), enter()});
    int got = 0;
    try {
        // If the prompt is ended by an exception, got stays 0 and the check for 6 fails, so the
        // empty handler hides nothing.
        got = vertical_bar(c, 1, 6, 8, 30, kSix);
    } catch (const ProgramExit&) {
    }
    EXPECT_EQ(got, 6);
    // One entry per key read, Enter included: start on 1, down to 2 and 3, up to 2 and 1, then
    // wrap to 6, where Enter is read.
    EXPECT_EQ(spy.highlighted, (std::vector<int>{1, 2, 3, 2, 1, 6}));
}

TEST(HorizontalBar, HookRunsOnEveryHighlight) {
    GameHarness h;
    std::vector<int> calls;
    std::vector<bool> highlighted_then;
    const HighlightHook hook = [&](int sel) {
        calls.push_back(sel);
        // Looks at the screen from inside the hook, which proves that the item is already
        // highlighted when the hook is called.
        highlighted_then.push_back(h.cell(22, (sel - 1) * 12 + 4).bg == 7);
        // Leaves a foreign colour behind on purpose, since the bar has to restore its own after
        // the hook.
        h.console.set_color(14, 1);  // the stake display prints in its own colours
        h.console.print_at(24, 1, "EINSATZ " + std::to_string(sel));
    };
    h.keys({right(), right(), left(), left(), left(), left(), key('x'), enter()});
    int got = 0;
    h.run([&] { got = horizontal_bar(h.console, 2, 6, 22, 12, 4, kSix, hook); });
    EXPECT_EQ(got, 6);
    // Seven calls: the first for the start item, then one for each of the six moves from 2 over 3,
    // 4, 3, 2 and 1 to 6. The ignored 'x' adds none.
    EXPECT_EQ(calls, (std::vector<int>{2, 3, 4, 3, 2, 1, 6}));
    EXPECT_EQ(highlighted_then, std::vector<bool>(7, true));
    EXPECT_EQ(h.text(24, 1, 9), "EINSATZ 6");
    // The hook's colour does not leak into the bar or out of it.
    EXPECT_EQ(h.console.fg(), 7);
    EXPECT_EQ(h.console.bg(), 0);
    // Items 1 and 2, left by later moves, must be back in (7, 0). A colour leaking from the hook
    // would show here as (14, 1). Item 6, at 5 * 12 + 4 = 64, keeps the highlight.
    EXPECT_EQ(h.cell(22, 4), (Cell{' ', 7, 0}));
    EXPECT_EQ(h.cell(22, 16), (Cell{' ', 7, 0}));
    EXPECT_EQ(h.cell(22, 64), (Cell{' ', 0, 7}));
}

// ---------------------------------------------------------------------------
// Input field

struct FieldCase {
    const char* name;
    int length;
    std::string preset;
    // A pointer, so the set it names has to outlive the table; field_cases keeps its two sets as
    // statics for that reason.
    const std::string* allowed;  // nullptr: text_set followed by digits_set
    std::vector<KeyValue> keys;  // Enter is added at the end
    std::string result;
};

const std::vector<FieldCase>& field_cases() {
    static const std::string letters = letters_set();
    static const std::string digits = digits_set();
    // Some traces. Eight letters into 7 cells: the cursor stops at the last cell, so 'h'
    // overwrites 'g' and gives "abcdefh". Inserting "12345" before "ab" in 5 cells: 1, 2 and 3
    // push the text to "123ab", the last cell is now taken, and 4 and 5 are dropped. Delete on
    // "abcd" at position 2 gives "acd", and 'X' then overwrites the 'c' there: "aXd".
    static const std::vector<FieldCase> cases = {
        {"a name typed in", 7, "", nullptr, typed("anna"), "anna"},
        {"nothing typed", 7, "", nullptr, {}, ""},
        {"the preset comes back", 7, "abc", nullptr, {}, "abc"},
        {"trailing spaces of the preset go", 7, "ab   ", nullptr, {}, "ab"},
        {"typing overwrites the preset", 7, "abcdef", nullptr, typed("XY"), "XYcdef"},
        {"8 characters into 7: the 8th replaces the 7th", 7, "", nullptr, typed("abcdefgh"), "abcdefh"},
        {"the last position keeps being overwritten", 3, "", nullptr, typed("12345"), "125"},
        {"only spaces give the empty text", 7, "", nullptr, typed("   "), ""},
        {"a preset of spaces gives the empty text", 5, "     ", nullptr, {}, ""},
        {"leading and inner spaces stay", 9, "", nullptr, typed(" a b  "), " a b"},
        {"characters outside the set are ignored", 7, "", &digits, typed("a1b2-c3"), "123"},
        {"umlauts and sharp s", 7, "", &letters, typed(cp("müßig")), cp("müßig")},
        {"degree sign is no letter", 7, "", &letters, typed(cp("a°b")), "ab"},
        // cursor keys
        {"right moves on", 7, "", nullptr, cat({{right(), right()}, typed("x")}), "  x"},
        {"right stops at the last position", 3, "", nullptr, cat({{right(), right(), right(), right()}, typed("x")}), "  x"},
        {"left stops at the first position", 7, "abc", nullptr, cat({{left(), left()}, typed("x")}), "xbc"},
        {"left goes back", 7, "", nullptr, cat({typed("abc"), {left()}, typed("X")}), "abX"},
        {"Home goes to the first position", 7, "abc", nullptr, cat({{end_key(), home()}, typed("x")}), "xbc"},
        {"End goes to the last column, not the end of the text", 7, "ab", nullptr, cat({{end_key()}, typed("z")}), "ab    z"},
        // Delete and Backspace
        {"Delete removes at the cursor and keeps the cursor", 7, "abcd", nullptr, cat({{right(), del()}, typed("X")}), "aXd"},
        {"Delete at the last position blanks the last character", 7, "abcdefg", nullptr, {end_key(), del()}, "abcdef"},
        {"Delete on an empty field", 4, "", nullptr, {del(), del()}, ""},
        {"Backspace at the first position does nothing", 7, "abc", nullptr, {backspace()}, "abc"},
        {"Backspace removes before the cursor and moves back", 7, "abcd", nullptr,
         cat({{right(), right(), backspace()}, typed("X")}), "aXd"},
        {"Backspace after typing", 7, "", nullptr, cat({typed("abc"), {backspace(), backspace()}, typed("z")}), "az"},
        {"Backspace at the last position", 4, "abcd", nullptr, {end_key(), backspace()}, "abd"},
        // Insert mode
        {"Insert puts a character in front", 7, "abc", nullptr, cat({{insert_key()}, typed("x")}), "xabc"},
        {"Insert in the middle, then the cursor moves on", 7, "abc", nullptr,
         cat({{right(), insert_key()}, typed("xy")}), "axybc"},
        {"Insert at the last position over a space", 7, "abcdef", nullptr, cat({{end_key(), insert_key()}, typed("z")}),
         "abcdefz"},
        {"Insert into a full field discards", 7, "abcdefg", nullptr, cat({{right(), insert_key()}, typed("xyz")}), "abcdefg"},
        {"Insert fills the field, then discards", 5, "ab", nullptr, cat({{insert_key()}, typed("12345")}), "123ab"},
        {"a discarded character does not move the cursor", 3, "abc", nullptr,
         cat({{insert_key()}, typed("x"), {insert_key()}, typed("Z")}), "Zbc"},
        {"Insert twice is overwriting again", 7, "abc", nullptr, cat({{insert_key(), insert_key()}, typed("x")}), "xbc"},
        // keys by their bytes
        {"the letter M is typed, not cursor right", 7, "", nullptr, typed("MM"), "MM"},
        {"the extended 77 is cursor right", 7, "", nullptr, {KeyValue{'\0', 77}, key('a')}, " a"},
        {"the letters K G O S H R P are typed", 9, "", nullptr, typed("KGOSHRP"), "KGOSHRP"},
        {"Ctrl+H is Backspace", 7, "", nullptr, cat({typed("ab"), {key(8)}}), "a"},
        {"other control keys are ignored", 7, "", nullptr,
         cat({typed("a"), {key(27), key(9), key(1), up(), down(), KeyValue{'\0', 59}}, typed("b")}), "ab"},
    };
    return cases;
}

TEST(InputField, EditingKeys) {
    for (const auto& fc : field_cases()) {
        SCOPED_TRACE(fc.name);
        GameHarness h;
        fill_dots(h.console);
        h.console.set_color(14, 1);
        h.keys(fc.keys);
        // Enter ends the field, and the 'q' after it must remain as the one key left.
        h.keys({enter(), key('q')});
        // Stored in a named string because input_field takes a view of it, which has to stay valid
        // while keys are being read.
        const std::string allowed = fc.allowed ? *fc.allowed : text_set() + digits_set();
        // Not empty, so a case expecting "" can't pass when the field never returned.
        std::string got = "unset";
        EXPECT_EQ(h.run([&] { got = input_field(h.console, 9, 33, fc.length, allowed, fc.preset); }).kind,
                  ProgramExit::kNone);
        EXPECT_EQ(got, fc.result);
        EXPECT_EQ(h.terminal.keys_left(), 1u) << "Enter ends the field";
        // The screen shows the edited text over the whole field in the
        // caller's colour, and nothing beside it.
        std::string shown = fc.result;
        // The result has lost its trailing blanks while the screen still shows the full width, so
        // they are added back for the comparison.
        shown.resize(static_cast<std::size_t>(fc.length), ' ');
        EXPECT_EQ(h.text(9, 33, fc.length), shown);
        for (int c = 33; c < 33 + fc.length; ++c) {
            EXPECT_EQ(h.cell(9, c).fg, 14);
            EXPECT_EQ(h.cell(9, c).bg, 1);
        }
        // The cells left, right, above and below must still be dots: edits that shift text may not
        // spill out of the field.
        EXPECT_EQ(h.cell(9, 32), kDot);
        EXPECT_EQ(h.cell(9, 33 + fc.length), kDot);
        EXPECT_EQ(h.cell(8, 33), kDot);
        EXPECT_EQ(h.cell(10, 33), kDot);
        EXPECT_EQ(h.console.fg(), 14);
        EXPECT_EQ(h.console.bg(), 1);
        // The cursor shows only while the field waits for a key, and has to be hidden again once
        // it has returned.
        EXPECT_FALSE(h.console.screen().cursor_visible);
    }
}

TEST(InputField, EndsOnCtrlMAndShowsBlanksFirst) {
    GameHarness h;
    fill_dots(h.console);
    h.console.set_color(7, 4);
    // Before any key the field is 7 blanks.
    h.terminal.push(key(13));  // Ctrl+M is the byte of Enter
    std::string got = "unset";
    h.run([&] { got = input_field(h.console, 9, 33, 7, text_set()); });
    EXPECT_EQ(got, "");
    // Reads nine cells from column 32: a dot, the seven blanks of the empty field at 33 to 39, and
    // another dot.
    EXPECT_EQ(h.text(9, 32, 9), ".       .");
}

TEST(InputField, NameTurnsIntoCapitals) {
    GameHarness h;
    h.keys(typed(cp("jürgen groß")));
    h.keys({enter()});
    std::string got;
    h.run([&] { got = input_field(h.console, 9, 33, 15, text_set() + digits_set()); });
    // Field and upper_case work on the same bytes, so a typed name can be passed straight on. The
    // sharp s has no capital here and stays.
    EXPECT_EQ(upper_case(got), cp("JÜRGEN GROß"));
}

// Records where the cursor stood, and whether it showed, each time the
// field read a key.
struct CursorSpy final : Backend {
    ScriptedTerminal inner;
    Screen last{};
    std::vector<int> columns;  // -1: cursor hidden
    // Every frame is kept before it is passed on, so `last` is what the user sees when the next
    // key is read.
    void present(const Screen& s) override { last = s; inner.present(s); }
    KeyValue poll_key() override {
        KeyValue k = inner.poll_key();
        // The row counts too: a visible cursor anywhere but on row 9 is recorded as -1, just like
        // a hidden one.
        if (!k.empty()) columns.push_back(last.cursor_visible && last.cursor_row == 9 ? last.cursor_col : -1);
        return k;
    }
    void beep() override {}
};

TEST(InputField, CursorStandsOnTheEditPosition) {
    struct Case { const char* name; std::vector<KeyValue> keys; std::vector<int> columns; };
    // Each list gives the column before the key takes effect. The field covers 33 to 39, so 'g',
    // 'h' and Enter are all read at 39. After "abc" the cursor is at 36; Backspace takes it to 35,
    // Delete leaves it there, and two more Backspaces take it to 34 and 33. The '!' is not in
    // letters_set, so it moves nothing.
    const Case cases[] = {
        {"typing moves on, stays at the end", cat({typed("abcdefgh"), {enter()}}),
         {33, 34, 35, 36, 37, 38, 39, 39, 39}},
        {"End and Home", {end_key(), home(), end_key(), right(), left(), enter()}, {33, 39, 33, 39, 39, 38}},
        {"Backspace and Delete", cat({typed("abc"), {backspace(), del(), backspace(), backspace(), enter()}}),
         {33, 34, 35, 36, 35, 35, 34, 33}},
        {"ignored keys leave it", {key('!'), up(), left(), enter()}, {33, 33, 33, 33}},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.name);
        CursorSpy spy;
        ScriptedRandom random;
        FixedDate date;
        RecordingStarter starter;
        Console c(spy, random, date, starter);
        spy.inner.push(cs.keys);
        std::string got;
        try {
            got = input_field(c, 9, 33, 7, letters_set());
        } catch (const ProgramExit&) {
            ADD_FAILURE() << "the field did not end";
        }
        EXPECT_EQ(spy.columns, cs.columns);
        EXPECT_FALSE(c.screen().cursor_visible);
    }
}

TEST(ReadNumber, DigitsReadAsANumber) {
    struct Case { int length; std::vector<KeyValue> keys; int value; };
    // "1234" in 3 cells becomes "124", as the 4 overwrites the 3. Refused characters leave no gap,
    // so "1x2" reads as 12. After 9 and Backspace, "05" reads as 5.
    const Case cases[] = {
        {3, typed("42"), 42},
        {3, {}, 0},
        {3, typed("   "), 0},
        {3, typed("-7"), 7},  // no minus sign in the digits
        {3, typed("1x2"), 12},
        {3, typed("1234"), 124},
        {5, typed("2000"), 2000},
        {2, cat({typed("9"), {backspace()}, typed("05")}), 5},
    };
    for (const auto& cs : cases) {
        GameHarness h;
        h.keys(cs.keys);
        h.keys({enter()});
        // -1 is no expected value, so a read that never finishes can't be taken for the 0 of an
        // empty field.
        int got = -1;
        h.run([&] { got = read_number(h.console, 12, 40, cs.length); });
        EXPECT_EQ(got, cs.value);
    }
}

// ---------------------------------------------------------------------------
// Upper case

TEST(UpperCase, SmallLettersAndUmlautsOnly) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"anna", "ANNA"},
        {"Müßig", "MÜßIG"},
        {"äöü ÄÖÜ", "ÄÖÜ ÄÖÜ"},
        {"straße", "STRAßE"},
        {"az AZ 09", "AZ AZ 09"},
        {"`{|}~@[", "`{|}~@["},  // the neighbours of the letters stay
        {"éàç", "éàç"},          // other accented letters stay
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(upper_case(cp(c.in)), cp(c.out)) << c.in;
    // Every byte outside a..z and ä ö ü is left alone.
    for (int b = 0; b < 256; ++b) {
        // Skips just the bytes that do change: a..z and the small umlauts 132, 148 and 129. The
        // capitals 142, 153 and 154 are tested as unchanged.
        if ((b >= 'a' && b <= 'z') || b == 132 || b == 148 || b == 129) continue;
        // Built from a length and a byte, not from a C string, so that the zero byte is tested as
        // well.
        const std::string s(1, static_cast<char>(b));
        EXPECT_EQ(upper_case(s), s) << b;
    }
}

}  // namespace
}  // namespace zb
