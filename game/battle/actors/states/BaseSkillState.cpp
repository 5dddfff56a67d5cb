/*
 * Gives a skill state its cooldown and wraps the named moves in their protection. Initialization
 * ties the cooldown to the hero's CdMod stat, and entering starts a coroutine that counts the
 * timer down frame by frame and clears IsCooldowning at the end. The shared and the Fighter moves
 * stack their own steps around that entry, so the order of the base calls matters.
 */
#include "game/battle/actors/states/BaseSkillState.h"

#include <algorithm>

#include "framework/events/Messenger.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/states/CharacterEvents.h"
#include "game/core/stats/StatKey.h"
#include "game/data/tables/EnumCollection.h"
#include "host/core/TypeFields.h"
#include "host/deferred/Task.h"
#include "host/time/Time.h"

namespace Framework::Character {

using Tallowpine::Stat::StatModifier;
using Tallowpine::Stat::StatModType;

namespace {
// Together with the state's address this names the listener, so the lambda can be removed later
// without keeping it.
constexpr Host::CallbackKey kCdModKey = 1;
}

BaseSkillState::BaseSkillState() = default;

BaseSkillState::~BaseSkillState() { StopListening(); }

// The last frame can push the timer below zero, and a cooldown shortened while it runs can leave
// the timer above the new value: started at 10 and cut to 8, it reads 8 until it has counted below
// that. The inner max keeps the upper bound from dropping under the lower one.
float BaseSkillState::CooldownTimer() const { return std::clamp(*_cooldownTimer, 0.f, std::max(0.f, _cooldown.Value())); }

float BaseSkillState::RemaningCooldownProgress() const {
    const float cooldown = _cooldown.Value();
    return cooldown > 0.f ? CooldownTimer() / cooldown : 0.f;
}

void BaseSkillState::InitializeStateMachine() {
    BaseCharacterState::InitializeStateMachine();
    Actor& hero = Hero();
    // Initialization may run again, so the earlier listener and modifier go first; otherwise the
    // reduction would be counted twice.
    StopListening();
    if (_cooldownModifier) _cooldown.RemoveModifier(_cooldownModifier);
    const float cdMod = hero.Stats().GetValue(Attributes::StatKeys::CdMod, 1.f);
    // A CdMod of 1.2 becomes a modifier of -0.2, and the default of 1 becomes 0, which changes
    // nothing.
    _cooldownModifier = std::make_shared<StatModifier>(-(cdMod - 1.f), StatModType::PercentAdd, this);
    _cooldown.AddModifier(_cooldownModifier);
    _listenedActor = &hero;
    hero.Stats().AddListener(Attributes::StatKeys::CdMod,
                             Host::Callback<float>::Lambda(this, kCdModKey, [this](float v) { OnCooldownReductionChanged(v); }));
}

void BaseSkillState::OnCooldownReductionChanged(float cdMod) {
    // Changes the modifier in place. A countdown already running keeps its remaining seconds; the
    // new value counts from the next start.
    if (_cooldownModifier) _cooldownModifier->SetValue(-(cdMod - 1.f));
}

void BaseSkillState::StopListening() {
    // The handle yields null once the actor is gone. Clearing it afterwards makes repeated calls
    // harmless, as both OnDestroy and the destructor come here.
    if (Actor* actor = _listenedActor.get())
        actor->Stats().RemoveListener(Attributes::StatKeys::CdMod, Host::Callback<float>::Key(this, kCdModKey));
    _listenedActor = {};
}

void BaseSkillState::OnDestroy() {
    StopListening();
    BaseCharacterState::OnDestroy();
}

void BaseSkillState::Enter() {
    BaseCharacterState::Enter();
    // Started before the broadcast, so listeners already see the skill cooling down. A skill
    // without a cooldown is announced too.
    if (!DisableCooldown && _cooldown.Value() > 0.f) StartCooldowning();
    Tallowpine::EventSystem::Messenger::Broadcast<Actor*, BaseSkillState*>(Events::CastSkill, &Hero(), this);
}

void BaseSkillState::StartCooldowning() {
    _cooldownTimer = _cooldown.Value();
    IsCooldowning = true;
    _cooldownRoutine.Kill();  // a restart runs one countdown, not two
    _cooldownRoutine = StartCoroutine([this]() -> Host::Task<void> {
        // A cooldown of 1 second at 0.4 seconds a frame goes 0.6, 0.2, -0.2 and ends after the
        // third frame.
        while (_cooldownTimer > 0.f) {
            co_await Host::NextFrame();
            _cooldownTimer -= Host::Time::deltaTime();
        }
        IsCooldowning = false;
    });
}

void SharedSkillState::Enter() {
    BaseSkillState::Enter();
    ApplySelfStatuses();
    Actor& hero = Hero();
    IStatusEngine& statuses = hero.StatusEngine();
    statuses.SetImmune(std::string_view(Tags::CrowdControl), true);
    statuses.SetIsLocked(_holds, true);
    if (!Data::Constant::IsArenaMode) hero.Health().SetInvincible(_holds, true);
}

void SharedSkillState::Exit() {
    BaseSkillState::Exit();
    Actor& hero = Hero();
    IStatusEngine& statuses = hero.StatusEngine();
    statuses.SetImmune(std::string_view(Tags::CrowdControl), false);
    statuses.SetIsLocked(_holds, false);
    // The line before gives back this move's own hold; this one clears a lock set without a
    // holder.
    statuses.SetIsLocked(false);
    if (!Data::Constant::IsArenaMode) {
        hero.Health().SetInvincible(_holds, false);
        hero.Health().SetInvincible(false);
    }
    _holds.Release();  // an arena move took no invincibility; nothing else is left to give back
}

void SharedSkillState::EndInvincibility() { Hero().Health().SetInvincible(_holds, false); }

void FighterSkillState::Enter() {
    IHealth& health = Hero().Health();
    // With 100 maximum health and the default 5 percent, a hero at 50 pays 5, one at 6 pays 4 and
    // keeps 2, and one at 2.5 pays nothing, since amounts under 1 are waived.
    const float cost = std::min(health.CurrentHealth() - 2.f, HealthCostPercentage * health.MaxHealth());
    if (cost >= 1.f) health.Damage(cost, Damage::DamageType::RAW);
    SharedSkillState::Enter();
}

void FighterSkillState::DeclareFields(Host::TypeBuilder<FighterSkillState>& builder) {
    builder.Field("HealthCostPercentage", &FighterSkillState::HealthCostPercentage);
}

void BaseSkillState::DeclareFields(Host::TypeBuilder<BaseSkillState>& builder) {
    // The cooldown is loaded and saved as its base value, so the hero's reduction doesn't end up
    // in the data.
    builder.Field("SkillId", &BaseSkillState::SkillId)
        .Field("DisableCooldown", &BaseSkillState::DisableCooldown)
        .Field(
            "_cooldown", [](BaseSkillState& s, const nlohmann::json& j) { s._cooldown.SetBaseValue(j.get<float>()); },
            [](const BaseSkillState& s) { return nlohmann::json(s._cooldown.BaseValue()); });
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::BaseSkillState, Framework::Character::BaseCharacterState);
HOST_REGISTER_TYPE(Framework::Character::SharedSkillState, Framework::Character::BaseSkillState);
HOST_REGISTER_TYPE(Framework::Character::FighterSkillState, Framework::Character::SharedSkillState);
HOST_REGISTER_TYPE(Framework::Character::IRecastableSkill);
HOST_REGISTER_TYPE(Framework::Character::IFirstSkill);
HOST_REGISTER_TYPE(Framework::Character::ISecondSkill);
HOST_REGISTER_TYPE(Framework::Character::IThirdSkill);
HOST_REGISTER_TYPE(Framework::Character::IFourthSkill);
