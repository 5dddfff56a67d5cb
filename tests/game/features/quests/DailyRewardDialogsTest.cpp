// The login calendar's dialogs: the selected day and the slot states, the stretched effect on
// every seventh day, OK and doubled claims with the ad asked for here only, the month's seed for
// random previews, the countdown, the small confirmation and the one-tap variant's single double.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/items/LootKinds.h"
#include "game/features/quests/DailyRewardDialogs.h"
#include "game/features/quests/DailyRewardManager.h"
#include "game/features/shop/IAdsManager.h"
#include "host/core/Objects.h"
#include "host/random/Random.h"
#include "host/ui/Canvas.h"
#include "tests/game/features/quests/QuestTestSupport.h"
#include "tests/game/core/HookStubs.h"

namespace QuestTest {
namespace {

using namespace std::chrono;
using Tallowpine::Util::DateTimeExtension;

// Asking for an ad and finishing it are separate steps here. A test can therefore change something
// between the two, or finish an ad that nobody asked for.
class CalendarAds : public Framework::IAdsManager {
public:
    bool ready = true, refuse = false;
    std::vector<std::string> shown;
    void Initialize() override {}
    void Tick(float) override {}
    bool EnableInterstitialAd() const override { return false; }
    void EnableInterstitialAd(bool) override {}
    void Dispose() override {}
    bool IsRewardedAdReady() const override { return ready; }
    // The placement is recorded even when the ad is refused, so shown counts requests and not ads
    // that played.
    bool TryShowRewardedAd(std::string_view placement) override {
        shown.emplace_back(placement);
        return !refuse;
    }
    void Complete() { RewardedAdCompleted.Invoke(); }
};

// Keeps the amount of each stamina grant in order. Each day of the calendar pays a different
// amount, so the list also tells which day was paid.
class CountedLoot : public ILootProcessor {
public:
    Data::LootType LootType() const override { return Data::LootType::Stamina; }
    void ProcessingLoot(const ILoot& loot) override { amounts.push_back(loot.Amount()); }
    std::vector<int> amounts;
};

// A real calendar manager runs under a dialog whose view is built by hand, while the ads, the
// saving and the confirmation are replaced by recorders. A test sets the clock and the taken days,
// makes a dialog with Make, presses its buttons, and finishes the claim through ok_ or x2_.
class DailyRewardDialogsTest : public QuestFixture {
protected:
    void SetUp() override {
        QuestFixture::SetUp();
        factory_.AddLootCreator(Data::LootType::Stamina, [](const LootParams& p) -> LootPtr {
            return std::make_shared<StaminaLoot>(std::stoi(p.Params.at(0)));
        });
        granted_ = std::make_shared<CountedLoot>();
        handler_.AddLootProcessor(granted_);
        // This moment is also the calendar's first day. Its days last 24 hours from here and do
        // not turn at midnight, so day n opens at start_ plus 24 * (n - 1) hours.
        start_ = DateTimeExtension::UtcNow() + hours(10);
        SetNow(start_);
        std::vector<std::shared_ptr<DailyRewardRSData>> rows;
        // Day n pays 100 + n stamina, so a grant of 102 can only be day 2.
        for (int day = 1; day <= 28; ++day)
            rows.push_back(std::make_shared<DailyRewardRSData>(DailyRewardRSData{
                .Id = "d" + std::to_string(day), .Day = day, .LootParam = {{Data::LootType::Stamina, std::to_string(100 + day)}}}));
        // The same rows are passed for both lists of the calendar.
        calendar_ = std::make_unique<DailyRewardManager>(handler_, TestHooks::StubUnsetHooks(QuestServices{}), factory_, rows, rows);
        // The first day is set before InitData, so the calendar is initialised with the day the
        // tests count from.
        calendar_->firstDay = DateTimeExtension::UtcNow();
        calendar_->InitData();
        Tallowpine::EventSystem::Messenger::AddListener(
            "ad_reward_claim", Host::Callback<std::string, std::string>::Lambda(this, 0, [this](std::string, std::string product) {
                claims_.push_back(product);
            }));
    }
    // The listener added in SetUp captures this fixture, so the messenger is cleared before the
    // fixture goes away.
    void TearDown() override {
        calendar_.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        QuestFixture::TearDown();
    }
    static Host::GameObject& Child(Host::GameObject& parent, const std::string& name) {
        return Host::GameObject::CreateWithRect(name, &parent.transform());
    }
    // The calendar view with its 28 slots, under a dialog of the given variant.
    template <class Dialog>
    Dialog& Make() {
        Host::GameObject& object = Host::GameObject::CreateWithRect("Calendar");
        // The object stays inactive until the view, its slots and the dialog are connected, so
        // that nothing run on activation meets a field that is still empty.
        object.SetActive(false);
        auto& view = object.AddComponent<DailyRewardView>();
        view.closeButton = &Child(object, "Close").AddComponent<Host::UI::Button>();
        view.x2Button = &Child(object, "X2").AddComponent<Host::UI::Button>();
        view.todayEffect = &Child(object, "Today").transform();
        view.waitNextDayTime = &Child(object, "Wait").AddComponent<Host::UI::Text>();
        view.highlightGraphic = &Child(object, "Highlight");
        Host::GameObject& slots = Child(object, "Slots");
        view.slotRoot = &slots.transform();
        // The slots are created in day order under the slot root, each with its own parts.
        for (int day = 1; day <= 28; ++day) {
            Host::GameObject& s = Child(slots, "Day" + std::to_string(day));
            auto& slot = s.AddComponent<DailyRewardSlot>();
            slot.tickImage = &Child(s, "Tick").AddComponent<Host::UI::Image>();
            slot.claimButton = &Child(s, "Claim").AddComponent<Host::UI::Button>();
            slot.overlayImage = &Child(s, "Overlay").AddComponent<Host::UI::Image>();
            slot.shinyEffect = &Child(s, "Shine");
            slot.dayText = &Child(s, "DayText").AddComponent<Host::UI::Text>();
            slot.root = &Child(s, "Root").transform();
        }
        auto& dialog = object.AddComponent<Dialog>();
        dialog.view = &view;
        object.SetActive(true);
        DailyRewardDialogServices& services = dialog.Services();
        // The services are cleared first, so the dialog works only with what is set here.
        services = {};
        services.ads = &ads_;
        services.calendar = calendar_.get();
        services.lootHandler = &handler_;
        services.QueueLoot = [this](const LootPtr&) { ++queued_; };
        services.SaveGame = [this] { ++saves_; };
        // No confirmation opens. The loot and the two actions are kept, and the test plays the
        // player by calling ok_ for the plain claim or x2_ for the doubled one.
        services.ShowCollectX2 = [this](const LootPtr& loot, std::function<void()> ok, std::function<void()> x2) {
            confirmLoot_ = loot;
            ok_ = std::move(ok);
            x2_ = std::move(x2);
        };
        TestHooks::StubUnsetHooks(services);
        return dialog;
    }
    // Rewards are indexed from 0, so TakeDays(9) marks days 1 to 9. Calling it again over days
    // already taken changes nothing for them.
    void TakeDays(int count) {
        for (int i = 0; i < count; ++i) calendar_->rewards[static_cast<std::size_t>(i)].SetTaken(true);
    }
    // Each step is 0.05 seconds, so 20 frames make one second.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Host::Engine::Step(0.05f);
    }

