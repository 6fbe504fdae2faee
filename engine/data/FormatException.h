#pragma once
// A format pattern or format specifier that cannot be used.

#include <stdexcept>
#include <string>

namespace engine {

class FormatException : public std::runtime_error {
public:
    explicit FormatException(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
