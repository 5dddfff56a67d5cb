// The tutorial stage headless through the scene manager, on the built-in tutorial row and
// "Map_Tutorial": a greatsword hero that cannot fall below 1000 health waits for the instructions
// to close, then fights the two waves room by room with scripted pad codes to the result screen.
// Entering grants the starting resources; leaving in any way marks the tutorial stage done.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/singletons/BuiltInDataAssets.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/core/MapSelectionMemory.h"
#include "game/core/ServiceLocator.h"
#include "game/core/stats/StatKey.h"
#include "game/data/rows/CostumeRows.h"
#include "game/data/rows/SheetAssetFiles.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/tables/EnumCollection.h"
#include "game/data/tables/PlayTestStat.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/progression/costume/CostumeDatabase.h"
#include "game/features/progression/costume/CostumeFactory.h"
#include "game/features/scenes/AdventureScene.h"
#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/PauseDialogs.h"
#include "game/features/scenes/ScriptedPad.h"
#include "game/features/scenes/StageRooms.h"
#include "game/features/scenes/TutorialResultScreen.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include "game/features/scenes/TutorialScene.h"
#include "tests/support/BareHub.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/Objects.h"
#include "host/platform/Platform.h"
#include "host/platform/RemoteConfig.h"
#include "host/skeleton/SkeletonDataCache.h"
#include "host/time/Time.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "framework/localization/StringNumber.h"
#include "game/core/LootBag.h"
#include "tests/framework/scenes/SceneFixture.h"
#include "tests/game/battle/actors/states/HeroStateKit.h"
#include "tests/game/data/rows/SheetTestSupport.h"
#include "tests/game/features/monsters/MonsterKit.h"
#include "tests/game/features/scenes/BattleSceneKit.h"
#include "game/hub/scenes/ProCamera2DManager.h"
#include "tests/game/core/HookStubs.h"
#include "tests/game/features/scenes/SceneTestHub.h"

