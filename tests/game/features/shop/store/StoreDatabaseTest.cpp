// Where a sale lands: a verified store purchase is granted once per transaction and finished only
// after its save; the forced grant pays a row without counting or broadcasting it.

#include "game/features/shop/store/StoreDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "host/events/Callback.h"
#include "game/data/save/EconomyRecords.h"
#include "game/features/items/LootKinds.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "host/platform/Platform.h"
#include "host/platform/StorePurchases.h"
#include "host/platform/Toasts.h"

namespace Framework {
namespace {

using Host::Platform::StorePurchase;

// Follows a purchase through StoreDatabase from the offline store's completion to its finish.
// Verified receipts turn into loots, the loots go to this counter, and the fixture's services
// record the money spent, the saves and the granted transactions. The store, the counter and the
// record belong to the fixture and not to the database, so a test can imitate a restart by
// building a new database over them. Clearing the record as well imitates a start whose file lost
// the grant. Gem totals therefore add up over all runs within one test.
class GemCounter : public ILootProcessor {
public:
    Data::LootType LootType() const override { return Data::LootType::Currency; }
    void ProcessingLoot(const ILoot& loot) override {
        gems += loot.Amount();
        // The tag tells where the grant came from, which separates a shop purchase from the forced
        // login grant.
        tags.push_back(loot.LocationId + "/" + loot.ProductId);
    }
    int gems = 0;
    std::vector<std::string> tags;
};

// What the analytics glue sees: the money spent when the purchase is announced.
struct PurchaseAnnouncements {
    float* spent;
    std::vector<std::string> heard;
    // The cast drops the cents, so 4.99 already counted would read "@4" and nothing counted reads
    // "@0".
    void On(StorePurchase p) { heard.push_back(p.productId + "@" + std::to_string(static_cast<int>(*spent))); }
};

class StoreDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        Host::Platform::Set<Host::Platform::IStorePurchases>(store);
        Host::Platform::Set<Host::Platform::IPurchaseVerifier>(verifier);
        Host::Platform::Set<Host::Platform::IToasts>(toasts);
        verifier->acceptedReceipts = {"good"};
        // The first parameter is taken as the gem amount, so a row with "100" pays 100.
        lootFactory.AddLootCreator(Data::LootType::Currency, [](const LootParams& p) -> LootPtr {
            return std::make_shared<SimpleLoot<Data::LootType::Currency>>(std::stoi(p.Params.at(0)));
        });
        lootHandler.AddLootProcessor(gems);
        Row("gem100", 4.99f, {LootParams(Data::LootType::Currency, "100")}, ShopCategory::Cash);
        // No creator is registered for Data loots, so this row yields none to hand out.
        Row("settings_only", 1.99f, {LootParams(Data::LootType::Data, "x")}, ShopCategory::Hot);
        Row("free_login_gift", 0.f, {LootParams(Data::LootType::Currency, "50")}, ShopCategory::None);
        // Comes last, because the database is built from the rows and uses the platform services
        // set above.
        Make();
    }
    void TearDown() override {
        database.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
    }
    void Row(std::string id, float price, std::vector<LootParams> rewards, ShopCategory category) {
        auto row = std::make_shared<ShopItemData>();
        row->Id = std::move(id);
        row->Price = price;
        row->RewardParams = std::move(rewards);
        row->ShopCategory = category;
        rows.push_back(row);
    }
    // A run of the game over the same record (a restart makes a new database), past its load
    // unless `loaded` is false.
    void Make(bool loaded = true) {
        // The new database is fully built before the assignment destroys the earlier one. If the
        // constructor throws, the earlier one stays in place.
        database = std::make_unique<StoreDatabase>(
            rows, lootFactory, lootHandler,
            [this] {
                StoreDatabase::Services services;
                services.queueLoot = [this](const LootPtr&) { ++queued; };
                services.addCashSpend = [this](float price) { spent += price; };
                services.save = [this] {
                    ++saves;
                    // Captured inside the save, so a test can tell whether the store had already
                    // been told the purchase was done.
                    unfinishedAtSave = store->Unfinished().size();
                    return saveLasts;
                };
                // Hands out the fixture's own record, which is how grants stay known to the next
                // database.
                services.shopRecord = [this] { return &record; };
                return services;
            }());
        // The subscription belongs to one database's event, so it is taken again on every run.
        success = database->OnPurchaseSuccess.Subscribe([this](std::shared_ptr<ShopItemData> row) { told.push_back(row->Id); });
        if (loaded) database->StartDelivering();
    }
    // The title is "Pack " plus the id, which is the text the toasts show.
    static StorePurchase Bought(std::string id, std::string transaction, std::string receipt = "good") {
        return {id, "Pack " + id, std::move(transaction), std::move(receipt)};
    }

