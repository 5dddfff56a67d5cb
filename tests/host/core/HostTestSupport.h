/*
 * Gives host tests a fresh engine per case and a shared list in which behaviours note their
 * callbacks. The fixture resets the engine and empties the list both before and after a case. In
 * between, recorders append to the list, and a test drains it to compare what happened since the
 * last drain.
 */
#pragma once
// Shared fixture of the host tests: a clean engine per case and a behaviour that records its calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"

namespace HostTest {

// Being an inline function, it yields one and the same list in every source file that includes
// this header.
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Records "<label>:<callback>" for every life-cycle call.
class Recorder : public Host::Behaviour {
public:
    Recorder() = default;
    explicit Recorder(std::string label) : label(std::move(label)) {}
    std::string label = "r";

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Record("Quit"); }

    void Record(const char* what) { Events().push_back(label + ":" + what); }
};

class HostFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        // Cleared after the reset, so that anything recorded while the engine resets is dropped
        // too.
        Events().clear();
    }
    void TearDown() override {
        Host::Engine::Reset();
        Events().clear();
        Host::Log::Reset();
    }
    static std::vector<std::string> TakeEvents() {
        auto out = std::move(Events());
        // A moved-from vector has no guaranteed content, so it is emptied explicitly.
        Events().clear();
        return out;
    }
    static constexpr float kFrame = 1.f / 60.f;
};

}  // namespace HostTest
