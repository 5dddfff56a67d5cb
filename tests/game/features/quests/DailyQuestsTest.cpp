// The daily quests: the day from midnight to midnight UTC, completion, claims, quest points and
// point rewards, the level adjustment, and the load of the day's record.

#include <chrono>

#include <map>

#include "game/core/ServiceLocator.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/LootKinds.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/DailyQuests.h"
#include "tests/support/BareHub.h"
#include "framework/events/Subscription.h"
#include "game/hub/save/FeatureRecords.h"
#include "game/hub/save/RecordOwners.h"
#include "host/time/Clock.h"
#include "tests/game/features/quests/QuestTestSupport.h"
#include "tests/game/core/HookStubs.h"

namespace QuestTest {
namespace {

using namespace std::chrono;
using Data::CurrencyType;
using Data::LootType;
using Tallowpine::EventSystem::Messenger;
using Tallowpine::Util::DateTimeExtension;

// Midnight UTC of the given day plus the offset, counted from the Unix epoch and converted to
// ticks. At(2026y / December / 18, hours(10)) is ten in the morning of the 18th, and without an
// offset it is the start of the day.
DateTime At(year_month_day day, seconds time = seconds(0)) { return DateTime(duration_cast<Tallowpine::Util::Ticks>(sys_days(day).time_since_epoch() + time)); }
// The type goes in as its number and the amount as text, in the order the loot creator in SetUp
// reads them back.
LootParams Currency(CurrencyType type, int amount) { return {LootType::Currency, std::to_string(static_cast<int>(type)), std::to_string(amount)}; }

// Grants currency loot into a journal that also hears "claimQuest", so the order shows.
class Journal : public ILootProcessor {
public:
    Data::LootType LootType() const override { return Data::LootType::Currency; }
    // The cast is unchecked. It holds because this processor answers for currency only, and the
    // currency creator in SetUp makes nothing but CurrencyLoot. The location and product are
    // written only when the loot has a location, so an untagged grant is just "grant 1:7".
    void ProcessingLoot(const ILoot& loot) override {
        const auto& c = static_cast<const CurrencyLoot&>(loot);
        lines.push_back("grant " + std::to_string(static_cast<int>(c.currencyType)) + ":" + std::to_string(c.amount) +
                        (c.LocationId.empty() ? "" : " at " + c.LocationId + "/" + c.ProductId));
    }
    std::vector<std::string> lines;
};

// The quest texts in English.
class QuestTexts : public Tallowpine::Localization::ILocalizationManager {
public:
    // An id without a text comes back unchanged, so a missing entry shows up as its key in the
    // expected string. The transparent comparator lets a string_view be looked up without building
    // a string.
    std::string GetLocalizedString(std::string_view id) const override {
        static const std::map<std::string, std::string, std::less<>> texts{
            {"Noti_QuestComplete", "Done: {0} ({1})"}, {"Q_Kill", "Hunter"}, {"Q_Kill_Desc", "Kill {0} monsters on {1}"}, {"Dif_Normal", "Normal"}};
        const auto it = texts.find(id);
        return it == texts.end() ? std::string(id) : it->second;
    }
    std::string GetLocalizedString(std::string_view id, std::span<const Tallowpine::Util::FormatArg> args) const override {
        return Tallowpine::Util::Format(GetLocalizedString(id), args);
    }
    Tallowpine::Localization::SystemLanguage CurrentLanguage() const override { return Tallowpine::Localization::SystemLanguage::English; }
    void Register(const std::shared_ptr<Tallowpine::Localization::ILocalizable>&) override {}
    void Unregister(const std::shared_ptr<Tallowpine::Localization::ILocalizable>&) override {}
    void SetLanguage(Tallowpine::Localization::SystemLanguage) override {}
    bool SupportLanguage(Tallowpine::Localization::SystemLanguage) const override { return true; }
    void ApplyCurrentLanguage() override {}
    void ClearListeners() override {}
};

// Build makes the point rewards and the quest manager from plain rows and starts the day of 18
// December 2026. Tests then move the clock with SetNow, kill actors or set trackers, and claim.
// Grants and claim events share the journal, so one list shows what was paid and whether it came
// before the announcement.
class DailyQuestsTest : public QuestFixture {
protected:
    void SetUp() override {
        QuestFixture::SetUp();
        hub_ = MakeBareHub();
        Statistic::Reset();  // the bare hub's quest manager goes; this test's registers the daily trackers
        hub_->LootFactory->AddLootCreator(LootType::Currency, [](const LootParams& p) -> LootPtr {
            return std::make_shared<CurrencyLoot>(static_cast<CurrencyType>(std::stoi(p.Params[0])), std::stoi(p.Params[1]));
        });
        journal_ = std::make_shared<Journal>();
        hub_->LootHandler->AddLootProcessor(journal_);
        // The claim event is written into the same list as the grants. Two separate lists could
        // not show which came first.
        claims_ = Tallowpine::EventSystem::Subscription(
            "claimQuest", Host::Callback<DailyQuest*>::Lambda(this, 0, [this](DailyQuest* q) { journal_->lines.push_back("claimQuest " + q->Id()); }),
            true);
        // A level-12 Warrior.
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        // That is 12100 experience, the amount for level 12. The level matters for rewards with a
        // level bonus.
        hub_->PlayerData->ExpHandlers.at(Data::CharacterType::Warrior)->SetAmount(100 * 11 * 11, false);
        // The clock stands inside the day that Build starts, so an Update does not renew the
        // quests until a test moves the time.
        SetNow(At(2026y / December / 18, hours(10)));
    }
    // The manager holds references to the point rewards and to parts of the hub, so it goes first
    // and the hub last.
    void TearDown() override {
        manager_.reset();
        points_.reset();
        hub_.reset();
        QuestFixture::TearDown();
    }

