// The gold raid headless through the scene manager, on the built-in "Raid" and "Monster" sheets
// and templates: a greatsword hero in the gold-dungeon arena with its goblin boss while the
// level's kinds pour in from both sides. Lasting past "RaidWinTimeCondition" below the cap wins
// and the victory screen grants the rewards; the cap reached loses at once and takes the hero
// down; both result screens retry for one more ticket.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "game/battle/actors/boss/BossActors.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/npc/MonsterDatabase.h"
#include "game/battle/actors/stats/PlayerStat.h"
#include "game/core/ServiceLocator.h"
#include "game/core/stats/StatKey.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/rows/SheetAssetFiles.h"
#include "game/data/sheets/CellRecords.h"
#include "game/data/tables/Config.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/Affixes.h"
#include "game/features/items/Loot.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/monsters/MonsterFactories.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/scenes/AdventureDefeatScreen.h"
#include "game/features/scenes/AdventureScene.h"
#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/PauseDialogs.h"
#include "game/features/scenes/RaidScene.h"
#include "game/features/scenes/RaidSceneHooks.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/features/stages/raid/RaidModeManager.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "host/random/Random.h"
#include "host/skeleton/SkeletonDataCache.h"
#include "host/time/Time.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "tests/framework/scenes/SceneFixture.h"
#include "tests/game/battle/actors/states/HeroStateKit.h"
#include "tests/game/data/rows/SheetTestSupport.h"
#include "tests/game/features/items/CurrencyAmountLoot.h"
#include "tests/game/features/scenes/BattleSceneKit.h"
#include "tests/game/features/scenes/QuietSceneHooks.h"
#include "tests/game/features/stages/raid/RaidTestSupport.h"
#include "game/hub/scenes/ProCamera2DManager.h"

