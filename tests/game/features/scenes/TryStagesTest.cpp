// The try stages headless through the scene manager, on the built-in tutorial row and
// "Map_Tutorial": what each lends, that it is undone on leaving and kept out of a save made
// meanwhile, that the stage cannot be lost, and the ways out (replay, home, the menu's return).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/scenes/ShortTermMemory.h"
#include "framework/singletons/BuiltInDataAssets.h"
#include "framework/stat/Stat.h"
#include "game/battle/actors/animation/EquipmentMixers.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/combat/HealthBars.h"
#include "game/core/HitRecords.h"
#include "game/core/ItemGraphicSets.h"
#include "game/core/LootBag.h"
#include "game/core/ServiceLocator.h"
#include "game/core/TryStageMemories.h"
#include "game/core/stats/StatKey.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/rows/SheetAssetFiles.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/effects/DamageOverlay.h"
#include "game/features/items/Affixes.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/menus/TryStageReturn.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/TryCostumePausePresenter.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/scenes/AdventureScene.h"
#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/TryStages.h"
#include "game/features/scenes/TutorialResultScreen.h"
#include "game/features/shop/TryStageWriters.h"
#include "game/features/shop/offers/PackageModalController.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "tests/game/features/shop/screens/ShopTabStandIns.h"
#include "tests/support/BareHub.h"
#include "game/hub/scenes/TryScenes.h"
#include "game/hub/save/SaveContracts.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "host/io/MemoryFileSource.h"
#include "host/prefs/Preferences.h"
#include "host/random/Random.h"
#include "host/save/SaveGameStore.h"
#include "host/skeleton/SkeletonDataCache.h"
#include "host/time/Time.h"
#include "host/ui/Canvas.h"
#include "tests/framework/scenes/SceneFixture.h"
#include "tests/game/battle/actors/states/HeroStateKit.h"
#include "tests/game/data/rows/SheetTestSupport.h"
#include "tests/game/features/monsters/MonsterKit.h"
#include "tests/game/features/scenes/BattleSceneKit.h"
#include "game/hub/scenes/ProCamera2DManager.h"
#include "tests/game/features/scenes/SceneTestHub.h"

