#pragma once
// Thin stand-ins for the daily quests, daily rewards, achievements and the seasonal event, with
// the constructors start-up hands them and the calls the hub makes (the daily refresh, the
// achievement bonus, the permanent listener released on a reset). When the module lands, delete
// this file and include its headers.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/util/DateTimeExtension.h"
#include "framework/ui/BaseModalDialog.h"
#include "game/features/items/IconSlotStandIns.h"
#include "game/features/items/LootStandIns.h"
#include "game/data/save/QuestRecords.h"
#include "host/core/Handle.h"

namespace Framework {
class PlayerData;
class IconDatabase;
class RewardsEffectManager;
struct PointRewardData;
struct DailyQuestData;
struct DailyRewardRSData;
struct SockRewards;
struct ChargePointRewards;
namespace Data {
class RSDAsset;
}
namespace Items {
class AffixFactory;
}
namespace Save {
class ISaveLoadManager;
}
namespace Stages {
class AdventureProgression;
}
}  // namespace Framework
namespace Tallowpine::UI {
class ModalDialogManager;
}

namespace Framework::Quests {

using Tallowpine::Util::DateTime;

struct DailyQuest {
    std::string Id;  // the quest row's id
    bool IsClaim = false;
};

struct PointReward {
    std::string Id;
    bool IsTaken = false;
};

struct AchievementSeries {
    int CurrentAchievementCheckIndex = 0;
    int AchievementRewardIndex = 0;
};

struct CalendarReward {
    bool Taken = false;
    void SetTaken(bool taken) { Taken = taken; }
};

class PointRewardController {
public:
    PointRewardController(LootFactory& lootFactory, const std::vector<std::shared_ptr<PointRewardData>>& rows)
        : lootFactory_(lootFactory), Rows(rows) {}
    LootFactory& lootFactory_;
    std::vector<std::shared_ptr<PointRewardData>> Rows;
    // Today's point rewards, in order, and the points reached.
    std::vector<PointReward> ActivePointRewards;
    int CurrentPoint = 0;
    void SetPoint(int point) { CurrentPoint = point; }
};

class DailyQuestManager {
public:
    DailyQuestManager(const std::vector<std::shared_ptr<DailyQuestData>>& rows, Stages::AdventureProgression& adventureProgression,
                      PointRewardController& pointController, LootFactory& lootFactory, LootHandler& lootHandler,
                      RewardsEffectManager& rewardsEffectManager, PlayerData& playerData)
        : Rows(rows), PointRewards(pointController), adventureProgression_(adventureProgression), lootFactory_(lootFactory),
          lootHandler_(lootHandler), rewardsEffectManager_(rewardsEffectManager), playerData_(playerData) {}
    std::vector<std::shared_ptr<DailyQuestData>> Rows;
    PointRewardController& PointRewards;
    DateTime StartDateTime{}, EndDateTime{};
    std::vector<DailyQuest> ActiveQuests;
    int RefreshCount = 0;
    int TimerRefreshes = 0;
    bool Tracking = false;
    // Refreshes the daily quests once the UTC time reaches their end time.
    void Update() {
        const auto now = Tallowpine::Util::DateTimeExtension::UtcNow();
        if (now < EndDateTime) return;
        EndDateTime = now + std::chrono::hours(24);
        ++RefreshCount;
    }
    void StartTrackingQuest() { Tracking = true; }
    // A fresh day: nothing claimed or taken, no points.
    void ResetDailyQuest() {
        for (auto& q : ActiveQuests) q.IsClaim = false;
        for (auto& r : PointRewards.ActivePointRewards) r.IsTaken = false;
        PointRewards.CurrentPoint = 0;
    }
    void RefreshDailyQuestTimer() { ++TimerRefreshes; }

    Stages::AdventureProgression& adventureProgression_;
    LootFactory& lootFactory_;
    LootHandler& lootHandler_;
    RewardsEffectManager& rewardsEffectManager_;
    PlayerData& playerData_;
};

class DailyRewardManager {
public:
    DailyRewardManager(LootHandler& lootHandler, Save::ISaveLoadManager& saveLoadManager, RewardsEffectManager& rewardsEffectManager,
                       IconDatabase& iconDatabase, LootFactory& lootFactory,
                       const std::vector<std::shared_ptr<DailyRewardRSData>>& firstMonthRows,
                       const std::vector<std::shared_ptr<DailyRewardRSData>>& laterMonthRows)
        : lootHandler_(lootHandler), saveLoadManager_(saveLoadManager), rewardsEffectManager_(rewardsEffectManager),
          iconDatabase_(iconDatabase), lootFactory_(lootFactory), FirstMonthRows(firstMonthRows), LaterMonthRows(laterMonthRows) {}
    void InitData() { Initialized = true; }
    bool Initialized = false;

