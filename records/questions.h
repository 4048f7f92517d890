// The question data files the games draw from. Field names, widths and order
// are the files' own; the delivered files are compiled into these layouts by
// tools/zdata and every game reads them through fields.h.
//
// A companion file (QUIZNEU.DAT, FIXNEU.DAT, LETTNEU.DAT, WHONEU.DAT) has the
// layout of its file and only another name: its struct derives from the
// file's struct and changes kFile, so a companion record converts to the
// plain record wherever one is expected.
#pragma once

#include <string>
#include <string_view>

#include "records/fields.h"

namespace zb {

// BFIX2.DAT and the topic files have fixed sizes that no count file holds.
inline constexpr int kBfix2Count = 868;
inline constexpr int kTopicCount = 66;
// Words of one topic (BFIX3.DAT) and of one LETTRIX block.
inline constexpr int kBlockWords = 30;

// QUIZ.DAT: one quiz question per record.
struct QuizRecord {
    static constexpr const char* kFile = "QUIZ.DAT";
    static constexpr int kLength = 402;
    std::string mark;    // "N" may be drawn, "J" is passed over
    std::string answer;  // "A" .. "D"
    std::string lines[10];
    template <class F>
    void fields(F&& f) {
        f(1, mark);
        f(1, answer);
        for (auto& l : lines) f(40, l);
    }
};
struct QuizNeuRecord : QuizRecord {
    static constexpr const char* kFile = "QUIZNEU.DAT";
};

// The index (0 .. 9) of the first line that begins with "(A", the first of
// the four options; -1 when no line does.
int options_line(const QuizRecord& q);

// FIX.DAT: one Buchstabenfix term per record.
struct FixRecord {
    static constexpr const char* kFile = "FIX.DAT";
    static constexpr int kLength = 22;
    std::string term;  // capitals, one word
    Num category;      // 0 KUNST/MUSIK .. 9 ALLGEMEIN (FIXNEU.DAT numbers them its own way)
    template <class F>
    void fields(F&& f) { f(20, term); f(2, category); }
};
struct FixNeuRecord : FixRecord {
    static constexpr const char* kFile = "FIXNEU.DAT";
};

// BFIX2.DAT, records 1 .. kBfix2Count: a person to guess. The game shows the
// first name before the surname; only the first 14 characters of each name
// count as letters.
struct Bfix2Record {
    static constexpr const char* kFile = "BFIX2.DAT";
    static constexpr int kLength = 45;
    std::string surname, first_name, profession;
    template <class F>
    void fields(F&& f) { f(15, surname); f(15, first_name); f(15, profession); }
};

// TRIX.DAT, records 1 .. kTopicCount: the name of topic a, whose words are
// the block a of BFIX3.DAT (topic_record).
struct TrixRecord {
    static constexpr const char* kFile = "TRIX.DAT";
    static constexpr int kLength = 20;
    std::string topic;
    template <class F>
    void fields(F&& f) { f(20, topic); }
};

// BFIX3.DAT: kBlockWords words per topic.
struct Bfix3Record {
    static constexpr const char* kFile = "BFIX3.DAT";
    static constexpr int kLength = 17;
    std::string word;  // capitals
    Num length;        // letters of the word, as stored (the games trust it)
    template <class F>
    void fields(F&& f) { f(14, word); f(3, length); }
};

// Record of word k (1 .. kBlockWords) of topic a (1 .. kTopicCount).
constexpr int topic_record(int topic, int k) { return (topic - 1) * kBlockWords + k; }

// LETTRIX.DAT: blocks of kBlockWords words, block b (from 0) at records
// b * kBlockWords + 1 onwards.
struct LettrixRecord {
    static constexpr const char* kFile = "LETTRIX.DAT";
    static constexpr int kLength = 17;
    std::string word;  // capitals
    Num length;        // blank in records the management wrote
    template <class F>
    void fields(F&& f) { f(14, word); f(3, length); }
};
struct LettNeuRecord : LettrixRecord {
    static constexpr const char* kFile = "LETTNEU.DAT";
};

// Record of word k (1 .. kBlockWords) of LETTRIX block b (from 0).
constexpr int block_record(int block, int k) { return block * kBlockWords + k; }

// WHOSWHO.DAT, record 1: the headings of the Who's who tables.
struct WhosWhoRecord {
    static constexpr const char* kFile = "WHOSWHO.DAT";
    static constexpr int kLength = 75;
    std::string name_heading;
    std::string attribute_headings[4];  // the fourth only 10 wide
    std::string unused;
    template <class F>
    void fields(F&& f) {
        f(15, name_heading);
        f(15, attribute_headings[0]); f(15, attribute_headings[1]); f(15, attribute_headings[2]);
        f(10, attribute_headings[3]);
        f(5, unused);
    }
};

// WHO.DAT: one person per record.
struct WhoRecord {
    static constexpr const char* kFile = "WHO.DAT";
    static constexpr int kLength = 65;
    std::string name;
    std::string attributes[4];  // the fourth only 5 wide
    template <class F>
    void fields(F&& f) {
        f(15, name);
        f(15, attributes[0]); f(15, attributes[1]); f(15, attributes[2]);
        f(5, attributes[3]);
    }
};
struct WhoNeuRecord : WhoRecord {
    static constexpr const char* kFile = "WHONEU.DAT";
};

// DOMINO.DAT: records 1 .. 14 the cell values (12 unused), 15 .. 50 the
// stones (tens digit the left half, units digit the right half).
struct DominoRecord {
    static constexpr const char* kFile = "DOMINO.DAT";
    static constexpr int kLength = 4;
    Num value;
    template <class F>
    void fields(F&& f) { f(4, value); }
};
inline constexpr int kDominoCells = 14;
inline constexpr int kDominoStones = 36;

// The 29 letters of the hidden words as code page 437 bytes: A-Z, Ä (142),
// Ö (153), Ü (154). Lower case, ß and everything else are not.
bool is_hidden_letter(unsigned char byte);
// The hidden letters among the first `width` bytes of a field.
int hidden_letter_count(std::string_view field, int width);

}  // namespace zb