namespace RaidSceneTesting {

namespace SM = Tallowpine::SceneManagement;
namespace Bus = Tallowpine::EventSystem;
using namespace Framework;
using Character::PlayerActor;

// The scene manager that carries the services of the raid scene. It starts with these pointers
// empty: Enter fills them after the start scene has created the hub and before the raid scene is
// loaded.
class RaidHub : public SM::BaseSceneManager {
public:
    std::shared_ptr<Progression::WeaponMasteryDatabase> WeaponMasteryDatabase;
    std::shared_ptr<Monsters::NewMonsterDatabase> NewMonsterDatabase;
    std::shared_ptr<Stages::RaidModeManager> RaidModeManager;
    std::shared_ptr<Framework::LootFactory> LootFactory;
    std::shared_ptr<Framework::LootHandler> LootHandler;
};

using RaidScene = Stages::RaidSceneControllerOf<RaidHub>;

using RaidCurrencyLoot = ItemsTest::CurrencyAmountLoot;

class RaidCurrencyProcessor : public ILootProcessor {
public:
    Data::LootType LootType() const override { return Data::LootType::Currency; }
    // Writes place and amount as one string, such as "Raid 3000", so a test can compare the grants
    // and their order in a single check.
    void ProcessingLoot(const ILoot& loot) override { granted.push_back(loot.LocationId + " " + std::to_string(loot.Amount())); }
    std::vector<std::string> granted;
};

// What the bus carries out of the raid, in order (permanent listeners: scene loads drop the others).
struct RaidEars {
    std::vector<std::string> heard;
    std::vector<Bus::Subscription> subscriptions;
    // The callbacks capture this object's address, so it must not be moved or copied once it
    // listens. Call it before Enter, because "playraid" is sent while the scene is being entered.
    void Listen() {
        subscriptions.emplace_back("playraid", Host::Callback<const RaidModeData*>::Lambda(this, 1, [this](const RaidModeData* row) {
                                       heard.push_back("playraid " + (row ? row->RaidId : std::string("none")));
                                   }), true);
        subscriptions.emplace_back("EndRaid", Host::Callback<bool, const RaidModeData*, float, int>::Lambda(
                                                  this, 2, [this](bool won, const RaidModeData* row, float seconds, int) {
                                                      char line[64];
                                                      // The floor keeps the format from rounding up: a
                                                      // raid ended at 60.6 s is written as 60, where %.0f
                                                      // alone would give 61.
                                                      std::snprintf(line, sizeof line, "EndRaid %d %s %.0f", won ? 1 : 0,
                                                                    row ? row->RaidId.c_str() : "none", std::floor(seconds));
                                                      heard.emplace_back(line);
                                                  }), true);
        subscriptions.emplace_back("EndGame", Host::Callback<>::Lambda(this, 3, [this] { heard.emplace_back("EndGame"); }), true);
    }
};

// Runs the real raid scene without a window. SetUp registers two scenes, the start scene that
// creates the hub and the raid itself. Enter then walks from one to the other, and the tests step
// frames by hand and read the outcome from the scene, the hooks and the bus.
class RaidSceneTest : public SceneTesting::SceneFixture {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        SceneFixture::SetUp();
        // Set BATTLE_LOG in the environment to see debug output. Otherwise just exceptions reach
        // the console.
        Host::Log::SetConsoleLevel(std::getenv("BATTLE_LOG") ? Host::LogLevel::Debug : Host::LogLevel::Exception);
        Host::Files::SetDataRoot(HeroStateKit::DataDir());
        Host::Skeleton::SkeletonDataCache::SetFolder(HeroStateKit::DataDir() / "skeletons");
        Host::Random::InitState(44);
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        // These settings are static, so TearDown resets them. A test that needs another value sets
        // it before Enter, as the cap test does with 3.
        Data::Config::RaidWinTimeCondition = 60;
        Data::Config::MaxRaidMonster = 20;
        Data::Config::MinimumSpawnTimeInterval = 1.f;
        affixes = std::make_unique<Items::AffixFactory>();
        affixes->AddAffixCreator(std::make_shared<Items::StatAffixCreator>());
        for (auto& asset : ReadSheetAssets(RowsTest::SheetsDir()))
            if (asset.SheetName == "Raid" || asset.SheetName == "Monster") {
                asset.Init(RowsTest::MakeSerializer());
                // The pair builds its key before its value, so the name is copied before the asset
                // is moved from. When SetUp runs a second time in one test, emplace finds the key
                // taken and keeps the sheet already there.
                sheets.emplace(asset.SheetName, std::move(asset));
            }
        auto& hooks = sceneHooks;
        // The hub does not exist yet during SetUp. The lambda looks it up when the scene asks for
        // the factory, by which time Enter has set the monster database.
        hooks.makeMonsterFactory = [this] {
            return std::shared_ptr<AI::INewMonsterFactory>(std::make_shared<Monsters::NewMonsterFactory>(*Hub().NewMonsterDatabase, *affixes));
        };
        // Plain and async saves are counted apart because the result screens differ: a retry after
        // defeat uses the plain one, the victory screen and its retry the async one.
        hooks.saveGame = [this] { ++saves; };
        hooks.saveGameAsync = [this] { ++asyncSaves; };
        // A retry really reloads the raid, while going to the menu is just counted. After a menu
        // click the raid scene therefore still stands, and a test that wants to leave it must load
        // another scene itself.
        hooks.loadRaidScene = [this] { Hub().LoadSceneAsync<RaidScene>(); };
        hooks.loadMenu = [this] { ++menuLoads; };
        // Answers yes inside the call, so the question and what follows from it both happen within
        // the one click that raised it.
        hooks.menu.showYesNo = [this](const std::string& text, const std::string&, const std::string&,
                                      std::function<void()> onYes) {
            asked.push_back(text);
            onYes();
            return true;
        };
        hooks.menu.goToMenu = [this](Stages::AdventureMenuRoad road) { roads.push_back(road); };
        Host::TemplateRegistry::Register("test/RaidHero", [](Host::GameObject& go) { BattleSceneKit::MakeHeroBody(go); });
        const auto loading = Host::TemplateRegistry::Get("Loading");
        const auto transition = Host::TemplateRegistry::Get("Transition");
        // The names here must match those registered with the scene loader below, and the types
        // must match the controllers those loaders add.
        table = {std::make_shared<SM::SceneData>("RaidStart", typeid(SceneTesting::StartController), loading, transition, transition),
                 std::make_shared<SM::SceneData>("Raid", typeid(RaidScene), loading, transition, transition)};
        Host::SceneLoader::Register("RaidStart", [this](Host::Scene& scene) {
            SceneTesting::BuildControllerScene<SceneTesting::StartController>(scene, "RaidStart");
            auto& hub = Host::GameObject::Create("Hub", scene).AddComponent<RaidHub>();
            hub._startingScene = typeid(SceneTesting::StartController);
            hub._sceneData = table;
        });
        // Runs again on each load, so a retry gets a new camera, controller and set of views.
        // Pointers into the old scene must not be followed after that.
        Host::SceneLoader::Register("Raid", [this](Host::Scene& scene) {
            auto& camera = Host::GameObject::Create("Camera", scene);
            camera.AddComponent<Host::CameraKit::Camera2D>();
            camera.AddComponent<Host::CameraKit::CameraRooms2D>();
            camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
            camera.AddComponent<Host::CameraKit::CameraShake2D>();
            auto& root = Host::GameObject::Create("Raid", scene);
            auto& controller = root.AddComponent<RaidScene>();
            controller.makeCameraManager = &Framework::MakeProCamera2DManager;
            controller._playerTemplate = Host::TemplateRegistry::Get("test/RaidHero");
            controller.SetSceneHooks(sceneHooks);
            auto& ui = Host::GameObject::CreateWithRect("Raid UI", scene);
            controller._scenePresenter = &ui.AddComponent<Stages::RaidScenePresenter>();
            Stages::RaidScenePresenter::BuildViews(ui.transform());
        });
    }
    void TearDown() override {
        Data::Config::Reset();
        Data::Constant::Reset();
        // A test may end with the game paused at a time scale of 0, which would otherwise carry
        // over into the next test.
        Host::Time::setTimeScale(1.f);
        Host::Log::Reset();
        SceneFixture::TearDown();
        // The raid manager on the hub was given *vip, so this object is released after the base
        // fixture has taken the scenes down, not before.
        vip.reset();
    }