    DateTime FirstDay{}, ResetDay{};
    bool IsSecondMonth = false;
    int LastDoubledDay = 0;
    std::vector<CalendarReward> Rewards = std::vector<CalendarReward>(28);  // one per calendar day, in order

    LootHandler& lootHandler_;
    Save::ISaveLoadManager& saveLoadManager_;
    RewardsEffectManager& rewardsEffectManager_;
    IconDatabase& iconDatabase_;
    LootFactory& lootFactory_;
    std::vector<std::shared_ptr<DailyRewardRSData>> FirstMonthRows, LaterMonthRows;
};

class AchievementDatabase {
public:
    AchievementDatabase(const Data::RSDAsset& core, Items::AffixFactory& affixFactory, PlayerData& playerData,
                        LootFactory& lootFactory, LootHandler& lootHandler, RewardsEffectManager& rewardsEffectManager)
        : core_(core), affixFactory_(affixFactory), playerData_(playerData), lootFactory_(lootFactory), lootHandler_(lootHandler),
          rewardsEffectManager_(rewardsEffectManager) {}
    // By series name, in name order.
    std::map<std::string, AchievementSeries> SeriesAchievement;
    // Takes the database's modifiers off the player stats and adds the latest rank's bonus.
    void RefreshAchievementBonusStatToPlayer() { ++RefreshCount; }
    int RefreshCount = 0;

    const Data::RSDAsset& core_;
    Items::AffixFactory& affixFactory_;
    PlayerData& playerData_;
    LootFactory& lootFactory_;
    LootHandler& lootHandler_;
    RewardsEffectManager& rewardsEffectManager_;
};

// Listens permanently for "finachieve" until disposed.
class AchievementManager {
public:
    AchievementManager(AchievementDatabase& achievementDatabase, Tallowpine::UI::ModalDialogManager& dialogManager,
                       IconDatabase& iconDatabase)
        : achievementDatabase_(achievementDatabase), dialogManager_(dialogManager), iconDatabase_(iconDatabase) {
        Tallowpine::EventSystem::Messenger::AddListener("finachieve", Tallowpine::EventSystem::Callback(*this, &AchievementManager::OnFinish), true);
    }
    void Dispose() {
        Tallowpine::EventSystem::Messenger::RemoveListener("finachieve", Tallowpine::EventSystem::Callback(*this, &AchievementManager::OnFinish), true);
    }
    void OnFinish() { ++Finished; }
    int Finished = 0;

    AchievementDatabase& achievementDatabase_;
    Tallowpine::UI::ModalDialogManager& dialogManager_;
    IconDatabase& iconDatabase_;
};

class XmasManager {
public:
    XmasManager(const std::vector<std::shared_ptr<SockRewards>>& sockRows, PlayerData& playerData,
                RewardsEffectManager& rewardsEffectManager, LootHandler& lootHandler, LootFactory& lootFactory,
                const std::vector<std::shared_ptr<ChargePointRewards>>& chargePointRows)
        : SockRows(sockRows), playerData_(playerData), rewardsEffectManager_(rewardsEffectManager), lootHandler_(lootHandler),
          lootFactory_(lootFactory), ChargePointRows(chargePointRows) {}
    std::vector<std::shared_ptr<SockRewards>> SockRows;
    PlayerData& playerData_;
    RewardsEffectManager& rewardsEffectManager_;
    LootHandler& lootHandler_;
    LootFactory& lootFactory_;
    std::vector<std::shared_ptr<ChargePointRewards>> ChargePointRows;
    // The seasonal event keeps its state in its record.
    Save::XmasSave Record;
};

// ---- Dialogs the dialog facade opens ----

class XmasSockOpenDialog : public Tallowpine::UI::SimpleAnimModalDialog {};

class CollectDailyRewardsX2 : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    std::function<void()> OnOkReward, OnX2Reward;
    Host::Handle<GeneralItemIconSlot> iconSlot;
};

}  // namespace Framework::Quests
