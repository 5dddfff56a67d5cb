/*
 * Asks a configured server over HTTPS whether a store purchase is valid and turns the reply into
 * yes or no. VerifyAsync checks what it is about to send, posts the purchase and hands the body of
 * a 200 reply to ReceiptReplyAccepts. A failed request gives the same false as a refusal, so a
 * caller cannot tell them apart by the result.
 */
#include "game/features/shop/store/ServerPurchaseVerifier.h"

#include <nlohmann/json.hpp>

#include "host/app/Application.h"
#include "host/http/HttpClient.h"
#include "host/io/JsonUniqueKeys.h"
#include "host/log/Log.h"
#include "host/platform/Platform.h"

namespace Framework::Shop {

bool ReceiptReplyAccepts(const std::string& body, const Host::Platform::StorePurchase& purchase) {
    nlohmann::json reply;
    try {
        reply = Host::JsonText::TryParseUniqueKeys<nlohmann::json>(body, "the purchase check reply");
    } catch (const Host::JsonText::TooDeep&) {
        return false;
    }
    if (!reply.is_object()) return false;
    const auto text = [&reply](const char* key) {
        const auto it = reply.find(key);
        return it != reply.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const auto valid = reply.find("valid");
    // The reply must name the same product and transaction, so a yes about another purchase does
    // not count. The valid field has to be a JSON boolean: the text "true" or the number 1 is
    // refused.
    return valid != reply.end() && valid->is_boolean() && valid->get<bool>() && text("productId") == purchase.productId &&
           text("transactionId") == purchase.transactionId;
}

Host::Task<bool> ServerPurchaseVerifier::VerifyAsync(Host::Platform::StorePurchase purchase) {
    if (!Host::Http::IsHttps(settings_.url)) {
        Host::Log::Error("The purchase check address is not https: receipt refused");
        co_return false;
    }
    if (purchase.receipt.empty() || purchase.transactionId.empty()) co_return false;
    Host::HttpRequest request;
    request.method = Host::HttpMethod::Post;
    request.url = settings_.url;
    request.form = {{"product_id", purchase.productId}, {"transaction_id", purchase.transactionId}, {"receipt", purchase.receipt}};
    request.timeoutSeconds = settings_.timeoutSeconds;
    request.followRedirects = false;  // the answer must come from the check itself
    request.maxBodyBytes = settings_.maxReplyBytes;
    const Host::HttpResponse response = co_await Host::Http::Client()->Send(std::move(request));
    // Redirects are not followed, so a 302 ends here like any other status but 200.
    if (!response.Ok() || response.status != 200) {
        Host::Log::Warning("Purchase check of " + purchase.transactionId + " failed: " +
                           (response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error));
        co_return false;
    }
    co_return ReceiptReplyAccepts(response.body, purchase);
}

// Without an address nothing is installed, and a verifier already set stays in place. The https
// rule is applied at each check, not here.
void InstallDeploymentPurchaseVerifier() {
    const std::string& url = Host::Application::Settings().purchaseVerifierUrl;
    if (url.empty()) return;
    Host::Platform::Set<Host::Platform::IPurchaseVerifier>(std::make_shared<ServerPurchaseVerifier>(ServerPurchaseVerifier::Settings{url}));
}

}  // namespace Framework::Shop
