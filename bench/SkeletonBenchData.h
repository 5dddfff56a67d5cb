#pragma once
// The skeleton the skeleton benches step: a chain of 20 bones, each turning back and forth over a
// 1 s loop that keys one event, and a listener counting the events it hears.

#include <memory>
#include <string>

#include "host/core/Component.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonData.h"

namespace Bench {

inline std::shared_ptr<const Host::Skeleton::SkeletonData> WalkingChainSkeleton() {
    std::string bones = R"({"name": "b0"})";
    std::string keys;
    for (int i = 1; i < 20; ++i) {
        bones += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i - 1) + R"(", "x": 10})";
        keys += std::string(i > 1 ? ", " : "") + R"({"bone": "b)" + std::to_string(i) +
                R"(", "rotate": [[0, 0], [0.5, 15], [1, 0]]})";
    }
    const std::string text = R"({"bones": [)" + bones + R"(], "events": [{"name": "step"}], "animations": [{"name": "walk",
        "duration": 1, "bones": [)" + keys + R"(], "events": [{"time": 0.5, "name": "step"}]}]})";
    return Host::Skeleton::SkeletonData::Parse(text, "bench");
}

struct SkeletonEventCounter : Host::Behaviour, Host::Skeleton::ISkeletonListener {
    long long events = 0;
    void OnAnimationEvent(Host::Skeleton::SkeletonAnimation&, Host::Skeleton::TrackEntry&,
                          const Host::Skeleton::Event&) override {
        ++events;
    }
};

}  // namespace Bench