    // The hero's health is the parameter because it decides how a raid can end. With the 1e6 that
    // Enter passes by default, defeat comes from the cap or from a test setting the health to 0,
    // not from ordinary hits.
    static PlayerGameplayData Loadout(float hp) {
        PlayerGameplayData loadout;
        loadout.MasteryType = Data::ItemType::GreatSword;
        loadout.PlayerName = "Tester";
        loadout.AnimationPrefix = "sword/";
        loadout.BasicAttackPrefabPath = "Moves/GreatSword/BasicAttack";
        auto stats = std::make_shared<Attributes::StatGroup>();
        stats->AddStat(Attributes::StatKeys::Hp, hp, 0.f, 1e9f);
        stats->AddStat(Attributes::StatKeys::Damage, 150.f, 0.f, 1e9f);
        stats->AddStat(Attributes::StatKeys::DmgReduction, 0.f, -1e9f, 1e9f);
        loadout.Stats = stats;
        return loadout;
    }

    // Loads the raid scene on the built-in first gold level with this many gold tickets left
    // after the raid dialog's challenge, and steps until it is entered; nullptr when it never is.
    RaidScene* Enter(int ticketsLeft, float hp = 1e6f, const Data::RSDAsset* raidTable = nullptr) {
        // The order matters from here on: services that outlive scene loads, the start scene with
        // its hub, the hub's databases, the two memories, and last the raid scene that reads them.
        Host::GameObject& services = Host::GameObject::Create("Services");
        services.AddComponent<ServiceLocator>();
        Host::DontDestroyOnLoad(services);
        Host::SceneLoader::LoadScene("RaidStart");
        // Hub() dereferences the current scene manager, so it is valid only once the start scene
        // above has been loaded.
        RaidHub& hub = Hub();
        auto mastery = std::make_shared<Progression::WeaponMasteryRuntime>();
        mastery->MasteryType = Data::ItemType::GreatSword;
        mastery->SkeletonLoader = []() -> Host::Task<SkeletonDataHandle> {
            co_return Host::Skeleton::SkeletonDataCache::Load("hero/GreatSword");
        };
        hub.WeaponMasteryDatabase = std::make_shared<Progression::WeaponMasteryDatabase>();
        hub.WeaponMasteryDatabase->AddMastery(mastery);
        hub.NewMonsterDatabase = std::make_shared<Monsters::NewMonsterDatabase>(sheets.at("Monster"));
        hub.LootFactory = std::make_shared<LootFactory>();
        hub.LootFactory->AddLootCreator(Data::LootType::Currency, [](const LootParams& params) {
            // The second parameter is the amount. A row with fewer than two gives 0, and text that
            // is no number makes stoi throw.
            return std::make_shared<RaidCurrencyLoot>(params.Params.size() > 1 ? std::stoi(params.Params[1]) : 0);
        });
        hub.LootHandler = std::make_shared<LootHandler>();
        currency = std::make_shared<RaidCurrencyProcessor>();
        hub.LootHandler->AddLootProcessor(currency);
        vip = std::make_unique<VipManager>(std::vector<std::shared_ptr<VipPlayerData>>{}, *hub.LootFactory, *hub.LootHandler, playerStat);
        hub.RaidModeManager = std::make_shared<Stages::RaidModeManager>(*vip, raidTable ? *raidTable : sheets.at("Raid"));
        // Overwrites the count the manager began with. The number stands for what is left after
        // the challenge has been paid, so Enter(0) is a running raid that cannot be retried and
        // Enter(1) allows one retry.
        hub.RaidModeManager->RaidCounter[RaidModeType::Gold] = ticketsLeft;
        // Takes the first gold level, so the table in use must hold at least one. Kept in the
        // fixture so a test can check that a retry runs the same row.
        gold = hub.RaidModeManager->GetRaidList(RaidModeType::Gold).front();
        hub.GetShortTermMemory()->Remember(std::make_shared<Stages::LocalPlayerMemory>(Loadout(hp)));
        // The same kind of memory the raid dialog leaves behind. Both memories must be in place
        // before the load, since the scene takes its hero and its level from them.
        hub.GetShortTermMemory()->Remember(std::make_shared<Stages::RaidDungeonMemory>(gold));
        hub.LoadSceneAsync<RaidScene>();
        return StepUntilEntered();
    }
    static RaidScene* StepUntilEntered() {
        // Coarse steps get through loading quickly, with a limit of 200 steps or 50 s of game
        // time. The loop stops at the first entered frame, so tests can count their frames from
        // the entry. An old scene that is still entered would end it at once, so wait for that one
        // to go first.
        for (int i = 0; i < 200 && !(Scene() && Scene()->IsEnter()); ++i) Host::Engine::Step(0.25f);
        RaidScene* scene = Scene();
        return scene && scene->IsEnter() ? scene : nullptr;
    }
    static RaidScene* Scene() { return Host::FindObjectOfType<RaidScene>(); }
    // The cast is unchecked: it holds because the start scene registered here creates a RaidHub as
    // its manager.
    static RaidHub& Hub() { return *static_cast<RaidHub*>(SM::BaseSceneManager::Instance()); }
    static void Step(int frames, float dt = kDt) {
        for (int i = 0; i < frames; ++i) Host::Engine::Step(dt);
    }
    static void Click(const Host::Handle<Host::UI::Button>& button) {
        // A fatal assertion leaves just this function. The test is marked as failed but goes on
        // with the line after the click.
        ASSERT_TRUE(button);
        button->onClick.Invoke();
    }
    static std::string TimerText(RaidScene& scene) {
        Stages::TimerView* view = scene.ScenePresenter()->Timer()->View();
        return view->_timerMinuteText->text() + ":" + view->_timerSecondText->text();
    }
    static bool Shown(const Host::Handle<Host::UI::Button>& button) { return button && button->gameObject().activeSelf(); }

