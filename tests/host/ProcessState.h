#pragma once
// A test leaves the process as it found it. Each test binary lists the process-wide state it can
// see as probes (the host's here, each higher layer adds its own), and a listener reads every probe
// when a test starts and fails the test that ends with one changed, naming it: what a process per
// test would hide surfaces in one shuffled run instead, at the test that caused it.

#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/stat.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <functional>
#include <locale>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/core/Engine.h"
#include "host/core/Service.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

extern char** environ;

namespace HostTest {

struct StateProbe {
    std::string name;
    std::function<std::string()> read;  // a text that differs whenever the state does; lines diff
};

class ProcessState {
public:
    static void AddProbe(std::string name, std::function<std::string()> read) {
        Probes().push_back({std::move(name), std::move(read)});
    }

    // What Engine::Reset leaves alone in the host: the log's switch, level and sinks, the type
    // registry and the installed services (code, filled at start-up), the reset listeners, and the
    // process's own working folder, environment, locales and file mode mask.
    static void AddHostProbes() {
        AddProbe("the log switch", [] { return std::string(Host::Log::Enabled() ? "on" : "off"); });
        AddProbe("the debug chatter switch", [] { return std::string(Host::Log::DebugChatter() ? "on" : "off"); });
        AddProbe("the console log level", [] { return std::string(Host::ToString(Host::Log::ConsoleLevel())); });
        AddProbe("the log sinks", [] { return std::to_string(Host::Log::SinkCount()); });
        AddProbe("the type registry", [] {
            return std::to_string(Host::TypeRegistry::Count()) + " types, " +
                   std::to_string(Host::TypeRegistry::Problems().size()) + " problems";
        });
        AddProbe("the installed services", [] { return Lines(Host::Services::Names()); });
        AddProbe("the reset listeners", [] { return Lines(Host::Engine::ResetListenerNames()); });
        AddProbe("the working folder", [] { return std::filesystem::current_path().string(); });
        AddProbe("the environment", [] {
            std::vector<std::string> variables;
            for (char** e = environ; e && *e; ++e) variables.emplace_back(*e);
            std::sort(variables.begin(), variables.end());
            return Lines(variables);
        });
        AddProbe("the C locale", [] { return std::string(std::setlocale(LC_ALL, nullptr)); });
        AddProbe("the C++ global locale", [] { return std::locale().name(); });
        AddProbe("the file mode mask", [] {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            return std::to_string(mask);
        });
    }

    // Appends the listener once; call it from a static initialiser of the test binary.
    static bool InstallCheck() {
        static const bool installed = [] {
            ::testing::UnitTest::GetInstance()->listeners().Append(new Check);
            return true;
        }();
        return installed;
    }

    // Every probe's text, in the order they were added.
    static std::vector<std::string> Read() {
        std::vector<std::string> texts;
        for (const auto& probe : Probes()) texts.push_back(probe.read());
        return texts;
    }

    // One message per probe whose text differs from `before`, naming it and what changed.
    static std::vector<std::string> Changes(const std::vector<std::string>& before) {
        std::vector<std::string> messages;
        const auto& probes = Probes();
        for (std::size_t i = 0; i < probes.size() && i < before.size(); ++i) {
            const std::string after = probes[i].read();
            if (after != before[i]) messages.push_back(probes[i].name + " changed:" + Difference(before[i], after));
        }
        return messages;
    }

    static std::string Lines(const std::vector<std::string>& items) {
        std::string out;
        for (const auto& item : items) out += item + '\n';
        return out;
    }

private:
    static std::vector<StateProbe>& Probes() {
        static std::vector<StateProbe> probes;
        return probes;
    }

    static std::vector<std::string> Split(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Lines only before, then lines only after: a changed variable shows as its two lines.
    static std::string Difference(const std::string& before, const std::string& after) {
        auto was = Split(before), now = Split(after);
        std::sort(was.begin(), was.end());
        std::sort(now.begin(), now.end());
        std::vector<std::string> gone, added;
        std::set_difference(was.begin(), was.end(), now.begin(), now.end(), std::back_inserter(gone));
        std::set_difference(now.begin(), now.end(), was.begin(), was.end(), std::back_inserter(added));
        std::string out;
        for (const auto& line : gone) out += "\n  was: " + line;
        for (const auto& line : added) out += "\n  now: " + line;
        return out;
    }

    // OnTestEnd runs before the result printer's, so the failure belongs to the test and prints.
    class Check final : public ::testing::EmptyTestEventListener {
        void OnTestStart(const ::testing::TestInfo&) override { before_ = Read(); }
        void OnTestEnd(const ::testing::TestInfo&) override {
            for (const std::string& change : Changes(before_)) ADD_FAILURE() << "The test left " << change;
        }
        std::vector<std::string> before_;
    };
};

}  // namespace HostTest
