// The data sources of the delivered question files (data/FORMAT.md): their
// parsing into the record layouts, the rules a source must keep and the
// compilation into the record files.
//
// Every rule broken gives a Problem naming the source file (relative to the
// source folder, e.g. "quiz/kunst.txt") and its line; line 0 stands for the
// file or folder as a whole. Parsing never stops at a problem, so one run
// names them all; a record with a problem is still kept where it can be,
// so that later rules (duplicates, amounts) see it.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "records/questions.h"

namespace zb::data {

struct Problem {
    std::string file;
    int line = 0;
    std::string message;
    // "file:line: message", or "file: message" for line 0.
    std::string text() const;
};
using Problems = std::vector<Problem>;

// A record with the place it came from.
template <class R>
struct Sourced {
    R record{};
    std::string file;
    int line = 0;
};

struct QuizQuestion {
    QuizRecord record;
    std::string field;  // the word after "=="
    std::string file;
    int line = 0;       // of the "==" line
    // The words of the block's "# allow WORD" lines (UTF-8 as written): a
    // word the right option may share with the question (check_wording).
    std::vector<std::string> allowed;
    // A "# distinct" line: the question is known to look like another one
    // with the same right answer and asks something else (check_wording).
    bool distinct = false;
};

struct Topic {
    TrixRecord name;
    std::vector<Sourced<Bfix3Record>> words;
    std::string file;
    int line = 0;
};

struct Block {
    std::vector<Sourced<LettrixRecord>> words;
    std::string file;
    int line = 0;
};

struct DominoEntry {
    int number = 0;  // record number 1 .. 50
    int value = 0;
};

// Everything read from a source folder, in compile order (files of a
// folder by file name).
struct Sources {
    std::vector<QuizQuestion> quiz;
    std::vector<Sourced<FixRecord>> fix;
    std::vector<Sourced<Bfix2Record>> bfix2;
    std::vector<Topic> topics;
    std::vector<Block> blocks;
    std::vector<Sourced<WhosWhoRecord>> headings;
    std::vector<Sourced<WhoRecord>> persons;
    std::vector<Sourced<DominoEntry>> domino;
};

// The quiz fields a "== FIELD" line may name.
const std::vector<std::string>& quiz_fields();

// Parsers of one source text (UTF-8), named `file` in the problems. Each
// appends what it read to `out` and the broken rules of single records and
// of the file itself (field widths, characters, line structure, word
// lengths, stored lengths, 30 words to a topic or block, duplicates within
// the file) to `problems`.
void parse_quiz(const std::string& file, std::string_view text, Sources& out, Problems& problems);
void parse_fix(const std::string& file, std::string_view text, Sources& out, Problems& problems);
void parse_bfix2(const std::string& file, std::string_view text, Sources& out, Problems& problems);
void parse_topics(const std::string& file, std::string_view text, Sources& out, Problems& problems);
void parse_lettrix(const std::string& file, std::string_view text, Sources& out, Problems& problems);
void parse_whoswho(const std::string& file, std::string_view text, Sources& out, Problems& problems);
void parse_who(const std::string& file, std::string_view text, Sources& out, Problems& problems);
void parse_domino(const std::string& file, std::string_view text, Sources& out, Problems& problems);

// Reads every source of the folder. A missing file or folder reads as an
// empty source (the amount rules catch it). Rules across files (duplicates
// between quiz files or topic files, fewer than 8 persons) are checked here
// as well.
Sources read_sources(const std::string& dir, Problems& problems);

// The ordinary German words the check compares against, upper case with ß
// read as SS.
class WordList {
public:
    // Adds the words of a text, one a line; `# ...` after a word is a
    // comment (the allowed lists).
    void add_lines(std::string_view utf8_text);
    bool contains(std::string_view cp437_word) const;
    std::size_t size() const { return words_.size(); }

private:
    std::set<std::string> words_;  // code page 437, upper case
};

inline constexpr const char* kSystemWordList = "/usr/share/dict/ngerman";

// The system word list and the folder's allowed/*.txt. None (and a
// problem) when the system list cannot be read: the check never passes
// without it.
std::optional<WordList> load_word_list(const std::string& dir, const std::string& system_list,
                                       Problems& problems);

// Names every ordinary word (FIX terms, topic and LETTRIX words, the words
// of topic names, professions) that the list lacks.
void check_words(const Sources& s, const WordList& words, Problems& problems);

// Wording rules of the quiz that a machine can judge:
// - a give-away: the right option shares a word with its question while no
//   wrong option shares one. Two words are shared when they agree in their
//   first five letters or more, or when one of at least five letters stands
//   inside the other ("Sonntag" in "Ostersonntag"); case and ß/SS are
//   ignored. A word named in a "# allow WORD" line of the block is not
//   counted.
// - a likely duplicate: two questions (of any files) with the same right
//   answer (the whole option text, case ignored) whose question texts share
//   at least `kTwinShare` of the telling words of the one with fewer, and at
//   least one. Telling words have four letters or more and stand in at most
//   max(kFrameWordMin, 1% of all) questions; the others frame a question
//   ("WELCHER", "JAHR"). Named at the later question unless it is marked
//   "# distinct".
inline constexpr double kTwinShare = 0.6;
inline constexpr std::size_t kFrameWordMin = 5;
void check_wording(const Sources& s, Problems& problems);

// How much the delivered content must hold. Small test folders leave these
// rules out.
struct AmountRules {
    int min_questions = 1200;
    int min_quiz_fields = 10;
    int min_field_questions = 90;      // each field named in a question
    double max_field_share = 0.2;      // of all questions
    double min_letter_share = 0.15;    // each right letter A .. D
    double max_letter_share = 0.35;
    int min_terms = 400;
    int min_terms_per_category = 25;   // each of the 10 categories
    int persons_bfix2 = kBfix2Count;   // exactly
    int topics = kTopicCount;          // exactly
    int min_blocks = 30;
    double min_short_word_share = 0.5; // of a block, more than this at most 8 letters
    int short_word_length = 8;
    int min_persons = 150;
    int domino_records = kDominoCells + kDominoStones;  // all, record 12 optional
};

void check_amounts(const Sources& s, const AmountRules& rules, Problems& problems);

// Writes the record files and DATEN.DAT into `out_dir` (created when
// missing), replacing what was there. False with a problem on a failed write.
bool compile(const Sources& s, const std::string& out_dir, Problems& problems);

// What `zdata --check <dir>` does: reads the folder, checks every rule
// (words against `system_list` and the folder's allowed lists, wording,
// `rules`) and appends one "file:line: message" line a problem to `report`,
// then a line with the number of problems. Returns the exit status: 0 when
// no problem was found, 1 otherwise.
int run_check(const std::string& dir, const std::string& system_list, const AmountRules& rules,
              std::string& report);

// Hidden-word letter count of a code page 437 word.
int letter_count(std::string_view cp437_word);

}  // namespace zb::data