namespace TryStagesTesting {

namespace SM = Tallowpine::SceneManagement;
using namespace Framework;
using Character::PlayerActor;

// Lies outside the active ids 0 to 4, so the ultimate cannot be confused with a skill lent to a
// slot.
constexpr int kUltimateId = 7;

// Masteries of the Witch's and the Fighter's weapons: active skills 0 to 4 and an "Ultimate".
std::shared_ptr<Progression::WeaponMasteryDatabase> TryMasteries() {
    auto database = std::make_shared<Progression::WeaponMasteryDatabase>();
    for (Data::ItemType type : {Data::ItemType::Orb, Data::ItemType::Fighter}) {
        auto mastery = std::make_shared<Progression::WeaponMasteryRuntime>();
        mastery->MasteryType = type;
        mastery->AnimationPrefix = "sword/";
        // Id 9 is in neither mastery, which the character test uses for a skill that cannot be
        // equipped.
        for (int id : {0, 1, 2, 3, 4, kUltimateId}) {
            auto skill = std::make_shared<Progression::WeaponSkillRuntime>();
            skill->MasteryType = type;
            skill->Id = id;
            // The tag alone sets this skill apart from the active ones; its id has no meaning to
            // the mastery's other data here.
            if (id == kUltimateId) skill->Tags = {"Ultimate"};
            mastery->AddSkill(skill);
        }
        database->AddMastery(mastery);
    }
    return database;
}

// The hub type is a template parameter of the stage controllers, so they work with these members
// by name. Several members carry the name of their own type, which is why the declarations spell
// the types out with their namespace. SetUp fills them once the hub exists.
class TryHub : public SceneTesting::SceneHub {
public:
    std::shared_ptr<Progression::WeaponMasteryDatabase> WeaponMasteryDatabase;
    std::shared_ptr<Monsters::MonsterDatabase> MonsterDatabase;
    std::shared_ptr<Framework::PlayerData> PlayerData;
    std::shared_ptr<Stages::AdventureMapDatabase> AdventureMapDatabase;
    std::shared_ptr<Progression::PetDatabase> PetDatabase;
    std::shared_ptr<Progression::PetManager> PetManager;
    // Each call makes a new stat group, so what a stage adds to the hero's stats lands on this
    // loadout and not on the profile's own group.
    PlayerGameplayData CreateLocalPlayerData() {
        PlayerGameplayData loadout;
        loadout.PlayerName = "Tester";
        loadout.MasteryType = Data::ItemType::Orb;  // the profile plays the Witch
        auto stats = std::make_shared<Attributes::StatGroup>();
        stats->AddStat(Attributes::StatKeys::Hp, 5000.f, 0.f, 1e12f);
        stats->AddStat(Attributes::StatKeys::Damage, 60.f, 0.f, 1e9f);
        // Reduction starts at zero and may go negative, so the ten points a costume try adds read
        // back as exactly 10.
        stats->AddStat(Attributes::StatKeys::DmgReduction, 0.f, -1e9f, 1e9f);
        loadout.Stats = stats;
        return loadout;
    }
};

// The game's hub whose save manager the stages bracket (the bare hub's, writing to memory).
GameSceneManager*& SavingHub() {
    // The scene loader creates the controllers, so they cannot be given the hub through a
    // constructor; they read it from this slot. SetUp fills it and TearDown clears it, so no
    // pointer to a destroyed hub is left for the next test.
    static GameSceneManager* hub = nullptr;
    return hub;
}

// One template serves the three tries. It differs from the game's controller only in where the
// save bracket comes from.
template <class TStage, class TPresenter>
class TestTryScene : public Stages::TutorialSceneControllerOf<TryHub, TStage, TPresenter> {
public:
    void RequestAssets() override {
        // The bracket is in place before the base class begins to load. The this-> is needed
        // because the base depends on the template parameters, and a plain name would not be
        // looked up in it.
        this->bracketSaves = Stages::SaveBracketOf(SavingHub());
        Stages::TutorialSceneControllerOf<TryHub, TStage, TPresenter>::RequestAssets();
    }
};
using CharacterScene = TestTryScene<Stages::TryCharacterStage, Stages::TryCharacterScenePresenter>;
using CostumeScene = TestTryScene<Stages::TryCostumeStage, Stages::TryCostumeScenePresenter>;
using PetScene = TestTryScene<Stages::TryPetStage, Stages::TryPetScenePresenter>;

// Fills a scene with the camera rig, the controller and the views for one try. The hooks come by
// value: each load gets its own copy from the fixture and moves it into the controller, so a
// replay, which builds the scene again, finds them complete.
template <class TScene, class TPresenter>
void BuildTryTestScene(Host::Scene& scene, Stages::TutorialSceneHooks hooks) {
    auto& camera = Host::GameObject::Create("Camera", scene);
    camera.AddComponent<Host::CameraKit::Camera2D>();
    // A short transition keeps the camera's move between rooms to a fifth of a second.
    camera.AddComponent<Host::CameraKit::CameraRooms2D>().transitionDuration = 0.2f;
    camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
    camera.AddComponent<Host::CameraKit::CameraShake2D>().shakePresets.push_back({.name = "Spawn"});
    auto& controller = Host::GameObject::Create("Try", scene).AddComponent<TScene>();
    controller.makeCameraManager = &Framework::MakeProCamera2DManager;
    controller._playerTemplate = Host::TemplateRegistry::Get("test/TryHero");
    controller.SetSceneHooks(std::move(hooks));
    auto& ui = Host::GameObject::CreateWithRect("Try UI", scene);
    // The views are created under the UI root before the presenter is added there, further down.
    for (const char* view : {"ui/TutorialStageView", "ui/TutorialResultView"})
        Host::Instantiate(*Host::TemplateRegistry::Get(view), ui.transform());
    DamageOverlayView::Create(ui.transform());
    // The developer's damage read-out, hidden until a stage tracks someone with it.
    auto& debug = Host::GameObject::CreateWithRect("DamageDebug", &ui.transform());
    // Switched off before the component is added, so the read-out starts out inactive. A search
    // for it has to include inactive objects.
    debug.SetActive(false);
    debug.AddComponent<UI::DamageDebugView>();
    controller._scenePresenter = &ui.AddComponent<TPresenter>();
}

// Runs each try through the real scene manager with two hubs: a TryHub that drives the scenes, and
// the bare hub that owns the profile and the save manager. The two share the profile and the pets
// through shared pointers, so whatever a stage lends is also what a save would see. Tests write a
// memory, enter a try, look at it and leave.
class TryStagesTest : public SceneTesting::SceneFixture {
protected:
    // Frame length for checks that depend on timing; loading uses much coarser steps.
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        SceneFixture::SetUp();
        // Setting BATTLE_LOG in the environment shows the whole log of a run; otherwise only
        // exceptions reach the console.
        Host::Log::SetConsoleLevel(std::getenv("BATTLE_LOG") ? Host::LogLevel::Debug : Host::LogLevel::Exception);
        Host::Files::SetDataRoot(HeroStateKit::DataDir());
        // Saves and preferences go to memory, so a run neither reads nor changes files of the
        // machine. TearDown resets both sources.
        Host::SaveGame::SaveStore::SetSource(std::make_shared<Host::MemoryFileSource>());
        Host::Preferences::SetSource(std::make_shared<Host::MemoryFileSource>());
        affixes = std::make_unique<Items::AffixFactory>();
        affixes->AddAffixCreator(std::make_shared<Items::StatAffixCreator>());
        // A fixed seed makes the random draws of a test the same on each run.
        Host::Random::InitState(45);
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        // Stands in for the menu by counting the call and loading the start scene. The hub pointer
        // is still null here; the lambda captures the fixture and reads it only when called, which
        // must be after SetUp has filled it.
        sceneHooks.loadMenu = [this] {
            ++menuLoads;
            hub->LoadSceneAsync<SceneTesting::StartController>();
        };
        // Likewise reads the monster database at the time of the call, since that is loaded near
        // the end of SetUp.
        sceneHooks.makeMonsterFactory = [this] {
            return std::shared_ptr<AI::IMonsterFactory>(std::make_shared<Monsters::MonsterFactory>(*hub->MonsterDatabase, *affixes));
        };
        Host::TemplateRegistry::Register("test/TryHero", [](Host::GameObject& go) { BattleSceneKit::MakeHeroBody(go); });
        const auto loading = Host::TemplateRegistry::Get("Loading");
        const auto transition = Host::TemplateRegistry::Get("Transition");
        // Ties each scene name to the controller type found in it. The names have to match the
        // ones registered with the scene loader below: this table finds the name, the loader
        // builds the scene.
        table = {std::make_shared<SM::SceneData>("TryStart", typeid(SceneTesting::StartController), loading, transition, transition),
                 std::make_shared<SM::SceneData>(Stages::TryScenes::kCharacter, typeid(CharacterScene), loading, transition, transition),
                 std::make_shared<SM::SceneData>(Stages::TryScenes::kCostume, typeid(CostumeScene), loading, transition, transition),
                 std::make_shared<SM::SceneData>(Stages::TryScenes::kPet, typeid(PetScene), loading, transition, transition)};
        // The start scene creates the hub itself, with the table and the starting scene set on it.
        // The builders capture the fixture, so they see its members as they are when the scene is
        // loaded.
        Host::SceneLoader::Register("TryStart", [this](Host::Scene& scene) {
            SceneTesting::BuildControllerScene<SceneTesting::StartController>(scene, "TryStart");
            auto& made = Host::GameObject::Create("Hub", scene).AddComponent<TryHub>();
            made._startingScene = typeid(SceneTesting::StartController);
            made._sceneData = table;
        });
        Host::SceneLoader::Register(Stages::TryScenes::kCharacter, [this](Host::Scene& scene) {
            // The fixture's hooks are copied here and not moved, so later visits to a try still
            // find them.
            BuildTryTestScene<CharacterScene, Stages::TryCharacterScenePresenter>(scene, sceneHooks);
        });
        Host::SceneLoader::Register(Stages::TryScenes::kCostume, [this](Host::Scene& scene) {
            BuildTryTestScene<CostumeScene, Stages::TryCostumeScenePresenter>(scene, sceneHooks);
        });
        Host::SceneLoader::Register(Stages::TryScenes::kPet, [this](Host::Scene& scene) {
            BuildTryTestScene<PetScene, Stages::TryPetScenePresenter>(scene, sceneHooks);
        });
        Host::GameObject& services = Host::GameObject::Create("Services");
        services.AddComponent<ServiceLocator>();
        // Without this the services would go with the start scene as soon as a try is loaded.
        Host::DontDestroyOnLoad(services);
        Host::SceneLoader::LoadScene("TryStart");
        // The cast holds because the start scene's builder is the one place here that creates a
        // hub, and it makes a TryHub. Loading has to come first, or there is no instance to fetch.
        hub = static_cast<TryHub*>(SM::BaseSceneManager::Instance());

