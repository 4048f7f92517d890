#include "toolkit/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zb {
namespace {

KeyValue ext(int scan) { return KeyValue{'\0', static_cast<char>(scan)}; }
KeyValue byte_key(int b) { return KeyValue(1, static_cast<char>(b)); }

constexpr int kUp = 72, kDown = 80, kLeft = 75, kRight = 77;
constexpr int kHome = 71, kEnd = 79, kInsert = 82, kDelete = 83;

std::vector<KeyValue> drain(KeyDecoder& d) {
    std::vector<KeyValue> out;
    while (d.has_key()) out.push_back(d.pop());
    return out;
}

// Feeds the pieces one read at a time and collects every key decoded.
std::vector<KeyValue> decode(const std::vector<std::string>& reads) {
    KeyDecoder d;
    for (const auto& r : reads) d.feed(r);
    return drain(d);
}

// Readable form of a key list for failure messages.
std::string show(const std::vector<KeyValue>& keys) {
    std::string s;
    for (const auto& k : keys) {
        s += '[';
        for (std::size_t i = 0; i < k.size(); ++i)
            s += (i ? "," : "") + std::to_string(static_cast<unsigned char>(k[i]));
        s += ']';
    }
    return s;
}

std::string show_bytes(const std::string& seq) {
    std::string s;
    for (unsigned char b : seq) s += b == 0x1b ? std::string("ESC") : b < 32 ? "^" + std::to_string(b) : std::string(1, static_cast<char>(b));
    return s;
}

struct TerminalKey {
    const char* terminal;
    std::string bytes;
    int scan;
};

// What the terminals we meet send for the game's extended keys.
const std::vector<TerminalKey>& terminal_keys() {
    static const std::vector<TerminalKey> keys = {
        // xterm, normal cursor mode
        {"xterm", "\x1b[A", kUp},
        {"xterm", "\x1b[B", kDown},
        {"xterm", "\x1b[C", kRight},
        {"xterm", "\x1b[D", kLeft},
        {"xterm", "\x1b[H", kHome},
        {"xterm", "\x1b[F", kEnd},
        {"xterm", "\x1b[2~", kInsert},
        {"xterm", "\x1b[3~", kDelete},
        // xterm, application cursor mode (SS3)
        {"xterm app", "\x1bOA", kUp},
        {"xterm app", "\x1bOB", kDown},
        {"xterm app", "\x1bOC", kRight},
        {"xterm app", "\x1bOD", kLeft},
        {"xterm app", "\x1bOH", kHome},
        {"xterm app", "\x1bOF", kEnd},
        // xterm, keys held with Shift or Ctrl: the key itself counts
        {"xterm ctrl", "\x1b[1;5A", kUp},
        {"xterm shift", "\x1b[1;2D", kLeft},
        {"xterm shift", "\x1b[1;2H", kHome},
        {"xterm ctrl", "\x1b[1;5F", kEnd},
        {"xterm ctrl", "\x1b[3;5~", kDelete},
        {"xterm old modifiers", "\x1bO5A", kUp},
        {"xterm old modifiers", "\x1bO2F", kEnd},
        // VTE (GNOME Terminal and friends)
        {"vte", "\x1b[H", kHome},
        {"vte", "\x1b[F", kEnd},
        {"vte app", "\x1bOH", kHome},
        {"vte app", "\x1bOF", kEnd},
        {"vte", "\x1b[2~", kInsert},
        {"vte", "\x1b[3~", kDelete},
        // tmux and screen
        {"tmux", "\x1b[1~", kHome},
        {"tmux", "\x1b[4~", kEnd},
        {"tmux app", "\x1bOA", kUp},
        {"tmux app", "\x1bOD", kLeft},
        {"screen", "\x1b[1~", kHome},
        {"screen", "\x1b[4~", kEnd},
        {"screen", "\x1b[2~", kInsert},
        {"screen", "\x1b[3~", kDelete},
        // rxvt
        {"rxvt", "\x1b[7~", kHome},
        {"rxvt", "\x1b[8~", kEnd},
        {"rxvt", "\x1b[A", kUp},
        {"rxvt", "\x1b[C", kRight},
        {"rxvt", "\x1b[2~", kInsert},
        {"rxvt", "\x1b[3~", kDelete},
        // Linux console
        {"linux", "\x1b[1~", kHome},
        {"linux", "\x1b[4~", kEnd},
        {"linux", "\x1b[2~", kInsert},
        {"linux", "\x1b[3~", kDelete},
        {"linux", "\x1b[B", kDown},
        {"linux", "\x1b[D", kLeft},
    };
    return keys;
}

TEST(KeyDecoder, EveryTerminalKeyWholeAndSplitAtEveryPoint) {
    for (const auto& t : terminal_keys()) {
        SCOPED_TRACE(std::string(t.terminal) + " " + show_bytes(t.bytes));
        const std::vector<KeyValue> want = {ext(t.scan)};
        EXPECT_EQ(decode({t.bytes}), want);
        // Split in two at every point.
        for (std::size_t cut = 1; cut < t.bytes.size(); ++cut) {
            KeyDecoder d;
            d.feed(t.bytes.substr(0, cut));
            EXPECT_FALSE(d.has_key()) << "cut " << cut;
            EXPECT_TRUE(d.incomplete()) << "cut " << cut;
            d.feed(t.bytes.substr(cut));
            EXPECT_EQ(drain(d), want) << "cut " << cut;
            EXPECT_FALSE(d.incomplete());
        }
        // One byte per read.
        std::vector<std::string> bytes;
        for (char c : t.bytes) bytes.emplace_back(1, c);
        EXPECT_EQ(decode(bytes), want);
        // Between typed letters, in one read.
        const std::vector<KeyValue> framed = {byte_key('a'), ext(t.scan), byte_key('b')};
        EXPECT_EQ(decode({"a" + t.bytes + "b"}), framed);
    }
}

TEST(KeyDecoder, SeveralKeysInOneReadKeepTheirOrder) {
    const auto keys = decode({"\x1b[A\x1bOB\x1b[1~x\x1b[4~\r"});
    const std::vector<KeyValue> want = {ext(kUp), ext(kDown), ext(kHome), byte_key('x'), ext(kEnd), byte_key(13)};
    EXPECT_EQ(keys, want) << show(keys);
}

TEST(KeyDecoder, EnterAndBackspaceInAllTheirForms) {
    struct Case { std::string bytes; int key; };
    const Case cases[] = {
        {"\r", 13}, {"\n", 13},   // CR, LF
        {"\x7f", 8}, {"\b", 8},   // DEL, BS
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(show_bytes(c.bytes));
        EXPECT_EQ(decode({c.bytes}), std::vector<KeyValue>{byte_key(c.key)});
    }
}

TEST(KeyDecoder, PrintableAsciiAndOtherControlBytesPassAsThemselves) {
    for (int b = 1; b < 127; ++b) {
        if (b == 27 || b == '\r' || b == '\n' || b == 8) continue;
        EXPECT_EQ(decode({std::string(1, static_cast<char>(b))}), std::vector<KeyValue>{byte_key(b)}) << b;
    }
    // A bare 0 byte would pose as the start of an extended key.
    EXPECT_TRUE(decode({std::string(1, '\0')}).empty());
}

TEST(KeyDecoder, TypedUtf8BecomesItsCodePageByteEvenWhenSplit) {
    struct Case { const char* utf8; int byte; };
    const Case cases[] = {
        {"ä", 132}, {"ö", 148}, {"ü", 129}, {"Ä", 142}, {"Ö", 153}, {"Ü", 154},
        {"ß", 225}, {"°", 248}, {"é", 130}, {"½", 171},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        const std::string s = c.utf8;
        EXPECT_EQ(decode({s}), std::vector<KeyValue>{byte_key(c.byte)});
        for (std::size_t cut = 1; cut < s.size(); ++cut) {
            KeyDecoder d;
            d.feed(s.substr(0, cut));
            EXPECT_FALSE(d.has_key());
            d.feed(s.substr(cut));
            EXPECT_EQ(drain(d), std::vector<KeyValue>{byte_key(c.byte)});
        }
    }
    const std::vector<KeyValue> word = {byte_key('M'), byte_key(129), byte_key('l'), byte_key(225)};
    EXPECT_EQ(decode({"M\xc3", "\xbcl\xc3", "\x9f"}), word);
}

TEST(KeyDecoder, CharactersTheCodePageLacksOrBrokenUtf8AreDropped) {
    // Euro sign, a smiley picture (typed, not a key of the game), an emoji,
    // a stray continuation byte, a lead byte followed by ASCII.
    const std::string cases[] = {"\xe2\x82\xac", "\xe2\x98\xba", "\xf0\x9f\x98\x80", "\x80", "\xc3"};
    for (const auto& s : cases) {
        SCOPED_TRACE(show_bytes(s));
        const std::vector<KeyValue> want = {byte_key('a'), byte_key('z')};
        EXPECT_EQ(decode({"a" + s + "z"}), want);
    }
}

TEST(KeyDecoder, LoneEscapeOnlyAfterTheTimeout) {
    KeyDecoder d;
    d.feed("\x1b");
    EXPECT_FALSE(d.has_key());
    EXPECT_TRUE(d.incomplete());
    d.timeout();
    EXPECT_FALSE(d.incomplete());
    EXPECT_EQ(drain(d), std::vector<KeyValue>{byte_key(27)});
    // A key after the settled Escape is a key of its own.
    d.feed("a");
    EXPECT_EQ(drain(d), std::vector<KeyValue>{byte_key('a')});
    // A timeout with nothing pending makes no key.
    d.timeout();
    EXPECT_FALSE(d.has_key());
    EXPECT_EQ(d.pop(), KeyValue{});
}

TEST(KeyDecoder, UnfinishedSequenceAtTheTimeoutIsDroppedNotTyped) {
    const std::string starts[] = {"\x1b[", "\x1bO", "\x1b[1;", "\x1b[3", "\xc3"};
    for (const auto& s : starts) {
        SCOPED_TRACE(show_bytes(s));
        KeyDecoder d;
        d.feed(s);
        EXPECT_FALSE(d.has_key());
        d.timeout();
        EXPECT_FALSE(d.has_key());
        EXPECT_FALSE(d.incomplete());
        d.feed("\x1b[B");
        EXPECT_EQ(drain(d), std::vector<KeyValue>{ext(kDown)});
    }
}

TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
    const std::string unknown[] = {
        "\x1bOP",          // F1 (xterm, VTE)
        "\x1b[11~",        // F1 (rxvt)
        "\x1b[15~",        // F5
        "\x1b[24;5~",      // Ctrl+F12
        "\x1b[[A",         // F1 (Linux console)
        "\x1b[[E",         // F5 (Linux console)
        "\x1b[1;5P",       // Ctrl+F1
        "\x1b[5~",         // Page Up
        "\x1b[6~",         // Page Down
        "\x1b[Z",          // Shift+Tab
        "\x1b[200~",       // start of a paste
        "\x1b[?1;2c",      // an answer to a device query
        "\x1b[a",          // Shift+Up (rxvt)
        "\x1bOa",          // Ctrl+Up (rxvt)
        "\x1b[7^",         // Ctrl+Home (rxvt)
        "\x1b[7$",         // Shift+Home (rxvt)
        "\x1b[8$",         // Shift+End (rxvt)
        "\x1b[2$",         // Shift+Insert (rxvt)
        "\x1b[3$",         // Shift+Delete (rxvt)
        "\x1bx",           // Alt+x
        "\x1bOw",          // keypad 7 in application keypad mode
    };
    for (const auto& s : unknown) {
        SCOPED_TRACE(show_bytes(s));
        const std::vector<KeyValue> want = {byte_key('a'), byte_key('z')};
        EXPECT_EQ(decode({"a" + s + "z"}), want) << show(decode({"a" + s + "z"}));
        std::vector<std::string> bytes = {"a"};
        for (char c : s) bytes.emplace_back(1, c);
        bytes.emplace_back("z");
        EXPECT_EQ(decode(bytes), want) << show(decode(bytes));
        // Nothing is left hanging once the sequence is over.
        KeyDecoder d;
        d.feed(s);
        EXPECT_FALSE(d.incomplete());
        EXPECT_FALSE(d.has_key());
    }
}

