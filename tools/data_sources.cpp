/*
 * Turns the editable UTF-8 text sources of the games into checked records and writes those as data
 * files. Parsers fill one shared Sources object with code page 437 records, each tagged with its
 * file and line, and append whatever they dislike to a shared Problems list instead of stopping.
 * run_check reads a folder, then runs the word list, wording and amount rules over the result and
 * turns the list into a report. compile takes Sources that have already been read and lays the
 * records out by position, so the order in which files and lines were read becomes the order of
 * the output.
 */
#include "tools/data_sources.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "records/layouts.h"
#include "toolkit/cp437.h"

namespace fs = std::filesystem;

namespace zb::data {

std::string Problem::text() const {
    if (line == 0) return file + ": " + message;
    return file + ":" + std::to_string(line) + ": " + message;
}

namespace {

// Numbers start at 1, which leaves 0 free for problems without a line.
struct Line {
    int number;
    std::string text;  // UTF-8, without line end and trailing blanks
};

std::vector<Line> split_lines(std::string_view text) {
    std::vector<Line> out;
    int number = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(at, end - at));
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        out.push_back({++number, std::move(line)});
        at = end + 1;
    }
    return out;
}

std::string trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return std::string(s.substr(b, e - b));
}

// Splits at '|' and trims each part. There is one field more than there are bars, empty ones
// included: "A||B" gives "A", "" and "B", "A|" gives "A" and "", and an empty line gives one empty
// field. Callers can therefore use f[0] without a test.
std::vector<std::string> split_fields(std::string_view line) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (;;) {
        const std::size_t bar = line.find('|', at);
        out.push_back(trim(line.substr(at, bar == std::string_view::npos ? std::string_view::npos : bar - at)));
        if (bar == std::string_view::npos) return out;
        at = bar + 1;
    }
}

