/*
 * Carries a battle from its asset requests through the hero's entry to its result.
 * RequestSharedAssets takes the loadout from short-term memory, LoadSkeleton fills in its skeleton
 * asset while the scene loads, and EnterScene makes the teams before it spawns and equips the
 * hero, because the setup reads both. From then on PollResult turns the derived mode's win and
 * lose conditions into an end of game, while damage events arrive at OnHitResult through a
 * subscription. Templates are found by string id, so whatever is spawned later must have been
 * requested earlier under the same id.
 */
#include "game/features/scenes/GameplayScene.h"

#include <cmath>
#include <limits>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/animation/EquipmentMixers.h"
#include "game/battle/actors/animation/PlayerAnimationEngine.h"
#include "game/battle/actors/sounds/ActorSounds.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/battle/combat/texts/FloatingText.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/core/AreaManager.h"
#include "game/core/CombatEvents.h"
#include "game/core/ICameraManager.h"
#include "game/core/ServiceLocator.h"
#include "game/core/stats/StatKey.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/Affixes.h"
#include "game/features/items/EquipableItem.h"
#include "game/data/rows/ItemRows.h"
#include "game/features/scenes/BattleHud.h"
#include "host/audio/Audio.h"
#include "host/camera/Camera2D.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/Transform.h"
#include "host/log/Log.h"