    LootFactory factory_;
    LootHandler handler_;
    std::shared_ptr<CountedLoot> granted_;
    std::unique_ptr<DailyRewardManager> calendar_;
    CalendarAds ads_;
    DateTime start_{};
    int queued_ = 0, saves_ = 0;
    LootPtr confirmLoot_;
    // Both are empty until a claim asks for the confirmation, which is why tests check them before
    // the first call.
    std::function<void()> ok_, x2_;
    std::vector<std::string> claims_;
};

TEST_F(DailyRewardDialogsTest, OnDayTenWithNineTakenTheTenthIsSelectedAndTheRestAreEmpty) {
    // Nine full days after the start, 216 hours, is the moment day 10 opens.
    SetNow(start_ + hours(24 * 9));
    TakeDays(9);
    auto& dialog = Make<DailyRewardModalDialogV2>();
    dialog.Show();
    ASSERT_TRUE(dialog.Selected());
    EXPECT_EQ(dialog.Selected()->Day, 10);
    DailyRewardView& view = *dialog.view;
    EXPECT_TRUE(view.x2Button->gameObject().activeSelf());
    EXPECT_TRUE(view.todayEffect->gameObject().activeSelf());
    // The effect is moved under the selected slot's root, so its parent shows which day it marks.
    EXPECT_EQ(view.todayEffect->parent(), view.GetRewardSlot(10)->root.get());
    for (int day = 1; day <= 28; ++day) {
        SCOPED_TRACE(day);
        const DailyRewardSlot& slot = *view.GetRewardSlot(day);
        EXPECT_EQ(slot.IsTaken(), day < 10);
        // Days 11 to 28 are neither taken nor open. The overlay covers them and the taken days
        // alike, leaving only day 10 clear.
        EXPECT_EQ(slot.IsOpen(), day == 10);
        EXPECT_EQ(slot.ShinePlaying(), day == 10);
        EXPECT_EQ(slot.overlayImage->gameObject().activeSelf(), day != 10);
        EXPECT_EQ(slot.dayText->text(), std::to_string(day));
    }
    EXPECT_FLOAT_EQ(view.todayEffect->localScale().x, 1.f);

    TakeDays(10);  // every open day taken: no effect, no double
    // The view does not follow the change by itself here; ResetView selects again. With days 1 to
    // 10 taken and day 11 not open yet, nothing is left to select.
    dialog.ResetView();
    EXPECT_EQ(dialog.Selected(), nullptr);
    EXPECT_FALSE(view.x2Button->gameObject().activeSelf());
    EXPECT_FALSE(view.todayEffect->gameObject().activeSelf());
}

TEST_F(DailyRewardDialogsTest, EverySeventhDayStretchesTheTodayEffect) {
    // Days 6 and 13 are the neighbours that must keep the normal size, while 7, 14, 21 and 28 are
    // stretched.
    for (const int day : {6, 7, 13, 14, 21, 28}) {
        SCOPED_TRACE(day);
        SetNow(start_ + hours(24 * (day - 1)));
        // Every earlier day is taken, and the current one is not, so it is the one selected on
        // each pass over the shared calendar.
        for (auto& reward : calendar_->rewards) reward.SetTaken(reward.Day < day);
        auto& dialog = Make<DailyRewardModalDialogV2>();
        dialog.Show();
        ASSERT_TRUE(dialog.Selected());
        EXPECT_EQ(dialog.Selected()->Day, day);
        EXPECT_FLOAT_EQ(dialog.view->todayEffect->localScale().x, day % 7 == 0 ? DailyRewardView::kDaySevenStretch : 1.f);
        // The next pass makes a whole new calendar view, so this one is removed first.
        Host::Destroy(dialog.gameObject());
    }
}

TEST_F(DailyRewardDialogsTest, OkGrantsOnceAndTheAdTwiceWithOneClaimEventAndAForeignAdNothing) {
    // One day after the start, days 1 and 2 are both open, which leaves one for the plain claim
    // and one for the doubled claim.
    SetNow(start_ + hours(24));
    auto& dialog = Make<DailyRewardModalDialogV2>();
    dialog.Show();
    ads_.Complete();  // an ad nobody here asked for
    EXPECT_TRUE(granted_->amounts.empty());

    // The claim only opens the confirmation, with day 1's 101 stamina. Nothing is granted until
    // ok_ runs.
    dialog.view->GetRewardSlot(1)->claimButton->onClick.Invoke();
    ASSERT_TRUE(ok_);
    EXPECT_EQ(confirmLoot_->Amount(), 101);
    ok_();
    EXPECT_EQ(granted_->amounts, std::vector<int>{101});
    EXPECT_TRUE(calendar_->rewards[0].IsTaken());
    EXPECT_TRUE(claims_.empty());
    EXPECT_EQ(saves_, 0);  // saved when the dialog hides

    dialog.view->x2Button->onClick.Invoke();  // day 2, doubled
    ASSERT_TRUE(x2_);
    // Accepting the double only asks for the ad. The payment waits for its completion.
    x2_();
    EXPECT_EQ(ads_.shown, std::vector<std::string>{"DailyX2Reward"});
    ads_.Complete();
    ads_.Complete();  // another ad's completion pays nothing more
    // Day 1 was paid once and day 2 twice. Each grant is also queued for display, which makes
    // three, but the doubled claim sends a single event.
    EXPECT_EQ(granted_->amounts, (std::vector<int>{101, 102, 102}));
    EXPECT_EQ(queued_, 3);
    EXPECT_EQ(claims_, std::vector<std::string>{"DailyReward"});
    EXPECT_TRUE(calendar_->rewards[1].IsTaken());

    dialog.Hide();
    // One save on hiding covers both claims.
    EXPECT_EQ(saves_, 1);
}

TEST_F(DailyRewardDialogsTest, ARefusedAdOrALateOneNeverPaysADayAgain) {
    SetNow(start_ + hours(24));
    auto& dialog = Make<DailyRewardModalDialogV2>();
    dialog.Show();
    // The argument is an index, so 0 is day 1.
    dialog.ClaimReward(0);
    ads_.refuse = true;
    x2_();
    // The refused request must leave nothing pending, or this completion would pay for an ad that
    // was not shown.
    ads_.Complete();
    EXPECT_TRUE(granted_->amounts.empty());
    EXPECT_FALSE(calendar_->rewards[0].IsTaken());

    ads_.refuse = false;
    dialog.ClaimReward(0);
    x2_();
    // The day is taken after the ad was accepted but before it ends. The completion therefore has
    // to check the day again instead of trusting the check made at the claim.
    calendar_->rewards[0].SetTaken(true);  // taken meanwhile
    ads_.Complete();
    EXPECT_TRUE(granted_->amounts.empty());
    EXPECT_TRUE(claims_.empty());
    dialog.ClaimReward(0);  // a taken day opens nothing
    // The two requests are the refused one and the accepted one.
    EXPECT_EQ(ads_.shown.size(), 2u);
}

TEST_F(DailyRewardDialogsTest, OpeningsInOneMonthRollTheSameAndTheGameRollsResumeAfter) {
    Host::Random::InitState(77);
    // One roll is drawn first, so the state to be restored is in the middle of a sequence and
    // differs from a freshly seeded one.
    Host::Random::value();
    const Host::RandomState before = Host::Random::state();
    std::vector<float> rolls;
    for (int i = 0; i < 2; ++i) {
        auto& dialog = Make<DailyRewardModalDialogV2>();
        dialog.Show();
        // This roll comes from the sequence the open dialog has seeded. Both openings fall in the
        // same month, so they must give the same number.
        rolls.push_back(Host::Random::value());
        dialog.Hide();
        // Hiding puts back the state from before Show, so the roll drawn meanwhile does not move
        // the game's own sequence.
        EXPECT_EQ(Host::Random::state(), before);
    }
    EXPECT_EQ(rolls[0], rolls[1]);
}

TEST_F(DailyRewardDialogsTest, TheCountdownRunsToTheNextDayAndAfterFortyDaysShowsZero) {
    auto& dialog = Make<DailyRewardModalDialogV2>();
    dialog.Show();
    // About two and a half seconds remain before the day turns, and the text drops the fraction
    // and shows 2.
    SetNow(start_ + hours(23) + minutes(59) + milliseconds(57500));  // a frame moves the clock on
    Frames(1);
    EXPECT_EQ(dialog.view->waitNextDayTime->text(), " 00:00:02");
    // Forty days lie beyond the 28 of the calendar, so there is no next day to wait for. The text
    // must stop at zero and not go negative.
    SetNow(start_ + hours(24 * 40));
    Frames(1);
    EXPECT_EQ(dialog.view->waitNextDayTime->text(), " 00:00:00");
}

TEST_F(DailyRewardDialogsTest, TheConfirmationHidesBeforeItsActionAndIsDestroyedOnceHidden) {
    Host::GameObject& object = Host::GameObject::CreateWithRect("Confirm");
    object.SetActive(false);
    auto& confirm = object.AddComponent<CollectDailyRewardsX2>();
    confirm.okBtn = &Child(object, "Ok").AddComponent<Host::UI::Button>();
    confirm.x2Btn = &Child(object, "X2").AddComponent<Host::UI::Button>();
    confirm.canvasGroup = &object.AddComponent<Host::UI::CanvasGroup>();
    object.SetActive(true);
    std::vector<bool> hidingWhenRun;
    // The action notes whether hiding has already begun, which is the order being tested.
    confirm.OnOkReward = [&] { hidingWhenRun.push_back(confirm.isHiding()); };
    confirm.Show();
    confirm.okBtn->onClick.Invoke();
    EXPECT_EQ(hidingWhenRun, std::vector<bool>{true});
    // The handle turns false once the component is destroyed, so it can be checked after the
    // object is gone, when the reference confirm may no longer be used.
    const Host::Handle<CollectDailyRewardsX2> handle(&confirm);
    Frames(20);
    EXPECT_FALSE(handle);
}

TEST_F(DailyRewardDialogsTest, TheOneTapVariantDoublesTodayOncePerCalendarDay) {
    // Two hours into day 1, so the reward of 101 is today's.
    SetNow(start_ + hours(2));
    auto& dialog = Make<DailyRewardModalDialog>();
    dialog.Show();
    EXPECT_TRUE(dialog.view->x2Button->gameObject().activeSelf());
    // In this variant the button asks for the ad directly, with no confirmation between, so the
    // completion can follow at once.
    dialog.view->x2Button->onClick.Invoke();
    ads_.Complete();
    EXPECT_EQ(granted_->amounts, (std::vector<int>{101, 101}));  // the ad's and the slot's claim
    EXPECT_EQ(claims_, std::vector<std::string>{"DailyReward"});
    EXPECT_FALSE(dialog.view->x2Button->gameObject().activeSelf());
    EXPECT_TRUE(calendar_->IsReceiveRewardToday());
    dialog.Hide();
    Frames(20);
    // A new dialog over the same calendar still offers no double, so the fact that it was used
    // must outlive the dialog that used it.
    auto& again = Make<DailyRewardModalDialog>();
    again.Show();
    EXPECT_FALSE(again.view->x2Button->gameObject().activeSelf());
}

}  // namespace
}  // namespace QuestTest
