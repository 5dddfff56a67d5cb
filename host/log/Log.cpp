/*
 * Passes each entry through process-wide switches and then to a list of sinks in the order they
 * were added. The console sink is one of them and applies a further threshold of its own, so other
 * sinks still receive what it leaves out. LogCapture is built on the same list: it attaches a
 * recording sink when constructed, detaches it when destroyed, and answers queries from the
 * recorded entries.
 */
#include "host/log/Log.h"

#include "host/core/Service.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace Host {
namespace {

class ConsoleSink final : public ILogSink {
public:
    // spdlog registers the logger under this name and throws if the name is taken, so the
    // destructor has to drop it before another sink can be built. Output goes to stderr, leaving
    // stdout free.
    ConsoleSink() : logger_(spdlog::stderr_color_st("host")) { logger_->set_pattern("[%^%l%$] %v"); }
    ~ConsoleSink() override { spdlog::drop("host"); }
    void Write(LogLevel level, std::string_view text) override {
        if (level < threshold) return;
        // The text is an argument, not the format string, so braces inside a message print
        // literally.
        logger_->log(ToSpd(level), "{}", text);
    }
    LogLevel threshold = LogLevel::Info;

private:
    static spdlog::level::level_enum ToSpd(LogLevel level) {
        switch (level) {
            case LogLevel::Debug: return spdlog::level::debug;
            case LogLevel::Info: return spdlog::level::info;
            case LogLevel::Warning: return spdlog::level::warn;
            case LogLevel::Error: return spdlog::level::err;
            case LogLevel::Exception: return spdlog::level::critical;
        }
        return spdlog::level::info;
    }
    std::shared_ptr<spdlog::logger> logger_;
};

struct LogState {
    bool enabled = true;
    bool chatter = true;
    // Must be declared before sinks, whose initialiser copies it. Holding it separately lets the
    // console level be changed, and Reset put the sink back, even after it was removed from the
    // list.
    std::shared_ptr<ConsoleSink> console = std::make_shared<ConsoleSink>();
    std::vector<std::shared_ptr<ILogSink>> sinks{console};
};

LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "Debug";
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
        case LogLevel::Exception: return "Exception";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    if (!state.enabled) return;
    if (!state.chatter && level < LogLevel::Warning) return;
    // A sink may detach itself while writing; walk a snapshot.
    const auto sinks = state.sinks;
    // The snapshot shares ownership: a sink removed by an earlier one in this loop stays alive and
    // still gets this entry, while one added now waits for the next.
    for (const auto& sink : sinks) sink->Write(level, text);
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::Enabled() { return State().enabled; }
void Log::SetDebugChatter(bool on) { State().chatter = on; }
bool Log::DebugChatter() { return State().chatter; }
void Log::SetConsoleLevel(LogLevel level) { State().console->threshold = level; }
LogLevel Log::ConsoleLevel() { return State().console->threshold; }

// Duplicates are kept: a sink added twice receives every entry twice, and a single RemoveSink
// takes out both.
void Log::AddSink(std::shared_ptr<ILogSink> sink) { State().sinks.push_back(std::move(sink)); }

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

std::size_t Log::SinkCount() { return State().sinks.size(); }

// Detaches every other sink, live captures included; these keep what they recorded but receive
// nothing further.
void Log::Reset() {
    auto& state = State();
    state.enabled = true;
    state.chatter = true;
    state.console->threshold = LogLevel::Info;
    state.sinks = {state.console};
}

namespace {
// The switch comes back on last, so what the reset itself logs still follows the caller's switch.
// Sinks stay: a capture may span a reset.
ServiceSpec LogService() {
    return {.name = "log", .order = ServiceOrder::Basics + 95, .reset = [] {
                Log::SetDebugChatter(true);
                Log::SetEnabled(true);
            }};
}
HOST_INSTALL_SERVICE(LogService);
}  // namespace

class LogCapture::Sink final : public ILogSink {
public:
    // Copies the text, since the view need not outlive the call.
    void Write(LogLevel level, std::string_view text) override { entries.push_back({level, std::string(text)}); }
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) { Log::AddSink(sink_); }
LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

// Refers to the live list: later writes appear in it and may invalidate iterators.
const std::vector<LogEntry>& LogCapture::entries() const { return sink_->entries; }

std::vector<std::string> LogCapture::texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : sink_->entries)
        if (e.level == level) out.push_back(e.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(sink_->entries.begin(), sink_->entries.end(), [&](const LogEntry& e) { return e.text == text; });
}

bool LogCapture::ContainsSubstring(std::string_view part) const {
    return std::any_of(sink_->entries.begin(), sink_->entries.end(),
                       [&](const LogEntry& e) { return e.text.find(part) != std::string::npos; });
}

void LogCapture::Clear() { sink_->entries.clear(); }

}  // namespace Host
