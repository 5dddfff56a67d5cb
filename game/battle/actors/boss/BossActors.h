#pragma once
// Boss actors that differ from an ordinary monster only in where they stand or how they aim: a
// boss fixed at its arena's centre, a goblin that leaves through a portal, and the goblin boss
// whose positions are taken from its hand and whose "Aim" bone follows its target.

#include "game/battle/actors/npc/NpcActor.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/skeleton/Callbacks.h"

namespace Host {
class GameObject;
class Transform;
}  // namespace Host
namespace Host::Skeleton {
class Bone;
class SkeletonAnimation;
}  // namespace Host::Skeleton

namespace Framework {

// Stands still at the centre of its movement bound, where its spawn effect (if any) plays.
class ShivaActor : public AI::NpcActor {
public:
    ShivaActor() = default;
    void InitializeActor(std::shared_ptr<Combat::TeamModel> teamModel) override;
    static void DeclareFields(Host::TypeBuilder<ShivaActor>& t);

    Host::Handle<Host::GameObject> spawnEffect;
};

// The stage sets `Target`, the point the goblin jumps away from; its portal calls OnEnterPortal.
class GoblinActor : public AI::NpcActor {
public:
    GoblinActor() = default;
    void OnEnterPortal();
    static void DeclareFields(Host::TypeBuilder<GoblinActor>& t);

    Host::Handle<Host::Transform> Target;

protected:
    void Update() override;
};

class GoblinBossActor : public AI::NpcActor {
public:
    GoblinBossActor() = default;
    void InitializeActor(std::shared_ptr<Combat::TeamModel> teamModel) override;
    // The hand target: every distance, aim and nearness taken from this boss is its hand's.
    Host::Transform& CachedTransform() const override;
    // The "Aim" bone of the posed skeleton; none without one.
    Host::Skeleton::Bone* AimBone() const;
    static void DeclareFields(Host::TypeBuilder<GoblinBossActor>& t);

    Host::Handle<Host::Transform> handTarget;

private:
    void FollowTarget();

    // By index: a rebuilt skeleton poses new bones from the same data.
    Host::RuntimeOnly<int, -1> _aimBoneIndex;
    Host::RuntimeOnly<Host::Handle<Host::Skeleton::SkeletonAnimation>> _skeleton;
    Host::RuntimeOnly<Host::Skeleton::CallbackSubscription> _boneCallback;
};

}  // namespace Framework
