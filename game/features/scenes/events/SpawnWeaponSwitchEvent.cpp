/*
 * Gives the player a second hero with another weapon and swaps the two on a button press. Create
 * picks the weapon type and its mastery, and Build places the drop and at once starts loading a
 * hidden copy of the hero. The switch button appears when both the pickup and the load are done,
 * in whichever order they finish. StartStage has to record the first hero before ToggleWeapon can
 * work. Each toggle then runs SyncPlayerState, which moves input, place, stats, pet and current
 * action from the shown hero to the hidden one.
 */
#include "game/features/scenes/events/SpawnWeaponSwitchEvent.h"

#include <typeindex>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/util/EnumNames.h"
#include "game/battle/actors/controls/BattleControls.h"
#include "game/battle/actors/controls/PadWidgets.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/npc/MonsterSpawners.h"
#include "game/battle/actors/states/BaseSkillState.h"
#include "game/battle/actors/states/AirStates.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/battle/moves/BasicAttackState.h"
#include "game/battle/moves/JumpAttackStates.h"
#include "game/core/ICameraManager.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/progression/PetActor.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/scenes/AutoFightTrees.h"
#include "game/features/scenes/GameplayScene.h"
#include "game/features/scenes/events/WeaponSwitchTutorial.h"
#include "host/core/TypeRegistry.h"
#include "host/deferred/Scheduler.h"
#include "host/log/Log.h"
#include "host/physics/Rigidbody2D.h"
#include "host/templates/TemplateRegistry.h"
#include "host/time/Time.h"

