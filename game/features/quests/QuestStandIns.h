#pragma once
// Thin stand-ins for the sock dialog and the daily-reward dialogs, with the constructors start-up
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
