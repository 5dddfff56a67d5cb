#pragma once
// The deployment's receipt check: the game server is asked whether a receipt proves the purchase
// of that product in that transaction. HTTPS only, with the host client's certificate checks; any
// failure (no reply, an error status, an unreadable or mismatched answer) refuses the receipt, so
// the purchase stays unfinished and is checked again at the next start.

#include <cstddef>
#include <string>

#include "host/platform/StorePurchases.h"

namespace Framework::Shop {

class ServerPurchaseVerifier : public Host::Platform::IPurchaseVerifier {
public:
    using Interface = Host::Platform::IPurchaseVerifier;

    struct Settings {
        std::string url;  // the deployment's check address; an address that is not https is refused
        double timeoutSeconds = 20.0;
        std::size_t maxReplyBytes = 16 * 1024;
    };
    explicit ServerPurchaseVerifier(Settings settings) : settings_(std::move(settings)) {}

    // Only the server answers: asked without waiting, every receipt is refused.
    bool Verify(const Host::Platform::StorePurchase&) override { return false; }
    // Posts "product_id", "transaction_id" and "receipt"; accepted when the reply is the JSON
    // {"valid": true, "productId": ..., "transactionId": ...} naming this purchase.
    Host::Task<bool> VerifyAsync(Host::Platform::StorePurchase purchase) override;

    const Settings& settings() const { return settings_; }

private:
    Settings settings_;
};

// The reply check of VerifyAsync: the body accepts exactly this purchase (a key given twice is refused).
bool ReceiptReplyAccepts(const std::string& body, const Host::Platform::StorePurchase& purchase);

// Installs the server check when the deployment names its address (ApplicationSettings); the
// offline verifier, which refuses everything, stays otherwise.
void InstallDeploymentPurchaseVerifier();

}  // namespace Framework::Shop