    std::map<std::string, Data::RSDAsset> sheets;
    std::unique_ptr<Items::AffixFactory> affixes;
    PlayerStat playerStat;
    std::unique_ptr<VipManager> vip;
    std::shared_ptr<RaidModeData> gold;
    std::shared_ptr<RaidCurrencyProcessor> currency;
    Stages::RaidSceneHooks sceneHooks = SceneTesting::QuietRaidHooks();
    // A new fixture object starts these at 0 for each test, but calling SetUp by hand within a
    // test does not clear them.
    int saves = 0, asyncSaves = 0, menuLoads = 0;
    std::vector<std::string> asked;
    std::vector<Stages::AdventureMenuRoad> roads;
};

// A 60 s raid fought by a scripted hero at 1/60 s a frame: it walks to the nearest monster with
// the pad and fells it once in reach, and leaves the boss be. What happened, frame by frame.
struct RaidRun {
    // One line per 30 frames: frame number, hero position, raid time, monsters alive and timer
    // text. Two runs are compared through these lines.
    std::vector<std::string> trace;
    std::vector<std::string> heard;
    int frames = 0;
    int spawned = 0;
    bool victory = false;
};

class RaidRunTest : public RaidSceneTest {
protected:
    RaidRun Play(int seed, int ticketsLeft) {
        RaidRun run;
        // Seeded before Enter, so random draws made while loading are repeatable as well.
        Host::Random::InitState(seed);
        RaidEars ears;
        ears.Listen();
        // The lambda writes into run by reference. The subscription is declared after run and so
        // is destroyed before it. It is permanent because the scene loads in Enter drop the other
        // listeners.
        Bus::Subscription spawns("SpawnMonster", Host::Callback<AI::NpcActor*>::Lambda(this, 4, [&run](AI::NpcActor*) { ++run.spawned; }),
                                 true);
        RaidScene* scene = Enter(ticketsLeft);
        if (!scene) {
            run.trace.emplace_back("not entered");
            return run;
        }
        PlayerActor* hero = scene->LocalPlayer();
        bool moving = false;
        // The limit is 4500 frames or 75 s. A won raid needs about 66 s: 3 s before the start, 60
        // s of raid and 2.6 s until the result shows.
        for (; run.frames < 60 * 75 && !hero->IsDead(); ++run.frames) {
            if (scene->ScenePresenter()->Victory()->IsShowing()) break;
            Stages::RaidDungeonSpawner* spawner = scene->Spawner();
            const float x = hero->CachedTransform().position().x;
            AI::NpcActor* nearest = nullptr;
            float best = 1e9f;
            // ActiveMonsters leaves the boss out, which is why the hero never picks it. The
            // comparison is strict, so of two monsters equally far away the earlier in the list
            // wins, and the choice is the same in each run.
            if (spawner)
                for (const auto& monster : spawner->ActiveMonsters())
                    if (monster && !monster->IsDead() && std::abs(monster->CachedTransform().position().x - x) < best) {
                        best = std::abs(monster->CachedTransform().position().x - x);
                        nearest = monster.get();
                    }
            // With no monster alive the distance is 0, which leads to the branch that lets go of
            // the stick.
            const float dx = nearest ? nearest->CachedTransform().position().x - x : 0.f;
            if (std::abs(dx) > 1.5f) {
                // The start message goes out once when the hero sets off and the end message once
                // when it stops, while the direction is sent again each frame in between.
                if (!moving) Bus::Messenger::Broadcast("injststart");
                moving = true;
                Bus::Messenger::Broadcast<Host::Vector2>("injstmv", {dx > 0.f ? 1.f : -1.f, 0.f});
            } else {
                if (moving) Bus::Messenger::Broadcast("injstend");
                moving = false;
                // Sets the health to 0 directly, at most once in 6 frames or ten times a second,
                // so the run does not depend on attack timing or damage.
                if (nearest && run.frames % 6 == 0) nearest->Health().SetCurrentHealth(0.f);
            }
            Host::Engine::Step(kDt);
            if (run.frames % 30 == 0) {
                char line[96];
                // The position was read before this frame's step, the timer and the count after
                // it. Moving either read would change each trace line.
                std::snprintf(line, sizeof line, "%d %.3f %.2f %d %s", run.frames, static_cast<double>(x),
                              static_cast<double>(scene->Timer()), scene->MonstersAlive(), TimerText(*scene).c_str());
                run.trace.emplace_back(line);
            }
        }
        // Stays false when the hero died or the frame limit ran out, and the trace then shows how
        // far the run got.
        run.victory = scene->ScenePresenter()->Victory()->IsShowing();
        run.heard = ears.heard;
        return run;
    }
};

