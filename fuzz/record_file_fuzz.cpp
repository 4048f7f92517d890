// The record file reader on arbitrary file contents and record lengths, and
// a write of one record into such a file: reading never fails, a record
// comes back as written, and every other byte of the file stays.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/no_sync_ops.h"
#include "records/record_file.h"

namespace {

const zb::DataDir& fuzz_dir() {
    static zb::fuzz::NoSyncOps ops;
    static const zb::DataDir dir = [] {
        char tmpl[] = "/tmp/zorbenta-fuzz-XXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        return zb::DataDir{tmpl, &ops};
    }();
    return dir;
}

void put_file(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) std::abort();
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    ::close(fd);
}

// The record as the file should give it: its bytes, blank-padded; all
// blanks outside the file.
std::string expected_record(std::string_view content, int n, int length) {
    std::string r;
    const std::size_t at = static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(length);
    if (n >= 1 && at < content.size()) r = content.substr(at, static_cast<std::size_t>(length));
    r.resize(static_cast<std::size_t>(length), ' ');
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    // Two bytes choose the record length and the record to write; the rest is the file.
    const int length = 1 + data[0] % 128;
    const int n = data[1] % 40 - 3;  // below 1 as well
    const std::string_view content(reinterpret_cast<const char*>(data + 2), size - 2);
    const zb::DataDir& dir = fuzz_dir();
    put_file(dir.path("F.DAT"), content);

    const zb::RecordFile file(dir, "F.DAT", length);
    if (file.read_all() != content) std::abort();
    const auto len = static_cast<std::size_t>(length);
    if (static_cast<std::size_t>(file.record_count()) != (content.size() + len - 1) / len) std::abort();
    for (int k : {n, 1, file.record_count(), file.record_count() + 1})
        if (file.read(k) != expected_record(content, k, length)) std::abort();
    const auto range = file.read_range(n, 5);
    if (range.size() != 5) std::abort();
    for (int i = 0; i < 5; ++i)
        if (range[static_cast<std::size_t>(i)] != expected_record(content, n + i, length)) std::abort();

    if (n < 1) return 0;
    const std::string record(content.substr(0, std::min(len, content.size())));
    if (!file.write(n, record)) std::abort();
    // The gap up to the record blank, the record padded, the rest as it was.
    std::string expected(content);
    const std::size_t at = static_cast<std::size_t>(n - 1) * len;
    if (expected.size() < at + len) expected.resize(at + len, ' ');
    std::string padded = record;
    padded.resize(len, ' ');
    expected.replace(at, len, padded);
    if (file.read_all() != expected) std::abort();
    return 0;
}
