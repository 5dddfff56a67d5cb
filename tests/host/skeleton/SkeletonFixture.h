#pragma once
// Shared set-up of the skeleton tests: a clean engine, the fixture skeletons folder, and a trace
// of what an animation state delivers.

#include <filesystem>
#include <string>
#include <vector>

#include "host/skeleton/AnimationState.h"
#include "host/skeleton/SkeletonDataCache.h"
#include "tests/host/core/HostTestSupport.h"

namespace SkeletonTesting {

class SkeletonTest : public HostTest::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        Host::Skeleton::SkeletonDataCache::SetFolder(std::filesystem::path(RPG_SOURCE_DIR) / "tests/host/data/skeletons");
    }
    static std::shared_ptr<const Host::Skeleton::SkeletonData> Fixture() {
        auto data = Host::Skeleton::SkeletonDataCache::Load("fixture");
        EXPECT_TRUE(data) << "the fixture skeleton must load";
        return data;
    }
};

// "start idle", "event attack 1 @0.125", "complete idle", "end idle" ... in delivery order.
class Trace {
public:
    void Attach(Host::Skeleton::AnimationState& state) {
        using namespace Host::Skeleton;
        subs_.push_back(state.onStart.Subscribe([this](TrackEntry& e) { lines.push_back("start " + e.animationName()); }));
        subs_.push_back(state.onInterrupt.Subscribe([this](TrackEntry& e) { lines.push_back("interrupt " + e.animationName()); }));
        subs_.push_back(state.onEnd.Subscribe([this](TrackEntry& e) { lines.push_back("end " + e.animationName()); }));
        subs_.push_back(state.onComplete.Subscribe([this](TrackEntry& e) { lines.push_back("complete " + e.animationName()); }));
        subs_.push_back(state.onEvent.Subscribe([this](TrackEntry&, const Event& ev) {
            lines.push_back("event " + ev.name() + " " + std::to_string(ev.intValue));
        }));
    }
    // Only the keyed events, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind("event ", 0) == 0) out.push_back(l);
        return out;
    }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;

private:
    std::vector<Host::Skeleton::CallbackSubscription> subs_;
};

// Advances and delivers the way the skeleton component does.
inline void Advance(Host::Skeleton::AnimationState& state, float delta, int times = 1) {
    for (int i = 0; i < times; ++i) {
        state.Update(delta);
        state.DeliverEvents();
    }
}

}  // namespace SkeletonTesting
