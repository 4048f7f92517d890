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
// it as it was), exactly as RecordFile::write does for one file. Records of
// one file staged with different lengths go into that one file, in the
// order staged (a later record wins where they overlap).
//
// How a commit goes (temporaries are named as in record_file.h):
//  0. the directory's commit lock (replace.h) is taken, waiting a moment
//     for another program's commit; a commit of an earlier writer that
//     passed its point but could not finish its renames is finished now;
//  1. every file of the set is read; the game directory is synced (an
//     earlier record's removal, never synced by itself, is on the disk
//     before copies under the names it lists are made); each file is
//     written to its temporary beside the file it replaces (beside a link's
//     target, for a link), given the old file's mode and owner, and synced;
//     then their directories are synced, so the copies' names are on the
//     disk before anything names them;
//  2. the commit record .zbtmp-<pid>-commit is written in the game
//     directory, naming each temporary and the file it replaces, ending in a
//     line "end", and synced, and the game directory is synced;
//  3. that is the commit point: from here on the save has happened. Each
//     temporary is renamed onto its file, the directories are synced and the
//     record is removed. A failure here is not reported: the record stays,
//     and the next start (or the next commit) finishes the renames from it.
//  4. the lock is released.
// A failure before the commit point removes the temporaries and the record
// and is reported with Status::file naming the file of the set whose step
// failed (the first file of the set for the record, the directory syncs and
// the lock). Two programs saving in one directory therefore go one after
// the other; EBUSY is reported when the other one's commit does not end
// within a moment, or when an earlier commit still cannot be finished (its
// copies must not be overwritten: the new save is not made).
//
// Two files of the set that are one file (one a link to the other) are
// refused (EINVAL, naming the later one) before anything is written.
//
// The staged records stay staged after commit(); a set with nothing staged
// commits nothing.
//
// A directory that refuses new files (EACCES, EPERM), or whose sticky bit
// would refuse a rename over one of the files (seen before the commit
// point: after it the rename could never be made), while every file of the
// set exists and may be written gets the files written in place, one after
// the other, each synced: the documented fallback of record_file.h, which is
// not one unit (a kill during it can leave a mix).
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
    struct Record {
        int length = 0;
        int n = 0;
        std::string bytes;
    };
    struct Staged {
        std::string name;
        std::vector<Record> records;
    };
    DataDir where_;
    std::vector<Staged> files_;
};

// At the start of every program, before any state file is read: finishes a
// commit that a kill interrupted after its commit point (its record is
// whole: every temporary it names was complete before it was written) and
// throws away the temporaries of one interrupted before it (no record, or a
// record cut short). Only this directory's records are looked at. While the
// commit lock is held no commit is under way, so every record is settled,
// also one whose writer's id a new process has got; when the lock cannot be
// had (another program's commit does not end within a moment, or the file
// system has no locks) only records whose writer is gone are. Then the
// other stale temporaries are removed (remove_stale_temporaries). A record
// is outside input: one that names anything but temporaries of its own
// writer beside files the directory's saves replace (a plain file of the
// directory, or the target of one of its links) counts as cut short, so no
// record can move or remove a file elsewhere. Returns how many commits it
// finished.
int recover_file_sets(const DataDir& where);

}  // namespace zb
