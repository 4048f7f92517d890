/*
 * Pins the byte layout of the question records and the results of the small helpers declared with
 * them. Layout checks fill a record, encode it and compare it with a string built from text and
 * counted blanks, so a shifted or resized field shows up as a mismatch. Checks of companion names
 * and empty reads go through record files in a temporary directory.
 */
#include "records/questions.h"

#include <gtest/gtest.h>

#include "testsupport/tempdir.h"
#include "toolkit/cp437.h"

namespace zb {
namespace {

// Encodes, checks the bytes against the file's own picture of the record,
// and decodes them back to the same bytes.
template <class R>
void expect_bytes(const R& r, const std::string& expected) {
    const std::string bytes = encode(r);
    ASSERT_EQ(static_cast<int>(expected.size()), R::kLength);
    EXPECT_EQ(bytes, expected);
    // Bytes are compared, not fields, because a value cut on encoding cannot come back whole.
    EXPECT_EQ(encode(decode<R>(bytes)), expected);
}

std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(QuestionLayouts, EveryFieldSitsAtItsPlace) {
    QuizRecord q;
    q.mark = "N";
    q.answer = "C";
    q.lines[0] = "Wer?";
    q.lines[9] = std::string(41, 'x');  // cut to its 40 bytes
    expect_bytes(q, "NC" + std::string("Wer?") + sp(36) + sp(40 * 8) + std::string(40, 'x'));

    FixRecord f;
    f.term = "ORCHESTER";
    f.category = 9;
    expect_bytes(f, "ORCHESTER" + sp(11) + " 9");

    Bfix2Record b;
    b.surname = "GOETHE";
    b.first_name = "JOHANN";
    b.profession = "DICHTER";
    expect_bytes(b, "GOETHE" + sp(9) + "JOHANN" + sp(9) + "DICHTER" + sp(8));

    TrixRecord t;
    t.topic = "HAUSTIERE";
    expect_bytes(t, "HAUSTIERE" + sp(11));

    Bfix3Record w;
    w.word = "MEERSCHWEINCHEN";  // 15 letters: the field keeps 14
    w.length = 12;
    expect_bytes(w, "MEERSCHWEINCHE" + std::string(" 12"));

    LettrixRecord l;
    l.word = "HUND";
    l.length = 4;
    // A number has one blank before its digits and is padded on the right: 4 in three bytes gives
    // " 4 ", while 12 above fills them as " 12".
    expect_bytes(l, "HUND" + sp(10) + " 4 ");

    WhosWhoRecord h;
    h.name_heading = "NAME";
    h.attribute_headings[0] = "BERUF";
    h.attribute_headings[1] = "WOHNORT";
    h.attribute_headings[2] = "HOBBY";
    h.attribute_headings[3] = "JAHRGANG";
    expect_bytes(h, "NAME" + sp(11) + "BERUF" + sp(10) + "WOHNORT" + sp(8) + "HOBBY" + sp(10) + "JAHRGANG" +
                        sp(2) + sp(5));

    WhoRecord p;
    p.name = cp("MÜLLER");
    p.attributes[0] = "ARZT";
    p.attributes[1] = "BONN";
    p.attributes[2] = "SEGELN";
    p.attributes[3] = "1962";
    // cp turns Ü into one byte, so the name takes 6 bytes and 9 blanks fill its 15.
    expect_bytes(p, cp("MÜLLER") + sp(9) + "ARZT" + sp(11) + "BONN" + sp(11) + "SEGELN" + sp(9) + "1962 ");

    DominoRecord d;
    d.value = 999;
    expect_bytes(d, " 999");
}

TEST(QuestionLayouts, CompanionFilesShareTheLayoutUnderTheirOwnName) {
    EXPECT_STREQ(QuizNeuRecord::kFile, "QUIZNEU.DAT");
    EXPECT_STREQ(FixNeuRecord::kFile, "FIXNEU.DAT");
    EXPECT_STREQ(LettNeuRecord::kFile, "LETTNEU.DAT");
    EXPECT_STREQ(WhoNeuRecord::kFile, "WHONEU.DAT");

    test::TempDir dir;
    WhoNeuRecord p;
    p.name = "MEIER";
    p.attributes[3] = "1970";
    ASSERT_TRUE(write_record(dir.data(), 2, p));
    EXPECT_FALSE(dir.exists("WHO.DAT"));
    // Record 2 of a new file also creates a blank record 1: 2 * 65 = 130 bytes.
    EXPECT_EQ(dir.read("WHONEU.DAT").size(), 130u);
    // The template argument picks the file; the result then converts to the plain record.
    const WhoRecord back = read_record<WhoNeuRecord>(dir.data(), 2);
    EXPECT_EQ(back.name, "MEIER");
    EXPECT_EQ(back.attributes[3], "1970");
}

TEST(QuestionLayouts, BlankOrMissingRecordsReadEmpty) {
    test::TempDir dir;
    const auto w = read_record<Bfix3Record>(dir.data(), 5);
    EXPECT_EQ(w.word, "");
    EXPECT_EQ(w.length.value(), 0);
    EXPECT_EQ(read_record<QuizRecord>(dir.data(), 1).mark, "");
}

TEST(QuestionLayouts, BlockNumbering) {
    EXPECT_EQ(topic_record(1, 1), 1);
    // The last word of the last topic: 65 * 30 + 30.
    EXPECT_EQ(topic_record(66, 30), 1980);
    EXPECT_EQ(block_record(0, 30), 30);
    EXPECT_EQ(block_record(1, 1), 31);
}

TEST(OptionsLine, FirstLineBeginningWithParenA) {
    QuizRecord q;
    EXPECT_EQ(options_line(q), -1);
    q.lines[3] = "(A) eins";
    q.lines[5] = "(A) später";
    EXPECT_EQ(options_line(q), 3);
    q.lines[1] = "(A";
    EXPECT_EQ(options_line(q), 1);
    q.lines[0] = "(";
    EXPECT_EQ(options_line(q), 1);
}

TEST(HiddenLetters, OnlyCapitalsAndTheThreeUmlauts) {
    for (const char* yes : {"A", "Z", "Ä", "Ö", "Ü"})
        EXPECT_TRUE(is_hidden_letter(static_cast<unsigned char>(cp(yes)[0]))) << yes;
    // "@" and "[" are the bytes just before A and just after Z, so they catch a range that is off
    // by one.
    for (const char* no : {"a", "ä", "ß", "É", "-", " ", "@", "["})
        EXPECT_FALSE(is_hidden_letter(static_cast<unsigned char>(cp(no)[0]))) << no;
    // Only the first 14 characters of a name field count.
    EXPECT_EQ(hidden_letter_count("ABCDEFGHIJKLMNO", 14), 14);
    // K, Ä, S and E count; the width of 20 runs past the text, which ends the count.
    EXPECT_EQ(hidden_letter_count(cp("KÄSE-ß "), 20), 4);
}

}  // namespace
}  // namespace zb
