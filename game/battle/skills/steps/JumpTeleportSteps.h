#pragma once
// Steps that move the caster without walking: arc jumps along a five-point spline (onto a point
// relative to the caster, or onto its target) and a teleport, at begin or on an animation event.

#include <array>
#include <string>

#include "game/battle/skills/steps/RigStepBase.h"
#include "host/math/Bound2D.h"
#include "host/math/Ease.h"
#include "host/math/Vector.h"
#include "host/tween/Tween.h"

namespace Framework::Skills {

// The shared arc: start, start, the peak above the start halfway in x, landing, landing. Only an
// interrupt cancels it; a chain that ends the step early lets it run on to its end.
class ArcJumpStep : public SkillTask {
public:
    void StagehostAwake() override;
    void Interrupt() override;
    const std::array<Host::Vector3, 5>& Points() const { return _pts; }
    static void DeclareFields(Host::TypeBuilder<ArcJumpStep>& t);

protected:
    void Jump(Character::Actor& caster, Host::Vector3 landing);

    float _duration = 0.f;
    float _height = 1.f;
    float _peakOffset = 1.f;  // not read
    Host::EaseType _tweeningType = Host::EaseType::Linear;
    Host::RuntimeOnly<std::array<Host::Vector3, 5>> _pts;
    Host::RuntimeOnly<Host::TweenId> _tweenId;
};

class JumpToOffsetPosition : public ArcJumpStep {
public:
    JumpToOffsetPosition() = default;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<JumpToOffsetPosition>& t);

private:
    Host::Vector3 _offset{};
    bool _syncGraphicDirection = false;
};

class JumpingToTarget : public ArcJumpStep {
public:
    JumpingToTarget() = default;
    void Begin() override;
};

class ActorRandomTeleportTask : public CasterEventStep {
public:
    ActorRandomTeleportTask() = default;
    void StagehostStart() override;
    void Begin() override;
    void Run() override;
    Host::Vector3 Destination() const { return _destination; }
    static void DeclareFields(Host::TypeBuilder<ActorRandomTeleportTask>& t);

protected:
    void OnCasterEvent(const Host::Skeleton::Event& e) override;

private:
    void Teleport(Character::Actor& caster);

    std::string _animation;
    std::string _eventName;
    Host::Vector3 _destination{};
    bool _randomPosition = true;
    Host::Vector3 _offset{};
    Host::Bound2D _bound;  // not read
};

}  // namespace Framework::Skills