namespace TutorialSceneTesting {

namespace SM = Tallowpine::SceneManagement;
namespace Bus = Tallowpine::EventSystem;
using namespace Framework;
using Character::PlayerActor;

// Masteries of the three default weapons, each with active skills 0, 1, 2 and 4.
std::shared_ptr<Progression::WeaponMasteryDatabase> ThreeMasteries() {
    // Each call builds new objects, so skills learnt in one test cannot show up in another.
    auto database = std::make_shared<Progression::WeaponMasteryDatabase>();
    for (Data::ItemType type : {Data::ItemType::GreatSword, Data::ItemType::Orb, Data::ItemType::Fighter}) {
        auto mastery = std::make_shared<Progression::WeaponMasteryRuntime>();
        mastery->MasteryType = type;
        mastery->AnimationPrefix = "sword/";
        mastery->BasicAttack = "Moves/GreatSword/BasicAttack";
        // The skeleton is loaded only when the loader is called, and all three masteries load the
        // same greatsword one, whatever their type.
        mastery->SkeletonLoader = []() -> Host::Task<SkeletonDataHandle> {
            co_return Host::Skeleton::SkeletonDataCache::Load("hero/GreatSword");
        };
        // Id 3 is left out on purpose of the list, so ids and positions differ: skill 4 is the
        // fourth entry. Code that mixes up the two is caught by the loadout test.
        for (int id : {0, 1, 2, 4}) {
            auto skill = std::make_shared<Progression::WeaponSkillRuntime>();
            skill->MasteryType = type;
            skill->Id = id;
            mastery->AddSkill(skill);
        }
        database->AddMastery(mastery);
    }
    return database;
}

// The hub type the scene controller template is instantiated with. It carries the databases,
// profile and save as plain shared pointers, which the fixture fills after the hub has been
// created by its scene.
class TutorialHub : public SceneTesting::SceneHub {
public:
    std::shared_ptr<Progression::WeaponMasteryDatabase> WeaponMasteryDatabase;
    std::shared_ptr<Monsters::MonsterDatabase> MonsterDatabase;
    std::shared_ptr<Framework::PlayerData> PlayerData;
    std::shared_ptr<Save::TutorialSave> TutorialSave;
    std::shared_ptr<Stages::AdventureMapDatabase> AdventureMapDatabase;
    std::function<PlayerGameplayData()> loadout;
    // Asks the loadout function anew on each call. Until a test sets one, the result is an empty
    // loadout.
    PlayerGameplayData CreateLocalPlayerData() { return loadout ? loadout() : PlayerGameplayData(); }
};

using TutorialScene = Stages::TutorialSceneControllerOf<TutorialHub>;

// Builds the loadout directly from hand-made services, without a scene. The remote config names
// the hero and the costume set; the results are checked for each hero, and at the end the shared
// masteries must be unchanged.
TEST(TutorialLoadout, TheRemoteHeroGetsItsDefaultWeaponWithEverySkillLearntOnACopyAndItsCostumeSet) {
    Host::Engine::Reset();
    const auto masteries = ThreeMasteries();
    std::vector<Progression::CostumeRow> rows;
    ItemsTest::ItemSheetRows sheet;
    sheet.tiers = {ItemsTest::TierRow(1, 1, 100, 1)};
    // The set has only three pieces: chest, helm and orb. The orb is the witch's weapon type, so
    // she wears three of them and the other heroes two.
    for (Data::ItemType type : {Data::ItemType::Chest, Data::ItemType::Helm, Data::ItemType::Orb}) {
        auto row = std::make_shared<Framework::CostumeData>();
        row->Id = "costume" + std::to_string(static_cast<int>(type));
        row->SetId = "Set2";
        row->Slot = Data::EnumCollection::ToCostumeSlotType(type);
        row->ItemType = type;
        rows.push_back(row);
        const std::string name = Tallowpine::Util::EnumToString(type);
        // The item sheet needs a base row for each costume, with an id made of "C" and the type's
        // name, since the factory builds on the item database as well as on the costume rows.
        sheet.bases.push_back(ItemsTest::BaseEquipmentRow("C" + name, name, Tallowpine::Util::EnumToString(row->Slot), "(1;100)",
                                                          "Costume,Normal,Tier1"));
    }
    Progression::CostumeDatabase costumes(rows, {}, {});
    ItemsTest::ItemWorld world(sheet);
    const Progression::CostumeFactory factory(world.database, costumes, *world.affixes);
    Stages::TutorialSceneServices services;
    services.masteryDatabase = masteries.get();
    services.costumeDatabase = &costumes;
    services.costumeFactory = &factory;
    services.avatarOf = [](Data::CharacterType hero) { return "avatar" + std::to_string(static_cast<int>(hero)); };
    TestHooks::StubUnsetHooks(services);  // the loadout starts empty

    struct Case {
        const char* remoteHero;
        Data::CharacterType hero;
        Data::ItemType weapon;
        int firstSkill;
        std::size_t costumes;  // Set2 dresses the witch's chest, helm and orb; no boots or gloves
    };
    // "Knight" is not a known hero and must come out as the warrior, with the same weapon, skills
    // and costumes as the first case. The fighter is the one whose first slot holds skill 4
    // instead of 0.
    for (const Case& c : {Case{"Warrior", Data::CharacterType::Warrior, Data::ItemType::GreatSword, 0, 2},
                          Case{"Witch", Data::CharacterType::Witch, Data::ItemType::Orb, 0, 3},
                          Case{"Fighter", Data::CharacterType::Fighter, Data::ItemType::Fighter, 4, 2},
                          Case{"Knight", Data::CharacterType::Warrior, Data::ItemType::GreatSword, 0, 2}}) {
        // Set again for each case, before the choice is read, so every pass sees its own hero
        // name.
        Host::Platform::Get<Host::Platform::IRemoteConfig>().SetDefaults({{"tutorial_character", c.remoteHero},
                                                                           {"tutorial_costume_id", "Set2"}});
        const Stages::TutorialHeroChoice choice = Stages::TutorialHeroChoice::FromRemoteConfig();
        EXPECT_EQ(choice.character, c.hero) << c.remoteHero;
        EXPECT_EQ(choice.costumeSetId, "Set2");
        const PlayerGameplayData data = Stages::TutorialStage::BuildTutorialLoadout(services, choice);
        EXPECT_EQ(data.MasteryType, c.weapon) << c.remoteHero;
        EXPECT_EQ(data.Avatar, "avatar" + std::to_string(static_cast<int>(c.hero)));
        // Checked with ASSERT because the next lines index the slots; with fewer than three they
        // would read past the end.
        ASSERT_EQ(data.SkillSlots().size(), 3u) << c.remoteHero;
        EXPECT_EQ(data.SkillSlots()[0].SkillId, c.firstSkill) << c.remoteHero;
        EXPECT_EQ(data.SkillSlots()[1].SkillId, 1);
        EXPECT_EQ(data.SkillSlots()[2].SkillId, 2);
        EXPECT_EQ(data.Costumes().size(), c.costumes) << c.remoteHero;
    }
    // The profile's masteries learnt nothing.
    for (const auto& mastery : masteries->Masteries) {
        // The loadout learns and equips skills, so doing that on the profile's own objects would
        // leave a mark here: an equipped slot that is not null or a skill marked learnt.
        for (const auto& equipped : mastery->EquippedSkills()) EXPECT_EQ(equipped, nullptr);
        for (const auto& skill : mastery->Skills) EXPECT_FALSE(skill->Learnt);
    }
    Host::Engine::Reset();
}

// What the bus carries out of the stage, in order (permanent listeners: the scene loads drop the others).
struct TutorialEars {
    std::vector<std::string> heard;
    // Declared after heard, so it is destroyed first: the callbacks that write to heard go before
    // the list they write to.
    std::vector<Bus::Subscription> subscriptions;
    void Listen() {
        // The current size of the list serves as the callback's id, giving 0 to 3, one for each
        // name. Listening to all four names also lets a test prove that one of them was not sent.
        for (const char* name : {"EndGame", "ectut", "comptutstage", "cadstage"})
            subscriptions.emplace_back(name, Host::Callback<>::Lambda(this, static_cast<int>(subscriptions.size()),
                                                                    [this, name] { heard.emplace_back(name); }), true);
    }
};

// Sets up two scenes, a start scene holding the hub and the tutorial scene, and moves between them
// with Enter and Leave. Everything global that a test changes, such as the time scale, constants
// and built-in assets, is put back in TearDown.
class TutorialSceneTest : public SceneTesting::SceneFixture {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        SceneFixture::SetUp();
        // Set the environment variable BATTLE_LOG to see the debug log of a run; otherwise only
        // exceptions reach the console.
        Host::Log::SetConsoleLevel(std::getenv("BATTLE_LOG") ? Host::LogLevel::Debug : Host::LogLevel::Exception);
        Host::Files::SetDataRoot(HeroStateKit::DataDir());
        Host::Skeleton::SkeletonDataCache::SetFolder(HeroStateKit::DataDir() / "skeletons");
        affixes = std::make_unique<Items::AffixFactory>();
        affixes->AddAffixCreator(std::make_shared<Items::StatAffixCreator>());
        // A fixed seed keeps the random choices of a fight the same from run to run.
        Host::Random::InitState(45);
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        // Stands in for the menu: it counts the call and loads the start scene, so a test can tell
        // that the stage left by itself and how often.
        sceneHooks.loadMenu = [this] {
            ++menuLoads;
            hub->LoadSceneAsync<SceneTesting::StartController>();
        };
        // hubDatabase is still null at this point. The function reads it when the scene asks for a
        // factory, which must be after the end of SetUp.
        sceneHooks.makeMonsterFactory = [this] {
            return std::shared_ptr<AI::IMonsterFactory>(std::make_shared<Monsters::MonsterFactory>(*hubDatabase, *affixes));
        };
        Host::TemplateRegistry::Register("test/TutorialHero", [](Host::GameObject& go) { BattleSceneKit::MakeHeroBody(go); });
        Host::TemplateRegistry::Register("test/TutorialPortal", [](Host::GameObject&) {});
        const auto loading = Host::TemplateRegistry::Get("Loading");
        const auto transition = Host::TemplateRegistry::Get("Transition");
        // Filled before the start scene is loaded, because that scene's builder copies the table
        // into the hub.
        table = {std::make_shared<SM::SceneData>("TutorialStart", typeid(SceneTesting::StartController), loading, transition, transition),
                 std::make_shared<SM::SceneData>("Tutorial", typeid(TutorialScene), loading, transition, transition)};
        Host::SceneLoader::Register("TutorialStart", [this](Host::Scene& scene) {
            SceneTesting::BuildControllerScene<SceneTesting::StartController>(scene, "TutorialStart");
            auto& hub = Host::GameObject::Create("Hub", scene).AddComponent<TutorialHub>();
            hub._startingScene = typeid(SceneTesting::StartController);
            hub._sceneData = table;
        });
        // Only registered here; it runs when the tutorial scene is loaded. By then sceneHooks must
        // hold its functions, since the builder passes them to the controller.
        Host::SceneLoader::Register("Tutorial", [this](Host::Scene& scene) {
            auto& camera = Host::GameObject::Create("Camera", scene);
            camera.AddComponent<Host::CameraKit::Camera2D>();
            camera.AddComponent<Host::CameraKit::CameraRooms2D>().transitionDuration = 0.2f;
            camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
            camera.AddComponent<Host::CameraKit::CameraShake2D>().shakePresets.push_back({.name = "Spawn"});
            auto& root = Host::GameObject::Create("Tutorial", scene);
            auto& controller = root.AddComponent<TutorialScene>();
            controller.makeCameraManager = &Framework::MakeProCamera2DManager;
            controller.SetSceneHooks(sceneHooks);
            controller._playerTemplate = Host::TemplateRegistry::Get("test/TutorialHero");
            controller._portalTemplate = Host::TemplateRegistry::Get("test/TutorialPortal");
            auto& ui = Host::GameObject::CreateWithRect("Tutorial UI", scene);
            // The two views are placed under the UI root before the presenter is added to it, so
            // they are already there when the presenter comes to life.
            for (const char* view : {"ui/TutorialStageView", "ui/TutorialResultView"})
                Host::Instantiate(*Host::TemplateRegistry::Get(view), ui.transform());
            controller._scenePresenter = &ui.AddComponent<Stages::TutorialScenePresenter>();
        });
        Host::GameObject& services = Host::GameObject::Create("Services");
        services.AddComponent<ServiceLocator>();
        // The services object is created outside both scenes and must survive each change between
        // them.
        Host::DontDestroyOnLoad(services);
        Host::SceneLoader::LoadScene("TutorialStart");
        // The cast holds because the start scene's builder, run by the load just above, adds a
        // TutorialHub.
        hub = static_cast<TutorialHub*>(SM::BaseSceneManager::Instance());