TEST(KeyDecoder, SequenceCutShortByANewOneLosesOnlyItself) {
    const std::vector<KeyValue> want = {ext(kUp)};
    EXPECT_EQ(decode({"\x1b[", "\x1b[A"}), want);
    EXPECT_EQ(decode({"\x1b[1;\x1b[A"}), want);
    EXPECT_EQ(decode({"\x1bO\x1b[A"}), want);
    EXPECT_EQ(decode({"\x1bO5\x1b[A"}), want);
    EXPECT_EQ(decode({"\x1bO\r"}), std::vector<KeyValue>{byte_key(13)});
    EXPECT_EQ(decode({"\x1b[2\r"}), std::vector<KeyValue>{byte_key(13)});
    EXPECT_EQ(decode({"\x1b[[\x1b[A"}), want);  // a console function key cut off
    EXPECT_EQ(decode({"\x1b[[\r"}), std::vector<KeyValue>{byte_key(13)});
}

// Between the typed letters a and z, in one read and one byte per read,
// `bytes` give exactly `keys`.
void expect_between_letters(const std::string& bytes, const std::vector<KeyValue>& keys) {
    std::vector<KeyValue> want = {byte_key('a')};
    want.insert(want.end(), keys.begin(), keys.end());
    want.push_back(byte_key('z'));
    EXPECT_EQ(decode({"a" + bytes + "z"}), want) << show(decode({"a" + bytes + "z"}));
    std::vector<std::string> reads = {"a"};
    for (char ch : bytes) reads.emplace_back(1, ch);
    reads.emplace_back("z");
    EXPECT_EQ(decode(reads), want) << show(decode(reads));
}