        for (auto& asset : ReadSheetAssets(RowsTest::SheetsDir()))
            if (asset.SheetName == "Core" && asset.Init(RowsTest::MakeSerializer())) core = std::move(asset);
        // Supplies a complete new profile with a working save manager. Its object is kept across
        // scene loads like the services, since a save has to work in the middle of a stage.
        bareHub = MakeBareHub();
        bareHub->SaveLoadManager->Load();  // a new player's profile, which the pause saves then
        Host::DontDestroyOnLoad(bareHub->gameObject());
        SavingHub() = bareHub.get();
        // Shared, not copied: a pet lent through this hub's manager is in the very collection the
        // save manager writes, which is what makes the pause save in the pet test worth checking.
        hub->PlayerData = bareHub->PlayerData;
        hub->PetDatabase = bareHub->PetDatabase;
        hub->PetManager = bareHub->PetManager;
        // The masteries are the test's own and not the bare hub's, so the character test looks at
        // the mastery objects around a save and not at the saved text.
        hub->WeaponMasteryDatabase = TryMasteries();
        hub->MonsterDatabase = std::make_shared<Monsters::MonsterDatabase>(
            core.GetSheet<MonsterData>("Monster"), core.GetSheet<MonsterAffixData>("MonsterBaseAffix"), core.GetSheet<MonsterExpData>());
        hub->AdventureMapDatabase = std::make_shared<Stages::AdventureMapDatabase>(core);
        // The one pet the tests lend. Its damage grows by 2 a level from 10 at level 1, so at
        // level 40 it is 10 + 2 * 39 = 88.
        PetData pet;
        pet.Id = "Pet_Owl";
        pet.BaseDamage = 10.f;
        pet.DmgPerLevel = 2.f;
        hub->PetDatabase->AddPetData(pet);
    }
    // Undoes the global state first: the time scale, which one test sets to zero, then the
    // constants, the built-in data and the saving hub's slot. The pointers to the hubs are cleared
    // before the base class takes down the engine, which comes last.
    void TearDown() override {
        Host::Time::setTimeScale(1.f);
        Data::Constant::Reset();
        Tallowpine::Singletons::BuiltInDataAssets::Reset();
        SavingHub() = nullptr;
        hub = nullptr;
        static_cast<void>(bareHub.release());  // the fixture's engine reset destroys it
        Host::SaveGame::SaveStore::Reset();
        Host::Preferences::Reset();
        Host::Log::Reset();
        SceneFixture::TearDown();
    }

    // Loads a try the way the game does and waits for it. The memory for that try has to be
    // written first. Returns null when the scene does not come up, so callers assert on the result
    // before using it.
    template <class TScene>
    TScene* Enter(const char* sceneName) {
        EXPECT_TRUE(Stages::TryScenes::Load(sceneName));
        return Settle<TScene>();
    }
    // Steps until the scene has finished entering, for at most 200 steps of a quarter second, or
    // 50 seconds of engine time. It stops at the first step on which the scene is ready, so little
    // of the stage's own time has gone by. It is also used alone where the code under test has
    // already started the load.
    template <class TScene>
    static TScene* Settle() {
        for (int i = 0; i < 200 && !(Host::FindObjectOfType<TScene>() && Host::FindObjectOfType<TScene>()->IsEnter()); ++i)
            Host::Engine::Step(0.25f);
        TScene* scene = Host::FindObjectOfType<TScene>();
        return scene && scene->IsEnter() ? scene : nullptr;
    }
    // Goes back to the start scene and waits for two things: that scene has entered, and the try's
    // controller is gone. The second matters because the checks after it are about what the stage
    // undoes on leaving. It gives up after 25 seconds without reporting a failure.
    template <class TScene>
    void Leave() {
        hub->LoadSceneAsync<SceneTesting::StartController>();
        const auto started = [] {
            const auto* start = Host::FindObjectOfType<SceneTesting::StartController>();
            return start && start->IsEnter();
        };
        for (int i = 0; i < 100 && !(started() && !Host::FindObjectOfType<TScene>()); ++i) Host::Engine::Step(0.25f);
    }
    // Runs single frames at 60 a second, so Step(60) is one second of play.
    static void Step(int frames) {
        for (int i = 0; i < frames; ++i) Host::Engine::Step(kDt);
    }
    SM::ShortTermMemory& Memory() { return *hub->GetShortTermMemory(); }
    Progression::WeaponMasteryRuntime& Mastery(Data::ItemType type) { return *hub->WeaponMasteryDatabase->GetMastery(type); }
    // Reads the loadout a stage has put into memory, so it needs an entered try; there is no check
    // for a missing record.
    const PlayerGameplayData& Loadout() { return Memory().RetrieveMemory<Stages::LocalPlayerMemory>()->LocalPlayerData(); }

    // Not owned: the hub is a component in the engine's scene and is destroyed with it.
    TryHub* hub = nullptr;
    Stages::TutorialSceneHooks sceneHooks;
    int menuLoads = 0;
    std::unique_ptr<Items::AffixFactory> affixes;
    // Also an object of the engine, so TearDown releases it instead of deleting it.
    BareHubPtr bareHub;
    Data::RSDAsset core;
};

