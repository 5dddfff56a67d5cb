/*
 * Copies a bone's pose onto another transform whenever Update is called. Initialize turns the bone
 * name into an index and notes whether the moved transform is a direct child of the skeleton,
 * which decides between local and world coordinates in Update. A skeleton rebuild runs Initialize
 * again, because the index belongs to the skeleton data it was looked up in. If the skeleton, the
 * bone or the moved transform is missing, Update changes nothing.
 */
#include "game/battle/actors/animation/BoneFollower.h"

#include <cmath>

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/log/Log.h"
#include "host/skeleton/SkeletonAnimation.h"

namespace Framework::Character {

namespace Sk = Host::Skeleton;

namespace {
constexpr float kRadToDeg = 57.29577951308232f;

// Whether the transform's local-to-world mapping mirrors the plane (negative xy determinant).
bool IsMirrored(const Host::Transform& t) {
    // Subtracting the mapped origin removes the translation, leaving the images of the two axes.
    const Host::Vector3 o = t.TransformPoint({0.f, 0.f, 0.f});
    const Host::Vector3 ex = t.TransformPoint({1.f, 0.f, 0.f}) - o;
    const Host::Vector3 ey = t.TransformPoint({0.f, 1.f, 0.f}) - o;
    // A scale of (-1, 1) gives -1, which is mirrored; (-1, -1) gives 1, which is just a half turn.
    return ex.x * ey.y - ey.x * ex.y < 0.f;
}
}  // namespace

BoneFollower::BoneFollower(Sk::SkeletonAnimation* skeletonRenderer, Host::Transform* transform, std::string boneName)
    : _boneName(std::move(boneName)) {
    if (skeletonRenderer) _skeletonRenderer = Host::Handle<Sk::SkeletonAnimation>(*skeletonRenderer);
    if (transform) _transform = Host::Handle<Host::Transform>(*transform);
    Initialize();
}

Sk::Bone* BoneFollower::bone() const {
    Sk::SkeletonAnimation* renderer = _skeletonRenderer.get();
    if (_bone < 0 || !renderer || !renderer->skeleton()) return nullptr;
    auto& bones = renderer->skeleton()->bones();
    return _bone < static_cast<int>(bones.size()) ? &bones[static_cast<std::size_t>(_bone)] : nullptr;
}

void BoneFollower::Initialize() {
    // Cleared first, so an early return can't leave an index from the previous skeleton.
    _bone = -1;
    Sk::SkeletonAnimation* renderer = _skeletonRenderer.get();
    if (!renderer) {
        _valid = false;
        return;
    }
    // Subscribed before the validity check, so a skeleton that loads later makes the follower valid.
    if (!_rebuild.active())
        _rebuild = renderer->OnRebuild.Subscribe([this](Sk::SkeletonAnimation&) { HandleRebuildRenderer(); });
    _valid = renderer->valid();
    if (!_valid) return;
    _skeletonTransform = Host::Handle<Host::Transform>(renderer->transform());
    const Host::Transform* moved = _transform.get();
    // Only a direct parent counts; under a deeper ancestor Update takes the world branch. The
    // answer is stored, so reparenting is noticed at the next Initialize.
    _skeletonTransformIsParent = moved && moved->parent() == &renderer->transform();
    if (!_boneName.empty()) {
        const int index = renderer->skeletonData()->FindBoneIndex(_boneName);
        _bone = index;
    }
}

// Initialize finds the subscription already active here and doesn't add a second one.
void BoneFollower::HandleRebuildRenderer() { Initialize(); }

// A failed lookup keeps the stored name, so a later rebuild looks for the last accepted bone
// again.
bool BoneFollower::SetBone(std::string_view name) {
    Sk::SkeletonAnimation* renderer = _skeletonRenderer.get();
    const int index = renderer && renderer->skeletonData() ? renderer->skeletonData()->FindBoneIndex(name) : -1;
    if (index < 0) {
        Host::Log::Error("Bone not found: " + std::string(name));
        _bone = -1;
        return false;
    }
    _bone = index;
    _boneName = std::string(name);
    return true;
}

void BoneFollower::Update() {
    Sk::Bone* b = bone();
    Host::Transform* moved = _transform.get();
    Sk::SkeletonAnimation* renderer = _skeletonRenderer.get();
    if (!_valid || !b || !moved || !renderer) return;
    const Host::Transform& skeletonTransform = renderer->transform();
    // An x scale below zero points the bone's x axis backwards; the extra half turn undoes that in
    // the angle, because the negative scale itself is copied below.
    const bool turnHalf = FollowLocalScale && b->scaleX < 0.f;

    if (_skeletonTransformIsParent) {
        const Host::Vector3 local = moved->localPosition();
        // The bone's world position is in skeleton space, which for a direct child is already its
        // local space.
        moved->SetLocalPosition({b->worldX(), b->worldY(), FollowZPosition ? 0.f : local.z});
        if (FollowBoneRotation) {
            // (a, c) is the bone's x axis in skeleton space: a = 0 and c = 1 give 90 degrees.
            float degrees = std::atan2(b->c(), b->a()) * kRadToDeg;
            if (turnHalf) degrees += 180.f;
            moved->SetLocalRotation(Host::Rotation::Euler(degrees));
        }
    } else {
        const Host::Vector3 p = skeletonTransform.TransformPoint({b->worldX(), b->worldY(), 0.f});
        const float z = FollowZPosition ? p.z : moved->position().z;
        float r = b->WorldRotationX();
        // A mirrored parent reverses the sense of rotation, so the angle changes sign before the
        // skeleton's own is added.
        if (const Host::Transform* parent = moved->parent(); parent && IsMirrored(*parent)) r = -r;
        if (FollowBoneRotation) {
            const Host::Rotation skeletonRotation = skeletonTransform.rotation();
            if (turnHalf) r += 180.f;
            moved->SetPositionAndRotation({p.x, p.y, z}, Host::Rotation(skeletonRotation.flipped, skeletonRotation.z + r));
        } else {
            moved->SetPosition({p.x, p.y, z});
        }
    }

    // The scale is rewritten on each update, starting from 1, so a scale set elsewhere on the
    // object is not kept.
    float sx = 1.f, sy = 1.f;
    if (FollowLocalScale) {
        sx = b->scaleX;
        sy = b->scaleY;
    }
    if (FollowSkeletonFlip && renderer->skeleton()) {
        // The product's sign tells a mirror from a half turn: scales -1 and 1 negate sy, while -1
        // and -1 leave it alone.
        const float flip = renderer->skeleton()->scaleX * renderer->skeleton()->scaleY;
        sy *= flip < 0.f ? -1.f : 1.f;
    }
    moved->SetLocalScale({sx, sy, 1.f});
}

}  // namespace Framework::Character
