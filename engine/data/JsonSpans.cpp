/*
 * Finds the byte range of each value in a JSON text, and splices new text into such ranges.
 * ReadJsonSpans has the library parse the whole text first; SpanReader then walks it by recursive
 * descent, its methods sharing one cursor, pos_, and builds a tree of spans. Offsets in the tree
 * and in TextEdits count bytes of the original text, so edits are collected first and applied in
 * one pass; they do not fit the changed text.
 */
#include "engine/data/JsonSpans.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/data/JsonError.h"

namespace engine {

namespace {

// Holds a view of the text, so the text must outlive the reader. The spans it returns carry
// offsets and decoded keys, not views.
class SpanReader {
public:
    explicit SpanReader(std::string_view text) : text_(text) {}

    JsonSpan ReadDocument() {
        JsonSpan root = ReadValue(0);
        SkipSpace();
        if (pos_ != text_.size()) Fail("text after the value");
        return root;
    }

private:
    // Deeper than any file the game writes, and shallow enough for the stack.
    static constexpr int kMaxDepth = 256;

    [[noreturn]] void Fail(const std::string& problem) const {
        throw JsonReadError("byte " + std::to_string(pos_), problem);
    }
    void SkipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    // Leaves pos_ on the character it returns, past any space, so a caller may take pos_ as the
    // start of a token right after the call.
    char Peek() {
        SkipSpace();
        if (pos_ >= text_.size()) Fail("the text ends inside a value");
        return text_[pos_];
    }
    void Expect(char c) {
        if (Peek() != c) Fail(std::string("expected '") + c + "'");
        ++pos_;
    }

    // [begin, end) of a string token starting at pos_.
    void SkipString() {
        // A backslash takes the next byte with it, so an escaped quote does not end the token.
        // That step may pass the end of the text, which the check after the loop catches.
        ++pos_;  // the opening quote
        while (pos_ < text_.size() && text_[pos_] != '"') pos_ += text_[pos_] == '\\' ? 2 : 1;
        if (pos_ >= text_.size()) Fail("the text ends inside a string");
        ++pos_;
    }

    JsonSpan ReadValue(int depth) {
        if (depth > kMaxDepth) Fail("nested too deeply");
        JsonSpan span;
        char c = Peek();
        span.begin = pos_;
        if (c == '{' || c == '[') {
            const bool object = c == '{';
            const char close = object ? '}' : ']';
            span.kind = object ? JsonSpan::Kind::Object : JsonSpan::Kind::Array;
            ++pos_;
            if (Peek() != close) {
                for (;;) {
                    if (object) {
                        if (Peek() != '"') Fail("expected a member's key");
                        size_t keyBegin = pos_;
                        SkipString();
                        size_t keyEnd = pos_;
                        Expect(':');
                        JsonSpan member = ReadValue(depth + 1);
                        member.keyBegin = keyBegin;
                        member.keyEnd = keyEnd;
                        // The key's token is parsed with its quotes, so escapes are decoded and
                        // Member can compare it with a plain name.
                        member.key =
                            nlohmann::json::parse(text_.substr(keyBegin, keyEnd - keyBegin))
                                .get<std::string>();
                        span.children.push_back(std::move(member));
                    } else {
                        span.children.push_back(ReadValue(depth + 1));
                    }
                    if (Peek() == ',') {
                        ++pos_;
                        continue;
                    }
                    break;
                }
            }
            Expect(close);
        } else if (c == '"') {
            SkipString();
        } else {
            // A number, true, false or null runs up to the next delimiter and is not checked here;
            // the library's parse has already judged it.
            while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '}' &&
                   text_[pos_] != ']' && text_[pos_] != ' ' && text_[pos_] != '\n' &&
                   text_[pos_] != '\r' && text_[pos_] != '\t')
                ++pos_;
            if (pos_ == span.begin) Fail("expected a value");
        }
        span.end = pos_;
        return span;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

// Searches in text order and returns the first match. The pointer leads into children, so it lasts
// only as long as this span and its list stay unchanged.
const JsonSpan* JsonSpan::Member(std::string_view name) const {
    if (kind != Kind::Object) return nullptr;
    for (const JsonSpan& child : children)
        if (child.key == name) return &child;
    return nullptr;
}

JsonSpan ReadJsonSpans(std::string_view text) {
    // The full reader judges the text; the span reader then only has to find the values.
    try {
        nlohmann::json parsed = nlohmann::json::parse(text);
        (void)parsed;
    } catch (const nlohmann::json::parse_error& e) {
        throw JsonReadError("$", e.what());
    }
    return SpanReader(text).ReadDocument();
}

void TextEdits::Replace(size_t begin, size_t end, std::string text) {
    if (end < begin) throw std::logic_error("an edit ends before it begins");
    edits_.push_back({begin, end, std::move(text)});
}

std::string TextEdits::ApplyTo(std::string_view text) const {
    std::vector<const Edit*> order;
    // Pointers are sorted rather than the edits, so edits_ keeps its order and ApplyTo can run
    // again.
    for (const Edit& e : edits_) order.push_back(&e);
    std::stable_sort(order.begin(), order.end(),
                     [](const Edit* a, const Edit* b) { return a->begin < b->begin; });
    std::string out;
    size_t at = 0;
    for (const Edit* e : order) {
        // `at` is the end of the last edit in the original text. With "a:1,b:2", replacing [2,3)
        // by "45" and [6,7) by "9" copies "a:", "45", ",b:" and "9". An insert where a replacement
        // begins must be made before it, or its begin lies below `at` and this throws.
        if (e->begin < at || e->end > text.size())
            throw std::logic_error("edits of a text overlap or reach past it");
        out.append(text.substr(at, e->begin - at));
        out += e->text;
        at = e->end;
    }
    out.append(text.substr(at));
    return out;
}

}  // namespace engine
