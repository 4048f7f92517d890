/*
 * Tests the tools that turn text sources into record files: the parsers and their problems, the
 * reading of a folder, the word list, the amount and wording rules, the check as a whole and the
 * compile step. Source text runs through a parser into a Sources and a Problems, and the later
 * steps read that same Sources. Structure and wording rules are tested with tables of short texts,
 * amount rules with one complete Sources that a case then alters. Texts here are UTF-8 while
 * parsed records hold code page 437, so expected record text with umlauts goes through cp().
 */
#include "tools/data_sources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "records/layouts.h"
#include "testsupport/tempdir.h"
#include "toolkit/cp437.h"

namespace zb::data {
namespace {

using Parser = void (*)(const std::string&, std::string_view, Sources&, Problems&);

// Joins the problems in their order, one line each, so a test can compare the whole outcome
// exactly or search it for one message. No problems give an empty string.
std::string all(const Problems& ps) {
    std::string out;
    for (const auto& p : ps) out += p.text() + "\n";
    return out;
}

std::string repeat_words(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) out += w + "\n";
    return out;
}

// 30 words, 10 of them of 7 letters or more.
std::string thirty_words(const std::string& prefix = "W") {
    std::string out;
    for (int i = 0; i < 30; ++i) {
        std::string w = prefix;
        // Writes i in base 26, lowest digit first, and adds A until the word has 3 letters. i = 0
        // gives WAA, i = 1 gives WBA and i = 26 gives WAB, so the 30 words stay distinct and reach
        // the minimum length.
        for (int n = i; n > 0 || w.size() < 3; n /= 26) w += static_cast<char>('A' + n % 26);
        // WAA becomes WAALLLLLL, 9 letters. With its newline it fills the first 10 characters of
        // the text, and the tests that call replace(0, 10, ...) rely on that.
        if (i < 10) w += "LLLLLL";
        out += w + "\n";
    }
    return out;
}

// A topic of `seven` words of exactly 7 letters, then words of 6 letters up
// to 30 (the rule counts words of 7 letters or more as long).
std::string topic_of_lengths(const std::string& name, int seven) {
    std::string out = "== " + name + "\n";
    for (int i = 0; i < 30; ++i) {
        // These two letters number the word, from AA for i = 0 to BD for i = 29, so the words stay
        // distinct after the padding with Q.
        std::string w{static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26)};
        w.resize(i < seven ? 7 : 6, 'Q');
        out += w + "\n";
    }
    return out;
}

// Two valid questions. The second spreads its text over three lines, so its options start at index
// 3 of the record's lines. Other tests rely on the count of 2 and on the second question's answer
// C.
const char* kGoodQuiz =
    "# Kunst\n"
    "\n"
    "== KUNST\n"
    "Wer malte die \"Mona Lisa\"?\n"
    "(A) Michelangelo\n"
    "(B) Leonardo da Vinci\n"
    "(C) Raffael\n"
    "(D) Tizian\n"
    "=> B\n"
    "\n"
    "== SPORT\n"
    "Wie viele Spieler hat\n"
    "eine Fußballmannschaft\n"
    "auf dem Platz?\n"
    "(A) 9\n"
    "(B) 10\n"
    "(C) 11\n"
    "(D) 12\n"
    "=> C\n";

struct Good { const char* name; Parser parse; std::string text; };

TEST(Sources, WellFormedSourcesHaveNoProblems) {
    // Several entries sit on a bound: 8 persons, exactly ten words of seven letters, 10 for domino
    // record 15 and 99 for record 16, while records 3 and 12 may hold 0. The entry with a stored
    // length swaps WAALLLLLL for the same word with its 9, so the topic keeps 30 words.
    const std::vector<Good> goods = {
        {"quiz", parse_quiz, kGoodQuiz},
        {"fix", parse_fix, "# Kommentar\nORCHESTER|0\nGEIGE | 0\nKÄSE|9\n"},
        {"bfix2", parse_bfix2, "GOETHE|JOHANN|DICHTER\nMÜLLER|ÖZGÜR|KOCH\n"},
        {"topics", parse_topics, "== HAUSTIERE\n" + thirty_words() + "\n== MÖBEL\n" + thirty_words("X")},
        {"word with its length", parse_topics, "== TIERE\n" + std::string(thirty_words()).replace(0, 10, "WAALLLLLL|9\n")},
        {"ten words of seven letters", parse_topics, topic_of_lengths("T", 10)},
        {"lettrix", parse_lettrix, "== BLOCK Tiere\n" + thirty_words() + "== BLOCK Zwei\n" + thirty_words()},
        {"whoswho", parse_whoswho, "NAME|BERUF|WOHNORT|HOBBY|JAHRGANG\n"},
        {"who", parse_who, repeat_words({"A|X|Y|Z|1950", "B|X|Y|Z|1950", "C|X|Y|Z|1950", "D|X|Y|Z|1950",
                                         "E|X|Y|Z|1950", "F|X|Y|Z|1950", "G|X|Y|Z|1950", "MÜLLER|ARZT|KÖLN|SEGELN|1962"})},
        {"domino", parse_domino, "1|999\n3|0\n12|0\n14|50\n15|10\n16|99\n50|66\n"},
    };
    for (const auto& g : goods) {
        // Fresh for each entry, so that nothing parsed earlier can count as the first of a
        // duplicate.
        Sources s;
        Problems p;
        g.parse("f.txt", g.text, s, p);
        EXPECT_TRUE(p.empty()) << g.name << ":\n" << all(p);
    }
}

