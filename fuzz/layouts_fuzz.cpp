// Every record layout on arbitrary record bytes: decoding never fails, a
// whole record written back is the same byte for byte, every number field
// reads as some number, and the question helpers stay inside their record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

#include "records/fields.h"
#include "records/highscores.h"
#include "records/layouts.h"
#include "records/questions.h"

namespace {

template <class R>
R check_layout(std::string_view bytes) {
    R r = zb::decode<R>(bytes);
    const std::string out = zb::encode(r);
    if (out.size() != static_cast<std::size_t>(R::kLength)) std::abort();
    if (bytes.size() >= out.size() && out != bytes.substr(0, out.size())) std::abort();
    r.fields([](int, auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, zb::Num>) {
            const zb::Num again = field.value();
            if (again.value() != field.value()) std::abort();
        }
    });
    return r;
}

template <class... R>
void check_layouts(std::string_view bytes) {
    (check_layout<R>(bytes), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check_layouts<zb::VelixeRecord, zb::PlayerRecord, zb::SonderRecord, zb::SoloRecord, zb::SoloHeadRecord,
                  zb::SoloTaskRecord, zb::CountsRecord, zb::FixRecord, zb::Bfix2Record, zb::TrixRecord,
                  zb::Bfix3Record, zb::LettrixRecord, zb::WhosWhoRecord, zb::WhoRecord, zb::DominoRecord,
                  zb::HighscoreRecord>(bytes);

    const zb::QuizRecord q = check_layout<zb::QuizRecord>(bytes);
    const int line = zb::options_line(q);
    if (line < -1 || line > 9) std::abort();
    for (int width : {0, 1, 14, 15, 40}) {
        const int n = zb::hidden_letter_count(bytes, width);
        if (n < 0 || n > width) std::abort();
    }
    return 0;
}
