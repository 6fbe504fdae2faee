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

#include <algorithm>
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
        at_ = PutInteger(o, value);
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
    // A member name printed once, for a name written many times (each record's): it is copied
    // as one block of a fixed size where it fits in one.
    class PrintedName {
    public:
        explicit PrintedName(std::string_view name);
        std::string_view Text() const { return {text_.data(), size_}; }

    private:
        friend class JsonWriter;
        static constexpr std::size_t kBlock = 32;
        std::string text_;  // `"name":`, padded to at least kBlock bytes
        std::size_t size_ = 0;
    };
    void Key(const PrintedName& name) {
        if (name.size_ <= PrintedName::kBlock) {
            char* o = Start(PrintedName::kBlock);
            std::memcpy(o, name.text_.data(), PrintedName::kBlock);
            at_ = o + name.size_;
        } else {
            Put(Start(name.size_), name.text_.data(), name.size_);
        }
        comma_ = false;
    }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    // Keys and small values written in a run (a record's plain members) with one check of the
    // room for the whole run, not one per key and value. `room` covers every key and number in
    // the run (KeyRoom, kNumberRoom, kFlagRoom each); each text makes room for itself. What is
    // written is the same as the writer's own calls write.
    class Block {
    public:
        // Each with the comma it may need.
        static constexpr std::size_t kNumberRoom = 25;
        static constexpr std::size_t kFlagRoom = 9;
        static std::size_t KeyRoom(const PrintedName& name) {
            return 1 + std::max(name.size_, PrintedName::kBlock);
        }

        Block(JsonWriter& w, std::size_t room)
            : w_(w), o_(w.Room(room)), room_(room), comma_(w.comma_) {}
        ~Block() {
            w_.at_ = o_;
            w_.comma_ = comma_;
        }
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;

        void Key(const PrintedName& name) {
            if (comma_) *o_++ = ',';
            if (name.size_ <= PrintedName::kBlock)
                std::memcpy(o_, name.text_.data(), PrintedName::kBlock);
            else
                std::memcpy(o_, name.text_.data(), name.size_);
            o_ += name.size_;
            comma_ = false;
        }
        void Integer(int64_t value) {
            if (comma_) *o_++ = ',';
            o_ = JsonWriter::PutInteger(o_, value);
            comma_ = true;
        }
        void Bool(bool value) {
            static constexpr char kWords[2][8] = {"false", "true"};
            if (comma_) *o_++ = ',';
            std::memcpy(o_, kWords[value], 8);
            o_ += value ? 4 : 5;
            comma_ = true;
        }
        void String(std::string_view text) {
            if (comma_) *o_++ = ',';
            comma_ = true;
            // Room for the text and its quotes, keeping the run's room after it.
            if (static_cast<std::size_t>(w_.end_ - o_) < text.size() + 2 + room_) {
                w_.at_ = o_;
                o_ = w_.Room(text.size() + 2 + room_);
            }
            if (char* e = QuotePlain(o_, text)) {
                o_ = e;
                return;
            }
            w_.at_ = o_;
            w_.QuotedSlow(text);
            o_ = w_.Room(room_);
        }

    private:
        JsonWriter& w_;
        char* o_;
        std::size_t room_;
        bool comma_;
    };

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
    void Quoted(std::string_view text) {
        char* o = Room(text.size() + 2);
        if (char* e = QuotePlain(o, text))
            at_ = e;
        else
            QuotedSlow(text);
    }
    // The text quoted at o, which has room for it and its quotes, when none of its bytes needs
    // an escape or a look at its UTF-8; else null (what it wrote there does not count).
    static char* QuotePlain(char* o, std::string_view text) {
        const auto* p = reinterpret_cast<const unsigned char*>(text.data());
        const std::size_t n = text.size();
        *o++ = '"';
        if (n >= 8) {
            // Eight bytes at a time, the last eight ending at the text's end (over bytes
            // copied already).
            const unsigned char* end = p + n;
            for (; end - p > 8; p += 8, o += 8) {
                uint64_t x = Load8(p);
                if (NeedsLook(x)) return nullptr;
                std::memcpy(o, &x, 8);
            }
            uint64_t x = Load8(end - 8);
            if (NeedsLook(x)) return nullptr;
            std::memcpy(o + (end - p) - 8, &x, 8);
            o += end - p;
        } else {
            // Fewer bytes: checked as one word filled up with spaces.
            uint64_t x = 0x2020202020202020ull;
            for (std::size_t i = 0; i < n; ++i) x = (x << 8) | p[i];
            if (NeedsLook(x)) return nullptr;
            for (std::size_t i = 0; i < n; ++i) o[i] = static_cast<char>(p[i]);
            o += n;
        }
        *o++ = '"';
        return o;
    }
    // Whether any of the eight bytes is a control character, a quote, a backslash or not ASCII.
    static constexpr bool NeedsLook(uint64_t x) {
        constexpr uint64_t ones = 0x0101010101010101ull;
        constexpr uint64_t highs = 0x8080808080808080ull;
        auto zeroByte = [](uint64_t v) { return (v - ones) & ~v & highs; };
        uint64_t below20 = (x - ones * 0x20) & ~x & highs;
        return ((below20 | zeroByte(x ^ (ones * '"')) | zeroByte(x ^ (ones * '\\'))) |
                (x & highs)) != 0;
    }
    static uint64_t Load8(const unsigned char* p) {
        uint64_t x;
        std::memcpy(&x, p, 8);
        return x;
    }
    // Quoted for a text with bytes that need a look.
    void QuotedSlow(std::string_view text);
    // The number at o, which has room for 24 bytes.
    static char* PutInteger(char* o, int64_t value) {
        // Most saved numbers are small (stars, counts, seconds): no call for those.
        if (static_cast<uint64_t>(value) < 100) {
            const auto v = static_cast<unsigned>(value);
            if (v < 10) {
                o[0] = static_cast<char>('0' + v);
                return o + 1;
            }
            o[0] = static_cast<char>('0' + v / 10);
            o[1] = static_cast<char>('0' + v % 10);
            return o + 2;
        }
        return std::to_chars(o, o + 24, value).ptr;
    }

    // The text is written into out_ grown past its end; Finish cuts it to what was written.
    std::string& out_;
    char* at_ = nullptr;
    char* end_ = nullptr;
    bool comma_ = false;
};

}  // namespace engine