TEST(Sources, ParsedRecordsAreCodePage437) {
    Sources s;
    Problems p;
    parse_quiz("q.txt", kGoodQuiz, s, p);
    ASSERT_EQ(s.quiz.size(), 2u);
    EXPECT_EQ(s.quiz[1].record.mark, "N");
    EXPECT_EQ(s.quiz[1].record.answer, "C");
    EXPECT_EQ(s.quiz[1].record.lines[1], cp("eine Fußballmannschaft"));
    // The three text lines take the indexes 0 to 2, so (A) is at 3 and (D) at 6.
    EXPECT_EQ(s.quiz[1].record.lines[6], "(D) 12");
    EXPECT_EQ(s.quiz[1].field, "SPORT");

    parse_topics("t.txt", "== TIERE\n" + thirty_words(), s, p);
    parse_fix("f.txt", "KÄSE|3\n", s, p);
    ASSERT_EQ(s.topics.size(), 1u);
    // The source line had no length, so the parser counted the letters itself.
    EXPECT_EQ(s.topics[0].words[0].record.length.value(), 9);  // WAALLLLLL
    EXPECT_EQ(s.fix[0].record.term, cp("KÄSE"));
    EXPECT_EQ(s.fix[0].record.category.value(), 3);
}

// One broken rule per case: the problem must name this line and say this.
struct Bad {
    const char* rule;
    Parser parse;
    std::string text;
    // Counted from 1 within the text; 0 stands for a problem of the file as a whole, such as too
    // few persons.
    int line;
    const char* says;
};

std::string quiz(const std::string& body, const char* answer = "=> A") {
    return "== KUNST\n" + body + answer + "\n";
}

const std::string kOptions = "(A) a\n(B) b\n(C) c\n(D) d\n";

