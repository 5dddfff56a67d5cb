#pragma once
// The platform store's in-app purchases and the check of their receipts. Completions and failures
// arrive on the main thread; a completed transaction stays unfinished (and is delivered again at
// the next start) until the game finishes it. Offline the catalogue is empty, every purchase fails
// at once and the verifier refuses every receipt; tests script both.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/deferred/Task.h"
#include "host/events/MulticastEvent.h"

namespace Host::Platform {

struct StoreProduct {
    std::string productId;
    bool hasPriceDetails = false;
    std::string localizedPriceString;  // "$4.99", "23.000 ₫"
    std::string isoCurrencyCode;       // "USD", "VND"
};

struct StorePurchase {
    std::string productId;
    std::string displayName;
    std::string transactionId;  // empty on a failure
    std::string receipt;        // empty on a failure
};

class IStorePurchases {
public:
    virtual ~IStorePurchases() = default;
    virtual void StartPurchase(std::string_view productId) = 0;
    // None when the store does not know the product.
    virtual std::optional<StoreProduct> Product(std::string_view productId) const = 0;
    // The purchase has been granted: the store stops delivering it.
    virtual void FinishTransaction(std::string_view transactionId) = 0;
    // Raises Completed again for every transaction not yet finished (called once at start).
    virtual void DeliverUnfinished() = 0;

    MulticastEvent<const StorePurchase&> Completed;
    MulticastEvent<const StorePurchase&> Failed;
};

class OfflineStorePurchases : public IStorePurchases {
public:
    using Interface = IStorePurchases;

    std::map<std::string, StoreProduct, std::less<>> catalogue;  // offline: empty

    // Offline: fails at once. A test answers with Complete or Fail itself.
    void StartPurchase(std::string_view productId) override;
    std::optional<StoreProduct> Product(std::string_view productId) const override;
    void FinishTransaction(std::string_view transactionId) override;
    void DeliverUnfinished() override;

    // The store reports a completed purchase; it stays unfinished until the game finishes it.
    void Complete(const StorePurchase& purchase);
    void Fail(const StorePurchase& purchase) { Failed.Invoke(purchase); }
    // What a restart keeps: the unfinished transactions, and the answers of StartPurchase.
    bool answerStartedPurchases = true;
    const std::vector<StorePurchase>& Unfinished() const { return unfinished_; }
    const std::vector<std::string>& Started() const { return started_; }

private:
    std::vector<StorePurchase> unfinished_;
    std::vector<std::string> started_;
};

class IPurchaseVerifier {
public:
    virtual ~IPurchaseVerifier() = default;
    // Whether the receipt proves the purchase of that product in that transaction.
    virtual bool Verify(const StorePurchase& purchase) = 0;
    // The same answer when it needs a server; by default at once from Verify.
    virtual Task<bool> VerifyAsync(StorePurchase purchase);
};

class OfflinePurchaseVerifier : public IPurchaseVerifier {
public:
    using Interface = IPurchaseVerifier;

    // Offline: nothing is accepted. A test lists the receipts it accepts.
    std::vector<std::string> acceptedReceipts;
    bool Verify(const StorePurchase& purchase) override;
};

}  // namespace Host::Platform
