// Fields of fixed-width records and the typed access to whole files.
//
// A text field holds its text left-aligned, blank-padded and cut to its
// width. A number field holds plain number text (" 2") or a literal digit
// string written as given ("2000"), blank-padded; it reads back with spaces
// ignored, blank or non-numeric text as 0.
//
// A layout is a struct with `kFile`, `kLength` and a `fields(f)` member that
// calls f(width, member) for each field in file order; encode/decode and the
// file access below work for every such struct.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/record_file.h"
#include "toolkit/console.h"

namespace zb {

// A number field's value together with its text. The text read from a file
// is kept as it was, so a record read and written back stays the same byte
// for byte; assigning a number gives plain number text.
class Num {
public:
    Num(int value = 0) : text_(plain_number(value)) {}  // NOLINT: a number is a Num
    static Num literal(std::string text) {
        Num n;
        n.text_ = std::move(text);
        return n;
    }
    int value() const { return read_number_text(text_); }
    operator int() const { return value(); }  // NOLINT
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Text of `width` bytes: cut or padded with blanks.
std::string fit(std::string_view text, int width);
// A text field's content without its trailing blanks.
std::string trim_right(std::string_view text);

namespace detail {
inline void put(std::string& out, int width, const std::string& text) { out += fit(text, width); }
inline void put(std::string& out, int width, const Num& n) { out += fit(n.text(), width); }
inline void get(std::string_view field, std::string& text) { text = trim_right(field); }
inline void get(std::string_view field, Num& n) { n = Num::literal(trim_right(field)); }
}  // namespace detail

template <class R>
std::string encode(const R& record) {
    std::string out;
    const_cast<R&>(record).fields([&](int width, auto& field) { detail::put(out, width, field); });
    out.resize(static_cast<std::size_t>(R::kLength), ' ');
    return out;
}

template <class R>
R decode(std::string_view bytes) {
    R r{};
    std::size_t at = 0;
    r.fields([&](int width, auto& field) {
        const std::string_view part =
            at < bytes.size() ? bytes.substr(at, static_cast<std::size_t>(width)) : std::string_view();
        detail::get(part, field);
        at += static_cast<std::size_t>(width);
    });
    return r;
}

template <class R>
RecordFile file_of(const DataDir& dir) {
    return RecordFile(dir, R::kFile, R::kLength);
}

// Record n of the layout's file; a missing record reads blank (numbers 0).
template <class R>
R read_record(const DataDir& dir, int n) {
    return decode<R>(file_of<R>(dir).read(n));
}

// Records first .. first + count - 1 in one pass.
template <class R>
std::vector<R> read_records(const DataDir& dir, int first, int count) {
    std::vector<R> out;
    for (const auto& raw : file_of<R>(dir).read_range(first, count)) out.push_back(decode<R>(raw));
    return out;
}

template <class R>
Status write_record(const DataDir& dir, int n, const R& record) {
    return file_of<R>(dir).write(n, encode(record));
}

// Records 1 .. size() in one atomic replace; bytes after them are kept.
template <class R>
Status write_records(const DataDir& dir, const std::vector<R>& records) {
    std::vector<std::pair<int, std::string>> batch;
    for (std::size_t i = 0; i < records.size(); ++i) batch.emplace_back(static_cast<int>(i) + 1, encode(records[i]));
    return file_of<R>(dir).write_batch(batch);
}

}  // namespace zb
