#include "toolkit/cp437.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace zb {
namespace {

TEST(Cp437, GlyphsTheGameDrawsWith) {
    struct Case { int byte; char32_t cp; };
    const Case cases[] = {
        {0, U' '},       {1, U'☺'},  {2, U'☻'},  {3, U'♥'},  {4, U'♦'},  {5, U'♣'},  {6, U'♠'},
        {7, U'•'},       {8, U'◘'},  {9, U'○'},  {10, U'◙'}, {13, U'♪'}, {15, U'☼'}, {16, U'►'},
        {17, U'◄'},      {19, U'‼'}, {20, U'¶'}, {21, U'§'}, {24, U'↑'}, {25, U'↓'}, {26, U'→'},
        {27, U'←'},      {30, U'▲'}, {31, U'▼'}, {32, U' '}, {65, U'A'}, {126, U'~'}, {127, U'⌂'},
        {129, U'ü'},     {132, U'ä'}, {142, U'Ä'}, {148, U'ö'}, {153, U'Ö'}, {154, U'Ü'}, {225, U'ß'},
        {248, U'°'},     {130, U'é'}, {176, U'░'}, {177, U'▒'}, {178, U'▓'}, {219, U'█'}, {220, U'▄'},
        {179, U'│'},     {196, U'─'}, {218, U'┌'}, {191, U'┐'}, {192, U'└'}, {217, U'┘'}, {193, U'┴'},
        {194, U'┬'},     {195, U'├'}, {180, U'┤'}, {197, U'┼'}, {205, U'═'}, {186, U'║'}, {201, U'╔'},
        {254, U'■'},     {255, U'\u00A0'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<std::uint32_t>(cp437_to_unicode(static_cast<std::uint8_t>(c.byte))),
                  static_cast<std::uint32_t>(c.cp))
            << "byte " << c.byte;
}

// The whole code page, written out here by rows of sixteen as the code
// page's own charts show it (byte 0 as a space, the control range as its
// pictures, 255 the no-break space), so that an entry changed or two
// swapped in the game's table cannot pass.
const std::u32string& reference_chart() {
    static const std::u32string chart =
        U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼"
        U"►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
        U" !\"#$%&'()*+,-./"
        U"0123456789:;<=>?"
        U"@ABCDEFGHIJKLMNO"
        U"PQRSTUVWXYZ[\\]^_"
        U"`abcdefghijklmno"
        U"pqrstuvwxyz{|}~⌂"
        U"ÇüéâäàåçêëèïîìÄÅ"
        U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
        U"áíóúñÑªº¿⌐¬½¼¡«»"
        U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
        U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
        U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
        U"αßΓπΣσµτΦΘΩδ∞φε∩"
        U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
    return chart;
}

TEST(Cp437, EveryEntryMatchesTheWrittenOutChart) {
    ASSERT_EQ(reference_chart().size(), 256u);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(static_cast<std::uint32_t>(cp437_to_unicode(static_cast<std::uint8_t>(b))),
                  static_cast<std::uint32_t>(reference_chart()[static_cast<std::size_t>(b)]))
            << "byte " << b;
}

// The printable bytes once more against the system's own converter, where
// it has one (the control range it keeps as control characters, so only 32
// to 126 and 128 to 255 are asked).
TEST(Cp437, PrintableEntriesMatchTheSystemConverter) {
    if (std::system("iconv -f CP437 -t UTF-32LE </dev/null >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no iconv with code page 437 on this system";
    char in_name[] = "/tmp/zb-cp437-XXXXXX";
    const int fd = mkstemp(in_name);
    ASSERT_GE(fd, 0);
    std::string bytes;
    for (int b = 32; b < 256; ++b)
        if (b != 127) bytes += static_cast<char>(b);
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fd);
    const std::string command = std::string("iconv -f CP437 -t UTF-32LE ") + in_name;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::u32string got;
    unsigned char unit[4];
    while (std::fread(unit, 1, 4, pipe) == 4)
        got += static_cast<char32_t>(unit[0] | unit[1] << 8 | unit[2] << 16 | static_cast<char32_t>(unit[3]) << 24);
    pclose(pipe);
    unlink(in_name);
    ASSERT_EQ(got.size(), bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        EXPECT_EQ(static_cast<std::uint32_t>(cp437_to_unicode(b)), static_cast<std::uint32_t>(got[i])) << "byte " << int{b};
    }
}

TEST(Cp437, EveryByteHasItsOwnCodePointAndComesBack) {
    std::set<char32_t> seen;
    std::string all;
    for (int b = 1; b < 256; ++b) {
        const char32_t c = cp437_to_unicode(static_cast<std::uint8_t>(b));
        EXPECT_TRUE(seen.insert(c).second) << "byte " << b << " shares its code point";
        EXPECT_EQ(unicode_to_cp437(c), std::optional<std::uint8_t>(static_cast<std::uint8_t>(b))) << b;
        all += static_cast<char>(b);
    }
    bool ok = true;
    EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(all), &ok), all);
    EXPECT_TRUE(ok);
}

TEST(Cp437, TypedKeysFindOnlyPrintableBytes) {
    // Without pictures the control range stays out of reach (a typed smiley
    // is no key of the game), everything printable is found.
    struct Case { char32_t cp; std::optional<std::uint8_t> with, without; };
    const Case cases[] = {
        {U'a', 97, 97},       {U' ', 32, 32},         {U'~', 126, 126},
        {U'ä', 132, 132},     {U'Ü', 154, 154},       {U'ß', 225, 225},   {U'°', 248, 248},
        {U'☺', 1, std::nullopt}, {U'→', 26, std::nullopt}, {U'⌂', 127, std::nullopt},
        {U'€', std::nullopt, std::nullopt}, {U'β', std::nullopt, std::nullopt},
        {U'\0', std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<std::uint32_t>(c.cp));
        EXPECT_EQ(unicode_to_cp437(c.cp, true), c.with);
        EXPECT_EQ(unicode_to_cp437(c.cp, false), c.without);
    }
}

TEST(Cp437, Utf8TextToBytes) {
    struct Case { std::string utf8; std::string bytes; bool ok; };
    const Case cases[] = {
        {"", "", true},
        {"PUNKTE", "PUNKTE", true},
        {"SONDERPRÜFUNG", "SONDERPR\x9a" "FUNG", true},
        {"Grüße", "Gr\x81\xe1" "e", true},
        {"ÜBUNGSMODUS äöü", "\x9a" "BUNGSMODUS \x84\x94\x81", true},
        {"☺↑─┌┐", "\x01\x18\xc4\xda\xbf", true},
        {"tab\tend\n", "tab\tend\n", true},
        {"5 €", "5 ?", false},                          // no euro sign in the code page
        {"a\x80z", "a?z", false},                       // stray continuation byte
        {"a\xc3z", "a?z", false},                       // lead byte before plain ASCII
        {"ab\xc3", "ab?", false},                       // cut off at the end
        {"\xe2\x94", "?", false},                       // three-byte character cut off
        {"\xf0\x9f\x98\x80!", "?!", false},             // four bytes, not in the code page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        bool ok = true;
        EXPECT_EQ(utf8_to_cp437(c.utf8, &ok), c.bytes);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(utf8_to_cp437(c.utf8), c.bytes);  // works without the flag as well
    }
    EXPECT_EQ(cp("ÄÖÜ"), "\x8e\x99\x9a");
}

TEST(Cp437, BytesToUtf8AndUtf8Lengths) {
    EXPECT_EQ(cp437_to_utf8("\xda\xc4\xbf"), "┌─┐");
    EXPECT_EQ(cp437_to_utf8(std::string("A\0B", 3)), "A B");  // byte 0 shows as a space
    EXPECT_EQ(cp437_to_utf8("\x01\x02\x7f"), "☺☻⌂");
    EXPECT_EQ(cp437_to_utf8("M\x81" "ller"), "Müller");

    struct Case { char32_t cp; std::string utf8; };
    const Case cases[] = {
        {U'A', "A"}, {U'\x7f', "\x7f"}, {U'\x80', "\xc2\x80"}, {U'ß', "\xc3\x9f"}, {U'\u07ff', "\xdf\xbf"},
        {U'\u0800', "\xe0\xa0\x80"}, {U'─', "\xe2\x94\x80"}, {U'\uffff', "\xef\xbf\xbf"},
        {U'\U00010000', "\xf0\x90\x80\x80"}, {U'\U0001F600', "\xf0\x9f\x98\x80"},
    };
    for (const auto& c : cases) {
        std::string out = "x";
        append_utf8(out, c.cp);
        EXPECT_EQ(out, "x" + c.utf8) << static_cast<std::uint32_t>(c.cp);
    }
}

}  // namespace
}  // namespace zb
