// The arena battle headless through the scene manager, against the loopback arena controller: a
// greatsword hero at x -5 against a copy of another player's hero at x 5 in the tower map's room,
// both with the arena's health boost and a 180 s timer in game time. The opponent down is a win
// even in the frame the hero falls; the hero down or the time up is a loss. The result screen
// shows the displayed points, counts the streak, sends the outcome and saves; the pause menu's
// withdrawal sends a loss and goes back to the arena screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "framework/util/EnumNames.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/bots/AIBehaviorDatabase.h"
#include "game/battle/status/ControlStatuses.h"
#include "game/battle/status/StatusEngine.h"
#include "game/core/ServiceLocator.h"
#include "game/core/stats/StatKey.h"
#include "game/data/rows/MonsterRows.h"
#include "game/data/tables/Config.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/arena/ArenaTransport.h"
#include "game/features/effects/DamageOverlay.h"
#include "game/features/items/Loot.h"
#include "game/features/items/LootKinds.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/MapRooms.h"
#include "game/features/scenes/PauseDialogs.h"
#include "game/features/scenes/arena/ArenaResultScreen.h"
#include "game/features/scenes/arena/ArenaScene.h"
#include "game/features/scenes/arena/ArenaScreens.h"
#include "game/hub/save/Account.h"
#include "game/hub/save/ArenaServerAccess.h"
#include "host/behaviour/TreeAsset.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/Objects.h"
#include "host/http/CurlHttpClient.h"
#include "host/io/Files.h"
#include "host/platform/GamesServices.h"
#include "host/platform/Platform.h"
#include "host/prefs/Preferences.h"
#include "host/skeleton/SkeletonDataCache.h"
#include "host/time/Time.h"
#include "host/ui/Canvas.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "tests/framework/scenes/SceneFixture.h"
#include "tests/game/battle/actors/states/HeroStateKit.h"
#include "tests/game/features/arena/ArenaServerFixture.h"
#include "tests/game/features/arena/ArenaTestServer.h"
#include "tests/game/features/scenes/AdventureStageKit.h"
#include "tests/game/features/scenes/BattleSceneKit.h"
#include "game/hub/scenes/ProCamera2DManager.h"
#include "tests/game/features/scenes/SceneTestHub.h"
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

