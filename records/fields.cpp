/*
 * Cuts or blank-pads text to a field's width and strips the padding again.
 */
#include "records/fields.h"

namespace zb {

std::string fit(std::string_view text, int width) {
    // A negative width would wrap to a huge size_t, so it counts as 0.
    std::string out(text.substr(0, static_cast<std::size_t>(width < 0 ? 0 : width)));
    out.resize(static_cast<std::size_t>(width < 0 ? 0 : width), ' ');
    return out;
}

std::string trim_right(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    return std::string(text.substr(0, end));
}

}  // namespace zb
