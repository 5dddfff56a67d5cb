/*
 * Supplies the fixture that runs the real arena presenters against a loopback server with nothing
 * but local state behind them. SetUp logs the player in, fixes the clock, builds the manager and
 * the views, and fills the service hooks with lambdas that read and write the fixture's fields.
 * Open then creates the presenter from those hooks and shows it, which starts the sign-in; tests
 * pump frames until it is done. Server rows and the remembered tab are therefore arranged before
 * Open, while recorded dialogs, saves and loading states are read afterwards. The snapshot and row
 * helpers produce the texts the server stores for each player.
 */
#pragma once
// The arena screen over the loopback arena controller: its views built part by part, an arena
// manager with a small rank table, and the hub's reach replaced by recording fakes (trackers,
// dialogs, saves, the fight's hand-over).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/localization/LocalizationService.h"
#include "framework/ui/BaseScenePresenter.h"
#include "framework/ui/LoadingIcon.h"
#include "framework/ui/TransitionMap.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/items/Loot.h"
#include "game/features/menus/arena/ArenaBattlePresenter.h"
#include "game/features/menus/arena/ArenaPlayerList.h"
#include "game/features/menus/arena/ArenaPresenter.h"
#include "game/features/menus/arena/ArenaPreviewPresenter.h"
#include "game/features/menus/arena/ArenaStatistics.h"
#include "host/time/Clock.h"
#include "host/ui/Canvas.h"
#include "host/ui/Layout.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "tests/game/features/arena/ArenaServerFixture.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include "tests/game/core/HookStubs.h"

