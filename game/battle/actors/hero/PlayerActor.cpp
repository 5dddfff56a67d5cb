/*
 * Extends the actor with what a hero needs: a choice between pad and tree input, combo counting,
 * gains on hit and kill, charge effects and loot. AddStatesManually caches the input handlers that
 * the later switches rely on. InitializeActor then starts two once-a-second routines and the
 * listeners, and OnDestroy drops the stat bridge and the charge subscriptions. The combo fields
 * are shared: OnDamageResult raises the count and restarts its timer, while one routine runs the
 * timer down.
 */
#include "game/battle/actors/hero/PlayerActor.h"

#include <string>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "framework/util/MathUtils.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/core/CombatEvents.h"
#include "game/core/ICameraManager.h"
#include "game/core/ServiceLocator.h"
#include "game/core/StatusQueries.h"
#include "host/audio/Audio.h"
#include "host/core/TypeRegistry.h"
#include "host/deferred/Scheduler.h"
#include "host/deferred/Task.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/ui/Renderer.h"

namespace Framework::Character {

namespace {

using Damage::DamageSource;
using Damage::HitResult;
using Damage::MethodType;

// One step a second: heal by "HpRegen" until the first step that finds the hero dead. A hero
// brought back to life afterwards regenerates no more until it is initialized again.
Host::Task<void> RegenerateHealth(Host::Handle<PlayerActor> self) {
    while (true) {
        PlayerActor* hero = self.get();
        // Checked again after each wait, because the hero may have been destroyed or killed during
        // that second. The first heal comes at once, before any wait.
        if (hero == nullptr || hero->IsDead()) co_return;
        hero->Health().Healing(hero->Stats().GetValue("HpRegen", 0.f));
        co_await Host::Delay(1.0);
    }
}

void CameraShake(int preset) {
    // Without a camera service the shake is skipped.
    if (auto camera = ServiceLocator::CameraManager()) camera->Shake(preset);
}

}  // namespace

PlayerActor::~PlayerActor() = default;

void PlayerActor::SetEnableAI(bool enable) {
    _enableAIFlag = enable;
    Actor::SetEnableAI(enable);
    if (MultiInputHandler* multi = MultiInput()) {
        // The flag and the active handler change together. If the wanted handler is missing, the
        // current one keeps control although the flag has changed.
        IInputHandler* control = enable ? AutoInputHandler() : PlayerInputHandler();
        if (control != nullptr) multi->SetControl(*control);
    }
}

void PlayerActor::SwitchInputToAI() {
    // Changes only who controls the hero; the AI flag is left to SetEnableAI.
    MultiInputHandler* multi = MultiInput();
    IInputHandler* control = AutoInputHandler();
    if (multi != nullptr && control != nullptr) multi->SetControl(*control);
}

void PlayerActor::SwitchInputToPlayer() {
    MultiInputHandler* multi = MultiInput();
    IInputHandler* control = PlayerInputHandler();
    if (multi != nullptr && control != nullptr) multi->SetControl(*control);
}

MultiInputHandler* PlayerActor::MultiInput() const {
    // The cast is unchecked and relies on AddStatesManually storing nothing but a
    // MultiInputHandler in this handle.
    return static_cast<MultiInputHandler*>(_multiInputHandler.get());
}
// The input is held twice, as an interface and as a component handle. The handle is asked first,
// so a destroyed component gives null instead of a stale interface pointer.
IInputHandler* PlayerActor::PlayerInputHandler() const { return _playerInputComponent ? _playerInput.get() : nullptr; }
IInputHandler* PlayerActor::AutoInputHandler() const { return _autoInputComponent ? _autoInput.get() : nullptr; }

void PlayerActor::AddChargeSkill(ChargeLevel level, IPassive& skill) {
    // Skills are stored as component handles, so a passive that is no component cannot be kept.
    // Adding a second skill for the same level replaces the first.
    auto* component = dynamic_cast<Host::Component*>(&skill);
    if (component == nullptr) {
        Host::Log::Error("A charge skill must be a component of its template");
        return;
    }
    _chargeSkills[level] = Host::Handle<Host::Component>(*component);
}

IPassive* PlayerActor::ChargeSkill(ChargeLevel level) const {
    const auto it = _chargeSkills.find(level);
    // Null both when no skill was added for the level and when its component has since been
    // destroyed.
    return it == _chargeSkills.end() ? nullptr : dynamic_cast<IPassive*>(it->second.get());
}

Host::GameObject* PlayerActor::HitEffect() const {
    if (hitEffects.empty()) return nullptr;
    // Used directly as an index, so the upper bound must be exclusive: three effects give 0, 1 or
    // 2. The empty case has to leave earlier, as it has no valid index.
    const int at = Host::Random::Range(0, static_cast<int>(hitEffects.size()));
    return hitEffects[static_cast<std::size_t>(at)].get();
}

void PlayerActor::SetActiveChargeEffect(bool active) {
    if (auto* animation = chargeAnimation.get()) animation->SetEnabled(active);
    if (auto* renderer = chargeRenderer.get()) renderer->SetEnabled(active);
}

void PlayerActor::SetChargeEffect(ChargeLevel level) {
    auto* animation = chargeAnimation.get();
    if (animation == nullptr) return;
    // Levels other than 2 and 3 fall through to "charge-1".
    const char* name = level == ChargeLevel::Level3 ? "charge-3" : level == ChargeLevel::Level2 ? "charge-2" : "charge-1";
    animation->SetAnimation(name, true);
}

void PlayerActor::AddStatesManually() {
    auto* multi = gameObject().GetComponent<MultiInputHandler>();
    auto* pad = gameObject().GetComponent<PlayerInput>();
    auto* tree = gameObject().GetComponent<BehaviourTreeInput>();
    // Until these are filled the getters return null and the input switches do nothing. Each part
    // is optional, so a template may lack the pad or the tree.
    _multiInputHandler = multi;
    _playerInput = pad;
    _playerInputComponent = pad;
    _autoInput = tree;
    _autoInputComponent = tree;
    if (pad != nullptr) pad->Initialize(*this);
    if (tree != nullptr) tree->Initialize(*this);
    if (multi != nullptr) {
        multi->Initialize(*this);
        SetInputHandler(multi);
        if (pad != nullptr) multi->AddControl(*pad);
        if (tree != nullptr) multi->AddControl(*tree);
        // Both handlers are added, but the pad starts in control; the tree waits until a switch
        // selects it.
        if (pad != nullptr) multi->SetControl(*pad);
    }
    Actor::AddStatesManually();
}

void PlayerActor::InitializeActor(std::shared_ptr<Combat::TeamModel> teamModel) {
    Actor::InitializeActor(std::move(teamModel));
    _lootBag = std::make_shared<Items::LootBag>();

    // The routines and charge callbacks hold this handle instead of a plain pointer, so they find
    // null once the hero is gone.
    const Host::Handle<PlayerActor> self(*this);
    _hpRegenCor = Host::Scheduler::RunRoutine(RegenerateHealth(self));
    // The lambda is handed over uncalled: its captured handle lives in the closure, not in the
    // coroutine, so the closure must outlive the running routine. RegenerateHealth avoids this by
    // taking the handle as a parameter.
    _checkingComboCor = Host::Scheduler::RunRoutine([self]() -> Host::Task<void> {
        while (true) {
            PlayerActor* hero = self.get();
            if (hero == nullptr) co_return;
            // Repeated on each step, so a vertical bound switched on elsewhere lasts about a
            // second at most.
            hero->MovementEngine().SetUsingVerticalBound(false);
            if (hero->_canResetCombo) {
                // The timer falls in whole steps that are not aligned with the hits. A delay of 3
                // set halfway between two steps ends on the third step, after about 2.5 s, so the
                // real window can be up to a second shorter than the setting.
                hero->_comboResetTimer -= 1.f;
                if (hero->_comboResetTimer <= 0.f) {
                    hero->_comboResetTimer = 0.f;
                    hero->_currentCombo = 0;
                    hero->_canResetCombo = false;
                }
            }
            co_await Host::Delay(1.0);
        }
    });

    _statBridge = std::make_unique<ActorStatBridge>(*this);

    SetActiveChargeEffect(false);
    if (auto* effect = chargeUpEffect.get()) Tallowpine::Pooling::PoolManager::WarmPool(*effect, 1);

    if (_chargeController) {
        // Assigning replaces the subscription of an earlier initialization, so the hero does not
        // keep two.
        _activeChargeSubscription =
            _chargeController->OnActiveNode.Subscribe([self](ChargeNode& node) {
                if (PlayerActor* hero = self.get()) hero->OnActiveCharge(node);
            });
        _deactiveChargeSubscription =
            _chargeController->OnDeactiveNode.Subscribe([self](ChargeNode& node) {
                if (PlayerActor* hero = self.get()) hero->OnDeactiveCharge(node);
            });
    }

    _addStatusListener = ListenStatusAdded(StatusAddedCallback::Bind<&PlayerActor::OnAddStatus>(*this));

    for (const auto& effect : hitEffects)
        if (auto* prefab = effect.get()) Tallowpine::Pooling::PoolManager::WarmPool(*prefab, 1);
}

void PlayerActor::Reset() {
    Actor::Reset();  // turns the AI on, so the tree handler becomes the current control
    // The bridge exists only after InitializeActor, and a reset may come before that.
    if (_statBridge) _statBridge->Reset();
}

void PlayerActor::OnDestroy() {
    // The hero's own links are cut before the base class tears the actor down.
    if (_statBridge) _statBridge->Dispose();
    _activeChargeSubscription = {};
    _deactiveChargeSubscription = {};
    Actor::OnDestroy();
}

// A stat the hero lacks falls back to 0.
void PlayerActor::Heal(std::string_view stat) { Health().Healing(Stats().GetValue(stat, 0.f)); }

void PlayerActor::GainCharge(std::string_view stat) {
    if (_chargeController) _chargeController->GainCharge(Stats().GetValue(stat, 0.f));
}

void PlayerActor::PlaySound(const std::string& name) const {
    if (!name.empty()) Host::Audio::Current().Play(name, 1.f);
}

void PlayerActor::OnDamageResult(Actor* attacker, Actor* defender, DamageSource& source, HitResult result) {
    if (!IsActorInitialized() || !result.Success() || attacker == nullptr || defender == nullptr) return;
    // Tested before the attacker, so a hero who hits itself counts as hurt and gains nothing. Any
    // successful hit taken ends the combo, but only one that hurts plays the sound.
    if (defender == this) {
        if (result.Hurt()) PlaySound(_hurtSound);
        _comboResetTimer = 0.f;
        _currentCombo = 0;
        _canResetCombo = false;
        return;
    }
    if (attacker != this) return;

    // The method decides only about combo and flash; the gains below apply to all of them. Two
    // direct hits and one OVERTIME tick make a combo of 2 but three gains.
    switch (source.Method) {
        case MethodType::OVERTIME:
            defender->GraphicEngine().FlashColor(0.14f, 1);
            break;
        case MethodType::REFLECT:
            break;
        default:
            _canResetCombo = true;
            ++_currentCombo;
            // Each direct hit restarts the full delay instead of adding to what is left.
            _comboResetTimer = resetComboDelay;
            defender->GraphicEngine().FlashColor(0.14f, 1);
            break;
    }
    Heal("HpGainOnHit");
    GainCharge("ChargeGainOnHit");

    if (!result.LastHit()) return;
    if (Tallowpine::Math::MathUtils::RandomBoolean(0.15f)) PlaySound(_lastHitSound);
    Heal("HpGainOnKill");
    GainCharge("ChargeGainOnKill");
    // The kill gains above count for all defenders, experience only for NPC actors without the
    // "NoExp" tag.
    if (dynamic_cast<AI::NpcActor*>(defender) == nullptr || defender->Tags().HasTag("NoExp")) return;
    auto& stats = Stats();
    // Written as the hero's base value and read back below, so the bag receives the hero's value
    // of the gain rather than the defender's raw number. The next kill overwrites it; the sum
    // builds up in the bag.
    stats.SetBaseValue("CharacterExpGain", defender->Stats().GetValue("MonCharExpGain", 0.f));
    stats.SetBaseValue("MasteryExpGain", defender->Stats().GetValue("MonMasExpGain", 0.f));
    if (_lootBag) {
        _lootBag->AddPlayerExp(stats.GetValue("CharacterExpGain", 0.f));
        _lootBag->AddMasteryExp(stats.GetValue("MasteryExpGain", 0.f));
    }
}

void PlayerActor::OnAddStatus(Actor*, Actor* target, Status::BaseStatus* status) {
    // The listener also hears of statuses on other actors, so those are filtered out here.
    if (target != this || status == nullptr) return;
    // Exact classes only: a status derived from one of them does not shake.
    const std::string type = Host::TypeRegistry::ShortName(StatusClassOf(*status));
    if (type == "Hurt")
        CameraShake(hitShake);
    else if (type == "Knockdown" || type == "Knockback" || type == "Knockout")
        CameraShake(knockShake);
}

void PlayerActor::OnActiveCharge(ChargeNode& node) {
    if (auto* effect = chargeUpEffect.get()) {
        const auto spawned = Tallowpine::Pooling::PoolManager::SpawnObject(*effect, CachedTransform().position(),
                                                                          Host::Rotation::identity());
        // Parented so that the effect follows the hero; the spawn can come back empty, in which
        // case there is nothing to attach.
        if (Host::GameObject* copy = spawned.get()) copy->transform().SetParent(&CachedTransform(), true);
    }
    SetActiveChargeEffect(true);
    SetChargeEffect(node.ChargeLevel());
    // Applied before the broadcast, so listeners to ChargeUp find the passive already in force.
    if (IPassive* skill = ChargeSkill(node.ChargeLevel())) skill->Apply();
    Tallowpine::EventSystem::Messenger::Broadcast<PlayerActor*, ChargeNode*>(HeroEvents::ChargeUp, this, &node);
}

void PlayerActor::OnDeactiveCharge(ChargeNode& node) {
    // Relies on the controller having updated its last active node before raising this event.
    // Falling from level 3 to 2 then shows "charge-2", and with no node left the effect goes dark.
    if (_chargeController && _chargeController->LastActiveNode()) {
        SetChargeEffect(_chargeController->LastActiveNode()->ChargeLevel());
    } else {
        SetActiveChargeEffect(false);
    }
    // Removes the skill of the node that went out, not of the one now displayed.
    if (IPassive* skill = ChargeSkill(node.ChargeLevel())) skill->Remove();
    Tallowpine::EventSystem::Messenger::Broadcast<PlayerActor*, ChargeNode*>(HeroEvents::ChargeDown, this, &node);
}

void PlayerActor::OnTriggerEnter2D(const Host::Physics::Contact2D& contact) {
    if (DisablePickupLoot || contact.otherLayer != Items::kLootLayer) return;
    Host::GameObject* other = contact.otherGameObject.get();
    if (other == nullptr) return;
    // Looked up through the parents, because the touched collider may sit on a child of the drop.
    auto* loot = other->GetComponentInParent<Items::BaseDropObject>(true);
    if (loot == nullptr) return;
    // A contact can come before InitializeActor has made the bag.
    if (!_lootBag) _lootBag = std::make_shared<Items::LootBag>();
    // Collected before Despawn, while the drop is certainly still in use.
    loot->AddToBag(*_lootBag);
    loot->Despawn();
}

void PlayerActor::DeclareFields(Host::TypeBuilder<PlayerActor>& builder) {
    builder.Field("_lastHitSound", &PlayerActor::_lastHitSound)
        .Field("_hurtSound", &PlayerActor::_hurtSound)
        .Field("_chargeUpEffect", &PlayerActor::chargeUpEffect)
        .Field("_resetComboDelay", &PlayerActor::resetComboDelay)
        .Field("_chargeAnimation", &PlayerActor::chargeAnimation)
        .Field("_chargeRenderer", &PlayerActor::chargeRenderer)
        .Field("_enableAI", &PlayerActor::_enableAIFlag)
        .Field("_hitShake", &PlayerActor::hitShake)
        .Field("_knockShake", &PlayerActor::knockShake);
}

// --- NpcPlayerActor ---

NpcPlayerActor::NpcPlayerActor() {
    _dieListener = Tallowpine::EventSystem::Subscription("acdie", Host::Callback<Actor*>::Bind<&NpcPlayerActor::OnActorDie>(*this));
}

NpcPlayerActor::NpcPlayerActor(const NpcPlayerActor& other) : PlayerActor(other), playerName(other.playerName) {
    // The copy needs a listener bound to itself; one taken over from the source would report to
    // the source object. The other members are copied as usual.
    _dieListener = Tallowpine::EventSystem::Subscription("acdie", Host::Callback<Actor*>::Bind<&NpcPlayerActor::OnActorDie>(*this));
}

void NpcPlayerActor::InitializeActor(std::shared_ptr<Combat::TeamModel> teamModel) {
    PlayerActor::InitializeActor(std::move(teamModel));
    // Level 12 and the name "Hero" give "Lv.12 Hero". Without a loadout the name stays as it was.
    if (const IHeroLoadout* loadout = Loadout())
        playerName = "Lv." + std::to_string(loadout->HeroLevel()) + " " + loadout->HeroName();
    playerNameVisible = true;
    // Must follow the base call, which is what sets this listener up.
    _addStatusListener.Reset();  // an AI hero never shakes the camera
}

void NpcPlayerActor::OnActorDie(Actor* actor) {
    if (actor == this) playerNameVisible = false;
}

std::optional<Data::ItemType> PlayerActor::LoadoutWeapon() const {
    const IHeroLoadout* loadout = Loadout();
    return loadout ? std::optional(loadout->HeroWeapon()) : std::nullopt;
}

bool PlayerActor::TryGetLoadoutSkillSlot(int skillId, Data::SkillSlotType& slot) const {
    const IHeroLoadout* loadout = Loadout();
    // Without a loadout this returns false and leaves slot untouched, so callers must check the
    // result before reading it.
    return loadout && loadout->TryGetSkillSlotType(skillId, slot);
}

std::optional<int> PlayerActor::LoadoutSkillIdInSlot(Data::SkillSlotType slot) const {
    const IHeroLoadout* loadout = Loadout();
    // No loadout and no answer from the loadout look the same to the caller: both are an empty
    // optional.
    return loadout ? loadout->SkillIdInSlot(slot) : std::nullopt;
}

std::optional<int> PlayerActor::LoadoutActiveSkillId(const std::string& id) const {
    const IHeroLoadout* loadout = Loadout();
    return loadout ? loadout->ActiveSkillId(id) : std::nullopt;
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::PlayerActor, Framework::Character::Actor);
HOST_REGISTER_TYPE(Framework::Character::NpcPlayerActor, Framework::Character::PlayerActor);
