/*
 * Takes a store purchase from the platform's notice to a saved grant. PurchaseCompletedHandler
 * holds it until StartDelivering, then VerifyThenGrant awaits the receipt check, GrantVerified
 * hands out the row's loots and records the transaction, and FinishWhenSaved closes it with the
 * platform once the save succeeds. The saved record, verifying_ and unsaved_ together keep one
 * transaction id from being paid twice. ForceRetrievePurchaseItem goes round all of this and
 * grants a row directly.
 */
#include "game/features/shop/store/StoreDatabase.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "framework/events/Messenger.h"
#include "game/data/save/EconomyRecords.h"
#include "host/log/Log.h"
#include "host/platform/Platform.h"
#include "host/platform/Toasts.h"

namespace Framework {

StoreDatabase::StoreDatabase(std::vector<std::shared_ptr<ShopItemData>> rows, LootFactory& lootFactory,
                             LootHandler& lootHandler, Services services)
    : Rows(std::move(rows)), lootFactory_(lootFactory), lootHandler_(lootHandler), services_(std::move(services)) {
    std::set<std::string> ids;
    // GetItem returns the first row with an id, so a repeated one would hide a row that could
    // never be sold. Null rows are allowed and skipped here and in the queries.
    for (const auto& row : Rows)
        if (row && !ids.insert(row->Id).second) throw std::logic_error("The store table repeats the id \"" + row->Id + "\"");
    auto& store = Host::Platform::Get<Host::Platform::IStorePurchases>();
    completed_ = store.Completed.Subscribe([this](const Host::Platform::StorePurchase& p) { PurchaseCompletedHandler(p); });
    failed_ = store.Failed.Subscribe([this](const Host::Platform::StorePurchase& p) { PurchaseFailedHandler(p); });
}

// A receipt check already under way is not stopped: it sees Disposed when it resumes and ends
// without granting.
void StoreDatabase::Dispose() {
    completed_.Unsubscribe();
    failed_.Unsubscribe();
    Disposed = true;
}

std::shared_ptr<ShopItemData> StoreDatabase::GetItem(const std::string& id) const {
    for (const auto& row : Rows)
        if (row && row->Id == id) return row;
    return nullptr;
}

std::vector<std::shared_ptr<ShopItemData>> StoreDatabase::GetItems(ShopCategory category) const {
    std::vector<std::shared_ptr<ShopItemData>> rows;
    for (const auto& row : Rows)
        if (row && row->InCategory(category)) rows.push_back(row);
    return rows;
}

std::vector<std::shared_ptr<ShopItemData>> StoreDatabase::FindRelatedItemTag(const std::string& tag) const {
    std::vector<std::shared_ptr<ShopItemData>> rows;
    for (const auto& row : Rows)
        if (row && !tag.empty() && row->GroupTag == tag) rows.push_back(row);
    return rows;
}

// Without a record, or before its first grant, the answer is false.
bool StoreDatabase::AlreadyGranted(const std::string& transactionId) const {
    const Save::ShopSave* record = services_.shopRecord ? services_.shopRecord() : nullptr;
    return record && record->GrantedTransactions && record->GrantedTransactions->contains(transactionId);
}

void StoreDatabase::StartDelivering() {
    if (delivering_) return;
    // Set before the replay, or PurchaseCompletedHandler would put each held purchase straight
    // back into held_. The list is moved out first, so the loop does not walk a member that
    // handlers could change.
    delivering_ = true;
    const std::vector<Host::Platform::StorePurchase> held = std::move(held_);
    held_.clear();
    for (const auto& purchase : held) PurchaseCompletedHandler(purchase);
}

void StoreDatabase::FinishWhenSaved(const Host::Platform::StorePurchase& purchase) {
    // The save runs even for a purchase without a transaction id: its loots have to be kept too,
    // there is just nothing to finish with the platform.
    const bool saved = services_.save && services_.save();
    if (purchase.transactionId.empty()) return;
    if (saved) {
        unsaved_.erase(purchase.transactionId);
        Host::Platform::Get<Host::Platform::IStorePurchases>().FinishTransaction(purchase.transactionId);
        return;
    }
    // Finished now, a restart on the file as it is would lose the purchase for good.
    unsaved_.insert(purchase.transactionId);
    Host::Log::Error("Purchase " + purchase.productId + " granted but not saved: it stays unfinished");
    Host::Platform::ShowToast("Purchase " + purchase.displayName + " will be completed at the next start");
}

// Null loots are dropped here, so callers may pass on whatever the factory or a hook returned.
void StoreDatabase::GrantAndQueue(const LootPtr& loot) {
    if (!loot) return;
    lootHandler_.HandleLoot(*loot);
    if (services_.queueLoot) services_.queueLoot(loot);
}

void StoreDatabase::PurchaseCompletedHandler(const Host::Platform::StorePurchase& purchase) {
    if (!delivering_) {
        // The platform may report one transaction repeatedly before delivery starts; it is held
        // once. Purchases with an empty id cannot be told apart, so each of them is kept.
        const bool known =
            std::any_of(held_.begin(), held_.end(), [&](const Host::Platform::StorePurchase& p) {
                return !p.transactionId.empty() && p.transactionId == purchase.transactionId;
            });
        if (!known) held_.push_back(purchase);
        return;
    }
    auto& store = Host::Platform::Get<Host::Platform::IStorePurchases>();
    // The record alone does not prove that the grant is in the file, since GrantVerified adds the
    // id in memory before saving. unsaved_ tells the two cases apart: listed there, another save
    // is tried; otherwise the transaction can be finished at once.
    if (!purchase.transactionId.empty() && AlreadyGranted(purchase.transactionId)) {
        // Granted in this run but not saved: finished only once a save keeps it.
        if (unsaved_.contains(purchase.transactionId)) {
            FinishWhenSaved(purchase);
            return;
        }
        // Delivered again after its grant was saved (cut off before the finish): finish it only.
        store.FinishTransaction(purchase.transactionId);
        return;
    }
    // Reported again while its receipt is being checked: the running check decides.
    if (!purchase.transactionId.empty() && Verifying(purchase.transactionId)) return;
    VerifyThenGrant(purchase).Forget();
}

Host::Task<> StoreDatabase::VerifyThenGrant(Host::Platform::StorePurchase purchase) {
    // The coroutine keeps its own reference to the flag, which the destructor sets to false. After
    // the await it has to be read before any member, because the database may be gone by then.
    const std::shared_ptr<bool> alive = alive_;
    const std::string transaction = purchase.transactionId;
    if (!transaction.empty()) verifying_.insert(transaction);
    bool verified = false;
    try {
        verified = co_await Host::Platform::Get<Host::Platform::IPurchaseVerifier>().VerifyAsync(purchase);
    } catch (const Host::OperationCanceled&) {
        throw;
    } catch (const std::exception& error) {
        Host::Log::Error(std::string("Purchase verification failed: ") + error.what());
    }
    if (!*alive) co_return;  // a game reset: the next start delivers it again
    // Removed before the remaining exits, so a purchase that was refused can be checked again when
    // the platform reports it anew.
    verifying_.erase(transaction);
    if (Disposed) co_return;
    if (!verified) {
        Host::Log::Error("Purchase " + purchase.productId + " not verified: nothing granted");
        co_return;
    }
    // Asked again because the record may have gained this transaction during the wait; granting
    // without looking could pay it twice.
    if (!transaction.empty() && AlreadyGranted(transaction)) {
        if (unsaved_.contains(transaction))
            FinishWhenSaved(purchase);
        else
            Host::Platform::Get<Host::Platform::IStorePurchases>().FinishTransaction(transaction);
        co_return;
    }
    GrantVerified(purchase);
}

void StoreDatabase::GrantVerified(const Host::Platform::StorePurchase& purchase) {
    const auto row = GetItem(purchase.productId);
    if (!row) {
        // Paid for: kept unfinished so that a table with the row grants it later.
        Host::Log::Error("No store row for the purchased product " + purchase.productId);
        return;
    }
    std::vector<LootPtr> loots;
    loots.reserve(row->RewardParams.size());
    for (const auto& params : row->RewardParams) {
        // Entries of type Data give no loot for a store purchase. The forced grant below has no
        // such filter.
        if (params.LootType == Data::LootType::Data) continue;
        LootPtr loot = lootFactory_.CreateLoot(params);
        // Currency carries where it came from: here the shop and the product bought, in a forced
        // grant "Menu" and "LoginReward".
        if (loot && loot->LootType() == Data::LootType::Currency) {
            loot->LocationId = "Shop";
            loot->ProductId = purchase.productId;
        }
        loots.push_back(std::move(loot));
    }
    // Taken out and cleared before the call, so it serves one purchase, and a hook that installs a
    // successor while running does not have it wiped.
    if (auto hook = std::move(BeforeGivePurchasedItemToPlayer)) {
        BeforeGivePurchasedItemToPlayer = nullptr;
        Host::Log::Info("Have override function change loots before purchase");
        // The hook gets a copy of the list, which leaves loots intact for the case that it returns
        // nothing. The list may hold null entries.
        std::vector<LootPtr> replaced = hook(loots);
        // No paid purchase may vanish: without the hook's loots the row's own are granted.
        if (replaced.empty()) Host::Log::Error("Purchased failed. No loots created");
        else loots = std::move(replaced);
    }
    // Loots come first, then the broadcasts and events, then the record and the save, so whatever
    // listeners change in the profile right away goes into the same save as the grant.
    for (const auto& loot : loots) GrantAndQueue(loot);
    Tallowpine::EventSystem::Messenger::Broadcast("bsucbbeca", purchase);
    if (services_.addCashSpend) services_.addCashSpend(row->Price);
    OnPurchaseSuccess.Invoke(row);
    OnStorePurchaseGranted.Invoke(row);
    Tallowpine::EventSystem::Messenger::Broadcast("buycashitem", row);
    Tallowpine::EventSystem::Messenger::Broadcast("buinshop");
    if (!purchase.transactionId.empty())
        if (Save::ShopSave* record = services_.shopRecord ? services_.shopRecord() : nullptr) {
            if (!record->GrantedTransactions) record->GrantedTransactions.emplace();
            record->GrantedTransactions->insert(purchase.transactionId);
        }
    // Only after the save: a run cut off before it gets the purchase delivered again at its next start.
    FinishWhenSaved(purchase);
}

void StoreDatabase::PurchaseFailedHandler(const Host::Platform::StorePurchase& purchase) {
    OnPurchaseFailure.Invoke(GetItem(purchase.productId));
    Host::Platform::ShowToast("Purchase " + purchase.displayName + " failed");
}

// No receipt, transaction record or cash spend is involved, so calling it twice grants the row
// twice. OnStorePurchaseGranted is not raised.
void StoreDatabase::ForceRetrievePurchaseItem(const std::string& id) {
    const auto row = GetItem(id);
    if (!row) {
        Host::Log::Error("ForceRetrievePurchaseItem: no store row " + id);
        return;
    }
    for (const auto& params : row->RewardParams) {
        LootPtr loot = lootFactory_.CreateLoot(params);
        if (loot && loot->LootType() == Data::LootType::Currency) {
            loot->LocationId = "Menu";
            loot->ProductId = "LoginReward";
        }
        GrantAndQueue(loot);
    }
    OnPurchaseSuccess.Invoke(row);
    if (services_.save) services_.save();
}

}  // namespace Framework
