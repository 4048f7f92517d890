// Several files saved as one unit: after a kill or an error at any moment
// the game directory holds the whole old set or the whole new set, never a
// mix (the rally's VELIXE.DAT, SPIELER.DAT and SONDER.DAT; the solo files;
// a high-score list beside the blanked solo files).
//
//   FileSet set(dir);
//   set.put(1, velixe);                 // any layout of layouts.h
//   set.put_all(players);               // records 1 .. size()
//   if (Status st = set.commit(); !st)  // st.file names the file
//       report_write_failure(c, st.file);
//
// A staged file keeps every byte of its current content that no staged
// record covers (so an 18-byte SOLO.DAT head leaves the task number behind
// it as it was), exactly as RecordFile::write does for one file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/fields.h"
#include "records/record_file.h"

namespace zb {

class FileSet {
public:
    explicit FileSet(const DataDir& where) : where_(where) {}

    // Stages record n (from 1) of a file with the given record length.
    void put_raw(const std::string& name, int record_length, int n, std::string_view record);

    template <class R>
    void put(int n, const R& record) { put_raw(R::kFile, R::kLength, n, encode(record)); }

    template <class R>
    void put_all(const std::vector<R>& records) {
        for (std::size_t i = 0; i < records.size(); ++i) put(static_cast<int>(i) + 1, records[i]);
    }

    // Writes every staged file as one commit. A failure before the commit
    // point leaves every old file in place and names the file in
    // Status::file; once the commit point is passed the save has happened
    // and commit() reports success.
    Status commit();

private:
    struct Staged {
        std::string name;
        int length = 0;
        std::vector<std::pair<int, std::string>> records;
    };
    DataDir where_;
    std::vector<Staged> files_;
};

// At the start of every program, before any state file is read: finishes a
// commit that a kill interrupted after its commit point and throws away the
// temporaries of one interrupted before it.
void recover_file_sets(const DataDir& where);

}  // namespace zb
