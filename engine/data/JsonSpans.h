#pragma once
// Where each value of a JSON text sits in it, for tools that change a file in place: they rewrite
// the bytes of the values they change and nothing else, so a file keeps its own layout.
//
//     JsonSpan doc = ReadJsonSpans(text);
//     const JsonSpan* order = doc.Member("order");
//     TextEdits edits;
//     edits.Replace(order->Member("key")->begin, order->Member("key")->end, "45");
//     std::string changed = edits.ApplyTo(text);

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonSpan {
    enum class Kind { Object, Array, Scalar };
    static constexpr size_t npos = std::string_view::npos;

    Kind kind = Kind::Scalar;
    // The value's text: [begin, end).
    size_t begin = 0;
    size_t end = 0;
    // A member's key, decoded, and its text [keyBegin, keyEnd); npos for an array's item.
    std::string key;
    size_t keyBegin = npos;
    size_t keyEnd = npos;
    // An object's members or an array's items, in order.
    std::vector<JsonSpan> children;

    const JsonSpan* Member(std::string_view name) const;
    // Where the member or item starts: its key, or the value of an item.
    size_t Start() const { return keyBegin == npos ? begin : keyBegin; }
};

// Throws JsonReadError for a text that is not one JSON value.
JsonSpan ReadJsonSpans(std::string_view text);

// Replacements in a text, applied together: each names a span of the original text.
class TextEdits {
public:
    void Replace(size_t begin, size_t end, std::string text);
    void Insert(size_t at, std::string text) { Replace(at, at, std::move(text)); }
    bool empty() const { return edits_.empty(); }
    // Inserts at one place keep the order they were made in. Throws std::logic_error for edits
    // that overlap or reach past the text.
    std::string ApplyTo(std::string_view text) const;

private:
    struct Edit {
        size_t begin, end;
        std::string text;
    };
    std::vector<Edit> edits_;
};

}  // namespace engine
