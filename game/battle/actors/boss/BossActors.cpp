/*
 * Each actor here runs the ordinary monster set-up first and then adjusts the result: one is
 * teleported to the middle of its bound, one changes state when its portal asks, and one reports
 * its hand's position as its own. The last also aims a bone outside any state, through a
 * subscription made at initialization that runs on the skeleton's UpdateLocal callbacks.
 */
#include "game/battle/actors/boss/BossActors.h"

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/boss/BossStates.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/skeleton/Skeleton.h"
#include "host/skeleton/SkeletonData.h"
#include "host/skeleton/SkeletonAnimation.h"

namespace Framework {

// ---- ShivaActor

void ShivaActor::InitializeActor(std::shared_ptr<Combat::TeamModel> teamModel) {
    AI::NpcActor::InitializeActor(std::move(teamModel));
    const Host::Vector3 centre{MovementEngine().MovementBound().CenterX(), 0.f, 0.f};
    MovementEngine().Teleport(centre);
    // Position and speed are set after the base set-up, so these values have the last word over
    // it.
    MovementEngine().SetSpeed(0.f);
    if (Host::GameObject* effect = spawnEffect.get())
        Tallowpine::Pooling::PoolFactory::Spawn(*effect, centre, Host::Rotation::identity());
}

void ShivaActor::DeclareFields(Host::TypeBuilder<ShivaActor>& t) { t.Field("spawnEffect", &ShivaActor::spawnEffect); }

// ---- GoblinActor

void GoblinActor::OnEnterPortal() { ChangeState(typeid(Character::ActorJumpInPortalState)); }

void GoblinActor::Update() { AI::NpcActor::Update(); }

void GoblinActor::DeclareFields(Host::TypeBuilder<GoblinActor>& t) { t.Field("Target", &GoblinActor::Target); }

// ---- GoblinBossActor

Host::Transform& GoblinBossActor::CachedTransform() const {
    Host::Transform* hand = handTarget.get();
    // An unset hand falls back to the actor's own transform, so callers get a usable reference
    // either way.
    return hand ? *hand : AI::NpcActor::CachedTransform();
}

void GoblinBossActor::InitializeActor(std::shared_ptr<Combat::TeamModel> teamModel) {
    AI::NpcActor::InitializeActor(std::move(teamModel));
    // Clears what an earlier initialization left. Without a skeleton or its data the index stays
    // -1, which AimBone answers with null.
    _aimBoneIndex = -1;
    _boneCallback = {};
    auto* skeleton = GetComponentInChildren<Host::Skeleton::SkeletonAnimation>(true);
    _skeleton = skeleton;
    if (skeleton) {
        if (skeleton->skeletonData()) _aimBoneIndex = skeleton->skeletonData()->FindBoneIndex("Aim");
        // The lambda holds a bare this, so the subscription is kept in a member of the same actor.
        _boneCallback = skeleton->UpdateLocal.Subscribe([this](Host::Skeleton::SkeletonAnimation&) { FollowTarget(); });
    }
    // Moves the body itself, hence transform() and not CachedTransform(), which may be the hand. A
    // body at (4, 1, 0) ends at (0, 1, 0).
    const Host::Vector3 at = transform().position();
    transform().SetPosition({0.f, at.y, at.z});
}

Host::Skeleton::Bone* GoblinBossActor::AimBone() const {
    Host::Skeleton::SkeletonAnimation* skeleton = _skeleton.get();
    Host::Skeleton::Skeleton* posed = skeleton ? skeleton->skeleton() : nullptr;
    // With 20 bones, index 19 passes and 20 gives null. The pointer leads into the skeleton's own
    // bone list, so fetch it again for each use.
    if (!posed || _aimBoneIndex < 0 || _aimBoneIndex >= static_cast<int>(posed->bones().size())) return nullptr;
    return &posed->bones()[static_cast<std::size_t>(_aimBoneIndex.get())];
}

// Without a target the animation keeps the bone where it posed it.
void GoblinBossActor::FollowTarget() {
    const Character::Actor* target = TargetFinder().CurrentTargetEnemy();
    Host::Skeleton::Bone* bone = target ? AimBone() : nullptr;
    if (!bone) return;
    // The target's centre is a world point; it is brought into the graphic's space before its x
    // and y go to the bone, and z is dropped.
    const Host::Vector3 local = GraphicTransform().InverseTransformPoint(target->CenterPosition());
    bone->x = local.x;
    bone->y = local.y;
}

void GoblinBossActor::DeclareFields(Host::TypeBuilder<GoblinBossActor>& t) { t.Field("handTarget", &GoblinBossActor::handTarget); }

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::ShivaActor, Framework::AI::NpcActor);
HOST_REGISTER_TYPE(Framework::GoblinActor, Framework::AI::NpcActor);
HOST_REGISTER_TYPE(Framework::GoblinBossActor, Framework::AI::NpcActor);
