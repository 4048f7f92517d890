// The key decoder on arbitrary terminal bytes, whole and split into reads of
// varying size with pauses between some of them. A split without a pause
// must give exactly the keys of the whole input; every key must be a value
// the game knows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/key_decoder.h"

namespace {

std::vector<zb::KeyValue> drain(zb::KeyDecoder& d) {
    std::vector<zb::KeyValue> out;
    while (d.has_key()) out.push_back(d.pop());
    return out;
}

void check_key(const zb::KeyValue& k) {
    const bool plain = k.size() == 1 && k[0] != '\0';
    const bool extended = k.size() == 2 && k[0] == '\0';
    if (!plain && !extended) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte drives the read sizes and pauses; the rest is the input.
    const std::uint8_t plan = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    zb::KeyDecoder whole;
    whole.feed(bytes);
    const std::vector<zb::KeyValue> expected = drain(whole);
    for (const auto& k : expected) check_key(k);

    zb::KeyDecoder split;
    std::vector<zb::KeyValue> got;
    std::size_t at = 0;
    for (unsigned step = 0; at < bytes.size(); ++step) {
        const std::size_t n = 1 + ((plan >> (step % 4)) & 7u) + (step % 3);
        split.feed(bytes.substr(at, n));
        at += n;
        for (auto& k : drain(split)) got.push_back(std::move(k));
    }
    if (got != expected) std::abort();

    // With pauses: no exact expectation, but only valid keys and nothing left over.
    zb::KeyDecoder paused;
    at = 0;
    for (unsigned step = 0; at < bytes.size(); ++step) {
        const std::size_t n = 1 + ((plan >> (step % 3)) & 3u);
        paused.feed(bytes.substr(at, n));
        at += n;
        if ((plan >> (step % 8)) & 1u) paused.timeout();
        for (const auto& k : drain(paused)) check_key(k);
    }
    paused.timeout();
    for (const auto& k : drain(paused)) check_key(k);
    if (paused.incomplete()) std::abort();
    return 0;
}