        // Initialising a sheet asset is left to the one named "Core": the name is tested first, so
        // Init is not called on the others.
        for (auto& asset : ReadSheetAssets(RowsTest::SheetsDir()))
            if (asset.SheetName == "Core" && asset.Init(RowsTest::MakeSerializer())) core = std::move(asset);
        bareHub = MakeBareHub();
        Host::DontDestroyOnLoad(bareHub->gameObject());  // its profile outlives the scene loads
        // The profile is shared with the bare hub, not copied. Gold granted by the scene therefore
        // shows in the same bag that Gold reads.
        hub->PlayerData = bareHub->PlayerData;
        hub->TutorialSave = std::make_shared<Save::TutorialSave>();
        hub->WeaponMasteryDatabase = ThreeMasteries();
        hub->MonsterDatabase = std::make_shared<Monsters::MonsterDatabase>(
            core.GetSheet<MonsterData>("Monster"), core.GetSheet<MonsterAffixData>("MonsterBaseAffix"), core.GetSheet<MonsterExpData>());
        hubDatabase = hub->MonsterDatabase.get();
        hub->AdventureMapDatabase = std::make_shared<Stages::AdventureMapDatabase>(core);
        // Makes a new stat group on each call, so modifiers put on one visit's hero do not carry
        // over to the next. Damage is 60 here, but a play-test asset can replace it.
        hub->loadout = [] {
            PlayerGameplayData loadout;
            loadout.PlayerName = "Tester";
            auto stats = std::make_shared<Attributes::StatGroup>();
            stats->AddStat(Attributes::StatKeys::Hp, 5000.f, 0.f, 1e9f);
            stats->AddStat(Attributes::StatKeys::Damage, 60.f, 0.f, 1e9f);
            stats->AddStat(Attributes::StatKeys::DmgReduction, 0.f, -1e9f, 1e9f);
            loadout.Stats = stats;
            return loadout;
        };
    }
    // The pointers into the scene are dropped before the base fixture resets the engine, which
    // destroys the objects behind them.
    void TearDown() override {
        Host::Time::setTimeScale(1.f);
        Data::Constant::Reset();
        Tallowpine::Singletons::BuiltInDataAssets::Reset();
        hub = nullptr;
        // Kept objects: the engine reset of the fixture destroys them with the rest.
        static_cast<void>(bareHub.release());
        Host::Log::Reset();
        SceneFixture::TearDown();
    }

