#include "engine/data/JsonWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/data/Utf8.h"

namespace engine {

namespace {

// Bytes copied into a string as they are: printable ASCII but the quote and the backslash.
constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
    return plain;
}();

}  // namespace

JsonWriter::JsonWriter(std::string& out, std::size_t expected) : out_(out) {
    std::size_t used = out_.size();
    out_.resize(used + std::max<std::size_t>(expected, 64));
    at_ = out_.data() + used;
    end_ = out_.data() + out_.size();
}

JsonWriter::JsonWriter(std::string& out, std::size_t expected, Replace) : out_(out) {
    std::size_t room = std::max<std::size_t>(expected, 64);
    // Growing past the buffer would copy what is to be replaced: let it go first.
    if (room > out_.capacity()) out_.clear();
    if (out_.size() < room) out_.resize(room);
    at_ = out_.data();
    end_ = out_.data() + out_.size();
}

void JsonWriter::Finish() {
    out_.resize(static_cast<std::size_t>(at_ - out_.data()));
    at_ = end_ = out_.data() + out_.size();
}

void JsonWriter::Grow(std::size_t n) {
    std::size_t used = static_cast<std::size_t>(at_ - out_.data());
    out_.resize(std::max(out_.size() * 2, used + n));
    at_ = out_.data() + used;
    end_ = out_.data() + out_.size();
}

void JsonWriter::Double(double value) {
    Separate();
    if (!std::isfinite(value)) {
        Put("null", 4);
        return;
    }
    // The library's own shortest form (not always the fewest digits, so not std::to_chars).
    char* o = Room(64);
    at_ = nlohmann::detail::to_chars(o, o + 64, value);
}

void JsonWriter::Value(const Json& value) {
    Separate();
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    Put(text.data(), text.size());
}

JsonWriter::PrintedName::PrintedName(std::string_view name) {
    {
        JsonWriter w(text_);
        w.Key(name);
    }
    size_ = text_.size();
    if (size_ < kBlock) text_.resize(kBlock, ' ');
}

void JsonWriter::QuotedSlow(std::string_view text) {
    const std::size_t start = static_cast<std::size_t>(at_ - out_.data());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    // Room for the text as it is and both quotes; after an escape, again for what is left.
    char* o = Room(text.size() + 2);
    *o++ = '"';
    for (;;) {
        // Eight bytes at a time while none needs a look (the room holds the whole text).
        while (end - p >= 8) {
            uint64_t x = Load8(p);
            if (NeedsLook(x)) break;
            std::memcpy(o, &x, 8);
            p += 8;
            o += 8;
        }
        while (p < end && kPlain[*p]) *o++ = static_cast<char>(*p++);
        if (p == end) break;
        unsigned char c = *p;
        if (c >= 0x80) {
            std::size_t n = utf8::WellFormedLength(p, end);
            if (n == 0) {
                // How the library replaces a broken sequence (and what it reads again after
                // one) is its own: let it print the whole text.
                at_ = out_.data() + start;
                std::string printed =
                    Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
                Put(printed.data(), printed.size());
                return;
            }
            for (std::size_t i = 0; i < n; ++i) *o++ = static_cast<char>(*p++);
            continue;
        }
        at_ = o;
        switch (c) {
            case '"':
                Put("\\\"", 2);
                break;
            case '\\':
                Put("\\\\", 2);
                break;
            case '\b':
                Put("\\b", 2);
                break;
            case '\t':
                Put("\\t", 2);
                break;
            case '\n':
                Put("\\n", 2);
                break;
            case '\f':
                Put("\\f", 2);
                break;
            case '\r':
                Put("\\r", 2);
                break;
            default: {
                static const char hex[] = "0123456789abcdef";
                const char escaped[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
                Put(escaped, sizeof escaped);
                break;
            }
        }
        ++p;
        o = Room(static_cast<std::size_t>(end - p) + 1);
    }
    *o++ = '"';
    at_ = o;
}

}  // namespace engine
