#include "engine/data/Json.h"

#include <charconv>
#include <cstdlib>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/ReadableTypeName.h"
#include "engine/data/JsonQuickReader.h"

namespace engine {

std::string JsonPath::ToString() const {
    std::string tail;
    for (const JsonPath* p = this; p && p->step_ != Step::Root; p = p->parent_) {
        switch (p->step_) {
            case Step::Member:
                tail.insert(0, "." + std::string(p->name_));
                break;
            case Step::Key:
                tail.insert(0, "[\"" + std::string(p->name_) + "\"]");
                break;
            case Step::Index:
                tail.insert(0, "[" + std::to_string(p->index_) + "]");
                break;
            case Step::Root:
                break;
        }
    }
    return "$" + tail;
}

namespace json_detail {

std::string TypeName(std::type_index type) {
    return ReadableTypeName(type);
}

std::string_view KindOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number with a fraction";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unexpected value";
    }
}

void WrongKind(const JsonPath& at, std::string_view expected, const Json& found) {
    throw JsonReadError(
        at, "expected " + std::string(expected) + ", found " + std::string(KindOf(found)));
}

void CheckReadDepth(const JsonPath& at) {
    if (at.Depth() > kMaxDepth) throw JsonReadError(at, "nested too deeply");
}

void ThrowWriteTooDeep() {
    throw JsonWriteError("nested too deeply (a cycle of pointers?)");
}

namespace {

// How a non-finite value is written; null for a finite one.
const char* NonFiniteName(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return nullptr;
}

// The double written for a finite float: the double nearest to the float's shortest text, which
// prints with those same digits.
double FloatAsWritten(float value) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    double shortest = 0.0;
    std::from_chars(buf, r.ptr, shortest);
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

}  // namespace

void WriteFloat(float value, Json& out) {
    if (const char* name = NonFiniteName(value))
        out = name;
    else
        out = FloatAsWritten(value);
}

void WriteDouble(double value, Json& out) {
    if (const char* name = NonFiniteName(value))
        out = name;
    else
        out = value;
}

void WriteFloatText(float value, JsonWriter& out) {
    if (const char* name = NonFiniteName(value))
        out.String(name);
    else
        out.Double(FloatAsWritten(value));
}

void WriteDoubleText(double value, JsonWriter& out) {
    if (const char* name = NonFiniteName(value))
        out.String(name);
    else
        out.Double(value);
}

double ReadNumber(const Json& in, const JsonPath& at) {
    if (in.is_number()) return in.get<double>();
    if (in.is_string()) {
        const auto& s = in.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<double>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
    }
    WrongKind(at, "a number", in);
}

bool ParseIntegerKey(std::string_view text, int64_t& value) {
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

}  // namespace json_detail

namespace {

// Follows a parse that failed, to say where it stopped. Builds nothing.
class PlaceTracker : public nlohmann::json_sax<Json> {
public:
    explicit PlaceTracker(JsonSyntaxError& error) : error_(error) {}

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        frames_.push_back({});
        return true;
    }
    bool key(string_t& name) override {
        frames_.back().member = name;
        frames_.back().inMember = true;
        return true;
    }
    bool end_object() override {
        frames_.pop_back();
        return Value();
    }
    bool start_array(std::size_t) override {
        frames_.push_back({});
        frames_.back().isArray = true;
        return true;
    }
    bool end_array() override {
        frames_.pop_back();
        return Value();
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        error_.problem = e.what();
        error_.place.clear();
        for (const Frame& f : frames_) {
            if (!f.isArray && !f.inMember) break;  // between members: the place is the object
            if (error_.place.size() == json_detail::kMaxDepth) {
                error_.place.push_back({false, "...", 0});
                break;
            }
            error_.place.push_back({f.isArray, f.member, f.index});
        }
        return false;
    }

private:
    struct Frame {
        bool isArray = false;
        std::size_t index = 0;  // of the element being read
        std::string member;     // of the member being read
        bool inMember = false;
    };
    // A value is complete: an array moves to its next element, an object between members.
    bool Value() {
        if (!frames_.empty()) {
            Frame& f = frames_.back();
            if (f.isArray)
                ++f.index;
            else
                f.inMember = false;
        }
        return true;
    }

    JsonSyntaxError& error_;
    std::vector<Frame> frames_;
};

