/*
 * Runs the tutorial and try stages from loadout to result; Rules() sets how they differ.
 * PrepareLoadout and RequestStageAssets come first, then SetupStagePlayer and EnterStage, then
 * AddStageEvents, which needs the spawner EnterStage made. The first wave starts after a delay, or
 * waits for "ectut" when there are instructions to read. From there the spawner's events drive
 * waves and room changes, while ExecuteStage counts time and watches for the hero crossing into
 * the next room. mapBound holds the current room's bounds for portals, heroes and camera.
 * ExitStage stops everything that could still call back.
 */
#include "game/features/progression/costume/CostumeDatabase.h"
#include "game/features/progression/costume/CostumeFactory.h"
#include "game/features/scenes/TutorialScene.h"

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/stat/StatModifier.h"
#include "framework/ui/TransitionMap.h"
#include "framework/util/EnumNames.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/npc/MonsterDatabase.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/core/ICameraManager.h"
#include "game/core/engines/IHealth.h"
#include "game/core/stats/StatKey.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/tables/Config.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/Runes.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/scenes/AdventureScene.h"
#include "game/features/scenes/AdventureScreens.h"
#include "game/features/scenes/StageRooms.h"
#include "game/features/scenes/TutorialScreens.h"
#include "game/features/scenes/events/StageEventSetUp.h"
#include "host/audio/Audio.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/platform/Platform.h"
#include "host/platform/RemoteConfig.h"
#include "host/time/Time.h"
#include "host/tween/Tween.h"