TEST_F(RaidRunTest, AScriptedHeroLastsTheGoldRaidTheVictoryGrantsTheRewardsAndARetrySpendsTheLastTicket) {
    const RaidRun run = Play(31, 1);
    ASSERT_TRUE(run.victory) << ::testing::PrintToString(run.trace);
    EXPECT_EQ(run.heard, (std::vector<std::string>{"playraid Gold_1", "EndRaid 1 Gold_1 60", "EndGame"}));
    // More monsters appear over the raid than the cap of 20 and it is still won: the cap applies
    // to those alive at one time, not to the total.
    EXPECT_GT(run.spawned, 20);
    RaidScene* scene = Scene();
    // The goblin boss came once, at the centre, and fought on the whole raid uncounted.
    ASSERT_EQ(scene->Spawner()->BossActiveMonsters().size(), 1u);
    EXPECT_NE(dynamic_cast<GoblinBossActor*>(scene->Spawner()->BossActiveMonsters()[0].get()), nullptr);
    EXPECT_EQ(scene->ScenePresenter()->monsterCountText->Max(), 20);
    EXPECT_EQ(scene->MonstersAlive(), 0);  // every monster still standing fell at the win
    EXPECT_EQ(TimerText(*scene), "0:00");

    // The rewards came with the victory screen, tagged for the raid, then the game saved.
    EXPECT_EQ(currency->granted, (std::vector<std::string>{"Raid 3000", "Raid 5"}));
    EXPECT_EQ(asyncSaves, 1);
    Stages::RaidDungeonVictoryPresenter* victory = scene->ScenePresenter()->Victory();
    EXPECT_EQ(victory->View()->titleText->text(), "Victory");
    EXPECT_EQ(victory->View()->ticketText->text(), "Ticket: 1/1");
    int icons = 0;
    for (const auto& icon : victory->View()->Rewards()) icons += icon && icon->gameObject().activeSelf();
    EXPECT_EQ(icons, 2);

    // Retry spends the last ticket and reloads with the memories kept; that raid's result
    // screen offers no retry.
    ASSERT_TRUE(Shown(victory->View()->retryButton));
    Click(victory->View()->retryButton);
    // The last ticket goes from 1 to 0, and the retry saves once more on top of the save made with
    // the rewards.
    EXPECT_EQ(Hub().RaidModeManager->Tickets(RaidModeType::Gold), 0);
    EXPECT_EQ(asyncSaves, 2);
    // Waits until the old scene is gone, because StepUntilEntered would otherwise return that one.
    // The old pointer is compared here and no longer followed.
    for (int i = 0; i < 200 && Scene() == scene; ++i) Host::Engine::Step(0.25f);
    RaidScene* again = StepUntilEntered();
    ASSERT_NE(again, nullptr);
    // The very same row object, not an equal one: the raid memory has survived the reload.
    EXPECT_EQ(again->RaidData(), gold);
    again->LocalPlayer()->Health().SetCurrentHealth(0.f);
    // One frame lets the scene notice the death, then 170 frames or 2.83 s take it past the delay
    // before the result screen.
    Step(1);
    Step(170);
    ASSERT_TRUE(again->ScenePresenter()->Defeat()->IsShowing());
    EXPECT_FALSE(Shown(again->ScenePresenter()->Defeat()->View()->_retryButton));
    Click(again->ScenePresenter()->Defeat()->View()->_exitButton);
    EXPECT_EQ(menuLoads, 1);

    // From the same seed the raid repeats frame for frame.
    TearDown();
    // The fixture object is the same as before, so the save and menu counters carry on from the
    // first run. The checks below therefore compare just what Play returns.
    SetUp();
    const RaidRun second = Play(31, 1);
    EXPECT_EQ(second.trace, run.trace);
    EXPECT_EQ(second.frames, run.frames);
    EXPECT_EQ(second.heard, run.heard);
    EXPECT_EQ(second.spawned, run.spawned);
}

