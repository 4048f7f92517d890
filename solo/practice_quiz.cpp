#include <algorithm>
#include <optional>
#include <string>

#include "records/draws.h"
#include "records/questions.h"
#include "solo/solo.h"
#include "toolkit/toolkit.h"

namespace zb {

namespace {

constexpr int kQuestions = 10;

void blank_question_area(Console& c) {
    c.set_color(0, 7);
    for (int row = 9; row <= 20; ++row) c.print_at(row, 22, std::string(40, ' '));
}

// The next question that is not marked "J", drawn over the records 1 ..
// question_count as the rally's quiz draws it: a record the count names
// but the file does not hold counts as used and is drawn again, so no
// question is ever shown blank. When every record in use is marked, all
// their marks are opened again, as the start program's check does, and the
// draw goes on. There is none with no question at all (count 0, a missing
// or empty file), when the opened marks cannot be written
// (`reopen_failed`), and after kMaxTries draws (a broken random source).
std::optional<Drawn<QuizRecord>> next_question(Console& c, const DataDir& dir, int question_count,
                                               bool& reopen_failed) {
    const RecordFile quiz = file_of<QuizRecord>(dir);
    const int present = std::min(question_count, quiz.record_count());
    if (present < 1) return std::nullopt;
    std::vector<std::string> raw = quiz.read_range(1, present);
    const auto is_free = [](const std::string& r) { return r[0] != 'J'; };
    if (std::none_of(raw.begin(), raw.end(), is_free)) {
        std::vector<std::pair<int, std::string>> reopened;
        for (int i = 1; i <= present; ++i) {
            std::string& r = raw[static_cast<std::size_t>(i - 1)];
            r[0] = 'N';
            reopened.emplace_back(i, r);
        }
        if (!quiz.write_batch(reopened)) {
            reopen_failed = true;
            return std::nullopt;
        }
    }
    for (int tries = 0; tries < kMaxTries; ++tries) {
        const int n = draw_number(c, question_count).value_or(0);
        if (n >= 1 && n <= present && is_free(raw[static_cast<std::size_t>(n - 1)]))
            return Drawn<QuizRecord>{n, decode<QuizRecord>(raw[static_cast<std::size_t>(n - 1)])};
    }
    return std::nullopt;
}

// A to D, a to d taken as capitals; every other key beeps and is waited
// past.
char answer_key(Console& c) {
    for (;;) {
        const KeyValue k = wait_key(c);
        if (k.size() == 1) {
            const char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(k[0])));
            if (ch >= 'A' && ch <= 'D') return ch;
        }
        c.beep();
    }
}

}  // namespace

int practice_quiz(Console& c, SoloState& s) {
    c.set_color(0, 4);
    c.clear_screen();
    c.set_color(0, 7);
    draw_box(c, 3, 11, 19, 1);
    draw_box(c, 3, 35, 10, 1);
    draw_box(c, 3, 50, 20, 1);
    draw_box(c, 8, 20, 42, 12);
    c.print_at(4, 12, "Q U I Z F R A G E N");
    c.print_at(4, 36, "FRAGE   1");
    c.print_at(4, 55, "PUNKTE     0");
    int points = 0;
    for (int q = 1; q <= kQuestions; ++q) {
        c.set_color(0, 7);
        c.move_cursor(4, 36);
        c.print_pattern("FRAGE   ##", {q});
        bool reopen_failed = false;
        const auto drawn = next_question(c, s.dir, s.counts.question_count, reopen_failed);
        if (!drawn) {
            // Nothing to ask: say why and end the quiz with what it has.
            if (reopen_failed) {
                c.print_at(12, 22, "   DIE DATEI QUIZ.DAT KANN NICHT");
                c.print_at(13, 22, "   GESCHRIEBEN WERDEN.");
            } else {
                c.print_at(12, 22, "   ES SIND KEINE QUIZFRAGEN DA.");
            }
            c.print_at(14, 22, cp("   BITTE TASTE DRÜCKEN ..."));
            wait_key(c);
            blank_question_area(c);
            break;
        }
        for (int line = 0; line < 10; ++line) c.print_at(9 + line, 22, fit(drawn->record.lines[line], 40));
        c.set_color(7, 0);
        c.print_at(20, 22, " IHRE ANTWORT BITTE:  < > ");
        const char key = answer_key(c);
        if (std::string(1, key) == drawn->record.answer) {
            c.print_at(20, 22, " DIE ANTWORT IST RICHTIG.");
            points += 200;
            // The mark only keeps the question from coming again; a mark
            // that cannot be written costs nothing else.
            (void)file_of<QuizRecord>(s.dir).write_in_place(drawn->number, 0, "J");
        } else {
            c.print_at(20, 22, " DIE ANTWORT IST LEIDER FALSCH.");
        }
        c.set_color(0, 7);
        c.move_cursor(4, 55);
        c.print_pattern("PUNKTE  ####", {points});
        wait_key(c);
        blank_question_area(c);
    }
    c.set_color(7, 0);
    draw_box(c, 12, 18, 46, 3);
    c.move_cursor(14, 20);
    c.print("GRATULIERE, SIE HABEN ");
    c.print_number(points);
    c.print(" PUNKTE ERZIELT. ");
    wait_key(c);
    return points;
}

}  // namespace zb