std::vector<Bad> bad_cases() {
    // Cutting up to the first newline takes away WAALLLLLL and leaves 29 words. The case that puts
    // WAAA in its place keeps 30 words but only 9 long ones, which tells the two rules apart.
    const std::string words = thirty_words();
    return {
        {"line too long", parse_quiz, quiz(std::string(41, 'x') + "\n" + kOptions), 2, "too long"},
        {"not code page 437", parse_quiz, quiz("Wer sagt „ja“?\n" + kOptions), 2, "not in code page 437"},
        {"(A) on line 1", parse_quiz, quiz(kOptions), 2, "text line 2 to 7"},
        {"(A) on line 8", parse_quiz, quiz("1\n2\n3\n4\n5\n6\n7\n" + kOptions), 9, "text line 2 to 7"},
        {"no (A)", parse_quiz, quiz("Frage\n(B) b\n"), 1, "no line starts with"},
        {"(C) missing", parse_quiz, quiz("Frage\n(A) a\n(B) b\n(X) c\n(D) d\n"), 5, "\"(C) \""},
        {"(D) cut off", parse_quiz, quiz("Frage\n(A) a\n(B) b\n(C) c\n"), 5, "\"(D) \""},
        {"text below (D)", parse_quiz, quiz("Frage\n" + kOptions + "Zusatz\n"), 7, "below"},
        {"more than 10 lines", parse_quiz, quiz("1\n2\n3\n4\n5\n6\n" + kOptions + "11\n"), 12, "more than 10"},
        {"answer not A-D", parse_quiz, quiz("Frage\n" + kOptions, "=> E"), 7, "A, B, C or D"},
        {"lower-case answer", parse_quiz, quiz("Frage\n" + kOptions, "=> b"), 7, "A, B, C or D"},
        {"unknown field", parse_quiz, "== KOCHEN\nFrage\n" + kOptions + "=> A\n", 1, "unknown quiz field"},
        {"not closed", parse_quiz, "== KUNST\nFrage\n" + kOptions, 1, "not closed"},
        {"empty line inside", parse_quiz, "== KUNST\nFrage\n\n" + kOptions + "=> A\n", 3, "empty line"},
        {"text outside", parse_quiz, "Frage\n", 1, "outside a question"},
        {"duplicate question", parse_quiz, quiz("Frage\n" + kOptions) + quiz("Frage\n" + kOptions), 8,
         "duplicate question, first at f.txt:1"},
        {"term too long", parse_fix, "ABCDEFGHIJKLMNOPQRSTU|1\n", 1, "too long"},
        {"term with ß", parse_fix, "STRAßE|9\n", 1, "only A-Z"},
        {"term lower case", parse_fix, "Oper|0\n", 1, "only A-Z"},
        {"term two words", parse_fix, "ROTE ROSE|3\n", 1, "only A-Z"},
        {"category 10", parse_fix, "OPER|10\n", 1, "0 to 9"},
        {"category not a number", parse_fix, "OPER|x\n", 1, "not a number"},
        {"fields missing", parse_fix, "OPER\n", 1, "expected 2 fields"},
        {"duplicate term", parse_fix, "OPER|0\nOPER|0\n", 2, "duplicate term OPER, first at f.txt:1"},
        {"surname too long", parse_bfix2, "ABCDEFGHIJKLMNO|HANS|KOCH\n", 1, "too long"},
        {"first name with hyphen", parse_bfix2, "MANN|KARL-HEINZ|KOCH\n", 1, "only A-Z"},
        {"profession too long", parse_bfix2, "MANN|KARL|ABCDEFGHIJKLMNOP\n", 1, "too long"},
        {"profession lower case", parse_bfix2, "MANN|KARL|Koch\n", 1, "capitals"},
        {"duplicate person", parse_bfix2, "MANN|KARL|KOCH\nMANN|KARL|ARZT\n", 2, "duplicate person"},
        {"topic 29 words", parse_topics, "== T\n" + words.substr(words.find('\n') + 1), 1, "exactly 30"},
        {"topic 31 words", parse_topics, "== T\n" + words + "ZUSATZ\n", 1, "exactly 30"},
        {"nine words of seven letters", parse_topics, topic_of_lengths("T", 9), 1, "has 9 words of 7 letters"},
        {"word with three fields", parse_topics, "== T\nKATZE|5|5\n", 2, "expected WORD or WORD|LENGTH"},
        {"topic few long words", parse_topics, "== T\n" + thirty_words().replace(0, 10, "WAAA\n"), 1,
         "needs 10"},
        {"topic name too long", parse_topics, "== ABCDEFGHIJKLMNOPQRSTU\n" + words, 1, "too long"},
        {"topic name lower case", parse_topics, "== Tiere\n" + words, 1, "capitals"},
        {"word too short", parse_topics, "== T\nAB\n", 2, "shorter than 3"},
        {"word too long", parse_topics, "== T\nABCDEFGHIJKLMNO\n", 2, "too long"},
        {"word with digit", parse_topics, "== T\nABC1\n", 2, "only A-Z"},
        {"stored length differs", parse_topics, "== T\nKATZE|4\n", 2, "stored length 4"},
        {"duplicate word in topic", parse_topics, "== T\nKATZE\nKATZE\n", 3, "duplicate word KATZE"},
        {"duplicate topic", parse_topics, "== T\n" + words + "== T\n" + words, 32, "duplicate topic"},
        {"word outside topic", parse_topics, "KATZE\n", 1, "outside a topic"},
        {"block 29 words", parse_lettrix, "== BLOCK x\n" + words.substr(words.find('\n') + 1), 1, "exactly 30"},
        {"lettrix word short", parse_lettrix, "== BLOCK x\nZOO\nAB\n", 3, "shorter than 3"},
        {"lettrix word umlaut lower", parse_lettrix, "== BLOCK x\nBäR\n", 2, "only A-Z"},
        {"lettrix stored length", parse_lettrix, "== BLOCK x\nHUND|5\n", 2, "stored length 5"},
        {"duplicate word in block", parse_lettrix, "== BLOCK x\nHUND\nHUND\n", 3, "duplicate word HUND"},
        {"heading too long", parse_whoswho, "NAME|BERUF|WOHNORT|HOBBY|GEBURTSJAHR\n", 1, "too long"},
        {"two heading lines", parse_whoswho, "A|B|C|D|E\nA|B|C|D|E\n", 2, "only one line"},
        {"fourth attribute too long", parse_who, "MANN|ARZT|BONN|LESEN|196200\n", 1, "too long"},
        {"person lower case", parse_who, "Mann|ARZT|BONN|LESEN|1962\n", 1, "capitals"},
        {"name with lower-case ö", parse_who, "MöLLER|ARZT|BONN|LESEN|1962\n", 1, "capitals"},
        {"attribute with lower-case ä", parse_who, "MANN|ARZT|BäR|LESEN|1962\n", 1, "capitals"},
        {"attribute with lower-case ü", parse_who, "MANN|ARZT|BONN|MüNZEN|1962\n", 1, "capitals"},
        {"profession with lower-case é", parse_bfix2, "MANN|KARL|CAFéWIRT\n", 1, "capitals"},
        {"seven persons", parse_who,
         repeat_words({"A|X|Y|Z|1950", "B|X|Y|Z|1950", "C|X|Y|Z|1950", "D|X|Y|Z|1950", "E|X|Y|Z|1950",
                       "F|X|Y|Z|1950", "G|X|Y|Z|1950"}),
         0, "at least 8 persons, found 7"},
        {"fewer than 8 persons", parse_who, "MANN|ARZT|BONN|LESEN|1962\n", 0, "at least 8 persons"},
        {"duplicate name", parse_who, "MANN|ARZT|BONN|LESEN|1962\nMANN|KOCH|BONN|LESEN|1962\n", 2,
         "duplicate person MANN"},
        {"cell above 999", parse_domino, "3|1000\n", 1, "0 to 999"},
        {"cell below 0", parse_domino, "3|-1\n", 1, "0 to 999"},
        {"stone 100", parse_domino, "16|100\n", 1, "10 to 99"},
        {"stone 0", parse_domino, "15|0\n", 1, "never 0"},
        {"stone of one digit", parse_domino, "20|7\n", 1, "10 to 99"},
        {"record past 50", parse_domino, "51|11\n", 1, "1 to 50"},
        {"duplicate record", parse_domino, "15|11\n15|12\n", 2, "duplicate record 15"},
    };
}

TEST(Sources, EachBrokenRuleIsNamedWithItsLine) {
    for (const auto& c : bad_cases()) {
        Sources s;
        Problems p;
        c.parse("f.txt", c.text, s, p);
        bool found = false;
        // Line and text must match in the same problem. Further problems are allowed, because one
        // text can break several rules: the topic that lost its first word has 29 words and also
        // just 9 long ones.
        for (const auto& pr : p) found = found || (pr.line == c.line && pr.message.find(c.says) != std::string::npos);
        EXPECT_TRUE(found) << c.rule << ": expected line " << c.line << " \"" << c.says << "\", got:\n" << all(p);
    }
}

