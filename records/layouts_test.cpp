/*
 * Tests the record layouts byte by byte, in memory and through files in a temporary directory.
 * Expected records are spelled out as text, so the column rules are pinned apart from the code
 * that encodes them: text and literals start at a field's first byte, plain numbers begin with a
 * sign place, and blanks fill the rest. expect_bytes and width_sum work on one layout at a time,
 * while row joins hand-spaced fields into file contents. The round-trip tests read records, write
 * them back and compare the file's bytes, so lost spacing and damaged neighbours show up too.
 */
#include "records/layouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/tempdir.h"
#include "toolkit/cp437.h"

namespace zb {
namespace {

using test::TempDir;

// n must not be negative: the cast would turn it into a huge count.
std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Encodes, compares with the bytes the file must hold, decodes those bytes
// and encodes again to the same bytes.
template <class R>
void expect_bytes(const R& r, const std::string& expected) {
    // Checks the expected text itself first, so a miscounted blank is reported as a wrong length.
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(static_cast<int>(expected.size()), R::kLength);
    const std::string bytes = encode(r);
    EXPECT_EQ(bytes, expected);
    // Compares bytes rather than values, because "0 " and " 0" have the same value but must each
    // come back with their own spacing.
    EXPECT_EQ(encode(decode<R>(bytes)), expected);
}

// The sum of the field widths is the record length of every layout.
template <class R>
int width_sum() {
    int sum = 0;
    R r{};
    // Uses the layout's own field walk and ignores the members, so a field added to fields() is
    // counted without a change here. For SonderRecord the sum is 16 + 3 = 19.
    r.fields([&](int w, auto&) { sum += w; });
    return sum;
}

// The lengths are written out instead of taken from kLength, so changing a width and kLength
// together still fails here. SoloHeadRecord's 18 is SoloRecord's 21 less the 3 bytes of
// task_number.
TEST(StateLayouts, FieldWidthsAddUpToTheRecordLength) {
    EXPECT_EQ(width_sum<VelixeRecord>(), 33);
    EXPECT_EQ(width_sum<PlayerRecord>(), 45);
    EXPECT_EQ(width_sum<SonderRecord>(), 19);
    EXPECT_EQ(width_sum<SoloRecord>(), 21);
    EXPECT_EQ(width_sum<SoloHeadRecord>(), 18);
    EXPECT_EQ(width_sum<SoloTaskRecord>(), 7);
    EXPECT_EQ(width_sum<CountsRecord>(), 20);
}

TEST(NumField, PlainNumberTextOrTheLiteralAsGiven) {
    struct Case { Num n; const char* text; int value; };
    // The first four are made from an int and carry a sign place, blank from zero up and taken by
    // the minus below. Literals keep their text as given; leading blanks do not disturb the value,
    // and text with no number in it counts as 0.
    const Case cases[] = {
        {Num(2), " 2", 2},
        {Num(0), " 0", 0},
        {Num(-120), "-120", -120},
        {Num(2000), " 2000", 2000},
        {Num::literal("2000"), "2000", 2000},
        {Num::literal("0"), "0", 0},
        {Num::literal(""), "", 0},
        {Num::literal("  7"), "  7", 7},
        {Num::literal("abc"), "abc", 0},
        {Num::literal("-"), "-", 0},
        {Num::literal(cp("Ü")), "\x9A", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.n.text(), c.text);
        EXPECT_EQ(c.n.value(), c.value) << '"' << c.text << '"';
    }
    // A number assigned over a literal gives plain number text again.
    Num n = Num::literal("2000");
    n = n + 5;
    EXPECT_EQ(n.text(), " 2005");
}

TEST(StateLayouts, EveryFieldSitsAtItsPlace) {
    {
        SCOPED_TRACE("VELIXE.DAT, new rally of two people");
        const VelixeRecord v = new_rally(2, 3, 1, 2);
        // One piece per field, in the order of fields(). The choices and the current player have
        // the blank sign place, the counters do not, so " 0" and "0  " meet as "00" in the record
        // though they belong to two fields.
        expect_bytes(v, std::string(" 2 ") + " 3 " + " 1 " + " 2 " + " 0" + "0  " + "0   " + "0   " + "0   " +
                            "0 " + "1 ");
    }
    {
        SCOPED_TRACE("VELIXE.DAT during play");
        VelixeRecord v;
        v.human_count = 6;
        v.stage_count = 2;
        v.risk_fields_on = 0;
        v.test_selection_mode = 0;
        v.current_player = 6;
        v.pending_test = 14;
        v.asked_total = 123;
        v.right_total = 99;
        v.reserved_count = 0;
        v.finished_count = 5;
        v.stage_number = 2;
        // The same layout with plain numbers throughout: " 14" and " 123" fill their fields to the
        // last byte, so the next field follows with no blank of its own between them.
        expect_bytes(v, std::string(" 6 ") + " 2 " + " 0 " + " 0 " + " 6" + " 14" + " 123" + " 99 " + " 0  " +
                            " 5" + " 2");
    }
    {
        SCOPED_TRACE("SPIELER.DAT after set-up, seven-letter name");
        const PlayerRecord p = new_rally_player("MAXIMUS", 2);
        // The name takes all 7 bytes, so only the sign place of the difficulty parts the two.
        expect_bytes(p, std::string("MAXIMUS") + " 2 " + "2000   " + "8  " + "0 " + "0 " + "100 " + "0   " +
                            "0   " + "0 " + "0      ");
    }
    {
        SCOPED_TRACE("SPIELER.DAT, computer player in play");
        PlayerRecord p;
        p.name = "COMPU 4";
        p.difficulty = 3;
        p.points = -340;
        p.position = 79;
        p.section = 5;
        p.tests_done = 5;
        p.quote = 66;
        p.right_answers = 12;
        p.answered = 18;
        p.place = 1;
        p.total = 123456;
        // The minus of -340 stands where other numbers have their blank, and 123456 with its sign
        // place fills the 7 bytes of total exactly.
        expect_bytes(p, std::string("COMPU 4") + " 3 " + "-340   " + " 79" + " 5" + " 5" + " 66 " + " 12 " +
                            " 18 " + " 1" + " 123456");
    }
    {
        SCOPED_TRACE("SONDER.DAT");
        SonderRecord s;
        s.test_name = " DOMINO         ";
        s.test_number = 1;
        expect_bytes(s, std::string(" DOMINO         ") + " 1 ");
        s.test_name = cp(" WÜRFELPOKER");
        s.test_number = 7;
        // cp turns Ü into the single byte 9A, so the name is 12 bytes long and gets 4 blanks to
        // reach 16. Counted in UTF-8, it would be a byte longer and the padding one short.
        expect_bytes(s, " W\x9ARFELPOKER    " + std::string(" 7 "));
        s.test_name = " WHO' S WHO";
        s.test_number = 10;
        expect_bytes(s, std::string(" WHO' S WHO     ") + " 10");
    }
    {
        SCOPED_TRACE("SOLO.DAT, practice mode");
        SoloRecord s;
        s.solo_mode = cp("Ü");
        s.name = "ANNA";
        s.difficulty = 1;
        s.solo_total = Num::literal("0");
        s.task_number = Num::literal("");
        const std::string bytes = "\x9A " + std::string("ANNA   ") + " 1 " + "0     " + "   ";
        expect_bytes(s, bytes);
        // The cast matters where char is signed: byte 154 would otherwise compare as -102.
        EXPECT_EQ(static_cast<unsigned char>(encode(s)[0]), 154);
        s.solo_mode = "S";
        s.solo_total = 12345;
        s.task_number = 15;
        // With its sign place, a five-digit total fills the 6-byte field; a sixth digit would not
        // fit.
        expect_bytes(s, "S " + std::string("ANNA   ") + " 1 " + " 12345" + " 15");
    }
    {
        SCOPED_TRACE("SOLO1.DAT");
        SoloTaskRecord t;
        t.task_points = Num::literal("0");
        t.task_done = Num::literal("0");
        expect_bytes(t, "0    0 ");
        t.task_points = 2000;
        t.task_done = 1;
        expect_bytes(t, " 2000 1");
        t.task_points = -500;
        // "-500 " and " 1" meet here: one blank is padding of the points, the other the sign place
        // of task_done.
        expect_bytes(t, "-500  1");
    }
    {
        SCOPED_TRACE("DATEN.DAT");
        CountsRecord c;
        c.question_count = 1234;
        c.term_count = 300;
        c.block_count = 7;
        c.person_count = 0;
        // Each number is padded to 5 bytes by itself: " 1234", " 300 ", " 7   ", " 0   ".
        expect_bytes(c, " 1234 300  7    0   ");
    }
}

TEST(StateLayouts, TextIsCutToItsFieldAndNeverSpillsIntoTheNext) {
    struct Case { std::string name; std::string field; };
    const Case cases[] = {
        {"", sp(7)}, {"AB", "AB     "}, {"MAXIMUS", "MAXIMUS"}, {"MAXIMILIAN", "MAXIMIL"}, {cp("JÜRGEN"), "J\x9ARGEN "},
    };
    for (const auto& c : cases) {
        PlayerRecord p;
        p.name = c.name;
        // Serves as a marker right behind the name: a name that ran over its 7 bytes would damage
        // the " 3 " checked below.
        p.difficulty = 3;
        const std::string bytes = encode(p);
        ASSERT_EQ(bytes.size(), 45u);
        EXPECT_EQ(bytes.substr(0, 7), c.field) << c.name;
        EXPECT_EQ(bytes.substr(7, 3), " 3 ") << c.name;
        // The cut is lasting: "MAXIMILIAN" reads back as "MAXIMIL". Padding blanks are not part of
        // the name that comes back.
        EXPECT_EQ(decode<PlayerRecord>(bytes).name, trim_right(c.field));
    }
    SoloRecord s;
    s.solo_mode = "SX";
    s.name = "ABCDEFGHIJ";
    s.difficulty = 2;
    // Both texts fill their fields, so mode and name touch without a blank; only the fixed widths
    // 2 + 7 + 3 tell them apart.
    EXPECT_EQ(encode(s).substr(0, 12), "SXABCDEFG 2 ");
}

// One record from its fields, each given at its exact width.
template <class R>
std::string row(const std::vector<std::string>& pieces) {
    std::string out;
    std::size_t i = 0;
    R r{};
    r.fields([&](int w, auto&) {
        // EXPECT_LT notes a missing piece but does not stop, so the test below is what keeps
        // pieces[i] in range.
        EXPECT_LT(i, pieces.size());
        if (i < pieces.size()) {
            EXPECT_EQ(static_cast<int>(pieces[i].size()), w) << "piece " << i << " \"" << pieces[i] << '"';
            out += pieces[i];
        }
        // Counts on even past the last piece, so that i ends as the number of fields and the check
        // after the walk also catches surplus pieces.
        ++i;
    });
    EXPECT_EQ(i, pieces.size());
    return out;
}

// A rally file as a person would type it: odd spacing, literals and
// rubbish. It reads as numbers and goes back unchanged.
TEST(StateFiles, HandWrittenFileReadsAndWritesBackByteForByte) {
    TempDir t;
    // The rows go from a freshly set-up player through odd spacing, rubbish and blank fields to a
    // wholly blank record and a large negative total.
    const std::vector<std::string> players = {
        row<PlayerRecord>({"HUGO   ", " 1 ", "2000   ", "8  ", "0 ", "0 ", "100 ", "0   ", "0   ", "0 ", "0      "}),
        row<PlayerRecord>({"ERNA   ", "3  ", " 1500  ", " 27", "2 ", " 2", " 50 ", "3   ", "  6 ", " 1", "   4711"}),
        row<PlayerRecord>({"COMPU 3", "  2", "-12    ", "5  ", "  ", "0 ", "abc ", "xx  ", "12x ", "  ", "       "}),
        row<PlayerRecord>({"COMPU 4", "   ", "   2000", "  8", "  ", "  ", "    ", "    ", "    ", "  ", "       "}),
        sp(45),
        row<PlayerRecord>({"COMPU 6", "1  ", "     0 ", "79 ", "7 ", "5 ", "100 ", "1   ", "1   ", "2 ", "-99999 "}),
    };
    std::string file;
    for (const auto& p : players) file += p;
    ASSERT_EQ(file.size(), 6u * 45u);
    t.write("SPIELER.DAT", file);

    const auto read = read_records<PlayerRecord>(t.data(), 1, 6);
    ASSERT_EQ(read.size(), 6u);
    // The columns follow the field order of PlayerRecord without tests_done, whose text is covered
    // by the byte comparison after writing back.
    struct Expect { const char* name; int difficulty, points, position, section, quote, right, answered, place, total; };
    // Reading a number stops at the first byte that does not belong to it: "12x " gives 12, while
    // "abc " and "xx  " give 0, as blank fields do.
    const Expect expect[] = {
        {"HUGO", 1, 2000, 8, 0, 100, 0, 0, 0, 0},
        {"ERNA", 3, 1500, 27, 2, 50, 3, 6, 1, 4711},
        {"COMPU 3", 2, -12, 5, 0, 0, 0, 12, 0, 0},
        {"COMPU 4", 0, 2000, 8, 0, 0, 0, 0, 0, 0},
        {"", 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"COMPU 6", 1, 0, 79, 7, 100, 1, 1, 2, -99999},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("player " + std::to_string(i + 1));
        const PlayerRecord& p = read[i];
        const Expect& e = expect[i];
        EXPECT_EQ(p.name, e.name);
        EXPECT_EQ(p.difficulty.value(), e.difficulty);
        EXPECT_EQ(p.points.value(), e.points);
        EXPECT_EQ(p.position.value(), e.position);
        EXPECT_EQ(p.section.value(), e.section);
        EXPECT_EQ(p.quote.value(), e.quote);
        EXPECT_EQ(p.right_answers.value(), e.right);
        EXPECT_EQ(p.answered.value(), e.answered);
        EXPECT_EQ(p.place.value(), e.place);
        EXPECT_EQ(p.total.value(), e.total);
    }
    // Leading blanks are kept in the text and trailing ones dropped. This is enough to rebuild the
    // field, since encoding pads on the right: " 1500" in 7 bytes is " 1500  " again.
    EXPECT_EQ(read[0].points.text(), "2000");
    EXPECT_EQ(read[1].points.text(), " 1500");
    EXPECT_EQ(read[3].points.text(), "   2000");

    ASSERT_TRUE(write_records(t.data(), read).ok);
    EXPECT_EQ(t.read("SPIELER.DAT"), file);

    // Changing one player rewrites only that player's changed field.
    std::vector<PlayerRecord> changed = read;
    // The sum is a plain number, so the field becomes " 1600" and two blanks, whatever spacing it
    // had before.
    changed[1].points = changed[1].points + 100;
    ASSERT_TRUE(write_records(t.data(), changed).ok);
    std::string expected = file;
    // Offset 55: one whole record of 45, then the name (7) and the difficulty (3) of the second
    // player.
    expected.replace(45 + 7 + 3, 7, " 1600  ");
    EXPECT_EQ(t.read("SPIELER.DAT"), expected);
}

TEST(StateFiles, RecordReadAndWrittenBackIsUnchanged) {
    struct Case { const char* file; std::string bytes; };
    // The first record has the same bytes as new_rally(2, 3, 1, 2) gives; the others mix left- and
    // right-aligned numbers as different writers might leave them.
    const Case cases[] = {
        {"VELIXE.DAT", " 2  3  1  2  00  0   0   0   0 1 "},
        {"VELIXE.DAT", std::string("  2") + "3  " + " 1 " + "2  " + " 5" + " 12" + "17  " + "  8 " + "0   " + " 0" + "3 "},
        {"SONDER.DAT", " STEP BY STEP    5 "},
        {"SOLO.DAT", std::string("\x9A ") + "HUGO   " + "  2" + "0     " + "   "},
        {"SOLO.DAT", std::string("S ") + "ERNA   " + "3  " + " 1200 " + "9  "},
        {"SOLO1.DAT", "2000 1 "},
        {"DATEN.DAT", "  400  300   20   50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " \"" + c.bytes + "\"");
        const std::string name = c.file;
        const std::size_t length = name == "VELIXE.DAT" ? 33 : name == "SONDER.DAT" ? 19 : name == "SOLO.DAT" ? 21
                                   : name == "SOLO1.DAT" ? 7 : 20;
        // Catches a miscounted case before it is taken for a fault in reading or writing.
        ASSERT_EQ(c.bytes.size(), length);
        TempDir t;
        t.write(c.file, c.bytes);
        Status s;
        // The record type must be fixed at compile time, so the file name picks one of five calls.
        // A new file needs a line here and its length above; without the line, nothing is written
        // and the comparison would prove nothing.
        if (name == "VELIXE.DAT") s = write_record(t.data(), 1, read_record<VelixeRecord>(t.data(), 1));
        if (name == "SONDER.DAT") s = write_record(t.data(), 1, read_record<SonderRecord>(t.data(), 1));
        if (name == "SOLO.DAT") s = write_record(t.data(), 1, read_record<SoloRecord>(t.data(), 1));
        if (name == "SOLO1.DAT") s = write_record(t.data(), 1, read_record<SoloTaskRecord>(t.data(), 1));
        if (name == "DATEN.DAT") s = write_record(t.data(), 1, read_record<CountsRecord>(t.data(), 1));
        ASSERT_TRUE(s.ok);
        EXPECT_EQ(t.read(c.file), c.bytes);
    }
}

TEST(StateFiles, MissingOrShortFilesReadAsBlankRecords) {
    TempDir t;
    const VelixeRecord v = read_record<VelixeRecord>(t.data(), 1);
    EXPECT_EQ(v.human_count.value(), 0);
    EXPECT_EQ(v.stage_number.value(), 0);
    EXPECT_EQ(encode(v), sp(33)) << "blank fields stay blank when written back";
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(t.exists("VELIXE.DAT"));

    // Two players and half of a third.
    t.write("SPIELER.DAT",
            row<PlayerRecord>({"HUGO   ", " 1 ", "2000   ", "8  ", "0 ", "0 ", "100 ", "0   ", "0   ", "0 ", "0      "}) +
                row<PlayerRecord>({"ERNA   ", " 3 ", " 1500  ", " 27", "2 ", "2 ", " 50 ", "    ", "    ", "  ", "       "}) +
                "COMPU 3 2 ");
    // The file holds 45 + 45 + 10 = 100 bytes. The third record thus ends after its difficulty and
    // its other fields read as blank, while records 4 to 6 lie wholly past the end and still come
    // back, so that the caller gets six in any case.
    const auto players = read_records<PlayerRecord>(t.data(), 1, 6);
    ASSERT_EQ(players.size(), 6u);
    EXPECT_EQ(players[1].name, "ERNA");
    EXPECT_EQ(players[1].quote.value(), 50);
    EXPECT_EQ(players[1].right_answers.value(), 0);
    EXPECT_EQ(players[2].name, "COMPU 3");
    EXPECT_EQ(players[2].difficulty.value(), 2);
    EXPECT_EQ(players[2].total.value(), 0);
    for (int i = 3; i < 6; ++i) {
        EXPECT_EQ(players[i].name, "");
        EXPECT_EQ(players[i].points.value(), 0);
    }
    // A short record decodes like a blank-padded one.
    EXPECT_EQ(encode(decode<SoloRecord>("S HUGO")), "S HUGO" + sp(15));
}

// The solo test program writes only the first four fields of SOLO.DAT, as
// an 18-byte record; the task number behind them survives.
TEST(StateFiles, SoloHeadWriteKeepsTheTaskNumberAndTheLength) {
    TempDir t;
    SoloRecord s;
    s.solo_mode = "S";
    s.name = "HUGO";
    s.difficulty = 2;
    s.solo_total = 300;
    s.task_number = 9;
    ASSERT_TRUE(write_record(t.data(), 1, s).ok);
    ASSERT_EQ(t.read("SOLO.DAT"), "S HUGO    2  300   9 ");
    ASSERT_EQ(t.read("SOLO.DAT").size(), 21u);

    // The two layouts share a file only because both use record 1, which starts at byte 0. A
    // second 18-byte record would start at byte 18, on the task number.
    SoloHeadRecord head = read_record<SoloHeadRecord>(t.data(), 1);
    EXPECT_EQ(head.name, "HUGO");
    EXPECT_EQ(head.solo_total.value(), 300);
    head.solo_total = head.solo_total + 1850;
    head.solo_mode = cp("Ü");
    ASSERT_TRUE(write_record(t.data(), 1, head).ok);
    // Bytes 0 to 17 are replaced, with 300 + 1850 stored as " 2150 "; bytes 18 to 20 keep " 9 ". A
    // write that shortened the file to its own record would lose them.
    EXPECT_EQ(t.read("SOLO.DAT"), "\x9A HUGO    2  2150  9 ");

    const SoloRecord back = read_record<SoloRecord>(t.data(), 1);
    EXPECT_EQ(back.task_number.value(), 9);
    EXPECT_EQ(back.solo_total.value(), 2150);
    EXPECT_EQ(back.solo_mode, "\x9A");
}

TEST(StateFiles, BatchOfRecordsKeepsWhatLiesBehindThem) {
    TempDir t;
    // The x bytes make any place in the 105 that the batch fails to overwrite visible, and "extra"
    // stands for content behind the last record.
    t.write("SOLO1.DAT", std::string(15 * 7, 'x') + "extra");
    std::vector<SoloTaskRecord> tasks(15);
    for (int k = 0; k < 15; ++k) {
        tasks[k].task_points = k * 100;
        tasks[k].task_done = k % 2;
    }
    ASSERT_TRUE(write_records(t.data(), tasks).ok);
    const std::string bytes = t.read("SOLO1.DAT");
    ASSERT_EQ(bytes.size(), 15u * 7u + 5u);
    // Records 1 and 2, for k = 0 and 1: " 0   " with " 0", then " 100 " with " 1".
    EXPECT_EQ(bytes.substr(0, 14), " 0    0 100  1");
    // Record 15 starts at 14 * 7 = 98. Its " 1400" and " 0" run right up to the old tail, which
    // must follow unmoved.
    EXPECT_EQ(bytes.substr(14 * 7), " 1400 0extra");
    const auto back = read_records<SoloTaskRecord>(t.data(), 1, 15);
    for (int k = 0; k < 15; ++k) EXPECT_EQ(back[k].task_points.value(), k * 100);
}

}  // namespace
}  // namespace zb
