#pragma once
// Thin stand-ins for the achievements and the seasonal event, with the constructors start-up hands
// them and the calls the hub makes (the achievement bonus, the permanent listener released on a
// reset). When the module lands, delete this file and include its headers.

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
struct SockRewards;
struct ChargePointRewards;
namespace Data {
class RSDAsset;
}
namespace Items {
class AffixFactory;
}
}  // namespace Framework
namespace Tallowpine::UI {
class ModalDialogManager;
}

namespace Framework::Quests {

using Tallowpine::Util::DateTime;

struct AchievementSeries {
    int CurrentAchievementCheckIndex = 0;
    int AchievementRewardIndex = 0;
};

// One tier of an achievement series; the points it adds to the rank when its reward is accepted.
class IAchievement {
public:
    virtual ~IAchievement() = default;
    virtual int RewardPoints() const = 0;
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
    // Some series of the current hero has a tier reward to claim; the stand-in keeps no tiers.
    bool HasClaimableAchievement() const { return false; }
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

// The seasonal sock dialog; its hide redraws the screen that opened it (the inventory's tab).
class XmasSockOpenDialog : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    std::function<void()> OnHidden;
    void Hide() override {
        SimpleAnimModalDialog::Hide();
        if (auto hidden = std::move(OnHidden)) hidden();
    }
};

class CollectDailyRewardsX2 : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    std::function<void()> OnOkReward, OnX2Reward;
    Host::Handle<GeneralItemIconSlot> iconSlot;
};

}  // namespace Framework::Quests