// Lines of blanks alone arrive here empty, since split_lines has stripped them. Leading blanks are
// kept, so a '#' counts as a comment mark only in the first column.
bool skipped(const std::string& line) { return line.empty() || line[0] == '#'; }
// substr stops at the end of a short `s`, which then simply compares unequal.
bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Code points of UTF-8 text; broken sequences give U+FFFD.
std::vector<char32_t> code_points(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        // The cast to unsigned matters: with a signed char, bytes from 0x80 would be negative and
        // the tests below would go wrong.
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = b;
        // The lead byte tells how many continuation bytes follow and supplies the top bits. For
        // "Ä", bytes C3 84, extra is 1 and cp starts as 3; the loop below makes (3 << 6) | 4 =
        // 0xC4.
        if ((b & 0xE0) == 0xC0) { extra = 1; cp = b & 0x1F; }
        else if ((b & 0xF0) == 0xE0) { extra = 2; cp = b & 0x0F; }
        else if ((b & 0xF8) == 0xF0) { extra = 3; cp = b & 0x07; }
        else if (b >= 0x80) extra = -1;
        // Catches a stray continuation byte and a sequence cut off by the end of the text.
        // Stepping on by one byte alone lets decoding pick up again at the next good character.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) { out.push_back(0xFFFD); ++i; continue; }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Names a character for a message, as "€" (U+20AC). Control characters and U+FFFD are given by
// number alone, as they would not show usefully in a report.
std::string describe(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    std::string shown;
    if (cp >= 0x20 && cp != 0xFFFD) append_utf8(shown, cp);
    return shown.empty() ? std::string(buf) : "\"" + shown + "\" (" + buf + ")";
}

// One source file being read: where its problems go.
struct Reader {
    // Both members are references, so a Reader must not outlive the parser call that made it. They
    // also let the const methods below append problems.
    const std::string& file;
    Problems& problems;

    void problem(int line, std::string message) const { problems.push_back({file, line, std::move(message)}); }

    // The text as code page 437; a character it lacks is named and left out.
    std::string cp437(int line, std::string_view utf8) const {
        std::string out;
        // Each character is judged by itself, so one line can yield several problems. The result
        // is then shorter than the input, and the width and duplicate rules work on what is left.
        for (char32_t cp : code_points(utf8)) {
            // U+FFFD stands for broken input and is turned down before the lookup, so a damaged
            // sequence is reported as well.
            const auto byte = cp == 0xFFFD ? std::nullopt : unicode_to_cp437(cp, false);
            if (!byte) {
                problem(line, "character " + describe(cp) + " is not in code page 437");
                continue;
            }
            out += static_cast<char>(*byte);
        }
        return out;
    }

    // `what` of at most `width` characters; false when too long.
    bool fits(int line, const char* what, const std::string& cp437_text, int width) const {
        // Needs text already converted to code page 437, where one byte is one character. In UTF-8
        // "KÖLN" would count as 5 instead of 4.
        if (static_cast<int>(cp437_text.size()) <= width) return true;
        problem(line, std::string(what) + " too long: " + cp437_to_utf8(cp437_text) + " has " +
                          std::to_string(cp437_text.size()) + " characters, at most " + std::to_string(width));
        return false;
    }

    // The other checks let an empty text pass, so callers test this first and chain the rest with
    // &&. A field then reports just the first rule it breaks.
    bool not_empty(int line, const char* what, const std::string& text) const {
        if (!text.empty()) return true;
        problem(line, std::string(what) + " is empty");
        return false;
    }

    // A hidden word: only A-Z, Ä, Ö, Ü.
    bool hidden(int line, const char* what, const std::string& cp437_word) const {
        // Takes the word in code page 437, letter by letter. An empty word passes, so the caller
        // has to catch that case.
        for (char ch : cp437_word)
            if (!is_hidden_letter(static_cast<unsigned char>(ch))) {
                problem(line, std::string(what) + " " + cp437_to_utf8(cp437_word) +
                                  " may hold only A-Z, Ä, Ö, Ü (write ß as SS)");
                return false;
            }
        return true;
    }

    bool capitals(int line, const char* what, const std::string& cp437_text) const {
        for (char ch : cp437_text) {
            const auto b = static_cast<unsigned char>(ch);
            // Besides a-z, the bytes are ü, ä, ö, é, å, ç, æ and ñ, the accented small letters for
            // which code page 437 also has a capital. Letters such as à or è have no capital there
            // and are let through; demanding one would make them impossible to write.
            if ((b >= 'a' && b <= 'z') || b == 129 || b == 132 || b == 148 || b == 130 || b == 134 ||
                b == 135 || b == 145 || b == 164) {
                problem(line, std::string(what) + " " + cp437_to_utf8(cp437_text) + " must be in capitals");
                return false;
            }
        }
        return true;
    }

    // Callers leave the line out when this fails, because they go on to index the fields by
    // position. `form` shows the expected layout in the message.
    bool field_count(int line, const std::vector<std::string>& f, std::size_t n, const char* form) const {
        if (f.size() == n) return true;
        problem(line, "expected " + std::to_string(n) + " fields " + form + ", found " + std::to_string(f.size()));
        return false;
    }

    std::optional<int> number(int line, const char* what, const std::string& text) const {
        // The sign is skipped only if something follows it, so "-5" is a number while "-" and ""
        // are not.
        std::size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
        // At most six characters, sign included, keeps the value within 999999 and so keeps
        // std::stoi from throwing on overflow. The digit loop rules out its other exception, and
        // also text such as "12x", which stoi would read as 12.
        bool ok = i < text.size() && text.size() <= 6;
        for (; ok && i < text.size(); ++i) ok = text[i] >= '0' && text[i] <= '9';
        if (ok) return std::stoi(text);
        problem(line, std::string(what) + " is not a number: " + text);
        return std::nullopt;
    }
};

std::string where(const std::string& file, int line) { return file + ":" + std::to_string(line); }

// A word line of a topic or block: "WORT" or "WORT|4". Adds the record.
template <class R>
void read_word(const Reader& r, const Line& l, std::vector<Sourced<R>>& words) {
    // The record is added even when a rule fails, so a faulty word still counts towards the size
    // of its block and does not cause a second, misleading message. Only a line with too many
    // fields adds nothing.
    const auto f = split_fields(l.text);
    if (f.size() > 2) {
        r.problem(l.number, "expected WORD or WORD|LENGTH");
        return;
    }
    R rec{};
    rec.word = r.cp437(l.number, f[0]);
    const int letters = letter_count(rec.word);
    // The length rule speaks up only when the letters and the width are in order. It is also what
    // catches an empty word, as in the line "|4", whose letter count of 0 is below 3.
    if (r.hidden(l.number, "word", rec.word) && r.fits(l.number, "word", rec.word, 14) && letters < 3)
        r.problem(l.number, "word " + cp437_to_utf8(rec.word) + " is shorter than 3 letters");
    if (f.size() == 2) {
        // The written length is a cross-check for the author of the list. "WORT|5" is reported,
        // because the word has 4 letters.
        if (auto n = r.number(l.number, "length", f[1]); n && *n != letters)
            r.problem(l.number, "stored length " + std::to_string(*n) + " of " + cp437_to_utf8(rec.word) +
                                    " differs from its " + std::to_string(letters) + " letters");
    }
    // The counted length is stored, whatever the line claimed, so record and word agree.
    rec.length = Num(letters);
    // `words` holds the current topic or block only, so the same word may occur again in another
    // one.
    for (const auto& w : words)
        if (w.record.word == rec.word) {
            r.problem(l.number, "duplicate word " + cp437_to_utf8(rec.word) + ", first at " + where(w.file, w.line));
            break;
        }
    words.push_back({rec, r.file, l.number});
}

template <class R>
void check_block_size(const Reader& r, int line, const std::vector<Sourced<R>>& words, const char* what) {
    // The problem points to the heading line of the topic or block, since no single word is to
    // blame for a wrong count.
    if (static_cast<int>(words.size()) != kBlockWords)
        r.problem(line, std::string(what) + " has " + std::to_string(words.size()) + " words, needs exactly " +
                            std::to_string(kBlockWords));
}

void close_topic(const Reader& r, const Topic& t) {
    check_block_size(r, t.line, t.words, "topic");
    int long_words = 0;
    // The comparison yields 0 or 1, so this counts the words of at least 7 letters. It uses the
    // counted length set by read_word.
    for (const auto& w : t.words) long_words += w.record.length.value() >= 7;
    if (long_words < 10)
        r.problem(t.line, "topic has " + std::to_string(long_words) + " words of 7 letters or more, needs 10");
}

// `letter_line` is the line of "=> X" (that of "==" when it is missing).
void close_question(const Reader& r, QuizQuestion& q, const std::vector<Line>& lines, const std::string& letter,
                    int letter_line, Sources& out) {
    // `ok` gathers the structural faults. It controls nothing but the search for duplicates, which
    // needs a well-formed question to compare.
    bool ok = true;
    if (lines.size() > 10) {
        r.problem(lines[10].number, "more than 10 text lines");
        ok = false;
    }
    // The record has room for ten lines. Any further ones were reported above and are dropped
    // here, although the checks below still look at all of `lines`.
    for (std::size_t i = 0; i < lines.size() && i < 10; ++i) q.record.lines[i] = lines[i].text;
    int a = -1;
    // Looks for the shorter "(A" so that a line like "(A)Wien", with the blank missing, is still
    // found as the first option. The exact tag test below then gives a precise message.
    for (std::size_t i = 0; i < lines.size() && a < 0; ++i)
        if (starts_with(lines[i].text, "(A")) a = static_cast<int>(i);
    if (a < 0) {
        r.problem(q.line, "no line starts with \"(A) \"");
        ok = false;
    } else if (a < 1 || a > 6) {
        // `a` counts from 0. At least 1 means there is a question line above the options; at most
        // 6 puts "(D) " at index a + 3 = 9, the last of ten lines.
        r.problem(lines[a].number, "\"(A) \" must be text line 2 to 7, is line " + std::to_string(a + 1));
        ok = false;
    } else {
        const char* tags[] = {"(A) ", "(B) ", "(C) ", "(D) "};
        for (int k = 0; k < 4; ++k) {
            const std::size_t i = static_cast<std::size_t>(a + k);
            // Stops at the first missing option, so a question that ends after "(B) " gives one
            // message and not two. lines.back() exists because line `a` was found.
            if (i >= lines.size()) {
                r.problem(lines.back().number, std::string("expected a line \"") + tags[k] + "\" after it");
                ok = false;
                break;
            }
            // An option without text fails here too: trailing blanks are gone by now, so "(C) "
            // has become "(C)" and no longer starts with the tag.
            if (!starts_with(lines[i].text, tags[k])) {
                r.problem(lines[i].number, std::string("expected the line to start with \"") + tags[k] + "\"");
                ok = false;
            }
        }
        if (static_cast<std::size_t>(a + 4) < lines.size()) {
            r.problem(lines[static_cast<std::size_t>(a) + 4].number, "nothing may stand below \"(D) \"");
            ok = false;
        }
    }
    // An unclosed question arrives with an empty letter and is reported here as well.
    if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'D') {
        r.problem(letter_line, "right answer must be A, B, C or D, is \"" + letter + "\"");
        ok = false;
    }
    q.record.mark = "N";
    q.record.answer = letter;
    // Compares the question part only, not the options. The lines are joined with blanks, so "WER
    // MALTE" over "DAS BILD?" equals the same words on one line. Case and punctuation still count.
    // The search covers earlier questions of all quiz files, as `out` is shared between them.
    if (ok && a > 0) {
        std::string question;
        for (int i = 0; i < a; ++i) question += lines[static_cast<std::size_t>(i)].text + " ";
        for (const auto& other : out.quiz) {
            std::string theirs;
            const int oa = options_line(other.record);
            for (int i = 0; i < oa; ++i) theirs += trim_right(other.record.lines[i]) + " ";
            if (theirs == question) {
                r.problem(q.line, "duplicate question, first at " + where(other.file, other.line));
                break;
            }
        }
    }
    // Broken questions are kept too, so that the amounts count them and later duplicates can be
    // traced to them. Code that reads out.quiz must cope with missing options or a bad answer
    // letter.
    out.quiz.push_back(q);
}

}  // namespace

