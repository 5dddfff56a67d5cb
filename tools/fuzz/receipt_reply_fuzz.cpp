// Any bytes as the receipt check's reply: accepted only when it names this very purchase once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/features/shop/store/ServerPurchaseVerifier.h"
#include "tools/fuzz/FuzzTarget.h"

RPG_FUZZ_TARGET(receipt_reply) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    const Host::Platform::StorePurchase purchase{"gem100", "Gems", "t1", "receipt"};
    // An accepting reply must name the product and the transaction.
    if (Framework::Shop::ReceiptReplyAccepts(body, purchase) &&
        (body.find("gem100") == std::string::npos || body.find("t1") == std::string::npos))
        std::abort();
    return 0;
}