namespace ArenaScreenTesting {

using namespace Framework;
using namespace Framework::Menus;
using Arena::ArenaData;
using Arena::ArenaPlayerBasicInfo;
using Arena::ArenaPlayerCompleteInfo;

// An empty controller, there only because the scene base needs a controller type to be initialised
// with.
class ArenaTestController : public Host::Behaviour {};
// The page the arena screen goes back to.
class ArenaHomePage : public Tallowpine::UI::BaseViewPresenter {
public:
    using BaseViewPresenter::BaseViewPresenter;

protected:
    // The page has nothing to build: it only has to be shown before the arena, so that there is
    // somewhere to go back to.
    void AddViews() override {}
    void AddChildren() override {}
};
class ArenaTestScene : public Tallowpine::UI::BaseScenePresenterOf<ArenaTestController> {
protected:
    // The scene creates no presenters of its own; each test adds the one it needs.
    void Initialize(ArenaTestController&) override {}
};

// Creates a named child under the parent and returns the new component on it. The child object
// holds the component, so the reference is only good while that object exists.
template <class T> T& Piece(Host::Transform& parent, const char* name) { return Host::GameObject::CreateWithRect(name, &parent).AddComponent<T>(); }

inline std::string SnapshotText(const std::string& name, int power, std::map<std::string, float> stats = {}) {
    ArenaPlayerCompleteInfo info;
    // The full snapshot says level 12, while PlayerRow's short one says 10. A name shown as
    // "Lv.10" therefore came from the short record.
    info.PlayerInfo = ArenaPlayerBasicInfo{name, "acc", "", 12, power};
    // Without stats the dictionary keeps its default.
    if (!stats.empty()) info.StatGroupSave.StatDictionary = std::move(stats);
    return Arena::ToSnapshotText(info);
}

// A server row carries the player twice, as a short record for lists and as a full snapshot for
// previews and fights. Both get the same power here, so a test that must tell them apart
// overwrites one of them. The default of 1000 points is exactly where Bronze starts in the
// fixture's rank table.
inline ArenaTesting::ArenaServer::Row PlayerRow(const std::string& name, int power, int point = 1000) {
    ArenaTesting::ArenaServer::Row row;
    row.shortUserData = Arena::ToSnapshotText(ArenaPlayerBasicInfo{name, "acc", "", 10, power});
    row.userData = SnapshotText(name, power);
    row.point = point;
    return row;
}

// Builds the server's state as JSON text. The open flags are the strings "1" and "0", not
// booleans, and one argument sets both of them; dates are plain text in year-first order.
inline std::string ServerState(const std::string& androidVersion, bool open, const std::string& seasonEnd,
                               const std::string& reason = "") {
    return nlohmann::json{{"id", 1},
                          {"AndroidVersion", androidVersion},
                          {"IOSVersion", "1.0"},
                          {"isOpen", open ? "1" : "0"},
                          {"isOpenAndroid", open ? "1" : "0"},
                          {"timeReopen", "2026-01-12 03:04:05"},
                          {"reason", reason},
                          {"seasonTimeStart", "2026-01-01 00:00:00"},
                          {"seasonTimeEnd", seasonEnd},
                          {"currentSeason", 6}}
        .dump();
}

class ArenaScreenTest : public ArenaTesting::ArenaServerTest {
protected:
    void SetUp() override {
        ArenaServerTest::SetUp();
        LoginGames("A", "token-a");
        server_->ExpectToken("A", "token-a");
        server_->ExpectToken("B", "token-b");
        // The manual clock starts at midnight on 1 January 2026, so nine days later it is 10
        // January, inside the season that runs from 1 January to 1 February.
        Host::Clock::SetManual(Host::Clock::HeadlessStart() + std::chrono::hours(24 * 9));
        // The server names 1.2.10 and the app reports 1.3, which is newer because 3 is above 2 in
        // the second part, so sign-in isn't stopped by an old version.
        server_->SetServerState(ServerState("1.2.10", true, "2026-02-01 00:00:00"));
        Tallowpine::Localization::LocalizationService::SetCurrent(texts);

        // Two ranks are enough to tell icons apart: 1000 points give Bronze and 1500 give Silver.
        manager = std::make_unique<Arena::ArenaManager>(
            std::vector{std::make_shared<ArenaRankData>(ArenaRankData{.Id = "b", .RankName = ArenaRank::Bronze, .Points = 1000, .IconName = "Bronze"}),
                        std::make_shared<ArenaRankData>(ArenaRankData{.Id = "s", .RankName = ArenaRank::Silver, .Points = 1500, .IconName = "Silver"})},
            std::vector<std::shared_ptr<ArenaDailyReward>>{}, std::vector<std::shared_ptr<ArenaRankRewardData>>{}, lootFactory, lootHandler,
            [this] {
                // The screens' tests look at the cache only; the popup and counters are stubbed.
                Arena::ArenaManagerServices services;
                // The cache lives under the test's own folder, where the tests count its files.
                services.CacheFolder = [this] { return folder_ / "cache"; };
                return TestHooks::StubUnsetHooks(std::move(services));
            }());

        root = &Host::GameObject::CreateWithRect("UIRoot");
        root->AddComponent<Host::UI::Canvas>();
        scene = &root->AddComponent<ArenaTestScene>();
        // The views have to be in place before a presenter is created over them.
        BuildViews(root->transform());
        // The call goes through a base reference because the scene's own Initialize, which is
        // protected and takes the controller type, hides the base's overload.
        Tallowpine::UI::BaseScenePresenter& base = *scene;
        base.Initialize(root->AddComponent<ArenaTestController>());

        services.arenaManager = manager.get();
        services.arenaId = [] { return std::string("A"); };
        services.userName = [] { return std::string("Ann"); };
        services.currentCharacter = [] { return Data::CharacterType::Warrior; };
        // The lambda reads the field each time it is called, so a test may change the power at any
        // moment; the app version works the same way.
        services.playerPower = [this] { return power; };
        services.appVersion = [this] { return version; };
        // Each call makes a new record, so changing one, as StoreRecord does, leaves the others
        // alone.
        services.createOwnRecord = [this] {
            auto record = std::make_shared<ArenaData>();
            record->userId = "A";
            record->basicPlayerInfo = std::make_shared<ArenaPlayerBasicInfo>(ArenaPlayerBasicInfo{"Ann", "acc", "", 12, power});
            record->completePlayerInfo = std::make_shared<ArenaPlayerCompleteInfo>();
            record->completePlayerInfo->PlayerInfo = *record->basicPlayerInfo;
            record->country = Host::RegionInfo::TryCreate("DE");
            return record;
        };
        services.getStatistic = [this](std::string_view name) {
            ++statisticReads[std::string(name)];
            const auto it = stats.find(std::string(name));
            // A statistic that was never set reads as -1, which keeps it apart from one set to 0.
            return it == stats.end() ? -1.f : it->second;
        };
        services.setStatistic = [this](std::string_view name, float value, bool notify) {
            stats[std::string(name)] = value;
            if (notify) notified.push_back(std::string(name));
        };
        // Adding to a missing statistic starts from 0, not from the -1 that reading it gives, so a
        // first report makes the total 1.
        services.addStatistic = [this](std::string_view name, float amount) { stats[std::string(name)] += amount; };
        // Both ways of saving raise the same counter, so a test sees how often the game was saved
        // but not by which way.
        services.save = [this] { ++saves; };
        services.saveAsync = [this] { ++saves; };
        services.showOkDialog = [this](const std::string& text) {
            dialogs.push_back(text);
            return true;
        };
        services.autoHideNotice = [this](const std::string& text) { dialogs.push_back("auto:" + text); };
        services.showYesNo = [this](const std::string& content, const std::string& yes, std::function<void()> onYes) {
            dialogs.push_back("yesno:" + content + "|" + yes);
            // Only the latest question's handler is kept. A test that wants "yes" calls it;
            // leaving it alone stands for no answer.
            pendingYes = std::move(onYes);
        };
        services.toast = [this](const std::string& text) { dialogs.push_back("toast:" + text); };
        services.setLoadingDialog = [this](bool shown) { loadingDialog.push_back(shown); };
        services.setLoadingPanel = [this](bool shown) { loadingPanel.push_back(shown); };
        services.heroOfId = [](std::string_view id) {
            // Any id that contains "witch" belongs to the Witch, such as "B_witch"; every other
            // id, "B" included, is a Warrior.
            return id.find("witch") != std::string_view::npos ? Data::CharacterType::Witch : Data::CharacterType::Warrior;
        };
        services.heroAvatar = [](Data::CharacterType hero) { return "Avatar/" + std::to_string(static_cast<int>(hero)); };
        services.avatarById = [](std::string_view id) { return "AvatarId/" + std::string(id); };
        services.rankIcon = [](std::string_view name) { return "Rank/" + std::string(name); };
        services.countryFlag = [](std::string_view region) { return "Flag/" + std::string(region); };
        services.rememberLocalPlayer = [this] { ++localPlayerMemories; };
        // The load is only counted and reported as successful, so the arena screen's objects are
        // still there to be checked afterwards.
        services.loadArenaScene = [this] {
            ++arenaSceneLoads;
            return true;
        };
    }
    void TearDown() override {
        // A test may end before it has opened the screen, so the presenter can be null here.
        if (presenter) presenter->Hide();
        presenter.reset();
        home.reset();
        Tallowpine::UI::TransitionMap::Reset();
        Tallowpine::Localization::LocalizationService::Reset();
        Host::Clock::Reset();
        // The engine's reset ends the screen's pending requests, which still read the manager.
        ArenaServerTest::TearDown();
        manager.reset();
    }