    std::shared_ptr<Host::Platform::OfflineStorePurchases> store = std::make_shared<Host::Platform::OfflineStorePurchases>();
    std::shared_ptr<Host::Platform::OfflinePurchaseVerifier> verifier = std::make_shared<Host::Platform::OfflinePurchaseVerifier>();
    std::shared_ptr<Host::Platform::OfflineToasts> toasts = std::make_shared<Host::Platform::OfflineToasts>();
    std::vector<std::shared_ptr<ShopItemData>> rows;
    LootFactory lootFactory;
    LootHandler lootHandler;
    std::shared_ptr<GemCounter> gems = std::make_shared<GemCounter>();
    // Plays the part of the save file's shop record; assigning an empty one makes the game forget
    // its grants.
    Save::ShopSave record;
    std::unique_ptr<StoreDatabase> database;
    Host::EventSubscription success;
    std::vector<std::string> told;
    float spent = 0.f;
    int queued = 0, saves = 0;
    // The answer of the save service: false stands for a save that did not reach the disk.
    bool saveLasts = true;
    size_t unfinishedAtSave = 0;
};

TEST_F(StoreDatabaseTest, AVerifiedPurchaseGrantsAnnouncesCountsSavesAndThenFinishes) {
    PurchaseAnnouncements analytics{&spent, {}};
    // The listener points at a local object, which is gone by the time TearDown resets the
    // messenger; no purchase completes in between.
    Tallowpine::EventSystem::Messenger::AddListener("bsucbbeca", Host::Callback(analytics, &PurchaseAnnouncements::On));
    store->Complete(Bought("gem100", "t1"));
    EXPECT_EQ(gems->gems, 100);
    EXPECT_EQ(gems->tags, (std::vector<std::string>{"Shop/gem100"}));
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(analytics.heard, (std::vector<std::string>{"gem100@0"}));  // counted only after the announcement
    EXPECT_FLOAT_EQ(spent, 4.99f);
    EXPECT_EQ(told, (std::vector<std::string>{"gem100"}));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(unfinishedAtSave, 1u);  // saved before the store is told it is done
    EXPECT_TRUE(store->Unfinished().empty());
    EXPECT_EQ(record.GrantedTransactions, (std::set<std::string>{"t1"}));
}