TEST_F(TryStagesTest, ACostumeTryCannotBeLostDropsNoLootAndStartsItsFirstWaveTwoSecondsIn) {
    // The record is all the stage gets to know: the shop item, the set, the slots to wear, and
    // whether a weapon comes with it and which.
    Memory().Remember(std::make_shared<Stages::TryCostumeMemory>("CostumePack_1", "Set3", std::vector<Data::ItemType>{Data::ItemType::Chest},
                                                                 true, Data::ItemType::Orb));
    CostumeScene* scene = Enter<CostumeScene>(Stages::TryScenes::kCostume);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Loadout().MasteryType, Data::ItemType::Orb);
    PlayerActor* hero = scene->LocalPlayer();
    ASSERT_NE(hero, nullptr);
    // Far above the 5000 the loadout starts with, so the stage itself has raised it.
    EXPECT_FLOAT_EQ(hero->Health().MaxHealth(), 1e9f);
    hero->Health().Damage(1e12f, Damage::DamageType::RAW);
    // The raw hit of 1e12 is a thousand times the maximum, yet health stops at 1000 and does not
    // reach zero.
    EXPECT_FLOAT_EQ(hero->Health().CurrentHealth(), 1000.f);
    EXPECT_FALSE(hero->IsDead());
    // No tutorial +20 damage, only the +10 damage reduction.
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Attributes::StatKeys::DmgReduction, 0.f), 10.f);
    // A value equal to its base means that no modifier was added to damage.
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Attributes::StatKeys::Damage, 0.f), hero->Stats().GetBaseValue(Attributes::StatKeys::Damage, 0.f));
    // The HUD shows at once: there are no instructions.
    EXPECT_TRUE(scene->ScenePresenter()->Timer()->IsShowing());
    EXPECT_EQ(scene->ScenePresenter()->Instructions(), nullptr);

    Stages::AdventureSpawner* spawner = scene->StageSpawner();
    ASSERT_NE(spawner, nullptr);
    // 100 frames are about 1.67 seconds, short of the two the first wave waits.
    Step(60 * 2 - 20);
    EXPECT_EQ(spawner->SpawnedCount(), 0);
    // Then one frame at a time, for at most ten seconds, so the loop ends on the frame the first
    // monster appears.
    for (int i = 0; i < 600 && spawner->SpawnedCount() == 0; ++i) Step(1);
    ASSERT_GT(spawner->SpawnedCount(), 0);
    // Kills drop nothing.
    const std::size_t dropsBefore = Host::FindObjectsOfType<Items::BaseDropObject>().size();
    // The drops are counted beforehand and compared, so the check does not depend on the scene
    // starting with none.
    for (const auto& monster : spawner->SpawnedMonsters())
        if (monster) {
            const Damage::HitResult kill(true, false, false, true, true, false, false, 1e9f, Damage::DamageType::PHYSICAL);
            Damage::DamageSource source;
            // The kill goes straight to the scene's handler with the hero as the one who struck.
            // That reaches the code that would drop loot without having to fight each monster
            // down.
            scene->OnHitResult(hero, monster.get(), source, kill);
        }
    // A few frames leave room for a drop that would appear a little later than the kill.
    Step(5);
    EXPECT_EQ(Host::FindObjectsOfType<Items::BaseDropObject>().size(), dropsBefore);
    Leave<CostumeScene>();
    // The record stays (a replay reads it); the profile kept none of the scene's modifiers.
    EXPECT_TRUE(Memory().HasMemory<Stages::TryCostumeMemory>());
    // Looks at the profile's own stats, apart from the loadout, where the stage's ten points of
    // reduction were seen above.
    EXPECT_FLOAT_EQ(hub->PlayerData->Stat()->GetValue(Attributes::StatKeys::DmgReduction, 0.f),
                    hub->PlayerData->Stat()->GetBaseValue(Attributes::StatKeys::DmgReduction, 0.f));
}

TEST_F(TryStagesTest, ACharacterTryEquipsTheRecordsSkillsAndTheUltimateAndLeavesThreeEmptySlots) {
    struct Case {
        const char* name;
        std::vector<int> skillIds;
        std::vector<int> equipped;  // by slot, -1 for empty
    };
    // In the second case two skills leave the third slot empty. In the third, id 9 is not in the
    // mastery: its slot stays empty and skill 4 keeps the third place instead of moving up, so a
    // skill's position in the record decides its slot.
    for (const Case& c : {Case{"three skills", {0, 4, 3}, {0, 4, 3}},
                          Case{"two skills fill the first two slots", {2, 1}, {2, 1, -1}},
                          Case{"a skill the mastery lacks leaves its slot", {2, 9, 4}, {2, -1, 4}}}) {
        // The three cases run in one session on the same masteries, so a skill left behind by one
        // visit would show up in the next.
        Memory().Remember(std::make_shared<Stages::TryCharacterMemory>(
            "Set11", std::vector<Data::ItemType>{Data::ItemType::Chest, Data::ItemType::Orb}, true, Data::ItemType::Orb, c.skillIds));
        CharacterScene* scene = Enter<CharacterScene>(Stages::TryScenes::kCharacter);
        ASSERT_NE(scene, nullptr) << c.name;
        // Both this reference and the ultimate's pointer below stay good across the visit, since
        // the hub keeps the database. What is read after leaving is therefore the same object the
        // stage changed.
        Progression::WeaponMasteryRuntime& orb = Mastery(Data::ItemType::Orb);
        const Data::SkillSlotType slots[] = {Data::SkillSlotType::Active_1, Data::SkillSlotType::Active_2, Data::SkillSlotType::Active_3};
        for (std::size_t i = 0; i < c.equipped.size(); ++i) {
            const auto skill = orb.GetEquippedSkill(slots[i]);
            if (c.equipped[i] < 0) {
                EXPECT_EQ(skill, nullptr) << c.name << " slot " << i;
            } else {
                ASSERT_NE(skill, nullptr) << c.name << " slot " << i;
                EXPECT_EQ(skill->Id, c.equipped[i]) << c.name;
            }
        }
        Progression::WeaponSkillPtr ultimate;
        ASSERT_TRUE(orb.TryGetSkill(MasterySkillSet::Active, kUltimateId, ultimate));
        EXPECT_TRUE(ultimate->Learnt) << c.name;
        EXPECT_EQ(Loadout().MasteryType, Data::ItemType::Orb);

        // A save while the stage runs writes the mastery as it will be after; the lending comes back.
        bareHub->SaveLoadManager->BeforeSave.Invoke();
        // Either an empty collection or an empty first slot counts as nothing equipped.
        EXPECT_TRUE(orb.EquippedSkills().empty() || orb.GetEquippedSkill(slots[0]) == nullptr) << c.name;
        EXPECT_FALSE(ultimate->Learnt);
        bareHub->SaveLoadManager->AfterSave.Invoke();
        EXPECT_TRUE(ultimate->Learnt);

        Leave<CharacterScene>();
        for (Data::SkillSlotType slot : slots) EXPECT_EQ(orb.GetEquippedSkill(slot), nullptr) << c.name;
        EXPECT_FALSE(ultimate->Learnt) << c.name;
        // The other mastery must not have been touched: the record names the Orb, so nothing may
        // be lent to the Fighter's.
        EXPECT_TRUE(Mastery(Data::ItemType::Fighter).EquippedSkills().empty() ||
                    Mastery(Data::ItemType::Fighter).GetEquippedSkill(slots[0]) == nullptr);
    }
    // After leaving, a save no longer reaches the stage.
    bareHub->SaveLoadManager->AfterSave.Invoke();
    Progression::WeaponSkillPtr ultimate;
    ASSERT_TRUE(Mastery(Data::ItemType::Orb).TryGetSkill(MasterySkillSet::Active, kUltimateId, ultimate));
    EXPECT_FALSE(ultimate->Learnt);
}

