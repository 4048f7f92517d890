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
    RecordFile quiz = file_of<QuizRecord>(dir);
    // Only records that exist are looked at: a count beyond the end of the
    // file must not make the reset append blank questions.
    const int present = std::min(n, quiz.record_count());
    if (present == 0) return true;
    const std::vector<std::string> records = quiz.read_range(1, present);
    int open = 0;
    for (const auto& r : records) open += r[0] == 'N' ? 1 : 0;
    if (open >= 50) return true;
    std::vector<std::pair<int, std::string>> batch;
    for (int i = 0; i < present; ++i) {
        std::string r = records[i];
        r[0] = 'N';
        batch.emplace_back(i + 1, std::move(r));
    }
    if (Status st = quiz.write_batch(batch); !st) {
        report_write_failure(c, QuizRecord::kFile);
        return false;
    }
    return true;
}

}  // namespace zb
