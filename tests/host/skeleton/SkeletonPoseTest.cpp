/*
 * Poses a three-bone skeleton through Animation::Apply and compares each animated bone with a
 * value recomputed by two plain reference functions. ReferenceSample reads the timeline, the
 * bone's own rotation is added, and ReferenceLerpAngle blends from the starting angle towards that
 * sum.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/skeleton/Skeleton.h"
#include "host/skeleton/SkeletonData.h"

namespace {

using namespace Host::Skeleton;

// The posing rules written the long way (fmod on every blend, a binary search of every
// timeline): the fast paths must give the same bits.
float ReferenceLerpAngle(float from, float to, float alpha) {
    // fmod keeps the sign of its input, so both corrections are needed to get the short way round.
    // From 10 to 350 the delta is 340, which becomes -20, so alpha 0.5 gives 0. The result is not
    // wrapped: from 725 to 350 gives 710.
    float delta = std::fmod(to - from, 360.f);
    if (delta > 180.f) delta -= 360.f;
    if (delta < -180.f) delta += 360.f;
    return from + delta * alpha;
}

// Needs at least one key, sorted by time. Times outside the keys hold the end values.
float ReferenceSample(const std::vector<TimelineKey>& keys, float time) {
    if (time <= keys.front().time) return keys.front().a;
    if (time >= keys.back().time) return keys.back().a;
    // Finds the first key strictly later than time. The two returns above guarantee that it and
    // its predecessor exist. For "few" at 0.35 the neighbours are 0 and 30, giving about 15.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const TimelineKey& k) { return t < k.time; });
    const float span = next->time - (next - 1)->time;
    const float t = span > 0.f ? (time - (next - 1)->time) / span : 1.f;
    return (next - 1)->a + (next->a - (next - 1)->a) * t;
}

TEST(SkeletonPoseTest, BlendsAndSamplesMatchTheLongWayBitForBit) {
    // Bone "few" has 3 keys (walked), "many" 10 (halved); the angles cross and leave whole turns.
    std::string many;
    for (int i = 0; i < 10; ++i)
        many += std::string(i ? ", " : "") + "[" + std::to_string(i * 0.1) + ", " + std::to_string(i * 97 - 400) + "]";
    const auto data = SkeletonData::Parse(R"({"bones": [{"name": "root"}, {"name": "few", "parent": "root", "rotation": 350},
        {"name": "many", "parent": "root", "rotation": -20}], "animations": [{"name": "turn", "duration": 1, "bones": [
        {"bone": "few", "rotate": [[0.2, 0], [0.5, 30], [0.8, -10]]}, {"bone": "many", "rotate": [)" + many + R"(]}]}]})",
                                          "pose");
    const Animation& turn = *data->FindAnimation("turn");
    Host::Skeleton::Skeleton skeleton(data);
    const float froms[] = {0.f, 10.f, -170.f, 355.f, 725.f, -1100.f};
    for (float time : {0.f, 0.1f, 0.2f, 0.35f, 0.5f, 0.65f, 0.8f, 0.95f, 1.f})
        for (float alpha : {1.f, 0.5f, 0.25f})
            for (float from : froms) {
                // Apply blends from the current rotation, so each case must set it afresh.
                for (Bone& bone : skeleton.bones()) bone.rotation = from;
                turn.Apply(skeleton, time, alpha);
                for (const BoneTimeline& timeline : turn.timelines()) {
                    const Bone& bone = skeleton.bones()[static_cast<std::size_t>(timeline.bone)];
                    const float expected =
                        ReferenceLerpAngle(from, bone.data().rotation + ReferenceSample(timeline.keys, time), alpha);
                    EXPECT_EQ(bone.rotation, expected) << bone.data().name << " at " << time << ", alpha " << alpha
                                                       << ", from " << from;
                }
            }
}

}  // namespace
