/*
 * Holds the rows and collaborators that start-up passes in, and records the hub's calls as flags
 * and counters. The managers copy the row lists but share the row objects, and they keep
 * collaborators as references, so whatever is passed in must outlive them. That sets the build
 * order: the point controller comes before the daily quest manager, and the achievement database
 * before the achievement manager. The achievement manager also ties itself to the global messenger
 * until it is disposed.
 */
#pragma once
// Thin stand-ins for the daily quests, daily rewards, achievements and the seasonal event, with
// the constructors start-up hands them and the calls the hub makes (the daily refresh, the
// achievement bonus, the permanent listener released on a reset). When the module lands, delete
// this file and include its headers.

#include <functional>
#include <memory>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/util/DateTimeExtension.h"
#include "framework/ui/BaseModalDialog.h"
#include "game/items/IconSlotStandIns.h"
#include "game/items/LootStandIns.h"
#include "host/core/Handle.h"

namespace Framework {
// Declarations are enough here, because these types are used only through references and shared
// pointers.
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

class PointRewardController {
public:
    PointRewardController(LootFactory& lootFactory, const std::vector<std::shared_ptr<PointRewardData>>& rows)
        : lootFactory_(lootFactory), Rows(rows) {}
    LootFactory& lootFactory_;
    // A copy of the list: adding or removing entries in the caller's vector later does not show
    // here, but a change inside a row does.
    std::vector<std::shared_ptr<PointRewardData>> Rows;
};

class DailyQuestManager {
public:
    DailyQuestManager(const std::vector<std::shared_ptr<DailyQuestData>>& rows, Stages::AdventureProgression& adventureProgression,
                      PointRewardController& pointController, LootFactory& lootFactory, LootHandler& lootHandler,
                      RewardsEffectManager& rewardsEffectManager, PlayerData& playerData)
        : Rows(rows), adventureProgression_(adventureProgression), pointController_(pointController), lootFactory_(lootFactory),
          lootHandler_(lootHandler), rewardsEffectManager_(rewardsEffectManager), playerData_(playerData) {}
    std::vector<std::shared_ptr<DailyQuestData>> Rows;
    // Starts at the clock's epoch, which is long past, so the first Update refreshes at once
    // unless a later time has been set before it.
    Tallowpine::Util::DateTime EndTime{};
    int RefreshCount = 0;
    bool Tracking = false;
    // Refreshes the daily quests once the UTC time reaches their end time.
    void Update() {
        const auto now = Tallowpine::Util::DateTimeExtension::UtcNow();
        // The comparison is strict, so a call exactly at the end time already refreshes.
        if (now < EndTime) return;
        // Counted from the present, not from the old end time. With an end at 08:00 and a call at
        // 10:30, the next refresh is due at 10:30 the day after. A gap of three days therefore
        // gives one refresh, not three.
        EndTime = now + std::chrono::hours(24);
        ++RefreshCount;
    }
    // Only sets the flag; Update does not look at it and refreshes either way.
    void StartTrackingQuest() { Tracking = true; }

    Stages::AdventureProgression& adventureProgression_;
    PointRewardController& pointController_;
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
    // Repeated calls change nothing further, as this only raises the flag.
    void InitData() { Initialized = true; }
    bool Initialized = false;

    LootHandler& lootHandler_;
    Save::ISaveLoadManager& saveLoadManager_;
    RewardsEffectManager& rewardsEffectManager_;
    IconDatabase& iconDatabase_;
    LootFactory& lootFactory_;
    // Two separate lists, filled from the constructor's last two arguments. Both have the same
    // type, so swapping them at the call would still compile.
    std::vector<std::shared_ptr<DailyRewardRSData>> FirstMonthRows, LaterMonthRows;
};

class AchievementDatabase {
public:
    AchievementDatabase(const Data::RSDAsset& core, Items::AffixFactory& affixFactory, PlayerData& playerData,
                        LootFactory& lootFactory, LootHandler& lootHandler, RewardsEffectManager& rewardsEffectManager)
        : core_(core), affixFactory_(affixFactory), playerData_(playerData), lootFactory_(lootFactory), lootHandler_(lootHandler),
          rewardsEffectManager_(rewardsEffectManager) {}
    // Takes the database's modifiers off the player stats and adds the latest rank's bonus.
    void RefreshAchievementBonusStatToPlayer() { ++RefreshCount; }
    // Goes up by one per refresh call, which lets a caller see that the bonus was requested.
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
        // The callback is bound to this very object, so the object must stay at its address while
        // the listener is registered. Dispose has to run before destruction, since no destructor
        // here removes the listener.
        Tallowpine::EventSystem::Messenger::AddListener("finachieve", Tallowpine::EventSystem::Callback(*this, &AchievementManager::OnFinish), true);
    }
    void Dispose() {
        // Names the same event, object, method and permanent flag as the registration, so that the
        // two calls pair up.
        Tallowpine::EventSystem::Messenger::RemoveListener("finachieve", Tallowpine::EventSystem::Callback(*this, &AchievementManager::OnFinish), true);
    }
    // Runs on the "finachieve" message and counts it; the database is not touched.
    void OnFinish() { ++Finished; }
    int Finished = 0;

    AchievementDatabase& achievementDatabase_;
    Tallowpine::UI::ModalDialogManager& dialogManager_;
    IconDatabase& iconDatabase_;
};

// A plain holder for the sock and charge point rows and the collaborators; it has no behaviour of
// its own.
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
};

// ---- Dialogs the dialog facade opens ----

class XmasSockOpenDialog : public Tallowpine::UI::SimpleAnimModalDialog {};

class CollectDailyRewardsX2 : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    // Both are empty until the opener sets them, and calling an empty std::function throws, so
    // test them before use.
    std::function<void()> OnOkReward, OnX2Reward;
    Host::Handle<GeneralItemIconSlot> iconSlot;
};

}  // namespace Framework::Quests
