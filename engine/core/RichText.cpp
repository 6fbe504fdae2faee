#include "engine/core/RichText.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

constexpr std::array<std::string_view, 6> kTagNames{"b", "i", "size", "color", "material", "quad"};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

// The length of the tag starting at text[0] == '<', or 0 when it is not a known tag.
size_t TagLength(std::string_view text) {
    size_t close = text.find('>');
    if (close == std::string_view::npos) return 0;
    std::string_view inner = text.substr(1, close - 1);
    bool closing = !inner.empty() && inner.front() == '/';
    if (closing) inner.remove_prefix(1);
    // The name ends at its value ("size=40") or its attributes ("quad material=1 x=0").
    std::string_view name = inner.substr(0, inner.find_first_of("= "));
    // A closing tag has no value; an opening tag's value runs to the '>'.
    if (closing && name.size() != inner.size()) return 0;
    for (std::string_view known : kTagNames)
        if (SameName(name, known)) return close + 1;
    return 0;
}

}  // namespace

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<')
            if (size_t n = TagLength(text.substr(i))) {
                i += n;
                continue;
            }
        out += text[i++];
    }
    return out;
}

}  // namespace engine