TEST(Sources, ProblemText) {
    EXPECT_EQ((Problem{"quiz/kunst.txt", 12, "zu lang"}).text(), "quiz/kunst.txt:12: zu lang");
    EXPECT_EQ((Problem{"bfix2.txt", 0, "fehlt"}).text(), "bfix2.txt: fehlt");
}

TEST(Sources, ReadsAFolderAndDuplicatesAcrossFiles) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() + "/quiz");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the folder is read. b.txt is created before a.txt, so the order expected below cannot come
    // from the order of creation.
    std::ofstream(dir.path() + "/quiz/b.txt") << quiz("Frage\n" + kOptions);
    std::ofstream(dir.path() + "/quiz/a.txt") << "# erst\n" + quiz("Frage\n" + kOptions);
    Problems p;
    const Sources s = read_sources(dir.path(), p);
    // The duplicate is reported and yet kept. The single problem also shows that a folder with
    // nothing but quiz files brings no further problems at this step.
    ASSERT_EQ(s.quiz.size(), 2u);
    EXPECT_EQ(s.quiz[0].file, "quiz/a.txt");  // by file name
    ASSERT_EQ(p.size(), 1u) << all(p);
    EXPECT_EQ(p[0].text(), "quiz/b.txt:1: duplicate question, first at quiz/a.txt:2");
}

TEST(WordList, IgnoresCaseAndReadsSharpSAsSS) {
    WordList w;
    // Words are added as UTF-8 in mixed case but asked for in code page 437. A second call adds to
    // the list and does not replace it.
    w.add_lines("Straße\nOrchester\nkäse\nCafé\n");
    w.add_lines("FAGOTT        # ein Holzblasinstrument\n# nur Kommentar\n");
    for (const char* yes : {"STRASSE", "ORCHESTER", "KÄSE", "Käse", "CAFÉ", "FAGOTT"})
        EXPECT_TRUE(w.contains(cp(yes))) << yes;
    // STRASE shows that ß counts as two letters, KASE that Ä is not read as A, and NUR that text
    // after # is skipped.
    for (const char* no : {"STRASE", "KASE", "GEIGE", "NUR"}) EXPECT_FALSE(w.contains(cp(no))) << no;
}

TEST(WordList, MissingSystemListFailsTheCheck) {
    test::TempDir dir;
    Problems p;
    // An empty optional keeps a missing list apart from a list without words, and the problem
    // carries the reason.
    EXPECT_EQ(load_word_list(dir.path(), dir.path() + "/keine-liste", p), std::nullopt);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NE(p[0].message.find("word list is missing"), std::string::npos);
}

TEST(WordList, AllowedListsJoinTheSystemList) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() + "/allowed");
    std::ofstream(dir.path() + "/allowed/x.txt") << "ZAHNBÜRSTE # Alltag\n";
    std::ofstream(dir.path() + "/dict") << "Katze\n";
    Problems p;
    const auto w = load_word_list(dir.path(), dir.path() + "/dict", p);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->contains(cp("ZAHNBÜRSTE")));
    // Plain ASCII letters have the same bytes in code page 437, so this word needs no cp().
    EXPECT_TRUE(w->contains("KATZE"));
    EXPECT_TRUE(p.empty());
}

TEST(WordList, NamesOrdinaryWordsNotPersons) {
    Sources s;
    // Takes the structure problems, such as a topic of 2 words where 30 are needed, and is not
    // looked at. The parsers keep such records, and check_words works on them.
    Problems parse;
    parse_fix("fix.txt", "OPER|0\nQUARKS|9\n", s, parse);
    parse_bfix2("bfix2.txt", "XYZZY|QWERT|KOCH UND WIRT\nABC|DEF|KOCH-BLUBB\n", s, parse);
    parse_topics("topics/t.txt", "== HAUS UND GLUMP\nKATZE\nWUPPDICH\n", s, parse);
    parse_lettrix("lettrix/l.txt", "== BLOCK Nichtgeprüft\nHUND\nSCHNUFF\n", s, parse);
    WordList w;
    w.add_lines("oper\nkoch\nund\nwirt\nhaus\nkatze\nhund\n");
    Problems p;
    check_words(s, w, p);
    // The exact comparison also proves what is not reported: the persons' names XYZZY, QWERT, ABC
    // and DEF, and the name of the lettrix block. Professions and topic names are checked word by
    // word, split at blanks and hyphens, so KOCH-BLUBB names just BLUBB and KOCH UND WIRT passes.
    EXPECT_EQ(all(p),
              "fix.txt:2: term QUARKS is not in the word list (if it is right, add it to allowed/)\n"
              "bfix2.txt:2: profession BLUBB is not in the word list (if it is right, add it to allowed/)\n"
              "topics/t.txt:1: topic name word GLUMP is not in the word list (if it is right, add it to allowed/)\n"
              "topics/t.txt:3: word WUPPDICH is not in the word list (if it is right, add it to allowed/)\n"
              "lettrix/l.txt:3: word SCHNUFF is not in the word list (if it is right, add it to allowed/)\n");
}

