#pragma once
// The shop rows, and where a sale lands: a verified store purchase, or the forced grant of a row
// paid with gems, an ad or a sign-in, grants the row's rewards, tells the store items (through
// OnPurchaseSuccess) and saves. Only a store purchase counts its price and is broadcast.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/data/rows/EconomyRows.h"
#include "game/features/items/Loot.h"
#include "host/deferred/Task.h"
#include "host/events/MulticastEvent.h"
#include "host/platform/StorePurchases.h"
#include "game/core/Hook.h"

namespace Framework {

namespace Save {
struct ShopSave;
}

class StoreDatabase {
public:
    // What the database needs of the floors above it; the hub fills it.
    struct Services {
        Hook<void(const LootPtr&)> queueLoot{"queueLoot"};  // the reward popup
        Hook<void(float)> addCashSpend{"addCashSpend"};        // "CASH_SPEND", with notification
        // True when the save lasted (the profile is in the file to stay).
        Hook<bool()> save{"save"};
        Hook<Save::ShopSave*()> shopRecord{"shopRecord"};    // the live record (granted transactions)
    };

    // A repeated id throws std::logic_error. Listens to the platform store until Dispose.
    StoreDatabase(std::vector<std::shared_ptr<ShopItemData>> rows, LootFactory& lootFactory, LootHandler& lootHandler,
                  Services services);
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    // Every row in sheet order: the order of every query.
    std::vector<std::shared_ptr<ShopItemData>> Rows;

    std::shared_ptr<ShopItemData> GetItem(const std::string& id) const;
    // The rows sharing a flag with the category, in table order; None gives none.
    std::vector<std::shared_ptr<ShopItemData>> GetItems(ShopCategory category) const;
    // The rows whose group tag is `tag`, in table order; an empty tag matches none.
    std::vector<std::shared_ptr<ShopItemData>> FindRelatedItemTag(const std::string& tag) const;

    Host::MulticastEvent<std::shared_ptr<ShopItemData>> OnPurchaseSuccess;
    Host::MulticastEvent<std::shared_ptr<ShopItemData>> OnPurchaseFailure;  // none for an unknown product
    // Only the completed store purchases (no forced grant), after OnPurchaseSuccess.
    Host::MulticastEvent<std::shared_ptr<ShopItemData>> OnStorePurchaseGranted;
    // Replaces the loots of the next completed purchase, once.
    std::function<std::vector<LootPtr>(std::vector<LootPtr>)> BeforeGivePurchasedItemToPlayer;

    // Completions reported before this are held, and handled now: the hub calls it in the
    // after-load step, so no purchase is granted into the empty profile before the load.
    void StartDelivering();
    bool Delivering() const { return delivering_; }

    // The platform store's notices (subscribed at construction).
    void PurchaseCompletedHandler(const Host::Platform::StorePurchase& purchase);
    void PurchaseFailedHandler(const Host::Platform::StorePurchase& purchase);
    // Grants the row without a store purchase: the caller has taken the price itself.
    void ForceRetrievePurchaseItem(const std::string& id);

    // Stops handling the platform store's notices.
    void Dispose();
    bool Disposed = false;

    LootFactory& lootFactory_;
    LootHandler& lootHandler_;

    // Completions whose receipt is still being checked, by transaction id.
    bool Verifying(const std::string& transactionId) const { return verifying_.contains(transactionId); }

private:
    Host::Task<> VerifyThenGrant(Host::Platform::StorePurchase purchase);
    void GrantVerified(const Host::Platform::StorePurchase& purchase);
    bool AlreadyGranted(const std::string& transactionId) const;
    void GrantAndQueue(const LootPtr& loot);
    // Finishes the transaction once its grant is in a save that lasted; otherwise it stays
    // unfinished (delivered again at the next start) and the player is told.
    void FinishWhenSaved(const Host::Platform::StorePurchase& purchase);

    Services services_;
    Host::EventSubscription completed_, failed_;
    std::set<std::string> verifying_;
    bool delivering_ = false;
    std::vector<Host::Platform::StorePurchase> held_;
    // Granted in this run, but no save has kept the grant yet.
    std::set<std::string> unsaved_;
    // Read by a check still running when the database goes (a game reset).
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    ~StoreDatabase() { *alive_ = false; }
};

}  // namespace Framework