TEST_F(RaidSceneTest, TheTimerShowsTheWinTimeUntilTheStageStartsAndTheRaidIsWonOnTheFirstFramePastIt) {
    RaidEars ears;
    ears.Listen();
    RaidScene* scene = Enter(0);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->ScenePresenter()->Timer()->View()->_modeText->text(), "Dungeon Gold");
    // The arena is the map's one room; the hero keeps to it, from the floor up to 10.
    EXPECT_EQ(scene->MapBound(), (Host::Bound2D{0.f, 20.f, 0.f, 10.f}));
    const Host::Bound2D& heroBound = scene->LocalPlayer()->MovementEngine().MovementBound();
    EXPECT_EQ(heroBound, (Host::Bound2D{0.f, 20.f, 0.f, 10.f}));
    EXPECT_EQ(ears.heard, (std::vector<std::string>{"playraid Gold_1"}));
    // 170 frames at 1/60 s are 2.83 s. The 20 more below make 3.17 s, just past the start.
    Step(170);  // under the 3 s before the stage starts
    EXPECT_FALSE(scene->Started());
    EXPECT_EQ(TimerText(*scene), "1:00");
    EXPECT_EQ(scene->Spawner()->AliveMonsterCount(), 0);
    Step(20);
    ASSERT_TRUE(scene->Started());
    // About 1.17 s of raid time have now passed. The 58.8 s left read 0:59, so the display does
    // not simply cut off the fraction.
    Step(60);
    EXPECT_EQ(TimerText(*scene), "0:59");

    // The pause menu stops the raid time; continue lets it run again.
    Click(scene->ScenePresenter()->Timer()->View()->_pauseButton);
    EXPECT_EQ(Host::Time::timeScale(), 0.f);
    const float paused = scene->Timer();
    // The engine keeps stepping with a normal frame time, yet the raid time must not move at all,
    // hence the exact comparison of two floats.
    Step(60);
    EXPECT_EQ(scene->Timer(), paused);
    Click(scene->ScenePresenter()->Timer()->PauseMenu()->continueButton);
    EXPECT_EQ(Host::Time::timeScale(), 1.f);

    // Up to 60 s nothing is decided; the first frame past it wins below the cap.
    for (int i = 0; i < 6000 && scene->Timer() <= 60.f; ++i) {
        // A copy, because setting a monster's health to 0 may change the spawner's own list while
        // the loop is going through it.
        const std::vector<Host::LifeHandle<AI::NpcActor>> alive = scene->Spawner()->ActiveMonsters();
        for (const auto& monster : alive)
            if (monster) monster->Health().SetCurrentHealth(0.f);
        EXPECT_FALSE(scene->EndGame());
        Step(1);
    }
    // The frame that took the time past 60 checked before adding its time: the next one wins.
    EXPECT_FALSE(scene->EndGame());
    Step(1);
    EXPECT_TRUE(scene->EndGame());
    EXPECT_EQ(ears.heard, (std::vector<std::string>{"playraid Gold_1", "EndRaid 1 Gold_1 60", "EndGame"}));
    // The result shows 2.6 s later; with no ticket left there is no retry.
    Step(150);
    EXPECT_FALSE(scene->ScenePresenter()->Victory()->IsShowing());
    EXPECT_TRUE(currency->granted.empty());
    Step(10);
    ASSERT_TRUE(scene->ScenePresenter()->Victory()->IsShowing());
    EXPECT_EQ(currency->granted.size(), 2u);
    EXPECT_FALSE(Shown(scene->ScenePresenter()->Victory()->View()->retryButton));
    Click(scene->ScenePresenter()->Victory()->View()->goBackButton);
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(RaidSceneTest, ReachingTheCapLosesAtOnceTheHeroFallsAndTheDefeatRetriesForATicket) {
    // Set before Enter, like the other settings. Nobody fells monsters in this test, so three of
    // them gather well within the 1200 frames or 20 s allowed below.
    Data::Config::MaxRaidMonster = 3;
    RaidEars ears;
    ears.Listen();
    RaidScene* scene = Enter(1);
    ASSERT_NE(scene, nullptr);
    PlayerActor* hero = scene->LocalPlayer();
    for (int i = 0; i < 60 * 20 && !scene->EndGame(); ++i) Step(1);
    ASSERT_TRUE(scene->EndGame());
    // The boss, out from the start, counted neither on the counter nor against the cap.
    ASSERT_EQ(scene->Spawner()->BossActiveMonsters().size(), 1u);
    EXPECT_FALSE(scene->Spawner()->BossActiveMonsters()[0]->IsDead());
    // At least 3 and not exactly 3, since more than one monster may arrive in the frame that
    // reaches the cap.
    EXPECT_GE(scene->MonstersAlive(), 3);
    for (const auto& monster : scene->Spawner()->ActiveMonsters())
        EXPECT_NE(monster.get(), scene->Spawner()->BossActiveMonsters()[0].get());
    EXPECT_EQ(scene->ScenePresenter()->monsterCountText->Current(), scene->MonstersAlive());
    EXPECT_EQ(ears.heard.back(), "EndGame");
    // rfind with position 0 tests for a prefix. The seconds are left open because they depend on
    // when the third monster arrived.
    EXPECT_EQ(ears.heard[1].rfind("EndRaid 0 Gold_1", 0), 0u);
    // The loss is declared first and the hero falls after it, so the death is checked two frames
    // later and not in the same one.
    Step(2);
    EXPECT_TRUE(hero->IsDead());
    EXPECT_FALSE(scene->Spawner()->IsSpawning());
    Step(160);
    Stages::RaidDungeonLosePresenter* defeat = scene->ScenePresenter()->Defeat();
    ASSERT_TRUE(defeat->IsShowing());
    EXPECT_FALSE(defeat->Tip().empty());
    // The menu hook just notes the road taken, so the defeat screen stays up and can still be
    // asked for a retry afterwards.
    for (auto* shortcut : {&defeat->View()->_inventoryButton, &defeat->View()->_chestShopButton}) Click(*shortcut);
    EXPECT_EQ(roads, (std::vector<Stages::AdventureMenuRoad>{Stages::AdventureMenuRoad::Inventory, Stages::AdventureMenuRoad::ChestShop}));
    ASSERT_TRUE(Shown(defeat->View()->_retryButton));
    Click(defeat->View()->_retryButton);
    EXPECT_EQ(Hub().RaidModeManager->Tickets(RaidModeType::Gold), 0);
    EXPECT_EQ(saves, 1);  // at once, before the reload
    for (int i = 0; i < 200 && Scene() == scene; ++i) Host::Engine::Step(0.25f);
    EXPECT_NE(StepUntilEntered(), nullptr);
}

