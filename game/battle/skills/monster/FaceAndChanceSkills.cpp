/*
 * Runs a boss's change of face, a weighted choice among skills, and a spawner. FaceSwap lasts as
 * long as its animation, holds a damage reduction meanwhile, and moves the health floor to the
 * next threshold on each exit. Its first floor is placed in StagehostStart, before any swap. The
 * other two skills do all their work in OnCasting and end there.
 */
#include "game/battle/skills/monster/FaceAndChanceSkills.h"

#include "framework/pooling/PoolFactory.h"
#include "framework/util/MathUtils.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/skills/monster/MonsterSkillRules.h"
#include "game/battle/skills/steps/StepFields.h"
#include "game/core/stats/StatKey.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeFields.h"
#include "host/log/Log.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Physics2D.h"
#include "host/random/Random.h"

namespace Framework::Skills {

using Character::Actor;
using Tallowpine::Math::MathUtils;

namespace {
constexpr float kEnemySpawnRadius = 10.f;
}  // namespace

// ---- FaceSwap

void FaceSwap::StagehostAwake() {
    BaseSkill::StagehostAwake();
    // One modifier is kept for the life of the skill, so OnExit can remove the very one that
    // OnCasting added.
    if (!_immuneDamageMod.get())
        _immuneDamageMod = std::make_shared<Tallowpine::Stat::StatModifier>(1.f, Tallowpine::Stat::StatModType::Flat, this);
}

void FaceSwap::StagehostStart() {
    BaseSkill::StagehostStart();
    _currentHpThresholdIndex = 0;
    if (_healthThresholds.empty())
        Host::Log::Warning("FaceSwap on " + gameObject().name() + " has no health thresholds: the boss keeps no floor");
    PlaceHealthFloor();
}

void FaceSwap::PlaceHealthFloor() {
    Actor* caster = Caster();
    if (!caster) return;
    const int at = _currentHpThresholdIndex;
    const bool inside = at >= 0 && at < static_cast<int>(_healthThresholds.size());
    Character::IHealth& health = caster->Health();
    health.SetMinHealth(inside ? health.MaxHealth() * _healthThresholds[static_cast<std::size_t>(at)] : 0.f);
}

void FaceSwap::OnCasting() {
    BaseSkill::OnCasting();
    Actor* caster = Caster();
    if (!caster) return;
    // Damage is shrugged off while the face changes; the stat's bounds apply.
    caster->Stats().AddModifier(Attributes::StatKeys::DmgReduction, _immuneDamageMod, this);
    // Comes before the animation change, which reads the _currentSet that the swap works on.
    MonsterSkillRules::SwapSkillSets(_currentSet, _set1, _set2, _skillSet1, _skillSet2);
    caster->AnimationEngine().ChangeAnimationSet(_currentSet);
}

void FaceSwap::OnExecuting() {
    // Without a caster there is no animation to wait for, so the skill ends instead of running on.
    if (Actor* caster = Caster(); !caster || MonsterSkillRules::AnimationPlayedOut(*caster, _swapAnimation)) SetIsExecuting(false);
}

void FaceSwap::OnExit() {
    BaseSkill::OnExit();
    // The index moves first because PlaceHealthFloor reads it; the other way round, the old floor
    // would stay in force.
    _currentHpThresholdIndex = _currentHpThresholdIndex + 1;
    PlaceHealthFloor();
    if (Actor* caster = Caster()) {
        caster->Stats().RemoveModifier(Attributes::StatKeys::DmgReduction, _immuneDamageMod);
        caster->AnimationEngine().ForceChangeAnimation("idle-1", true, false);
    }
}

void FaceSwap::DeclareFields(Host::TypeBuilder<FaceSwap>& t) {
    t.Field("_swapAnimation", &FaceSwap::_swapAnimation).Field("_set1", &FaceSwap::_set1).Field("_set2", &FaceSwap::_set2);
    StepFields::PathListField(t, "_skillSet1", &FaceSwap::_skillSet1);
    StepFields::PathListField(t, "_skillSet2", &FaceSwap::_skillSet2);
    t.Field("_healthThresholds", &FaceSwap::_healthThresholds).Field("_currentSet", &FaceSwap::_currentSet);
}

// ---- ChanceCompositeSkill

void ChanceCompositeSkill::OnCasting() {
    BaseSkill::OnCasting();
    // _chances and _skills are matched by index. An index outside _skills casts nothing: with two
    // skills and three chances, drawing index 2 is a blank.
    const int index = MathUtils::RandomIndexWeighted(_chances);
    if (index >= 0 && index < static_cast<int>(_skills.size()))
        if (BaseSkill* skill = _skills[static_cast<std::size_t>(index)].get()) skill->Cast();
    // The chosen skill runs on its own; this one doesn't wait for it.
    SetIsExecuting(false);
}

void ChanceCompositeSkill::DeclareFields(Host::TypeBuilder<ChanceCompositeSkill>& t) {
    StepFields::PathListField(t, "_skills", &ChanceCompositeSkill::_skills);
    t.Field("_chances", &ChanceCompositeSkill::_chances);
}

// ---- SpawnSkill

void SpawnSkill::OnCasting() {
    BaseSkill::OnCasting();
    // Ended before the checks, so each early return below leaves the skill finished.
    SetIsExecuting(false);
    Actor* caster = Caster();
    if (!caster) return;
    if (_spawnEntries.empty()) {
        if (!_reportedEmpty) Host::Log::Warning("SpawnSkill on " + gameObject().name() + " has no spawn entries: it spawns nothing");
        _reportedEmpty = true;
        return;
    }
    // This draw ignores the chances; the chosen entry then rolls its own. That one roll decides
    // for the whole batch, not for each copy.
    const SpawnEntry& entry = _spawnEntries[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(_spawnEntries.size())))];
    if (!MathUtils::RandomBoolean(entry.Chance())) return;
    Host::GameObject* prefab = entry.GetPrefab().get();
    if (!prefab) return;
    const Host::Bound2D& area = _global ? caster->MovementEngine().MovementBound() : _bound;
    for (int i = 0; i < _targetNumber; ++i) {
        Host::Vector3 at;
        // Counted from 0: with _targetNumber at 3, copies 0 and 2 go to random points and copy 1
        // goes to the enemy. With _targetNumber at 1 the flag has no effect.
        if (i == 1 && _forceHeroPosition) {
            // The second copy lands on an enemy near the caster, or not at all.
            const Host::Vector3 from = caster->CachedTransform().position();
            const Host::Physics::Collider2D* enemy =
                Host::Physics::Physics2D::OverlapCircle({from.x, from.y}, kEnemySpawnRadius, caster->EnemyLayerMask());
            // Skips this copy alone; the loop goes on with the rest.
            if (!enemy) continue;
            at = enemy->transform().position();
        } else {
            at = MathUtils::RandomPointInBound2D(area);
        }
        Tallowpine::Pooling::PoolFactory::Spawn(*prefab, at, Host::Rotation::identity());
    }
}