namespace Framework::Stages {

namespace Bus = Tallowpine::EventSystem;

// ---- the hero and the grants

TutorialHeroChoice TutorialHeroChoice::FromRemoteConfig() {
    TutorialHeroChoice choice;
    const auto& config = Host::Platform::Get<Host::Platform::IRemoteConfig>();
    // A missing setting means Warrior without a warning.
    const std::string hero = config.GetValue("tutorial_character").value_or("Warrior");
    const auto parsed = Tallowpine::Util::EnumParse<Data::CharacterType>(hero, /*ignoreCase=*/false);
    // Parsing is case-sensitive, so "witch" fails where "Witch" passes. Names that parse to
    // another member of the enum are turned down too, and the default character of the struct
    // stays.
    if (parsed && (*parsed == Data::CharacterType::Warrior || *parsed == Data::CharacterType::Witch ||
                   *parsed == Data::CharacterType::Fighter))
        choice.character = *parsed;
    else
        Host::Log::Warning("The tutorial character \"" + hero + "\" is no hero; the tutorial plays a Warrior");
    // An empty costume id counts as unset and keeps the default set.
    if (auto set = config.GetValue("tutorial_costume_id"); set && !set->empty()) choice.costumeSetId = *set;
    return choice;
}

// Adds to the bags without asking whether it did so before; PrepareLoadout checks the saved flag.
void TutorialStage::GrantStartingResources(PlayerData& profile) {
    profile.CurrencyBag.AddAmount(Data::CurrencyType::Gold, StartingGold, false);
    profile.CurrencyBag.AddAmount(Data::CurrencyType::Gem, StartingGems, false);
    profile.MaterialBag.AddMaterial(Data::MaterialType::Transmutation, 1, false);
    profile.MaterialBag.AddMaterial(Data::MaterialType::Alteration, 1, false);
    profile.RuneBag.AddRune(Data::RuneType::Power, 1, 1, false);
}

// Starts from the local player's data and lays the tutorial's choices over it: costumes, avatar,
// then a trained mastery. The character's default weapon links these, since it selects both the
// weapon costume and the mastery.
PlayerGameplayData TutorialStage::BuildTutorialLoadout(const TutorialSceneServices& services, const TutorialHeroChoice& choice) {
    PlayerGameplayData data = services.createLocalPlayerData();
    const Data::ItemType weapon = Data::EnumCollection::DefaultWeapon(choice.character);
    if (services.costumeDatabase && services.costumeFactory) {
        const auto addCostume = [&](Data::SlotType slot, Data::ItemType type) {
            // A piece missing from the set, or one the factory can't make, is left out and the
            // others are still added.
            if (const auto* costume = services.costumeDatabase->GetCostumeData(choice.costumeSetId, slot, type))
                if (Items::ItemPtr item = services.costumeFactory->CreateCostumeItem(*costume, 1, false))
                    data.AddCostumeSkinData(std::move(item));
        };
        for (Data::ItemType armour : {Data::ItemType::Boots, Data::ItemType::Chest, Data::ItemType::Gloves, Data::ItemType::Helm})
            addCostume(Data::EnumCollection::ToCostumeSlotType(armour), armour);
        addCostume(Data::SlotType::CostumeWeapon, weapon);
    }
    data.Avatar = services.avatarOf(choice.character);

    const Progression::WeaponMasteryRuntime* own = services.masteryDatabase ? services.masteryDatabase->GetMastery(weapon) : nullptr;
    if (!own) {
        Host::Log::Error("The tutorial has no mastery of " + std::string(Tallowpine::Util::EnumName(weapon)));
        // The loadout goes back with costumes and avatar but without the tutorial's mastery or
        // skills.
        return data;
    }
    // A copy for this loadout alone: the profile's mastery keeps what the player learnt.
    const std::shared_ptr<Progression::WeaponMasteryRuntime> mastery = own->DeepCopy();
    data.MasteryType = mastery->MasteryType;
    for (const auto& skill : mastery->Skills) {
        if (!skill) continue;
        // Every skill of the copy is learnt and then raised a level, so the lookups below can
        // equip them whatever the player has unlocked.
        skill->Learn();
        skill->LevelUp();
    }
    // The Fighter's first slot takes skill 4 where the other characters take skill 0; skills 1 and
    // 2 fill the other two slots for everyone. An id the mastery lacks leaves its slot as it was.
    const std::pair<int, Data::SkillSlotType> slots[] = {
        {choice.character == Data::CharacterType::Fighter ? 4 : 0, Data::SkillSlotType::Active_1},
        {1, Data::SkillSlotType::Active_2},
        {2, Data::SkillSlotType::Active_3}};
    for (const auto& [skillId, slot] : slots) {
        Progression::WeaponSkillPtr skill;
        if (mastery->TryGetSkill(MasterySkillSet::Active, skillId, skill) && skill) mastery->EquipSkill(slot, skill);
    }
    // Applied last, because the skills have to be learnt and equipped on the copy before it is
    // carried over to the loadout.
    PlayerGameplayData::ApplyMasteryData(data, *mastery);
    return data;
}

// ---- assets

void TutorialStage::PrepareLoadout(const TutorialSceneServices& services) {
    // Once per profile: the flag is saved with what it gave.
    if (services.playerData && !(services.tutorialSave && services.tutorialSave->GrantedTutorialResources)) {
        // The flag is raised together with the grant, so a profile that has it gets nothing more
        // on the next entry.
        GrantStartingResources(*services.playerData);
        if (services.tutorialSave) services.tutorialSave->GrantedTutorialResources = true;
    }
    // Unlike the grant, the loadout is built afresh on every call, from the remote settings of the
    // moment.
    PlayerGameplayData data = BuildTutorialLoadout(services, TutorialHeroChoice::FromRemoteConfig());
    // Kept after the scene: the next screen that starts a battle writes its own.
    if (services.memory) services.memory->Remember(std::make_shared<LocalPlayerMemory>(std::move(data)));
}

void TutorialStage::RequestStageAssets(const TutorialSceneServices& services) {
    GameplayScene& scene = Scene();
    _levelData = services.stageLookup(Data::Difficulty::Normal, -1, 0);
    if (!_levelData.get()) {
        // _levelData stays empty after this return. EnterStage then stops once the hero is set up,
        // and AddStageEvents does nothing.
        Host::Log::Error("The tutorial scene has no stage row (Normal, -1, 0)");
        return;
    }
    if (services.memory)
        services.memory->Remember(
            std::make_shared<MapSelectionMemory>(Data::Difficulty::Normal, _levelData.value()));
    const AdventureLevelData& row = *_levelData;
    // An id unknown to the database is passed over. The others are requested under their own id as
    // key.
    if (services.monsterDatabase)
        for (const std::string& id : row.MonsterIds)
            if (const auto monster = services.monsterDatabase->GetMonsterData(id)) scene.RequestTemplate(id, monster->PrefabPath);
    // EnterStage fetches the map by this same key, "map".
    scene.RequestTemplate("map", "Map_Tutorial");
    if (Host::GameObject* effect = _spawnEffect.get()) Tallowpine::Pooling::PoolFactory::WarmPool(*effect, 7);
    // Two portals: one for the left side of the room and one for the right.
    if (Host::GameObject* portal = _portalTemplate.get()) Tallowpine::Pooling::PoolFactory::WarmPool(*portal, 2);
}

// ---- the hero

void TutorialStage::SetupStagePlayer(Character::PlayerActor& player) {
    // Every player is listed, since the room edges bind them all; only the local hero gets the
    // stats below.
    _playerActors.push_back(Host::Handle<Character::PlayerActor>(&player));
    if (&player != Hero()) return;
    // The play-test stats, whatever the profile wears.
    const Data::CharacterType hero = Data::EnumCollection::ToCharacter(Scene().LocalPlayerData().MasteryType);
    const auto preset = Data::Config::LoadPlayTestStat(hero);
    if (!preset) {
        Host::Log::Warning("No play-test stats for " + std::string(Tallowpine::Util::EnumName(hero)));
        return;
    }
    // Clearing also takes off the damage modifiers EnterStage adds, so this must run before it.
    // Without a preset the method has already returned and the stats stay as they were.
    player.Stats().ClearAllModifiers();
    for (const auto& stat : preset->Stats) player.Stats().SetBaseValue(Attributes::StatKey(stat.Name), stat.Value);
}

// ---- entering

void TutorialStage::EnterStage(const TutorialSceneServices& services) {
    GameplayScene& scene = Scene();
    const StageRules rules = Rules();
    Tallowpine::UI::TransitionMap::Disable();
    Host::Audio::Current().PlayLooping(_musicSound);
    // Subscribed before the instructions are scheduled, so their end can't be missed.
    if (rules.waitForInstructions)
        _controlTutorialListener =
            Bus::Subscription("ectut", Bus::Callback<>::Bind<&TutorialStage::OnCompleteControlTutorial>(*this));
    Character::PlayerActor* hero = Hero();
    // Kept in a member because ExitStage removes the modifier by this same pointer.
    _damageReductionMod = std::make_shared<Tallowpine::Stat::StatModifier>(10.f, Tallowpine::Stat::StatModType::Flat, this);
    // A bonus of 0 makes no modifier, so _damageMod stays null and every use of it checks first.
    if (rules.bonusDamage != 0.f)
        _damageMod = std::make_shared<Tallowpine::Stat::StatModifier>(rules.bonusDamage, Tallowpine::Stat::StatModType::Flat, this);
    if (hero) {
        hero->Health().SetMinHealth(MinHeroHealth);
        if (rules.maxHeroHealth > 0.f) hero->Health().SetMaxHealth(rules.maxHeroHealth);
        hero->Stats().AddModifier(Attributes::StatKeys::DmgReduction, _damageReductionMod, this);
        if (_damageMod.get()) hero->Stats().AddModifier(Attributes::StatKeys::Damage, _damageMod, this);
        DressHero(*hero, services);
    }
    // The music, the "ectut" subscription and the hero's setup are done by now; without a stage
    // row there are no rooms, monsters or events.
    if (!_levelData.get()) return;
    const AdventureLevelData& row = *_levelData;
    if (rules.dropKillLoot) _lootDropFactory = MakeStageLootDrops(row.MonsterLevel);

    Host::GameObject* map = scene.RequestedTemplate("map");
    // A reference to the member, not a copy, so the room's bounds read here and in the later
    // handlers are the same object.
    Host::Bound2D& room = mapBound;
    // Comes before the spawner and the portals, which are both given the room's bounds.
    StageRooms::EnterFirstRoom(map, Camera(), room, hero, MapMinY, MapMaxY);
    // The camera can keep this callback longer than the stage lives, so the handle is tested
    // before `this` is touched.
    if (ICameraManager* camera = Camera())
        camera->AddFinishedRoomTransitionCallback([handle = Host::Handle<Host::GameObject>(StageObject()), this](int cur, int prev) {
            if (handle) OnFinishedRoomTransition(cur, prev);
        });

    _monsterFactory = SceneHooks()->makeMonsterFactory();
    if (!_monsterFactory.get()) {
        Host::Log::Error("The tutorial scene has no monster factory");
        return;
    }
    // Both members hold the same spawner; the methods here work through _spawner.
    auto stageSpawner = std::make_shared<AdventureSpawner>(scene.TeamManager(), *_monsterFactory.get(), row, room,
                                                           row.MonsterLevel, _spawnEffect.get());
    _spawner = stageSpawner;
    spawner = stageSpawner;
    auto& events = _spawnerEvents;
    // Old subscriptions go before new ones are added, so each spawner event reaches its handler
    // once. They are in place before StartSpawn, and the first wave is not missed.
    events.clear();
    events.push_back(stageSpawner->OnStartWave.Subscribe([this](int wave, bool last) { OnStartWave(wave, last); }));
    events.push_back(stageSpawner->OnEndWave.Subscribe([this](int wave, bool last) { OnEndWave(wave, last); }));
    events.push_back(stageSpawner->OnStartTurn.Subscribe([this](int wave, int turn) { OnStartTurn(wave, turn); }));
    events.push_back(stageSpawner->OnEndTurn.Subscribe([this](int wave, int turn) { OnEndTurn(wave, turn); }));

    if (map) Tallowpine::Pooling::PoolFactory::Spawn(*map, {0.f, 0.f, 0.f}, Host::Rotation::identity());
    StageRooms::SpawnPortals(_portalTemplate.get(), room, _portalLeft, _portalRight);
    // The row's team modifiers join the teams once the map database makes them (as in the adventure).
    StageRooms::AddMonsterTemplates(scene, *stageSpawner, row.MonsterIds);
    if (!rules.waitForInstructions) {
        // Nothing to read first: the first wave comes after the delay, the stage events with it.
        _controlTutorialDone = true;
        // The spawner waits out the delay itself, and the stage events are given the same one, so
        // both begin together.
        stageSpawner->StartSpawn(rules.waveDelay);
        DelayedOnStage(rules.waveDelay, [this] {
            if (StageEventController* events = _stageEventController.get()) events->StartStage();
        });
        return;
    }
    // No monster before the instructions: the spawner starts on "ectut".
    DelayedOnStage(StartTutorialDelay, [this] {
        if (TutorialScenePresenter* presenter = StagePresenter()) presenter->StartTutorial();
    });
}

void TutorialStage::AddStageEvents(const TutorialSceneServices& services) {
    // The spawner exists only once EnterStage has made it, so a call before that adds no events.
    if (!_levelData.get() || !_spawner.get() || !services.monsterDatabase) return;
    StageEventSources sources;
    sources.monsterDatabase = services.monsterDatabase;
    sources.spawner = _spawner.get();
    sources.elite = {_spawnEliteEffect, _spawnEliteSound};
    WeaponSwitchSources& weaponSwitch = sources.weaponSwitch;
    weaponSwitch.scene = &Scene();
    weaponSwitch.masteryDatabase = services.masteryDatabase;
    weaponSwitch.spawner = _spawner.get();
    weaponSwitch.controlPad = ControlPad();
    weaponSwitch.itemFactory = services.itemFactory;
    weaponSwitch.tutorialSave = services.tutorialSave;
    weaponSwitch.aiBehaviorDatabase = services.aiBehaviorDatabase;
    weaponSwitch.canAutoPlay = services.canAutoPlay;
    weaponSwitch.currentEquipment = Scene().LocalPlayerData().Equipments();
    weaponSwitch.itemIcon = services.itemIcon;
    weaponSwitch.createLocalPlayerData = services.createMasteryPlayerData;
    weaponSwitch.loadNewRequestedAssets = [this] { return LoadNewRequestedAssets(); };
    auto factory = std::make_shared<StageEventFactory>();
    // The tutorial teaches through its own events; the try stages get another set of creators for
    // the same row's list.
    if (Rules().tutorialEvents) AddTutorialEventCreators(*factory, sources);
    else AddTryEventCreators(*factory, sources);
    auto controller = std::make_shared<StageEventController>();
    // The qualifier is needed: inside this method the plain name finds the member function of the
    // same name and hides the free one.
    Stages::AddStageEvents(*controller, *factory, _levelData->Events());
    // Factory and controller are both kept, because ExitStage disposes of each.
    _stageEventFactory = factory;
    _stageEventController = controller;
}

// ---- the gate and the rooms

void TutorialStage::OnCompleteControlTutorial() {
    // The pause between closing the instructions and the battle passes here, which is why
    // StartBattle asks the spawner for a delay of 0.
    DelayedOnStage(DelaySpawnMonsterWave, [this] { StartBattle(); });
}

void TutorialStage::StartBattle() {
    _controlTutorialDone = true;
    // The spawner first: the weapon-switch lesson's stage start then holds it until the lesson ends.
    if (AdventureSpawner* s = _spawner.get()) s->StartSpawn(0.f);
    if (StageEventController* events = _stageEventController.get()) events->StartStage();
}

void TutorialStage::ExecuteStage() {
    GameplayScene& scene = Scene();
    AdventureSpawner* s = _spawner.get();
    // Only the tutorial's events are stepped each frame. This stands before the EndGame check, so
    // they go on running after the game has ended.
    if (StageEventController* events = _stageEventController.get(); events && s && Rules().tutorialEvents)
        events->Execute(s->CurrentWaveId(), s->CurrentTurnId());
    // The clock stops with the game, so the result shows the time of the fight without the delay
    // before the screen.
    if (scene.EndGame()) return;
    _timer = _timer.get() + Host::Time::deltaTime();
    if (TutorialScenePresenter* presenter = StagePresenter()) presenter->UpdateTimer(_timer.get());
    Character::PlayerActor* hero = Hero();
    // OnEndWave arms this with enteringWave and the crossing point; OpenNextRoom disarms it at
    // once, so a crossing counts one time however long the hero stays beyond it.
    if (enteringWave.get() && hero && hero->CachedTransform().position().x >= _triggerNextRoomX.get()) OpenNextRoom();
}

void TutorialStage::OpenNextRoom() {
    enteringWave = false;
    AdventureSpawner* s = _spawner.get();
    if (!s) return;
    // NextWaveId is read while the cleared wave is still the current one; StartNextWave comes only
    // after the delay below.
    if (ICameraManager* camera = Camera()) camera->EnterRoom(s->NextWaveId(), true);
    if (TutorialScenePresenter* presenter = StagePresenter()) {
        presenter->HideLetGoText();
        presenter->OnNextWave(s->CurrentWaveId() + 1);
    }
    // OnEndWave took the old pair away and moved mapBound on to the next room, so these stand at
    // the new room's edges.
    StageRooms::SpawnPortals(_portalTemplate.get(), mapBound, _portalLeft, _portalRight);
    // No walking back into the cleared room.
    StageRooms::SetHeroesBoundEdge(_playerActors, true, mapBound.XLow);
    DelayedOnStage(Rules().waveDelay, [this] {
        // The spawner is fetched again when the delay is over, not captured beforehand.
        if (AdventureSpawner* next = _spawner.get()) next->StartNextWave();
    });
}

void TutorialStage::OnStartWave(int waveId, bool lastWave) {
    if (StageEventController* events = _stageEventController.get()) events->StartWave(waveId, lastWave);
}

void TutorialStage::OnEndWave(int waveId, bool lastWave) {
    // Stage events hear of the end of every wave, the last included; only the move to another room
    // is left out after the last.
    if (StageEventController* events = _stageEventController.get()) events->EndWave(waveId, lastWave);
    if (lastWave) return;
    AdventureSpawner* s = _spawner.get();
    ICameraManager* camera = Camera();
    if (!s || !camera) return;
    Host::Bound2D& room = mapBound;
    enteringWave = true;
    // Worked out from the cleared room, so it has to come before mapBound is passed on for the
    // next room's bounds.
    _triggerNextRoomX = room.XHigh + TriggerWaveOffsetX;
    if (TutorialScenePresenter* presenter = StagePresenter()) presenter->ShowLetGoText();
    // The camera follows the hero across both rooms until it has entered the next.
    const float clearedXLow = room.XLow;
    // The same object now takes the next room's bounds, which is why the cleared left edge was
    // saved above. If the rooms span 0 to 20 and 20 to 40, the camera may range from 0 to 40 and
    // the heroes' right edge moves to 40.
    camera->CalculateRoomBound(s->NextWaveId(), room);
    camera->SetCameraHorizontalBoundaries(clearedXLow, room.XHigh);
    StageRooms::SetHeroesBoundEdge(_playerActors, false, room.XHigh);
    // Portals mark the edges of a closed room; they go so the hero can walk on, and OpenNextRoom
    // puts up a new pair.
    StageRooms::DespawnPortals(_portalLeft, _portalRight);
}

void TutorialStage::OnStartTurn(int waveId, int turnId) {
    // Sound and shake belong to the turn, so a wave of several turns has them at each one.
    Host::Audio::Current().Play(_spawnSound);
    if (ICameraManager* camera = Camera()) camera->Shake(_spawnShakePreset);
    if (StageEventController* events = _stageEventController.get()) events->StartTurn(waveId, turnId);
}

void TutorialStage::OnEndTurn(int waveId, int turnId) {
    if (StageEventController* events = _stageEventController.get()) events->EndTurn(waveId, turnId);
}

// The two ids are not needed: mapBound was already moved to the new room by OnEndWave. Fitting the
// camera to it ends the wide range that covered both rooms.
void TutorialStage::OnFinishedRoomTransition(int, int) { StageRooms::FitCameraToRoom(Camera(), mapBound); }

void TutorialStage::DelayedOnStage(float seconds, std::function<void()> call) {
    // The check for presenter and camera is made when the delay ends, not when it is set, and a
    // step that finds either gone is dropped. The capture moves the original call into the new
    // one, so the wrapper does not call itself.
    if (Rules().delayedStepsNeedScreens)
        call = [this, call = std::move(call)] {
            if (StagePresenter() && Camera()) call();
        };
    // Tied to the stage object, so KillTarget in ExitStage cancels whatever is still waiting.
    Host::Tweens::DelayedCall(seconds, std::move(call)).SetTarget(StageObject());
}

// ---- the result

bool TutorialStage::StageClear() const {
    const AdventureSpawner* s = _spawner.get();
    // With no spawner the stage never counts as clear.
    return s && s->IsStageClear();
}

void TutorialStage::WinStage() {
    Host::Audio::Current().StopGroup(_musicSound);
    Host::Audio::Current().Play(_winSound);
    // The zoom is undone by the opposite amount in the first delayed step, together with the slow
    // motion.
    if (ICameraManager* camera = Camera()) camera->Zoom(-0.5f, 0.3f);
    Host::Time::setTimeScale(0.3f);
    DelayedOnStage(0.5f, [this] {
        Host::Time::setTimeScale(1.f);
        if (ICameraManager* camera = Camera()) camera->Zoom(0.5f, 0.3f);
    });
    // Counted from the win itself, not from the end of the slow motion, so the two delays run side
    // by side.
    DelayedOnStage(Rules().resultDelay, [this] {
        Host::Audio::Current().StopGroup(_musicSound);
        Host::Audio::Current().Play(_winSound);
        if (TutorialScenePresenter* presenter = StagePresenter()) presenter->Hide();
        if (Character::PlayerActor* hero = Hero()) {
            // Input goes off before the change to idle, so the player's controls don't pull the
            // hero out of it behind the result.
            hero->InputHandler().SetActive(false);
            hero->ChangeState<Character::IdleState>();
        }
        if (ICameraManager* camera = Camera()) {
            // The room and side limits are lifted before the zoom and the sideways offset, which
            // would otherwise have to stay within them.
            camera->SetActiveRoom(false);
            camera->SetActiveHorizontalCameraBound(false);
            camera->Zoom(-1.f, 0.3f);
            camera->SetFollowOffsetX(2.5f);
        }
        ShowResult();
    });
}

void TutorialStage::LoseStage() {
    // The stage screen goes at once, while a win keeps it until the result is due.
    if (TutorialScenePresenter* presenter = StagePresenter()) presenter->Hide();
    DelayedOnStage(LoseResultDelay, [this] { ShowResult(); });
}

void TutorialStage::ShowResult() {
    _resultShown = true;
    // Wins and losses both end here, so the result has three stars either way, with the time
    // ExecuteStage counted.
    if (TutorialScenePresenter* presenter = StagePresenter()) presenter->OnWin(3, _timer.get());
}

// ---- hits

void TutorialStage::StageHitResult(Character::Actor* attacker, Character::Actor* defender, Damage::HitResult result) {
    // EnterStage makes the loot factory only when the rules ask for kill loot; otherwise null is
    // passed on here.
    StageRooms::SpawnKillLoot(_lootDropFactory.get(), attacker, defender, result);
}

// ---- leaving

void TutorialStage::ExitStage(const TutorialSceneServices& services) {
    // The modifiers went on the hero's own stats; the profile's must not keep them.
    if (services.playerData)
        if (PlayerStat* stats = services.playerData->Stat()) {
            // Each modifier is checked on its own, as EnterStage may have made only the damage
            // reduction.
            if (_damageReductionMod.get()) stats->RemoveModifier(Attributes::StatKeys::DmgReduction, _damageReductionMod);
            if (_damageMod.get()) stats->RemoveModifier(Attributes::StatKeys::Damage, _damageMod);
        }
    // Spawner events, the "ectut" subscription and waiting delays are dropped before the
    // controller is disposed of, so none of them can call into it afterwards.
    _spawnerEvents.clear();
    _controlTutorialListener = Bus::Subscription();
    Host::Tweens::KillTarget(StageObject());
    if (StageEventController* events = _stageEventController.get()) events->Dispose();
    if (StageEventFactory* factory = _stageEventFactory.get()) factory->Dispose();
    _playerActors.clear();
    // Done on every exit, without asking whether the stage was won, lost or left early.
    MarkStageDone(services);
}

void TutorialStage::MarkStageDone(const TutorialSceneServices& services) {
    // Saved with the profile's next save; the scene saves nothing.
    if (services.tutorialSave) services.tutorialSave->CompleteTutorialStage = true;
}

}  // namespace Framework::Stages