// Gives `n` questions of field `from` to field `to`.
void move_field(Sources& s, const char* from, const char* to, int n) {
    // Takes the first n matches in stored order and leaves their letters alone, so the total and
    // the letter shares do not change.
    for (auto& q : s.quiz)
        if (n > 0 && q.field == from) {
            q.field = to;
            --n;
        }
}

// Gives `n` questions with the right letter `from` the letters A, B, C in turn.
void move_letter(Sources& s, const char* from, int n) {
    int k = 0;
    for (auto& q : s.quiz)
        if (n > 0 && q.record.answer == from) {
            // The turn spreads the moved questions evenly, so no other letter comes near its upper
            // bound: 133 questions from D give A 45, B 44 and C 44 more.
            q.record.answer = std::string(1, static_cast<char>('A' + k++ % 3));
            --n;
        }
}

// A folder that keeps every amount rule, changed by one rule per case.
Sources full_content() {
    Sources s;
    const AmountRules r;
    const auto& fields = quiz_fields();
    for (int i = 0; i < 1320; ++i) {  // 120 a field, 330 a letter
        QuizQuestion q;
        // 11 fields and 4 letters have no common factor, so each field holds each letter 30 times.
        q.field = fields[static_cast<std::size_t>(i) % fields.size()];
        q.record.answer = std::string(1, static_cast<char>('A' + i % 4));
        s.quiz.push_back(q);
    }
    for (int i = 0; i < 400; ++i) {
        Sourced<FixRecord> f;
        // 40 terms a category, and category c lies at the indexes i * 10 + c. The case with the
        // thin category picks its terms that way.
        f.record.category = i % 10;
        s.fix.push_back(f);
    }
    // The amount rules need just the number of these records, so empty ones will do.
    s.bfix2.resize(static_cast<std::size_t>(r.persons_bfix2));
    s.topics.resize(static_cast<std::size_t>(r.topics));
    for (int b = 0; b < r.min_blocks; ++b) {
        Block block;
        for (int k = 0; k < kBlockWords; ++k) {
            Sourced<LettrixRecord> w;
            // 16 short words are the least a block may have: making one of them 9 letters long, as
            // a case below does, already breaks the rule.
            w.record.length = k < 16 ? 5 : 12;
            block.words.push_back(w);
        }
        s.blocks.push_back(block);
    }
    s.persons.resize(static_cast<std::size_t>(r.min_persons));
    s.headings.resize(1);
    // Record n lies at index n - 1, which the cases that erase a record rely on: begin() + 20 is
    // record 21.
    for (int n = 1; n <= 50; ++n) s.domino.push_back({DominoEntry{n, 11}, "", 0});
    return s;
}

TEST(Amounts, FullContentPasses) {
    Problems p;
    check_amounts(full_content(), AmountRules{}, p);
    // The cases below prove something only while the unaltered content passes.
    EXPECT_TRUE(p.empty()) << all(p);
}

TEST(Amounts, EachShortfallIsNamed) {
    struct Case { const char* rule; void (*spoil)(Sources&); const char* says; };
    // The numbers, out of 1320 questions: FILM falls from 120 to 89, one below 90. D falls from
    // 330 to 197, or 14.9%. SPORT grows to 120 + 50 + 50 + 45 = 265, one above 20%, which is 264.
    // Of the first 300 questions 75 have the answer A already, so A grows by 225 to 555, or 42%.
    const std::vector<Case> cases = {
        {"few questions", [](Sources& s) { s.quiz.resize(1199); }, "at least 1200 questions"},
        {"thin field", [](Sources& s) { move_field(s, "FILM", "SPORT", 31); }, "field FILM needs at least 90"},
        {"right letter rare", [](Sources& s) { move_letter(s, "D", 133); }, "right answer D in 15%"},
        {"few fields", [](Sources& s) { for (auto& q : s.quiz) if (q.field == "ALLTAG" || q.field == "FILM") q.field = "SPRACHE"; },
         "at least 10 fields"},
        {"one field too big", [](Sources& s) { move_field(s, "FILM", "SPORT", 50); move_field(s, "KUNST", "SPORT", 50); move_field(s, "MUSIK", "SPORT", 45); },
         "field SPORT"},
        {"letters uneven", [](Sources& s) { for (std::size_t i = 0; i < 300; ++i) s.quiz[i].record.answer = "A"; },
         "right answer A"},
        {"few terms", [](Sources& s) { s.fix.resize(399); }, "at least 400 terms"},
        {"thin category", [](Sources& s) { for (std::size_t i = 0; i < 20; ++i) s.fix[i * 10 + 3].record.category = 4; },
         "category 3"},
        {"bfix2 not 868", [](Sources& s) { s.bfix2.pop_back(); }, "exactly 868"},
        {"topics not 66", [](Sources& s) { s.topics.emplace_back(); }, "exactly 66"},
        {"few blocks", [](Sources& s) { s.blocks.pop_back(); }, "at least 30 blocks"},
        {"long words in a block", [](Sources& s) { s.blocks[3].words[0].record.length = 9; }, "at most 8 letters"},
        {"few persons", [](Sources& s) { s.persons.pop_back(); }, "at least 150 persons"},
        {"no headings", [](Sources& s) { s.headings.clear(); }, "headings"},
        {"domino record missing", [](Sources& s) { s.domino.erase(s.domino.begin() + 20); }, "missing: 21"},
    };
    for (const auto& c : cases) {
        Sources s = full_content();
        c.spoil(s);
        Problems p;
        check_amounts(s, AmountRules{}, p);
        // Searches and does not compare, because a change can break more than its own rule: moving
        // ALLTAG and FILM to SPRACHE leaves 9 fields, but it also gives SPRACHE 360 questions, or
        // 27%.
        EXPECT_NE(all(p).find(c.says), std::string::npos) << c.rule << ":\n" << all(p);
    }
}