    // Steps in quarter seconds, at most 200 of them or 50 s of engine time, and stops as soon as
    // the scene reports that it is entered. Returns null when that never happens, so callers
    // assert on the result before using it.
    TutorialScene* Enter() {
        hub->LoadSceneAsync<TutorialScene>();
        for (int i = 0; i < 200 && !(Scene() && Scene()->IsEnter()); ++i) Host::Engine::Step(0.25f);
        TutorialScene* scene = Scene();
        return scene && scene->IsEnter() ? scene : nullptr;
    }
    // Pass false when the scene has already asked to leave, through Continue or the pause menu's
    // home; a second load would otherwise be started on top of the first.
    void Leave(bool loadStart = true) {
        if (loadStart) hub->LoadSceneAsync<SceneTesting::StartController>();
        const auto started = [] {
            const auto* start = Host::FindObjectOfType<SceneTesting::StartController>();
            return start && start->IsEnter();
        };
        // Waits for both ends of the change: the start scene entered and the tutorial scene
        // destroyed. Stopping at the first would let the next Enter find the old scene.
        for (int i = 0; i < 100 && !(started() && !Scene()); ++i) Host::Engine::Step(0.25f);
    }
    static TutorialScene* Scene() { return Host::FindObjectOfType<TutorialScene>(); }
    static void Step(int frames) {
        for (int i = 0; i < frames; ++i) Host::Engine::Step(kDt);
    }
    // Sets the position directly, without walking, so a test can stand the hero just short of a
    // trigger or exactly on it.
    static void PlaceAt(PlayerActor& hero, float x) { hero.transform().SetPosition({x, 0.f, 0.f}); }
    float Gold() const { return hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat(); }

