/*
 * Turns a class name as spelled in C++ into the form files use: "::Flow :: Tap" becomes
 * ".Flow.Tap", then "Flow.Tap".
 */
#include "engine/assets/Reflection.h"

namespace engine::detail {

std::string FileTypeName(const char* spelled) {
    std::string out;
    for (const char* p = spelled; *p; ++p) {
        if (*p == ' ') continue;
        if (p[0] == ':' && p[1] == ':') {
            out += '.';
            ++p;
        } else {
            out += *p;
        }
    }
    if (!out.empty() && out.front() == '.') out.erase(0, 1);  // "::Name"
    return out;
}

}  // namespace engine::detail