TEST_F(TryStagesTest, APetTryLeavesTheCollectionAsItWasOwnedOrNot) {
    // The pass without the pet comes first, because the second adds it to the same profile for
    // good. It also depends on the first pass having taken its lent pet back.
    for (const bool owned : {false, true}) {
        Progression::PetManager& pets = *hub->PetManager;
        if (owned) {
            pets.AddNewPet(*hub->PetDatabase->AllPetData().begin());
            ASSERT_TRUE(pets.OwnedPet("Pet_Owl"));
        }
        const int petsBefore = pets.NumberOfPet();
        // The first entry is read only when the pet is owned, when the list cannot be empty.
        const int levelBefore = owned ? pets.PetRuntimes().front()->CurrentLevel() : 0;
        const float gems = hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat();
        // The gems and the seed for drawing pets are noted because lending goes through the
        // profile's pets and must leave no trace in either.
        const int seed = Data::Constant::LastPetRandomSeed;
        Memory().Remember(std::make_shared<Stages::TryPetMemory>("Pet_Owl", "PetPackage_Owl"));
        PetScene* scene = Enter<PetScene>(Stages::TryScenes::kPet);
        ASSERT_NE(scene, nullptr) << owned;
        EXPECT_EQ(pets.NumberOfPet(), owned ? petsBefore : petsBefore + 1);
        // An owned pet is used as it is and nothing is lent; only a missing one is added for the
        // visit, which raises the count by one.
        EXPECT_EQ(scene->LentPet() != nullptr, !owned);
        // The tried pet is the equipped one of the loadout, its item at level-40 damage.
        const auto& equipped = Loadout().EquippedPetData;
        ASSERT_TRUE(equipped.has_value()) << owned;
        EXPECT_EQ(equipped->Id, "Pet_Owl");
        EXPECT_TRUE(equipped->IsEquipped);
        if (equipped->PetItem) {
            // 10 + 2 * 39 = 88: the try shows the pet at level 40, whatever level an owned one
            // has.
            EXPECT_FLOAT_EQ(equipped->PetItem->BaseStatValue(), 10.f + 2.f * 39.f) << owned;
        }
        if (owned && pets.PetRuntimes().front()->Item()) {
            EXPECT_NE(equipped->PetItem, pets.PetRuntimes().front()->Item());  // a copy: the owned item is untouched
        }

        // A pause save during the stage writes no lent pet.
        bareHub->SaveLoadManager->Save();
        const std::string saved = bareHub->SaveLoadManager->GetRawFileContent();
        ASSERT_NE(saved.find("Pet"), std::string::npos);  // the pets' record is there, readable
        // The id must be in the text exactly when the pet is owned. The line above makes sure that
        // the text can be searched at all; otherwise a missing id would prove nothing.
        EXPECT_EQ(saved.find("Pet_Owl") != std::string::npos, owned) << owned;
        EXPECT_EQ(pets.NumberOfPet(), owned ? petsBefore : petsBefore + 1);  // back for the rest of the visit

        Leave<PetScene>();
        // Back to the count from before the visit, in both passes.
        EXPECT_EQ(pets.NumberOfPet(), petsBefore) << owned;
        EXPECT_EQ(pets.OwnedPet("Pet_Owl"), owned);
        if (owned) {
            // The pet was shown at level 40, but its own level must not have moved.
            EXPECT_EQ(pets.PetRuntimes().front()->CurrentLevel(), levelBefore);
        }
        EXPECT_FLOAT_EQ(hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat(), gems);
        EXPECT_EQ(Data::Constant::LastPetRandomSeed, seed);
    }
}