// Each bound of the amount rules, kept by a hair: no problem.
TEST(Amounts, JustInsideEachBoundPasses) {
    struct Case { const char* rule; void (*change)(Sources&); };
    // FILM gives away 30 of its 120 questions and keeps the 90 it needs. The blocks need no
    // change, since full_content() already has them on their bound. Domino record 12 may be
    // absent, unlike record 21 above.
    const std::vector<Case> cases = {
        {"1200 questions", [](Sources& s) { s.quiz.resize(1200); }},
        {"field of 90", [](Sources& s) { move_field(s, "FILM", "SPORT", 30); }},
        {"field of 20%", [](Sources& s) { move_field(s, "FILM", "SPORT", 24); move_field(s, "KUNST", "SPORT", 20); }},
        {"right letter in 15.1%", [](Sources& s) { move_letter(s, "D", 131); }},  // 199 of 1320
        {"right letter in 34.9%", [](Sources& s) {
             // 35% of 1320 is 462, so A stays one question under the bound.
             int n = 131;  // D gives A 131: A holds 461 of 1320
             for (auto& q : s.quiz)
                 if (n > 0 && q.record.answer == "D") { q.record.answer = "A"; --n; }
         }},
        {"400 terms", [](Sources& s) { s.fix.resize(400); }},
        {"blocks with 16 short words", [](Sources&) {}},
        {"150 persons", [](Sources& s) { s.persons.resize(150); }},
        {"record 12 missing", [](Sources& s) { s.domino.erase(s.domino.begin() + 11); }},
    };
    for (const auto& c : cases) {
        Sources s = full_content();
        c.change(s);
        Problems p;
        check_amounts(s, AmountRules{}, p);
        EXPECT_TRUE(p.empty()) << c.rule << ":\n" << all(p);
    }
}

TEST(Amounts, LetterShareBoundsByOneQuestion) {
    Sources low = full_content();
    move_letter(low, "D", 133);  // 197 of 1320 = 14.9%
    Problems p;
    check_amounts(low, AmountRules{}, p);
    // 15% of 1320 is 198, so 197 is too few even though the message rounds 14.9 to 15. The exact
    // comparison shows that the letters which gained stay within bounds; A has the most, 375 or
    // 28%.
    EXPECT_EQ(all(p), "quiz: right answer D in 15% of the questions, should be 15% to 35%\n");
}

// ---- wording ----------------------------------------------------------------

std::string question(const std::string& text, const std::vector<std::string>& options, char right,
                     const std::string& extra = "") {
    // extra stands between the text and the options and carries the # allow and # distinct lines.
    // It counts as a source line: a question with a one-line text takes 7 lines without it and 8
    // with it.
    std::string out = "== KUNST\n" + text + "\n" + extra;
    for (int k = 0; k < 4; ++k) out += std::string("(") + static_cast<char>('A' + k) + ") " + options[static_cast<std::size_t>(k)] + "\n";
    return out + "=> " + right + "\n";
}

Problems wording_problems(const std::string& text) {
    Sources s;
    Problems parse;
    parse_quiz("q.txt", text, s, parse);
    // A broken question could hide or change what the wording rules find, so the text must parse
    // without problems, its # allow or # distinct line included. EXPECT_TRUE does not end the
    // helper, so the wording check still runs after a failure here.
    EXPECT_TRUE(parse.empty()) << all(parse);
    Problems p;
    check_wording(s, p);
    return p;
}

