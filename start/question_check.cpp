#include <algorithm>
#include <string>
#include <vector>

#include "records/layouts.h"
#include "records/questions.h"
#include "start/setup.h"
#include "toolkit/toolkit.h"

namespace zb {

bool question_file_check(Console& c, const DataDir& dir) {
    new_screen(c, 0, 7, 7, 4);
    draw_box(c, 10, 20, 36, 3);
    c.print_at(11, 22, cp("DIE FRAGEDATEIEN WERDEN ÜBERPRÜFT."));
    c.print_at(13, 22, "       BITTE WARTEN SIE ...");
    c.refresh();  // the waiting screen stands while the file is read
    const int n = read_record<CountsRecord>(dir, 1).question_count;
    if (n <= 0) return true;
    // One pass: the file read once into one buffer, the open questions
    // counted at their mark bytes, the marks set in that same buffer and the
    // buffer written back in one crash-safe replace. Only records that exist
    // are looked at (a count beyond the end of the file must not make the
    // reset append blank questions); a short last record keeps its length.
    // A file that cannot be read is left alone: the hand-over goes on with
    // the questions as they are.
    RecordFile quiz = file_of<QuizRecord>(dir);
    std::string data;
    if (!quiz.read_whole(data)) return true;
    const std::size_t length = QuizRecord::kLength;
    const std::size_t present = std::min<std::size_t>(static_cast<std::size_t>(n), (data.size() + length - 1) / length);
    if (present == 0) return true;
    std::size_t open = 0;
    for (std::size_t i = 0; i < present; ++i) open += data[i * length] == 'N' ? 1 : 0;
    if (open >= 50) return true;
    for (std::size_t i = 0; i < present; ++i) data[i * length] = 'N';
    if (Status st = quiz.replace_all(data); !st) {
        report_write_failure(c, QuizRecord::kFile);
        return false;
    }
    return true;
}

}  // namespace zb
