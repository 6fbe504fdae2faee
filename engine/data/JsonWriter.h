#pragma once
// Compact JSON text written as it goes, without a document in between. What it writes is what
// the document library prints for the same values (dump(-1, ' ', false, replace)): the same
// escaping (text that is not UTF-8 gets replacement characters), the same shortest form of
// numbers; saved texts depend on that, byte for byte.
//
//     JsonWriter w(text);
//     w.BeginObject();
//     w.Key("star");
//     w.Integer(3);
//     w.EndObject();                  // {"star":3}
//
// The caller keeps the shape right (a key before each member's value, every container closed).

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

class JsonWriter {
public:
    // Appends to `out`; what was written is in `out` once Finish() is called or the writer is
    // gone. `expected` is room made at once for what is to come.
    explicit JsonWriter(std::string& out, std::size_t expected = 0);
    // Writes over `out` from its start instead: what it held is replaced, and its length so far
    // is room already made (a text written again and again keeps its buffer, and what the
    // buffer holds is not cleared first).
    struct Replace {};
    JsonWriter(std::string& out, std::size_t expected, Replace);
    ~JsonWriter() { Finish(); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;
    void Finish();

    void Null() { Put(Start(4), "null", 4); }
    void Bool(bool value) {
        if (value)
            Put(Start(4), "true", 4);
        else
            Put(Start(5), "false", 5);
    }
    void Integer(int64_t value) {
        char* o = Start(24);
        at_ = std::to_chars(o, o + 24, value).ptr;
    }
    void Unsigned(uint64_t value) {
        char* o = Start(24);
        at_ = std::to_chars(o, o + 24, value).ptr;
    }
    // Non-finite values print as null, as the library prints them.
    void Double(double value);
    void String(std::string_view text) {
        Separate();
        Quoted(text);
    }
    // A finished document, printed by the library itself.
    void Value(const Json& value);

    void BeginObject() { Open('{'); }
    void Key(std::string_view name) {
        Separate();
        Quoted(name);
        Put(':');
        comma_ = false;
    }
    // A key already printed by KeyText (a member name written many times is printed once).
    void PrintedKey(std::string_view text) {
        Put(Start(text.size()), text.data(), text.size());
        comma_ = false;
    }
    static std::string KeyText(std::string_view name);
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

private:
    // Room for n more bytes at at_.
    char* Room(std::size_t n) {
        if (static_cast<std::size_t>(end_ - at_) < n) Grow(n);
        return at_;
    }
    void Grow(std::size_t n);
    void Put(char c) { *Room(1) = c, ++at_; }
    void Put(const char* text, std::size_t n) { Put(Room(n), text, n); }
    // n bytes at o, which has room for them.
    void Put(char* o, const char* text, std::size_t n) {
        std::memcpy(o, text, n);
        at_ = o + n;
    }
    // Room for a value (or key) of up to n bytes, after the comma it needs: one check for both.
    char* Start(std::size_t n) {
        char* o = Room(n + 1);
        if (comma_) *o++ = ',';
        comma_ = true;
        return o;
    }
    void Open(char bracket) {
        Separate();
        Put(bracket);
        comma_ = false;
    }
    void Close(char bracket) {
        Put(bracket);
        comma_ = true;
    }
    // A comma goes before the next value or key unless a container has just opened or a key
    // has just been written.
    void Separate() {
        if (comma_) Put(',');
        comma_ = true;
    }
    void Quoted(std::string_view text);

    // The text is written into out_ grown past its end; Finish cuts it to what was written.
    std::string& out_;
    char* at_ = nullptr;
    char* end_ = nullptr;
    bool comma_ = false;
};

}  // namespace engine