    // The hero walks to the nearest monster and attacks in reach, or walks into the next room,
    // pressing the pad as the touch controls do (the --play run's pad); false when the result
    // never comes.
    static bool PlayToResult(TutorialScene& scene, int* frames = nullptr) {
        PlayerActor* hero = scene.LocalPlayer();
        Stages::ScriptedPad pad;
        int frame = 0;
        // At most 14400 frames, four minutes of play at 60 frames a second. The pad is driven
        // before each step, so the frame acts on the position the hero has at its start.
        for (; frame < 60 * 240 && !scene.ResultShown(); ++frame) {
            pad.Drive(hero->CachedTransform().position().x, Stages::TutorialPadGoal(scene, *hero), frame);
            Host::Engine::Step(kDt);
            // Gives up at once on a dead hero; frames is not written in that case.
            if (hero->IsDead()) return false;
        }
        // Lets go of whatever the pad still holds, so no pressed control acts on the result
        // screen.
        pad.Release();
        if (frames) *frames = frame;
        return scene.ResultShown();
    }

    TutorialHub* hub = nullptr;
    Stages::TutorialSceneHooks sceneHooks;
    int menuLoads = 0;
    Monsters::MonsterDatabase* hubDatabase = nullptr;
    std::unique_ptr<Items::AffixFactory> affixes;
    BareHubPtr bareHub;
    Data::RSDAsset core;
};

