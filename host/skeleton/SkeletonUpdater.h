#pragma once
// The one shared updater: every enabled skeleton component, stepped once per frame in creation
// order (a frame hook after LateUpdate). A skeleton joins when enabled and leaves when disabled;
// DropAll forgets every skeleton (the scene exit asks for it; one that is enabled again joins again).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Host::Skeleton {

class Material;
class SkeletonAnimation;

class SkeletonUpdater {
public:
    static void Add(SkeletonAnimation& skeleton);
    static void Remove(SkeletonAnimation& skeleton);
    static bool Contains(const SkeletonAnimation& skeleton);
    static std::size_t count();

    // One frame: each skeleton by its scaled or unscaled delta. Skeletons that join during the
    // walk are stepped from the next frame; ones that leave or die are skipped.
    static void Step(float deltaTime, float unscaledDeltaTime);
    static void DropAll();

    // The material every renderer of one skeleton data shares, as the atlas would give it.
    static std::shared_ptr<Material> SharedMaterial(const std::string& dataName);

    static std::uint64_t NextCreationOrder();
    static void Reset();  // no skeletons, no shared materials, creation order from the start
};

}  // namespace Host::Skeleton