namespace ArenaSceneTesting {

namespace SM = Tallowpine::SceneManagement;
namespace Bus = Tallowpine::EventSystem;
using namespace Framework;
using Character::PlayerActor;

// Builds the same greatsword fighter for both sides, so two loadouts differ only in name, health
// and damage. Each call makes its own stat group, so changing one fighter's stats can't reach the
// other's.
PlayerGameplayData ArenaLoadout(const std::string& name, float hp, float damage) {
    PlayerGameplayData loadout;
    loadout.MasteryType = Data::ItemType::GreatSword;
    loadout.PlayerName = name;
    loadout.AnimationPrefix = "sword/";
    loadout.BasicAttackPrefabPath = "Moves/GreatSword/BasicAttack";
    auto stats = std::make_shared<Attributes::StatGroup>();
    stats->AddStat(Attributes::StatKeys::Hp, hp, 0.f, 1e9f);
    stats->AddStat(Attributes::StatKeys::Damage, damage, 0.f, 1e9f);
    // Unlike health and damage, whose range starts at 0, this stat's range also reaches below
    // zero. It starts at 0, between the two bounds.
    stats->AddStat(Attributes::StatKeys::DmgReduction, 0.f, -1e9f, 1e9f);
    loadout.Stats = stats;
    return loadout;
}

// The built-in bot trees' rows of the "Core" table.
std::vector<std::shared_ptr<AIBehaviorData>> BuiltInBotRows() {
    // The whole sheet is read into a string before parsing. If it can't be opened the text is
    // empty and the parse throws, so a wrong data folder ends the test here and not with an empty
    // bot table.
    std::ifstream in(HeroStateKit::DataDir() / "sheets" / "Core.json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::shared_ptr<AIBehaviorData>> rows;
    const nlohmann::json core = nlohmann::json::parse(text.str());
    // A missing "AIBehaviorData" key throws as well, since at() never inserts or defaults.
    for (const auto& j : core.at("AIBehaviorData")) {
        auto row = std::make_shared<AIBehaviorData>();
        row->Id = j.at("Id");
        row->ItemType = *Tallowpine::Util::EnumParse<Data::ItemType>(j.at("ItemType").get<std::string>(), false);
        row->BehaviorType = *Tallowpine::Util::EnumParse<BehaviorType>(j.at("BehaviorType").get<std::string>(), false);
        // The sheet keeps this id as text, so it is taken as a string and converted; reading it
        // straight as a number would throw a type error.
        row->SkillId = std::stoi(j.at("SkillId").get<std::string>());
        row->BehaviorPath = j.at("BehaviorPath");
        row->CounterBehaviorPath = j.at("CounterBehaviorPath");
        rows.push_back(row);
    }
    return rows;
}

// The scene manager for these tests. Its databases are empty pointers when the start scene creates
// it; Enter fills the mastery and behaviour ones before it asks for the arena scene. LootHandler
// stays null except in the advert test, which sets it after entry.
class ArenaHub : public SceneTesting::SceneHub {
public:
    std::shared_ptr<Progression::WeaponMasteryDatabase> WeaponMasteryDatabase;
    std::shared_ptr<Framework::LootHandler> LootHandler;
    std::shared_ptr<Monsters::AIBehaviorDatabase> AIBehaviorDatabase;
    // Set by Enter before the arena loads, because CreateArenaPlayerData reads it when it is asked
    // for the opponent's loadout.
    float opponentHp = 100.f;
    // Only the name is taken from the opponent's record. Health comes from the field above and
    // damage is fixed at 10, the same as Enter gives the hero, so stored levels or power can't
    // change the fight.
    PlayerGameplayData CreateArenaPlayerData(const Arena::ArenaPlayerCompleteInfo& info) const {
        return ArenaLoadout(info.PlayerInfo.PlayerName, opponentHp, 10.f);
    }
};

using ArenaScene = Stages::ArenaSceneControllerOf<ArenaHub>;

// A loot processor for currency that grants nothing and just writes down the amounts it is handed,
// so a test can see whether a payment was made.
class GemCounter : public ILootProcessor {
public:
    Data::LootType LootType() const override { return Data::LootType::Currency; }
    void ProcessingLoot(const ILoot& loot) override {
        granted.push_back(loot.Amount());
        tags.push_back(loot.LocationId + "/" + loot.ProductId);
    }
    std::vector<int> granted;
    std::vector<std::string> tags;
};

// What the bus carries out of the battle, in order (permanent listeners: scene loads drop the others).
struct ArenaEars {
    // One entry for each event in the order of arrival. The tests compare the whole list, so an
    // extra, missing or repeated event fails them.
    std::vector<std::string> heard;
    std::vector<Bus::Subscription> subscriptions;
    // The callbacks capture this, so the object has to stay where it is once Listen has run. Call
    // it before Enter, or "playarena" is missed.
    void Listen() {
        subscriptions.emplace_back("playarena", Host::Callback<>::Lambda(this, 1, [this] { heard.emplace_back("playarena"); }), true);
        // Both outcomes have the same payload and share one lambda body. The callback id grows
        // with the list: size 1 gives 3 for "winare" and size 2 gives 4 for "losearena", apart
        // from the 1 and 9 used for the other two events.
        for (const char* name : {"winare", "losearena"})
            subscriptions.emplace_back(name, Host::Callback<int, std::string, float>::Lambda(
                                                 this, 2 + static_cast<int>(subscriptions.size()),
                                                 [this, name](int, std::string opponent, float left) {
                                                     // The text holds the event and the opponent, as in
                                                     // "winare Rival". The time left is kept in its own
                                                     // field, so the text can be compared exactly and the
                                                     // time with a tolerance.
                                                     heard.push_back(std::string(name) + " " + opponent);
                                                     timeLeft = left;
                                                 }),
                                       true);
        subscriptions.emplace_back("EndGame", Host::Callback<>::Lambda(this, 9, [this] { heard.emplace_back("EndGame"); }), true);
    }
    // Stays at -1 until an outcome is heard; a win with time on the clock always overwrites it
    // with a positive value.
    float timeLeft = -1.f;
};

// Sets up the loopback server, the scene hooks and the two scenes for one battle. The hooks only
// record what the scene asks for, so no menu is loaded and no advert runs. Tests that need a
// second battle call TearDown and then SetUp themselves, so both must work several times on the
// same object.
class ArenaSceneTest : public SceneTesting::SceneFixture {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        SceneFixture::SetUp();
        // Quiet by default; setting BATTLE_LOG in the environment turns on debug output.
        Host::Log::SetConsoleLevel(std::getenv("BATTLE_LOG") ? Host::LogLevel::Debug : Host::LogLevel::Exception);
        Host::Files::SetDataRoot(HeroStateKit::DataDir());
        Host::Skeleton::SkeletonDataCache::SetFolder(HeroStateKit::DataDir() / "skeletons");
        // A fixed seed, set again on every SetUp. The fight test depends on it when it compares
        // two runs.
        Host::Random::InitState(45);
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;

        // The process id and the test's name keep parallel runs apart. A second SetUp in the same
        // test gets the same path, so the folder is cleared before use.
        folder = std::filesystem::temp_directory_path() /
                 ("arena-scene-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        Host::Preferences::SetFolder(folder / "prefs");
        // Comes before the server, which is built from these certificates, and before the client
        // is pointed at the server with them.
        certificates.emplace(folder / "tls");
        server = std::make_unique<ArenaTesting::ArenaServer>(*certificates);
        CloudTesting::SendGameRequestsTo(*certificates, server->FolderUrl());
        Arena::ArenaWebRequest::SetServerAccess(std::make_shared<Save::AccountArenaAccess>());
        auto games = std::make_shared<ArenaTesting::TokenGamesServices>();
        // The id and token here are the ones handed to ExpectToken below, and the id is also the
        // saved account's. Change them together.
        games->user = {true, "me", "Ann", "token-me"};
        Host::Platform::Set<Host::Platform::IGamesServices>(games);
        Account::Save().UserId = "me";
        Account::Save().AccountTypeString = Save::AccountType::Google;
        server->ExpectToken("me", "token-me");
        // Both fighters get a row, because the outcome names both: userID=me and competitorID=foe.
        server->PutRow("me", {});
        server->PutRow("foe", {});

        // The fixture object outlives a TearDown and SetUp inside one test, so whatever the first
        // battle recorded is wiped here. For the same reason a test sets its statistics and dialog
        // flag after SetUp and not before.
        dialogCanShow = true;
        dialogTexts.clear();
        menuLoads.clear();
        adsShown.clear();
        stats.clear();
        saves = popups = 0;
        sceneHooks = {};
        auto& hooks = sceneHooks;
        // The text is recorded even when the dialog is refused. On a refusal the callbacks are not
        // stored and false tells the caller that no answer will come.
        hooks.showYesNo = [this](const std::string& text, const std::string&, const std::string&, std::function<void()> yes,
                                 std::function<void()> no) {
            dialogTexts.push_back(text);
            if (!dialogCanShow) return false;
            onYes = std::move(yes);
            onNo = std::move(no);
            return true;
        };
        hooks.loadMenu = [this](bool reopenArena) { menuLoads.push_back(reopenArena ? "arena" : "home"); };
        hooks.saveGameAsync = [this] { ++saves; };
        // A statistic that was never written reads as -1, which lets the caller tell it from a
        // stored 0.
        hooks.getStatistic = [this](std::string_view name) {
            const auto it = stats.find(std::string(name));
            return it == stats.end() ? -1.f : it->second;
        };
        hooks.setStatistic = [this](std::string_view name, float value, bool) { stats[std::string(name)] = value; };
        // Adding to an absent statistic starts from the map's 0 and not from the -1 that reading
        // gives, so the first win of the day makes ARENA_TODAY_WIN 1.
        hooks.addStatistic = [this](std::string_view name, float amount, bool) { stats[std::string(name)] += amount; };
        // Reports the advert as started but doesn't complete it. The test fires adCompleted
        // itself, and so chooses when, how often and whether it was asked for at all.
        hooks.showRewardedAd = [this](const std::string& placement) {
            adsShown.push_back(placement);
            return true;
        };
        hooks.listenRewardedAdCompleted = [this](std::function<void()> completed) { return adCompleted.Subscribe(std::move(completed)); };
        // Counts the popup and drops the loot.
        hooks.queueRewardPopup = [this](std::shared_ptr<ILoot>) { ++popups; };
        hooks.avatarIcon = [](Data::CharacterType) { return std::string(); };
        hooks.rankIcon = [](const std::string&) { return std::string(); };
        // Hands back a null presenter, so the battle runs without a settings view.
        hooks.makeSettings = [](Tallowpine::UI::BaseScenePresenter&, Host::Transform&) {
            return std::shared_ptr<Tallowpine::UI::BaseViewPresenter>();
        };

        Host::TemplateRegistry::Register("test/ArenaHero", [](Host::GameObject& go) { BattleSceneKit::MakeHeroBody(go); });
        // One room centred on the origin, 20 wide.
        Host::TemplateRegistry::Register("Map_Tower", [](Host::GameObject& go) {
            auto& rooms = go.AddComponent<Stages::MapRooms>();
            rooms.roomCount = 1;
            rooms.firstRoomCentre = {0.f, 5.f};
        });
        const auto loading = Host::TemplateRegistry::Get("Loading");
        const auto transition = Host::TemplateRegistry::Get("Transition");
        // Ties each scene name to its controller type. LoadSceneAsync names the type, while the
        // loader registrations below use the name, so the two spellings have to match.
        table = {std::make_shared<SM::SceneData>("ArenaStart", typeid(SceneTesting::StartController), loading, transition, transition),
                 std::make_shared<SM::SceneData>("Arena", typeid(ArenaScene), loading, transition, transition)};
        // The hub is created inside this scene, so it exists only once "ArenaStart" has loaded.
        // The loader runs later than SetUp and finds the table already filled.
        Host::SceneLoader::Register("ArenaStart", [this](Host::Scene& scene) {
            SceneTesting::BuildControllerScene<SceneTesting::StartController>(scene, "ArenaStart");
            auto& hub = Host::GameObject::Create("Hub", scene).AddComponent<ArenaHub>();
            hub._startingScene = typeid(SceneTesting::StartController);
            hub._sceneData = table;
        });
        Host::TemplateRegistry::Register("test/ArenaBot", [](Host::GameObject& go) { AdventureStageKit::MakeBotHero(go); });
        // The default hero, restored on every SetUp. The arena loader reads the field when the
        // scene loads, so a test can pick another template between SetUp and Enter.
        heroTemplate = "test/ArenaHero";
        Host::SceneLoader::Register("Arena", [this](Host::Scene& scene) {
            // The camera and its extensions are made before the controller, whose camera manager
            // factory is assigned below.
            auto& camera = Host::GameObject::Create("Camera", scene);
            camera.AddComponent<Host::CameraKit::Camera2D>();
            camera.AddComponent<Host::CameraKit::CameraRooms2D>();
            camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
            camera.AddComponent<Host::CameraKit::CameraShake2D>();
            auto& root = Host::GameObject::Create("Arena", scene);
            auto& controller = root.AddComponent<ArenaScene>();
            controller.makeCameraManager = &Framework::MakeProCamera2DManager;
            controller._playerTemplate = Host::TemplateRegistry::Get(heroTemplate);
            // Handed over at load time, so the hooks must be complete before Enter is called.
            controller.SetSceneHooks(sceneHooks);
            auto& ui = Host::GameObject::CreateWithRect("Arena UI", scene);
            controller._scenePresenter = &ui.AddComponent<Stages::ArenaScenePresenter>();
            Stages::ArenaScenePresenter::BuildViews(ui.transform());
            DamageOverlayView::Create(ui.transform());
        });
    }
    void TearDown() override {
        // These settings are static and shared by the whole process. Left alone they would carry
        // arena mode, the advert limit or a paused clock into the next test.
        Data::Constant::Reset();
        Data::Config::MaxArenaAds = 0;
        Host::Time::setTimeScale(1.f);
        SceneFixture::TearDown();
        Host::Http::SetClient(nullptr);  // joins the client's workers before the server goes
        server.reset();
        // Clears the engine's state between battles; the fight test compares frame numbers across
        // two runs and needs both to count from the same start.
        Host::Engine::Reset();
        std::filesystem::remove_all(folder);
        Host::Log::Reset();
    }

    // A fighter's record as the arena hands it over. The 12 and 800 come back on the result screen
    // as "Lv 12" and "800". The mastery type matches the single mastery that Enter registers.
    static std::shared_ptr<Arena::ArenaData> Fighter(const std::string& id, const std::string& name, int point) {
        auto data = std::make_shared<Arena::ArenaData>();
        data->userId = id;
        data->point = point;
        data->completePlayerInfo = std::make_shared<Arena::ArenaPlayerCompleteInfo>();
        data->completePlayerInfo->PlayerInfo = {name, "acc", "", 12, 800};
        data->completePlayerInfo->WeaponMasterySaveRoot.MasteryType = Data::ItemType::GreatSword;
        return data;
    }

    // Loads the arena scene for one battle and steps until it is entered; nullptr when it never is.
    ArenaScene* Enter(std::optional<float> healthBuff = std::nullopt, float hp = 100.f, float opponentHp = 100.f) {
        Host::GameObject& services = Host::GameObject::Create("Services");
        services.AddComponent<ServiceLocator>();
        // Loading "ArenaStart" on the next line would otherwise destroy the services object along
        // with the old scene.
        Host::DontDestroyOnLoad(services);
        Host::SceneLoader::LoadScene("ArenaStart");
        // Valid only after the load above, which creates the hub.
        auto& hub = Hub();
        auto mastery = std::make_shared<Progression::WeaponMasteryRuntime>();
        mastery->MasteryType = Data::ItemType::GreatSword;
        // A coroutine that finishes without waiting, since the skeleton comes straight from the
        // cache. It captures nothing, so it can be called long after Enter has returned.
        mastery->SkeletonLoader = []() -> Host::Task<SkeletonDataHandle> {
            co_return Host::Skeleton::SkeletonDataCache::Load("hero/GreatSword");
        };
        hub.WeaponMasteryDatabase = std::make_shared<Progression::WeaponMasteryDatabase>();
        hub.WeaponMasteryDatabase->AddMastery(mastery);
        hub.opponentHp = opponentHp;
        hub.AIBehaviorDatabase = std::make_shared<Monsters::AIBehaviorDatabase>(BuiltInBotRows());
        // The hero's loadout and the battle data reach the arena scene through the hub's
        // short-term memory, so both have to be remembered before the load is requested.
        hub.GetShortTermMemory()->Remember(std::make_shared<Stages::LocalPlayerMemory>(ArenaLoadout("Ann", hp, 10.f)));
        auto battle = std::make_shared<Arena::ArenaBattleData>();
        battle->MainPlayerData = Fighter("me", "Ann", myPoints);
        battle->OpponentData = Fighter("foe", "Rival", theirPoints);
        // No value means the flag is off and the stored buff is 0, and the scene falls back to its
        // own default of 50. A value of 20 turns the flag on and replaces that default.
        battle->UseHealthBuff = healthBuff.has_value();
        battle->HealthBuff = healthBuff.value_or(0.f);
        hub.GetShortTermMemory()->Remember(battle);
        hub.LoadSceneAsync<ArenaScene>();
        // Large steps hurry through loading and transition, with a limit of 200 steps or 50 s of
        // game time. The loop stops at the first step that finds the scene entered, so the battle
        // clock has barely started, if at all.
        for (int i = 0; i < 200 && !(Scene() && Scene()->IsEnter()); ++i) Host::Engine::Step(0.25f);
        ArenaScene* scene = Scene();
        // Callers must check for null before they touch the scene.
        return scene && scene->IsEnter() ? scene : nullptr;
    }

    // Null until the arena has loaded, which the waiting loop in Enter relies on.
    static ArenaScene* Scene() { return Host::FindObjectOfType<ArenaScene>(); }
    // An unchecked cast: it holds because "ArenaStart" creates an ArenaHub as the scene manager.
    // Don't call it before that scene is loaded.
    static ArenaHub& Hub() { return *static_cast<ArenaHub*>(SM::BaseSceneManager::Instance()); }
    // dt is the frame's length before the time scale is applied, so while paused these steps pass
    // without moving the battle clock.
    static void Step(int frames, float dt = kDt) {
        for (int i = 0; i < frames; ++i) Host::Engine::Step(dt);
    }
    // Steps in real time until the controller has had the request, or 10 s have passed.
    bool StepUntilSent(const std::string& body) {
        return StepUntilReal([&] { return Sent(body); });
    }
    template <class F>
    static bool StepUntilReal(F&& done) {
        // The deadline is in real time because the request goes through the client's worker
        // threads and a real loopback server. The short sleep gives them time to run; the frames
        // in between let the scene take in the answers.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the first step, so something already done returns at once
        // without moving the game on.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Host::Engine::Step(kDt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Compares the whole body, so a wrong id or outcome doesn't match. It looks through every
    // request this server has seen; each SetUp makes a new server, so an earlier battle's requests
    // don't count.
    bool Sent(const std::string& body) {
        for (const auto& seen : server->Requests())
            if (seen.body == body) return true;
        return false;
    }
    static void Click(const Host::Handle<Host::UI::Button>& button) {
        // A failed ASSERT leaves only this helper. The test goes on after it, with the failure
        // recorded.
        ASSERT_TRUE(button);
        // Fires the handler directly, with no check that the button is visible or enabled.
        button->onClick.Invoke();
    }
    // A missing label reads as empty text, so the comparison fails with a clear message in place
    // of a crash.
    static std::string TextOf(const Host::Handle<Host::UI::TextLabel>& label) { return label ? label->text() : std::string(); }
    static Stages::ArenaResultView& ResultView(ArenaScene& scene) { return *scene.ScenePresenter()->Result()->View(); }

    std::string heroTemplate;
    std::filesystem::path folder;
    // Optional because the folder it is built from is known only in SetUp.
    std::optional<CloudTesting::TestCertificates> certificates;
    std::unique_ptr<ArenaTesting::ArenaServer> server;
    Stages::ArenaSceneHooks sceneHooks;
    // Equal ratings at the floor of 1000, so the loser of a battle shows a change of 0.
    int myPoints = 1000, theirPoints = 1000;
    bool dialogCanShow = true;
    std::vector<std::string> dialogTexts, menuLoads, adsShown;
    // The answers of the latest dialog that was shown; calling one stands for pressing that
    // button.
    std::function<void()> onYes, onNo;
    std::map<std::string, float> stats;
    Host::MulticastEvent<> adCompleted;
    int saves = 0, popups = 0;
};

TEST_F(ArenaSceneTest, BothFightersGetTheArenaBoostInTheirRoomPlacesAndTheArenaModeLastsTheScene) {
    struct Case {
        const char* name;
        std::optional<float> buff;
        float times;
    };
    // The boost is added to the base as a multiple: 1 + 50 = 51 and 1 + 20 = 21. The opponent's 80
    // health becomes 4080 by default and 1680 with the buff of 20.
    for (const Case& c : {Case{"no buff: the default 50", std::nullopt, 51.f}, Case{"a buff of 20", 20.f, 21.f}}) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each case first takes that down and then
        // starts afresh.
        TearDown();
        SetUp();
        ArenaEars ears;
        ears.Listen();
        // The two base healths differ on purpose, so a boost worked out from the wrong fighter
        // would show.
        ArenaScene* scene = Enter(c.buff, 100.f, 80.f);
        ASSERT_NE(scene, nullptr);
        PlayerActor* hero = scene->LocalPlayer();
        PlayerActor* opponent = scene->OpponentPlayer();
        ASSERT_TRUE(hero && opponent);
        EXPECT_FLOAT_EQ(hero->Health().MaxHealth(), 100.f * c.times);
        EXPECT_FLOAT_EQ(opponent->Health().MaxHealth(), 80.f * c.times);
        // Current health is checked too: raising only the maximum would start the opponent
        // wounded.
        EXPECT_FLOAT_EQ(opponent->Health().CurrentHealth(), 80.f * c.times);
        EXPECT_EQ(opponent->gameObject().name(), "Opponent");
        EXPECT_EQ(opponent->gameObject().tag(), "Enemy");
        EXPECT_EQ(opponent->TeamId(), 1);
        EXPECT_FLOAT_EQ(hero->transform().position().x, -5.f);
        EXPECT_FLOAT_EQ(opponent->transform().position().x, 5.f);
        EXPECT_TRUE(opponent->EnableAI());
        EXPECT_TRUE(hero->StatusEngine().UsingStatusThreshold());
        EXPECT_TRUE(opponent->StatusEngine().UsingStatusThreshold());
        EXPECT_TRUE(Data::Constant::IsArenaMode);
        EXPECT_EQ(ears.heard, std::vector<std::string>{"playarena"});
        EXPECT_EQ(scene->ScenePresenter()->OpponentBar()->View()->_characterNameText->text(), "Rival");
        // Leaves the arena and gives the transition 15 s of game time to finish. The arena flag
        // must not outlive the scene, since it is a static that other scenes can read.
        Hub().LoadSceneAsync<SceneTesting::StartController>();
        Step(60, 0.25f);
        EXPECT_FALSE(Data::Constant::IsArenaMode);
    }
}

// The arena flashes the battle scenes' overlay: only what lands on the hero, a stun on the hard
// layer, a hit on the soft one; what the hero does to the opponent flashes nothing.
TEST_F(ArenaSceneTest, TheOverlayFlashesForTheHeroOnlyTheHardLayerForAStunTheSoftOneForAHit) {
    ArenaScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    DamageOverlayPresenter* overlay = scene->ScenePresenter()->DamageOverlay();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->View(), nullptr);
    EXPECT_TRUE(overlay->IsShowing());
    PlayerActor* hero = scene->LocalPlayer();
    PlayerActor* opponent = scene->OpponentPlayer();
    ASSERT_TRUE(hero && opponent);
    hero->Tagger().AddTag("Player");  // as the game's hero carries it
    // Fires one event, then follows both layers for 40 frames, about 0.67 s, and returns the
    // highest alpha of each. A flash rises and fades, so a single sample could miss it. The window
    // also lets one flash die away before the next measurement, which expects exactly 0 on the
    // other layer.
    const auto peaks = [&](const std::function<void()>& event) {
        event();
        float hard = 0.f, soft = 0.f;
        for (int i = 0; i < 40; ++i) {
            Step(1);
            hard = std::max(hard, overlay->View()->overlayImage->alpha);
            soft = std::max(soft, overlay->View()->overlaySoftImage->alpha);
        }
        return std::pair<float, float>{hard, soft};
    };
    // Announces a hit without striking one, so only the overlay's reaction is tested and not the
    // damage rules.
    const auto hit = [](Character::Actor* attacker, Character::Actor* defender) {
        Damage::DamageSource source;
        const Damage::HitResult result(true, false, false, false, true, false, false, 1.f, Damage::DamageType::PHYSICAL);
        // The argument types are written out because listeners are matched by signature; left to
        // deduction, the source would not be passed as a reference.
        Tallowpine::EventSystem::Messenger::Broadcast<Character::Actor*, Character::Actor*, Damage::DamageSource&, Damage::HitResult>(
            Damage::Events::DamageResult, attacker, defender, source, result);
    };
    // The stun sits on an object of its own and is only announced, so neither fighter is really
    // stunned.
    auto& stun = Host::GameObject::Create("Stun").AddComponent<Status::Stun>();
    stun.Tagger().AddTag("CrowdControl");
    const auto stunned = [&stun](Character::Actor* attacker, Character::Actor* defender) {
        Tallowpine::EventSystem::Messenger::Broadcast<Character::Actor*, Character::Actor*, Status::BaseStatus*>(Status::Events::AddStatus,
                                                                                                              attacker, defender, &stun);
    };
    // The two events the hero causes come first, while nothing has flashed yet, so exact zeros can
    // be expected on both layers.
    EXPECT_EQ(peaks([&] { hit(hero, opponent); }), (std::pair<float, float>{0.f, 0.f}));
    EXPECT_EQ(peaks([&] { stunned(hero, opponent); }), (std::pair<float, float>{0.f, 0.f}));
    // The same helper with the fighters swapped: the second argument is the one who suffers the
    // event, and the overlay goes by that.
    const auto [stunHard, stunSoft] = peaks([&] { stunned(opponent, hero); });
    EXPECT_GT(stunHard, 0.5f);
    EXPECT_FLOAT_EQ(stunSoft, 0.f);
    const auto [hitHard, hitSoft] = peaks([&] { hit(opponent, hero); });
    EXPECT_FLOAT_EQ(hitHard, 0.f);
    EXPECT_GT(hitSoft, 0.5f);
}

TEST_F(ArenaSceneTest, TheTimerRunsInGameTimeStopsWhilePausedAndItsEndIsALoss) {
    ArenaEars ears;
    ears.Listen();
    ArenaScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    Stages::TimerViewPresenter* timer = scene->ScenePresenter()->Timer();
    EXPECT_EQ(timer->View()->_timerMinuteText->text() + ":" + timer->View()->_timerSecondText->text(), "3:00");
    // 60 frames of 1/60 s make one second: 180 - 1 = 179 left and 1 fought.
    Step(60);
    EXPECT_NEAR(scene->Timer(), 179.f, 1e-3f);
    EXPECT_NEAR(scene->PlayTime(), 1.f, 1e-3f);

    Click(timer->View()->_pauseButton);
    EXPECT_EQ(Host::Time::timeScale(), 0.f);
    // Two more seconds of frames at time scale 0 must change neither the time left nor the time
    // fought.
    Step(120);
    EXPECT_NEAR(scene->Timer(), 179.f, 1e-3f);
    EXPECT_NEAR(scene->PlayTime(), 1.f, 1e-3f);
    Click(timer->PauseMenu()->continueButton);
    EXPECT_EQ(Host::Time::timeScale(), 1.f);
    EXPECT_FALSE(timer->PauseMenu()->IsShowing());

    // The time-up found after this frame's checks ends the battle in the next frame, as a loss.
    Step(1, 178.f);
    // The long frame took 178 of the 179 s, so one second is left and the battle goes on.
    EXPECT_FALSE(scene->TimeUp());
    // 1 - 1.5 = -0.5: the timer may end below zero, which is why the check is "at most 0".
    Step(1, 1.5f);
    EXPECT_TRUE(scene->TimeUp());
    EXPECT_LE(scene->Timer(), 0.f);
    // The time is up but the bus has heard nothing yet; the outcome follows in the next frame.
    EXPECT_EQ(ears.heard, std::vector<std::string>{"playarena"});
    Step(1);
    EXPECT_EQ(ears.heard, (std::vector<std::string>{"playarena", "losearena Rival", "EndGame"}));
    // The end of a battle starts in slow motion; the time scale must be back at 1 once the
    // sequence is over.
    EXPECT_EQ(Host::Time::timeScale(), 0.3f);
    // The time fought is frozen when the battle ends, so the end sequence and the result screen
    // don't add to it.
    const float fought = scene->PlayTime();
    Step(600);
    EXPECT_EQ(scene->PlayTime(), fought);
    EXPECT_EQ(Host::Time::timeScale(), 1.f);
    EXPECT_TRUE(StepUntilSent("SendResult=&userID=me&competitorID=foe&victory=0"));
}

TEST_F(ArenaSceneTest, BothDownInOneFrameIsAWinCarryingTheTimeLeftAndTheScreenGetsTheTimeFought) {
    ArenaEars ears;
    ears.Listen();
    // Seeded before Enter, so the scene finds a streak of 2 from its first read on.
    stats["ARENA_WIN_STREAK"] = 2.f;
    ArenaScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    // One long frame puts the clock at a fraction of a second, which makes the rounding below
    // visible.
    Step(1, 40.2f);
    // The hero is brought down first, so the win can't come from the opponent simply having fallen
    // earlier.
    scene->LocalPlayer()->Health().SetCurrentHealth(0.f);
    scene->OpponentPlayer()->Health().SetCurrentHealth(0.f);
    Step(3);
    EXPECT_EQ(ears.heard, (std::vector<std::string>{"playarena", "winare Rival", "EndGame"}));
    EXPECT_NEAR(ears.timeLeft, scene->Timer(), 1e-4f);
    EXPECT_NEAR(ears.timeLeft, 180.f - scene->PlayTime(), 1e-3f);
    Stages::ArenaResultView& view = ResultView(*scene);
    // Part seconds round up: a little over 40.2 s fought is shown as 41s. The same rule turns
    // 179.2 into 180s further down.
    EXPECT_EQ(TextOf(view._battleTimeText), "41s");

    // 1000 against 1000 with a streak of 2: +27 and the opponent kept at the floor of 1000.
    EXPECT_FALSE(scene->ScenePresenter()->Result()->IsShowing());
    // Four seconds are enough after a win; the loss test shows that a defeat takes longer.
    Step(60 * 4);
    ASSERT_TRUE(scene->ScenePresenter()->Result()->IsShowing());
    EXPECT_EQ(TextOf(view.PlayerInfo()->_pointChangeText), "(+27)");
    EXPECT_EQ(TextOf(view.PlayerInfo()->_currentPointText), "1027");
    EXPECT_EQ(TextOf(view.OpponentInfo()->_pointChangeText), "(0)");
    EXPECT_EQ(TextOf(view.OpponentInfo()->_currentPointText), "1000");
    // A change of 0 takes the loser's colour, so the colour follows the outcome and not the sign
    // of the number.
    EXPECT_EQ(view.OpponentInfo()->_pointChangeText->color, view.OpponentInfo()->_rankDownColor);
    EXPECT_EQ(TextOf(view._winStreakText), "3");
    EXPECT_EQ(TextOf(view.PlayerInfo()->_characterLevelText), "Lv 12");
    EXPECT_EQ(TextOf(view.PlayerInfo()->_powerText), "800");
    EXPECT_EQ(stats["ARENA_WIN_STREAK"], 3.f);
    EXPECT_EQ(stats["ARENA_TODAY_WIN"], 1.f);
    EXPECT_TRUE(view.IsAdsButtonShown());
    EXPECT_TRUE(StepUntilSent("SendResult=&userID=me&competitorID=foe&victory=1"));
    // The save is counted by a hook and may come some frames after the screen opens, so it is
    // waited for. The condition asks for exactly one.
    EXPECT_TRUE(StepUntilReal([this] { return saves == 1; }));

    view.SetBattleTimeText(179.2f);
    EXPECT_EQ(TextOf(view._battleTimeText), "180s");
    // Both buttons can be pressed in a row because the hook only notes the request and the scene
    // stays loaded.
    Click(view._arenaButton);
    Click(view._homeButton);
    EXPECT_EQ(menuLoads, (std::vector<std::string>{"arena", "home"}));
}

TEST_F(ArenaSceneTest, ALossShowsTheOpponentsGainResetsTheStreakAndHidesTheAdvert) {
    stats["ARENA_WIN_STREAK"] = 4.f;
    ArenaScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    scene->LocalPlayer()->Health().SetCurrentHealth(0.f);
    Step(5);
    Stages::ArenaResultView& view = ResultView(*scene);
    // Already hidden a few frames after the fall, well before the screen itself appears.
    EXPECT_FALSE(view.IsAdsButtonShown());
    // Shown 3 s after the end sequence's 2 s (the first half second of it in slow motion).
    Step(60 * 4);
    // Four seconds after the fall is still too early for the screen, though the hero's bar has
    // gone. Three more seconds take it past the delay.
    EXPECT_FALSE(scene->ScenePresenter()->Result()->IsShowing());
    EXPECT_FALSE(scene->ScenePresenter()->PlayerBar()->IsShowing());
    Step(60 * 3);
    ASSERT_TRUE(scene->ScenePresenter()->Result()->IsShowing());
    // The hero loses nothing because 1000 is the floor, while the opponent still gains 25 for the
    // win.
    EXPECT_EQ(TextOf(view.PlayerInfo()->_pointChangeText), "(0)");
    EXPECT_EQ(TextOf(view.OpponentInfo()->_pointChangeText), "(+25)");
    EXPECT_EQ(view.OpponentInfo()->_pointChangeText->color, view.OpponentInfo()->_rankUpColor);
    EXPECT_EQ(TextOf(view._winStreakText), "0");
    EXPECT_EQ(stats["ARENA_WIN_STREAK"], 0.f);
    // Uses contains because operator[] would create the entry. Its absence means the win counter
    // was not touched, not even with a 0.
    EXPECT_FALSE(stats.contains("ARENA_TODAY_WIN"));
}

TEST_F(ArenaSceneTest, TheAdvertPaysOnlyTheAdvertThisScreenAskedForAndHidesAtTheDailyLimit) {
    // Set after SetUp, because each TearDown puts the limit back to 0.
    Data::Config::MaxArenaAds = 2;
    auto gems = std::make_shared<GemCounter>();
    {
        ArenaScene* scene = Enter();
        ASSERT_NE(scene, nullptr);
        // Installed once the scene has been entered and before the win, so it is ready when a
        // reward could be paid.
        Hub().LootHandler = std::make_shared<LootHandler>();
        Hub().LootHandler->AddLootProcessor(gems);
        scene->OpponentPlayer()->Health().SetCurrentHealth(0.f);
        Step(60 * 4);
        Stages::ArenaResultPresenter* result = scene->ScenePresenter()->Result();
        ASSERT_TRUE(result->IsShowing());
        ASSERT_TRUE(result->View()->IsAdsButtonShown());
        // Another screen's advert completing pays nothing here.
        adCompleted.Invoke();
        // Two seconds are longer than the delay before a reward popup, so a wrongly accepted
        // completion would have shown by now.
        Step(120);
        EXPECT_TRUE(gems->granted.empty());
        Click(result->View()->_adRewardButton);
        EXPECT_EQ(adsShown, std::vector<std::string>{"ArenaFreeGems"});
        adCompleted.Invoke();
        adCompleted.Invoke();  // a second completion of the same advert pays once
        // The popup comes with a delay: none half a second after the completion, exactly one a
        // second later, although the advert completed twice.
        Step(30);
        EXPECT_EQ(popups, 0);
        Step(60);
        EXPECT_EQ(popups, 1);
        EXPECT_EQ(stats["ARENA_TODAY_ADS_WATCHED"], 1.f);
        // One advert watched is below the limit of 2, yet the button goes: a result screen pays
        // for one advert only.
        EXPECT_FALSE(result->View()->IsAdsButtonShown());
        EXPECT_TRUE(result->View()->reward_box->activeSelf());
        EXPECT_EQ(result->View()->_rewardRoot->childCount(), 1);
    }
    // The second battle begins with the day's count already at the limit, 2 of 2, so the button
    // must stay hidden even after a win.
    TearDown();
    SetUp();
    Data::Config::MaxArenaAds = 2;
    stats["ARENA_TODAY_ADS_WATCHED"] = 2.f;
    ArenaScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    scene->OpponentPlayer()->Health().SetCurrentHealth(0.f);
    Step(60 * 4);
    ASSERT_TRUE(scene->ScenePresenter()->Result()->IsShowing());
    EXPECT_FALSE(scene->ScenePresenter()->Result()->View()->IsAdsButtonShown());
}

TEST_F(ArenaSceneTest, WithdrawingSendsALossAndReopensTheArenaAndWithoutTheWarningNothingIsSent) {
    {
        ArenaScene* scene = Enter();
        ASSERT_NE(scene, nullptr);
        Stages::TimerViewPresenter* timer = scene->ScenePresenter()->Timer();
        Click(timer->View()->_pauseButton);
        // An arena battle can't be replayed, so the shared pause menu hides that button.
        EXPECT_FALSE(timer->PauseMenu()->replayButton->gameObject().activeSelf());
        Click(timer->PauseMenu()->homeButton);
        ASSERT_EQ(dialogTexts.size(), 1u);
        EXPECT_EQ(dialogTexts[0], "Warn_Withdraw");
        // Asking must not leave the battle; only the answer does.
        EXPECT_TRUE(menuLoads.empty());
        ASSERT_TRUE(onNo);
        // Answering no takes the game out of the pause and back into the fight, with no menu
        // requested.
        onNo();
        EXPECT_EQ(Host::Time::timeScale(), 1.f);
        EXPECT_TRUE(menuLoads.empty());
        // Works whether or not the menu is still open, since Click calls the handler directly.
        // This second dialog replaces the stored answers.
        Click(timer->PauseMenu()->homeButton);
        ASSERT_TRUE(onYes);
        onYes();
        EXPECT_EQ(menuLoads, std::vector<std::string>{"arena"});
        EXPECT_TRUE(StepUntilSent("SendResult=&userID=me&competitorID=foe&victory=0"));
    }
    TearDown();
    SetUp();
    // Must follow SetUp, which turns the dialog back on.
    dialogCanShow = false;
    ArenaScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    Stages::TimerViewPresenter* timer = scene->ScenePresenter()->Timer();
    Click(timer->View()->_pauseButton);
    Click(timer->PauseMenu()->homeButton);
    // With no dialog to answer, the button goes back to the arena at once.
    EXPECT_EQ(menuLoads, std::vector<std::string>{"arena"});
    Step(120);
    // Searches for the request's name and not for a full body, so a win and a loss would both be
    // caught.
    for (const auto& seen : server->Requests()) EXPECT_EQ(seen.body.find("SendResult"), std::string::npos) << seen.body;
}

// The road of an arena fight from the scene's entry: the hero on its auto-fight tree and the
// opponent on its own fight in real time until one falls or the 180 s run out; the outcome is
// sent. A second run from the same seed repeats the frames and the events.
TEST_F(ArenaSceneTest, AHeadlessFightOfTheAutoFightingHeroAndTheAIOpponentEndsSendsAndRepeatsFromItsSeed) {
    // One complete battle from a fresh fixture, returned as lines of text. SetUp seeds the random
    // numbers again, which is what makes two calls comparable. If the scene doesn't enter, the
    // trace comes back empty.
    const auto run = [this] {
        TearDown();
        SetUp();
        heroTemplate = "test/ArenaBot";
        // The built-in trees, as the game's data folder holds them.
        const std::filesystem::path trees = HeroStateKit::DataDir() / "trees";
        // Has to happen before Enter, so the trees are there when the fighters are built. The key
        // is the path below the tree folder without its extension and with forward slashes:
        // "a/b.json" is stored under the key for "a/b".
        for (const auto& entry : std::filesystem::recursive_directory_iterator(trees)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            source->Set(Host::BehaviourTrees::TreeFileKey(std::filesystem::relative(entry.path(), trees).replace_extension().generic_string()),
                        text.str());
        }
        ArenaEars ears;
        ears.Listen();
        std::vector<std::string> trace;
        // No buff, so the default boost applies: 60 health times 51 gives each fighter 3060.
        ArenaScene* scene = Enter({}, 60.f, 60.f);
        if (!scene) {
            ADD_FAILURE() << "the arena scene did not enter";
            return trace;
        }
        PlayerActor* hero = scene->LocalPlayer();
        PlayerActor* opponent = scene->OpponentPlayer();
        // The auto-fight: the hero's input goes to its tree, as the auto button does.
        if (auto* tree = hero->GetComponent<Character::BehaviourTreeInput>()) {
            hero->SwitchInputToAI();
            tree->SetActive(true);
        }
        hero->SetEnableAI(true);
        constexpr float kFightDt = 1.f / 30.f;
        // 5700 frames of 1/30 s are 190 s, ten more than the timer allows, so a battle that keeps
        // its clock ends inside the loop.
        for (int frame = 0; frame < 30 * 190 && !scene->EndGame(); ++frame) {
            Host::Engine::Step(kFightDt);
            // One sample per second of game time, with both healths and both positions. Two runs
            // that drift apart show it at the first second that differs.
            if (frame % 30 == 0)
                trace.push_back(std::to_string(Host::Time::frameCount()) + " " + std::to_string(hero->Health().CurrentHealth()) + " " +
                                std::to_string(opponent->Health().CurrentHealth()) + " " +
                                std::to_string(hero->transform().position().x) + " " +
                                std::to_string(opponent->transform().position().x));
        }
        EXPECT_TRUE(scene->EndGame()) << "one falls or the time runs out";
        // One more frame, so the end of the battle can reach the hero's tree before it is read.
        Step(1);
        const bool* endGame = hero->GetComponent<Character::BehaviourTreeInput>()->BehaviorTree()->GetVariableValue<bool>("EndGame");
        // The lookup gives a pointer, so a tree without this variable fails the check and is not
        // read through null.
        EXPECT_TRUE(endGame && *endGame) << "the hero's own tree hears the end";
        trace.push_back("ended at frame " + std::to_string(Host::Time::frameCount()) + " time left " + std::to_string(scene->Timer()));
        for (const std::string& heard : ears.heard) trace.push_back(heard);
        // Entry 0 is "playarena", so the outcome is entry 1. The request must agree with it:
        // "winare" goes with victory=1 and anything else with 0.
        const bool won = !ears.heard.empty() && ears.heard[1].starts_with("winare");
        EXPECT_TRUE(StepUntilSent(std::string("SendResult=&userID=me&competitorID=foe&victory=") + (won ? "1" : "0")));
        return trace;
    };
    const std::vector<std::string> first = run();
    // Two failed entries would give two empty traces, which are equal. Asking for at least three
    // lines keeps that from passing as a repeat.
    ASSERT_GE(first.size(), 3u);
    const std::vector<std::string> second = run();
    EXPECT_EQ(first, second);
    // With BATTLE_LOG set the first run's trace is printed, to follow the fight second by second.
    if (std::getenv("BATTLE_LOG"))
        for (const std::string& line : first) std::printf("%s\n", line.c_str());
}

}  // namespace ArenaSceneTesting
