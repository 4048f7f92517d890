#include "records/file_set.h"

namespace zb {

void FileSet::put_raw(const std::string& name, int record_length, int n, std::string_view record) {
    for (auto& f : files_) {
        if (f.name == name && f.length == record_length) {
            f.records.emplace_back(n, std::string(record));
            return;
        }
    }
    files_.push_back(Staged{name, record_length, {{n, std::string(record)}}});
}

// First version: one replace per file, in staging order. Not yet one unit
// across files; the commit record and recovery replace this.
Status FileSet::commit() {
    for (const auto& f : files_) {
        Status st = RecordFile(where_, f.name, f.length).write_batch(f.records);
        if (!st) {
            st.file = f.name;
            return st;
        }
    }
    return {};
}

void recover_file_sets(const DataDir&) {}

}  // namespace zb
