#pragma once
// Favour scorers: components a skill lists in `_favourScorers`, each adding its score to the
// skill's weight in the engine's random choice while its condition holds.

#include "game/battle/actors/targeting/TargetFinder.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"

namespace Host {
class Transform;
}

namespace Framework::Skills {

class BaseSkillScore : public Host::Behaviour {
public:
    float Score() const { return _score; }
    void SetScore(float score) { _score = score; }
    // What to add to the skill's favour now.
    virtual float GetScore() = 0;

    static void DeclareFields(Host::TypeBuilder<BaseSkillScore>& t);

private:
    float _score = 0.f;
};

// Scores while its object stands inside one of the stage's negative areas (a skill to get out).
class InsideNegativeArea : public BaseSkillScore {
public:
    float GetScore() override;

protected:
    void Awake() override;

private:
    Host::RuntimeOnly<Host::Transform*> _trans;  // its own transform
};

// Scores while the allies' mean health share is at most the threshold (a healing skill).
class LowHealthTeamate : public BaseSkillScore {
public:
    void SetTargetFinder(Character::TargetFinder* finder) { _targetFinder = finder; }
    float HealthThreshold() const { return _healthThreshold; }
    void SetHealthThreshold(float threshold) { _healthThreshold = threshold; }
    float GetScore() override;

    static void DeclareFields(Host::TypeBuilder<LowHealthTeamate>& t);

private:
    Host::Handle<Character::TargetFinder> _targetFinder;
    float _healthThreshold = 0.f;
};

}  // namespace Framework::Skills
