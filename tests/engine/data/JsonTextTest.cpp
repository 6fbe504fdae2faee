// The text is written straight out and read in one pass; both must give, byte for byte and
// value for value, what the document library gives: saved texts are compared and read back by
// players' files.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/data/Json.h"

namespace engine {
namespace {

struct Record {
    std::string id;
    int star = 0;
    bool hot = false;
    float speed = 0;
    double weight = 0;
    ENGINE_JSON_FIELDS(Record, id, star, hot, speed, weight)
};

// Only texts, integers and flags of its own: written as one block.
struct Plain {
    std::string id;
    int count = 0;
    bool on = false;
    std::string aMemberNameLongerThanThirtyTwoBytes;
    ENGINE_JSON_FIELDS(Plain, id, count, on, aMemberNameLongerThanThirtyTwoBytes)
};

struct IShape {
    virtual ~IShape() = default;
};
struct Square : IShape {
    int side = 0;
    ENGINE_JSON_FIELDS(Square, side)
};

enum class Colour { Red, Green };
ENGINE_ENUM_NAMES(Colour, Red, Green)

struct Table {
    OrderedMap<std::string, Record> records;
    std::map<int, Colour> colours;
    OrderedMap<Colour, std::vector<bool>> flags;
    std::vector<std::shared_ptr<IShape>> shapes;
    std::vector<std::vector<int64_t>> grid;
    ENGINE_JSON_FIELDS(Table, records, colours, flags, shapes, grid)
};

// A form of its own without a text writer, setting one member twice (the document keeps the
// last value in the first place).
struct Twice {
    int value = 0;
};

}  // namespace

template <>
struct JsonCodec<Twice> {
    static void Write(const Twice& v, Json& out, int) {
        out = Json::object();
        out["v"] = v.value;
        out["w"] = "x";
        out["v"] = v.value + 1;
    }
    static void Read(const Json&, Twice&, const JsonPath&) {}
};

namespace {

template <class T>
std::string Printed(const T& value) {
    return ToJsonValue(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

class JsonText : public testing::Test {
protected:
    void SetUp() override { JsonTypes::Register<Square, IShape>("Test.Square", "Test"); }
};

TEST_F(JsonText, TheWriterPrintsWhatTheDocumentPrints) {
    const std::string texts[] = {
        "",
        "plain",
        "quote\" back\\slash /slash",
        "\b\f\n\r\t",
        std::string("\x00\x01\x1f\x7f", 4),
        "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80",  // two-, three- and four-byte
        "abcdefgh\"ijklmnopqrstuvw\nxyz0123456789\\",  // escapes inside and after whole words
        "a\xff",
        "\xc3",  // cut short at the end
        "a\xe6\x97"
        "b",                 // cut short in the middle
        "\xed\xa0\x80",      // a surrogate
        "\xc0\xaf",          // overlong
        "\xf4\x90\x80\x80",  // past U+10FFFF
        "\x80\x80\xc3\xa9\xff",
    };
    for (const std::string& text : texts) EXPECT_EQ(ToJson(text), Printed(text)) << text;

    const float floats[] = {
        0.0f,        -0.0f, 0.1f,      1e-45f,        3.4028235e38f,
        16777216.0f, 1e21f, 123456.7f, std::nanf(""), -std::numeric_limits<float>::infinity()};
    for (float f : floats) EXPECT_EQ(ToJson(f), Printed(f)) << f;
    const double doubles[] = {0.0,    -0.0, 0.1,   1e300,
                              5e-324, 1e15, 1e16,  123456789012345680.0,
                              1e-7,   2.5,  -1e-5, std::numeric_limits<double>::infinity()};
    for (double d : doubles) EXPECT_EQ(ToJson(d), Printed(d)) << d;
    EXPECT_EQ(ToJson(std::numeric_limits<int64_t>::min()),
              Printed(std::numeric_limits<int64_t>::min()));
    EXPECT_EQ(ToJson(std::numeric_limits<uint64_t>::max()),
              Printed(std::numeric_limits<uint64_t>::max()));
    EXPECT_EQ(ToJson(std::numeric_limits<int>::min()), Printed(std::numeric_limits<int>::min()));

    Table empty;
    EXPECT_EQ(ToJson(empty), Printed(empty));
    Table one;
    one.records["L1"] = {"L1", 3, true, 0.5f, 0.25};
    one.colours[-4] = Colour::Green;
    one.flags[Colour::Red] = {true, false};
    one.shapes = {std::make_shared<Square>(), nullptr};
    one.grid = {{}, {1, -2}};
    EXPECT_EQ(ToJson(one), Printed(one));
    Table many;
    for (int i = 0; i < 300; ++i) {
        std::string id =
            i % 3 ? "Level_" + std::to_string(i) : "L\xc3\xa9vel \"" + std::to_string(i);
        many.records[id] = {id, i % 4, i % 2 == 0, i * 0.1f, i / 7.0};
        many.colours[i * 1000 - 7] = i % 2 ? Colour::Red : Colour::Green;
    }
    EXPECT_EQ(ToJson(many), Printed(many));

    // Roots as pointers and interfaces, and a form without a text writer.
    std::shared_ptr<IShape> shape = std::make_shared<Square>();
    EXPECT_EQ(ToJson(shape), Printed(shape));
    EXPECT_EQ(ToJson(std::shared_ptr<IShape>()), Printed(std::shared_ptr<IShape>()));
    EXPECT_EQ(ToJson(static_cast<const IShape&>(*shape)),
              Printed(static_cast<const IShape&>(*shape)));
    std::vector<Twice> twice(2);
    EXPECT_EQ(ToJson(twice), Printed(twice));
    EXPECT_EQ(ToJson(twice), R"([{"v":1,"w":"x"},{"v":1,"w":"x"}])");

    // Records of plain fields: texts of every length around the word size, with and without
    // bytes that need a look, texts longer than the room made, the extreme integers.
    std::vector<Plain> plain;
    const int64_t counts[] = {
        0, 9, 10, 99, 100, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (int n = 0; n < 40; ++n) {
        std::string text(n, 'x');
        for (int i = 0; i < n; ++i) text[i] = static_cast<char>('a' + i % 26);
        plain.push_back({text, static_cast<int>(counts[n % 8]), n % 2 == 0, text});
        for (const char* odd : {"\"", "\n", "\xc3\xa9", "\xff"}) {
            std::string at = text;
            at.insert(n / 2, odd);
            plain.push_back({at, n, n % 3 == 0, text + odd});
        }
    }
    plain.push_back({std::string(5000, 'q'), 1, true, std::string(3000, '"')});
    EXPECT_EQ(ToJson(plain), Printed(plain));
    for (const Plain& p : plain) ASSERT_EQ(ToJson(p), Printed(p)) << p.id;

    // Random bytes, weighted towards those that need a look.
    std::mt19937 random(11);
    const char alphabet[] = "ab\"\\\n\x01\x7f\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80\xed\xa0\xff";
    for (int i = 0; i < 3000; ++i) {
        std::string text(random() % 24, ' ');
        for (char& c : text) c = alphabet[random() % (sizeof alphabet - 1)];
        ASSERT_EQ(ToJson(text), Printed(text)) << testing::PrintToString(text);
    }
}

// The node kinds and the texts agree all the way down (an unsigned and a signed 5 print alike).
void ExpectSameDocument(const Json& ours, const Json& theirs, const std::string& where) {
    ASSERT_EQ(ours.type(), theirs.type()) << where;
    ASSERT_EQ(ours.dump(), theirs.dump()) << where;
    if (!ours.is_structured()) return;
    for (auto a = ours.begin(), b = theirs.begin(); a != ours.end(); ++a, ++b) {
        if (ours.is_object()) {
            ASSERT_EQ(a.key(), b.key()) << where;
        }
        ExpectSameDocument(*a, *b, where);
    }
}

TEST_F(JsonText, TheReaderReadsWhatTheLibraryReads) {
    std::string deep;
    for (int i = 0; i < 1000; ++i) deep += "[";
    for (int i = 0; i < 1000; ++i) deep += "]";
    const std::string texts[] = {
        R"(["\"\\\/\b\f\n\r\t", "\u0000\u00e9\u65E5\ud83d\ude00", "caf)"
        "\xc3\xa9 \xf0\x9f\x98\x80\x7f"
        R"("])",
        R"([0, -0, 1, -1, 1.5, -1.5e+3, 1E5, 1e-5, 0.1, 18446744073709551615,)"
        R"( 18446744073709551616, -9223372036854775808, -9223372036854775809, 1e-400, 4.9e-324])",
        " \t\r\n{ \"a\" : [ true , false , null ] , \"b\" : { } , \"c\" : [ ] } \n",
        R"({"a":1,"b":2,"a":{"x":[1]},"b":[]})",
        "\xef\xbb\xbf{\"bom\":1}",
        deep,
    };
    for (const std::string& text : texts) {
        JsonSyntaxError error;
        auto ours = TryParseJson(text, error);
        ASSERT_TRUE(ours) << text << ": " << error.problem;
        ExpectSameDocument(*ours, Json::parse(text), text.substr(0, 40));
    }

    // Texts one edit away from a valid one: accepted exactly when the library accepts them,
    // and then read alike.
    const std::string valid =
        R"({"levels":{"L1":{"id":"L1","time":60,"star":-3,"ok":true,"x":null}},)"
        R"("f":[0.5,1e2,"caf\u00e9\n"],"e":{}})";
    const char edits[] = "{}[]\",:\\-+.eE0123456789tfnul \x01\xc3\xa9\xff";
    std::mt19937 random(5);
    for (int i = 0; i < 4000; ++i) {
        std::string text = valid;
        std::size_t at = random() % text.size();
        char c = edits[random() % (sizeof edits - 1)];
        switch (random() % 3) {
            case 0:
                text[at] = c;
                break;
            case 1:
                text.insert(at, 1, c);
                break;
            default:
                text.erase(at, 1);
                break;
        }
        JsonSyntaxError error;
        auto ours = TryParseJson(text, error);
        ASSERT_EQ(ours.has_value(), Json::accept(text)) << text;
        if (ours) ExpectSameDocument(*ours, Json::parse(text), text);
    }
}

}  // namespace
}  // namespace engine
