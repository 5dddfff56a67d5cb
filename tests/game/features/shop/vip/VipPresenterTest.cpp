// The VIP screen over its built-in layout: the page and progress of a player without a rank and of
// one with a rank, paging within the table, the benefit lines with their "new" marks, the reward
// boxes' looks, the daily claim once with its countdown, the rank-up announcement, and the VIP
// information panel.

#include "game/features/shop/vip/VipPresenter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/battle/actors/stats/PlayerStat.h"
#include "game/features/items/LootCreators.h"
#include "game/features/items/LootKinds.h"
#include "game/features/shop/vip/VipManager.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/time/Clock.h"
#include "host/ui/Canvas.h"
#include "tests/game/features/quests/AchievementTestSupport.h"
#include "tests/game/core/HookStubs.h"

namespace Framework {
namespace {

using Data::LootType;
using Tallowpine::Util::DateTime;

// Sets an absolute UTC time on one fixed day, so a later call replaces the earlier time instead of
// adding to it. The countdowns expected below are the distance from here to midnight.
void VipScreenNow(int hour, int minute = 0) {
    using namespace std::chrono;
    const auto when = sys_days(year{2026} / 12 / 28) + hours(hour) + minutes(minute);
    Host::Clock::SetManual(Host::Clock::time_point(duration_cast<Host::Clock::duration>(when.time_since_epoch())));
}

// The scene presenter base is a template over a controller type, so an empty controller and a
// scene with nothing to initialize are enough to host the view.
class VipScreenController : public Host::Behaviour {};
class VipScreenScene : public Tallowpine::UI::BaseScenePresenterOf<VipScreenController> {
protected:
    void Initialize(VipScreenController&) override {}
};

// The benefits are staggered so that the pages differ: auto play starts at rank 2 and the raid
// ticket at rank 3, while stamina grows with each rank. Both daily rewards are currency, which
// matches the one loot creator the fixture registers, and give the daily box two icons.
std::shared_ptr<VipPlayerData> VipScreenRow(int rank, int point) {
    auto row = std::make_shared<VipPlayerData>();
    row->Rank = rank;
    row->Point = point;
    row->InstantRewards = {LootParams(LootType::Currency, "Gem", std::to_string(rank * 10))};
    row->DailyRewards = {LootParams(LootType::Currency, "Gold", "100"), LootParams(LootType::Currency, "Gem", "1")};
    row->StaminaBonus = static_cast<float>(rank);
    row->AutoPlay = rank >= 2;
    row->RaidBonusTicket = rank >= 3 ? 1 : 0;
    return row;
}

class VipPresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        VipScreenNow(10);
        Host::Files::SetDataRoot(std::filesystem::path(RPG_SOURCE_DIR) / "data");
        texts = QuestTest::UseAchievementTexts();
        // These entries carry the placeholders whose numbers the tests read. AutoPlayDesc and
        // RaidBonusTicketDesc get no entry here, and the tests expect the key itself on screen.
        texts->texts["VipRequirement"] = "{0} more for VIP {1}";
        texts->texts["Affix_StaminaCap_Flat"] = "Stamina +{0}";
        texts->texts["Noti_NewVipRank"] = "Now VIP {0}";
        stats = PlayerStat::DefaultPlayerStat();
        for (const char* cap : {"StaminaCap", "InventoryCap", "StorageCap"}) stats->CreateStat(cap, 20.f, 0.f, 1e9f);
        factory.AddLootCreator(std::make_shared<CurrencyLootCreator>());
        // No processor is added to the handler in this fixture, so the tests follow rewards
        // through the QueueLoot service and the manager's cache.
        vip = std::make_unique<VipManager>(std::vector<VipManager::Row>{VipScreenRow(1, 100), VipScreenRow(2, 300), VipScreenRow(3, 600)}, factory,
                                           handler, *stats);
        Tallowpine::EventSystem::Messenger::AddListener("showVip", Host::Callback(*this, &VipPresenterTest::OnShowVip));
    }
    void TearDown() override {
        // Torn down from the user to the used: the presenter works on the manager, and the manager
        // on the stats, which go last with the fixture.
        screen.reset();
        vip.reset();
        Host::Clock::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // Builds the scene under a canvas, puts the view below it and shows the presenter. Showing
    // recalculates the rank, so a test sets its points before calling this, and any rank-up notice
    // is already in `notices` on return.
    VipPresenter& Open() {
        root = &Host::GameObject::CreateWithRect("UIRoot");
        root->AddComponent<Host::UI::Canvas>();
        scene = &root->AddComponent<VipScreenScene>();
        const auto asset = Host::TemplateRegistry::Get("ui/VipView");
        EXPECT_TRUE(asset);
        Host::GameObject& view = Host::Instantiate(*asset, root->transform());
        // VipScreenScene declares its own protected Initialize, which hides the one inherited from
        // the base, so the call has to go through a base reference.
        Tallowpine::UI::BaseScenePresenter& base = *scene;
        base.Initialize(root->AddComponent<VipScreenController>());
        VipScreenServices services;
        services.ShowTopBar = [this](const std::string& title) { titles.push_back(title); };
        services.QueueLoot = [this](const LootPtr& loot) { queued.push_back(loot); };
        services.ShowOk = [this](const std::string& text, std::function<void()> onClose) {
            notices.push_back(text);
            // The close action is kept instead of run, so a test can look at the state while the
            // notice is still open.
            closeNotice = std::move(onClose);
        };
        services.OpenGemShop = [this] { ++gemShops; };
        screen = std::make_shared<VipPresenter>(*scene, view.transform(), *vip, factory, TestHooks::StubUnsetHooks(services));
        scene->AddViewPresenter(screen);
        screen->Show();
        return *screen;
    }
    VipView& View() const { return *screen->View(); }
    // Looks at the button's own active flag and not at its parents'. A missing button counts as
    // not shown.
    static bool Shown(const Host::Handle<Host::UI::Button>& button) { return button && button->gameObject().activeSelf(); }
    static std::vector<std::string> LineTexts(const VipAffixBox& box) {
        std::vector<std::string> out;
        for (const VipAffix* line : box.Lines()) out.push_back(line->text->text() + (line->newIcon->activeSelf() ? " [new]" : ""));
        return out;
    }
    static bool Claimed(const SelectableIconSlot& slot) { return slot.claimedOverlay->activeSelf(); }
    // The disable overlay alone means locked. The claimed overlay takes precedence, so a slot
    // showing both counts as claimed and not as locked.
    static bool Locked(const SelectableIconSlot& slot) { return slot.disableOverlay->activeSelf() && !slot.claimedOverlay->activeSelf(); }

    std::shared_ptr<QuestTest::AchievementTexts> texts;
    std::unique_ptr<PlayerStat> stats;
    LootFactory factory;
    LootHandler handler;
    std::unique_ptr<VipManager> vip;
    Host::GameObject* root = nullptr;
    VipScreenScene* scene = nullptr;
    std::shared_ptr<VipPresenter> screen;
    std::vector<std::string> titles, notices;
    std::vector<LootPtr> queued;
    std::function<void()> closeNotice;
    void OnShowVip() { ++shown; }
    int shown = 0, gemShops = 0;
};

TEST_F(VipPresenterTest, APlayerWithoutARankSeesLevelZeroAndTheLockedRankOnePage) {
    vip->SetVipPoints(40);
    Open();
    EXPECT_EQ(titles, std::vector<std::string>{"VIP"});
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(View().levelText->text(), "Level 0");
    // The first row needs 100 points and the player has 40, which leaves 60.
    EXPECT_EQ(View().requirementText->text(), "60 more for VIP 1");
    EXPECT_EQ(View().progressBar->_valueText->text(), "40/100");
    // Rank 0 has no row to show, so the page opens on rank 1, where its rewards are locked.
    EXPECT_EQ(screen->showingRank(), 1);
    EXPECT_EQ(View().affixBox->title->text(), "Level 1");
    EXPECT_FALSE(Shown(View().claimButton));
    EXPECT_FALSE(Shown(View().previousButton));
    EXPECT_TRUE(Shown(View().nextButton));
    for (const SelectableIconSlot* slot : View().instantBox->Icons()) EXPECT_TRUE(Locked(*slot));
    ASSERT_EQ(View().dailyBox->Icons().size(), 2u);
    for (const SelectableIconSlot* slot : View().dailyBox->Icons()) EXPECT_TRUE(Locked(*slot));
}

TEST_F(VipPresenterTest, PagesStayWithinTheTableAndMarkTheLinesARankAdds) {
    vip->SetVipPoints(350);
    Open();
    EXPECT_EQ(vip->CurrentRank(), 2);  // recalculated on showing
    EXPECT_EQ(View().levelText->text(), "Level 2");
    EXPECT_EQ(screen->showingRank(), 2);
    EXPECT_EQ(LineTexts(*View().affixBox), (std::vector<std::string>{"<color=#E38514>AutoPlayDesc</color> [new]", "Stamina +2"}));
    EXPECT_TRUE(Shown(View().claimButton));
    EXPECT_EQ(View().instantBox->title->text(), "VIP 2 InstantReward");
    // Reaching rank 2 has already paid its instant rewards, so there is nothing left to collect
    // here.
    for (const SelectableIconSlot* slot : View().instantBox->Icons()) EXPECT_TRUE(Claimed(*slot));

    View().nextButton->onClick.Invoke();
    // Page 3 is the last row and also above the player's rank of 2, so both the next button and
    // the claim button go away and the daily rewards are locked.
    EXPECT_EQ(screen->showingRank(), 3);
    EXPECT_FALSE(Shown(View().nextButton));
    EXPECT_FALSE(Shown(View().claimButton));
    EXPECT_EQ(LineTexts(*View().affixBox), (std::vector<std::string>{"<color=#E38514>AutoPlayDesc</color> [new]", "RaidBonusTicketDesc", "Stamina +3"}));
    for (const SelectableIconSlot* slot : View().dailyBox->Icons()) EXPECT_TRUE(Locked(*slot));
    // Pages outside the table are clamped: 9 becomes 3, the last rank, and -2 becomes 1, the
    // first.
    screen->ShowPage(9);
    EXPECT_EQ(screen->showingRank(), 3);
    screen->ShowPage(-2);
    EXPECT_EQ(screen->showingRank(), 1);
    EXPECT_FALSE(Shown(View().previousButton));
    for (const SelectableIconSlot* slot : View().dailyBox->Icons()) EXPECT_TRUE(Claimed(*slot));  // below the rank
}

TEST_F(VipPresenterTest, TheDailyRewardIsClaimedOnceUntilTheNextUtcMidnight) {
    vip->SetVipPoints(120);
    Open();
    // Opening the screen at 10:00 raised the rank to 1 at that very moment. The clock has to move
    // on before the claim opens.
    VipScreenNow(10, 1);  // the rank-up made it claimable from its moment on
    screen->Execute();
    EXPECT_EQ(View().countdownText->text(), "Claim");
    // Draws the boxes again now that the claim is open, as they were first drawn at the moment of
    // the rank-up.
    screen->ShowPage(1);
    for (const SelectableIconSlot* slot : View().dailyBox->Icons()) EXPECT_FALSE(Claimed(*slot));
    View().claimButton->onClick.Invoke();
    EXPECT_EQ(queued.size(), 2u);
    EXPECT_EQ(shown, 2);  // refreshed as when shown
    for (const SelectableIconSlot* slot : View().dailyBox->Icons()) EXPECT_TRUE(Claimed(*slot));
    // From 10:01 to midnight there are 13 hours and 59 minutes.
    EXPECT_EQ(View().countdownText->text(), "13:59:00");
    // A second press on the same day goes through the same button but queues nothing more.
    View().claimButton->onClick.Invoke();
    EXPECT_EQ(queued.size(), 2u);
    VipScreenNow(23, 59);
    // The countdown text is brought up to date by Execute, so it has to run after the clock is
    // moved.
    screen->Execute();
    EXPECT_EQ(View().countdownText->text(), "00:01:00");
}

TEST_F(VipPresenterTest, ARankUpIsAnnouncedAndItsRewardsQueuedWhenTheNoticeCloses) {
    // 700 points take the player from no rank to rank 3 in a single recalculation, so there is one
    // notice, naming the final rank.
    vip->SetVipPoints(700);
    Open();
    EXPECT_EQ(vip->CurrentRank(), 3);
    EXPECT_EQ(notices, std::vector<std::string>{"Now VIP 3"});
    EXPECT_TRUE(queued.empty());
    // Calling an empty std::function throws, so the test stops here if no close action was handed
    // over.
    ASSERT_TRUE(closeNotice);
    closeNotice();
    EXPECT_EQ(queued.size(), 3u);  // the instant rewards of ranks 1 to 3, granted already
    EXPECT_TRUE(vip->CacheVipRewardsForShow.empty());
    // Showing again recalculates too, but the rank is already 3, so no second notice appears.
    screen->Hide();
    screen->Show();
    EXPECT_EQ(notices.size(), 1u);

    View().storeButton->onClick.Invoke();
    EXPECT_EQ(gemShops, 1);
    // Going to the gem shop also closes the VIP screen.
    EXPECT_FALSE(screen->IsShowing());
}

// The information panel over its built-in layout: the description shown, and each action set up
// added to the shop button's (the ones before stay).
TEST_F(VipPresenterTest, TheInfoPanelShowsItsDescriptionAndItsShopButtonRunsEveryActionSetUp) {
    const auto asset = Host::TemplateRegistry::Get("ui/VipDialogInfo");
    ASSERT_TRUE(asset);
    // The panel is created on its own, with no parent, presenter or manager: Setup gives it all it
    // shows and does.
    auto* info = Host::Instantiate(*asset).GetComponent<VipDialogInfo>();
    ASSERT_NE(info, nullptr);
    // All four parts are checked first because the lines below use the description and the button
    // directly.
    ASSERT_TRUE(info->title && info->rankText && info->descriptionText && info->shopButton);
    std::vector<std::string> opened;
    const Host::ListenerToken first =
        info->Setup("Auto play from VIP 2", [&opened] { opened.push_back("first"); });
    EXPECT_EQ(info->descriptionText->text(), "Auto play from VIP 2");
    info->shopButton->onClick.Invoke();
    EXPECT_EQ(opened, std::vector<std::string>{"first"});

    const Host::ListenerToken second = info->Setup("More stamina", [&opened] { opened.push_back("second"); });
    // An empty action still replaces the description but adds nothing to run, so the click below
    // must pass over it.
    const Host::ListenerToken none = info->Setup("Still more", {});
    EXPECT_EQ(info->descriptionText->text(), "Still more");
    // Forgets the first click, so the list shows exactly what one click runs, in the order the
    // actions were set up.
    opened.clear();
    info->shopButton->onClick.Invoke();
    EXPECT_EQ(opened, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace Framework