// One full visit from entering to Continue. The parts build on each other: instructions, first
// wave, the walk to the second room, the scripted fight, the result and the return to the menu,
// with the bus messages compared at the end.
TEST_F(TutorialSceneTest, NoMonsterComesBeforeTheInstructionsCloseThenTheWavesComeRoomByRoomToTheResult) {
    TutorialEars ears;
    ears.Listen();
    const float gold = Gold();
    // Registered before entering, as the hero's stats are settled while the scene is entered.
    // Damage then starts from 80 instead of the loadout's 60, and the scene's 20 brings it to 100.
    Tallowpine::Singletons::BuiltInDataAssets::Register<Data::PlayTestStat>("ScriptableObjects/PlayTestStat_Warrior", [] {
        return std::make_shared<Data::PlayTestStat>(Data::PlayTestStat{{{"Hp", 4000.f}, {"Damage", 80.f}}});
    });
    TutorialScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    EXPECT_FLOAT_EQ(Gold(), gold + 700.f);
    const auto selection = hub->GetShortTermMemory()->RetrieveMemory<Stages::MapSelectionMemory>();
    ASSERT_TRUE(selection && selection->Level());
    EXPECT_EQ(selection->Level()->Id, "Tutorial");
    EXPECT_EQ(scene->NumberOfWaves(), 2);
    PlayerActor* hero = scene->LocalPlayer();
    ASSERT_NE(hero, nullptr);
    // The play-test stats, then the scene's +20 damage and +10 damage reduction on the hero alone.
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Attributes::StatKeys::Hp, 0.f), 4000.f);
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Attributes::StatKeys::Damage, 0.f), 100.f);
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Attributes::StatKeys::DmgReduction, 0.f), 10.f);
    // The first room spans 0 to 20, and the hero's movement is held to the same bounds.
    EXPECT_EQ(scene->MapBound(), Host::Bound2D(0.f, 20.f, 0.f, 10.f));
    EXPECT_EQ(hero->MovementEngine().MovementBound(), Host::Bound2D(0.f, 20.f, 0.f, 10.f));

    // The hero's health stops at 1000.
    hero->Health().Damage(1e6f, Damage::DamageType::RAW);
    EXPECT_FLOAT_EQ(hero->Health().CurrentHealth(), 1000.f);
    EXPECT_FALSE(hero->IsDead());

    // 2 s after entering, the instructions: one tap a box, the last tap closes them.
    Stages::FirstTutorialPresenter* instructions = scene->ScenePresenter()->Instructions();
    ASSERT_NE(instructions, nullptr);
    Stages::TutorialStageView* view = instructions->View();
    ASSERT_NE(view, nullptr);
    // 110 frames are about 1.83 s, just short of the 2 s start; the 12 after the check make 122
    // frames, about 2.03 s.
    Step(60 * 2 - 10);
    EXPECT_FALSE(instructions->IsShowing());
    Step(12);
    ASSERT_TRUE(instructions->IsShowing());
    ASSERT_EQ(view->InstructionCount(), 5);
    // Another 2 s with the boxes open must bring no monster. Together with the 122 frames before,
    // that is 242 frames or about 4.03 s, which is why the battle time is compared with 3.9.
    Step(60 * 2);
    EXPECT_EQ(scene->StageSpawner()->SpawnedCount(), 0);
    EXPECT_FALSE(scene->ControlTutorialDone());
    EXPECT_GT(scene->BattleTime(), 3.9f);  // the timer counts already
    // The index is read before each tap, so the fifth pass still sees box 4 and its tap is the one
    // that closes them.
    for (int tap = 0; tap < 5; ++tap) {
        EXPECT_EQ(view->CurrentInstructionIndex(), tap);
        ASSERT_NE(view->CurrentInstruction(), nullptr);
        EXPECT_TRUE(view->CurrentInstruction()->activeSelf());
        view->OnPointerDown({});
    }
    EXPECT_FALSE(instructions->IsShowing());
    // Half a second after closing is too early; with the next 35 frames it is 65 frames, about
    // 1.08 s, past the one second delay.
    Step(30);
    EXPECT_FALSE(scene->ControlTutorialDone());  // 1 s after the instructions
    Step(35);
    EXPECT_TRUE(scene->ControlTutorialDone());

    // The first wave cleared: the trigger is 2 beyond the cleared room's right edge.
    Stages::AdventureSpawner* spawner = scene->StageSpawner();
    // Sets the health of every monster alive to zero on each frame, since they need not all spawn
    // at once. An entry can be empty, hence the test before it is used.
    for (int i = 0; i < 600 && !(scene->IsEnteringWave()); ++i) {
        for (const auto& monster : spawner->SpawnedMonsters())
            if (monster) monster->Health().SetCurrentHealth(0.f);
        Step(1);
    }
    ASSERT_TRUE(scene->IsEnteringWave());
    EXPECT_FLOAT_EQ(scene->TriggerNextRoomX(), 22.f);
    // While the hero is on the way, the bounds cover both rooms, 0 to 40, so nothing stops the
    // walk. Once the trigger is reached they shrink to the second room, 20 to 40.
    EXPECT_EQ(hero->MovementEngine().MovementBound(), Host::Bound2D(0.f, 40.f, 0.f, 10.f));
    PlaceAt(*hero, 21.9f);
    Step(2);
    EXPECT_TRUE(scene->IsEnteringWave());
    PlaceAt(*hero, 22.f);  // at the trigger is far enough
    Step(2);
    EXPECT_FALSE(scene->IsEnteringWave());
    EXPECT_EQ(hero->MovementEngine().MovementBound(), Host::Bound2D(20.f, 40.f, 0.f, 10.f));
    // Walking back left is stopped at the new room's left edge.
    for (int i = 0; i < 60; ++i) {
        // The same message the movement control sends, repeated for 60 frames to the left. From 22
        // the hero would get past 20 if the new left edge did not hold.
        Bus::Messenger::Broadcast<Host::Vector2>("injstmv", {-1.f, 0.f});
        Step(1);
    }
    Bus::Messenger::Broadcast("injstend");
    EXPECT_GE(hero->CachedTransform().position().x, 20.f);

    hero->LootBag()->PickupCurrency(Data::CurrencyType::Gold, 12.2f);  // what the hero picked up
    int frames = 0;
    ASSERT_TRUE(PlayToResult(*scene, &frames));
    RecordProperty("frames", frames);
    RecordProperty("battleMs", static_cast<int>(scene->BattleTime() * 1000.f));
    EXPECT_FALSE(hero->IsDead());
    EXPECT_FLOAT_EQ(Host::Time::timeScale(), 1.f);
    // Reaching the result does not yet mark the stage done; the flag is set when the scene is
    // left, as checked after Continue.
    EXPECT_FALSE(hub->TutorialSave->CompleteTutorialStage);

    // The result: the HUD gone, three stars half a second apart, the time, the loot applied.
    Stages::TutorialResultPresenter* result = scene->ScenePresenter()->Result();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->IsShowing());
    EXPECT_FALSE(scene->ScenePresenter()->Timer()->IsShowing());
    Stages::TutorialResultView* screen = result->View();
    ASSERT_NE(screen, nullptr);
    // The text is built from whole seconds, the fraction cut off.
    EXPECT_EQ(screen->_battleTimeText->text(),
              Tallowpine::Localization::StringNumber::SecondsToMinuteText(static_cast<int>(scene->BattleTime())));
    Step(1);
    EXPECT_EQ(screen->ShownStars(), 1);
    // 56 frames after the first star is about 0.93 s: the second, due at 0.5 s, is there and the
    // third, due at 1 s, is not. Four more frames complete the 60.
    Step(60 - 4);
    EXPECT_EQ(screen->ShownStars(), 2);
    Step(4);
    EXPECT_EQ(screen->ShownStars(), 3);  // the third 1 s after the first
    const float pickedUp = hero->LootBag()->GetCurrency(Data::CurrencyType::Gold);
    EXPECT_GE(pickedUp, 13.f);
    // Compared with a tolerance of 1, because the bag's amount can have a fraction while the
    // screen writes it rounded up.
    EXPECT_NEAR(Gold(), gold + 700.f + pickedUp, 1.f);
    EXPECT_EQ(screen->_goldText->text(), Tallowpine::Localization::StringNumber::IntToText(static_cast<int>(std::ceil(pickedUp))));
    // Shown a second time, the bag (still full: applying does not empty it) is not granted again.
    result->Hide();
    result->Show();
    EXPECT_NEAR(Gold(), gold + 700.f + pickedUp, 1.f);

    screen->_continuteBut->onClick.Invoke();
    // False, as the button has already asked for the menu and the start scene is on its way.
    Leave(false);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_TRUE(hub->TutorialSave->CompleteTutorialStage);
    EXPECT_NEAR(Gold(), gold + 700.f + pickedUp, 1.f);  // granted once, on entering
    // The scene's modifiers never reached the profile.
    EXPECT_FLOAT_EQ(hub->PlayerData->Stat()->GetValue(Attributes::StatKeys::Damage, 0.f),
                    hub->PlayerData->Stat()->GetBaseValue(Attributes::StatKeys::Damage, 0.f));
    // The order matters: instructions closed, battle ended, stage marked done. "cadstage" is
    // listened for too, so its absence here is part of the check.
    const std::vector<std::string> expected{"ectut", "EndGame", "comptutstage"};
    EXPECT_EQ(ears.heard, expected);
}

