/*
 * Sends each log line to the newest entry of a stack of sinks, or to stderr when the stack is
 * empty. The level helpers all end in Write, which makes that choice. The console threshold
 * applies only on the stderr path, so a sink receives lines of every level. LogCapture is such a
 * sink, pushed on construction and removed by its id on destruction.
 */
#include "engine/core/Log.h"

#include <cctype>
#include <cstdio>
#include <utility>

#include "engine/core/RichText.h"

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

// Function-local statics are built on first use, so code that logs or pushes a sink during static
// initialisation finds them ready.
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}

int& NextId() {
    static int id = 1;
    return id;
}

LogLevel& ConsoleThreshold() {
    static LogLevel level = LogLevel::Info;
    return level;
}

void WriteToStderr(const LogLine& line) {
    if (line.level < ConsoleThreshold()) return;
    const char* prefix = line.level == LogLevel::Error     ? "error: "
                         : line.level == LogLevel::Warning ? "warning: "
                         : line.level == LogLevel::Debug   ? "debug: "
                                                           : "";
    // The game writes some lines with the interface's markup; a terminal shows it as it is.
    std::fprintf(stderr, "%s%s\n", prefix, RichText::StripTags(line.text).c_str());
}

}  // namespace

void Log::Debug(std::string_view text) {
    Write(LogLevel::Debug, text);
}
void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    auto& sinks = Sinks();
    if (sinks.empty()) {
        WriteToStderr(line);
        return;
    }
    // Copy first: a sink may remove itself while it writes.
    Sink sink = sinks.back().sink;
    sink(line);
}

int Log::PushSink(Sink sink) {
    int id = NextId()++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

// Works in the middle of the stack as well as at the top, so captures may end in any order; an
// unknown id does nothing.
void Log::RemoveSink(int id) {
    auto& sinks = Sinks();
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->id == id) {
            sinks.erase(it);
            return;
        }
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    ConsoleThreshold() = level;
}

LogLevel Log::ConsoleLevel() {
    return ConsoleThreshold();
}

std::optional<LogLevel> Log::ParseLevel(std::string_view name) {
    std::string lower;
    // tolower needs a value in the unsigned char range; passing a negative char would be undefined
    // behaviour.
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "error") return LogLevel::Error;
    if (lower == "warning") return LogLevel::Warning;
    if (lower == "info") return LogLevel::Info;
    if (lower == "debug") return LogLevel::Debug;
    return std::nullopt;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor must take it off the stack.
    id_ = Log::PushSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& l : lines_) n += l.level == level;
    return n;
}

int LogCapture::Count(LogLevel level, std::string_view contains) const {
    int n = 0;
    // The condition adds 0 or 1; an empty search text is found in every line, so it counts the
    // whole level.
    for (auto& l : lines_) n += l.level == level && l.text.find(contains) != std::string::npos;
    return n;
}

bool LogCapture::Contains(std::string_view text) const {
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