// An Escape followed at once by Enter, Backspace or another control byte
// (typed fast, or arriving in one read over a slow line) is no key sequence:
// the Escape stands alone and the byte after it is a key of its own. Only a
// printable byte after it (Alt + key) is dropped with it.
TEST(KeyDecoder, ControlByteRightAfterEscapeIsNotLost) {
    struct Case { std::string bytes; std::vector<KeyValue> keys; };
    const Case cases[] = {
        {"\x1b\r", {byte_key(27), byte_key(13)}},
        {"\x1b\n", {byte_key(27), byte_key(13)}},
        {"\x1b\x7f", {byte_key(27), byte_key(8)}},
        {"\x1b\b", {byte_key(27), byte_key(8)}},
        {"\x1b\t", {byte_key(27), byte_key(9)}},
        {"\x1b\x1b[A", {byte_key(27), ext(kUp)}},
        {"\x1bx", {}},      // Alt + x: not a key of the game
        {"\x1b ", {}},      // Alt + space
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(show_bytes(c.bytes));
        expect_between_letters(c.bytes, c.keys);
    }
}

// Numbers in a sequence are read without overflow: a number past every key's
// number never wraps round to one (2^32 + 3 would be Delete, 2^32 + 2 Insert).
TEST(KeyDecoder, HugeNumbersInASequenceAreNoKey) {
    struct Case { std::string bytes; std::vector<KeyValue> keys; };
    const Case cases[] = {
        {"\x1b[3~", {ext(kDelete)}},            // just inside: the key itself
        {"\x1b[0003~", {ext(kDelete)}},         // leading zeros change nothing
        {"\x1b[3;99999999999~", {ext(kDelete)}},  // a huge modifier is ignored
        {"\x1b[3000000000~", {}},               // past a signed 32-bit number
        {"\x1b[4294967299~", {}},               // 2^32 + 3
        {"\x1b[4294967298~", {}},               // 2^32 + 2
        {"\x1b[4294967297~", {}},               // 2^32 + 1
        {"\x1b[18446744073709551619~", {}},     // 2^64 + 3
        {"\x1b[10003~", {}},
        {"\x1b[4294967299;5~", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(show_bytes(c.bytes));
        expect_between_letters(c.bytes, c.keys);
    }
}

// A sequence is looked at up to a bound; one that runs longer is dropped
// whole, up to and with its final byte, and none of it is typed.
TEST(KeyDecoder, OverlongSequencesAreDroppedWhole) {
    const int max = KeyDecoder::max_sequence_bytes;
    // ESC [ 3 ; 5 5 ... 5 ~ and ESC O 5 5 ... 5 A with `len` bytes in all.
    auto csi = [](int len) { return "\x1b[3;" + std::string(static_cast<std::size_t>(len - 5), '5') + "~"; };
    auto ss3 = [](int len) { return "\x1bO" + std::string(static_cast<std::size_t>(len - 3), '5') + "A"; };
    struct Case { std::string bytes; std::vector<KeyValue> keys; };
    const Case cases[] = {
        {csi(max), {ext(kDelete)}},  // just inside the bound
        {csi(max + 1), {}},          // just outside
        {csi(5000), {}},
        {ss3(max), {ext(kUp)}},
        {ss3(max + 1), {}},
        {ss3(5000), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        expect_between_letters(c.bytes, c.keys);
    }
    // An overlong sequence cut off by a new one loses only itself.
    EXPECT_EQ(decode({csi(200).substr(0, 150) + "\x1b[A"}), std::vector<KeyValue>{ext(kUp)});
    EXPECT_EQ(decode({csi(200).substr(0, 150) + "\r"}), std::vector<KeyValue>{byte_key(13)});
}

// A mebibyte pasted inside an unfinished sequence, read as the terminal
// reads it, leaves nothing behind: the Enter after it is the next key.
TEST(KeyDecoder, AMebibyteInsideASequenceLeavesTheNextKeyAlone) {
    for (const char* start : {"\x1b[", "\x1bO", "\x1b[?"}) {
        SCOPED_TRACE(show_bytes(start));
        KeyDecoder d;
        d.feed(start);
        const std::string chunk(4096, '7');
        for (int i = 0; i < 256; ++i) d.feed(chunk);
        EXPECT_FALSE(d.has_key());
        d.feed("~\r");
        EXPECT_EQ(drain(d), std::vector<KeyValue>{byte_key(13)});
        EXPECT_FALSE(d.incomplete());
    }
}

}  // namespace
}  // namespace zb