    void BuildViews(Host::Transform& r) {
        Host::GameObject::CreateWithRect("ArenaView", &r).AddComponent<ArenaView>();
        Host::Transform& battleRoot = Host::GameObject::CreateWithRect("Battle", &r).transform();
        battleView = &battleRoot.gameObject().AddComponent<ArenaBattleView>();
        // Each pair joins the address of a view field with an object name, so one loop body builds
        // the four tabs and stores each in its own field.
        for (auto [slot, name] : {std::pair{&battleView->topRankTabButton, "TopRank"}, std::pair{&battleView->myLeagueTabButton, "League"},
                                  std::pair{&battleView->battleTabButton, "Battle"}, std::pair{&battleView->historyTabButton, "History"}}) {
            auto& tab = Piece<ArenaTabButton>(battleRoot, name);
            tab.button = &tab.gameObject().AddComponent<Host::UI::Button>();
            tab.image = &Piece<Host::UI::Image>(tab.transform(), "Image");
            tab.text = &Piece<Host::UI::Text>(tab.transform(), "Text");
            *slot = &tab;
        }
        auto& loading = Piece<Tallowpine::UI::LoadingTextMeshPro>(battleRoot, "Loading");
        battleView->loadingIcon = &loading;
        auto& list = Piece<ArenaScrollView>(battleRoot, "List");
        list.contentHolder = &Host::GameObject::CreateWithRect("Content", &list.transform()).transform();
        list.layout = &list.contentHolder->gameObject().AddComponent<Host::UI::VerticalLayoutGroup>();
        // The template sits beside the list and not inside its content holder, and it is switched
        // off, so it never shows up as a row itself.
        Host::GameObject& row = Host::GameObject::CreateWithRect("RowTemplate", &battleRoot);
        row.SetActive(false);
        auto& cell = row.AddComponent<ArenaPlayerInfoCell>();
        Host::Transform& rt = row.transform();
        cell.rankBox = &Piece<RankBox>(rt, "RankBox");
        cell.rankBox->text = &Piece<Host::UI::Text>(cell.rankBox->transform(), "Number");
        cell.rankBox->icon = &Piece<Host::UI::Image>(cell.rankBox->transform(), "Icon");
        cell.playerIcon = &Piece<Host::UI::Image>(rt, "Avatar");
        cell.playerCountryFlag = &Piece<Host::UI::Image>(rt, "Flag");
        cell.rankIcon = &Piece<Host::UI::Image>(rt, "RankIcon");
        cell.powerImage = &Piece<Host::UI::Image>(rt, "PowerImage");
        cell.playerName = &Piece<Host::UI::RichText>(rt, "Name");
        cell.powerNumber = &Piece<Host::UI::Text>(rt, "Power");
        cell.battleDate = &Piece<Host::UI::Text>(rt, "Date");
        cell.rankPoint = &Piece<Host::UI::Text>(rt, "Points");
        cell.WonText = &Piece<Host::UI::Text>(rt, "Won");
        cell.LostText = &Piece<Host::UI::Text>(rt, "Lost");
        cell.previewButton = &Piece<Host::UI::Button>(rt, "Preview");
        cell.battleButton = &Piece<Host::UI::Button>(rt, "Fight");
        list.rowTemplate = &row;
        battleView->arenaScrollView = &list;

        Host::Transform& previewRoot = Host::GameObject::CreateWithRect("Preview", &r).transform();
        previewView = &previewRoot.gameObject().AddComponent<ArenaPreviewPlayerView>();
        previewView->playerNameText = &Piece<Host::UI::RichText>(previewRoot, "Name");
        previewView->playerPowerText = &Piece<Host::UI::Text>(previewRoot, "Power");
        previewView->playerIcon = &Piece<Host::UI::Image>(previewRoot, "Avatar");
        previewView->countryIcon = &Piece<Host::UI::Image>(previewRoot, "Flag");
        for (auto [label, name] : {std::pair{&previewView->dmgText, "Dmg"}, std::pair{&previewView->armorText, "Armor"},
                                   std::pair{&previewView->hpText, "Hp"}, std::pair{&previewView->critText, "Crit"}}) {
            auto& l = Piece<Tallowpine::UI::LoadingTextMeshPro>(previewRoot, name);
            l.text = &Piece<Host::UI::RichText>(l.transform(), "Text");
            *label = &l;
        }
        // Seven slots match the name of the field and the count that the built-in layout's test
        // expects.
        for (int i = 0; i < 7; ++i) {
            auto& slot = Piece<ArenaInventorySlot>(previewRoot, "Slot");
            slot.icon = &Piece<Host::UI::Image>(slot.transform(), "Icon");
            slot.inventorySlot = &Host::GameObject::CreateWithRect("Inner", &slot.transform());
            previewView->sevenSlots.emplace_back(&slot);
        }
        previewView->back = &Piece<Host::UI::Button>(previewRoot, "Back");
        // The report button sits on an object of its own, because a sent report hides that whole
        // object.
        previewView->reportGo = &Host::GameObject::CreateWithRect("Report", &previewRoot);
        previewView->reportBtn = &previewView->reportGo->AddComponent<Host::UI::Button>();
    }