namespace Framework::Stages {

std::function<Tallowpine::SceneManagement::AssetPreloader*()> ScenePreloaderOf(
    Tallowpine::SceneManagement::BaseSceneManager& hub) {
    // Captures a handle instead of the reference, so the function may outlive the hub and then
    // yields null. The preloader is read on each call and must not be cached by callers.
    return [manager = Host::Handle<Tallowpine::SceneManagement::BaseSceneManager>(&hub)] {
        return manager ? manager->Preloader() : nullptr;
    };
}

namespace {
// Part of a stat affix that an unequipped pet passes to the hero: a modifier of 10 arrives as 3.
constexpr float kPetAffixShareOfOthers = 0.3f;
}  // namespace

// Linear search where the first entry of the type wins. Null means no database or no match;
// RequestAssets then starts no skeleton load.
std::shared_ptr<Progression::WeaponMasteryRuntime> GameplayScene::MasteryOf(Data::ItemType type) const {
    if (const auto* database = MasteryDatabase())
        for (const auto& mastery : database->Masteries)
            if (mastery->MasteryType == type) return mastery;
    return nullptr;
}

// EnterScene later sets the hero on this same object, so a screen that took the reference early
// sees him without asking again. LocalPlayer() does not create it and answers null until it
// exists.
const std::shared_ptr<Character::PlayerActorReference>& GameplayScene::LocalPlayerRef() {
    if (!_localPlayerRef.get()) _localPlayerRef = std::make_shared<Character::PlayerActorReference>();
    return _localPlayerRef;
}

Host::GameObject* GameplayScene::DamageTextTemplate(std::string_view id) const { return RequestedTemplate(id); }

// Must run before anything reads LocalPlayerData(), which dereferences the loadout without a
// check; hence the throw when the memory or its record is absent.
void GameplayScene::RequestSharedAssets(Tallowpine::SceneManagement::ShortTermMemory* memory) {
    for (const auto& [id, path] : kSharedAssets) RequestTemplate(id, path);
    const auto record = memory ? memory->RetrieveMemory<LocalPlayerMemory>() : nullptr;
    if (!record) throw std::logic_error("A battle scene needs a LocalPlayerMemory before it requests its assets");
    _localPlayerData = record->SharedLocalPlayerData();
}

Host::Task<void> GameplayScene::LoadSkeleton(std::shared_ptr<Progression::WeaponMasteryRuntime> mastery) {
    // The loadout lives as long as the scene's record of it; the task holds it.
    std::shared_ptr<PlayerGameplayData> loadout = _localPlayerData;
    // The mastery is a by-value parameter, so the coroutine keeps it alive across the wait. It is
    // dereferenced unchecked: pass a non-null one.
    SkeletonDataHandle data = co_await mastery->GetSkeletonData();
    // Writes into the shared loadout, not a copy. SetupPlayerActor reads the asset from there,
    // which is why the load is handed over as a blocking task.
    if (loadout) loadout->PlayerSkeletonDataAsset = std::move(data);
}

void GameplayScene::EnterScene(Tallowpine::SceneManagement::ShortTermMemory* memory, const char* controllerName,
                               Host::GameObject& controllerObject) {
    // The callback is bound to this scene, and the subscription is kept in a member so that hits
    // go on arriving after this method returns.
    _damageResult = Tallowpine::EventSystem::Subscription(
        Damage::Events::DamageResult, Damage::DamageResultCallback::Bind<&GameplayScene::OnHitResult>(*this));
    Host::Audio::Current().StopGroup("Music_Home");

    // Pairs of an index into kSharedAssets and a number of instances to warm: {3, 5} is five
    // "currency" drops, {2, 3} three "damageNormal" texts. Reordering kSharedAssets silently
    // shifts these counts to other templates. An asset that was not requested is skipped.
    const int warm[][2] = {{3, 5}, {4, 1}, {5, 1}, {6, 1}, {2, 3}, {1, 1}, {0, 1}};
    for (const auto& [index, count] : warm)
        if (Host::GameObject* asset = RequestedTemplate(kSharedAssets[index][0]))
            Tallowpine::Pooling::PoolFactory::WarmPool(*asset, count);

    // The battle's danger areas: one manager on the controller, so the monsters' brains reach it
    // directly instead of searching the scene for one on every tick.
    if (!AreaManager::Current()) controllerObject.AddComponent<AreaManager>();
    if (auto* camera = Host::FindObjectOfType<Host::CameraKit::Camera2D>(); camera) {
        // The manager is kept here as well as registered with the locator. Without a camera the
        // battle still starts, and SetCameraFollowActor finds no manager and does nothing.
        _gameplayCamera = makeCameraManager(*camera);
        ServiceLocator::RegisterCameraManager(_gameplayCamera);
    } else {
        Host::Log::Error(std::string("Camera Manager instance cannot be found in scene ") + controllerName);
    }

    _checkingResult = true;
    _teamManager = Combat::TeamManager::MakeGameplayTeams();

    const auto record = memory ? memory->RetrieveMemory<LocalPlayerMemory>() : nullptr;
    // Without a record at this point the loadout taken in RequestSharedAssets stays in use.
    if (record) _localPlayerData = record->SharedLocalPlayerData();
    Character::PlayerActor* player = SpawnPlayerActor();
    if (!player) return;
    // Set before the setup, so LocalPlayer() already answers for code that runs during it.
    LocalPlayerRef()->SetValue(Host::Handle<Character::PlayerActor>(player));
    SetupPlayerActor(*player, "local", *_localPlayerData, _teamManager->GetTeamModel(kHeroTeam));
    SetCameraFollowActor(*player);
}

// The broadcast goes out straight after the spawn. In EnterScene that is before SetupPlayerActor,
// so listeners get an actor that does not yet have its team, loadout stats or skills. Null when
// there is no template or the spawn yields nothing.
Character::PlayerActor* GameplayScene::SpawnPlayerActor() {
    Host::GameObject* hero = _playerTemplate.get();
    if (!hero) return nullptr;
    auto* player =
        Tallowpine::Pooling::PoolFactory::Spawn<Character::PlayerActor>(*hero, {0.f, 0.f, 0.f}, Host::Rotation::identity())
            .get();
    if (player) Tallowpine::EventSystem::Messenger::Broadcast<Character::PlayerActor*>("SpawnCharacter", player);
    return player;
}

void GameplayScene::SetCameraFollowActor(Character::Actor& actor) {
    if (_gameplayCamera) _gameplayCamera->AddFollowTarget(actor.transform(), 1.f, 1.f, 0.f, {0.f, 1.f});
}

// Called after the controller's own Execute. A win is tested first and clears the flag, so when
// both conditions hold in the same poll the battle counts as won and OnLose is not called.
void GameplayScene::PollResult() {
    if (!_checkingResult.get()) return;
    if (CheckWinCondition()) {
        OnWin();
        // Cleared after OnWin returns, so a ResetCheckingResult made inside OnWin is overwritten;
        // the same goes for OnLose. One made inside OnEndGame lasts, as nothing clears the flag
        // after it.
        _checkingResult = false;
    }
    if (_checkingResult.get() && CheckLoseCondition()) {
        OnLose();
        _checkingResult = false;
    }
    // Reached with the flag off just in the poll that found a result, since later polls return at
    // the top. OnEndGame therefore runs once per result, and again if checking is turned back on
    // and another result follows.
    if (!_checkingResult.get()) OnEndGame();
}

void GameplayScene::OnEndGame() { Tallowpine::EventSystem::Messenger::Broadcast("EndGame"); }

void GameplayScene::OnHitResult(Character::Actor*, Character::Actor* defender, Damage::DamageSource&,
                                Damage::HitResult result) {
    // The text and the boss bar both need the actor that was hit; the attacker is not used here.
    if (!defender) return;
    Combat::DamageTextSpawner::Show(RequestedTemplate("damageNormal"), RequestedTemplate("damageCrit"),
                                    RequestedTemplate("damagePlayer"), LocalPlayer(), *defender, result);
    if (BossViewPresenter* bossView = _bossViewPresenter.get()) bossView->TryShowEliteHealth(defender);
}

void GameplayScene::SetupPlayerActor(Character::PlayerActor& player, const std::string& playerId,
                                     const PlayerGameplayData& data, const std::shared_ptr<Combat::TeamModel>& team) {
    using namespace Character;
    // The team is dereferenced from the first line on, so callers must pass a real one. An
    // override that changes the order should keep the stats and mastery ahead of the skills, and
    // the pet last.
    player.gameObject().SetLayer(team->Layer());
    if (_teamManager) _teamManager->AddActor(team->TeamId(), player);
    if (data.Stats) player.Stats().Copy(*data.Stats, 1.f);
    player.Mastery = MasteryOf(data.MasteryType);
    // The actor gets its own copy of the loadout. Members assigned later on the shared loadout,
    // such as a skeleton handle, do not reach it.
    player.PlayerGameplayData = std::make_shared<PlayerGameplayData>(data);

    // The enum name serves both as the animation set's name and as the end of the effect's id: for
    // a type named Sword and the player "local" the id is "localWeaponEffectSword". A loadout
    // without an effect path requested nothing, so the lookup gives null and no effect appears.
    const std::string weapon(Tallowpine::Util::EnumName(data.MasteryType));
    if (auto* animation = player.GetComponent<PlayerAnimationEngine>()) {
        if (!data.PlayerSkeletonDataAsset)
            Host::Log::Error("Try to create character with null asset. This is not suppose to happen");
        animation->SetSkeletonDataAsset(data.PlayerSkeletonDataAsset);
        // The hero comes from a pool and may still carry sets from an earlier use. They are
        // cleared before the weapon's set is added, and the set must be added before it can be
        // chosen.
        animation->CleanAnimationSet();
        animation->AddNewAnimationSet(weapon, data.AnimationPrefix);
        animation->ChangeAnimationSet(weapon);
        if (Host::GameObject* effect = RequestedTemplate(playerId + "WeaponEffect" + weapon)) animation->SpawEffect(*effect);
    }
    InitializeChargeController(player);
    InitializePlayerSkills(playerId, player, data);
    if (auto* animation = player.GetComponent<PlayerAnimationEngine>()) {
        auto mixer = std::make_shared<Character::SkinEquipmentMixer>(*animation);
        for (const auto& item : data.Equipments()) mixer->SetItemSlot(item->SetId(), item->ItemType, true);
        // Costumes follow the equipment, so for an item type present in both lists the costume's
        // call comes last.
        for (const auto& item : data.Costumes()) mixer->SetItemSlot(item->SetId(), item->ItemType, true);
        player.SkinEquipmentMixer = mixer;
    }
    player.InitializeActor(team);
    if (auto* sounds = player.GetComponent<PlayerSharedSoundController>())
        sounds->SetSound(Data::EnumCollection::ToCharacter(data.MasteryType));
    player.InputHandler().SetActive(true);
    player.ChangeState<CharacterStartState>();

    Progression::PetActor* pet = nullptr;
    // An equipped pet is spawned and given its stats through InitPet. The scene's default pet is
    // just told its master, and with neither the hero's pet handle stays empty.
    if (data.EquippedPetData) pet = CreatePetActor(playerId, data, team, player);
    else if ((pet = _defaultPet.get())) pet->Master = &player;
    player.PetActor = Host::Handle<Progression::PetActor>(pet);
}

Progression::PetActor* GameplayScene::CreatePetActor(const std::string& playerId, const PlayerGameplayData& data,
                                                     const std::shared_ptr<Combat::TeamModel>& petTeam,
                                                     Character::PlayerActor& master) {
    // For the local hero this is "localPet". A missing template falls back to the default pet
    // without InitPet, so the equipped pet's stats and affixes are not applied; a failed spawn
    // gives null instead.
    const std::string id = playerId + "Pet";
    Host::GameObject* asset = RequestedTemplate(id);
    if (!asset) {
        Host::Log::Error("not found " + id + " resource in loading. Ignore pet");
        Progression::PetActor* pet = _defaultPet.get();
        if (pet) pet->Master = &master;
        return pet;
    }
    auto* pet = Tallowpine::Pooling::PoolFactory::Spawn<Progression::PetActor>(*asset, {0.f, 0.f, 0.f},
                                                                              Host::Rotation::identity())
                    .get();
    return pet ? InitPet(data, master, petTeam, *pet) : nullptr;
}

Progression::PetActor* GameplayScene::InitPet(const PlayerGameplayData& data, Character::PlayerActor& master,
                                              const std::shared_ptr<Combat::TeamModel>& petTeam,
                                              Progression::PetActor& pet) {
    namespace Keys = Attributes::StatKeys;
    pet.gameObject().SetLayer(kPetLayer);
    pet.Master = &master;
    pet.InitializeActor(petTeam);
    pet.SetLootBag(master.LootBag());
    // EquippedPetData must be set. SetupPlayerActor checks it before it calls CreatePetActor.
    const auto& equipped = *data.EquippedPetData;
    constexpr float kMax = std::numeric_limits<float>::max();
    pet.Stats().AddStat(Keys::Damage, equipped.BaseDamage, 0.f, kMax);
    pet.Stats().AddStat(Keys::AttackSpeed, 1.f, 0.f, kMax);
    pet.Stats().AddStat(Keys::MoveSpeed, 4.f, 0.f, kMax);
    pet.Stats().AddStat(Keys::CritChance, 0.f, 0.f, kMax);
    if (auto* skill = pet.SkillZero()) skill->SetCooldown(equipped.AttackTime);

    // Affixes strengthen the master, not the pet; &pet goes along with each modifier to mark where
    // it came from. Primary affixes that are not stat affixes are passed over.
    auto addAffixes = [&](const Items::ItemPtr& item, float share) {
        if (!item) return;
        for (const auto& affix : item->PrimaryAffixes()) {
            const auto* stat = dynamic_cast<const Items::StatAffix*>(affix.get());
            if (!stat) continue;
            const auto& modifier = stat->Modifier();
            // At full share the item's own modifier object is used. Otherwise a new one is made
            // with the scaled value and the same type and order, which leaves the item's modifier
            // unchanged.
            auto applied = share == 1.f ? modifier
                                        : std::make_shared<Tallowpine::Stat::StatModifier>(
                                              modifier->Value() * share, modifier->Type(), modifier->Order, &pet);
            master.Stats().AddModifier(Attributes::StatKey(stat->StatName()), applied, &pet);
        }
    };
    // Once only: a loadout on the player's own stats (the local hero's) carries the pets' affixes
    // already, and copying those stats copied them.
    const bool petAffixesCarried = data.Stats && data.Stats.get() == PlayerStats();
    // Leaves after the pet's own stats and cooldown are set, so just the affixes are skipped. The
    // test compares addresses: a loadout on any other stat group, even with equal values, gets
    // them added below.
    if (petAffixesCarried) return &pet;
    addAffixes(equipped.PetItem, 1.f);
    for (const auto& other : const_cast<PlayerGameplayData&>(data).Pets())
        if (!other.IsEquipped) addAffixes(other.PetItem, kPetAffixShareOfOthers);
    return &pet;
}

std::shared_ptr<Items::LootDropFactory> GameplayScene::MakeLootDropFactory(
    const Items::DropCreatorSources& sources, const Items::LootTableDatabase* lootTables,
    int monsterLevel) const {
    using namespace Items;
    // An id that was not requested gives an empty handle here, not an error, so the ids must match
    // those in kSharedAssets.
    const auto drop = [this](const char* id) { return Host::Handle<Host::GameObject>(RequestedTemplate(id)); };
    auto factory = std::make_shared<LootDropFactory>();
    factory->AddDropCreator(std::make_shared<CurrencyDropCreator>(sources, drop("currency")));
    factory->AddDropCreator(std::make_shared<ItemDropCreator>(sources, drop("item")));
    factory->AddDropCreator(std::make_shared<RuneDropCreator>(sources, drop("rune")));
    factory->AddDropCreator(std::make_shared<MaterialDropCreator>(sources, drop("material")));
    factory->AddDropCreator(std::make_shared<RangeCurrencyDropCreator>(sources, drop("currency")));
    factory->AddDropCreator(std::make_shared<RangeMaterialDropCreator>(sources, drop("material")));
    factory->AddDropCreator(std::make_shared<NullDropCreator>(sources, Host::Handle<Host::GameObject>()));
    // The rows are handed over once all creators are registered. Without a table database the
    // factory gets an empty list.
    factory->Initialize(lootTables ? lootTables->GetLootTableData(monsterLevel)
                                   : std::vector<std::shared_ptr<LootTableData>>{});
    return factory;
}

// ---- developer operations

void GameplayScene::KillAllEnemy() {
    if (!_teamManager) return;
    // Allies() of the monster team are the monsters themselves.
    for (const auto& actor : _teamManager->GetTeamModel(kMonsterTeam)->Allies())
        if (actor) actor->Health().SetCurrentHealth(0.f);
}

void GameplayScene::KillPlayer() {
    if (auto* player = LocalPlayer()) player->Health().SetCurrentHealth(0.f);
}

void GameplayScene::GodMode() {
    auto* player = LocalPlayer();
    if (!player) return;
    // Works by sheer numbers and takes no invincible hold, so it is independent of
    // ToggleInvincible.
    player->Health().SetCurrentHealth(1e10f);
    player->Stats().SetBaseValue(Attributes::StatKeys::Damage, 1e8f);
}

void GameplayScene::SetPowerMultiplier(float mul) {
    auto* player = LocalPlayer();
    if (!player) return;
    namespace Keys = Attributes::StatKeys;
    // Scales the present values, not stored originals, so repeated calls build on each other. A
    // maximum of 200 with mul 2 gives an Hp base of 400, and current health is then filled from
    // the resulting stat.
    player->Stats().SetBaseValue(Keys::Hp, player->Health().MaxHealth() * mul);
    player->Health().SetCurrentHealth(player->Stats().GetValue(Keys::Hp, 0.f));
    player->Stats().SetBaseValue(Keys::Damage, player->Stats().GetValue(Keys::Damage, 0.f) * mul);
}

void GameplayScene::ToggleInvincible() {
    auto* player = LocalPlayer();
    if (!player) return;
    // The scene's own hold: flipping it never touches what statuses hold.
    const bool held = _invincibleHold.Holds(player->Health().InvincibleLock());
    // The lock is shared with other holders, so releasing this hold does not end invincibility
    // that a status still keeps up.
    player->Health().SetInvincible(_invincibleHold, !held);
}

void GameplayScene::AddCharge(float amount) {
    // Does nothing while there is no charge meter; SetupPlayerActor calls the step that sets up
    // the charge controller.
    if (const auto& meter = ChargeMeter()) meter->GainCharge(amount);
}

void GameplayScene::ClearCharge() {
    if (const auto& meter = ChargeMeter()) meter->ConsumeAllCharge();
}

}  // namespace Framework::Stages
