// Composite formatting with a pattern from data, over arguments of every kind, and each number
// format on its own over extreme values: a pattern that cannot be used is a FormatException,
// and no result is longer than the bound.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/DateTime.h"
#include "engine/data/Format.h"
#include "engine/data/NumberFormat.h"

namespace {

// One enum has registered names and the other has none, so the formatter meets both kinds of
// argument.
enum class Fruit { Apple = 1, Pear = 2 };
ENGINE_ENUM_NAMES(Fruit, Apple, Pear)
enum class Unnamed { A = 7 };

constexpr std::size_t kMaxOutput = 64 * 1024;

// Takes a callable so that the formatting runs inside the try. Only FormatException is swallowed;
// another exception leaves the target and counts as a finding.
template <class F>
void Formats(F&& format) {
    try {
        std::string out = format();
        fuzz::Check(out.size() <= kMaxOutput, "a result is within the bound");
    } catch (const engine::FormatException&) {
    }
}

}  // namespace

// The same bytes are used twice: first as a composite pattern with many arguments, then as the
// format of a single number.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    const std::string_view pattern = fuzz::Text(data, size);
    const engine::DateTime date = engine::DateTime(2024, 3, 5, 7, 8, 9) + engine::TimeSpan(1234567);
    // Five characters in six bytes, since the second one takes two bytes in UTF-8; counting bytes
    // and counting characters give different widths.
    const std::string text = "h\xc3\xa9llo";
    // Sixteen arguments, so indices 0 to 15 are valid: {7} is the text and {9} is Fruit::Pear,
    // while {16} has no argument.
    Formats([&] {
        return engine::Format(pattern, -7, int64_t{-9'000'000'000},
                              uint64_t{18'446'744'073'709'551'615u}, 12.5f, -0.001, true, 'x', text,
                              date, Fruit::Pear, Unnamed::A,
                              std::numeric_limits<double>::quiet_NaN(), -0.0f,
                              std::numeric_limits<int>::min(), 1e308, 5e-324);
    });
    // Called outside Formats, so even a FormatException here is a finding. A pattern may itself be
    // longer than kMaxOutput: one of 100,000 bytes allows a result of 100,000 bytes.
    std::string safe = engine::FormatSafe(pattern, 3, "a", 2.5);
    fuzz::Check(safe.size() <= std::max(kMaxOutput, pattern.size()), "a safe result is bounded");

    // The pattern as one number format.
    const int64_t integers[] = {0, -1, std::numeric_limits<int64_t>::min(),
                                std::numeric_limits<int64_t>::max(), 1234567};
    for (int64_t v : integers) {
        Formats([&] { return engine::FormatInteger(v, 64, pattern); });
        // The cast keeps the low 32 bits: 1234567 stays as it is, and the smallest int64_t becomes
        // 0.
        Formats([&] { return engine::FormatInteger(static_cast<int32_t>(v), 32, pattern); });
    }
    Formats([&] { return engine::FormatUnsigned(std::numeric_limits<uint64_t>::max(), pattern); });
    // Among these, 1.005 is stored slightly below its decimal value, -2.5 is a tie when rounded to
    // a whole number, and 9.2233720368547758e18 is 2^63, one more than int64_t can hold.
    const double reals[] = {0.0,
                            -0.0,
                            1.005,
                            -2.5,
                            1e15,
                            1e-5,
                            std::numeric_limits<double>::max(),
                            -std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(),
                            9.2233720368547758e18,
                            123456789.987654321};
    for (double v : reals) {
        Formats([&] { return engine::FormatFloating(v, false, pattern); });
        // The flag is true for values narrowed to float first, which loses digits:
        // 123456789.987654321 becomes 123456792.
        Formats([&] { return engine::FormatFloating(static_cast<float>(v), true, pattern); });
    }
    return 0;
}