namespace Framework::Stages {

namespace {
constexpr const char* kWeaponSwitchDrop = "Gameplay/WeaponSwitchDrop";
constexpr const char* kWeaponSwitchTutorial = "Tutorial_SwitchWeapon";

// Returns a pointer to the entry inside the given list, valid only while that list is unchanged,
// or null when no weapon is in it. Empty entries are passed over.
const Items::ItemPtr* FirstWeaponOf(const std::vector<Items::ItemPtr>& items) {
    for (const auto& item : items)
        if (item && item->IsWeaponItem()) return &item;
    return nullptr;
}

// The second hero's requests go to the scene but for what the first hero's loaded already under
// the same key (the switch state, the charge perks both heroes share): that copy serves both, and
// asking for it again would only be refused as a duplicate.
class NewRequestsOnly : public BaseGameplayScene {
public:
    explicit NewRequestsOnly(BaseGameplayScene& scene) : _scene(scene) {}
    void RequestTemplate(std::string key, std::string_view templatePath) override {
        // Only the key is compared. A key already requested under a different path is skipped as
        // well.
        if (_scene.RequestedTemplate(key)) return;
        _scene.RequestTemplate(std::move(key), templatePath);
    }

private:
    BaseGameplayScene& _scene;
};

// Skill states are told by the interfaces they implement, so each weapon may bring its own
// classes. A hero with no current state counts as not in a skill.
bool IsInSkillState(const Character::PlayerActor& player) {
    auto* state = player.CurrentState();
    return dynamic_cast<Character::IFirstSkill*>(state) || dynamic_cast<Character::ISecondSkill*>(state) ||
           dynamic_cast<Character::IThirdSkill*>(state) || dynamic_cast<Character::IFourthSkill*>(state);
}

// Gives null for a hero without that state, so callers test the result.
Character::SwitchWeaponState* SwitchStateOf(Character::PlayerActor& player) {
    return dynamic_cast<Character::SwitchWeaponState*>(player.GetState(typeid(Character::SwitchWeaponState)));
}
}  // namespace

// ---- the drop ----

void WeaponSwitchDropObject::OnTriggerEnter2D(const Host::Physics::Contact2D& contact) {
    // detectLayer holds one bit per layer: a contact on layer 8 tests bit 256.
    if ((detectLayer & (1 << contact.otherLayer)) == 0) return;
    Host::GameObject* other = contact.otherGameObject.get();
    // The touching collider may sit on a child of the hero, so the parents are searched too.
    if (!other || !other->GetComponentInParent<Character::PlayerActor>()) return;
    PickUp();
}

// The order matters. The broadcast lets the event mark the pickup and show the button, then OnHit
// starts the tutorial that uses the same controls. Despawning comes last because both steps still
// need the drop, which the event recognises by its pointer.
void WeaponSwitchDropObject::PickUp() {
    Tallowpine::EventSystem::Messenger::Broadcast<WeaponSwitchDropObject*>("pickupNewWeaponTut", this);
    if (OnHit.value()) OnHit.value()();
    Tallowpine::Pooling::PoolFactory::Despawn(&gameObject());
}

void WeaponSwitchDropObject::DeclareFields(Host::TypeBuilder<WeaponSwitchDropObject>& builder) {
    builder.Field("itemIcon", &WeaponSwitchDropObject::itemIcon).Field("detectLayer", &WeaponSwitchDropObject::detectLayer);
}

// ---- the event ----

SpawnWeaponSwitchEvent::SpawnWeaponSwitchEvent(WeaponSwitchSources sources,
                                               std::shared_ptr<Progression::WeaponMasteryRuntime> secondaryMastery)
    : _sources(std::move(sources)), _secondarySkillMastery(std::move(secondaryMastery)) {}

SpawnWeaponSwitchEvent::~SpawnWeaponSwitchEvent() {
    // The preload coroutine runs on this object's members, so it is stopped before they are
    // destroyed.
    _preload.Kill();
    _resume.Kill();
}

Character::PlayerActor* SpawnWeaponSwitchEvent::PrimaryActor() const { return _primaryActor.get(); }
Character::PlayerActor* SpawnWeaponSwitchEvent::SecondaryActor() const { return _secondaryActor.get(); }
// The pad is looked up again on each call unless the sources name one, so a pad created later is
// still found. The result can be null, and callers check for it.
Controls::ControlViewPresenter* SpawnWeaponSwitchEvent::ControlPad() const {
    if (_sources.controlPad) return _sources.controlPad;
    return _sources.findControlPad();
}
Character::PlayerActor* SpawnWeaponSwitchEvent::LocalPlayer() const {
    return _sources.scene ? _sources.scene->LocalPlayer() : nullptr;
}

// Call once, after a shared_ptr owns the event, since the drop's callback needs a weak pointer to
// it. A null template means no drop is placed, yet the listeners and the preload are still set up.
void SpawnWeaponSwitchEvent::Build(Host::GameObject* dropTemplate, std::string icon) {
    _pickupListener = Tallowpine::EventSystem::Subscription(
        "pickupNewWeaponTut", Host::Callback<WeaponSwitchDropObject*>::Bind<&SpawnWeaponSwitchEvent::OnPickupWeaponSwitch>(*this));
    _switchListener = Tallowpine::EventSystem::Subscription(
        "inputSwitchWeapon", Host::Callback<>::Bind<&SpawnWeaponSwitchEvent::ToggleWeapon>(*this));
    if (dropTemplate) {
        _drop = Tallowpine::Pooling::PoolFactory::Spawn<WeaponSwitchDropObject>(*dropTemplate, {kDropX, kDropY, 0.f},
                                                                                Host::Rotation{});
        if (WeaponSwitchDropObject* drop = _drop.get()) {
            if (Host::SpriteRenderer* renderer = drop->itemIcon.get()) renderer->sprite = icon;
            std::weak_ptr<SpawnWeaponSwitchEvent> self = weak_from_this();
            // The drop holds the event weakly, so touching a drop that has outlived its event does
            // nothing.
            drop->OnHit = [self] {
                if (auto event = self.lock()) event->OnPlayerPickupWeapon();
            };
        }
    }
    // Begun now and not at the pickup, so that the second hero has the walk to the drop as time to
    // load.
    _preload = Host::Scheduler::RunRoutine(PreloadResources());
}

Host::Task<void> SpawnWeaponSwitchEvent::PreloadResources() {
    if (_secondaryActor.get()) co_return;
    Character::PlayerActor* second = co_await CreateCopyPlayerActor(_secondarySkillMastery);
    _secondaryActor = second;
    // Covers a pickup that came before the load was done. In the other order OnPickupWeaponSwitch
    // shows the button itself.
    if (_pickedUp) ShowSwitchButton();
}

void SpawnWeaponSwitchEvent::ShowSwitchButton() {
    // Only once there is a hero to switch to.
    if (!_secondaryActor.get()) return;
    if (Controls::ControlView* view = ControlPad() ? ControlPad()->View() : nullptr)
        view->SetActiveSwitchWeapon(true);
    // The icon shows the weapon a press would bring, not the one in hand.
    ShowButtonIcon(_secondarySkillMastery.get());
}

// Builds the hidden hero in steps: player data for the given mastery, the weapon swapped in that
// data, assets loaded, then spawn and set-up. It gives null when there is no scene.
Host::Task<Character::PlayerActor*> SpawnWeaponSwitchEvent::CreateCopyPlayerActor(
    std::shared_ptr<Progression::WeaponMasteryRuntime> mastery) {
    if (!_sources.scene) co_return nullptr;
    PlayerGameplayData data = co_await _sources.createLocalPlayerData(mastery);
    data.EquippedPetData.reset();  // the pet stays with whichever hero is shown
    // The current weapon is replaced only if its type differs from the mastery's. The copy is the
    // same equipment remade as the new type.
    if (const Items::ItemPtr* weapon = FirstWeaponOf(_sources.currentEquipment);
        weapon && (*weapon)->ItemType != mastery->MasteryType && _sources.itemFactory) {
        const Items::ItemPtr original = *weapon;
        if (Items::ItemPtr clone = _sources.itemFactory->CloneEquipment(mastery->MasteryType, *original)) {
            // Reached only when the clone exists; a failed clone leaves the data with the weapon
            // it came with.
            data.AddEquipmentSkinData(clone);
            data.RemoveEquipmentSkinData(original);
        }
    }
    // Awaited before the spawn, because the set-up uses the moves and skills requested here.
    co_await LoadNewWeaponResources("local", data);
    GameplayScene& scene = *_sources.scene;
    // Read after the waits, not before them, as the scene's hero could change while assets load.
    Character::PlayerActor* local = scene.LocalPlayer();
    Character::PlayerActor* second = scene.SpawnPlayerActor();
    if (!second || !local) co_return second;
    // The set-up starts a meter of its own; the two heroes share the first one.
    const auto meter = local->ChargeController();
    scene.SetupPlayerActor(*second, "local", data, local->TeamModel());
    second->gameObject().SetName("Player_Gameplay2");
    second->Mastery = mastery;
    // Both heroes fill one bag, so loot picked up with either weapon ends up together.
    second->SetLootBag(local->LootBag());
    second->SetChargeController(meter);
    // Stays inactive until the first toggle, when SyncPlayerState shows it.
    second->gameObject().SetActive(false);
    co_return second;
}

Host::Task<void> SpawnWeaponSwitchEvent::LoadNewWeaponResources(const std::string& playerId, const PlayerGameplayData& data) {
    // Moves and skills by the same keys as the first hero's; with auto-fight allowed, the trees
    // the bot needs to fight with this weapon.
    NewRequestsOnly(*_sources.scene).RequestPlayerResources(playerId, data);
    if (_sources.canAutoPlay && _sources.aiBehaviorDatabase)
        if (Tallowpine::SceneManagement::AssetPreloader* preloader = _sources.preloader())
            RequestAutoFightTrees(*preloader, *_sources.aiBehaviorDatabase, data);
    // One wait covers both kinds of request, so the caller resumes with moves, skills and any
    // trees in place.
    co_await _sources.loadNewRequestedAssets();
}

void SpawnWeaponSwitchEvent::StartStage() {
    // During the tutorial monsters are held back until EndTutorial lets them come again.
    if (_sources.tutorialSave && !_sources.tutorialSave->CompleteTutorialStage && _sources.spawner) _sources.spawner->PauseSpawn();
    // Recorded before any switch, because SyncPlayerState changes who the scene's local player is.
    // Until this is set ToggleWeapon returns at once.
    _primaryActor = LocalPlayer();
}

// Keeps the button's lock in step with the shown hero, whichever of the two that is.
void SpawnWeaponSwitchEvent::Execute(int, int) {
    Character::PlayerActor* player = LocalPlayer();
    Controls::ControlView* view = ControlPad() ? ControlPad()->View() : nullptr;
    Controls::SkillButtonView* button = view ? view->SwitchWeapon() : nullptr;
    if (!player || !button) return;
    // ToggleWeapon tests crowd control for itself, but not skill states; those are reflected only
    // in this lock.
    const bool locked = IsInSkillState(*player) || player->StatusEngine().HasStatusWithTag("CrowdControl");
    // Set only on a change, so the button is not touched on each call.
    if (button->Lock() != locked) button->SetLock(locked);
}

void SpawnWeaponSwitchEvent::ShowButtonIcon(const Progression::WeaponMasteryRuntime* mastery) const {
    Controls::ControlView* view = ControlPad() ? ControlPad()->View() : nullptr;
    Controls::SkillButtonView* button = view ? view->SwitchWeapon() : nullptr;
    if (button && mastery) button->SetIcon(mastery->Icon);
}

void SpawnWeaponSwitchEvent::OnPickupWeaponSwitch(WeaponSwitchDropObject* drop) {
    // Another event's drop sends the same message, so the pointer decides.
    if (!drop || drop != _drop.get()) return;
    _pickedUp = true;
    ShowSwitchButton();
}

// Outside the tutorial the pickup goes straight to EndTutorial. Within it, each path that cannot
// show the tutorial also ends there, since otherwise the spawner paused in StartStage would stay
// paused.
void SpawnWeaponSwitchEvent::OnPlayerPickupWeapon() {
    if (!_sources.tutorialSave || _sources.tutorialSave->CompleteTutorialStage) {
        EndTutorial();
        return;
    }
    // Recorded before anything is shown, so the step counts even when the tutorial's template or
    // the controls are missing.
    _sources.tutorialSave->CompleteWeaponSwitch = true;
    SetEventState(StageEventState::Completed);
    Controls::ControlView* view = ControlPad() ? ControlPad()->View() : nullptr;
    auto tutorialTemplate = Host::TemplateRegistry::Get(kWeaponSwitchTutorial);
    if (!view || !tutorialTemplate) {
        EndTutorial();
        return;
    }
    auto tutorial = Tallowpine::Pooling::PoolFactory::Spawn<WeaponSwitchTutorial>(*tutorialTemplate.get());
    WeaponSwitchTutorial* shown = tutorial.get();
    if (!shown) {
        EndTutorial();
        return;
    }
    std::weak_ptr<SpawnWeaponSwitchEvent> self = weak_from_this();
    // The tutorial object lives apart from the event, so it too holds it weakly.
    shown->OnEndTut = [self] {
        if (auto event = self.lock()) event->EndTutorial();
    };
    shown->StartTutorial(*view);
}

void SpawnWeaponSwitchEvent::EndTutorial() {
    AI::BaseMonsterSpawner* spawner = _sources.spawner;
    if (!spawner) return;
    // The call comes later, when the spawner may be gone, so only a weak pointer waits with it.
    std::weak_ptr<AI::BaseMonsterSpawner> weakSpawner = spawner->shared_from_this();
    _resume = Host::Scheduler::CallDelayed(1.0, [weakSpawner] {
        if (auto s = weakSpawner.lock()) s->ResumeSpawn();
    });
}

// Swaps the shown hero, provided both heroes exist. The flag says whether the second is out and so
// gives the direction of the copy.
void SpawnWeaponSwitchEvent::ToggleWeapon() {
    Character::PlayerActor* primary = _primaryActor.get();
    Character::PlayerActor* secondary = _secondaryActor.get();
    Character::PlayerActor* current = LocalPlayer();
    if (!primary || !secondary || !current) return;
    // The shown hero's pad joins the bus during the switch and may hear the same press again.
    if (_lastToggleFrame == Host::Time::frameCount()) return;
    // The cooldown is read from the hero now shown. SyncPlayerState restarts it on the hero that
    // comes in, who is the one asked at the next press.
    Character::SwitchWeaponState* switchState = SwitchStateOf(*current);
    if ((switchState && switchState->IsCooldowning.get()) || current->StatusEngine().HasStatusWithTag("CrowdControl")) return;
    // Noted before the switch begins, because a repeat of the press can arrive while it is still
    // running. A refused press does not reach this and leaves the frame unmarked.
    _lastToggleFrame = Host::Time::frameCount();
    _isUsingAlterWeapon = !_isUsingAlterWeapon;
    if (_isUsingAlterWeapon) {
        SyncPlayerState(_sources.scene, *primary, *secondary, &_carriedInvincibility);
        // The second hero is now out, so the button offers the first hero's weapon.
        ShowButtonIcon(primary->Mastery.get());
    } else {
        SyncPlayerState(_sources.scene, *secondary, *primary, &_carriedInvincibility);
        ShowButtonIcon(_secondarySkillMastery.get());
    }
    if (Controls::ControlViewPresenter* pad = ControlPad()) pad->ResetView();
}

// Makes dest carry on where source stood. The scene may be null, which skips the local player and
// camera steps; a null invincibility skips only that carry. Placement and velocity must be copied
// before the action is resumed, as the falling case reads them from dest.
void SpawnWeaponSwitchEvent::SyncPlayerState(GameplayScene* scene, Character::PlayerActor& source, Character::PlayerActor& dest,
                                             Character::LockHolds* invincibility) {
    using namespace Character;
    // 1. Input.
    IInputHandler& from = source.InputHandler();
    IInputHandler& to = dest.InputHandler();
    // The stick's state is copied before either handler is switched, so a direction held during
    // the press carries on.
    to.SetIsUsingJoystick(from.IsUsingJoystick());
    to.SetJoystickDirection(from.JoystickDirection());
    to.SetJoystickDirectionScalar(from.JoystickDirectionScalar());
    // The old handler goes off before the new one comes on, so the two are not active together.
    from.SetActive(false);
    to.SetActive(true);
    // 2. Who the scene's hero is, and who shows.
    if (scene) scene->LocalPlayerRef()->SetValue(Host::Handle<PlayerActor>(&dest));
    dest.gameObject().SetActive(true);
    source.gameObject().SetActive(false);
    // 3. Placement and motion.
    dest.MovementEngine().Teleport(source.CachedTransform().position());
    Tallowpine::StateMachine::StateInterface* sourceState = source.CurrentState();
    // typeid on the object gives the state's actual class. With no state the type is void, which
    // no state class can be, so the last step finds nothing to resume.
    const std::type_index sourceType = sourceState ? std::type_index(typeid(*sourceState)) : std::type_index(typeid(void));
    if (Host::Physics::Rigidbody2D* a = source.Rigidbody()) {
        // The motion is copied only when both heroes have a body.
        if (Host::Physics::Rigidbody2D* b = dest.Rigidbody()) {
            b->SetBodyType(a->bodyType());
            b->SetVelocity(a->velocity());
            b->SetMass(a->mass());
            b->SetDrag(a->drag());
            b->SetAngularDrag(a->angularDrag());
            b->SetAngularVelocity(a->angularVelocity());
            b->SetConstraints(a->constraints());
            b->SetGravityScale(a->gravityScale());
        }
    }
    dest.MovementEngine().SetIsMoving(source.MovementEngine().IsMoving());
    // Carries over a narrowed room too: a hero held to a chest room hands the same limits to the
    // one who comes in.
    dest.MovementEngine().MovementBound() = source.MovementEngine().MovementBound();
    dest.MovementEngine().SyncGraphicRotation(source.MovementEngine().FacingDirection());
    // 4. Pet and camera.
    if (Progression::PetActor* pet = source.PetActor.get()) {
        // The pet's master and both heroes' references change together, so the pet belongs to one
        // hero at a time.
        pet->Master = Host::Handle<Actor>(&dest);
        dest.PetActor = Host::Handle<Progression::PetActor>(pet);
        source.PetActor = Host::Handle<Progression::PetActor>{};
    }
    if (scene) {
        // The old target is removed first, otherwise the camera would go on following the hidden
        // hero as well.
        if (const auto& camera = scene->GameplayCamera()) camera->RemoveFollowTarget(source.transform(), 0.f);
        scene->SetCameraFollowActor(dest);
    }
    // 5. Stats and health.
    dest.Stats().ClearAllModifiers();
    // The hidden hero may still have modifiers from when it was last out; they are cleared before
    // the copy so they do not add to it.
    dest.Stats().Copy(source.Stats(), 1.f);
    dest.Health().SetMaxHealth(source.Health().MaxHealth());
    // A stage's floor on health (the tutorial cannot be lost) holds for whichever hero is out.
    dest.Health().SetMinHealth(source.Health().MinHealth());
    // Set after the limits. With source at 150 of 200 and dest still at a maximum of 100, setting
    // it first could cut it to 100.
    dest.Health().SetCurrentHealth(source.Health().CurrentHealth());
    if (invincibility) {
        // What was carried over last time goes back first, so a carry never outlives its cause.
        source.Health().SetInvincible(*invincibility, false);
        // Read after the old hold is released, so source reports only what other causes give it.
        // Without that order, two switches in a row would pass the same carried hold back and
        // forth for good.
        dest.Health().SetInvincible(*invincibility, source.Health().Invincible());
    }
    // 6. The switch's cooldown and effect.
    if (SwitchWeaponState* state = SwitchStateOf(dest)) {
        // Restarted on dest because ToggleWeapon will ask this hero at the next press.
        state->RestartCooldown();
        state->SpawnEffect();
    }
    // 7. The action goes on.
    if (dest.HasState(sourceType)) {
        if (sourceType == std::type_index(typeid(FallingState))) {
            if (Host::Physics::Rigidbody2D* body = dest.Rigidbody()) {
                Host::Vector2 push = body->velocity();
                if (to.IsUsingJoystick()) {
                    const Host::Vector3 direction = dest.MovementEngine().CurrentDirection();
                    // With a copied velocity of (0, -4) and the stick idle, the impulse is (0,
                    // -4). With the stick in use and a direction of (1, 0) it becomes
                    // (kFallingPush, -4).
                    push = {push.x + kFallingPush * direction.x, push.y + kFallingPush * direction.y};
                }
                body->AddForce(push, Host::Physics::ForceMode2D::Impulse);
            }
        }
        dest.ChangeState(sourceType);
    } else if (dynamic_cast<BasicAttackState*>(sourceState) && dest.HasState(AttackStateKey<BasicAttackState>())) {
        // Attack states differ from weapon to weapon, so the exact type may be absent on dest. The
        // shared base class tells that source was attacking, and dest starts its own attack under
        // the common key. A state that fits none of the cases leaves dest in the state it has.
        dest.ChangeState(AttackStateKey<BasicAttackState>());
    } else if (dynamic_cast<BaseJumpAttackState*>(sourceState) && dest.HasState(AttackStateKey<BaseJumpAttackState>())) {
        dest.ChangeState(AttackStateKey<BaseJumpAttackState>());
    }
}

// ---- the creator ----

const std::string& SpawnWeaponSwitchCreator::Id() const {
    static const std::string id = "WeaponSwitch";
    return id;
}

std::shared_ptr<IStageEvent> SpawnWeaponSwitchCreator::Create(const std::vector<std::string>& parameters) {
    const Data::CharacterType hero = Data::Constant::CurrentCharacter;
    // Both heroes are turned away before the chance is rolled.
    if (hero == Data::CharacterType::Witch || hero == Data::CharacterType::Fighter) {
        Host::Log::Warning("Disable weapon drop for witch");
        return std::make_shared<NullStageEvent>();
    }
    const auto chance = StageEventFloatParam(Id(), parameters, 0);
    if (!chance || !PassStageEventChance(*chance)) return std::make_shared<NullStageEvent>();
    // May come back empty; Build accepts that and places no drop.
    auto dropTemplate = Host::TemplateRegistry::Get(kWeaponSwitchDrop);
    const Items::ItemPtr* weapon = FirstWeaponOf(_sources.currentEquipment);
    // The carried weapon is needed twice below, for the type to exclude and for the icon's name.
    if (!weapon || !_sources.masteryDatabase) {
        Host::Log::Error("WeaponSwitch: the hero carries no weapon");
        return std::make_shared<NullStageEvent>();
    }
    const Data::ItemType newType = _sources.masteryDatabase->RandomWeaponExclude((*weapon)->ItemType);
    // The icon's name is the current weapon's graphic id followed by the new type's name, so id
    // "12" and a type called Sword would give "12Sword".
    std::string icon =
        _sources.itemIcon((*weapon)->SetGraphicId() + std::string(Tallowpine::Util::EnumName(newType)));
    // A missing icon is only logged, and the event goes on.
    if (icon.empty()) Host::Log::Error("missing icon for Weapon Drop object");

    std::shared_ptr<Progression::WeaponMasteryRuntime> mastery;
    // There is no early exit, so if two masteries share the type the last one is used.
    for (const auto& m : _sources.masteryDatabase->Masteries)
        if (m->MasteryType == newType) mastery = m;
    if (!mastery) {
        Host::Log::Error("WeaponSwitch: no mastery of " + std::string(Tallowpine::Util::EnumName(newType)));
        return std::make_shared<NullStageEvent>();
    }
    if (!mastery->Unlocked) {
        // A locked weapon lends a copy with three of its active skills, leaving the player's alone.
        mastery = mastery->DeepCopy();
        // Pairs of skill id and slot: skill 0 goes to the first slot, 4 to the second and 2 to the
        // third.
        const std::pair<int, Data::SkillSlotType> slots[] = {
            {0, Data::SkillSlotType::Active_1}, {4, Data::SkillSlotType::Active_2}, {2, Data::SkillSlotType::Active_3}};
        for (const auto& [skillId, slot] : slots) {
            Progression::WeaponSkillPtr skill;
            // An id the mastery does not have leaves its slot as the copy had it.
            if (mastery->TryGetSkill(MasterySkillSet::Active, skillId, skill)) mastery->EquipSkill(slot, skill);
        }
    }
    auto event = std::make_shared<SpawnWeaponSwitchEvent>(_sources, std::move(mastery));
    // Follows make_shared for the weak pointer taken inside. The template's handle stays alive in
    // this function until Build has spawned from it.
    event->Build(dropTemplate.get(), std::move(icon));
    return event;
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::WeaponSwitchDropObject, Host::Behaviour);