TEST_F(StoreDatabaseTest, UnverifiedRepeatedAndRedeliveredCompletionsGrantNothingMore) {
    // A refused receipt stops before the grant, so nothing is paid and nothing is saved.
    store->Complete(Bought("gem100", "forged", "bad"));
    EXPECT_EQ(gems->gems, 0);
    EXPECT_EQ(saves, 0);
    store->Complete(Bought("gem100", "t1"));
    store->Complete(Bought("gem100", "t1"));  // the same transaction reported twice
    // By now t1 is recorded and finished, so another delivery leaves the 100 gems, the single save
    // and the single event as they were.
    store->DeliverUnfinished();
    EXPECT_EQ(gems->gems, 100);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(StoreDatabaseTest, ARunCutOffBetweenGrantAndFinishGrantsOnceAfterRestart) {
    // Cut off before the grant was saved: the store delivers it again and it is granted then.
    database->Dispose();
    // The disposed database no longer reacts, so the store keeps t1 unfinished for the next run.
    store->Complete(Bought("gem100", "t1"));
    EXPECT_EQ(gems->gems, 0);
    Make();
    store->DeliverUnfinished();
    EXPECT_EQ(gems->gems, 100);
    // Cut off after the save, before the finish: the record knows it, so it is only finished.
    store->Complete(Bought("gem100", "t2"));
    store->Complete(Bought("gem100", "t3"));
    EXPECT_EQ(gems->gems, 300);
    // Writing the id straight into the record imitates a run that saved the grant and stopped
    // before finishing. Completing t4 then pays nothing, and the total stays at 300, but the
    // store's list is emptied.
    record.GrantedTransactions->insert("t4");
    store->Complete(Bought("gem100", "t4"));
    EXPECT_EQ(gems->gems, 300);
    EXPECT_TRUE(store->Unfinished().empty());
}

TEST_F(StoreDatabaseTest, AGrantWhoseSaveDidNotLastStaysUnfinishedUntilASaveKeepsIt) {
    saveLasts = false;  // a full disk, or a run whose load failed
    store->Complete(Bought("gem100", "t1"));
    // The gems are paid even though the save failed; what is held back is the finish, so the store
    // will deliver the purchase again.
    EXPECT_EQ(gems->gems, 100);
    ASSERT_EQ(store->Unfinished().size(), 1u);
    EXPECT_EQ(toasts->texts().back(), "Purchase Pack gem100 will be completed at the next start");
    // Delivered again in the same run: not granted twice, and still not finished.
    store->DeliverUnfinished();
    EXPECT_EQ(gems->gems, 100);
    EXPECT_EQ(store->Unfinished().size(), 1u);
    // A save that lasts finishes it.
    saveLasts = true;
    // The delivery retries the save without a second grant, and the lasting save is what releases
    // the purchase.
    store->DeliverUnfinished();
    EXPECT_EQ(gems->gems, 100);
    EXPECT_TRUE(store->Unfinished().empty());

    // The next start reads the file without the grant: the purchase comes again and is granted there.
    saveLasts = false;
    store->Complete(Bought("gem100", "t2"));
    // Emptying the record before the new run drops the grant that was paid but not kept. The total
    // goes from 200 after t2 to 300 when the new run pays it again.
    record = {};
    Make();
    store->DeliverUnfinished();
    EXPECT_EQ(gems->gems, 300);  // once in the run that lost it, once in the profile that keeps it
    EXPECT_EQ(store->Unfinished().size(), 1u);
    saveLasts = true;
    // That run's save failed as well, so its grant is dropped the same way. The third payment of
    // t2 brings 400, and this time the save lasts and the purchase is finished.
    record = {};
    Make();
    store->DeliverUnfinished();
    EXPECT_EQ(gems->gems, 400);
    EXPECT_TRUE(store->Unfinished().empty());
}

TEST_F(StoreDatabaseTest, CompletionsBeforeTheLoadAreHeldUntilDelivery) {
    // Replaces the database from SetUp, which was already delivering, with one that still waits
    // for its load.
    Make(false);
    store->Complete(Bought("gem100", "t1"));
    store->Complete(Bought("gem100", "t1"));  // reported again while held
    EXPECT_EQ(gems->gems, 0);
    EXPECT_EQ(saves, 0);
    // Both held reports carry the same transaction, so releasing them gives one grant and one
    // save.
    database->StartDelivering();
    EXPECT_EQ(gems->gems, 100);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(store->Unfinished().empty());
    store->DeliverUnfinished();
    // Starting delivery twice must not replay what was held before.
    database->StartDelivering();
    EXPECT_EQ(gems->gems, 100);
}

TEST_F(StoreDatabaseTest, ARowOfSettingsStillCountsAndSavesAndAProductWithoutARowStaysUnfinished) {
    store->Complete(Bought("settings_only", "t1"));
    EXPECT_EQ(gems->gems, 0);
    // The purchase was paid for, so it is counted, told and saved even with no loots to hand out.
    EXPECT_FLOAT_EQ(spent, 1.99f);
    EXPECT_EQ(told, (std::vector<std::string>{"settings_only"}));
    EXPECT_EQ(saves, 1);

    // Opened after the first purchase, so the error found below belongs to the product without a
    // row.
    Host::LogCapture logs;
    store->Complete(Bought("unknown_pack", "t2"));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(store->Unfinished().size(), 1u);
    EXPECT_FALSE(logs.texts(Host::LogLevel::Error).empty());
}

TEST_F(StoreDatabaseTest, TheHookReplacesTheLootsOfOnePurchaseAndAnEmptyAnswerKeepsTheRows) {
    int hooked = 0;
    // The hook serves one purchase and is then dropped: t1 pays its 7 gems, t2 the row's 100,
    // making 107 with one call. A caller has to set it again for each purchase it wants to change.
    database->BeforeGivePurchasedItemToPlayer = [&](std::vector<LootPtr>) {
        ++hooked;
        return std::vector<LootPtr>{std::make_shared<SimpleLoot<Data::LootType::Currency>>(7)};
    };
    store->Complete(Bought("gem100", "t1"));
    store->Complete(Bought("gem100", "t2"));
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(gems->gems, 107);

    Host::LogCapture logs;
    database->BeforeGivePurchasedItemToPlayer = [](std::vector<LootPtr>) { return std::vector<LootPtr>{}; };
    // An empty answer is logged as a failure, yet the buyer still gets the row's 100 gems, from
    // 107 to 207.
    store->Complete(Bought("gem100", "t3"));
    EXPECT_TRUE(logs.Contains("Purchased failed. No loots created"));
    EXPECT_EQ(gems->gems, 207);
}

TEST_F(StoreDatabaseTest, AFailedPurchaseToastsAndTellsItsRow) {
    std::vector<std::string> failures;
    auto failed = database->OnPurchaseFailure.Subscribe(
        [&](std::shared_ptr<ShopItemData> row) { failures.push_back(row ? row->Id : "<none>"); });
    store->StartPurchase("gem100");  // offline: fails at once
    // No row has this id, so listeners of the failure event get a null row and must check for it.
    // The toast still has a name to show because it uses the purchase's title.
    store->Fail({"nothing", "Mystery", {}, {}});
    EXPECT_EQ(failures, (std::vector<std::string>{"gem100", "<none>"}));
    EXPECT_EQ(toasts->texts().back(), "Purchase Mystery failed");
}

TEST_F(StoreDatabaseTest, TheForcedGrantTagsItsGemsAndNeitherCountsNorBroadcasts) {
    int announced = 0;
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&announced};
    Tallowpine::EventSystem::Messenger::AddListener("buinshop", Host::Callback(counter, &Counter::On));
    // This path skips the store and the receipt check. It still tells OnPurchaseSuccess and saves,
    // but leaves the spent money at zero and the shop broadcast silent.
    database->ForceRetrievePurchaseItem("free_login_gift");
    EXPECT_EQ(gems->tags, (std::vector<std::string>{"Menu/LoginReward"}));
    EXPECT_EQ(told, (std::vector<std::string>{"free_login_gift"}));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(announced, 0);
    EXPECT_FLOAT_EQ(spent, 0.f);
    // An unknown id is ignored without a save.
    database->ForceRetrievePurchaseItem("no_such_row");
    EXPECT_EQ(saves, 1);
}

TEST_F(StoreDatabaseTest, CategoryQueriesShareAFlagAndARepeatedIdStopsConstruction) {
    // None shares no flag with anything, so even the login gift, whose own category is None, is
    // not returned.
    EXPECT_TRUE(database->GetItems(ShopCategory::None).empty());
    const auto either = database->GetItems(static_cast<ShopCategory>(static_cast<int>(ShopCategory::Cash) |
                                                                     static_cast<int>(ShopCategory::Hot)));
    // One common flag is enough to match, and the result keeps the order of the rows.
    ASSERT_EQ(either.size(), 2u);
    EXPECT_EQ(either[0]->Id, "gem100");
    EXPECT_EQ(either[1]->Id, "settings_only");
    // The same id twice would make a lookup by id ambiguous, so construction throws a logic_error.
    rows.push_back(rows.front());
    EXPECT_THROW(Make(), std::logic_error);
}

}  // namespace
}  // namespace Framework
