#pragma once
// The engine's log: debug, plain, warning and error lines, written to the newest installed sink,
// or to the console (stderr) when none is installed. The console shows plain text (rich-text tags
// left out) and only the lines at or above its level.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// In increasing order of weight.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Sinks are stacked: the newest one receives the lines; removing it restores the previous.
    // Returns an id for RemoveSink.
    static int PushSink(Sink sink);
    static void RemoveSink(int id);

    // The console leaves out lines below this level; Info unless told.
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();
    // "error", "warning", "info" or "debug", in any case; nothing for another text.
    static std::optional<LogLevel> ParseLevel(std::string_view name);
};

// Captures every line while alive (and keeps them off stderr). For tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    int Count(LogLevel level) const;
    // Lines of the level that contain the text.
    int Count(LogLevel level, std::string_view contains) const;
    bool Contains(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int id_;
};

}  // namespace engine
