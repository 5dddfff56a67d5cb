// The deployment's receipt check against a loopback HTTPS server: only an answer that names this
// product and transaction accepts a receipt, and a purchase is granted once, after the answer.

#include "game/features/shop/store/ServerPurchaseVerifier.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "game/data/rows/EconomyRows.h"
#include "game/data/save/EconomyRecords.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "host/core/Engine.h"
#include "host/http/CurlHttpClient.h"
#include "host/platform/Platform.h"
#include "tests/game/hub/save/CloudTestServer.h"

namespace Framework::Shop {
namespace {

namespace fs = std::filesystem;
using Host::Platform::StorePurchase;

// Answers "/verify" by the receipt: "good" proves the posted purchase, the others fail in their way.
class ReceiptServer {
public:
    // Binding comes before the thread starts, so the port is known when Url() is called, and the
    // constructor returns after the server reports that it is running. No test can then post to a
    // server that is not yet listening.
    explicit ReceiptServer(const CloudTesting::TestCertificates& certificates)
        : server_(certificates.certFile.c_str(), certificates.keyFile.c_str()) {
        server_.Post("/verify", [this](const httplib::Request& req, httplib::Response& res) {
            // Counted before the body is read, so answers that end in an error or in broken text
            // count as well. The handler runs on the server's threads while the test reads the
            // number, hence the atomic.
            ++requests;
            httplib::Params form;
            httplib::detail::parse_query_text(req.body, form);
            const auto field = [&form](const char* key) {
                // A missing field becomes an empty string, which is echoed back as such.
                const auto it = form.find(key);
                return it == form.end() ? std::string() : it->second;
            };
            const std::string receipt = field("receipt");
            // For "other" the answer is valid and names the right product, and just the
            // transaction id differs, so a client that looked at "valid" alone would accept it.
            // "forged" takes the opposite way: right ids, but not valid.
            nlohmann::json answer{{"valid", receipt == "good" || receipt == "other"},
                                  {"productId", field("product_id")},
                                  {"transactionId", receipt == "other" ? "someone-else" : field("transaction_id")}};
            if (receipt == "garbage") return res.set_content("<html>", "text/html");
            if (receipt == "twice") {
                // The same key twice: the last one would accept it.
                const std::string ids = ", \"productId\": \"" + field("product_id") +
                                        "\", \"transactionId\": \"" + field("transaction_id") + "\"";
                return res.set_content("{\"valid\": false" + ids + ", \"valid\": true}", "application/json");
            }
            if (receipt == "error") {
                res.status = 500;
                return res.set_content(answer.dump(), "application/json");
            }
            res.set_content(answer.dump(), "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("ReceiptServer: cannot bind 127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stopping makes listen_after_bind return, which lets the join finish. Destroying a thread
    // that is still joinable would end the process.
    ~ReceiptServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/verify"; }
    std::atomic<int> requests{0};

private:
    httplib::SSLServer server_;
    int port_ = 0;
    std::thread thread_;
};

// Turns the awaited result into something a plain loop can poll: the optional stays empty until
// the check has answered. The purchase is taken by value so the coroutine owns it across the
// suspension, while verifier and answer are references that must outlive it.
Host::Task<> VerifyInto(ServerPurchaseVerifier& verifier, StorePurchase purchase, std::optional<bool>& answer) {
    answer = co_await verifier.VerifyAsync(std::move(purchase));
}

class ServerPurchaseVerifierTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes running side by side apart. The
    // server needs the certificate files, and Trust needs their authority file, so the three steps
    // can't change places.
    void SetUp() override {
        Host::Engine::Reset();
        folder_ = fs::temp_directory_path() / ("receipt-check-" + std::to_string(::getpid()));
        certificates_.emplace(folder_);
        server_.emplace(*certificates_);
        Trust(true);
    }
    void TearDown() override {
        Host::Http::SetClient(nullptr);  // joins the client's workers before the server goes
        server_.reset();
        Host::Engine::Reset();
        fs::remove_all(folder_);
    }
    // Replaces the process-wide HTTP client. With false the options name no extra authority, so
    // the test server's certificate has nothing to vouch for it.
    void Trust(bool trustTestAuthority) {
        Host::CurlHttpClient::Options options;
        if (trustTestAuthority) options.caBundle = certificates_->caFile.string();
        Host::Http::SetClient(std::make_shared<Host::CurlHttpClient>(options));
    }
    // Steps the frame loop until the predicate holds (replies come through the main thread).
    static bool PumpUntil(const std::function<bool()>& done) {
        // The limit is real time on the steady clock, not the game time passed to Step, so a reply
        // that never comes fails the test after about ten seconds instead of hanging it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The predicate is tried before any step, so a condition that already holds returns
        // without advancing a frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Host::Engine::Step(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Starts the check without awaiting it, then steps frames until the answer is in. A timeout is
    // recorded as a test failure and also returns false, so a rejection that was really a lost
    // reply still shows up.
    bool Check(ServerPurchaseVerifier& verifier, const StorePurchase& purchase) {
        std::optional<bool> answer;
        VerifyInto(verifier, purchase, answer).Forget();
        EXPECT_TRUE(PumpUntil([&] { return answer.has_value(); })) << purchase.receipt;
        return answer.value_or(false);
    }

    fs::path folder_;
    // Optionals, because the certificates need the folder and the server needs the certificates;
    // they are filled in SetUp and the server is taken down by hand in TearDown.
    std::optional<CloudTesting::TestCertificates> certificates_;
    std::optional<ReceiptServer> server_;
};

TEST_F(ServerPurchaseVerifierTest, OnlyAnAnswerNamingThisPurchaseAcceptsItsReceipt) {
    ServerPurchaseVerifier verifier({server_->Url()});
    EXPECT_TRUE(Check(verifier, {"gem100", "Gems", "t1", "good"}));
    for (const char* receipt : {"forged", "other", "garbage", "error", "twice"})
        EXPECT_FALSE(Check(verifier, {"gem100", "Gems", "t1", receipt})) << receipt;
    // One accepted receipt and five refused ones make six requests, so each refusal came after the
    // server had been asked, not from a failed connection.
    EXPECT_EQ(server_->requests, 6);
    EXPECT_FALSE(verifier.Verify({"gem100", "Gems", "t1", "good"}));  // never without the server

    const int asked = server_->requests;
    ServerPurchaseVerifier plain({"http://127.0.0.1:1/verify"});
    EXPECT_FALSE(Check(plain, {"gem100", "Gems", "t1", "good"}));
    EXPECT_EQ(server_->requests, asked);
    // The same verifier and purchase passed at the start of the test. Only the client has changed,
    // which also shows that the verifier uses the client set now and not one kept from its
    // construction.
    Trust(false);  // a server whose certificate the client does not trust
    EXPECT_FALSE(Check(verifier, {"gem100", "Gems", "t1", "good"}));
}

TEST_F(ServerPurchaseVerifierTest, APurchaseIsGrantedOnceWhenTheServerHasAnswered) {
    auto store = std::make_shared<Host::Platform::OfflineStorePurchases>();
    Host::Platform::Set<Host::Platform::IStorePurchases>(store);
    // Both platform services are set before the database is built, as in the game's own tests of
    // the database.
    Host::Platform::Set<Host::Platform::IPurchaseVerifier>(std::make_shared<ServerPurchaseVerifier>(ServerPurchaseVerifier::Settings{server_->Url()}));
    auto row = std::make_shared<ShopItemData>();
    row->Id = "gem100";
    // The row has no rewards, so the factory and handler can stay empty; the success event is what
    // counts as a grant here.
    LootFactory lootFactory;
    LootHandler lootHandler;
    Save::ShopSave record;
    int saves = 0;
    StoreDatabase::Services services;
    // Returning true reports a save that lasted, which lets the database finish the purchase at
    // the store.
    services.save = [&saves] {
        ++saves;
        return true;
    };
    services.shopRecord = [&record] { return &record; };
    StoreDatabase database({row}, lootFactory, lootHandler, std::move(services));
    // Without this call completions would be held instead of being checked.
    database.StartDelivering();
    int granted = 0;
    auto told = database.OnPurchaseSuccess.Subscribe([&granted](std::shared_ptr<ShopItemData>) { ++granted; });

    store->Complete({"gem100", "Gems", "t1", "good"});
    store->Complete({"gem100", "Gems", "t1", "good"});  // reported again while the check runs
    store->Complete({"gem100", "Gems", "t2", "forged"});
    // No frame has been stepped yet and replies arrive through the main thread, so nothing can be
    // granted at this point, however fast the server is.
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(database.Verifying("t1"));
    // Waits for both transactions, so the counts below are final for the refused purchase too.
    ASSERT_TRUE(PumpUntil([&] { return !database.Verifying("t1") && !database.Verifying("t2"); }));
    EXPECT_EQ(granted, 1);
    // Just t1 is saved and recorded; the refused t2 causes no save.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(record.GrantedTransactions, (std::set<std::string>{"t1"}));
    ASSERT_EQ(store->Unfinished().size(), 1u);  // the forged one waits, unfinished
    EXPECT_EQ(store->Unfinished().front().transactionId, "t2");
    // One request for t1 and one for t2: the repeated report of t1 joined the running check
    // instead of asking again.
    EXPECT_EQ(server_->requests, 2);
}

}  // namespace
}  // namespace Framework::Shop