// Hands the full size of the word to the common counting function, so no part of it is cut off
// before counting.
int letter_count(std::string_view cp437_word) {
    return hidden_letter_count(cp437_word, static_cast<int>(cp437_word.size()));
}

// The names that may follow "==" in a quiz file. They are compared exactly, capitals included. The
// list is built at the first call and shared after that.
const std::vector<std::string>& quiz_fields() {
    static const std::vector<std::string> fields = {"GESCHICHTE", "GEOGRAFIE", "NATUR",   "SPORT",
                                                    "KUNST",      "MUSIK",     "LITERATUR", "FILM",
                                                    "TECHNIK",    "SPRACHE",   "ALLTAG"};
    return fields;
}

// Reads blocks of the form "== FIELD", text lines, "=> X". `open` holds the question being read
// and `lines` its text so far; close_question does the checking once the end is known. Nothing may
// stand between questions but blank lines and comments.
void parse_quiz(const std::string& file, std::string_view text, Sources& out, Problems& problems) {
    const Reader r{file, problems};
    std::optional<QuizQuestion> open;
    std::vector<Line> lines;
    for (const auto& l : split_lines(text)) {
        if (starts_with(l.text, "==")) {
            // A new heading ends a question whose "=> X" is missing. It is closed all the same, so
            // its other faults are reported in the same run and it does not swallow the next
            // question's lines.
            if (open) {
                r.problem(open->line, "question not closed with \"=> X\"");
                close_question(r, *open, lines, "", open->line, out);
            }
            open = QuizQuestion{};
            open->file = file;
            open->line = l.number;
            open->field = trim(std::string_view(l.text).substr(2));
            lines.clear();
            const auto& known = quiz_fields();
            // An unknown field is reported but the question is read on, so its own text gets
            // checked too.
            if (std::find(known.begin(), known.end(), open->field) == known.end())
                r.problem(l.number, "unknown quiz field \"" + open->field + "\"");
            continue;
        }
        if (!open) {
            if (!skipped(l.text)) r.problem(l.number, "text outside a question (a question starts with \"== FIELD\")");
            continue;
        }
        if (starts_with(l.text, "=>")) {
            close_question(r, *open, lines, trim(std::string_view(l.text).substr(2)), l.number, out);
            open.reset();
        } else if (l.text.empty()) {
            // The line is reported and not added, so the line count of the question is that of its
            // real text.
            r.problem(l.number, "empty line inside a question (end it with \"=> X\")");
        } else if (l.text == "# distinct") {
            // Must come before the general '#' test below, which drops ordinary comments. The flag
            // is read by check_wording.
            open->distinct = true;
        } else if (starts_with(l.text, "# allow ")) {
            // May occur several times in a question, each naming one word. Without a word, the
            // stripped line is "# allow" and is passed over as a plain comment.
            open->allowed.push_back(trim(std::string_view(l.text).substr(8)));
        } else if (l.text[0] != '#') {
            std::string line = r.cp437(l.number, l.text);
            // The result is not used: a line that is too long stays in the question, or the checks
            // on the order of the options would report faults that are not there.
            r.fits(l.number, "line", line, 40);
            lines.push_back({l.number, std::move(line)});
        }
    }
    // The end of the file closes an open question in the same way as a new heading does.
    if (open) {
        r.problem(open->line, "question not closed with \"=> X\"");
        close_question(r, *open, lines, "", open->line, out);
    }
}

// One term to a line. Faulty records are stored as well, so that later duplicates are found and
// the number of terms is right; only a line with the wrong number of fields is left out.
void parse_fix(const std::string& file, std::string_view text, Sources& out, Problems& problems) {
    const Reader r{file, problems};
    for (const auto& l : split_lines(text)) {
        if (skipped(l.text)) continue;
        const auto f = split_fields(l.text);
        if (!r.field_count(l.number, f, 2, "TERM|CATEGORY")) continue;
        FixRecord rec;
        rec.term = r.cp437(l.number, f[0]);
        // The letters and the width are tested independently, so a term can be reported for both
        // at once.
        if (r.not_empty(l.number, "term", rec.term)) {
            r.hidden(l.number, "term", rec.term);
            r.fits(l.number, "term", rec.term, 20);
        }
        if (auto c = r.number(l.number, "category", f[1])) {
            // A category outside 0 to 9 is still stored; check_amounts has its own range test
            // before it uses the value as an index.
            if (*c < 0 || *c > 9) r.problem(l.number, "category must be 0 to 9, is " + f[1]);
            rec.category = Num(*c);
        }
        for (const auto& other : out.fix)
            if (other.record.term == rec.term) {
                r.problem(l.number, "duplicate term " + cp437_to_utf8(rec.term) + ", first at " +
                                        where(other.file, other.line));
                break;
            }
        out.fix.push_back({rec, file, l.number});
    }
}

// One person to a line. First names and surnames must be hidden words, while a profession needs
// only capitals and may therefore hold blanks or hyphens.
void parse_bfix2(const std::string& file, std::string_view text, Sources& out, Problems& problems) {
    const Reader r{file, problems};
    for (const auto& l : split_lines(text)) {
        if (skipped(l.text)) continue;
        const auto f = split_fields(l.text);
        if (!r.field_count(l.number, f, 3, "SURNAME|FIRST NAME|PROFESSION")) continue;
        Bfix2Record rec;
        rec.surname = r.cp437(l.number, f[0]);
        rec.first_name = r.cp437(l.number, f[1]);
        rec.profession = r.cp437(l.number, f[2]);
        if (r.not_empty(l.number, "surname", rec.surname) && r.hidden(l.number, "surname", rec.surname))
            r.fits(l.number, "surname", rec.surname, 14);
        if (r.not_empty(l.number, "first name", rec.first_name) && r.hidden(l.number, "first name", rec.first_name))
            r.fits(l.number, "first name", rec.first_name, 14);
        if (r.not_empty(l.number, "profession", rec.profession) && r.capitals(l.number, "profession", rec.profession))
            r.fits(l.number, "profession", rec.profession, 15);
        // Surname and first name together identify a person, so two people may share a surname.
        for (const auto& other : out.bfix2)
            if (other.record.surname == rec.surname && other.record.first_name == rec.first_name) {
                r.problem(l.number, "duplicate person " + cp437_to_utf8(rec.first_name + " " + rec.surname) +
                                        ", first at " + where(other.file, other.line));
                break;
            }
        out.bfix2.push_back({rec, file, l.number});
    }
}

