/*
 * Demangles a type's name through the C++ ABI and, for the short form, cuts off the leading
 * namespaces.
 */
#include "game/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string FullTypeName(std::type_index type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it must be released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // When demangling fails the raw name is returned, so a message still has something to show.
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortTypeName(std::type_index type) {
    std::string full = FullTypeName(type);
    // Drop template arguments' namespaces only at the top level: "a::B<c::D>" -> "B<c::D>".
    int depth = 0;
    size_t cut = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        // The last "::" outside angle brackets wins. In "a::B<c::D>" the one at index 1 sets the
        // cut to 3; the one at index 6 is at depth 1 and is passed over.
        if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') cut = i + 2;
    }
    return full.substr(cut);
}
