// The achievements tab: the category chosen on opening and its "new" marks, the ordered series
// list, the cells, the animated rank bar, the tier list, and the banner queue.

#include "framework/ui/BaseScenePresenter.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/LootKinds.h"
#include "game/features/quests/AchievementNotificationDialog.h"
#include "game/features/quests/AchievementScreens.h"
#include "game/features/quests/StatisticDirector.h"
#include "tests/support/BareHub.h"
#include "host/core/Objects.h"
#include "host/prefs/Preferences.h"
#include "host/tween/Tween.h"
#include "host/ui/Canvas.h"
#include "tests/game/data/rows/SheetTestSupport.h"
#include "tests/game/features/quests/AchievementTestSupport.h"
#include "tests/game/core/HookStubs.h"

namespace QuestTest {
namespace {

using Data::AchievementCategory;
using Data::CharacterType;
using Data::LootType;

// Empty because nothing here calls into a controller; the scene presenter template just needs a
// controller type to be bound to.
class TabController : public Host::Behaviour {};
class TabScene : public Tallowpine::UI::BaseScenePresenterOf<TabController> {
protected:
    // Does nothing, since Open() wires the views and the presenter itself.
    void Initialize(TabController&) override {}
};

class AchievementScreensTest : public QuestFixture {
protected:
    // Preferences and statistics are process-wide state, so they are cleared before the trackers
    // are created. The hub must exist before the loot processor and creator can be attached to it,
    // and both must be in place before Build() hands the hub's loot services to the database.
    void SetUp() override {
        QuestFixture::SetUp();
        Host::Preferences::DeleteAll();
        hub_ = MakeBareHub();
        Statistic::Reset();
        texts_ = UseAchievementTexts();
        hub_->LootHandler->AddLootProcessor(std::make_shared<Wallet>(LootType::Currency));
        // The creator ignores its parameters, so every reward in these tests is 5 gems whatever a
        // row's LootParam says.
        hub_->LootFactory->AddLootCreator(LootType::Currency, [](const LootParams&) -> LootPtr { return std::make_shared<CurrencyLoot>(Data::CurrencyType::Gem, 5); });
        // A static that outlives the fixture, hence the return to None in TearDown().
        Data::Constant::CurrentCharacter = CharacterType::Warrior;
        StatisticDirector::NewFloatValueTracker("TOTAL_ACHIEVEMENT_POINTS");
        StatisticDirector::NewFloatValueTracker("KILLS");
    }
    // Tears down in reverse order of dependency: the presenter was given a reference to the
    // database, and the database references to the hub's factories, so each user goes before what
    // it uses.
    void TearDown() override {
        presenter_.reset();
        database_.reset();
        hub_.reset();
        Data::Constant::CurrentCharacter = CharacterType::None;
        Host::Preferences::DeleteAll();
        QuestFixture::TearDown();
    }