    // Order matters throughout. The point rewards are made before the manager that refers to them.
    // Then the quests are reset, the day is set to run from midnight of the 18th to midnight of
    // the 19th, and tracking starts last, on the quests that the reset left in place.
    void Build(std::vector<DailyQuestData> quests, std::vector<PointRewardData> rewards = {}) {
        std::vector<std::shared_ptr<DailyQuestData>> questRows;
        for (auto& q : quests) questRows.push_back(std::make_shared<DailyQuestData>(std::move(q)));
        std::vector<std::shared_ptr<PointRewardData>> rewardRows;
        for (auto& r : rewards) rewardRows.push_back(std::make_shared<PointRewardData>(std::move(r)));
        QuestServices services;
        services.QueueLoot = [this](const LootPtr& loot) { queued_.push_back(loot); };
        services.ShowNotice = [this](const std::string& text) { notices_.push_back(text); };
        points_ = std::make_unique<PointRewardController>(*hub_->LootFactory, rewardRows);
        manager_ = std::make_unique<DailyQuestManager>(questRows, hub_->PlayerData->AdventureProgression, *points_, *hub_->LootFactory,
                                                       *hub_->LootHandler, TestHooks::StubUnsetHooks(services), *hub_->PlayerData);
        manager_->ResetDailyQuest();
        manager_->ResetTimer(At(2026y / December / 18));
        manager_->StartTrackingQuest();
    }
    // A quest on the monster counter with no loot and no points unless given. The name and the
    // texts stay empty, so a test that checks the notice sets them itself.
    static DailyQuestData KillQuest(std::string id, float target, std::vector<LootParams> loot = {}, int point = 0) {
        return {.Id = std::move(id), .Active = true, .Point = point, .LootParams = std::move(loot), .TrackerKey = "DAILY_KILL_MONSTER",
                .TrackerValue = target};
    }
    // The index counts active quests, not rows, since inactive rows and rows with a bad tracker
    // are left out. An index past the end throws.
    DailyQuest& Quest(std::size_t i) { return *manager_->ActiveQuests().at(i); }

