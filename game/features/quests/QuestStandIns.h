#pragma once
// Thin stand-ins for the seasonal event and the daily-reward dialogs, with the constructors start-up
// hands them. When the module lands, delete this file and include its headers.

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
#include "game/features/quests/DailyRewardDialogs.h"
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

}  // namespace Framework::Quests
