#pragma once
// Numbers as text in the invariant culture (point as decimal separator, comma as group
// separator). Formats: D<n> (integers), X<n>/x<n> (integers, two's complement of their width),
// N<n> (grouped, n decimals, 2 by default), F<n> (n decimals, 2 by default) and custom patterns
// of "0", "#", ".", ",", "%" and literals ('quoted', \escaped). Rounding is half away from zero,
// applied to the shortest decimal text that reads back as the same value. Throws FormatException
// for a specifier it does not know or that does not fit the value.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// `bits` is 32 or 64: the width X writes a negative value in.
std::string FormatInteger(int64_t value, int bits, std::string_view format);
std::string FormatUnsigned(uint64_t value, std::string_view format);
// `single`: the value is a float, written with as few digits as a float needs.
std::string FormatFloating(double value, bool single, std::string_view format);

// 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
double RoundHalfToEven(double value);
// 2.5 -> 3, -2.5 -> -3.
double RoundHalfAwayFromZero(double value);

}  // namespace engine