void parse_topics(const std::string& file, std::string_view text, Sources& out, Problems& problems) {
    const Reader r{file, problems};
    std::optional<Topic> open;
    // Does nothing when no topic is open, so it can be called both at the first heading and at the
    // end of an empty file.
    auto close = [&] {
        if (!open) return;
        close_topic(r, *open);
        out.topics.push_back(std::move(*open));
        open.reset();
    };
    for (const auto& l : split_lines(text)) {
        if (skipped(l.text)) continue;
        if (starts_with(l.text, "==")) {
            // The previous topic must be stored before a new one is opened: the assignment below
            // would overwrite it, and the search for duplicates would miss it.
            close();
            open = Topic{};
            open->file = file;
            open->line = l.number;
            open->name.topic = r.cp437(l.number, trim(std::string_view(l.text).substr(2)));
            if (r.not_empty(l.number, "topic name", open->name.topic) &&
                r.capitals(l.number, "topic name", open->name.topic))
                r.fits(l.number, "topic name", open->name.topic, 20);
            // Also finds topics from files read earlier, because all of them gather in `out`.
            for (const auto& other : out.topics)
                if (other.name.topic == open->name.topic) {
                    r.problem(l.number, "duplicate topic " + cp437_to_utf8(open->name.topic) + ", first at " +
                                            where(other.file, other.line));
                    break;
                }
            continue;
        }
        if (!open) {
            r.problem(l.number, "word outside a topic (a topic starts with \"== NAME\")");
            continue;
        }
        read_word(r, l, open->words);
    }
    close();
}

// Works like parse_topics, except that a block has no name: the text behind "==" is ignored, and
// no duplicate blocks are looked for.
void parse_lettrix(const std::string& file, std::string_view text, Sources& out, Problems& problems) {
    const Reader r{file, problems};
    std::optional<Block> open;
    auto close = [&] {
        if (!open) return;
        check_block_size(r, open->line, open->words, "block");
        out.blocks.push_back(std::move(*open));
        open.reset();
    };
    for (const auto& l : split_lines(text)) {
        if (skipped(l.text)) continue;
        if (starts_with(l.text, "==")) {
            close();
            open = Block{{}, file, l.number};
            continue;
        }
        if (!open) {
            r.problem(l.number, "word outside a block (a block starts with \"== BLOCK\")");
            continue;
        }
        read_word(r, l, open->words);
    }
    close();
}

void parse_whoswho(const std::string& file, std::string_view text, Sources& out, Problems& problems) {
    const Reader r{file, problems};
    for (const auto& l : split_lines(text)) {
        if (skipped(l.text)) continue;
        // The first line with five fields wins. A line with the wrong number of fields is reported
        // but not stored, so a later line can still take its place.
        if (!out.headings.empty()) {
            r.problem(l.number, "only one line of headings, first at " +
                                    where(out.headings.front().file, out.headings.front().line));
            continue;
        }
        const auto f = split_fields(l.text);
        if (!r.field_count(l.number, f, 5, "NAME|ATTRIBUTE 1|2|3|4")) continue;
        WhosWhoRecord rec;
        rec.name_heading = r.cp437(l.number, f[0]);
        for (int i = 0; i < 4; ++i) rec.attribute_headings[i] = r.cp437(l.number, f[static_cast<std::size_t>(i) + 1]);
        const std::string* all[] = {&rec.name_heading, &rec.attribute_headings[0], &rec.attribute_headings[1],
                                    &rec.attribute_headings[2], &rec.attribute_headings[3]};
        // Index 0 is the name heading and 1 to 4 are the attribute headings. All may have 15
        // characters except the fourth attribute, which gets 10.
        for (int i = 0; i < 5; ++i)
            if (r.not_empty(l.number, "heading", *all[i])) r.fits(l.number, "heading", *all[i], i < 4 ? 15 : 10);
        out.headings.push_back({rec, file, l.number});
    }
}

void parse_who(const std::string& file, std::string_view text, Sources& out, Problems& problems) {
    const Reader r{file, problems};
    for (const auto& l : split_lines(text)) {
        if (skipped(l.text)) continue;
        const auto f = split_fields(l.text);
        if (!r.field_count(l.number, f, 5, "NAME|ATTRIBUTE 1|2|3|4")) continue;
        WhoRecord rec;
        rec.name = r.cp437(l.number, f[0]);
        for (int i = 0; i < 4; ++i) rec.attributes[i] = r.cp437(l.number, f[static_cast<std::size_t>(i) + 1]);
        const std::string* all[] = {&rec.name, &rec.attributes[0], &rec.attributes[1], &rec.attributes[2],
                                    &rec.attributes[3]};
        const char* what[] = {"name", "attribute 1", "attribute 2", "attribute 3", "attribute 4"};
        // The fourth attribute, index 4, is limited to 5 characters, the others to 15. `what` runs
        // in step with `all`, so both arrays must keep the same order.
        for (int i = 0; i < 5; ++i)
            if (r.not_empty(l.number, what[i], *all[i]) && r.capitals(l.number, what[i], *all[i]))
                r.fits(l.number, what[i], *all[i], i < 4 ? 15 : 5);
        for (const auto& other : out.persons)
            if (other.record.name == rec.name) {
                r.problem(l.number, "duplicate person " + cp437_to_utf8(rec.name) + ", first at " +
                                        where(other.file, other.line));
                break;
            }
        out.persons.push_back({rec, file, l.number});
    }
    if (out.persons.size() < 8)
        r.problem(0, "Who's who needs at least 8 persons, found " + std::to_string(out.persons.size()));
}