// Each try shows the damage overlay the battle scenes share: a hit on the hero flashes its soft
// layer. Only the character try starts the developer's damage read-out, on the hero.
TEST_F(TryStagesTest, EveryTryFlashesTheOverlayOnHitsAndOnlyTheCharacterTryTracksTheHerosDamage) {
    // Generic over the scene type, since the three controllers share no type named here. An ASSERT
    // inside it returns from the lambda only, so a failure in one try does not stop the next from
    // being checked.
    const auto check = [this](auto* scene, bool tracks, const char* name) {
        ASSERT_NE(scene, nullptr) << name;
        Stages::TutorialScenePresenter* presenter = scene->ScenePresenter();
        ASSERT_NE(presenter->DamageOverlay(), nullptr) << name;
        DamageOverlayView* view = presenter->DamageOverlay()->View();
        ASSERT_NE(view, nullptr) << name;
        EXPECT_TRUE(presenter->DamageOverlay()->IsShowing()) << name;
        PlayerActor* hero = scene->LocalPlayer();
        ASSERT_NE(hero, nullptr) << name;
        hero->Tagger().AddTag("Player");  // as the game's hero carries it
        Damage::DamageSource source;
        const Damage::HitResult hit(true, false, false, false, true, false, false, 5.f, Damage::DamageType::PHYSICAL);
        // The argument types are written out because they have to match those the listeners
        // registered with: a bare nullptr and a PlayerActor pointer would be deduced as other
        // types. There is no attacker.
        Tallowpine::EventSystem::Messenger::Broadcast<Character::Actor*, Character::Actor*, Damage::DamageSource&, Damage::HitResult>(
            Damage::Events::DamageResult, nullptr, hero, source, hit);
        // The flash rises and fades within a few frames, so the highest value seen over ten frames
        // is kept; the last one alone could already be low.
        float peak = 0.f;
        for (int i = 0; i < 10; ++i) {
            Step(1);
            peak = std::max(peak, view->overlaySoftImage->alpha);
        }
        EXPECT_GT(peak, 0.5f) << name;
        EXPECT_FLOAT_EQ(view->overlayImage->alpha, 0.f) << name;  // a plain hit is no crowd control
        // The search includes inactive objects, since the read-out is still switched off in the
        // tries that do not use it.
        auto* debug = Host::FindObjectOfType<UI::DamageDebugView>(true);
        ASSERT_NE(debug, nullptr) << name;
        // Null in the costume and pet tries, where the view exists but follows nobody.
        EXPECT_EQ(debug->TrackActor(), tracks ? static_cast<Character::Actor*>(hero) : nullptr) << name;
    };
    Memory().Remember(std::make_shared<Stages::TryCharacterMemory>("Set11", std::vector<Data::ItemType>{Data::ItemType::Chest}, true,
                                                                   Data::ItemType::Orb, std::vector<int>{0, 1, 2}));
    // Enter may return null; the lambda asserts on that before anything else.
    check(Enter<CharacterScene>(Stages::TryScenes::kCharacter), true, "character");
    Leave<CharacterScene>();
    Memory().Remember(std::make_shared<Stages::TryCostumeMemory>("CostumePack_1", "Set3", std::vector<Data::ItemType>{Data::ItemType::Chest},
                                                                 true, Data::ItemType::Orb));
    check(Enter<CostumeScene>(Stages::TryScenes::kCostume), false, "costume");
    Leave<CostumeScene>();
    Memory().Remember(std::make_shared<Stages::TryPetMemory>("Pet_Owl", "PetPackage_Owl"));
    check(Enter<PetScene>(Stages::TryScenes::kPet), false, "pet");
}

// The tried set is worn on the hero for its slots on entering; a pet try wears nothing of a set.
TEST_F(TryStagesTest, TheCostumeAndCharacterTriesWearTheRecordsSetForItsSlots) {
    // A skeleton with every set's skins, so the hero's mixer finds and records what it wears.
    Mastery(Data::ItemType::Orb).SkeletonLoader = []() -> Host::Task<SkeletonDataHandle> {
        co_return Host::Skeleton::SkeletonDataCache::Load("hero/GreatSword");
    };
    // Both sets have to be known by their id before a record can name them.
    ItemGraphicSets::Add("Set3", "Set3");
    ItemGraphicSets::Add("Set5", "Set5");
    // Gives the name of the skin slot that belongs to an item type, or an empty string for a type
    // that is not in the mapping. The skins are expected as "Set3/" followed by that name.
    const auto slotName = [](Data::ItemType type) {
        for (const auto& [mapped, slot] : Character::SkinEquipmentMixer::ItemSlotMapping())
            if (mapped == type) return std::string(slot);
        return std::string();
    };
    // Copies what the mixer recorded into a map by item type, or returns an empty map for a hero
    // without a mixer. Reading a type that is not worn yields an empty string, so such a slot
    // fails the comparison with a message and does not crash.
    const auto worn = [](PlayerActor& hero) {
        std::map<Data::ItemType, std::string> skins;
        if (hero.SkinEquipmentMixer)
            for (const auto& [type, name] : hero.SkinEquipmentMixer->EquipSkins()) skins[type] = name;
        return skins;
    };
    // Two slots are lent here and one in the character try, so a set worn on the wrong slots would
    // be noticed.
    Memory().Remember(std::make_shared<Stages::TryCostumeMemory>(
        "CostumePack_1", "Set3", std::vector<Data::ItemType>{Data::ItemType::Chest, Data::ItemType::Helm}, true, Data::ItemType::Orb));
    CostumeScene* costume = Enter<CostumeScene>(Stages::TryScenes::kCostume);
    ASSERT_NE(costume, nullptr);
    ASSERT_NE(costume->LocalPlayer(), nullptr);
    ASSERT_NE(costume->LocalPlayer()->SkinEquipmentMixer, nullptr);
    auto skins = worn(*costume->LocalPlayer());
    EXPECT_EQ(skins[Data::ItemType::Chest], "Set3/" + slotName(Data::ItemType::Chest));
    EXPECT_EQ(skins[Data::ItemType::Helm], "Set3/" + slotName(Data::ItemType::Helm));
    Leave<CostumeScene>();

    Memory().Remember(std::make_shared<Stages::TryCharacterMemory>("Set5", std::vector<Data::ItemType>{Data::ItemType::Gloves}, true,
                                                                   Data::ItemType::Orb, std::vector<int>{0}));
    CharacterScene* character = Enter<CharacterScene>(Stages::TryScenes::kCharacter);
    ASSERT_NE(character, nullptr);
    skins = worn(*character->LocalPlayer());
    EXPECT_EQ(skins[Data::ItemType::Gloves], "Set5/" + slotName(Data::ItemType::Gloves));
    // rfind with position 0 matches at the start only, so this asks whether the skin's name begins
    // with "Set3/". An empty name passes as well.
    EXPECT_NE(skins[Data::ItemType::Chest].rfind("Set3/", 0), 0u);  // the costume try's set stayed in its visit
    Leave<CharacterScene>();

    Memory().Remember(std::make_shared<Stages::TryPetMemory>("Pet_Owl", "PetPackage_Owl"));
    PetScene* pet = Enter<PetScene>(Stages::TryScenes::kPet);
    ASSERT_NE(pet, nullptr);
    // A pet's record names no set, so no skin may come from either of the two worn earlier in this
    // session.
    for (const auto& [type, name] : worn(*pet->LocalPlayer()))
        EXPECT_TRUE(name.rfind("Set3/", 0) == std::string::npos && name.rfind("Set5/", 0) == std::string::npos) << name;
}