// Builds the document as the library's own parser does, but adds an object's members without
// first looking for the name among those already there: the ordered object's insert is a search
// of its members, so reading a table of n records took n * n steps. A repeated name still
// replaces the earlier value in its first place, as before: a small object is scanned, a large
// one keeps an index of its names once it grows.
class AppendingBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit AppendingBuilder(Json& root) : root_(root) {}

    bool null() { return Place(nullptr); }
    bool boolean(bool v) { return Place(v); }
    bool number_integer(number_integer_t v) { return Place(v); }
    bool number_unsigned(number_unsigned_t v) { return Place(v); }
    bool number_float(number_float_t v, const string_t&) { return Place(v); }
    bool string(string_t& v) { return Place(std::move(v)); }
    bool binary(binary_t& v) { return Place(Json::binary(std::move(v))); }
    bool start_object(std::size_t) {
        frames_.push_back({Put(Json::object()), nullptr});
        return true;
    }
    bool key(string_t& name) {
        Frame& f = frames_.back();
        auto& members = Members(*f.value);
        if (!f.names && members.size() >= kIndexFrom) {
            f.names = std::make_unique<std::unordered_map<std::string, std::size_t>>();
            for (std::size_t i = 0; i < members.size(); ++i) f.names->emplace(members[i].first, i);
        }
        if (f.names) {
            auto [it, added] = f.names->emplace(name, members.size());
            if (!added) {
                slot_ = &members[it->second].second;
                return true;
            }
        } else {
            for (auto& member : members)
                if (member.first == name) {
                    slot_ = &member.second;
                    return true;
                }
        }
        members.emplace_back(std::move(name), nullptr);
        slot_ = &members.back().second;
        return true;
    }
    bool end_object() {
        frames_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        frames_.push_back({Put(Json::array()), nullptr});
        return true;
    }
    bool end_array() {
        frames_.pop_back();
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        throw e;
    }

private:
    static constexpr std::size_t kIndexFrom = 16;
    using MemberList = std::vector<std::pair<const std::string, Json>>;
    // The ordered object is a vector of its members underneath: adding at its end is safe here,
    // since the builder alone decides when a name is new.
    static MemberList& Members(Json& object) {
        return static_cast<MemberList&>(object.get_ref<Json::object_t&>());
    }
    bool Place(Json v) {
        Put(std::move(v));
        return true;
    }
    // Places a finished value (or an opened container) and returns where it lies. Pointers into
    // a container stay valid: nothing is added to a container while one of its children is open.
    template <class V>
    Json* Put(V&& v) {
        if (frames_.empty()) {
            root_ = Json(std::forward<V>(v));
            return &root_;
        }
        Json& top = *frames_.back().value;
        if (top.is_array()) {
            top.get_ref<Json::array_t&>().emplace_back(std::forward<V>(v));
            return &top.get_ref<Json::array_t&>().back();
        }
        *slot_ = Json(std::forward<V>(v));
        return slot_;
    }

    struct Frame {
        Json* value;
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> names;
    };
    Json& root_;
    Json* slot_ = nullptr;
    std::vector<Frame> frames_;
};

bool IsPlainName(std::string_view name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
    for (char c : name)
        if (!(c == '_' || c == '$' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
              (c >= '0' && c <= '9')))
            return false;
    return true;
}

}  // namespace

std::optional<Json> TryParseJson(std::string_view text, JsonSyntaxError& error) {
    {
        Json doc;
        if (json_detail::ReadJsonQuickly(text, doc)) return doc;
    }
    // Text the quick reader declines (most of it not JSON): the library's parser gives the
    // document or the error, as it did before.
    try {
        Json doc;
        AppendingBuilder builder(doc);
        Json::sax_parse(text.begin(), text.end(), &builder);
        return doc;
    } catch (const Json::exception& e) {
        // The fast parse keeps no place; a second pass over the text finds it.
        error = {{}, e.what()};
        PlaceTracker tracker(error);
        Json::sax_parse(text.begin(), text.end(), &tracker);
        return std::nullopt;
    }
}

Json ParseJson(std::string_view text) {
    JsonSyntaxError error;
    if (auto doc = TryParseJson(text, error)) return std::move(*doc);
    std::string path = "$";
    for (const auto& step : error.place) {
        if (step.isIndex)
            path += "[" + std::to_string(step.index) + "]";
        else if (IsPlainName(step.member))
            path += "." + step.member;
        else
            path += "[\"" + step.member + "\"]";
    }
    throw JsonReadError(path, error.problem);
}

namespace {

std::map<std::string, std::type_index, std::less<>>& Names() {
    static std::map<std::string, std::type_index, std::less<>> names;
    return names;
}

}  // namespace

bool JsonTypes::IsRegisteredName(std::string_view name) {
    return Names().count(name) != 0;
}

void JsonTypes::Claim(const std::string& name, std::type_index type) {
    auto& names = Names();
    auto it = names.find(name);
    if (it != names.end()) {
        if (it->second != type)
            throw std::logic_error("JSON type name \"" + name + "\" is already taken by " +
                                   json_detail::TypeName(it->second));
        return;
    }
    for (const auto& [other, t] : names)
        if (t == type)
            throw std::logic_error("class already registered for JSON as \"" + other + "\"");
    names.emplace(name, type);
}

}  // namespace engine
