/*
 * Counts the player's daily actions on float trackers, turns reached targets into claimable
 * quests, and pays loot and points for the claims. An event raises a tracker, the tracker calls
 * the quests subscribed to it, and a claim adds points, which in turn can reach point rewards and
 * pay those as well. The manager and the point controller share the day's state, and a renewal
 * resets both. On renewal the order matters: old quests are dropped and new ones made, then the
 * trackers go to zero, and only then do the new quests start to listen.
 */
#include "game/features/quests/DailyQuests.h"

#include "game/core/HookWalk.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "game/battle/actors/Actor.h"
#include "game/battle/actors/states/CharacterEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/rows/StageRows.h"
#include "game/features/items/LootLevelAdjustment.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/ChargeMastery.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/quests/StatisticDirector.h"
#include "host/log/Log.h"

namespace Framework::Quests {

using D = StatisticDirector;
using Tallowpine::Util::DateTimeExtension;

// ---- one quest ----

DailyQuest::DailyQuest(std::shared_ptr<DailyQuestData> data) : data_(std::move(data)) {
    // When the lookup finds no float tracker, the pointer stays null and HasTracker is false;
    // ResetDailyQuest drops such a quest.
    Statistic::TryGetTracker(data_->TrackerKey, tracker);
}

const std::string& DailyQuest::Id() const { return data_->Id; }

// Reads the live tracker value rather than IsDone, so a quest can be claimable before anything has
// marked it done. A value equal to the target is enough.
bool DailyQuest::IsClaimable() const { return tracker && tracker->Value() >= data_->TrackerValue; }

void DailyQuest::StartTracking() {
    if (!tracker) return;
    // The handler keeps this pointer, so the quest must stay at one address while it listens. The
    // class cannot be copied, and the manager holds each quest behind its own unique_ptr.
    subscription_ = tracker->OnValueChange.Subscribe([this](float value) { EvaluateCondition(value); });
}

void DailyQuest::EvaluateCondition(float newValue) {
    if (IsDone || newValue < data_->TrackerValue) return;
    // Marked done before OnComplete runs, so a tracker change made inside the callback cannot
    // complete the quest a second time.
    IsDone = true;
    StopTracking();
    if (OnComplete) OnComplete(*this);
}

void DailyQuest::CheckCondition() {
    // OnComplete is not called here, so a quest found complete this way sends no notice, and a
    // later tracker change sends none either.
    if (IsDone || !IsClaimable()) return;
    IsDone = true;
    StopTracking();
}

// ---- quest points ----

const std::string& PointReward::Id() const { return Data->Id; }

PointRewardController::PointRewardController(LootFactory& lootFactory, const std::vector<std::shared_ptr<PointRewardData>>& pointRewardData) {
    // Each reward is allocated on its own because the active list and the event hand out plain
    // pointers and references to it.
    for (const auto& row : pointRewardData)
        _allPointRewards.push_back(std::make_unique<PointReward>(PointReward{row, lootFactory.CreateLoot(row->LootParam), false}));
    // Here the last row sets the maximum, while Reset takes the largest point of all rows. The
    // active list stays empty until Reset, so points added before that reach no reward.
    if (!pointRewardData.empty()) _maxPoint = pointRewardData.back()->Point;
}

void PointRewardController::Reset() {
    _currentPoint = 0;
    _activePointRewards.clear();
    _maxPoint = 0;
    for (const auto& reward : _allPointRewards) {
        reward->Receive = false;
        _activePointRewards.push_back(reward.get());
        _maxPoint = std::max(_maxPoint, reward->Data->Point);
    }
}

void PointRewardController::AddPoint(int point) {
    if (point < 0) {
        Host::Log::Error("Added point amount cannot be less than zero");
        return;
    }
    _currentPoint += point;
    InvokeListeners();
}

void PointRewardController::SetPoint(int point) {
    if (point < 0) {
        Host::Log::Error("Added point amount cannot be less than zero");
        return;
    }
    // Setting the points also fires each active reward that is now reached and not marked as
    // received. Code that restores a saved total must restore the Receive flags first, or those
    // rewards are paid again.
    _currentPoint = point;
    InvokeListeners();
}

void PointRewardController::InvokeListeners() {
    // With rewards at 20, 40 and 60 and a total of 40, the first two fire. Receive is not set here
    // but by the manager's listener, OnReachPoint, and that is what keeps the next call from
    // firing them again.
    for (PointReward* reward : _activePointRewards)
        if (_currentPoint >= reward->Data->Point && !reward->Receive) OnReachReward.Invoke(*reward);
}

// ---- the day's quests ----

const std::vector<std::string>& DailyQuestManager::DailyTrackerNames() {
    static const std::vector<std::string> names{
        "DAILY_BUY_BLACK_MARKET", "DAILY_BUY_SHOP_ITEM",  "DAILY_COLLECT_ITEM",   "DAILY_ENHANCE_ITEM",        "DAILY_KILL_BOSS",
        "DAILY_KILL_ELITE",       "DAILY_KILL_MONSTER",   "DAILY_PLAY_ARENA",     "DAILY_REFORGE_ITEM",        "DAILY_REROLL_ITEM",
        "DAILY_UPGRADE_ITEM_RARITY", "DAILY_COMPLETE_STAGE", "DAILY_WATCH_ADS_REWARD", "DAILY_OPEN_CHEST",   "DAILY_CONSUME_GOLD",
        "DAILY_UPGRADE_SKILL",    "DAILY_SEND_SAVE_GAME", "DAILY_LOGIN",          "DAILY_PLAY_RAID"};
    return names;
}

DailyQuestManager::DailyQuestManager(const std::vector<std::shared_ptr<DailyQuestData>>& dailyQuestDatabase,
                                     Stages::AdventureProgression& progression, PointRewardController& pointController,
                                     LootFactory& lootFactory, LootHandler& lootHandler, QuestServices services,
                                     PlayerData& playerData)
    : _questDatabase(dailyQuestDatabase), _progression(progression), _pointController(pointController), _lootFactory(lootFactory),
      _lootHandler(lootHandler), _services(std::move(services)), _playerData(playerData) {
    RequireHooks(_services, "QuestServices");
    _reachListener = _pointController.OnReachReward.Subscribe([this](PointReward& reward) { OnReachPoint(reward); });
    RegisterDailyTrackers();
}

void DailyQuestManager::RegisterDailyTrackers() {
    using Items::EquipableItem;
    // The second argument is the event name to count, and the template argument is the type the
    // event carries. Both have to match the broadcasting side, so the odd spellings must stay as
    // they are.
    D::CountEventCall<>(D::NewFloatValueTracker("DAILY_BUY_BLACK_MARKET"), "buyBlackMarket");
    D::CountEventCall<>(D::NewFloatValueTracker("DAILY_BUY_SHOP_ITEM"), "buinshop");
    D::CountEventCall<EquipableItem*>(D::NewFloatValueTracker("DAILY_COLLECT_ITEM"), "coiflobag");
    D::CountEventCall<EquipableItem*>(D::NewFloatValueTracker("DAILY_ENHANCE_ITEM"), "enhItem");
    D::CountEventCall<EquipableItem*>(D::NewFloatValueTracker("DAILY_REFORGE_ITEM"), "reforgeItem");
    D::CountEventCall<EquipableItem*>(D::NewFloatValueTracker("DAILY_REROLL_ITEM"), "rerollItem");
    D::CountEventCall<EquipableItem*>(D::NewFloatValueTracker("DAILY_UPGRADE_ITEM_RARITY"), "upgradeItem");
    D::CountEventCall<>(D::NewFloatValueTracker("DAILY_PLAY_ARENA"), "playarena");
    D::CountEventCall<>(D::NewFloatValueTracker("DAILY_COMPLETE_STAGE"), "EndAdventureGame");
    D::CountEventCall<>(D::NewFloatValueTracker("DAILY_WATCH_ADS_REWARD"), "watchAdReward");
    D::CountEventCall<>(D::NewFloatValueTracker("DAILY_OPEN_CHEST"), "FinishShowChestDialog");
    const TrackerPtr goldSpent = D::NewFloatValueTracker("DAILY_CONSUME_GOLD");
    // The bag is walked once, at construction, so a currency added to it later is not watched by
    // this loop.
    for (const auto& currency : _playerData.CurrencyBag.Currencies())
        if (currency->Type == Data::CurrencyType::Gold) D::WatchConsumeResourceValue(goldSpent, *currency);
    const TrackerPtr skills = D::NewFloatValueTracker("DAILY_UPGRADE_SKILL");
    // Two events with different argument types feed one tracker: a weapon skill and a charge skill
    // levelled once each count 2.
    D::CountEventCall<Progression::WeaponSkillRuntime*>(skills, "levelupSkill");
    D::CountEventCall<Progression::ChargeSkillRuntime*>(skills, "leupcharge");
    D::CountEventCall<>(D::NewFloatValueTracker("DAILY_SEND_SAVE_GAME"), "SendServerSaveGame");
    D::CountEventCall<>(D::NewFloatValueTracker("DAILY_LOGIN"), "openGameWithAccount");
    D::CountEventCall<const RaidModeData*>(D::NewFloatValueTracker("DAILY_PLAY_RAID"), "playraid");

    // One listener for the three kill counts, tested boss, elite, monster, each on its own.
    const TrackerPtr boss = D::NewFloatValueTracker("DAILY_KILL_BOSS");
    const TrackerPtr monster = D::NewFloatValueTracker("DAILY_KILL_MONSTER");
    const TrackerPtr elite = D::NewFloatValueTracker("DAILY_KILL_ELITE");
    Tallowpine::EventSystem::Messenger::AddListener(
        Character::Events::ActorDie, Character::ActorDieCallback::Lambda(boss.get(), 0, [boss, monster, elite](Character::Actor* actor) {
            if (!actor) return;
            const auto& tags = actor->Tags();
            if (tags.HasTag("Boss")) boss->AddAmount(1);
            // One test for both tags, so an actor that carries Elite and MiniElite counts once. An
            // actor tagged Boss and Monster raises both of those trackers.
            if (tags.HasTag("Elite") || tags.HasTag("MiniElite")) elite->AddAmount(1);
            if (tags.HasTag("Monster")) monster->AddAmount(1);
        }),
        true);
}

void DailyQuestManager::Update() {
    // At the exact end time this test lets the call through, but RefreshDailyQuestTimer wants a
    // time strictly later, so the renewal then waits for a later frame.
    if (DateTimeExtension::UtcNow() < EndDateTime) return;
    if (!RefreshDailyQuestTimer()) return;
    StartTrackingQuest();
    OnDayRenewed.Invoke();
}

bool DailyQuestManager::RefreshDailyQuestTimer() {
    const DateTime now = DateTimeExtension::UtcNow();
    if (!(now > EndDateTime)) return false;
    ResetDailyQuest();
    // Flooring to days gives today's midnight: at 14:20 the new day starts at 00:00 and has 9
    // hours 40 minutes left. The old end time plays no part, so a gap of five days still leads to
    // the current day.
    ResetTimer(std::chrono::floor<std::chrono::days>(now));
    return true;
}

void DailyQuestManager::ResetTimer(DateTime startDateTime) {
    StartDateTime = startDateTime;
    EndDateTime = StartDateTime + std::chrono::hours(24);
    // Setting the timer also clears the daily trackers, so counts that are to be kept must be
    // written after this call.
    ResetTracker();
}

void DailyQuestManager::ResetTracker() {
    for (const auto& name : DailyTrackerNames()) Statistic::SetFloatValueToTracker(name, 0, false);
}

void DailyQuestManager::ResetDailyQuest() {
    _pointController.Reset();
    for (const auto& quest : _activeQuests) {
        quest->OnComplete = nullptr;
        quest->IsClaim = false;
        quest->StopTracking();
    }
    // This destroys the quest objects, so pointers taken from FindQuest or ActiveQuests are dead
    // from here on. OnDayRenewed tells holders to fetch new ones when Update did the renewal.
    _activeQuests.clear();
    for (const auto& row : _questDatabase) {
        if (!row->Active) continue;
        auto quest = std::make_unique<DailyQuest>(row);
        if (!quest->HasTracker()) {
            // Every use of such a quest would fail; the day goes on without it.
            Host::Log::Error("Daily quest " + row->Id + " counts on " + row->TrackerKey + ", which is no float tracker; it is left out");
            continue;
        }
        quest->OnComplete = [this](DailyQuest& completed) { QuestCompleteHandler(completed); };
        _activeQuests.push_back(std::move(quest));
    }
}

void DailyQuestManager::StartTrackingQuest() {
    for (const auto& quest : _activeQuests) quest->StartTracking();
}

void DailyQuestManager::RefreshQuestCondition() {
    for (const auto& quest : _activeQuests) quest->CheckCondition();
}

void DailyQuestManager::QuestCompleteHandler(DailyQuest& quest) {
    const DailyQuestData& data = quest.Data();
    // The target is a float in the row and is shown as an integer, so 3.0 reads as 3.
    const std::string description = ServiceLocatorUtils::LocalizeFormat(data.Description, static_cast<int>(data.TrackerValue),
                                                                        ServiceLocatorUtils::Localize("Dif_Normal"));
    _services.Notice(ServiceLocatorUtils::LocalizeFormat("Noti_QuestComplete", ServiceLocatorUtils::Localize(data.QuestName), description));
}

void DailyQuestManager::ClaimQuest(DailyQuest& quest) {
    // Only a repeated claim is refused here; whether the target is reached is for the caller to
    // test with IsClaimable.
    if (quest.IsClaim) {
        Host::Log::Error("Already claim this quest " + quest.Data().Id);
        return;
    }
    // Set before anything is granted, so a claim of the same quest made from within the grants
    // below is refused.
    quest.IsClaim = true;
    for (const auto& params : quest.Data().LootParams) Grant(AdjustToPlayerLevel(_lootFactory.CreateLoot(params), quest.Data().LevelBonus));
    // The points come after the quest's own loot and can grant point rewards through OnReachPoint,
    // all before the claimQuest broadcast.
    _pointController.AddPoint(quest.Data().Point);
    Tallowpine::EventSystem::Messenger::Broadcast<DailyQuest*>("claimQuest", &quest);
    ServiceLocator::ValidateAllNotify();
}

bool DailyQuestManager::HasClaimableQuest() const {
    return std::any_of(_activeQuests.begin(), _activeQuests.end(), [](const auto& q) { return q->IsClaimable() && !q->IsClaim; });
}

DailyQuest* DailyQuestManager::FindQuest(const std::string& id) const {
    for (const auto& quest : _activeQuests)
        if (quest->Data().Id == id) return quest.get();
    return nullptr;
}

float DailyQuestManager::CurrentProgress() const {
    const int max = _pointController.MaxPoint();
    // Without rewards the maximum is 0 and the progress is 0 instead of a division by zero. 30 of
    // 120 points give 0.25; the value is not capped, so 150 of 120 give 1.25.
    return max == 0 ? 0.f : static_cast<float>(_pointController.CurrentPoint()) / static_cast<float>(max);
}

void DailyQuestManager::OnReachPoint(PointReward& reward) {
    LootPtr loot = AdjustToPlayerLevel(reward.Loot, reward.Data->LevelBonus);
    if (loot && loot->LootType() == Data::LootType::Currency) {
        // The adjusted loot is a new one; the reward's own stays as the row made it.
        if (loot == reward.Loot) loot = std::make_shared<CurrencyLoot>(*static_cast<const CurrencyLoot*>(loot.get()));
        loot->LocationId = "DailyQuest";
        loot->ProductId = "QuestReward";
    }
    Grant(loot);
    // Set before OnReward is invoked, so its listeners already see the reward as received.
    reward.Receive = true;
    OnReward.Invoke(reward);
}

LootPtr DailyQuestManager::AdjustToPlayerLevel(const LootPtr& loot, float levelBonus) const {
    try {
        return ModifyLootToPlayerLevel(loot, levelBonus, _playerData.PlayerLevel());
    } catch (const std::out_of_range& error) {
        // Only out_of_range is caught; another exception type leaves the method, and the loot is
        // not granted.
        Host::Log::Error(std::string("A quest reward is granted without the level adjustment: ") + error.what());
        return loot;
    }
}

void DailyQuestManager::Grant(const LootPtr& loot) {
    if (!loot) return;
    _lootHandler.HandleLoot(*loot);
    _services.Queue(loot);
}

}  // namespace Framework::Quests