TEST(Wording, AnAnswerSharingAWordWithItsQuestionAloneIsNamed) {
    struct Case { const char* rule; std::string text; const char* says; };  // says "" = no problem
    // Five shared letters count and four do not: Chile and Chiles share five at the start, Achtel
    // and Acht four. Sonntag inside Ostersonntag counts, Haus inside Rathaus does not, nor does
    // the short "im" that stands in both texts. A wrong option that shares a word clears the
    // answer, even with a different word: Malerei goes with Maler and so clears Sonnenblumenfeld.
    // An allow line may name the word as the answer or as the question has it.
    const std::vector<Case> cases = {
        {"the same word", question("Welche Stadt ist die Hauptstadt Chiles?", {"Lima", "Santiago de Chiles", "Quito", "Bogotá"}, 'B'),
         "shares \"Chiles\""},
        {"five letters in common at the start", question("Welche Hauptstadt hat Chile?", {"Lima", "Santiago de Chiles", "Quito", "Bogotá"}, 'B'),
         "shares \"Chiles\""},
        {"four letters in common at the start", question("Wie viele Achtel hat eine ganze Note?", {"Vier", "Acht", "Sechs", "Zwölf"}, 'B'),
         ""},
        {"a word of five letters inside", question("Welcher Feiertag ist immer ein Sonntag?", {"Karfreitag", "Ostersonntag", "Pfingstmontag", "Fronleichnam"}, 'B'),
         "shares \"Ostersonntag\""},
        {"a word of four letters inside", question("Wer regiert im Haus der Stadt?", {"Der Rat", "Der Bürgermeister im Rathaus", "Der Wirt", "Der Koch"}, 'B'),
         ""},
        {"case and ß ignored", question("Was fährt auf der STRASSE?", {"Die Fähre", "Die Straßenbahn", "Das Schiff", "Der Zug"}, 'B'),
         "shares \"Straßenbahn\""},
        {"a wrong option shares one too", question("In welchem Ozean liegen die Malediven?", {"Pazifischer Ozean", "Indischer Ozean", "Nordmeer", "Ostsee"}, 'B'),
         ""},
        {"a wrong option shares another word", question("Welcher Maler malte Sonnenblumen?", {"Monet", "Van Gogh", "Sonnenblumenfeld", "Malerei"}, 'C'),
         ""},
        {"the answer's word allowed", question("Welche Stadt ist die Hauptstadt Chiles?", {"Lima", "Santiago de Chile", "Quito", "Bogotá"}, 'B', "# allow Chile\n"),
         ""},
        {"the question's word allowed", question("Welche Stadt ist die Hauptstadt Chiles?", {"Lima", "Santiago de Chile", "Quito", "Bogotá"}, 'B', "# allow Chiles\n"),
         ""},
        {"another word allowed", question("Welche Stadt ist die Hauptstadt Chiles?", {"Lima", "Santiago de Chiles", "Quito", "Bogotá"}, 'B', "# allow Santiago\n"),
         "shares \"Chiles\""},
        {"nothing shared", question("Wer malte die Mona Lisa?", {"Raffael", "Leonardo da Vinci", "Tizian", "Dürer"}, 'B'), ""},
    };
    for (const auto& c : cases) {
        const std::string got = all(wording_problems(c.text));
        if (*c.says == '\0')
            EXPECT_EQ(got, "") << c.rule;
        else
            EXPECT_NE(got.find(std::string("q.txt:1: the right answer ") + c.says), std::string::npos) << c.rule << ":\n" << got;
    }
}

TEST(Wording, LikelyDuplicatesAreNamedAtTheLaterQuestion) {
    const std::vector<std::string> opts = {"Bonn", "Berlin", "Köln", "Mainz"};
    auto q = [&](const std::string& text, char right = 'A', const std::string& extra = "") {
        return question(text, opts, right, extra);
    };
    // Telling words: RHEIN ALTE BUNDESSTADT SITZ ERSTER (5).
    const std::string first = q("Rhein alte Bundesstadt Sitz erster?");
    struct Case { const char* rule; std::string second; bool named; };
    // Three of the five telling words in the second question are enough and two are not; word
    // order and the short "am" do not matter. The right answers must also agree, ignoring case:
    // BONN matches Bonn, Berlin does not. Wrong options may differ, as Trier does from Berlin.
    const std::vector<Case> cases = {
        {"the same words", q("Erster Sitz, alte Bundesstadt am Rhein?"), true},
        {"three of five words", q("Rhein alte Bundesstadt Hafen Markt?"), true},
        {"two of five words", q("Rhein alte Hafen Markt Messe?"), false},
        {"another right answer", q("Erster Sitz, alte Bundesstadt am Rhein?", 'B'), false},
        {"the answer in capitals", question("Erster Sitz, alte Bundesstadt am Rhein?", {"BONN", "Trier", "Köln", "Mainz"}, 'A'), true},
        {"marked distinct", q("Erster Sitz, alte Bundesstadt am Rhein?", 'A', "# distinct\n"), false},
    };
    for (const auto& c : cases) {
        const Problems p = wording_problems(first + c.second);
        std::string dup;
        for (const auto& pr : p)
            if (pr.message.find("likely the same question as q.txt:1") != std::string::npos) dup = pr.text();
        if (c.named)
            EXPECT_EQ(dup.substr(0, 8), "q.txt:8:") << c.rule << ":\n" << all(p);
        else
            EXPECT_EQ(dup, "") << c.rule;
    }
}

TEST(Wording, BrokenQuestionsAreLeftToTheStructureRules) {
    // Kept with their problems; the wording rules must read them safely.
    Sources s;
    Problems parse;
    // The first question lacks (C) and (D), the second has no valid right letter, and the third
    // starts with (A) and so has no question text.
    parse_quiz("q.txt", quiz("Frage\n(A) a\n(B)\n") + quiz("Frage Zwei\n(A) a\n(B) b\n(C) c\n(D) d\n", "=> X") +
                            quiz("(A) Ganz oben\n(B) b\n(C) c\n(D) d\n"),
               s, parse);
    ASSERT_EQ(s.quiz.size(), 3u);
    EXPECT_FALSE(parse.empty());
    Problems p;
    check_wording(s, p);
    EXPECT_EQ(all(p), "");
}