// Leaves after ten frames, before the instructions appear, then comes back with the done flag
// cleared. The grant has a record of its own, so clearing that flag must not bring the gold or the
// gems a second time.
TEST_F(TutorialSceneTest, LeavingBeforeTheStageIsClearMarksItDoneAndAVisitBeforeTheSaveGrantsNothingMore) {
    const float gold = Gold();
    const int gems = static_cast<int>(hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat());
    TutorialEars ears;
    ears.Listen();
    TutorialScene* first = Enter();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(Gold(), gold + 700.f);
    Step(10);
    // The pause menu's home ends the tutorial as Continue does, without the result screen.
    Stages::AdventurePausePresenter* pause = first->ScenePresenter()->PauseMenu();
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->Home);
    pause->Home();
    Leave(false);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_FLOAT_EQ(Gold(), gold + 700.f);
    // Only the message of the stage being done: neither "ectut" nor "EndGame" is sent when the
    // hero leaves before the instructions close.
    EXPECT_EQ(ears.heard, std::vector<std::string>{"comptutstage"});
    EXPECT_TRUE(hub->TutorialSave->CompleteTutorialStage);
    EXPECT_TRUE(hub->TutorialSave->GrantedTutorialResources);
    hub->TutorialSave->CompleteTutorialStage = false;  // the flag never reached a save
    TutorialScene* again = Enter();
    ASSERT_NE(again, nullptr);
    // The profile got its starting resources once: the record of that came with them.
    EXPECT_FLOAT_EQ(Gold(), gold + 700.f);
    // Counted from before the first visit, so two visits together give 100 gems, not 200.
    EXPECT_EQ(static_cast<int>(
                  hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat()),
              gems + 100);
    // A timed call of the first visit (its 2 s start) did nothing after it was left.
    Step(5);
    // Here the test asks for the start scene itself, unlike the first visit, and the flag must be
    // set on this way out as well.
    Leave();
    EXPECT_TRUE(hub->TutorialSave->CompleteTutorialStage);
}

}  // namespace TutorialSceneTesting

namespace TutorialSceneTesting {

// Two ways past the instructions that are not a tap for each box: the skip button on the first,
// and a single tap when there are none. Both must send "ectut" exactly once and start the battle
// after the usual delay.
TEST_F(TutorialSceneTest, SkippingOrTappingThroughNoBoxesStartsTheBattleJustOnce) {
    struct Case {
        const char* name;
        bool removeBoxes;  // else skip while the first box shows
    };
    for (const Case& c : {Case{"skip on the first box", false}, Case{"no boxes, one tap", true}}) {
        // Made inside the loop, so each case hears only its own visit and starts from an empty
        // list.
        TutorialEars ears;
        ears.Listen();
        TutorialScene* scene = Enter();
        ASSERT_NE(scene, nullptr) << c.name;
        Stages::FirstTutorialPresenter* instructions = scene->ScenePresenter()->Instructions();
        Stages::TutorialStageView* view = instructions->View();
        if (c.removeBoxes)
            while (view->_instructionTexts->childCount() > 0) view->_instructionTexts->GetChild(0).SetParent(nullptr);
        // 122 frames, just past the 2 s start. The boxes are removed before this, so the
        // instructions open with none to show.
        Step(60 * 2 + 2);
        ASSERT_TRUE(instructions->IsShowing()) << c.name;
        if (c.removeBoxes) {
            EXPECT_EQ(view->CurrentInstruction(), nullptr);
            view->OnPointerDown({});
        } else {
            EXPECT_EQ(view->CurrentInstructionIndex(), 0);
            view->_skipButton->onClick.Invoke();
        }
        EXPECT_FALSE(instructions->IsShowing()) << c.name;
        instructions->Hide();  // hidden already: no second "ectut"
        scene->ScenePresenter()->Hide();
        // 62 frames, just over the second between closing the instructions and the control
        // tutorial being done. Hiding the presenter just before must not cancel that wait.
        Step(62);
        EXPECT_TRUE(scene->ControlTutorialDone()) << c.name;
        // Compared before leaving, as leaving adds "comptutstage" to the list.
        EXPECT_EQ(ears.heard, std::vector<std::string>{"ectut"}) << c.name;
        Leave();
    }
}

// The two values round in opposite ways: 12.2 gold is written as 13, while 59.99 s stays at 59 s
// and does not turn into a minute. There are no hours, so 3600 s reads 60m 0s.
TEST_F(TutorialSceneTest, TheResultWritesGoldRoundedUpAndTheTimeInMinutesAndSeconds) {
    TutorialScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    Stages::TutorialResultView* view = scene->ScenePresenter()->Result()->View();
    ASSERT_NE(view, nullptr);
    view->SetGoldText(12.2f);
    EXPECT_EQ(view->_goldText->text(), "13");
    view->SetGoldText(0.f);
    EXPECT_EQ(view->_goldText->text(), "0");
    struct Case {
        float seconds;
        std::string text;
    };
    for (const Case& c : {Case{75.9f, "1m 15s"}, Case{59.99f, "0m 59s"}, Case{3600.f, "60m 0s"}}) {
        view->SetBattleTimeText(c.seconds);
        EXPECT_EQ(view->_battleTimeText->text(), c.text) << c.seconds;
    }
}

}  // namespace TutorialSceneTesting

