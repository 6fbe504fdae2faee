/*
 * Parses a JSON text into a Json value by recursive descent, and gives up with false as soon as it
 * meets something it does not take. ReadJsonQuickly runs a one-use Reader, whose Document reads
 * one value and then requires the end of the text. Value chooses by the first byte, and Object and
 * Array call it again for their contents. One cursor moves forward through the text, while
 * unfinished members and elements wait on two stacks that the nested levels share. False covers
 * malformed text as well as nesting or numbers beyond this reader's limits.
 */
#include "engine/data/JsonQuickReader.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/data/Utf8.h"

namespace engine::json_detail {

namespace {

// Deeper documents go to the library's parser, which keeps its own stack.
constexpr int kMaxNesting = 400;
// Objects with more members than this find a repeated name through an index.
constexpr std::size_t kIndexFrom = 16;

// Bytes a string holds as they are: printable ASCII but the quote and the backslash.
constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    // 0x7F counts as plain too, since JSON lets it stand unescaped. Control bytes and those from
    // 0x80 up stay false, so that String stops at them and checks them.
    for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
    return plain;
}();

using MemberList = std::vector<std::pair<const std::string, Json>>;

// The ordered object is a vector of its members underneath: the reader appends to it itself,
// since it alone decides when a name is new.
MemberList& Members(Json& object) {
    // get_ref throws unless the value already holds an object, so callers assign Json::object()
    // first. Appending here bypasses the container's own search for an equal key; Place has
    // already removed repeats.
    return static_cast<MemberList&>(object.get_ref<Json::object_t&>());
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A failed read leaves the depth and both stacks as they were at that moment, so a Reader serves
// one document and is then dropped.
class Reader {
public:
    Reader(const char* begin, const char* end) : p_(begin), end_(end) {}

    bool Document(Json& out) {
        if (!Value(out)) return false;
        SkipSpace();
        // Anything but white space after the value refuses the text: "1 2" fails here, although
        // out already holds 1.
        return p_ == end_;
    }

private:
    void SkipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool Literal(const char* word, std::size_t n) {
        // The length is compared first so that memcmp cannot run past the end of the text. What
        // follows the word is left to the caller: "truex" passes here and fails at the x.
        if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    // On success the cursor stands just past the value, with trailing space unread. On failure out
    // is untouched, because each case assigns it as its last step.
    bool Value(Json& out) {
        SkipSpace();
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
                return Object(out);
            case '[':
                return Array(out);
            case '"': {
                std::string text;
                if (!String(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't':
                if (!Literal("true", 4)) return false;
                out = true;
                return true;
            case 'f':
                if (!Literal("false", 5)) return false;
                out = false;
                return true;
            case 'n':
                if (!Literal("null", 4)) return false;
                out = nullptr;
                return true;
            default:
                return Number(out);
        }
    }

    // Members and elements are gathered on stacks shared by every level, then moved into their
    // container at its size: no container grows (and moves its contents) while it is read.
    bool Object(Json& out) {
        // Objects and arrays count together, which bounds the recursion: the 400th open container
        // is accepted and the 401st is refused.
        if (++depth_ > kMaxNesting) return false;
        ++p_;
        // This object's members are those from base up; below it lie members of enclosing objects
        // still being read. If the outer object has gathered two when its third value opens an
        // object, the inner base is 2, and the stack is back at two before the outer third member
        // is placed.
        const std::size_t base = members_.size();
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> names;
        SkipSpace();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
        } else {
            for (;;) {
                SkipSpace();
                // A comma leads back to this check, so a trailing comma as in {"a":1,} is refused.
                if (p_ == end_ || *p_ != '"') return false;
                std::string name;
                if (!String(name)) return false;
                SkipSpace();
                if (p_ == end_ || *p_ != ':') return false;
                ++p_;
                // The value is read into a local because a nested object pushes onto members_ and
                // may reallocate it, which would invalidate a reference to an element there.
                Json value;
                if (!Value(value)) return false;
                Place(base, names, std::move(name), std::move(value));
                SkipSpace();
                if (p_ == end_) return false;
                if (*p_ == ',') {
                    ++p_;
                    continue;
                }
                if (*p_ != '}') return false;
                ++p_;
                break;
            }
        }
        out = Json::object();
        MemberList& members = Members(out);
        members.reserve(members_.size() - base);
        for (std::size_t i = base; i < members_.size(); ++i)
            members.emplace_back(std::move(members_[i].first), std::move(members_[i].second));
        // Drops the moved-from entries and uncovers the enclosing object's members; the capacity
        // stays for later objects.
        members_.resize(base);
        --depth_;
        return true;
    }

    // A new member at the end, or the value replacing the earlier one of that name in its place.
    void Place(std::size_t base,
               std::unique_ptr<std::unordered_map<std::string, std::size_t>>& names,
               std::string&& name, Json&& value) {
        const std::size_t count = members_.size() - base;
        // The index is built when the 17th member arrives, so small objects cost no hashing. It
        // holds absolute positions in members_, which stay right because nested objects shrink the
        // stack back to where they found it.
        if (!names && count >= kIndexFrom) {
            names = std::make_unique<std::unordered_map<std::string, std::size_t>>();
            for (std::size_t i = base; i < members_.size(); ++i)
                names->emplace(members_[i].first, i);
        }
        if (names) {
            // The position stored is the one the append below will take. The name is copied into
            // the index, since that append moves it away.
            auto [it, added] = names->emplace(name, members_.size());
            if (!added) {
                members_[it->second].second = std::move(value);
                return;
            }
        } else {
            for (std::size_t i = base; i < members_.size(); ++i)
                if (members_[i].first == name) {
                    // The last value wins but the first place is kept: {"a":1,"b":2,"a":3} gives a
                    // as 3, then b as 2.
                    members_[i].second = std::move(value);
                    return;
                }
        }
        members_.emplace_back(std::move(name), std::move(value));
    }

    bool Array(Json& out) {
        if (++depth_ > kMaxNesting) return false;
        ++p_;
        // Works as in Object, on a stack of its own, so elements and members never interleave.
        const std::size_t base = items_.size();
        SkipSpace();
        if (p_ < end_ && *p_ == ']') {
            ++p_;
        } else {
            for (;;) {
                Json value;
                // After a comma a value must follow: in [1,] the bracket reaches Number, which
                // refuses it.
                if (!Value(value)) return false;
                items_.push_back(std::move(value));
                SkipSpace();
                if (p_ == end_) return false;
                if (*p_ == ',') {
                    ++p_;
                    continue;
                }
                if (*p_ != ']') return false;
                ++p_;
                break;
            }
        }
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        items.reserve(items_.size() - base);
        for (std::size_t i = base; i < items_.size(); ++i) items.push_back(std::move(items_[i]));
        items_.resize(base);
        --depth_;
        return true;
    }

    // At the opening quote.
    bool String(std::string& out) {
        ++p_;
        // The start of the bytes not yet copied. Plain bytes and checked UTF-8 sequences just
        // lengthen the run, which is appended whole at an escape or at the closing quote.
        const char* run = p_;
        for (;;) {
            while (p_ < end_ && kPlain[static_cast<unsigned char>(*p_)]) ++p_;
            if (p_ == end_) return false;
            auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.append(run, p_);
                ++p_;
                return true;
            }
            if (c == '\\') {
                // The run must go out before Escape appends its character, or the order would be
                // lost. For ab\ncd this adds ab, then the newline, and cd follows at the closing
                // quote.
                out.append(run, p_);
                if (!Escape(out)) return false;
                run = p_;
                continue;
            }
            if (c < 0x20) return false;
            // The byte is 0x80 or above here, as the lower ones are all handled before. A length
            // of 0 refuses the text; otherwise the whole sequence joins the run.
            std::size_t n = utf8::WellFormedLength(reinterpret_cast<const unsigned char*>(p_),
                                                   reinterpret_cast<const unsigned char*>(end_));
            if (n == 0) return false;
            p_ += n;
        }
    }

    // At the backslash.
    bool Escape(std::string& out) {
        if (end_ - p_ < 2) return false;
        char c = p_[1];
        p_ += 2;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        int unit = Hex4();
        if (unit < 0) return false;
        char32_t code = static_cast<char32_t>(unit);
        // A low surrogate is valid only as the second half of a pair, so one that comes first is
        // refused.
        if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            int low = Hex4();
            // This also catches the -1 that Hex4 returns for missing or bad digits.
            if (low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                   (static_cast<char32_t>(low) - 0xDC00);
        }
        AppendUtf8(out, code);
        return true;
    }

    // Returns 0 to 0xFFFF, or -1 with the cursor unmoved when fewer than four hex digits follow.
    int Hex4() {
        if (end_ - p_ < 4) return -1;
        int value = 0;
        for (int i = 0; i < 4; ++i) {
            int d = HexDigit(p_[i]);
            if (d < 0) return -1;
            value = value * 16 + d;
        }
        p_ += 4;
        return value;
    }

    // Surrogates never arrive here, because Escape joins or refuses them. 0xE9 becomes C3 A9, and
    // 0x1F600 becomes F0 9F 98 80.
    static void AppendUtf8(std::string& out, char32_t c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    void Digits() {
        while (p_ < end_ && IsDigit(*p_)) ++p_;
    }

    // JSON's number grammar; a whole number is a signed integer when negative, an unsigned one
    // otherwise, and a double when it is too large for 64 bits (as the library reads them).
    bool Number(Json& out) {
        // Value sends every byte it does not recognise here, so this is also where a stray
        // character is refused. The start is kept because the grammar is checked first and the
        // same span converted afterwards.
        const char* start = p_;
        bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_) return false;
        // No digit may follow a leading zero: for 01 the cursor stops at the 1, and the caller
        // refuses it.
        if (*p_ == '0')
            ++p_;
        else if (*p_ >= '1' && *p_ <= '9')
            Digits();
        else
            return false;
        bool whole = true;
        if (p_ < end_ && *p_ == '.') {
            ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            Digits();
            whole = false;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            Digits();
            whole = false;
        }
        // 18446744073709551615 still fits the unsigned type; one more fails the conversion and
        // falls through to double. -0 becomes the integer 0 and loses its sign.
        if (whole) {
            if (negative) {
                int64_t v = 0;
                auto r = std::from_chars(start, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    out = v;
                    return true;
                }
            } else {
                uint64_t v = 0;
                auto r = std::from_chars(start, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    out = v;
                    return true;
                }
            }
        }
        // Out of range (overflow or underflow) is the library's to read.
        double v = 0;
        auto r = std::from_chars(start, p_, v);
        if (r.ec != std::errc() || r.ptr != p_) return false;
        out = v;
        return true;
    }

    // The text is borrowed and must outlive the Reader. It needs no terminating null, since reads
    // are checked against end_.
    const char* p_;
    const char* end_;
    int depth_ = 0;
    // Names are not const here, unlike in the finished object, so that they can be moved out
    // rather than copied.
    std::vector<std::pair<std::string, Json>> members_;
    std::vector<Json> items_;
};

}  // namespace

// Use out only when this returns true; an empty text returns false.
bool ReadJsonQuickly(std::string_view text, Json& out) {
    return Reader(text.data(), text.data() + text.size()).Document(out);
}

}  // namespace engine::json_detail
