#pragma once
// Failures of the JSON reader and writer, and where in a document they happened.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// The place of a value inside a document, as a chain on the reader's stack: $.levels["L1"].star
class JsonPath {
public:
    JsonPath() = default;
    JsonPath Member(std::string_view name) const { return JsonPath(this, Step::Member, name, 0); }
    JsonPath Key(std::string_view key) const { return JsonPath(this, Step::Key, key, 0); }
    JsonPath Index(std::size_t i) const { return JsonPath(this, Step::Index, {}, i); }
    int Depth() const { return depth_; }
    std::string ToString() const;

private:
    enum class Step { Root, Member, Key, Index };
    JsonPath(const JsonPath* parent, Step step, std::string_view name, std::size_t index)
        : parent_(parent), step_(step), name_(name), index_(index), depth_(parent->depth_ + 1) {}

    const JsonPath* parent_ = nullptr;
    Step step_ = Step::Root;
    std::string_view name_;
    std::size_t index_ = 0;
    int depth_ = 0;
};

// A text that is not JSON, or JSON that does not fit the type asked for.
class JsonReadError : public std::runtime_error {
public:
    JsonReadError(const JsonPath& at, const std::string& problem)
        : JsonReadError(at.ToString(), problem) {}
    // `path` written as JsonPath writes it: $.levels["L1"].star
    JsonReadError(const std::string& path, const std::string& problem)
        : std::runtime_error("JSON read error at " + path + ": " + problem), path_(path) {}
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A value the writer cannot represent: a class missing from the type table, an enumeration
// value without a name, a structure nested too deeply (a cycle).
class JsonWriteError : public std::runtime_error {
public:
    explicit JsonWriteError(const std::string& problem)
        : std::runtime_error("JSON write error: " + problem) {}
};

}  // namespace engine