// Each line names its record number, so the lines may stand in any order. Numbers 1 to
// kDominoCells are cells, the following kDominoStones numbers are stones, and the two kinds have
// different value ranges.
void parse_domino(const std::string& file, std::string_view text, Sources& out, Problems& problems) {
    const Reader r{file, problems};
    const int last = kDominoCells + kDominoStones;
    for (const auto& l : split_lines(text)) {
        if (skipped(l.text)) continue;
        const auto f = split_fields(l.text);
        if (!r.field_count(l.number, f, 2, "RECORD|VALUE")) continue;
        const auto n = r.number(l.number, "record number", f[0]);
        const auto v = r.number(l.number, "value", f[1]);
        // Both numbers are read before this test, so a line with two bad fields gets two messages.
        if (!n || !v) continue;
        // Unlike a bad value, a bad number drops the entry. compile uses the number as an index
        // into a table of exactly `last` records, so nothing outside 1 to `last` may get into
        // out.domino.
        if (*n < 1 || *n > last) {
            r.problem(l.number, "record number must be 1 to " + std::to_string(last) + ", is " + f[0]);
            continue;
        }
        if (*n <= kDominoCells && (*v < 0 || *v > 999))
            r.problem(l.number, "cell value must be 0 to 999, is " + f[1]);
        if (*n > kDominoCells && (*v < 10 || *v > 99))
            r.problem(l.number, "stone must be two digits 10 to 99 (never 0), is " + f[1]);
        // Of several entries with one number, the first is kept and the others are only reported.
        bool seen = false;
        for (const auto& other : out.domino)
            if (other.record.number == *n) {
                r.problem(l.number, "duplicate record " + f[0] + ", first at " + where(other.file, other.line));
                seen = true;
                break;
            }
        if (!seen) out.domino.push_back({DominoEntry{*n, *v}, file, l.number});
    }
}

namespace {

// Gives nullopt when the file cannot be opened, but an empty string for an empty file;
// load_word_list treats both alike. Binary mode keeps '\r', which split_lines removes.
std::optional<std::string> read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The *.txt files of a folder, by file name.
std::vector<fs::path> text_files(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    // With `ec`, a folder that does not exist gives an empty range instead of an exception.
    // Subfolders are not entered.
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".txt") out.push_back(e.path());
    // The order in which a folder is listed is not defined. Sorting makes the record order, and
    // with it which of two duplicates is called the first, the same on every machine.
    std::sort(out.begin(), out.end());
    return out;
}

using Parser = void (*)(const std::string&, std::string_view, Sources&, Problems&);

// A file that cannot be opened is passed over without a problem. check_amounts is where missing
// content shows up. The parser gets the name relative to `dir`, which keeps messages short.
void parse_file(const fs::path& dir, const std::string& name, Parser parse, Sources& out, Problems& problems) {
    if (const auto text = read_file(dir / name)) parse(name, *text, out, problems);
}

void parse_folder(const fs::path& dir, const std::string& folder, Parser parse, Sources& out, Problems& problems) {
    for (const auto& p : text_files(dir / folder)) parse_file(dir, folder + "/" + p.filename().string(), parse, out, problems);
}

}  // namespace

// The one Sources object passes through all parsers in turn, so duplicates are found across the
// files of a folder. `problems` is appended to, not cleared.
Sources read_sources(const std::string& dir, Problems& problems) {
    Sources s;
    const fs::path d(dir);
    parse_folder(d, "quiz", parse_quiz, s, problems);
    parse_file(d, "fix.txt", parse_fix, s, problems);
    parse_file(d, "bfix2.txt", parse_bfix2, s, problems);
    parse_folder(d, "topics", parse_topics, s, problems);
    parse_folder(d, "lettrix", parse_lettrix, s, problems);
    parse_file(d, "whoswho.txt", parse_whoswho, s, problems);
    parse_file(d, "who.txt", parse_who, s, problems);
    parse_file(d, "domino.txt", parse_domino, s, problems);
    return s;
}

// ---- word list ------------------------------------------------------------

namespace {

// Upper case of a word with ß as SS, as UTF-8; the key of the word list.
std::string word_key(const std::vector<char32_t>& cps) {
    std::string out;
    for (char32_t cp : cps) {
        if (cp == 0xDF) {
            out += "SS";
            continue;
        }
        // Covers a-z and the Latin-1 small letters from à to þ, whose capitals lie 0x20 lower: ü,
        // 0xFC, becomes Ü, 0xDC. The division sign 0xF7 sits in that range but is no letter, and
        // ÿ, 0xFF, is left out because its capital is not 0x20 below it.
        if ((cp >= 'a' && cp <= 'z') || (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)) cp -= 0x20;
        append_utf8(out, cp);
    }
    return out;
}

// The words of a code page 437 text: runs of letters (every byte from 128
// counts as one).
std::vector<std::string> words_of(std::string_view cp437_text) {
    // Digits, blanks, hyphens and other signs end a word, so "UV-LICHT" gives "UV" and "LICHT",
    // and each part is looked up by itself.
    std::vector<std::string> out;
    std::string cur;
    for (char ch : cp437_text) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b >= 128) {
            cur += ch;
        } else if (!cur.empty()) {
            out.push_back(std::move(cur));
            // A moved-from string has no defined content, so it must be cleared before the next
            // word is gathered.
            cur.clear();
        }
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

}  // namespace

// Takes one entry per line and cuts off anything from '#' on, so additions can carry a note. Case
// does not matter and ß equals SS: "Straße" and "STRASSE" give one key. Further calls add to the
// same set.
void WordList::add_lines(std::string_view utf8_text) {
    for (const auto& l : split_lines(utf8_text)) {
        std::string_view w = l.text;
        if (const auto hash = w.find('#'); hash != std::string_view::npos) w = w.substr(0, hash);
        const std::string t = trim(w);
        if (!t.empty()) words_.insert(word_key(code_points(t)));
    }
}

// Converts to Unicode first, so that the same word_key is used for looking up as for filling the
// list; any difference between the two would make words with umlauts fail.
bool WordList::contains(std::string_view cp437_word) const {
    std::vector<char32_t> cps;
    for (char ch : cp437_word) cps.push_back(cp437_to_unicode(static_cast<std::uint8_t>(ch)));
    return words_.count(word_key(cps)) > 0;
}

std::optional<WordList> load_word_list(const std::string& dir, const std::string& system_list, Problems& problems) {
    const auto text = read_file(system_list);
    // An empty list would make check_words report nearly every word, so it counts as missing and
    // gives one problem instead.
    if (!text || text->empty()) {
        problems.push_back({system_list, 0, "the German word list is missing (install the package wngerman)"});
        return std::nullopt;
    }
    WordList list;
    list.add_lines(*text);
    // Additions are merged into the same set, so a lookup does not tell them from the system list.
    // A missing folder just adds nothing.
    for (const auto& p : text_files(fs::path(dir) / "allowed"))
        if (const auto allowed = read_file(p)) list.add_lines(*allowed);
    return list;
}