namespace TutorialSceneTesting {

// Calls the loot rule directly with a real hero and a real monster from the running stage. It
// returns the monster when loot is due and null otherwise.
TEST_F(TutorialSceneTest, OnlyAKillingHitOnAMonsterDropsLoot) {
    TutorialScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    // Sends the message that closing the instructions sends, so the battle starts without waiting
    // for the boxes.
    Bus::Messenger::Broadcast("ectut");
    Stages::AdventureSpawner* spawner = scene->StageSpawner();
    for (int i = 0; i < 600 && spawner->SpawnedCount() == 0; ++i) Step(1);
    ASSERT_GT(spawner->SpawnedCount(), 0);
    // The list holds a more general type, and the loot rule is called with the actor, so a failed
    // cast must stop the test.
    auto* monster = dynamic_cast<AI::NpcActor*>(spawner->SpawnedMonsters()[0].get());
    ASSERT_NE(monster, nullptr);
    PlayerActor* hero = scene->LocalPlayer();
    // Varies just the two flags that matter, whether the hit landed and whether it was the last
    // one; the rest stays fixed at 10 physical damage.
    const auto hit = [](bool success, bool lastHit) {
        return Damage::HitResult(success, false, false, lastHit, true, false, false, 10.f, Damage::DamageType::PHYSICAL);
    };
    EXPECT_EQ(Stages::StageRooms::SpawnKillLoot(nullptr, hero, monster, hit(true, true)), monster);
    EXPECT_EQ(Stages::StageRooms::SpawnKillLoot(nullptr, hero, monster, hit(true, false)), nullptr);
    EXPECT_EQ(Stages::StageRooms::SpawnKillLoot(nullptr, hero, monster, hit(false, true)), nullptr);
    // The same killing hit with the roles swapped: a hero struck down by a monster drops nothing.
    EXPECT_EQ(Stages::StageRooms::SpawnKillLoot(nullptr, monster, hero, hit(true, true)), nullptr);
}

}  // namespace TutorialSceneTesting

namespace TutorialSceneTesting {

// A lesson that holds the spawner from the stage start, as the weapon switch does before the
// tutorial stage is done.
class HoldingLesson : public Stages::BaseStageEvent {
public:
    // Keeps a reference only, so the spawner must outlive the lesson.
    explicit HoldingLesson(AI::BaseMonsterSpawner& spawner) : _spawner(spawner) {}
    void StartStage() override { _spawner.PauseSpawn(); }

private:
    AI::BaseMonsterSpawner& _spawner;
};

// Shows the order by its effect: a pause made while the stage events start still holds after five
// seconds. Were the spawner started after the events, its start would come on top of the pause.
TEST_F(TutorialSceneTest, TheSpawnerStartsBeforeTheStageEventsSoALessonCanHoldTheMonsters) {
    TutorialScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->StageEvents(), nullptr);
    Stages::AdventureSpawner* spawner = scene->StageSpawner();
    // Added before "ectut" is sent, so the lesson is in the list when the stage events start.
    scene->StageEvents()->AddStageEvent(std::make_shared<HoldingLesson>(*spawner));
    Bus::Messenger::Broadcast("ectut");
    // 300 frames, well past the second that follows the instructions. The control tutorial being
    // done shows that the battle did start, so the count of zero is due to the pause.
    Step(60 * 5);
    EXPECT_TRUE(scene->ControlTutorialDone());
    EXPECT_EQ(spawner->SpawnedCount(), 0);  // held by the lesson
    spawner->ResumeSpawn();
    // Up to 10 s for the first monster after resuming. It proves that the lesson only held the
    // wave back and did not lose it.
    for (int i = 0; i < 600 && spawner->SpawnedCount() == 0; ++i) Step(1);
    EXPECT_GT(spawner->SpawnedCount(), 0);
}

}  // namespace TutorialSceneTesting
