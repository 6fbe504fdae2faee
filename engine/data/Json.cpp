#include "engine/data/Json.h"

#include <charconv>
#include <cstdlib>
#include <map>
#include <memory>

#include "engine/core/ReadableTypeName.h"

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

void CheckWriteDepth(int depth) {
    if (depth > kMaxDepth) throw JsonWriteError("nested too deeply (a cycle of pointers?)");
}

namespace {

bool WriteNonFinite(double value, Json& out) {
    if (std::isnan(value))
        out = "NaN";
    else if (std::isinf(value))
        out = value < 0 ? "-Infinity" : "Infinity";
    else
        return false;
    return true;
}

}  // namespace

void WriteFloat(float value, Json& out) {
    if (WriteNonFinite(value, out)) return;
    // The double nearest to the float's shortest text is printed with those same digits.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    double shortest = 0.0;
    std::from_chars(buf, r.ptr, shortest);
    out = static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

void WriteDouble(double value, Json& out) {
    if (!WriteNonFinite(value, out)) out = value;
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

Json ParseJson(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        throw JsonReadError(JsonPath(), e.what());
    }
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