    // The screen over the views, registered and shown: its sign-in starts.
    void ShowHome() {
        home = std::make_shared<ArenaHomePage>(*scene, root->transform());
        home->AllowBackTransition();
        // The home page isn't added through the scene as the arena presenter is, so it is
        // initialised by hand before it is shown.
        home->Inititalize();
        home->Show();
    }
    void Open() {
        ShowHome();
        presenter = std::make_shared<ArenaPresenter>(*scene, root->transform(), TestHooks::StubUnsetHooks(services));
        presenter->AllowBackTransition();
        scene->AddViewPresenter(presenter);
        presenter->Show();
    }
    // This and the helpers below that go through the presenter are valid only after Open, since it
    // is null until then.
    ArenaBattlePresenter& Tab() { return *presenter->BattleTab(); }
    ArenaStatPresenter& Stats() { return *presenter->StatisticsTab(); }
    // Sign-in counts as done when the statistics tab has been activated. The result is false if
    // that doesn't happen in time, so callers assert it.
    bool SignedIn() { return PumpUntil([&] { return Stats().Activations() > 0; }); }
    ArenaScrollView& List() { return *battleView->arenaScrollView; }
    ArenaPlayerInfoCell& Row(std::size_t i) { return *List().rankCells[i].get(); }
    // The stored own record of the current hero, power as given.
    void StoreRecord(int storedPower) {
        auto record = services.createOwnRecord();
        // Only the basic info gets the given power; the complete info keeps the fixture's, so the
        // two differ whenever another value is passed.
        record->basicPlayerInfo->Power = storedPower;
        manager->CharacterArenaData[Data::CharacterType::Warrior] = record;
    }
    // The own row is written last, with the opponents' ids in the order given, and it replaces any
    // earlier row of the player. Each id also serves as the name, which is why lists show "Lv.10
    // B". An empty list leaves the player without opponents.
    void PutOpponents(const std::vector<std::pair<std::string, int>>& opponents) {
        ArenaTesting::ArenaServer::Row me = PlayerRow("Ann", power);
        for (const auto& [id, p] : opponents) {
            me.competitors.push_back(id);
            server_->PutRow(id, PlayerRow(id, p));
        }
        server_->PutRow("A", me);
    }
    // The number is a running total of requests for the action, answered ones included, so tests
    // compare it before and after a step.
    int Pending(const std::string& action) { return server_->CountOf(action); }

