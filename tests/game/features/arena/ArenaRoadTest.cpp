// The whole road of an arena fight, headless, as a player takes it on the built-in data and the
// shipped layouts, with the hub the game's own boot builds, against the loopback arena controller:
// the main page's arena button asks for a sign-in, the guest login signs in, the arena button
// again opens the arena screen, which registers the new hero and lists opponents; a fight button
// enters the arena scene, the hero fights the AI opponent on the battle pad until one side falls
// or the time is up, the result screen sends the outcome and its arena button goes back to the
// menu, which reopens the arena screen, whose sign-in shows the server's new points and whose
// community button opens the player group, in the social network's app once installed. A second road
// from the same seed fights the same fight. The same road is taken with the hero on auto-fight,
// its own behaviour tree against the opponent's.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "framework/singletons/SingletonRegistries.h"
#include "framework/ui/LoadingIcon.h"
#include "game/battle/actors/controls/BattleControls.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/core/GameModeManager.h"
#include "game/core/engines/IHealth.h"
#include "game/data/tables/Config.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/arena/ArenaRecords.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MainView.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/arena/ArenaBattlePresenter.h"
#include "game/features/menus/arena/ArenaPlayerList.h"
#include "game/features/menus/arena/ArenaPresenter.h"
#include "game/features/menus/arena/ArenaStatistics.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/scenes/ScriptedPad.h"
#include "game/features/scenes/arena/ArenaResultScreen.h"
#include "game/features/scenes/arena/ArenaScreens.h"
#include "game/features/services/LoginModalDialog.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/hub/scenes/ArenaScene.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/GameScenes.h"
#include "game/hub/startup/StartupSceneController.h"
#include "game/hub/save/Account.h"
#include "host/app/Application.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/platform/Device.h"
#include "host/platform/Platform.h"
#include "host/random/Random.h"
#include "host/save/SaveGameStore.h"
#include "host/time/Time.h"
#include "host/ui/Pointer.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "tests/game/features/arena/ArenaServerFixture.h"
#include "tests/game/hub/RoadKit.h"

namespace ArenaRoadTesting {

namespace fs = std::filesystem;
using namespace Framework;
using Framework::Character::PlayerActor;

constexpr float kRoadFrame = 1.f / 30.f;
constexpr std::int64_t kRoadFrameBound = 30 * 400;
constexpr const char* kDeviceId = "road-device";
constexpr const char* kRivalId = "rival";
// The deployment's player group: its web page and its link in the social network's app.
constexpr const char* kSocialApp = "net.social.app";
constexpr const char* kGroupAddress = "https://social.example/groups/road";
constexpr const char* kGroupAppLink = "social://group/road";

void RoadClick(Host::UI::Button* button) {
    if (button) Host::UI::Pointer::Click(button->gameObject());
}

std::string ServerStateText() {
    return nlohmann::json{{"id", 1},
                          {"AndroidVersion", "1.0"},
                          {"IOSVersion", "1.0"},
                          {"isOpen", "1"},
                          {"isOpenAndroid", "1"},
                          {"timeReopen", "2026-01-12 03:04:05"},
                          {"reason", ""},
                          {"seasonTimeStart", "2025-12-01 00:00:00"},
                          {"seasonTimeEnd", "2026-03-01 00:00:00"},
                          {"currentSeason", 6}}
        .dump();
}

// What one road saw: its steps in order, the fight frame by frame from the scene's entry, and
// what the arena screen showed before and after.
struct Road {
    std::vector<std::string> steps;
    std::vector<std::string> fight;
    std::string failure;
    bool won = false;
    std::string pointsBefore, pointsAfter;
    // The hero's input was its tree through the fight; the opponent's health it took.
    bool heroOnTree = true;
    float rivalHealthLost = 0.f;
};

// Who fights for the hero: the road's scripted touches on the pad, or the hero's own auto-fight.
enum class HeroHands { Pad, AutoFight };
// How the road's fight starts: as the server answers, on an "EnterBattle" reply without the
// opponent's snapshot, or on an arena scene whose loading fails.
enum class FightStart { Served, ReplyWithoutSnapshot, SceneFailsToLoad };

class ArenaRoadTest : public ArenaTesting::ArenaServerTest {
protected:
    void SetUp() override {
        BootTest::ResetToFreshProcess();
        Framework::Save::Account::Save() = {};
        ArenaServerTest::SetUp();
        Host::Files::SetDataRoot(BootTest::BuiltInData());
        Host::SaveGame::SaveStore::SetFolder(folder_ / "saves");
        server_->SetServerState(ServerStateText());
        auto device = std::make_shared<Host::Platform::OfflineDeviceIdentifier>();
        device->identifier = kDeviceId;
        Host::Platform::Set<Host::Platform::IDeviceIdentifier>(device);
        Host::ApplicationSettings app = Host::Application::Settings();
        app.socialAppBundleId = kSocialApp;
        app.groupAddress = kGroupAddress;
        app.groupAppLink = kGroupAppLink;
        Host::Application::Configure(app);
    }
    void TearDown() override {
        Host::Application::Reset();
        ArenaServerTest::TearDown();
        BootTest::EndRoad();
        Framework::Save::Account::Save() = {};
    }

