#pragma once
// Steps that place, turn, scale or move an object of an effect or skill rig (never the caster's
// own walk): onto the target, at random places of a bound, by set values, and by tweens of a local
// move, a spline path and an endless bounce.

#include <vector>

#include "framework/tasks/Task.h"
#include "game/battle/skills/steps/RigStepBase.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Bound2D.h"
#include "host/math/Ease.h"
#include "host/math/Vector.h"
#include "host/tween/Tween.h"

namespace Framework::Character {
class BaseGridMovementEngine;
}

namespace Framework::Skills {


class SetPositionAtTarget : public SkillTask {
public:
    SetPositionAtTarget() = default;
    void Begin() override;
    void Run() override;
    static void DeclareFields(Host::TypeBuilder<SetPositionAtTarget>& t);

private:
    void Place();
    Host::Handle<Host::Transform> _trans;
    Host::Vector3 _offset{};
};

class SetPositionRandomInBound : public Tallowpine::TaskManagement::Task {
public:
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<SetPositionRandomInBound>& t);

private:
    Host::Handle<Character::BaseGridMovementEngine> gridMovementEngine;
    Host::Handle<Host::Transform> _transform;
};

class SetLocalPosition : public Tallowpine::TaskManagement::Task {
public:
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<SetLocalPosition>& t);

private:
    Host::Handle<Host::Transform> _transform;
    Host::Vector3 _localPosition{};
};

class SyncPosition : public Tallowpine::TaskManagement::Task {
public:
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<SyncPosition>& t);

private:
    Host::Handle<Host::Transform> _source;
    Host::Handle<Host::Transform> _target;
};

// A random point of the engine's bound kept `_offset` from its edges; past half the bound the
// draw lands between the crossed ends.
class RandomPosition : public Tallowpine::TaskManagement::Task {
public:
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<RandomPosition>& t);

private:
    Host::Handle<Character::BaseGridMovementEngine> gridMovementEngine;
    Host::Handle<Host::Transform> _transform;
    Host::Vector2 _offset{};
};

class RandomOffsetInBound : public Tallowpine::TaskManagement::Task {
public:
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<RandomOffsetInBound>& t);

private:
    Host::Handle<Host::Transform> _trans;
    Host::Bound2D _offsetBound;
};

class RandomY : public Tallowpine::TaskManagement::Task {
public:
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<RandomY>& t);

private:
    Host::Handle<Host::Transform> _transform;
    float _minY = 0.f;
    float _maxY = 0.f;
};

class LookAtTarget2D : public SkillTask {
public:
    LookAtTarget2D() = default;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<LookAtTarget2D>& t);

private:
    Host::Handle<Host::Transform> _transform;
};

// Euler angles as the side view reads them: y 180 mirrors, z turns (x is not used in the plane).
class SetRotationTask : public Tallowpine::TaskManagement::Task {
public:
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<SetRotationTask>& t);

private:
    Host::Vector3 _angle{};
    Host::Handle<Host::Transform> _trans;
};

class SetScaleTask : public Tallowpine::TaskManagement::Task {
public:
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<SetScaleTask>& t);

private:
    Host::Handle<Host::Transform> _transform;
    Host::Vector3 _scale{1.f, 1.f, 1.f};
    float _duration = 0.f;
};

class MoveLocalTask : public Tallowpine::TaskManagement::Task {
public:
    void Begin() override;
    // Also callable from template events.
    void StartMove();
    static void DeclareFields(Host::TypeBuilder<MoveLocalTask>& t);

private:
    Host::Handle<Host::Transform> transform_;
    Host::Vector3 startLocalPosition{};
    Host::Vector3 endLocalPosition{};
    float time = 0.3f;
    Host::EaseType TweenType = Host::EaseType::OutQuad;
};

// Runs the object from where it stands through its offsets along a spline.
class FollowPathTask : public Tallowpine::TaskManagement::Task {
public:
    void StagehostAwake() override;
    void Begin() override;
    const std::vector<Host::Vector3>& Path() const { return _path; }
    static void DeclareFields(Host::TypeBuilder<FollowPathTask>& t);

private:
    Host::Handle<Host::Transform> _transform;
    Host::Handle<Host::Transform> _bouncingPathRoot;  // not read
    float _duration = 0.f;
    std::vector<Host::Vector3> _localPath;
    Host::RuntimeOnly<std::vector<Host::Vector3>> _path;
};

class BounceGroundTask : public Tallowpine::TaskManagement::Task {
public:
    void Begin() override;
    void End() override;
    static void DeclareFields(Host::TypeBuilder<BounceGroundTask>& t);

private:
    Host::Handle<Host::Transform> _transform;
    float _bounceHeight = 0.f;
    float _bounceDuration = 0.f;
    Host::EaseType _easeType = Host::EaseType::InBounce;
    Host::RuntimeOnly<Host::TweenId> _tweenId;
};

}  // namespace Framework::Skills