void check_words(const Sources& s, const WordList& words, Problems& problems) {
    // Single letters are passed over, as they come from splits such as "E-MAIL". The size is the
    // number of letters because the text is in code page 437.
    auto check = [&](const std::string& file, int line, const std::string& text, const char* what) {
        for (const auto& w : words_of(text))
            if (w.size() > 1 && !words.contains(w))
                problems.push_back({file, line, std::string(what) + " " + cp437_to_utf8(w) +
                                                    " is not in the word list (if it is right, add it to allowed/)"});
    };
    // Names of persons, headings and quiz texts are not looked up.
    for (const auto& t : s.fix) check(t.file, t.line, t.record.term, "term");
    for (const auto& p : s.bfix2) check(p.file, p.line, p.record.profession, "profession");
    for (const auto& t : s.topics) {
        check(t.file, t.line, t.name.topic, "topic name word");
        for (const auto& w : t.words) check(w.file, w.line, w.record.word, "word");
    }
    for (const auto& b : s.blocks)
        for (const auto& w : b.words) check(w.file, w.line, w.record.word, "word");
}

// ---- wording --------------------------------------------------------------

namespace {

// A word of a quiz text as the wording rules compare it.
struct Token {
    std::string key;  // upper case, ß as SS (word_key)
    std::size_t letters = 0;
    std::string shown;  // UTF-8 as written
};

// `letters` counts the word as written, where ß is one letter, while the key holds it as SS. The
// key is UTF-8, so its size in bytes is no measure of length.
std::vector<Token> tokens(std::string_view cp437_text) {
    std::vector<Token> out;
    for (const auto& w : words_of(cp437_text)) {
        std::vector<char32_t> cps;
        for (char ch : w) cps.push_back(cp437_to_unicode(static_cast<std::uint8_t>(ch)));
        out.push_back({word_key(cps), cps.size(), cp437_to_utf8(w)});
    }
    return out;
}

constexpr std::size_t kSharedLetters = 5;

// The length of the common beginning of two keys, in letters.
std::size_t common_start(const std::string& a, const std::string& b) {
    // Decodes first, so that an umlaut counts as one letter and two letters that share just their
    // first UTF-8 byte do not count as alike.
    const auto ca = code_points(a), cb = code_points(b);
    std::size_t n = 0;
    while (n < ca.size() && n < cb.size() && ca[n] == cb[n]) ++n;
    return n;
}

// Two words are related if they begin alike for kSharedLetters letters, as GRÜNDER and GRÜNDUNG do
// with GRÜND, or if the shorter stands inside the longer, as FLUSS in NEBENFLUSS. HAUS with its 4
// letters is too short for either, which keeps short syllables from matching by chance.
bool shared(const Token& a, const Token& b) {
    if (common_start(a.key, b.key) >= kSharedLetters) return true;
    const Token& shorter = a.letters <= b.letters ? a : b;
    const Token& longer = a.letters <= b.letters ? b : a;
    return shorter.letters >= kSharedLetters && longer.key.find(shorter.key) != std::string::npos;
}

// A whole text (an option) as one key, case and ß/SS ignored.
std::string text_key(std::string_view cp437_text) {
    std::vector<char32_t> cps;
    for (char ch : trim(cp437_text)) cps.push_back(cp437_to_unicode(static_cast<std::uint8_t>(ch)));
    return word_key(cps);
}

// One is built per question, in the order of s.quiz, so an index found here also names the
// question there.
struct Wording {
    std::vector<Token> question;             // the lines above "(A) "
    std::vector<std::vector<Token>> options; // A .. D, without "(X) "
    std::string answer_key;                  // the right option's text (text_key)
    int right = -1;                          // 0 .. 3; -1 leaves the question out
};

// An option line without its "(X) ". A question with a broken structure is
// kept for the later rules, so the line may be shorter or missing ("").
std::string_view option_text(const std::string& line) {
    // The returned view points into `line`, so the line must outlive it.
    return std::string_view(line).substr(std::min<std::size_t>(4, line.size()));
}

Wording wording_of(const QuizQuestion& q) {
    Wording w;
    const int a = options_line(q.record);
    // Ensures that a question line exists and that the four options lie within the ten lines of
    // the record. Otherwise `right` stays -1 and `options` stays empty.
    if (a < 1 || a + 4 > 10) return w;
    for (int i = 0; i < a; ++i) {
        auto t = tokens(q.record.lines[i]);
        w.question.insert(w.question.end(), t.begin(), t.end());
    }
    for (int k = 0; k < 4; ++k) w.options.push_back(tokens(option_text(q.record.lines[a + k])));
    // Only a valid letter sets `right`, so wherever it is 0 or more, all four options have been
    // filled in and can be indexed.
    if (q.record.answer.size() == 1 && q.record.answer[0] >= 'A' && q.record.answer[0] <= 'D')
        w.right = q.record.answer[0] - 'A';
    if (w.right >= 0) w.answer_key = text_key(option_text(q.record.lines[a + w.right]));
    return w;
}

// The first word of `option` shared with the question, unless allowed.
const Token* shared_with(const std::vector<Token>& option, const std::vector<Token>& question,
                         const std::vector<std::string>& allowed_keys) {
    // An allowed word is ignored on both sides: as a word of the option, and as a word of the
    // question that something in the option resembles. The keys must match completely.
    auto allowed = [&](const Token& t) {
        return std::find(allowed_keys.begin(), allowed_keys.end(), t.key) != allowed_keys.end();
    };
    for (const auto& o : option) {
        if (allowed(o)) continue;
        // The pointer leads into `option`, so it is good only while that vector lives unchanged.
        for (const auto& q : question)
            if (!allowed(q) && shared(o, q)) return &o;
    }
    return nullptr;
}

// The question's words of four letters or more, each once.
std::set<std::string> long_words(const std::vector<Token>& question) {
    // A set, so a word that occurs twice in one question counts once when check_wording adds up
    // how many questions hold it.
    std::set<std::string> out;
    for (const auto& t : question)
        if (t.letters >= 4) out.insert(t.key);
    return out;
}

}  // namespace