    // The recorded hero the opponents list offers: the local hero's own snapshot under another
    // name, as another player of the same strength would have uploaded it.
    void PutRival(GameSceneManager& hub) {
        const auto own = Arena::ArenaData::CreateFromGameScene(hub);
        Arena::ArenaPlayerCompleteInfo snapshot = *own->completePlayerInfo;
        snapshot.PlayerInfo.PlayerName = "Rival";
        ArenaTesting::ArenaServer::Row row;
        row.shortUserData = Arena::ToSnapshotText(snapshot.PlayerInfo);
        row.userData = Arena::ToSnapshotText(snapshot);
        row.country = "DE";
        server_->PutRow(kRivalId, row);
    }

    Road RunRoad(std::uint32_t seed, HeroHands hands, FightStart start = FightStart::Served);
    // Both roads from one seed: each must reach the arena again, and the second repeat the first.
    Road RunRoadTwice(std::uint32_t seed, HeroHands hands);
};

Road ArenaRoadTest::RunRoad(std::uint32_t seed, HeroHands hands, FightStart start) {
    Road road;
    Host::LogCapture log;
    std::int64_t refusedAt = -1;
    const auto note = [&road](const std::string& text) { road.steps.push_back(text); };
    const auto fail = [&road](const std::string& why) {
        road.failure = fmt::format("[{}] {}", Host::Time::frameCount(), why);
        return road;
    };
    Host::Random::InitState(seed);
    GameScenes::Register();
    GameSceneManager* hub = GameScenes::LoadStartupScene();
    if (!hub) return fail("the start-up scene did not load");

    enum class Phase {
        Boot,
        ToMenu,
        Page,
        SignIn,
        Arena,
        Loading,
        Refused,
        Fight,
        Result,
        Back,
        Again,
        Done
    };
    Phase phase = Phase::Boot;
    Stages::ScriptedPad pad;
    // The auto-fight switch the adventure's battle screen shows; the arena's screen builds none,
    // so the road holds one over the arena's screen for the fight.
    std::shared_ptr<Controls::AutoControlPresenter> autoFight;
    float rivalFullHealth = 0.f;
    std::int64_t enteredAt = -1, waitUntil = -1;
    std::vector<Tallowpine::EventSystem::Subscription> ears;
    while (phase != Phase::Done) {
        if (Host::Time::frameCount() >= kRoadFrameBound) return fail("the road did not end");
        Host::Engine::Step(kRoadFrame);
        // The loopback server answers in wall time: the menu's frames wait for it as a phone's do.
        if (phase != Phase::Fight) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const std::int64_t frame = Host::Time::frameCount();
        if (frame < waitUntil) continue;
        switch (phase) {
            case Phase::Boot: {
                auto* startup = BootTest::Startup();
                if (startup && startup->CurrentStage() == StartupStage::Failed) return fail("start-up stopped: " + startup->FailureMessage());
                if (!startup || !startup->IsReady()) break;
                // A player who has played the tutorial, named the hero and won the stage that
                // opens the arena.
                BootTest::TutorialPlayedAndHeroNamed(*hub);
                hub->UnlockTotalMap(20);
                if (IGameMode* arena = hub->GameModeManager->GetGameMode(GameMode::Arena)) arena->SetUnlock(true);
                PutRival(*hub);
                note("tap");
                startup->ChangeScene();
                phase = Phase::ToMenu;
                break;
            }
            case Phase::ToMenu:
            case Phase::Back: {
                if (!BootTest::MenuPresenter()) break;
                // The menu that comes back after the failed scene, not the one it left.
                if (phase == Phase::Back && start == FightStart::SceneFailsToLoad && !log.ContainsSubstring("failed to load")) break;
                note("menu entered");
                if (phase == Phase::Back && start == FightStart::SceneFailsToLoad) {
                    note("scene failure logged");
                    phase = Phase::Done;
                    break;
                }
                phase = phase == Phase::ToMenu ? Phase::Page : Phase::Again;
                waitUntil = frame + 15;
                break;
            }
            case Phase::Page: {
                auto* scene = BootTest::MenuPresenter();
                if (!scene) return fail("the menu is gone");
                const auto page = scene->MainMenu();
                if (!page || !page->IsShowing() || !page->View() || scene->IsLoadingPanelActive()) break;
                if (!Menus::MainView::IsButtonActive(page->View()->_pvpButton)) return fail("the arena button is off");
                note(Save::Account::IsLogin() ? "main page: Arena" : "main page: Arena, not signed in");
                RoadClick(page->View()->_pvpButton->_button.get());
                phase = Save::Account::IsLogin() ? Phase::Arena : Phase::SignIn;
                waitUntil = frame + 15;
                break;
            }
            case Phase::SignIn: {
                auto* login = Host::FindObjectOfType<LoginModalDialog>();
                if (!login) return fail("the arena button opened no sign-in dialog");
                note("sign-in: Guest");
                RoadClick(login->guestAccount.get());
                if (!Save::Account::IsLogin()) return fail("the guest login did not sign in");
                phase = Phase::Page;
                waitUntil = frame + 15;
                break;
            }
            case Phase::Arena:
            case Phase::Again: {
                // The server hands the newly registered hero the rival as its opponent.
                if (auto me = server_->RowOf(kDeviceId); me && me->competitors.empty()) {
                    me->competitors.push_back(kRivalId);
                    server_->PutRow(kDeviceId, *me);
                }
                auto* scene = BootTest::MenuPresenter();
                if (!scene) return fail("the menu is gone");
                auto arena = scene->GetViewPresenter<Menus::ArenaPresenter>();
                if (!arena || !arena->IsShowing()) break;
                Menus::ArenaStatPresenter& stats = *arena->StatisticsTab();
                Menus::ArenaBattlePresenter& battle = *arena->BattleTab();
                if (stats.Activations() == 0 || !battle.View()) break;
                // The record the sign-in gave the tabs, and what the statistics tab's points label shows.
                const auto record = hub->ArenaManager->GetCharacterArenaData(Data::Constant::CurrentCharacter);
                const std::string points = record ? std::to_string(record->point) : std::string("?");
                Menus::ArenaStatView* statView = stats.StatView();
                Host::UI::RichText* pointLabel =
                    statView && statView->playerPointText ? statView->playerPointText->text.get() : nullptr;
                const std::string shown = pointLabel ? pointLabel->plainText() : std::string("no label");
                if (phase == Phase::Again && start == FightStart::SceneFailsToLoad) {
                    note("arena reopened");
                    if (log.ContainsSubstring("failed to load")) note("scene failure logged");
                    phase = Phase::Done;
                    break;
                }
                if (phase == Phase::Again) {
                    road.pointsAfter = points;
                    note("arena reopened: " + points + " points, label " + shown);
                    // The community button: the group's web page, then its app link once the app is in.
                    Host::HeadlessApplicationPlatform* phone = Host::Application::Headless();
                    if (!phone || !statView) return fail("no headless platform or statistics view");
                    for (int pass = 0; pass < 2; ++pass) {
                        if (pass == 1) phone->installedApps.push_back(kSocialApp);
                        RoadClick(statView->fbGroup.get());
                        const auto& calls = phone->calls();
                        if (calls.empty() ||
                            calls.back().call != Host::HeadlessApplicationPlatform::Call::OpenURL)
                            return fail("the community button opened nothing");
                        note("community: " + calls.back().argument);
                    }
                    phase = Phase::Done;
                    break;
                }
                Menus::ArenaScrollView* list = battle.View()->arenaScrollView.get();
                if (!list || list->rankCells.empty() || !list->rankCells[0] || !list->rankCells[0]->gameObject().activeSelf()) break;
                road.pointsBefore = points;
                note(fmt::format("arena signed in: {} points, label {}, {} opponent(s)", points, shown, list->rankCells.size()));
                if (start == FightStart::SceneFailsToLoad) {
                    // A battle memory without its opponent, as no fight button writes it any more.
                    auto battleMemory = std::make_shared<Arena::ArenaBattleData>();
                    hub->GetShortTermMemory()->Remember<Arena::ArenaBattleData>(battleMemory);
                    hub->LoadSceneTypeAsync(typeid(Stages::ArenaSceneControllerGame));
                    note("arena scene loads without an opponent");
                    phase = Phase::Back;
                    waitUntil = frame + 15;
                    break;
                }
                RoadClick(list->rankCells[0]->battleButton.get());
                note("opponent 1: Fight");
                phase = start == FightStart::ReplyWithoutSnapshot ? Phase::Refused : Phase::Loading;
                break;
            }
            case Phase::Refused: {
                // The menu is never left: no loading screen waits for a scene that cannot start.
                auto* manager = Tallowpine::SceneManagement::BaseSceneManager::Instance();
                if (!manager || !dynamic_cast<MenuSceneController*>(manager->CurrentSceneController()) ||
                    !BootTest::MenuPresenter())
                    return fail("the menu was left for the arena scene");
                if (server_->CountOf("EnterBattle") == 0 || !log.ContainsSubstring("no opponent snapshot"))
                    break;
                if (refusedAt < 0) {
                    refusedAt = frame;
                    note("fight refused, error logged");
                }
                if (frame < refusedAt + 120) break;
                note("still in the menu");
                phase = Phase::Done;
                break;
            }
            case Phase::Loading: {
                // The fight's draws repeat from the seed, whatever the menu and the network drew.
                auto* manager = Tallowpine::SceneManagement::BaseSceneManager::Instance();
                if (manager && dynamic_cast<MenuSceneController*>(manager->CurrentSceneController()) == nullptr && enteredAt < 0) {
                    Host::Random::InitState(seed);
                    enteredAt = 0;
                }
                auto* arenaScene = BootTest::Entered<Stages::ArenaSceneControllerGame>();
                if (!arenaScene) break;
                if (!arenaScene->LocalPlayer() || !arenaScene->OpponentPlayer()) return fail("a fighter is missing");
                enteredAt = frame;
                note("arena scene entered");
                rivalFullHealth = arenaScene->OpponentPlayer()->Health().CurrentHealth();
                if (hands == HeroHands::AutoFight) {
                    Stages::ArenaScenePresenter* screen = arenaScene->ScenePresenter();
                    if (!screen) return fail("the arena scene has no battle screen");
                    autoFight = std::make_shared<Controls::AutoControlPresenter>(
                        *screen, screen->transform(), hub->VipManager, arenaScene->LocalPlayerRef(), hub);
                    autoFight->GiveTreeTheHub = [hub](Framework::Character::BehaviourTreeInput& tree) {
                        tree.SetSceneManagerToTree(*hub);
                    };
                    autoFight->SwitchToAIControl();
                    if (!arenaScene->LocalPlayer()->EnableAI()) return fail("the auto-fight switch left the hero on the pad");
                    note("auto-fight on");
                }
                namespace Bus = Tallowpine::EventSystem;
                ears.emplace_back("acdie", Bus::Callback<Character::Actor*>::Lambda(&road, 1, [&road, enteredAt](Character::Actor* actor) {
                    road.fight.push_back(fmt::format("+{} acdie {}", Host::Time::frameCount() - enteredAt, actor ? actor->gameObject().name() : std::string()));
                }));
                for (const char* name : {"winare", "losearena"})
                    ears.emplace_back(name, Bus::Callback<int, std::string, float>::Lambda(
                                                &road, 2 + static_cast<int>(ears.size()), [&road, enteredAt, name](int, std::string opponent, float left) {
                                                    road.fight.push_back(fmt::format("+{} {} {} {:.2f}", Host::Time::frameCount() - enteredAt,
                                                                                     name, opponent, left));
                                                }));
                phase = Phase::Fight;
                break;
            }
            case Phase::Fight: {
                auto* arenaScene = BootTest::Entered<Stages::ArenaSceneControllerGame>();
                if (!arenaScene) return fail("the arena scene left during the fight");
                PlayerActor* hero = arenaScene->LocalPlayer();
                PlayerActor* rival = arenaScene->OpponentPlayer();
                if (arenaScene->EndGame()) {
                    pad.Release();
                    autoFight.reset();
                    road.rivalHealthLost = rivalFullHealth - rival->Health().CurrentHealth();
                    road.won = rival && rival->IsDead();
                    note(road.won ? "the rival fell" : hero->IsDead() ? "the hero fell" : "the time ran out");
                    road.fight.push_back(fmt::format("+{} ended, {:.2f} s left", frame - enteredAt, arenaScene->Timer()));
                    phase = Phase::Result;
                    break;
                }
                const float heroX = hero->transform().position().x;
                if (hands == HeroHands::Pad)
                    pad.Drive(heroX, Stages::PadGoal{rival->transform().position().x, true}, frame - enteredAt);
                else
                    road.heroOnTree = road.heroOnTree && hero->EnableAI();
                if ((frame - enteredAt) % 30 == 0)
                    road.fight.push_back(fmt::format("+{} hero {:.1f} at {:.2f}, rival {:.1f} at {:.2f}", frame - enteredAt,
                                                     hero->Health().CurrentHealth(), heroX, rival->Health().CurrentHealth(),
                                                     rival->transform().position().x));
                break;
            }
            case Phase::Result: {
                auto* arenaScene = BootTest::Entered<Stages::ArenaSceneControllerGame>();
                Stages::ArenaResultPresenter* result = arenaScene && arenaScene->ScenePresenter() ? arenaScene->ScenePresenter()->Result() : nullptr;
                if (!result || !result->IsShowing() || !result->View()) break;
                if (server_->CountOf("SendResult") == 0) break;
                note("result screen: Arena");
                RoadClick(result->View()->_arenaButton.get());
                phase = Phase::Back;
                break;
            }
            case Phase::Done: break;
        }
    }
    return road;
}

Road ArenaRoadTest::RunRoadTwice(std::uint32_t seed, HeroHands hands) {
    const Road first = RunRoad(seed, hands);
    std::string listed;
    for (const std::string& step : first.steps) listed += "\n  " + step;
    for (const auto& seen : server_->Requests()) listed += "\n  > " + seen.target.substr(0, 80) + " " + seen.body.substr(0, 60);
    if (std::getenv("ROAD_LOG"))
        for (const std::string& line : first.fight) std::printf("%s\n", line.c_str());
    EXPECT_TRUE(first.failure.empty()) << first.failure << listed;
    if (!first.failure.empty()) return first;

    std::vector<std::string> expected{"tap",
                                      "menu entered",
                                      "main page: Arena, not signed in",
                                      "sign-in: Guest",
                                      "main page: Arena",
                                      "arena signed in: 1000 points, label 1000, 1 opponent(s)",
                                      "opponent 1: Fight",
                                      "arena scene entered"};
    if (hands == HeroHands::AutoFight) expected.push_back("auto-fight on");
    const std::size_t outcome = expected.size();
    expected.push_back(first.won ? "the rival fell" : first.steps.at(outcome));
    expected.push_back("result screen: Arena");
    expected.push_back("menu entered");
    expected.push_back(first.won ? "arena reopened: 1015 points, label 1015" : "arena reopened: 985 points, label 985");
    expected.push_back(std::string("community: ") + kGroupAddress);
    expected.push_back(std::string("community: ") + kGroupAppLink);
    EXPECT_EQ(first.steps, expected);
    // The guest's first requests start side by side and share one device secret; the server heard
    // the registration of the new hero, one battle and its outcome.
    EXPECT_EQ(server_->CountOf("RequestDeviceSecret"), 1);
    EXPECT_EQ(server_->CountOf("NewUserRegistration2"), 1);
    EXPECT_EQ(server_->CountOf("EnterBattle"), 1);
    EXPECT_EQ(server_->CountOf("SendResult"), 1);
    const auto row = server_->RowOf(kDeviceId);
    EXPECT_TRUE(row.has_value());
    if (row) {
        EXPECT_EQ(row->battleCount, 1);
        EXPECT_EQ(row->winCount, first.won ? 1 : 0);
    }

    TearDown();
    SetUp();
    const Road second = RunRoad(seed, hands);
    std::string again;
    for (const std::string& step : second.steps) again += "\n  " + step;
    EXPECT_TRUE(second.failure.empty()) << second.failure << again;
    EXPECT_EQ(second.fight, first.fight);
    EXPECT_EQ(second.steps, first.steps);
    return first;
}

TEST_F(ArenaRoadTest, FromTheArenaButtonThroughSignInAFightAndItsResultBackToTheArenaWithTheServersNewPoints) {
    RunRoadTwice(71, HeroHands::Pad);
}

TEST_F(ArenaRoadTest, AnEnterBattleReplyWithoutTheOpponentsSnapshotIsRefusedAndTheGameStaysInTheMenu) {
    server_->DropFromEnterBattle("userData");
    const Road road = RunRoad(71, HeroHands::Pad, FightStart::ReplyWithoutSnapshot);
    ASSERT_TRUE(road.failure.empty()) << road.failure;
    ASSERT_GE(road.steps.size(), 3u);
    EXPECT_EQ(road.steps[road.steps.size() - 3], "opponent 1: Fight");
    EXPECT_EQ(road.steps[road.steps.size() - 2], "fight refused, error logged");
    EXPECT_EQ(road.steps.back(), "still in the menu");
    EXPECT_EQ(server_->CountOf("EnterBattle"), 1);
}

TEST_F(ArenaRoadTest, AnArenaSceneWhoseLoadingFailsEndsTheLoadingWithAnErrorAndGoesBackToTheMenu) {
    const Road road = RunRoad(71, HeroHands::Pad, FightStart::SceneFailsToLoad);
    std::string steps;
    for (const std::string& step : road.steps) steps += "\n  " + step;
    ASSERT_TRUE(road.failure.empty()) << road.failure << steps;
    ASSERT_GE(road.steps.size(), 3u);
    EXPECT_EQ(road.steps[road.steps.size() - 3], "arena scene loads without an opponent");
    EXPECT_EQ(road.steps[road.steps.size() - 2], "menu entered");
    EXPECT_EQ(road.steps.back(), "scene failure logged");
}

TEST_F(ArenaRoadTest, TheAutoFightingHeroFightsTheOpponentToAnEndAndTheArenaShowsTheServersNewPoints) {
    const Road road = RunRoadTwice(71, HeroHands::AutoFight);
    ASSERT_TRUE(road.failure.empty());
    EXPECT_TRUE(road.heroOnTree);
    // The tree fought: the opponent's health went down by the hero's hits.
    EXPECT_GT(road.rivalHealthLost, 0.f);
}

}  // namespace ArenaRoadTesting