    static std::string Row(const std::string& key, const std::string& category, const std::string& required) {
        // The middle literals use the delimiter j because the loot list contains a parenthesis
        // followed by a quote, which would end a plain raw string early.
        return R"({"Id": ")" + key + R"(", "Category": ")" + category + R"(", "TrackerName": "KILLS", "RequiredParams": ")" + required +
               R"j(", "RankRewardPoints": "10,20,30", "LootParam": "(Currency;0;5),(Currency;0;5),(Currency;0;5)", "SeriesNameKey": ")j" + key +
               R"(", "DescKey": "d", "IconName": "i", "Characters": "All"})";
    }
    // Takes comma-separated JSON objects, and an empty string gives an empty table. The tests call
    // it before moving any tracker, so that the series are already tracking when the values
    // change.
    void Build(const std::string& series, const std::string& ranks) {
        sheet_ = Data::RSDAsset("Core",
                                {{"AchievementSeriesData", "Framework.AchievementSeriesData"}, {"AchievementRankData", "Framework.AchievementRankData"}},
                                "{\"AchievementSeriesData\": [" + series + "], \"AchievementRankData\": [" + ranks + "]}");
        // The sheet has to be initialized before the database is built from it. It is a member so
        // that it outlives the database.
        sheet_.Init(RowsTest::MakeSerializer());
        database_ = std::make_unique<AchievementDatabase>(sheet_, *hub_->AffixFactory, *hub_->PlayerData, *hub_->LootFactory,
                                                          *hub_->LootHandler, QuestServices{});
        for (const auto& [key, s] : database_->SeriesAchievement) s->StartSeriesTracking();
    }
    static Host::UI::Text& Label(Host::GameObject& parent, const char* name) {
        return Host::GameObject::CreateWithRect(name, &parent.transform()).AddComponent<Host::UI::Text>();
    }
    static Host::UI::Image& Picture(Host::GameObject& parent, const char* name) {
        return Host::GameObject::CreateWithRect(name, &parent.transform()).AddComponent<Host::UI::Image>();
    }
    // The tab with 7 category buttons, a list of series cells and the rank bar.
    void Open() {
        root_ = &Host::GameObject::CreateWithRect("UIRoot");
        root_->AddComponent<Host::UI::Canvas>();
        scene_ = &root_->AddComponent<TabScene>();
        Host::GameObject& viewObject = Host::GameObject::CreateWithRect("Achievements", &root_->transform());
        viewObject.AddComponent<Host::UI::Canvas>();
        view_ = &viewObject.AddComponent<AchievementView>();
        // The position in this list is the number stored in preferences and passed to
        // SelectCategory(): 0 is Character, 1 Adventure, 2 Challenge, 3 Collection, 4 Blacksmith
        // and 5 Arena.
        for (int i = 0; i < 7; ++i) {
            Host::GameObject& b = Host::GameObject::CreateWithRect("Category", &viewObject.transform());
            view_->categoryButtons.push_back({&b.AddComponent<Host::UI::Button>(), &Host::GameObject::CreateWithRect("New", &b.transform()), {}});
        }
        Host::GameObject& listObject = Host::GameObject::CreateWithRect("List", &viewObject.transform());
        list_ = &listObject.AddComponent<AchievementScrollViews>();
        list_->cellInterval = 0.25f;
        list_->scrollOffset = 0.f;
        // Called by the list when it wants a cell, so the widgets an authored cell would carry are
        // created and wired here. It must be set before Show(), which fills the list.
        list_->cellFactory = [](Host::Transform& container) -> AchievementScrollViews::Cell* {
            Host::GameObject& cellObject = Host::GameObject::CreateWithRect("Cell", &container);
            auto& cell = cellObject.AddComponent<AchievementCell>();
            cell.title = &Label(cellObject, "Title");
            cell.progressText = &Label(cellObject, "Progress");
            cell.progressImage = &Picture(cellObject, "Bar");
            cell.claimRewardButton = &Host::GameObject::CreateWithRect("Claim", &cellObject.transform()).AddComponent<Host::UI::Button>();
            cell.alreadyClaimRewardGO = &Host::GameObject::CreateWithRect("Claimed", &cellObject.transform());
            cell.RewardGO = &Host::GameObject::CreateWithRect("Reward", &cellObject.transform());
            cell.rewardPointSlot = &Label(cellObject, "Points");
            return &cell;
        };
        view_->achievementScrollViews = list_;
        Host::GameObject& rankObject = Host::GameObject::CreateWithRect("Rank", &root_->transform());
        rankObject.AddComponent<Host::UI::Canvas>();
        rank_ = &rankObject.AddComponent<AchievementRankView>();
        rank_->rankTitle = &Label(rankObject, "Title");
        rank_->progressText = &Label(rankObject, "Progress");
        rank_->rankIcon = &Picture(rankObject, "Icon");
        rank_->progressImage = &Picture(rankObject, "Bar");
        Host::GameObject& tierObject = Host::GameObject::CreateWithRect("Tiers", &root_->transform());
        tierObject.AddComponent<Host::UI::Canvas>();
        tiers_ = &tierObject.AddComponent<AchievementRankTierView>();
        // TabScene's own Initialize(TabController&) is protected and hides the inherited overload,
        // so the call has to go through a reference to the base.
        Tallowpine::UI::BaseScenePresenter& base = *scene_;
        base.Initialize(root_->AddComponent<TabController>());
        AchievementScreenServices services;
        // Records each request to show or hide the player figure, in order, so a test can check
        // both the values and how many calls were made.
        services.ShowPlayerFigure = [this](bool shown) { figure_.push_back(shown); };
        presenter_ = std::make_shared<AchievementPresenter>(*scene_, root_->transform(), *database_, TestHooks::StubUnsetHooks(services));
        scene_->AddViewPresenter(presenter_);
        // Showing picks the category and fills the list, so stored preferences and tracker values
        // that should affect the opening must be set before Open() is called.
        presenter_->Show();
    }
    // Reads the titles in the order of the list's cell pool, skipping cells that are not visible,
    // because a pooled cell can keep the title of an item it no longer shows.
    std::vector<std::string> ShownTitles() const {
        std::vector<std::string> titles;
        for (const auto& cell : list_->cells())
            if (auto* c = dynamic_cast<AchievementCell*>(cell.get()); c && c->isVisible()) titles.push_back(c->title->text());
        return titles;
    }
    bool NewMark(int i) const { return view_->categoryButtons[static_cast<std::size_t>(i)].newImage->activeSelf(); }
    // Advances in whole steps of 0.05 seconds until the time is covered, so it rounds up:
    // Frames(0.33f) runs 7 steps, or 0.35 seconds. Tests should leave a margin around the moments
    // they check.
    static void Frames(float seconds) {
        for (float t = 0.f; t < seconds; t += 0.05f) Host::Engine::Step(0.05f);
    }

    BareHubPtr hub_;
    std::shared_ptr<AchievementTexts> texts_;
    Data::RSDAsset sheet_;
    std::unique_ptr<AchievementDatabase> database_;
    // This pointer and the view pointers below refer to objects in the scene and do not own them.
    // Open() replaces them, and after root_ is destroyed they must not be used until it has run
    // again.
    Host::GameObject* root_ = nullptr;
    TabScene* scene_ = nullptr;
    AchievementView* view_ = nullptr;
    AchievementScrollViews* list_ = nullptr;
    AchievementRankView* rank_ = nullptr;
    AchievementRankTierView* tiers_ = nullptr;
    std::shared_ptr<AchievementPresenter> presenter_;
    std::vector<bool> figure_;
};