TEST_F(TryStagesTest, ReplayStartsTheSameTryAgainAndHomeGoesToTheMenuWhichOpensTheScreenTheRecordNames) {
    Memory().Remember(std::make_shared<Stages::TryPetMemory>("Pet_Owl", "PetPackage_Owl"));
    PetScene* first = Enter<PetScene>(Stages::TryScenes::kPet);
    ASSERT_NE(first, nullptr);
    // The accessor gives the base presenter; the pause menu's steps are reached through the pet
    // try's own type.
    auto* presenter = dynamic_cast<Stages::TryPetScenePresenter*>(first->ScenePresenter());
    ASSERT_NE(presenter, nullptr);
    ASSERT_NE(presenter->PauseMenuOf(), nullptr);
    // The visit has already lent its pet, so one is taken off to get the count from before it.
    const int petsBefore = hub->PetManager->NumberOfPet() - 1;
    // Time is stopped as it is while the pause menu is open, so the check after continueGame shows
    // that this step sets it going again.
    Host::Time::setTimeScale(0.f);
    presenter->PauseMenuSteps().continueGame();
    EXPECT_FLOAT_EQ(Host::Time::timeScale(), 1.f);
    presenter->PauseMenuSteps().replay();
    // Waits until the first controller is no longer the one found. Without this, Settle would
    // return at once with the old scene, which still counts as entered. Afterwards the old pointer
    // is only compared, never followed.
    for (int i = 0; i < 200 && Host::FindObjectOfType<PetScene>() == first; ++i) Host::Engine::Step(0.25f);
    PetScene* again = Settle<PetScene>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    // The first visit has to give its pet back before the second lends one, or the count would be
    // two higher.
    EXPECT_EQ(hub->PetManager->NumberOfPet(), petsBefore + 1);  // lent once, not twice
    EXPECT_EQ(Loadout().EquippedPetData->Id, "Pet_Owl");

    // Home before the 2 s start: the delayed steps of the visit do nothing after it.
    auto* home = dynamic_cast<Stages::TryPetScenePresenter*>(again->ScenePresenter());
    ASSERT_NE(home, nullptr);
    // Calls the loadMenu hook, which counts and loads the start scene. Leave then waits for the
    // try to be gone.
    home->PauseMenuSteps().home();
    Leave<PetScene>();
    EXPECT_EQ(menuLoads, 1);
    // Three seconds, past the two after which the stage would have begun, so a delayed step that
    // outlived its scene would have run by now.
    Step(60 * 3);
    EXPECT_EQ(hub->PetManager->NumberOfPet(), petsBefore);

    // The menu's return: the shop's pet tab with the package's popup, the record forgotten then.
    ShopPresenter* shownShop = nullptr;
    // Only the road to the shop is set, which is enough for the pet and costume returns.
    Menus::TryStageRoads roads;
    Host::GameObject& shopRoot = Host::GameObject::CreateWithRect("Shop");
    auto& shopScene = shopRoot.AddComponent<SceneTesting::RecordingScenePresenter>();
    auto shop = std::make_shared<ShopPresenter>(shopScene, shopRoot.transform(), MakeShopTabStandIns(shopScene, shopRoot.transform()));
    std::vector<std::string> popups;
    // The popup's id is noted instead of opening anything, so order and number of the popups can
    // be checked.
    shop->ShowOfferPopup = [&popups](const std::string& id) { popups.push_back(id); };
    // Hands over the shop at once, so the tab and the popup are settled by the time the return
    // function comes back.
    roads.openShop = [&](std::function<void(ShopPresenter&)> then) {
        shownShop = shop.get();
        then(*shop);
    };
    ASSERT_TRUE(Menus::ReturnFromTryStage(Memory(), roads));
    EXPECT_EQ(shownShop, shop.get());
    EXPECT_EQ(shop->SelectedTab(), shop->Tabs().pet.get());
    // The popup is asked for by the package's id from the record and not by the pet's own id.
    EXPECT_EQ(popups, (std::vector<std::string>{"PetPackage_Owl"}));
    EXPECT_FALSE(Memory().HasMemory<Stages::TryPetMemory>());

    // An empty slot list without a weapon is enough here: the return uses the record's shop item
    // for the popup.
    Memory().Remember(std::make_shared<Stages::TryCostumeMemory>("CostumePack_1", "Set3", std::vector<Data::ItemType>{}, false,
                                                                 Data::ItemType::Orb));
    ASSERT_TRUE(Menus::ReturnFromTryStage(Memory(), roads));
    EXPECT_EQ(shop->SelectedTab(), shop->Tabs().costume.get());
    // The list has grown by one entry only, so the pet's package was not shown a second time.
    EXPECT_EQ(popups, (std::vector<std::string>{"PetPackage_Owl", "CostumePack_1"}));
    EXPECT_FALSE(Memory().HasMemory<Stages::TryCostumeMemory>());

    Memory().Remember(std::make_shared<Stages::TryCharacterMemory>("Set0", std::vector<Data::ItemType>{}, true, Data::ItemType::Fighter,
                                                                   std::vector<int>{2, 1, 4}));
    // A hero's try is the main page's to take when it shows.
    EXPECT_FALSE(Menus::ReturnFromTryStage(Memory(), roads));
    EXPECT_TRUE(Memory().HasMemory<Stages::TryCharacterMemory>());
}