TEST(Wording, WordsOfManyQuestionsDoNotMakeADuplicate) {
    // "GEGRÜNDET" and "WURDE" frame a question once they stand in more than
    // five questions; then only "Alpha" and "Beta" are left, which differ.
    auto text = [](int fillers) {
        // Both have the right answer 1949, which a likely duplicate needs. The fillers answer 2,
        // so they cannot pair with these two, and their endings a, b, c keep the texts distinct,
        // as wording_problems() expects a parse without problems.
        std::string out = question("Gegründet wurde Alpha?", {"1949", "1950", "1951", "1952"}, 'A') +
                          question("Gegründet wurde Beta?", {"1949", "1950", "1951", "1952"}, 'A');
        for (int i = 0; i < fillers; ++i)
            out += question("Gegründet wurde Gamma" + std::string(1, static_cast<char>('a' + i)) + "?",
                            {"1", "2", "3", "4"}, 'B');
        return out;
    };
    auto named = [](const Problems& p) {
        for (const auto& pr : p)
            if (pr.message.find("likely the same question") != std::string::npos) return true;
        return false;
    };
    // 2 + 3 = 5 questions is the last count at which both words still tell, so Alpha and Beta
    // share two of their three words. One more filler makes six.
    EXPECT_TRUE(named(wording_problems(text(3)))) << "in five questions the words still tell";
    EXPECT_FALSE(named(wording_problems(text(4))));
}

// ---- the check as a whole -----------------------------------------------------

TEST(Check, FailsExactlyWhenItFindsAProblem) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() + "/quiz");
    std::ofstream(dir.path() + "/dict") << "Katze\n";
    std::ofstream(dir.path() + "/whoswho.txt") << "NAME|BERUF|WOHNORT|HOBBY|JAHRGANG\n";
    std::ofstream(dir.path() + "/quiz/a.txt") << kGoodQuiz;
    // With minimums of 0 and shares from 0 to 1 the two questions pass the amount rules. None of
    // the values set here concerns the headings, so the folder has a whoswho.txt with its one
    // line.
    AmountRules none;
    none.min_questions = none.min_quiz_fields = none.min_field_questions = 0;
    none.min_terms = none.min_terms_per_category = none.persons_bfix2 = none.topics = 0;
    none.min_blocks = none.min_persons = none.domino_records = 0;
    none.min_letter_share = 0;
    none.max_letter_share = none.max_field_share = 1;

    std::string report;
    // The dictionary holds just Katze and the quiz still passes, because the words of questions
    // are not looked up in the word list.
    EXPECT_EQ(run_check(dir.path(), dir.path() + "/dict", none, report), 0);
    EXPECT_EQ(report, "");

    std::ofstream(dir.path() + "/quiz/b.txt") << quiz("Frage\n" + kOptions, "=> E");
    report.clear();
    EXPECT_EQ(run_check(dir.path(), dir.path() + "/dict", none, report), 1);
    EXPECT_EQ(report, "quiz/b.txt:7: right answer must be A, B, C or D, is \"E\"\nzdata: 1 problem(s)\n");
}

TEST(Compile, WritesTheRecordFilesAndTheCounts) {
    Sources s;
    Problems p;
    parse_quiz("q.txt", kGoodQuiz, s, p);
    parse_fix("f.txt", "OPER|0\nKÄSE|9\n", s, p);
    // Two words where a topic needs 30. p is not looked at, and the short topic and blocks show
    // below how compile() fills up the records.
    parse_topics("t.txt", "== TIERE\nKATZE\nHAMSTER|7\n", s, p);
    parse_lettrix("l.txt", "== BLOCK a\nHUND\n== BLOCK b\nMAUS\n", s, p);
    parse_whoswho("w.txt", "NAME|BERUF|WOHNORT|HOBBY|JAHRGANG\n", s, p);
    parse_domino("d.txt", "1|999\n15|34\n", s, p);
    test::TempDir out;
    out.write("FIX.DAT", std::string(200, 'x'));  // an old, longer file is replaced
    Problems written;
    // The test does not create the subfolder, so success here depends on compile() making it.
    ASSERT_TRUE(compile(s, out.path() + "/sub", written)) << all(written);
    const DataDir d{out.path() + "/sub"};
    const RecordFile fix = file_of<FixRecord>(d);
    // Terms are padded with blanks, and a blank stands before the number. In code page 437 Ä is
    // one byte, so both records have the same width; in UTF-8 it would take two.
    EXPECT_EQ(fix.read_all(), "OPER                 0" + cp("KÄSE") + "                 9");
    const auto q = read_record<QuizRecord>(d, 2);
    // Record numbers start at 1, so this is the SPORT question.
    EXPECT_EQ(q.mark + q.answer, "NC");
    // A record has room for 10 lines of 40 characters, the mark and the answer: 402 bytes, and 804
    // for two.
    EXPECT_EQ(file_of<QuizRecord>(d).read_all().size(), 804u);
    EXPECT_EQ(file_of<Bfix3Record>(d).read(2), "HAMSTER        7 ");
    EXPECT_EQ(file_of<Bfix3Record>(d).record_count(), 30);  // a topic always fills its block
    // A block takes 30 records even with a single word, so block b starts at record 30 + 1 = 31.
    EXPECT_EQ(read_record<LettrixRecord>(d, 31).word, "MAUS");
    // A domino record lies at the number given in its source line and takes four bytes. Record 1
    // holds 999; record 2 has no source line and is four blanks. The file runs to record 50
    // although two were given.
    EXPECT_EQ(file_of<DominoRecord>(d).read_all().substr(0, 8), " 999    ");
    EXPECT_EQ(file_of<DominoRecord>(d).read(15), " 34 ");
    EXPECT_EQ(file_of<DominoRecord>(d).record_count(), 50);
    EXPECT_EQ(file_of<Bfix2Record>(d).read_all(), "");
    EXPECT_EQ(file_of<CountsRecord>(d).read_all(), " 2    2    2    0   ");
}

}  // namespace
}  // namespace zb::data