    // The placeholders are filled by the screen: "LvlAndName" with 10 and "C" gives "Lv.10 C".
    // Recorded dialogs show the finished text for these keys.
    std::shared_ptr<ItemsTest::TableTexts> texts = std::make_shared<ItemsTest::TableTexts>(std::map<std::string, std::string, std::less<>>{
        {"ERR_server_closed", "closed:{0}|{1}"},
        {"ERR_upgrade_new_version", "upgrade:{0}|{1}"},
        {"ERR_fail_register", "register:{0}"},
        {"ERR_server_internal_error", "internal:{0}"},
        {"ERR_banned_user", "banned:{0}|{1}"},
        {"LvlAndName", "Lv.{0} {1}"},
        {"Noti_ReportPlayer", "report {0}?"}});
    // The factory and handler are passed to the manager and are declared before it, so they
    // outlive it.
    LootFactory lootFactory;
    LootHandler lootHandler;
    std::unique_ptr<Arena::ArenaManager> manager;
    Host::GameObject* root = nullptr;
    ArenaTestScene* scene = nullptr;
    ArenaBattleView* battleView = nullptr;
    ArenaPreviewPlayerView* previewView = nullptr;
    ArenaScreenServices services;
    std::shared_ptr<ArenaPresenter> presenter;
    std::shared_ptr<ArenaHomePage> home;

    int power = 800;
    std::string version = "1.3";
    std::map<std::string, float> stats;
    std::map<std::string, int> statisticReads;
    std::vector<std::string> notified, dialogs;
    // Every show and hide is recorded in order, so {true, false} means shown once and then hidden.
    std::vector<bool> loadingDialog, loadingPanel;
    std::function<void()> pendingYes;
    int saves = 0, localPlayerMemories = 0, arenaSceneLoads = 0;
};

}  // namespace ArenaScreenTesting
