/*
 * Builds the callback tables through which the arena manager and the store database reach rewards,
 * statistics and saving. The reward popup and save manager are captured as shared pointers when a
 * table is built, so they must exist by then and stay alive as long as the table. The shop record
 * is instead looked up through the hub on each call.
 */
#include "game/hub/wiring/DataServices.h"

#include "game/hub/HubHandle.h"

#include "game/core/HookWalk.h"
#include "game/data/save/EconomyRecords.h"
#include "game/features/quests/Statistic.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/SaveContracts.h"

namespace Framework {

Arena::ArenaManagerServices MakeArenaManagerServices(const std::shared_ptr<RewardsEffectManager>& rewards) {
    Arena::ArenaManagerServices services;
    // `rewards` is dereferenced without a test, so the caller must pass a non-null pointer.
    services.QueueLoot = [rewards](const LootPtr& loot) { rewards->QueueLoot(loot); };
    services.SetStatistic = [](std::string_view name, float value) {
        Quests::Statistic::SetFloatValueToTracker(name, value, false);
    };
    // Runs after the last hook is set, so that it sees the complete table.
    RequireHooks(services, "ArenaManagerServices");
    return services;
}

StoreDatabase::Services MakeStoreDatabaseServices(GameSceneManager& hub) {
    StoreDatabase::Services services;
    services.queueLoot = [rewards = hub.RewardsEffectManager](const LootPtr& loot) {
        rewards->QueueLoot(loot);
    };
    services.addCashSpend = [](float price) {
        Quests::Statistic::AddFloatValueToTracker("CASH_SPEND", price, true);
    };
    services.save = [saves = hub.SaveLoadManager] { return saves->Save(); };
    // The first call without a record creates one and stores it in the hub, which stays the owner.
    // Later calls return that same record for as long as the hub keeps it.
    services.shopRecord = [hub = HubHandle(hub)] {
        if (!hub->ShopSave) hub->ShopSave = std::make_shared<Save::ShopSave>();
        return hub->ShopSave.get();
    };
    RequireHooks(services, "StoreDatabase::Services");
    return services;
}

}  // namespace Framework
