#pragma once
// Shared set-up of the deferred-work tests: a clean frame clock and drivers per test, and a
// frame pump that drives them the way the engine's loop does.

#include "host/deferred/DeferredWork.h"
#include "host/time/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace DeferredTesting {

class DeferredTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Time::Reset(); }
    void TearDown() override {
        Host::DeferredWork::Reset();
        Host::Time::Reset();
    }

    static void Step(float dt = 1.f / 60.f, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Host::Time::BeginFrame(dt);
            Host::DeferredWork::Tick(Host::Time::now());
        }
    }

    std::vector<std::string> trace;
};

// Records its own destruction, to see that a killed coroutine's locals were destroyed.
struct Guard {
    std::vector<std::string>* trace;
    std::string name;
    ~Guard() { trace->push_back(name + " destroyed"); }
};

}  // namespace DeferredTesting