    BareHubPtr hub_;
    std::shared_ptr<Journal> journal_;
    Tallowpine::EventSystem::Subscription claims_;
    std::unique_ptr<PointRewardController> points_;
    std::unique_ptr<DailyQuestManager> manager_;
    std::vector<LootPtr> queued_;
    std::vector<std::string> notices_;
};

TEST_F(DailyQuestsTest, TheDayRenewsOnTheFirstFrameAfterMidnightOnceHoweverLongItWas) {
    Build({KillQuest("kill", 30)});
    Statistic::SetFloatValueToTracker("DAILY_KILL_MONSTER", 12, false);
    // The flag serves as a marker: it stays true as long as the day has not been renewed.
    Quest(0).IsClaim = true;
    // The last second of the day and midnight itself both still belong to the old day. Renewal
    // needs a time strictly after EndDateTime.
    for (const DateTime t : {At(2026y / December / 18, hours(23) + minutes(59) + seconds(59)), At(2026y / December / 19)}) {
        SetNow(t);
        manager_->Update();
        EXPECT_TRUE(Quest(0).IsClaim);
    }
    SetNow(At(2026y / December / 19) + milliseconds(20));
    manager_->Update();
    EXPECT_FALSE(Quest(0).IsClaim);
    EXPECT_EQ(Value("DAILY_KILL_MONSTER"), 0.f);
    // The new day starts at midnight and not at the 20 milliseconds past it when Update ran, so
    // days do not drift with the frame time.
    EXPECT_EQ(manager_->StartDateTime, At(2026y / December / 19));
    EXPECT_EQ(manager_->EndDateTime, At(2026y / December / 20));
    // The new quests track at once.
    Statistic::SetFloatValueToTracker("DAILY_KILL_MONSTER", 30, true);
    EXPECT_EQ(notices_.size(), 1u);

    // Five days are skipped by a single Update. The new day is taken from the clock, not found by
    // adding one day to the old one, so the player does not pass through the missed days.
    SetNow(At(2026y / December / 24, hours(15)));  // the device was off for days
    manager_->Update();
    EXPECT_EQ(manager_->StartDateTime, At(2026y / December / 24));
    EXPECT_EQ(manager_->EndDateTime, At(2026y / December / 25));
}

TEST_F(DailyQuestsTest, TheTargetNotifiesOnceAndAQuestPaysOnce) {
    auto texts = std::make_shared<QuestTexts>();
    // The locator has to exist as a component before a localization manager can be registered with
    // it.
    Host::GameObject::Create("Services").AddComponent<ServiceLocator>();
    ServiceLocator::RegisterLocalizationManager(texts);
    auto quest = KillQuest("kill", 30, {Currency(CurrencyType::Gem, 7)});
    quest.QuestName = "Q_Kill";
    quest.Description = "Q_Kill_Desc";
    Build({quest});
    auto& monster = MakeActor({"Monster"});
    // One death short of the target of 30, so there is neither a notice nor a claim yet.
    for (int i = 0; i < 29; ++i) Die(monster);
    EXPECT_TRUE(notices_.empty());
    EXPECT_FALSE(Quest(0).IsClaimable());
    // The 30th death reaches the target and sends the notice. The 31st is past it and must not
    // send another.
    Die(monster);
    Die(monster);
    // Two formats are nested here: the description takes 30 and Normal, and the result goes into
    // {1} of the notice, after the quest name in {0}.
    EXPECT_EQ(notices_, std::vector<std::string>{"Done: Hunter (Kill 30 monsters on Normal)"});
    EXPECT_TRUE(Quest(0).IsDone);
    EXPECT_TRUE(manager_->HasClaimableQuest());
    manager_->ClaimQuest(Quest(0));
    Host::LogCapture log;
    manager_->ClaimQuest(Quest(0));
    EXPECT_TRUE(log.ContainsSubstring("Already claim this quest kill"));
    // The second claim leaves no line at all, neither a grant nor an event.
    EXPECT_EQ(journal_->lines, (std::vector<std::string>{"grant 1:7", "claimQuest kill"}));
    EXPECT_EQ(queued_.size(), 1u);
    EXPECT_TRUE(Quest(0).IsClaimable());  // still at the target, and claimed
    // IsClaimable looks only at the target, so the manager also has to look at IsClaim. Otherwise
    // a paid quest would still be offered.
    EXPECT_FALSE(manager_->HasClaimableQuest());
}

TEST_F(DailyQuestsTest, PointRewardsReachedByAClaimArePaidBeforeTheClaimIsAnnounced) {
    // The bonus counts once per level: 5 times level 12 is 60, and with the 100 gold that makes
    // 160. The second reward lies beyond what this claim reaches.
    Build({KillQuest("kill", 1, {}, 20)},
          {{.Id = "p20", .Point = 20, .LootParam = Currency(CurrencyType::Gold, 100), .LevelBonus = 5},
           {.Id = "p40", .Point = 40, .LootParam = Currency(CurrencyType::Gold, 1)}});
    std::vector<std::string> rewarded;
    auto heard = manager_->OnReward.Subscribe([&](PointReward& r) { rewarded.push_back(r.Id()); });
    // Starting from 10, the quest's 20 points bring the total to 30, which passes the reward at 20
    // but not the one at 40.
    points_->SetPoint(10);
    manager_->ClaimQuest(Quest(0));
    // 100 gold with bonus 5 for a level-12 player: 160, tagged as the quests' reward.
    EXPECT_EQ(journal_->lines, (std::vector<std::string>{"grant 0:160 at DailyQuest/QuestReward", "claimQuest kill"}));
    EXPECT_EQ(rewarded, std::vector<std::string>{"p20"});
    EXPECT_EQ(manager_->CurrentPoint(), 30);
    // Progress is measured against the highest reward: 30 of 40 points.
    EXPECT_FLOAT_EQ(manager_->CurrentProgress(), 0.75f);
    EXPECT_FALSE(points_->ActivePointRewards()[1]->Receive);

    Host::LogCapture log;
    // A negative amount is logged and dropped, so the total stays at 30.
    points_->AddPoint(-5);
    EXPECT_TRUE(log.Contains("Added point amount cannot be less than zero"));
    EXPECT_EQ(manager_->CurrentPoint(), 30);
}

TEST_F(DailyQuestsTest, ALootTheLevelAdjustmentRefusesIsPaidAsItIs) {
    // The level adjustment refuses the dungeon ticket but accepts gold. Both must still be paid,
    // in row order, and the refusal of the first must not stop the second or the quest's 5 points.
    Build({KillQuest("kill", 1, {Currency(CurrencyType::GoldDungeonTicket, 3), Currency(CurrencyType::Gold, 100)}, 5)});
    Quest(0).IsClaim = false;
    Host::LogCapture log;
    manager_->ClaimQuest(Quest(0));
    EXPECT_TRUE(log.ContainsSubstring("without the level adjustment"));
    EXPECT_EQ(journal_->lines, (std::vector<std::string>{"grant 2:3", "grant 0:100", "claimQuest kill"}));  // no bonus on the row
    EXPECT_EQ(manager_->CurrentPoint(), 5);
}

TEST_F(DailyQuestsTest, ABossThatIsAlsoEliteAndMonsterCountsOnceInEachKillQuest) {
    Build({});
    // Three tags on one actor raise three different counters by one each. The mini elite then
    // raises the elite counter to 2 and leaves the monster counter at 1.
    Die(MakeActor({"Boss", "Elite", "Monster"}));
    Die(MakeActor({"MiniElite"}));
    EXPECT_EQ(Value("DAILY_KILL_BOSS"), 1.f);
    EXPECT_EQ(Value("DAILY_KILL_ELITE"), 2.f);
    EXPECT_EQ(Value("DAILY_KILL_MONSTER"), 1.f);
}

TEST_F(DailyQuestsTest, AQuestOnNoFloatTrackerIsLeftOutWithItsIdAndInactiveRowsAreNoQuests) {
    // The capture starts before Build, because the message is logged while the manager is being
    // made.
    Host::LogCapture log;
    Build({KillQuest("kill", 30),
           {.Id = "typo", .Active = true, .TrackerKey = "DAILY_KILL_MONSTR", .TrackerValue = 1},
           {.Id = "off", .Active = false, .TrackerKey = "DAILY_LOGIN", .TrackerValue = 1}});
    // This is an assertion that stops the test, since the next line reads the first quest.
    ASSERT_EQ(manager_->ActiveQuests().size(), 1u);
    EXPECT_EQ(Quest(0).Id(), "kill");
    EXPECT_TRUE(log.ContainsSubstring("Daily quest typo counts on DAILY_KILL_MONSTR"));
}

TEST_F(DailyQuestsTest, YesterdaysSaveLoadsAsAFreshDay) {
    Build({KillQuest("kill", 30), KillQuest("craft", 2)}, {{.Id = "p20", .Point = 20}, {.Id = "p40", .Point = 40}});
    // Every daily counter gets a value other than 0, so the zeros checked at the end can only come
    // from the reset.
    for (const auto& name : DailyQuestManager::DailyTrackerNames()) Statistic::SetFloatValueToTracker(name, 4, false);  // as saved
    Save::SaveRootVer0 root;
    auto& r = root.DailyQuestSave;
    // The saved day ended at midnight of the 18th and the clock stands at ten that morning, so the
    // record is out of date when it is loaded.
    r.StartQuestTime = DateTimeExtension::ToUniversalBinaryString(At(2026y / December / 17));
    r.EndQuestTime = DateTimeExtension::ToUniversalBinaryString(At(2026y / December / 18));
    r.CurrentPoint = 30;
    r.PointRewards = {{std::string("p20"), true}, {std::string("p40"), false}};
    r.QuestSaves = {{std::string("kill"), true}};
    hub_->pointRewards.reset();
    auto& owners = hub_->RecordOwners();
    // The deleter does nothing, because the fixture's unique_ptr still owns the manager. With a
    // normal deleter it would be destroyed twice.
    std::shared_ptr<DailyQuestManager> shared(manager_.get(), [](DailyQuestManager*) {});
    hub_->DailyQuestManager = shared;
    Save::DailyQuestLoaderVer0().Load(2, root, owners, false);
    // The loan ends right after the load, so the hub keeps no pointer to a manager that TearDown
    // destroys before it.
    hub_->DailyQuestManager.reset();
    // The saved 30 points, the received p20 and the claimed quest are all dropped, and the day
    // ends at the midnight after the current time instead of the saved one.
    EXPECT_EQ(manager_->CurrentPoint(), 0);
    EXPECT_FALSE(Quest(0).IsClaim);
    EXPECT_FALSE(points_->ActivePointRewards()[0]->Receive);
    for (const auto& name : DailyQuestManager::DailyTrackerNames()) EXPECT_EQ(Value(name), 0.f) << name;
    EXPECT_EQ(manager_->EndDateTime, At(2026y / December / 19));
}

}  // namespace
}  // namespace QuestTest