// For tests that are not about ranks. A full series is worth 10 + 20 + 30 = 60 points, which stays
// under the 100 this rank asks for.
const char* kOneRank = R"({"Id": "R0", "NameKey": "Recruit", "Points": "100"})";

TEST_F(AchievementScreensTest, OpeningSelectsTheHighestCategoryWithAClaimAndMarksEveryOne) {
    Build(Row("Map", "Adventure", "1") + "," + Row("Pit", "Arena", "1") + "," + Row("Hero", "Character", "5"), kOneRank);
    // One kill completes Map and Pit, which need 1, but not Hero, which needs 5. Buttons 1 and 5
    // therefore get a mark and button 0 does not.
    Statistic::AddFloatValueToTracker("KILLS", 1, true);
    // Stores a category with nothing to claim, so that ending up on Arena shows that a waiting
    // claim outranks the stored choice. The new choice is then written back as 5.
    Host::Preferences::SetInt(AchievementView::kCategoryKey, 0);
    Open();
    EXPECT_EQ(view_->selectedCategory, AchievementCategory::Arena);
    EXPECT_TRUE(NewMark(1));
    EXPECT_TRUE(NewMark(5));
    EXPECT_FALSE(NewMark(0));
    EXPECT_EQ(Host::Preferences::GetInt(AchievementView::kCategoryKey), 5);
    // The button of the open category is disabled, so it cannot be selected a second time.
    EXPECT_FALSE(view_->categoryButtons[5].button->interactable());
    EXPECT_EQ(figure_, std::vector<bool>{false});
    presenter_->Hide();
    EXPECT_EQ(figure_, (std::vector<bool>{false, true}));
}

// No kills are added, so no claim overrides the stored value. 3 selects Collection even though it
// has no rows, while 9 is beyond the seven buttons and falls back to button 0.
TEST_F(AchievementScreensTest, AStoredCategoryIsKeptAndOneOutOfRangeSelectsTheFirstButton) {
    Build(Row("Hero", "Character", "5"), kOneRank);
    for (const auto& [stored, selected] : {std::pair{3, AchievementCategory::Collection}, std::pair{9, AchievementCategory::Character}}) {
        Host::Preferences::SetInt(AchievementView::kCategoryKey, stored);
        Open();
        EXPECT_EQ(view_->selectedCategory, selected) << stored;
        presenter_->Hide();
        Host::Destroy(*root_);
        // Runs a frame of no length so that the destroyed root is really gone before the next
        // round opens another tab.
        Host::Engine::Step(0.f);
    }
}