TEST_F(TryStagesTest, TheWritersRecordWhatTheyLendSetTheHeroPreferenceAndLoadTheTryScene) {
    // The writers store the record and start the load themselves, so each is followed by Settle
    // and not by Enter, which would load the scene again.
    ASSERT_TRUE(Menus::TryCharacterFromSelection(Data::CharacterType::Fighter));
    const auto fighter = Memory().RetrieveMemory<Stages::TryCharacterMemory>();
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->SetId(), "Set0");
    EXPECT_EQ(fighter->WeaponType(), Data::ItemType::Fighter);
    EXPECT_EQ(fighter->SkillIds(), (std::vector<int>{2, 1, 4}));
    const std::vector<Data::ItemType> fighterSlots{Data::ItemType::Chest, Data::ItemType::Boots, Data::ItemType::Gloves,
                                                   Data::ItemType::Helm, Data::ItemType::Fighter};
    // The weapon's own type comes last in the slots, so the hero's weapon is worn along with the
    // four pieces of armour.
    EXPECT_EQ(fighter->CostumeSlots(), fighterSlots);
    EXPECT_EQ(Host::Preferences::GetInt(Shop::TryStageWriters::kJustTryFighterCharacter, 0), 1);
    // Only the tried hero's preference is set; the Witch's stays at its default of 0 until her
    // package is tried.
    EXPECT_EQ(Host::Preferences::GetInt(Shop::TryStageWriters::kJustTryWitchCharacter, 0), 0);
    ASSERT_NE(Settle<CharacterScene>(), nullptr);
    Leave<CharacterScene>();

    ASSERT_TRUE(Shop::TryStageWriters::TryWitchPackage());
    // The new record has taken the place of the Fighter's: the same lookup now yields the Witch's
    // skills.
    EXPECT_EQ(Memory().RetrieveMemory<Stages::TryCharacterMemory>()->SkillIds(), (std::vector<int>{0, 4, 3}));
    EXPECT_EQ(Host::Preferences::GetInt(Shop::TryStageWriters::kJustTryWitchCharacter, 0), 1);
    ASSERT_NE(Settle<CharacterScene>(), nullptr);
    Leave<CharacterScene>();
    // There is no try for the Warrior: the call says so, and no load has to be waited for.
    EXPECT_FALSE(Menus::TryCharacterFromSelection(Data::CharacterType::Warrior));

    // The costume pack's button: the pack's shop item, the button's set, the pack hidden.
    Host::GameObject& pack = Host::GameObject::CreateWithRect("Pack");
    // The button takes the shop item from the package it belongs to, so the row has to be cached
    // there before the click.
    auto& package = pack.AddComponent<Shop::BaseModalStorePackage>();
    auto row = std::make_shared<ShopItemData>();
    row->Id = "CostumePack_7";
    package.cacheShopItemData = row;
    auto& button = Host::GameObject::CreateWithRect("Try", &pack.transform()).AddComponent<Shop::TryCostumeButton>();
    button._modalBase = &package;
    button._setId = "Set7";
    // The GreatSword is both a slot to wear and the weapon named below, yet the test's masteries
    // hold only the Orb and the Fighter. This sets up the case of a weapon without a mastery.
    button._itemTypes = {Data::ItemType::Helm, Data::ItemType::GreatSword};
    button._hasWeapon = true;
    button._weaponType = Data::ItemType::GreatSword;
    button.OnClickTry();
    // The click also hides the pack, besides writing the record and starting the load.
    EXPECT_FALSE(pack.activeSelf());
    const auto costume = Memory().RetrieveMemory<Stages::TryCostumeMemory>();
    ASSERT_NE(costume, nullptr);
    EXPECT_EQ(costume->CostumePackStoreItemId(), "CostumePack_7");
    EXPECT_EQ(costume->SetId(), "Set7");
    EXPECT_EQ(costume->CostumeSlots(), button._itemTypes);
    EXPECT_TRUE(costume->HasWeapon());
    // A weapon without a mastery keeps the profile's loadout.
    CostumeScene* scene = Settle<CostumeScene>();
    ASSERT_NE(scene, nullptr);
    // The stage still comes up; the loadout just does not switch to a weapon it has no mastery
    // for.
    EXPECT_NE(Loadout().MasteryType, Data::ItemType::GreatSword);
    Leave<CostumeScene>();

    // A costume shop pack: its weapon costume, else its one hero's weapon, else no try at all.
    using Piece = Shop::TryStageWriters::CostumePiece;
    ShopItemData shopPack;
    shopPack.Id = "CostumePack_9";
    // The pack names no hero yet, so the weapon can only come from its pieces: the Chest is no
    // weapon, the Orb is.
    ASSERT_TRUE(Shop::TryStageWriters::TryCostumePack(shopPack, {Piece{"Set9", Data::ItemType::Chest}, Piece{"Set9", Data::ItemType::Orb}}));
    EXPECT_EQ(Memory().RetrieveMemory<Stages::TryCostumeMemory>()->WeaponType(), Data::ItemType::Orb);
    ASSERT_NE(Settle<CostumeScene>(), nullptr);
    Leave<CostumeScene>();
    // With one hero named and only a Helm among the pieces, the weapon is that hero's own.
    shopPack.Characters = Data::CharacterType::Fighter;
    ASSERT_TRUE(Shop::TryStageWriters::TryCostumePack(shopPack, {Piece{"Set9", Data::ItemType::Helm}}));
    EXPECT_EQ(Memory().RetrieveMemory<Stages::TryCostumeMemory>()->WeaponType(), Data::ItemType::Fighter);
    ASSERT_NE(Settle<CostumeScene>(), nullptr);
    Leave<CostumeScene>();
    // The earlier record is removed first, so its absence after the refused call shows that
    // nothing new was written.
    Memory().Forget<Stages::TryCostumeMemory>();
    shopPack.Characters = Data::CharacterType::None;
    // No weapon piece and no hero: nothing tells which weapon to play, so the call returns false.
    EXPECT_FALSE(Shop::TryStageWriters::TryCostumePack(shopPack, {Piece{"Set9", Data::ItemType::Helm}}));
    EXPECT_FALSE(Memory().HasMemory<Stages::TryCostumeMemory>());
    // Two frames later there is still no costume scene, so the refused call did not start one.
    Step(2);
    EXPECT_EQ(Host::FindObjectOfType<CostumeScene>(), nullptr);
}

}  // namespace TryStagesTesting