TEST_F(RaidSceneTest, AHeroDownBeforeTheStartLosesAndTheSpawnerNeverStarts) {
    RaidScene* scene = Enter(1);
    ASSERT_NE(scene, nullptr);
    scene->LocalPlayer()->Health().SetCurrentHealth(0.f);
    for (int i = 0; i < 10 && !scene->EndGame(); ++i) Step(1);
    ASSERT_TRUE(scene->EndGame());
    // Four seconds cover both the 3 s after which the stage would have started and the 2.6 s until
    // the defeat screen shows.
    Step(60 * 4);
    EXPECT_FALSE(scene->Started());
    EXPECT_FALSE(scene->Spawner()->IsSpawning());
    EXPECT_EQ(scene->MonstersAlive(), 0);
    EXPECT_TRUE(scene->ScenePresenter()->Defeat()->IsShowing());
}

TEST_F(RaidSceneTest, HomeFromThePauseMenuAsksThenLeavesForTheMenuAndLeavingForgetsTheRaid) {
    RaidScene* scene = Enter(1);
    ASSERT_NE(scene, nullptr);
    Click(scene->ScenePresenter()->Timer()->View()->_pauseButton);
    Click(scene->ScenePresenter()->Timer()->PauseMenu()->homeButton);
    EXPECT_EQ(asked, (std::vector<std::string>{"Noti_AdventureRetreatWarning"}));
    EXPECT_EQ(menuLoads, 1);
    // Leaving neither spends another ticket nor gives back the one paid for this raid.
    EXPECT_EQ(Hub().RaidModeManager->Tickets(RaidModeType::Gold), 1);
    // The pause left the time scale at 0 and the menu load is just a counter here, so time is set
    // running again by hand before the next load.
    Host::Time::setTimeScale(1.f);
    Hub().LoadSceneAsync<SceneTesting::StartController>();
    for (int i = 0; i < 200 && Scene(); ++i) Host::Engine::Step(0.25f);
    // Going to another scene drops the raid memory, whereas a retry keeps it and so finds its
    // level again.
    EXPECT_EQ(Hub().GetShortTermMemory()->RetrieveMemory<Stages::RaidDungeonMemory>(), nullptr);
}