void SpawnSkill::DeclareFields(Host::TypeBuilder<SpawnSkill>& t) {
    t.Field(
        "_spawnEntries",
        [](SpawnSkill& s, const nlohmann::json& j) {
            s._spawnEntries.clear();
            if (!j.is_array()) return;
            // Elements that aren't objects are skipped, because value() throws on them.
            for (const auto& e : j)
                if (e.is_object())
                    s._spawnEntries.emplace_back(StepFields::ReadTemplate(e.value("_prefab", nlohmann::json())), e.value("_chance", 0.f));
        },
        [](const SpawnSkill& s) {
            nlohmann::json out = nlohmann::json::array();
            for (const SpawnEntry& e : s._spawnEntries)
                out.push_back({{"_prefab", StepFields::WriteTemplate(e.GetPrefab())}, {"_chance", e.Chance()}});
            return out;
        });
    t.Field("_forceHeroPosition", &SpawnSkill::_forceHeroPosition)
        .Field("_targetNumber", &SpawnSkill::_targetNumber)
        .Field("_global", &SpawnSkill::_global);
    StepFields::BoundField(t, "_bound", &SpawnSkill::_bound);
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::FaceSwap, Framework::Skills::BaseSkill);
HOST_REGISTER_TYPE(Framework::Skills::ChanceCompositeSkill, Framework::Skills::BaseSkill);
HOST_REGISTER_TYPE(Framework::Skills::SpawnSkill, Framework::Skills::BaseSkill);
