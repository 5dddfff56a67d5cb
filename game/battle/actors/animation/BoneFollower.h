#pragma once
// Keeps an object on one bone of a skeleton (position, optionally rotation, scale and flip) when
// its owner asks: the bow's jump attack puts its firing point on a bone right before the shot.
// A rebuild of the skeleton looks the bone up again.

#include <string>
#include <string_view>

#include "host/core/Handle.h"
#include "host/skeleton/Callbacks.h"

namespace Host {
class Transform;
}
namespace Host::Skeleton {
class Bone;
class SkeletonAnimation;
}  // namespace Host::Skeleton

namespace Framework::Character {

class BoneFollower {
public:
    BoneFollower(Host::Skeleton::SkeletonAnimation* skeletonRenderer, Host::Transform* transform, std::string boneName);
    BoneFollower(const BoneFollower&) = delete;  // the rebuild subscription points at this follower
    BoneFollower& operator=(const BoneFollower&) = delete;

    bool FollowZPosition = true;      // the bone's depth instead of the object's own
    bool FollowBoneRotation = true;
    bool FollowSkeletonFlip = true;   // mirror the y scale when the skeleton is flipped
    bool FollowLocalScale = false;    // the bone's scale; a negative x scale turns it half a turn more

    void Initialize();
    // Follows the named bone; "Bone not found: <name>" and no bone when the skeleton lacks it.
    bool SetBone(std::string_view name);
    void Update();

    bool valid() const { return _valid; }
    Host::Skeleton::Bone* bone() const;
    bool skeletonTransformIsParent() const { return _skeletonTransformIsParent; }

private:
    void HandleRebuildRenderer();

    Host::Handle<Host::Skeleton::SkeletonAnimation> _skeletonRenderer;
    Host::Handle<Host::Transform> _transform;
    std::string _boneName;
    Host::Handle<Host::Transform> _skeletonTransform;
    bool _skeletonTransformIsParent = false;
    bool _valid = false;
    int _bone = -1;  // index in the followed skeleton: survives nothing but is checked on every use
    Host::Skeleton::CallbackSubscription _rebuild;
};

}  // namespace Framework::Character
