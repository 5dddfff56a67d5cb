// The login calendar's dialogs take the hub's calendar, ads, loot handler, reward popup, save and
// icon fillers as the main page opens one.
#include "game/hub/wiring/DailyRewardDialogHooks.h"

#include "game/features/items/LootKinds.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/DailyRewardDialogs.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/SaveContracts.h"

namespace Framework {

// Two lifetimes are mixed here. The ads, calendar and loot handler are raw pointers taken now,
// null if the hub has none yet, and they must outlive the dialog. The callbacks hold weak pointers
// instead. A weak pointer made from an empty one never starts to work, so the hub's managers must
// be built before this is called.
Quests::DailyRewardDialogServices MakeDailyRewardDialogServices(GameSceneManager& hub) {
    Quests::DailyRewardDialogServices s;
    s.ads = hub.AdsManager();
    s.calendar = hub.DailyRewardManager.get();
    s.lootHandler = hub.LootHandler.get();
    // The weak pointer keeps an open dialog from prolonging the popup manager's life; once that is
    // gone the loot is not queued.
    s.QueueLoot = [weak = std::weak_ptr(hub.RewardsEffectManager)](const LootPtr& loot) {
        if (auto rewards = weak.lock()) rewards->QueueLoot(loot);
    };
    s.SaveGame = [weak = std::weak_ptr(hub.SaveLoadManager)] {
        if (auto manager = weak.lock()) manager->SaveAsync(nullptr);
    };
    // Both the handler and its General part may be missing; the slot is then left as it was.
    s.FillIconSlot = [weak = std::weak_ptr(hub.IconSlotHandler)](GeneralItemIconSlot& slot,
                                                                 const ILoot& loot) {
        auto handler = weak.lock();
        if (handler && handler->General) handler->General->SetupIconFromLoot(slot, loot);
    };
    s.PreviewItem = [weak = std::weak_ptr(hub.IconSlotHandler)](GeneralItemIconSlot& slot,
                                                                const ILoot& loot) {
        auto handler = weak.lock();
        if (handler && handler->General) handler->General->SetupHiddenItem(slot, loot);
    };
    // Looks the material up by its tags in the player's bag and takes the first match. Other loot,
    // a missing profile or no match gives an empty string, so callers need no null test.
    s.MaterialName = [player = std::weak_ptr(hub.PlayerData)](const ILoot& loot) {
        const auto* material = dynamic_cast<const MaterialLoot*>(&loot);
        auto data = player.lock();
        if (!material || !data) return std::string();
        const auto found = data->MaterialBag.GetMaterials(material->tags);
        return found.empty() || !found.front() ? std::string() : found.front()->Name();
    };
    s.ShowCollectX2 = [](const LootPtr& loot, std::function<void()> ok, std::function<void()> x2) {
        DialogHelper::showCollectDailyRewardsX2(loot, std::move(ok), std::move(x2));
    };
    return s;
}

}  // namespace Framework
