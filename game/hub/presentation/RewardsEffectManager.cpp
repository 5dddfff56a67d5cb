/*
 * Collects rewards in one shared batch and shows it from a coroutine. The Queue methods add to
 * loots and call TryShowDialogNextFrame, which starts ShowNextFrame unless one is already pending.
 * After its waits, ShowLootRewards opens the dialog, folds the batch with MergeSameLootIntoOne and
 * queues one slot filler per remaining entry. A guard in the coroutine then clears the batch and
 * lowers isQueueing, so the next hand-over starts a new popup. The coroutine can outlive the
 * manager, so it checks a shared flag before it touches members.
 */
#include "game/hub/presentation/RewardsEffectManager.h"

#include <exception>
#include <functional>

#include "framework/util/EnumNames.h"
#include "game/features/items/LootCreators.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/ui/RewardDialogs.h"
#include "host/log/Log.h"
#include "host/time/Time.h"

namespace Framework {

// The pointers are kept without ownership, so what they point to must outlive the manager. Each
// may be null: the code tests it before use and skips or falls back.
RewardsEffectManager::RewardsEffectManager(Tallowpine::UI::ModalDialogManager* dialogManager,
                                           IconSlotHandler* iconSlotHandler, LootHandler* lootHandler,
                                           Items::RuneBag* runeBag, Items::BoosterDatabase* boosterDatabase,
                                           LootFactory* lootFactory)
    : _dialogManager(dialogManager),
      _iconSlotHandler(iconSlotHandler),
      _lootHandler(lootHandler),
      _runeBag(runeBag),
      _boosterDatabase(boosterDatabase),
      _lootFactory(lootFactory) {}

// A pending ShowNextFrame holds its own reference to this flag, so it can still read false after
// the manager's memory is gone.
RewardsEffectManager::~RewardsEffectManager() { *alive_ = false; }

void RewardsEffectManager::ReceiveAndShowLoot(const LootParams& lootParams) {
    // Without a factory the batch gets the shared null loot, so the steps below need no null test
    // of their own.
    LootPtr loot = _lootFactory ? _lootFactory->CreateLoot(lootParams) : LootPtr(NullLoot::Instance());
    // Granting comes before queueing because the move on the next line empties the local pointer.
    if (_lootHandler) _lootHandler->HandleLoot(*loot);
    QueueLoot(std::move(loot));
}

void RewardsEffectManager::QueueLoot(LootPtr loot) {
    loots.AddLoot(std::move(loot));
    TryShowDialogNextFrame();
}

void RewardsEffectManager::QueueLoot(const std::vector<LootPtr>* lootRange) {
    if (!lootRange) return;
    loots.AddLoots(*lootRange);
    TryShowDialogNextFrame();
}

void RewardsEffectManager::QueueMaterial(const MaterialRuntime& material, int amount) {
    QueueMaterial(material.MaterialType, amount);
}

void RewardsEffectManager::QueueMaterial(Data::MaterialType materialType, int amount) {
    loots.AddMaterial(materialType, amount);
    TryShowDialogNextFrame();
}

void RewardsEffectManager::QueueRune(RuneRuntime& rune, int amount) {
    // The batch keeps the rune's address and no copy, so the rune must stay alive until the
    // popup's slots have been filled. The same holds for boosters.
    loots.AddRune(&rune, amount);
    TryShowDialogNextFrame();
}

void RewardsEffectManager::QueueBooster(BoosterRuntime& booster, int amount) {
    loots.AddBooster(&booster, amount);
    TryShowDialogNextFrame();
}

void RewardsEffectManager::QueueCurrency(Data::CurrencyType currencyType, int amount) {
    loots.AddCurrency(currencyType, amount);
    TryShowDialogNextFrame();
}

void RewardsEffectManager::QueueItem(Items::ItemPtr item) {
    loots.AddItem(std::move(item));
    TryShowDialogNextFrame();
}

void RewardsEffectManager::QueueCostume(Items::ItemPtr item) {
    loots.AddCostume(std::move(item));
    TryShowDialogNextFrame();
}

// Starts at most one coroutine per batch. Three hand-overs in one frame start it once, and the two
// later ones just add to loots.
void RewardsEffectManager::TryShowDialogNextFrame() {
    if (isQueueing) return;  // the pending show takes this hand-over too
    // Raised before the coroutine starts, so that the guard's reset inside it can never be
    // overwritten by this line.
    isQueueing = true;
    ShowNextFrame(alive_).Forget();
}

namespace {
// However a show ends (built, failed, or dropped by an engine reset), the batch is emptied and the
// queue opens again, so one bad popup never blocks the rest of the run.
class ShowGuard {
public:
    // The flag is taken by shared ownership because the guard may be destroyed after the manager.
    ShowGuard(std::shared_ptr<bool> alive, std::function<void()> done) : alive_(std::move(alive)), done_(std::move(done)) {}
    ShowGuard(const ShowGuard&) = delete;
    ShowGuard& operator=(const ShowGuard&) = delete;
    ~ShowGuard() {
        // The callback captures the manager, so it must not run once the flag is false; a dead
        // manager has no batch left to clear.
        if (*alive_) done_();
    }
    bool Alive() const { return *alive_; }

private:
    std::shared_ptr<bool> alive_;
    std::function<void()> done_;
};
}  // namespace

// The flag comes by value, so the coroutine frame owns a reference to it. Reading it through this
// would touch a destroyed manager if the hub died during a wait.
Host::Task<void> RewardsEffectManager::ShowNextFrame(std::shared_ptr<bool> alive) {
    ShowGuard guard(std::move(alive), [this] {
        loots.Clear();
        isQueueing = false;
    });
    // The guard lives in the coroutine frame for the whole run, so the wait condition below can
    // hold a plain pointer to it.
    const ShowGuard* g = &guard;
    // A hand-over inside a frame's update would otherwise resume in that same frame's tick: the
    // popup comes in the next frame, whatever stage the hand-over came from.
    const std::int64_t handedOverIn = Host::Time::frameCount();
    co_await Host::NextFrame();
    co_await Host::WaitWhile([handedOverIn] { return Host::Time::frameCount() == handedOverIn; });
    // Every wait is followed by this test, since the manager may have been destroyed meanwhile.
    if (!guard.Alive()) co_return;
    // Alive is tested first: when it is false, the short circuit keeps Locked from being read on a
    // dead manager, and the wait ends instead of lasting forever.
    co_await Host::WaitWhile([this, g] { return g->Alive() && Locked; });
    if (!guard.Alive()) co_return;
    // A failure while building the popup is logged here and does not leave the task, which nobody
    // awaits. The guard clears the batch afterwards, so the same rewards are not tried again.
    try {
        ShowLootRewards(loots);
    } catch (const std::exception& e) {
        std::string message = "RewardsEffectManager: the reward popup failed: ";
        message += e.what();
        Host::Log::Error(message);
    }
}

// Opens the dialog, merges the batch, queues the fillers and only then calls Show. An early return
// leaves the batch unmerged, and the caller's guard still empties it.
void RewardsEffectManager::ShowLootRewards(MixLootRewards& batch) {
    if (!_dialogManager) return;
    GeneralLootReceiveDialog* dialog = nullptr;
    if (!_dialogManager->TryShowModalDialogDelayShow<GeneralLootReceiveDialog>(DialogId::ReceiveLootPopup, dialog))
        return;
    MergeSameLootIntoOne(batch);
    // Each filler copies this shared pointer, which keeps the handler alive for as long as the
    // dialog holds the filler. Without a handler the dialog is shown with no cards queued.
    std::shared_ptr<GeneralItemIconSlotHandler> general = _iconSlotHandler ? _iconSlotHandler->General : nullptr;
    if (general) {
        // The order of these loops is the order of the cards: loose loots, materials, runes,
        // boosters, currencies, items, costumes. Fillers capture copies of the entries and never
        // references into the batch, because the batch is cleared once this method returns.
        for (const LootPtr& loot : batch.loots)
            dialog->QueueLoot([general, loot](GeneralItemIconSlot& slot) { general->SetupIconFromLoot(slot, *loot); });
        // Plain copies: clang does not capture structured bindings.
        for (const auto& entry : batch.materials)
            dialog->QueueLoot([general, type = entry.first, amount = entry.second](GeneralItemIconSlot& slot) {
                general->SetupMaterial(slot, type, amount);
            });
        for (const auto& entry : batch.runes)
            dialog->QueueLoot([general, rune = entry.first, amount = entry.second](GeneralItemIconSlot& slot) {
                general->SetupRune(slot, *rune, amount);
            });
        for (const auto& entry : batch.boosters)
            dialog->QueueLoot([general, booster = entry.first, amount = entry.second](GeneralItemIconSlot& slot) {
                general->SetupBooster(slot, *booster, amount);
            });
        for (const auto& entry : batch.currencies)
            dialog->QueueLoot([general, type = entry.first, amount = entry.second](GeneralItemIconSlot& slot) {
                general->SetupCurrency(slot, type, amount);
            });
        for (const Items::ItemPtr& item : batch.items)
            dialog->QueueLoot([general, item](GeneralItemIconSlot& slot) { general->SetupItem(slot, *item, true, false); });
        for (const Items::ItemPtr& costume : batch.costumes)
            dialog->QueueLoot([general, costume](GeneralItemIconSlot& slot) { general->SetupCostume(slot, *costume); });
    }
    dialog->Show();
}

// Walks the loose loots and moves what it can into the typed groups. For currency 5, a chest and
// currency 3, AddCurrency gets 3, the chest is dropped, AddCurrency gets 5, and the list ends
// empty. A loot whose lookup or cast fails stays in the list and gets a card of its own.
void RewardsEffectManager::MergeSameLootIntoOne(MixLootRewards& batch) {
    auto& list = batch.loots;
    // Backwards, so keys first met here enter their groups in reverse hand-over order.
    for (std::size_t i = list.size(); i-- > 0;) {
        // A null pointer is treated as Null loot below and erased, so the fillers can dereference
        // what remains.
        const ILoot* loot = list[i].get();
        bool leaves = false;
        switch (loot ? loot->LootType() : Data::LootType::Null) {
            case Data::LootType::Currency:
                if (auto* c = dynamic_cast<const CurrencyLoot*>(loot)) {
                    batch.AddCurrency(c->currencyType, c->amount);
                    leaves = true;
                }
                break;
            case Data::LootType::Rune:
                if (auto* r = dynamic_cast<const RuneLoot*>(loot)) {
                    RuneRuntime* rune = nullptr;
                    // A rune the bag lacks keeps a card of its own: it is still shown.
                    if (_runeBag && _runeBag->TryGetRuneItem(r->runeType, r->level, rune)) {
                        batch.AddRune(rune, r->amount);
                        leaves = true;
                    }
                }
                break;
            case Data::LootType::Material:
                if (auto* m = dynamic_cast<const MaterialLoot*>(loot)) {
                    auto* processor = _lootHandler ? _lootHandler->GetLootProcessor<MaterialLootProcessor>() : nullptr;
                    // The loot names no final material, so the processor resolves it. With no
                    // processor or no result the loot stays in the list.
                    if (const MaterialRuntime* material = processor ? processor->RollMaterial(*m) : nullptr) {
                        batch.AddMaterial(material->MaterialType, m->amount);
                        leaves = true;
                    }
                }
                break;
            case Data::LootType::Booster:
                if (auto* b = dynamic_cast<const BoosterLoot*>(loot)) {
                    BoosterRuntime* booster = nullptr;
                    // The group is keyed by the database's booster instance, so an id it does not
                    // know cannot be grouped.
                    if (_boosterDatabase && _boosterDatabase->TryGetBoosterInstance(b->_id, booster)) {
                        batch.AddBooster(booster, b->amount);
                        leaves = true;
                    }
                }
                break;
            case Data::LootType::RandomRune:
                if (auto* rr = dynamic_cast<const RandomRuneLoot*>(loot)) {
                    auto* processor = _lootHandler ? _lootHandler->GetLootProcessor<RandomRuneLootProcessor>() : nullptr;
                    if (processor) {
                        // One random loot can become several runes, so each is added with amount
                        // 1. Null results are skipped, and the loot leaves the list even if every
                        // result was null.
                        for (RuneRuntime* rune : processor->RollRunes(rr->AvailableRollRune, rr->Amount(), rr->Seed))
                            if (rune) batch.AddRune(rune, 1);
                        leaves = true;
                    }
                }
                break;
            case Data::LootType::Chest:
            case Data::LootType::Data:
            case Data::LootType::Null:
                leaves = true;
                break;
            default:
                break;
        }
        // Erasing at i shifts just the later entries, which were already visited, so the backward
        // walk skips nothing.
        if (leaves) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace Framework
