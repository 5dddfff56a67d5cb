/*
 * Gives a skill its bonus all or nothing: each GetScore tests its condition afresh at the call and
 * returns either the authored `_score` or 0. Whatever a condition needs but cannot find counts as
 * not met.
 */
#include "game/battle/skills/SkillScores.h"

#include "game/battle/actors/Actor.h"
#include "game/battle/actors/targeting/TargetFinder.h"
#include "game/core/AreaManager.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Skills {

void BaseSkillScore::DeclareFields(Host::TypeBuilder<BaseSkillScore>& t) { t.Field("_score", &BaseSkillScore::_score); }

void InsideNegativeArea::Awake() { _trans = &transform(); }

float InsideNegativeArea::GetScore() {
    const Stages::AreaManager* areas = Stages::AreaManager::Current();
    // Before Awake the cached pointer is still null, so an early call reads the component's own
    // transform directly.
    const Host::Transform* trans = _trans.get() ? _trans.get() : &transform();
    return areas && areas->InsideNegativeArea(trans->position()) ? Score() : 0.f;
}

float LowHealthTeamate::GetScore() {
    const Character::TargetFinder* finder = _targetFinder.get();
    if (!finder) return 0.f;
    float sum = 0.f;
    int count = 0;
    for (const Character::ActorHandle& ally : finder->Allies()) {
        if (const Character::Actor* actor = ally.get()) {
            sum += actor->Health().HealthPercentage();
            ++count;
        }
    }
    // No allies: the mean is no number, and no number is below a threshold.
    if (count == 0) return 0.f;
    // Handles that no longer resolve are in neither the sum nor the count, so they do not pull the
    // mean down. The limit is inclusive: shares of 0.25 and 0.75 average 0.5, which still scores
    // at a threshold of 0.5.
    return _healthThreshold >= sum / static_cast<float>(count) ? Score() : 0.f;
}

void LowHealthTeamate::DeclareFields(Host::TypeBuilder<LowHealthTeamate>& t) {
    t.Field("_targetFinder", &LowHealthTeamate::_targetFinder).Field("_healthThreshold", &LowHealthTeamate::_healthThreshold);
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::BaseSkillScore, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Skills::InsideNegativeArea, Framework::Skills::BaseSkillScore);
HOST_REGISTER_TYPE(Framework::Skills::LowHealthTeamate, Framework::Skills::BaseSkillScore);