// The rows are listed as Done, Going, Claim, the reverse of the expected order, so the check fails
// if the list merely keeps the sheet's order. After one kill Claim has a tier waiting, Going
// stands at 1 of 9, and Done has been claimed in full.
TEST_F(AchievementScreensTest, TheListShowsClaimsFirstAndJumpsOnlyWhenShort) {
    Build(Row("Done", "Challenge", "1") + "," + Row("Going", "Challenge", "9") + "," + Row("Claim", "Challenge", "1,2") + "," +
              Row("Few", "Blacksmith", "9") + "," + Row("Fewer", "Blacksmith", "9"),
          kOneRank);
    Statistic::AddFloatValueToTracker("KILLS", 1, true);
    // Claimed before opening, otherwise Done would also have a reward waiting and would not sort
    // last.
    ASSERT_TRUE(database_->SeriesAchievement.Find("Done")->TryGetAchievementRewards());
    Host::Preferences::SetInt(AchievementView::kCategoryKey, 2);
    Open();
    ASSERT_EQ(view_->selectedCategory, AchievementCategory::Challenge);
    EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"Claim I", "Going I", "Done I"}));
    view_->SelectCategory(4);
    EXPECT_EQ(list_->items().size(), 2u);
    // SelectCategory snaps to the top after the jump; the jump is what the update alone leaves.
    list_->UpdateData(database_->GetCategory(AchievementCategory::Blacksmith), {}, {});
    EXPECT_FLOAT_EQ(list_->currentPosition(), 3.f);
    // Puts the position back to 0 so that the next check cannot pass or fail on what the two-item
    // list left behind. Two items moved it to 3; three items leave it alone.
    list_->SetPosition(0.f);
    list_->UpdateData(database_->GetCategory(AchievementCategory::Challenge), {}, {});
    EXPECT_FLOAT_EQ(list_->currentPosition(), 0.f);
}

// Walks one cell through its whole life: two claims waiting, one tier in progress, then everything
// claimed. The same cell pointer is used throughout, since claiming refreshes the cell in place.
TEST_F(AchievementScreensTest, ACellShowsItsOldestUnclaimedTierAndClaimsIt) {
    Build(Row("Claim", "Challenge", "1,2,3"), kOneRank);
    Statistic::AddFloatValueToTracker("KILLS", 2, true);  // tiers I and II done
    Host::Preferences::SetInt(AchievementView::kCategoryKey, 2);
    Open();
    auto* cell = dynamic_cast<AchievementCell*>(list_->cells().at(0).get());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->title->text(), "Claim I");
    // The text shows the raw count against the displayed tier's requirement, 2 kills of 1, while
    // the bar's fill of 2/1 is capped at 1.
    EXPECT_EQ(cell->progressText->text(), "2/1");
    EXPECT_FLOAT_EQ(cell->progressImage->fillAmount(), 1.f);
    EXPECT_TRUE(cell->claimRewardButton->gameObject().activeSelf());
    EXPECT_EQ(cell->rewardPointSlot->text(), "10 points");
    cell->OnClickClaim();
    EXPECT_EQ(cell->title->text(), "Claim II");
    EXPECT_EQ(cell->rewardPointSlot->text(), "20 points");
    // Claims tier II. Tier III needs 3 kills and there are 2, so the claim button goes away until
    // the next kill.
    cell->OnClickClaim();
    EXPECT_FALSE(cell->claimRewardButton->gameObject().activeSelf());
    Statistic::AddFloatValueToTracker("KILLS", 1, true);  // the cell hears its tracker
    EXPECT_TRUE(cell->claimRewardButton->gameObject().activeSelf());
    // Claims the last tier, after which the claimed mark takes the place of the reward.
    cell->OnClickClaim();
    EXPECT_TRUE(cell->alreadyClaimRewardGO->activeSelf());
    EXPECT_FALSE(cell->RewardGO->activeSelf());
}