// Applies two rules. The right answer must not be the only option that echoes a word of the
// question, and no two questions may have the same right answer and largely the same words. The
// second needs counts over all questions, so it runs after the first loop.
void check_wording(const Sources& s, Problems& problems) {
    std::vector<Wording> all;
    for (const auto& q : s.quiz) {
        all.push_back(wording_of(q));
        // This reference, and give_away below, point into `all` and hold only until the next
        // push_back, so neither may be kept beyond this pass.
        const Wording& w = all.back();
        if (w.right < 0) continue;
        std::vector<std::string> allowed;
        for (const auto& a : q.allowed) allowed.push_back(word_key(code_points(a)));
        const Token* give_away = shared_with(w.options[static_cast<std::size_t>(w.right)], w.question, allowed);
        bool other = false;
        // An echo in a wrong option as well gives nothing away, so one such option is enough to
        // drop the complaint. The loop is skipped when the right answer echoes nothing.
        for (int k = 0; k < 4 && give_away; ++k)
            other = other || (k != w.right && shared_with(w.options[static_cast<std::size_t>(k)], w.question, allowed));
        if (give_away && !other)
            problems.push_back({q.file, q.line, "the right answer shares \"" + give_away->shown +
                                                    "\" with the question and no wrong option does (reword, or "
                                                    "\"# allow " + give_away->shown + "\" in the block)"});
    }
    // Only the words that stand in few questions tell what a question asks;
    // the frame words ("WELCHER", "JAHR", "GEGRÜNDET") stand in many.
    std::vector<std::set<std::string>> words;
    std::map<std::string, std::size_t> questions_with;
    for (const auto& w : all) {
        // Stored for each question, unusable ones included with an empty set, so that `words` and
        // `all` share their indices.
        words.push_back(long_words(w.question));
        for (const auto& k : words.back()) ++questions_with[k];
    }
    // The limit grows with the collection: with 1200 questions one percent is 12, and if
    // kFrameWordMin is no higher, a word found in 13 questions is dropped while one in 12 stays.
    const std::size_t frame = std::max<std::size_t>(kFrameWordMin, all.size() / 100);
    // The count is read before the element is erased, and erase returns the next position, so the
    // iterator stays valid.
    for (auto& set : words)
        for (auto it = set.begin(); it != set.end();) it = questions_with[*it] > frame ? set.erase(it) : std::next(it);
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Only the later question of a pair is tested for `distinct`, so the mark has to stand in
        // the one that the message names.
        if (all[i].answer_key.empty() || s.quiz[i].distinct) continue;
        for (std::size_t j = 0; j < i; ++j) {
            if (all[j].answer_key != all[i].answer_key) continue;
            std::size_t common = 0;
            for (const auto& w : words[i]) common += words[j].count(w);
            // Measures against the smaller set, so a short question contained in a long one is
            // still recognised. With 4 and 6 words and 3 in common, the share is 3 of 4, not 3 of
            // 6.
            const std::size_t fewer = std::min(words[i].size(), words[j].size());
            // common > 0 is needed because a question may have lost all its words as frame words.
            // `fewer` is then 0 and the comparison 0 >= 0 would call any such pair twins.
            if (common > 0 && static_cast<double>(common) >= kTwinShare * static_cast<double>(fewer)) {
                problems.push_back({s.quiz[i].file, s.quiz[i].line,
                                    "likely the same question as " + where(s.quiz[j].file, s.quiz[j].line) +
                                        " (same right answer, mostly the same words; if not, mark it \"# distinct\")"});
                break;
            }
        }
    }
}

// ---- amounts --------------------------------------------------------------