// Kinds the monster table lacks are named in the log and left out; the raid runs without them.
TEST_F(RaidSceneTest, AKindWithoutADefaultTemplateIsLoggedAndLeftOut) {
    const Data::RSDAsset table = RaidTest::RaidTable();
    // Starts before Enter because the messages are written while the raid is being prepared.
    Host::LogCapture log;
    RaidScene* scene = Enter(1, 1e6f, &table);
    ASSERT_NE(scene, nullptr);
    for (const char* id : {"mob", "archer", "boss"}) EXPECT_TRUE(log.Contains(std::string("The raid has no default template for monster ") + id)) << id;
    EXPECT_TRUE(scene->PreloadTable().empty());
    // 300 frames or 5 s take the raid well past its start at 3 s. With nothing to spawn it keeps
    // running, and an empty arena counts as neither won nor lost.
    Step(60 * 5);
    EXPECT_TRUE(scene->Started());
    EXPECT_EQ(scene->MonstersAlive(), 0);
    EXPECT_TRUE(scene->Spawner()->BossActiveMonsters().empty());
    EXPECT_FALSE(scene->EndGame());
}

// Stands outside the fixture, so it builds the counter by hand and resets the engine itself at the
// end.
TEST(RaidMonsterTextTest, TheCountRedrawsOnChangeInTheGradientsColourAtItsShareOfTheCap) {
    Host::GameObject& object = Host::GameObject::Create("Counter");
    auto& counter = object.AddComponent<Stages::RaidMonsterText>();
    auto& current = Host::GameObject::Create("Current", &object.transform()).AddComponent<Host::UI::Text>();
    auto& max = Host::GameObject::Create("Max", &object.transform()).AddComponent<Host::UI::Text>();
    counter.currentText = &current;
    counter.maxText = &max;
    counter.lowColor = {0.f, 1.f, 0.f, 1.f};
    counter.middleColor = {1.f, 1.f, 0.f, 1.f};
    counter.highColor = {1.f, 0.f, 0.f, 1.f};
    counter.SetMax(20);
    EXPECT_EQ(max.text(), "/20");
    // 10 of 20 is a share of 0.5, exactly the middle colour. The full 20 below gives 1 and the
    // high colour.
    counter.UpdateCount(10);
    EXPECT_EQ(current.text(), "10");
    EXPECT_EQ(current.color, counter.middleColor);
    counter.UpdateCount(20);
    EXPECT_EQ(current.color, counter.highColor);
    // Text the counter would never write itself: if it survives the next call, nothing was drawn.
    current.SetText("changed");
    counter.UpdateCount(20);  // the same count draws nothing
    EXPECT_EQ(current.text(), "changed");
    counter.UpdateCount(5);
    // 5 of 20 is a share of 0.25, halfway from low to middle. Red goes from 0 to 1 over that
    // stretch and stands at 0.5, while green is 1 at both ends.
    EXPECT_EQ(current.color, (Host::Color{0.5f, 1.f, 0.f, 1.f}));
    Host::Engine::Reset();
}

}  // namespace RaidSceneTesting