TEST_F(AchievementScreensTest, PointsClimbingPastARankAnimateAtThirtyASecondAndShakeOnce) {
    Build("", R"({"Id": "R0", "NameKey": "Recruit", "Points": "100"},{"Id": "R1", "NameKey": "Knight", "Points": "200"})");
    // Set before Open(), so the bar starts at 90 of 100 without an animation.
    Statistic::SetFloatValueToTracker("TOTAL_ACHIEVEMENT_POINTS", 90, false);
    Open();
    EXPECT_EQ(rank_->progressText->text(), "90/100");
    EXPECT_FLOAT_EQ(rank_->progressImage->fillAmount(), 0.9f);
    // Takes the total from 90 to 130. At 30 points a second that lasts 40/30, about 1.33 seconds,
    // and the boundary at 100 is crossed after 10/30, about 0.33 seconds.
    Statistic::AddFloatValueToTracker("TOTAL_ACHIEVEMENT_POINTS", 40, true);
    EXPECT_NEAR(rank_->AnimationSeconds(), 40.f / 30.f, 1e-4f);
    // About 0.7 seconds in, the bar stands near 111 points: past the boundary, still climbing,
    // with the title not yet back to its normal size.
    Frames(0.7f);
    EXPECT_EQ(rank_->CurrentIndex(), 1);
    EXPECT_EQ(rank_->rankTitle->text(), "Knight II");
    EXPECT_GT(rank_->rankTitle->transform().localScale().x, 1.f);  // shaking
    Frames(1.5f);
    EXPECT_EQ(rank_->CurrentIndex(), 1);  // one boundary, one switch
    // Progress is the full total against the next rank's points, not the part earned since the
    // last rank, so it reads 130/200 and not 30/100.
    EXPECT_EQ(rank_->progressText->text(), "130/200");
    EXPECT_FLOAT_EQ(rank_->rankTitle->transform().localScale().x, 1.f);
}

TEST_F(AchievementScreensTest, TheTierListHighlightsTheRankReached) {
    std::string ranks;
    // Six ranks at 0, 10, 20, 30, 40 and 50 points. The first needs nothing, so it is reached
    // without earning a point.
    for (int i = 0; i < 6; ++i)
        ranks += std::string(i ? "," : "") + R"({"Id": "R)" + std::to_string(i) + R"(", "NameKey": "Rank", "Points": ")" + std::to_string(i * 10) + R"("})";
    Build("", ranks);
    Open();
    Host::GameObject& listObject = Host::GameObject::CreateWithRect("TierList", &tiers_->transform());
    auto& list = listObject.AddComponent<AchievementTierScrollViews>();
    list.cellInterval = 0.2f;
    list.scrollOffset = 0.f;
    list.cellFactory = [](Host::Transform& container) -> AchievementTierScrollViews::Cell* {
        Host::GameObject& cellObject = Host::GameObject::CreateWithRect("Tier", &container);
        auto& cell = cellObject.AddComponent<AchievementTierCell>();
        cell.title = &Label(cellObject, "Title");
        cell.rankText = &Label(cellObject, "Rank");
        cell.highLightImage = &Picture(cellObject, "Glow");
        return &cell;
    };
    // Open() leaves the tier view without a list, so it must be attached before the first click
    // shows the tiers.
    tiers_->scrollViews = &list;
    // Collects the indices of all visible highlighted cells, so a highlight left on a recycled
    // cell would show up as an extra entry.
    auto highlighted = [&list] {
        std::vector<int> at;
        for (const auto& cell : list.cells())
            if (auto* c = dynamic_cast<AchievementTierCell*>(cell.get()); c && c->isVisible() && c->Highlighted()) at.push_back(c->index());
        return at;
    };
    // Opening reached rank 0 (0 points): index 1 shows at once.
    ASSERT_EQ(database_->RankAchievementSeries->CurrentAchievementCheckIndex, 1);
    presenter_->OnClickShowAchievementTier();
    EXPECT_TRUE(tiers_->GetComponent<Host::UI::Canvas>()->enabled());
    EXPECT_FALSE(list.isScrolling());
    EXPECT_EQ(highlighted(), std::vector<int>{1});
    // 25 points reach the ranks at 10 and 20 but not the one at 30, so the index moves from 1 to
    // 3. The second click scrolls there instead of jumping.
    Statistic::AddFloatValueToTracker("TOTAL_ACHIEVEMENT_POINTS", 25, true);  // ranks 1 and 2 too
    presenter_->OnClickShowAchievementTier();
    EXPECT_TRUE(list.isScrolling());
    Frames(1.1f);
    EXPECT_FLOAT_EQ(list.currentPosition(), 3.f);
    EXPECT_EQ(highlighted(), std::vector<int>{3});
}

