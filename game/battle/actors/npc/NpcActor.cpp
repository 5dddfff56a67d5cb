/*
 * Carries a monster through its lives: Awake connects the brain and listens to the pool,
 * InitializeActor sets up the stat bridge and the death listener, and a dead monster handed out
 * again is reset before its next life. Death arrives as the shared "acdie" event, which hides the
 * effect and tells a second-generation spawner. SetMonsterRarity and SetEliteId drive the same
 * effect skeleton, so the later call decides what is seen.
 */
#include "game/battle/actors/npc/NpcActor.h"

#include <string>

#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/brain/StateMachineInput.h"
#include "game/battle/actors/npc/MonsterSpawners.h"
#include "game/core/engines/IRarityLabel.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/skeleton/SkeletonAnimation.h"

namespace Framework::AI {

void NpcActor::Awake() {
    Actor::Awake();
    if (auto* brainRunner = GetComponent<Character::StateMachineInput>()) {
        SetInputHandler(brainRunner);
        brainRunner->Initialize(*this);
        brainRunner->SetActive(true);
    }
    // The pool raises this event for every object it hands out, so OnPoolSpawn has to pick out its
    // own. The lambda holds this, which is why OnDestroy drops the subscription.
    _poolSpawnListener = Tallowpine::Pooling::PoolManager::OnSpawnEvent.Subscribe(
        [this](Host::GameObject& object) { OnPoolSpawn(object); });
}

void NpcActor::OnPoolSpawn(Host::GameObject& object) {
    // A living monster handed out again keeps its life as it is. A dead one starts bare: the
    // factory and its team add this life's affixes and team modifiers again, so none of an
    // earlier life may stay behind.
    if (&object != &gameObject() || !IsDead()) return;
    // The override below runs here, so the stat bridge is reset along with the actor.
    Reset();
    Stats().ClearAllModifiers();
}

void NpcActor::SetSpawner(BaseMonsterSpawner* spawner) {
    // weak_from_this gives an empty pointer for a spawner no shared_ptr owns, where
    // shared_from_this would throw. Passing null clears the link.
    _spawner = spawner ? spawner->weak_from_this() : std::weak_ptr<BaseMonsterSpawner>();
}

void NpcActor::SetNewSpawner(NewBaseMonsterSpawner* spawner) {
    _newSpawner = spawner ? spawner->weak_from_this() : std::weak_ptr<NewBaseMonsterSpawner>();
}

void NpcActor::InitializeActor(std::shared_ptr<Combat::TeamModel> teamModel) {
    Actor::InitializeActor(std::move(teamModel));
    AnimationEngine().SetClearStateOnDisable(true);
    // Each initialization builds a new bridge, and the assignment destroys the one from the life
    // before.
    _statBridge = std::make_unique<Character::ActorStatBridge>(*this);
    _dieListener = Tallowpine::EventSystem::Subscription(
        "acdie", Host::Callback<Character::Actor*>::Bind<&NpcActor::OnActorDie>(*this));
}

void NpcActor::OnActorDie(Character::Actor* actor) {
    // Each initialized monster hears every actor's death, so the others are ignored here.
    if (actor != this) return;
    if (Host::Skeleton::MeshRenderer* renderer = EffectRenderer()) renderer->enabled = false;
    // The link reads as none once the spawner is gone, so a monster may die after its spawner.
    if (NewBaseMonsterSpawner* spawner = NewSpawner()) spawner->RemoveActiveMonster(*this);
}

void NpcActor::Reset() {
    Actor::Reset();
    // There is no bridge until the first InitializeActor, and Reset may come before it.
    if (_statBridge) _statBridge->Reset();
}

void NpcActor::OnDestroy() {
    // Both subscriptions go first, so no event reaches a monster that is being taken apart.
    _poolSpawnListener = {};
    _dieListener.Reset();
    if (_statBridge) _statBridge->Dispose();
    Actor::OnDestroy();
}

Host::Skeleton::MeshRenderer* NpcActor::EffectRenderer() const {
    Host::Skeleton::SkeletonAnimation* effect = _eliteEffect.get();
    return effect ? &effect->meshRenderer() : nullptr;
}

void NpcActor::PlayEffect(const char* animation) {
    // Callers must have checked that there is an effect; it is used here without a test.
    Host::Skeleton::SkeletonAnimation* effect = _eliteEffect.get();
    const Host::Skeleton::AnimationState* state = effect->state();
    const Host::Skeleton::TrackEntry* current = state ? state->GetCurrent(0) : nullptr;
    // An animation already current on track 0 is left running instead of being set again.
    if (current && current->animationName() == animation) return;
    effect->SetAnimation(animation, true);
}

void NpcActor::SetMonsterRarity(Framework::MonsterRarity rarity) {
    _monsterRarity = rarity;
    Host::Skeleton::SkeletonAnimation* effect = _eliteEffect.get();
    if (!effect) return;
    // Clears what an earlier grade left behind, since a grade such as Normal sets no animation of
    // its own.
    effect->ClearState();
    if (rarity == Framework::MonsterRarity::Rare) PlayEffect("animation");
    else if (rarity == Framework::MonsterRarity::Magic) PlayEffect("animation2");
    // OnActorDie switched the renderer off, so a reused monster needs it on again.
    effect->meshRenderer().enabled = true;
    if (auto* label = GetComponentInChildren<Character::IRarityLabel>()) label->ShowRarity(rarity);
}

void NpcActor::SetEliteId(int eliteId) {
    // Stored before the effect is looked at, so the id is right even for a monster without one.
    _eliteId = eliteId;
    Host::Skeleton::SkeletonAnimation* effect = _eliteEffect.get();
    if (!effect) return;
    effect->ClearState();
    switch (eliteId) {
        case 2: PlayEffect("animation2"); break;
        case 1: PlayEffect("animation"); break;
        // Returns at once, because the line after the switch would turn the renderer back on.
        case 0: effect->meshRenderer().enabled = false; return;
        // An id such as 3 is still kept, with a warning and no animation set.
        default: Host::Log::Warning("No effect for this eliteId " + std::to_string(eliteId)); break;
    }
    effect->meshRenderer().enabled = true;
}

void NpcActor::Setup() {
    // Without such a child the effect handle stays as it was.
    if (Host::Transform* child = transform().Find("Effect_Elite"))
        _eliteEffect = child->gameObject().GetComponent<Host::Skeleton::SkeletonAnimation>();
}

void NpcActor::DeclareFields(Host::TypeBuilder<NpcActor>& builder) {
    builder.Field("_eliteEffect", &NpcActor::_eliteEffect)
        .Field("EliteId", &NpcActor::_eliteId)
        .Field("MonsterLevel", &NpcActor::_monsterLevel);
}

}  // namespace Framework::AI

HOST_REGISTER_TYPE(Framework::AI::NpcActor, Framework::Character::Actor);
