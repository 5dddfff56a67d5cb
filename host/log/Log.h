#pragma once
// The host's log: levels, one on/off switch, and sinks. The console sink is installed by default;
// tests attach a LogCapture to assert the exact texts the game writes.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Host {

enum class LogLevel { Debug, Info, Warning, Error, Exception };

std::string_view ToString(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string text;
    bool operator==(const LogEntry&) const = default;
};

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
public:
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Exception(std::string_view text) { Write(LogLevel::Exception, text); }
    static void Write(LogLevel level, std::string_view text);

    // The game's switch: while off, nothing reaches any sink. Engine::Reset turns it back on.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // The players' switch: while off, Debug and Info entries reach no sink; warnings and errors
    // always do (the program prints them). Engine::Reset turns it back on.
    static void SetDebugChatter(bool on);
    static bool DebugChatter();

    // The console sink prints at or above this level (Info by default; tests keep it quiet). The
    // program's choice, so Engine::Reset keeps it; Reset puts Info back.
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
    static std::size_t SinkCount();  // the console sink included

    // Back to start-up state: enabled, console sink only, at Info.
    static void Reset();
};

// Records every entry written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const;
    std::vector<std::string> texts(LogLevel level) const;
    bool Contains(std::string_view text) const;  // an entry whose text equals `text`
    bool ContainsSubstring(std::string_view part) const;
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> sink_;
};

}  // namespace Host