// Two kills complete both tiers in one call. The first banner starts at once and the second waits,
// which is why the queue count is 1 and not 2.
TEST_F(AchievementScreensTest, TwoCompletionsInOneFrameShowTwoBannersInTurn) {
    Build(Row("Kill", "Challenge", "1,2"), kOneRank);
    AchievementNotificationDialog::RegisterTemplate();
    auto* dialogs = hub_->DialogManager();
    // The template and its data go in before the dialog manager is initialized, and the
    // achievement manager comes last, as it needs the banner to exist.
    dialogs->modalDialogData.push_back(AchievementNotificationDialog::DialogData());
    dialogs->Initialize();
    // Must start before the achievement manager is made, or a warning logged while the banner is
    // being set up would be missed.
    Host::LogCapture log;
    AchievementManager manager(*database_, *dialogs, {});
    AchievementNotificationDialog* banner = manager.Dialog();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(log.ContainsSubstring("DontDestroyOnLoad"));  // kept across scenes
    EXPECT_FALSE(banner->gameObject().activeSelf());
    Statistic::AddFloatValueToTracker("KILLS", 2, true);
    EXPECT_TRUE(banner->gameObject().activeSelf());
    EXPECT_EQ(banner->titleText->text(), "Unlocked Slayer I");
    EXPECT_EQ(AchievementNotificationDialog::QueuedCount(), 1u);
    // 7.66 seconds for one banner plus 0.1 to get past its end. By then the second has left the
    // queue and is playing, so the count is 0 while the playing flag is still set.
    Frames(1.33f + 5.f + 1.33f + 0.1f);
    EXPECT_EQ(AchievementNotificationDialog::QueuedCount(), 0u);
    EXPECT_TRUE(AchievementNotificationDialog::IsPlayingQueue());
    EXPECT_TRUE(banner->gameObject().activeSelf());
    Frames(1.33f + 5.f + 1.33f + 0.1f);
    EXPECT_FALSE(AchievementNotificationDialog::IsPlayingQueue());
    EXPECT_FALSE(banner->gameObject().activeSelf());
}

// Two of three tiers are completed, so one banner is playing and another is queued when the reset
// arrives. Queue and flag are static and would otherwise carry over into whatever runs next.
TEST_F(AchievementScreensTest, AResetTakesTheBannerItsQueueAndItsPlayingFlag) {
    Build(Row("Kill", "Challenge", "1,2,3"), kOneRank);
    AchievementNotificationDialog::RegisterTemplate();
    auto* dialogs = hub_->DialogManager();
    dialogs->modalDialogData.push_back(AchievementNotificationDialog::DialogData());
    dialogs->Initialize();
    AchievementManager manager(*database_, *dialogs, {});
    // A handle rather than a raw pointer, because it can still be tested after the banner has been
    // destroyed.
    const Host::Handle<AchievementNotificationDialog> banner(manager.Dialog());
    Statistic::AddFloatValueToTracker("KILLS", 2, true);
    ASSERT_TRUE(AchievementNotificationDialog::IsPlayingQueue());
    Tallowpine::EventSystem::Messenger::Broadcast("resetgame");
    EXPECT_FALSE(AchievementNotificationDialog::IsPlayingQueue());
    EXPECT_EQ(AchievementNotificationDialog::QueuedCount(), 0u);
    // The queue and flag are cleared during the broadcast itself, but the object is checked after
    // one more frame, when its destruction has been carried out.
    Host::Engine::Step(0.f);
    EXPECT_FALSE(banner);
}

}  // namespace
}  // namespace QuestTest
