#pragma once
// The one reward popup queue. Screens hand over rewards they have granted; everything handed over
// from the first hand-over of a batch until its popup is built (one frame later, or later still
// while Locked) is merged by kind into one popup of received rewards.

#include <memory>
#include <vector>

#include "framework/ui/ModalDialogManager.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/Boosters.h"
#include "game/features/items/Loot.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/features/items/MixLootRewards.h"
#include "host/deferred/Task.h"

namespace Framework {

class RewardsEffectManager {
public:
    RewardsEffectManager(Tallowpine::UI::ModalDialogManager* dialogManager, IconSlotHandler* iconSlotHandler,
                         LootHandler* lootHandler, Items::RuneBag* runeBag, Items::BoosterDatabase* boosterDatabase,
                         LootFactory* lootFactory);
    RewardsEffectManager(const RewardsEffectManager&) = delete;
    RewardsEffectManager& operator=(const RewardsEffectManager&) = delete;
    ~RewardsEffectManager();

    // The only hand-over that grants: makes the loot, grants it, then queues it.
    void ReceiveAndShowLoot(const LootParams& lootParams);
    void QueueLoot(LootPtr loot);
    // A missing sequence does nothing at all.
    void QueueLoot(const std::vector<LootPtr>* lootRange);
    void QueueMaterial(const MaterialRuntime& material, int amount);
    void QueueMaterial(Data::MaterialType materialType, int amount);
    void QueueRune(RuneRuntime& rune, int amount);
    void QueueBooster(BoosterRuntime& booster, int amount);
    void QueueCurrency(Data::CurrencyType currencyType, int amount);
    void QueueItem(Items::ItemPtr item);
    void QueueCostume(Items::ItemPtr item);

    // While true the popup waits (and keeps collecting).
    bool Locked = false;

    // The batch being collected, and whether a show is pending.
    const MixLootRewards& Batch() const { return loots; }
    bool IsQueueing() const { return isQueueing; }

    // Folds the batch's currency, rune, material and booster loots into their groups; drops
    // chest, data and null loot; leaves the rest as cards of their own.
    void MergeSameLootIntoOne(MixLootRewards& batch);

private:
    void TryShowDialogNextFrame();
    Host::Task<void> ShowNextFrame(std::shared_ptr<bool> alive);
    void ShowLootRewards(MixLootRewards& batch);

    Tallowpine::UI::ModalDialogManager* _dialogManager;
    IconSlotHandler* _iconSlotHandler;
    LootHandler* _lootHandler;
    Items::RuneBag* _runeBag;
    Items::BoosterDatabase* _boosterDatabase;
    LootFactory* _lootFactory;
    MixLootRewards loots;
    bool isQueueing = false;
    // Lets a pending show notice that its manager is gone (the hub died or the engine reset).
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Framework