void check_amounts(const Sources& s, const AmountRules& rules, Problems& problems) {
    auto fail = [&](const char* file, std::string message) { problems.push_back({file, 0, std::move(message)}); };
    // Rounds to whole percent for the message: 0.256 gives 26.1, cut to "26%". The comparisons use
    // the exact share.
    auto pct = [](double share) { return std::to_string(static_cast<int>(share * 100 + 0.5)) + "%"; };

    const int questions = static_cast<int>(s.quiz.size());
    if (questions < rules.min_questions)
        fail("quiz", "at least " + std::to_string(rules.min_questions) + " questions needed, found " +
                         std::to_string(questions));
    // Holds only fields that occur, so the minimum per field is not asked of absent ones; the
    // number of fields is tested on its own.
    std::map<std::string, int> per_field;
    // All four letters start at 0, so a letter that is never the right answer still appears with a
    // share of 0 and can fail the minimum.
    std::map<std::string, int> per_letter{{"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}};
    for (const auto& q : s.quiz) {
        ++per_field[q.field];
        // The test comes first because ++ on a map would add a broken answer as a fifth letter.
        // Such questions still count in the total.
        if (per_letter.count(q.record.answer)) ++per_letter[q.record.answer];
    }
    if (static_cast<int>(per_field.size()) < rules.min_quiz_fields)
        fail("quiz", "questions of at least " + std::to_string(rules.min_quiz_fields) + " fields needed, found " +
                         std::to_string(per_field.size()));
    for (const auto& [field, n] : per_field)
        if (n < rules.min_field_questions)
            fail("quiz", "field " + field + " needs at least " + std::to_string(rules.min_field_questions) +
                             " questions, has " + std::to_string(n));
    // Guards the division below; with no questions there are no shares to judge.
    if (questions > 0) {
        for (const auto& [field, n] : per_field)
            if (n > rules.max_field_share * questions)
                fail("quiz", "field " + field + " holds " + std::to_string(n) + " of " + std::to_string(questions) +
                                 " questions, more than " + pct(rules.max_field_share));
        for (const auto& [letter, n] : per_letter) {
            const double share = static_cast<double>(n) / questions;
            if (share < rules.min_letter_share || share > rules.max_letter_share)
                fail("quiz", "right answer " + letter + " in " + pct(share) + " of the questions, should be " +
                                 pct(rules.min_letter_share) + " to " + pct(rules.max_letter_share));
        }
    }

    if (static_cast<int>(s.fix.size()) < rules.min_terms)
        fail("fix.txt", "at least " + std::to_string(rules.min_terms) + " terms needed, found " +
                            std::to_string(s.fix.size()));
    int per_category[10] = {};
    // The range test protects the array, since parse_fix also stores terms whose category it has
    // reported.
    for (const auto& t : s.fix)
        if (const int c = t.record.category.value(); c >= 0 && c <= 9) ++per_category[c];
    for (int c = 0; c < 10; ++c)
        if (per_category[c] < rules.min_terms_per_category)
            fail("fix.txt", "category " + std::to_string(c) + " needs at least " +
                                std::to_string(rules.min_terms_per_category) + " terms, has " +
                                std::to_string(per_category[c]));

    if (static_cast<int>(s.bfix2.size()) != rules.persons_bfix2)
        fail("bfix2.txt", "exactly " + std::to_string(rules.persons_bfix2) + " persons needed, found " +
                              std::to_string(s.bfix2.size()));

    if (static_cast<int>(s.topics.size()) != rules.topics)
        fail("topics", "exactly " + std::to_string(rules.topics) + " topics needed, found " +
                           std::to_string(s.topics.size()));

    if (static_cast<int>(s.blocks.size()) < rules.min_blocks)
        fail("lettrix", "at least " + std::to_string(rules.min_blocks) + " blocks needed, found " +
                            std::to_string(s.blocks.size()));
    for (const auto& b : s.blocks) {
        int short_words = 0;
        for (const auto& w : b.words) short_words += w.record.length.value() <= rules.short_word_length;
        // The share must be exceeded, not just reached: with 20 words and a share of 0.5, 10 short
        // words fail and 11 pass. Empty blocks are left to check_block_size.
        if (!b.words.empty() && short_words <= rules.min_short_word_share * static_cast<double>(b.words.size()))
            problems.push_back({b.file, b.line, "only " + std::to_string(short_words) + " of " +
                                                    std::to_string(b.words.size()) + " words have at most " +
                                                    std::to_string(rules.short_word_length) + " letters"});
    }

    if (static_cast<int>(s.persons.size()) < rules.min_persons)
        fail("who.txt", "at least " + std::to_string(rules.min_persons) + " persons needed, found " +
                            std::to_string(s.persons.size()));
    if (s.headings.empty()) fail("whoswho.txt", "the line of headings is missing");

    // One element more than there are records, so that record numbers from 1 can be used as
    // indices directly.
    std::vector<bool> present(static_cast<std::size_t>(rules.domino_records) + 1, false);
    for (const auto& d : s.domino)
        if (d.record.number >= 1 && d.record.number <= rules.domino_records)
            present[static_cast<std::size_t>(d.record.number)] = true;
    std::string missing;
    // Record 12 may be absent without a message. compile then leaves its place with the starting
    // value of the table.
    for (int n = 1; n <= rules.domino_records; ++n)
        if (!present[static_cast<std::size_t>(n)] && n != 12) missing += " " + std::to_string(n);
    if (!missing.empty()) fail("domino.txt", "records missing:" + missing);
}

// ---- the check as a whole -------------------------------------------------

int run_check(const std::string& dir, const std::string& system_list, const AmountRules& rules,
              std::string& report) {
    // The order of the steps is the order of the report: faults of reading first, amounts last.
    // Lines are appended to `report`, whose earlier text stays.
    Problems problems;
    const Sources sources = read_sources(dir, problems);
    // Without a word list the word check is skipped, but the missing list is itself a problem, so
    // the result is 1 and the other checks still run.
    if (const auto words = load_word_list(dir, system_list, problems)) check_words(sources, *words, problems);
    check_wording(sources, problems);
    check_amounts(sources, rules, problems);
    for (const auto& p : problems) report += p.text() + "\n";
    if (problems.empty()) return 0;
    report += "zdata: " + std::to_string(problems.size()) + " problem(s)\n";
    return 1;
}

// ---- compiling ------------------------------------------------------------

namespace {

// The record type picks the file through R::kFile, so a vector of the wrong type would go to the
// wrong file.
template <class R>
bool write_file(const std::string& out_dir, const std::vector<R>& records, Problems& problems) {
    const DataDir dir{out_dir};
    std::error_code ec;
    // Removing the old file first means that none of its records can remain behind a shorter new
    // list. The error is ignored, as there may be no old file; what counts is whether writing
    // succeeds.
    fs::remove(dir.path(R::kFile), ec);
    const Status st = write_records(dir, records);
    if (!st) problems.push_back({dir.path(R::kFile), 0, "cannot write: " + st.message});
    return st.ok;
}

// Drops the file and line of each record, which serve messages only, and keeps the order.
template <class R>
std::vector<R> plain(const std::vector<Sourced<R>>& v) {
    std::vector<R> out;
    for (const auto& s : v) out.push_back(s.record);
    return out;
}

// The words of a topic or block as exactly kBlockWords records, so that the
// next one starts where the games look for it.
template <class R>
void append_block(std::vector<R>& out, const std::vector<Sourced<R>>& words) {
    // Fills up with R{} when words are missing and cuts off any beyond the limit. Counting from 0,
    // block b therefore starts at record b * kBlockWords, whatever the blocks before it hold.
    for (int k = 0; k < kBlockWords; ++k)
        out.push_back(k < static_cast<int>(words.size()) ? words[static_cast<std::size_t>(k)].record : R{});
}

}  // namespace

// Does not look at problems already in the list and writes faulty records as they are, so the
// caller decides whether the sources are fit to compile. New problems are added only for the
// folder and for files that cannot be written.
bool compile(const Sources& s, const std::string& out_dir, Problems& problems) {
    std::error_code ec;
    fs::create_directories(out_dir, ec);
    if (ec) {
        problems.push_back({out_dir, 0, "cannot create the folder: " + ec.message()});
        return false;
    }
    std::vector<QuizRecord> quiz;
    for (const auto& q : s.quiz) quiz.push_back(q.record);
    std::vector<TrixRecord> trix;
    std::vector<Bfix3Record> bfix3;
    // Both vectors grow in step: the name of topic t is record t of trix, and its words start at
    // record t * kBlockWords of bfix3.
    for (const auto& t : s.topics) {
        trix.push_back(t.name);
        append_block(bfix3, t.words);
    }
    std::vector<LettrixRecord> lettrix;
    for (const auto& b : s.blocks) append_block(lettrix, b.words);
    // Starts with a record for every position, so that numbers without a source line still take up
    // their place and the later ones do not move.
    std::vector<DominoRecord> domino(static_cast<std::size_t>(kDominoCells + kDominoStones),
                                     DominoRecord{Num::literal("")});
    // Record numbers start at 1 and positions at 0. The index is not tested here; it relies on
    // parse_domino storing only numbers within the table.
    for (const auto& d : s.domino) domino[static_cast<std::size_t>(d.record.number) - 1].value = Num(d.record.value);

    CountsRecord counts;
    // The counts come from the same Sources as the files, so they fit them as long as everything
    // is written in one run. block_count counts blocks, not the words in them.
    counts.question_count = Num(static_cast<int>(s.quiz.size()));
    counts.term_count = Num(static_cast<int>(s.fix.size()));
    counts.block_count = Num(static_cast<int>(s.blocks.size()));
    counts.person_count = Num(static_cast<int>(s.persons.size()));

    bool ok = write_file(out_dir, quiz, problems);
    // write_file stands before && ok on purpose: the other way round, one failure would skip all
    // the files after it. This way each file is tried, each failure is reported, and the result is
    // true only if all succeeded.
    ok = write_file(out_dir, plain(s.fix), problems) && ok;
    ok = write_file(out_dir, plain(s.bfix2), problems) && ok;
    ok = write_file(out_dir, trix, problems) && ok;
    ok = write_file(out_dir, bfix3, problems) && ok;
    ok = write_file(out_dir, lettrix, problems) && ok;
    ok = write_file(out_dir, plain(s.headings), problems) && ok;
    ok = write_file(out_dir, plain(s.persons), problems) && ok;
    ok = write_file(out_dir, domino, problems) && ok;
    ok = write_file(out_dir, std::vector<CountsRecord>{counts}, problems) && ok;
    return ok;
}

}  // namespace zb::data
