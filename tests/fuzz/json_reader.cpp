// The JSON reader with "$type": a document of every kind of member, classes named by "$type"
// among them. What reads must write, and what is written must read back to the same text.

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "FuzzSupport.h"
#include "engine/data/Json.h"  // before JsonTypes.h, which cannot stand first
#include "engine/data/JsonTypes.h"
#include "engine/data/OrderedMap.h"

namespace {

// Serves both as a plain value and as a map key in Document, so its names must be read in either
// place.
enum class Colour { Red, Green, Blue };
ENGINE_ENUM_NAMES(Colour, Red, Green, Blue)

struct Shape {
    // Makes Shape polymorphic, so a Circle or Group held through a Shape pointer keeps its own
    // type at run time and is destroyed correctly.
    virtual ~Shape() = default;
    std::string name;
    static void DescribeJson(engine::JsonMembers<Shape>& m) { m.Field("name", &Shape::name); }
};
struct Circle : Shape {
    float radius = 1;
    static void DescribeJson(engine::JsonMembers<Circle>& m) {
        // Base brings in the members Shape describes; without it a circle's name would not be part
        // of its description.
        m.Base<Shape>().Field("radius", &Circle::radius);
    }
};
struct Group : Shape {
    // A child may itself be a Group, so the input decides how deep the nesting goes.
    std::vector<std::shared_ptr<Shape>> children;
    Colour colour = Colour::Green;
    static void DescribeJson(engine::JsonMembers<Group>& m) {
        m.Base<Shape>().Field("children", &Group::children).Field("colour", &Group::colour);
    }
};
// Registered, but not a kind of Shape.
struct Stranger {
    int x = 0;
    static void DescribeJson(engine::JsonMembers<Stranger>& m) { m.Field("x", &Stranger::x); }
};

// Holds one member for each kind of value under test. The narrow integers matter because JSON
// numbers have no width: 300 is a valid number but does not fit in tiny.
struct Document {
    bool flag = false;
    int8_t tiny = 0;
    uint16_t small = 0;
    int count = 0;
    int64_t big = 0;
    uint64_t huge = 0;
    float ratio = 0;
    double precise = 0;
    std::string text;
    Colour colour = Colour::Red;
    std::vector<int> list;
    std::map<std::string, double> named;
    // JSON member names are strings, so the int keys here and the Colour keys of byColour have to
    // be turned into text and back.
    std::map<int, std::string> byNumber;
    std::unordered_map<std::string, int> unordered;
    engine::OrderedMap<Colour, std::vector<float>> byColour;
    std::shared_ptr<Shape> shape;
    std::vector<std::shared_ptr<Shape>> shapes;
    // Narrower than shapes: a Circle is a registered Shape but cannot be held here.
    std::map<std::string, std::shared_ptr<Group>> groups;
    std::shared_ptr<Stranger> stranger;
    int level = 0;

    int Level() const { return level; }
    // Changes what it is given: -5 is stored as 0. A document can thus differ from its input after
    // the first read, but 0 comes back as 0.
    void SetLevel(int value) { level = value < 0 ? 0 : value; }
    static void DescribeJson(engine::JsonMembers<Document>& m) {
        m.Field("flag", &Document::flag)
            .Field("tiny", &Document::tiny)
            .Field("small", &Document::small)
            .Field("count", &Document::count)
            .Field("big", &Document::big)
            .Field("huge", &Document::huge)
            .Field("ratio", &Document::ratio)
            .Field("precise", &Document::precise)
            .Field("text", &Document::text)
            .Field("colour", &Document::colour)
            .Field("list", &Document::list)
            .Field("named", &Document::named)
            .Field("byNumber", &Document::byNumber)
            .Field("unordered", &Document::unordered)
            .Field("byColour", &Document::byColour)
            .Field("shape", &Document::shape)
            .Field("shapes", &Document::shapes)
            .Field("groups", &Document::groups)
            .Field("stranger", &Document::stranger)
            .Property("Level", &Document::Level, &Document::SetLevel)
            .ReadOnly("ShapeCount", [](const Document& d) { return d.shapes.size(); });
    }
};

// The target runs once per input in one process; the static initializer makes the registration
// happen only on the first call. Circle and Group are registered with Shape as their base,
// Stranger without one.
void RegisterOnce() {
    static const bool done = [] {
        engine::JsonTypes::Register<Circle, Shape>("Fuzz.Circle", "Fuzz");
        engine::JsonTypes::Register<Group, Shape>("Fuzz.Group", "Fuzz");
        engine::JsonTypes::Register<Stranger>("Fuzz.Stranger", "Fuzz");
        return true;
    }();
    (void)done;
}

// The same value whatever the order of members: unordered maps write in their own order.
nlohmann::json Unordered(const std::string& text) {
    // nlohmann::json keeps object members sorted by name, so two texts that differ only in member
    // order parse to equal values.
    return nlohmann::json::parse(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RegisterOnce();
    const std::string text(fuzz::Text(data, size));
    // The game's reader takes exactly the texts the library takes, and reads them alike.
    engine::JsonSyntaxError error;
    auto parsed = engine::TryParseJson(text, error);
    fuzz::Check(parsed.has_value() == engine::Json::accept(text),
                "the reader and the library disagree on whether the text is JSON");
    // The check above has already stopped the run if the two disagree, so the library's parse
    // cannot fail on this text.
    if (parsed)
        fuzz::Check(parsed->dump() == engine::Json::parse(text).dump(),
                    "the reader and the library read the text otherwise");
    Document doc;
    try {
        // Most arbitrary inputs stop here with a JsonReadError, which is an accepted outcome;
        // another kind of exception escapes as a finding.
        doc = engine::FromJson<Document>(text);
    } catch (const engine::JsonReadError&) {
        return 0;
    }
    std::string written;
    try {
        written = engine::ToJson(doc);
    } catch (const engine::JsonWriteError&) {
        // Check aborts when given false, so the code below runs only with a complete text in
        // written.
        fuzz::Check(false, "a value that was read cannot be written");
    }
    // Two ways of writing the same document must agree byte for byte. The replace handler keeps
    // dump from throwing on a string that is not valid UTF-8, and -1 prints without line breaks.
    fuzz::Check(written == engine::ToJsonValue(doc).dump(-1, ' ', false,
                                                         engine::Json::error_handler_t::replace),
                "the text written differs from the printed document");
    std::string again;
    try {
        // Starts from written, not from the input, because the first read may normalise values: a
        // Level of -5 is written as 0, and only from then on must the text stay the same.
        again = engine::ToJson(engine::FromJson<Document>(written));
    } catch (const std::exception&) {
        fuzz::Check(false, "what was written does not read back");
    }
    fuzz::Check(Unordered(again) == Unordered(written), "what was written reads back otherwise");
    return 0;
}
