// The free gifts and the real store items together: every class registered once, the free chests'
// waits, the free gold's lock, the sign-in gift granted once, and a gem pack's first purchase
// through the scripted store paying twice.

#include "game/features/shop/store/FreeGifts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/util/DateTimeExtension.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/sheets/CellRecords.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/LootCreators.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemFamilies.h"
#include "game/features/shop/store/StoreManager.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/events/MulticastEvent.h"
#include "host/io/MemoryFileSource.h"
#include "host/platform/Platform.h"
#include "host/platform/StorePurchases.h"
#include "host/save/SaveGameStore.h"
#include "host/time/Clock.h"

namespace Framework::Shop {
namespace {

using Tallowpine::Util::DateTimeExtension;

Host::Clock::time_point GiftsAt(int hour, int minute = 0) {
    return Host::Clock::HeadlessStart() + std::chrono::days(6) + std::chrono::hours(hour) + std::chrono::minutes(minute);
}

class FreeGiftsTest : public ::testing::Test {
protected:
    // The engine reset comes first, since it would undo what is set after it. The clock, purchase
    // services and save source are in place before MakeBareHub runs, so everything the hub builds
    // sees them.
    void SetUp() override {
        Host::Engine::Reset();
        Host::Clock::SetManual(GiftsAt(10));
        Host::Platform::Set<Host::Platform::IStorePurchases>(purchases);
        Host::Platform::Set<Host::Platform::IPurchaseVerifier>(verifier);
        verifier->acceptedReceipts = {"good"};
        Host::SaveGame::SaveStore::SetSource(std::make_shared<Host::MemoryFileSource>());
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;  // the saves write the hero's costumes
        hub = MakeBareHub();
        store = hub->StoreManager.get();
        // The bare hub gets its currency creator and processor here. Without the pair a Currency
        // reward would not reach the bag that Gold() and Gems() read.
        hub->LootFactory->AddLootCreator(std::make_shared<CurrencyLootCreator>());
        hub->LootHandler->AddLootProcessor(std::make_shared<CurrencyLootProcessor>(hub->PlayerData->CurrencyBag));
        success = hub->StoreDatabase->OnPurchaseSuccess.Subscribe([this](std::shared_ptr<ShopItemData> row) { told.push_back(row->Id); });
    }
    // The subscription is dropped while the database that owns the event still exists, and the hub
    // goes before the messenger and the engine are reset.
    void TearDown() override {
        success.Unsubscribe();
        hub.reset();
        Data::Constant::CurrentCharacter = Data::CharacterType::None;
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
    }
    // Appends to the rows of a database that is already built, so a row has to be added before the
    // take or purchase that needs it. Every row gets the price 4.99, free gifts included; no test
    // here checks a price.
    void Row(const std::string& id, std::vector<LootParams> rewards) {
        auto row = std::make_shared<ShopItemData>();
        row->Id = id;
        row->Price = 4.99f;
        row->RewardParams = std::move(rewards);
        hub->StoreDatabase->Rows.push_back(row);
    }
    float Gems() const { return hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat(); }
    float Gold() const { return hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat(); }

    std::shared_ptr<Host::Platform::OfflineStorePurchases> purchases = std::make_shared<Host::Platform::OfflineStorePurchases>();
    std::shared_ptr<Host::Platform::OfflinePurchaseVerifier> verifier = std::make_shared<Host::Platform::OfflinePurchaseVerifier>();
    BareHubPtr hub;
    // Borrowed from the hub and dangling once TearDown resets it.
    StoreManager* store = nullptr;
    Host::EventSubscription success;
    std::vector<std::string> told;
};

// The sum is 156 items. A class registered twice, or left out, changes it.
TEST_F(FreeGiftsTest, EveryStoreItemClassIsMadeOnceAndBaseClassesAreFoundOnlyByTaking) {
    // the families with the free gifts, the two heroes and their two costume packs, the two ad-free
    // items, the two piggy banks, the level-up packages, the one-off packages and bundles, the limited
    // sale and its packages
    EXPECT_EQ(store->StoreItems.size(), 134u + 2u + 2u + 2u + 2u + 3u + 7u + 4u);
    EXPECT_NE(store->GetStoreItem("chest_costume_x10_Witch"), nullptr);
    EXPECT_NE(store->GetStoreItem<CostumeDraculaBowStoreItem>(), nullptr);
    // A lookup by type matches the exact class, so the shared base finds nothing, while TakeItem
    // with the same base picks one of its derived items.
    EXPECT_EQ(store->GetStoreItem<FreeChestItemBase>(), nullptr);
    Row("free_chest_accessory", {LootParams(Data::LootType::Currency, "Gold", "40")});
    // "free_chest_accessory" sorts before "free_chest_armor" because 'c' comes before 'r', and
    // both come before "free_chest_weapon". That is why only the accessory row is needed.
    EXPECT_TRUE(store->TakeItem<FreeChestItemBase>());  // the smallest id of the three
    EXPECT_TRUE(store->GetStoreItem<FreeChestAccessory>()->Owned());
    EXPECT_FALSE(store->GetStoreItem<FreeChestArmor>()->Owned());
    EXPECT_FLOAT_EQ(Gold(), 40.f);
}

TEST_F(FreeGiftsTest, ChestsTakenAtTenWaitTheirHoursAndANewSaveHasEverythingOpen) {
    // An empty optional is what an item reads when the save holds nothing for it.
    for (const auto& [id, item] : store->StoreItems) item->ReadSave(std::nullopt);
    auto* weapon = store->GetStoreItem<FreeChestWeapon>();
    auto* armor = store->GetStoreItem<FreeChestArmor>();
    auto* gold = store->GetStoreItem<FreeGoldItem>();
    // The element type is spelled out because the three pointers have different classes and a
    // plain braced list could not deduce one.
    for (FreeChestItemBase* chest : std::initializer_list<FreeChestItemBase*>{weapon, armor, store->GetStoreItem<FreeChestAccessory>()})
        EXPECT_TRUE(chest->CanShow()) << chest->ItemId();
    // Owned() has opposite senses here: for free gold true means it can be claimed, for a chest it
    // means it was taken and is waiting.
    EXPECT_TRUE(gold->Owned());  // claimable

    // Rows without rewards are enough, as only the waiting times matter here.
    Row("free_chest_weapon", {});
    Row("free_chest_armor", {});
    EXPECT_TRUE(store->TakeItem("free_chest_weapon"));
    EXPECT_TRUE(store->TakeItem("free_chest_armor"));
    // Taken at 10:00, the weapon chest waits five hours and the armor chest three.
    EXPECT_EQ(weapon->NextOpenTime, DateTimeExtension::FromClock(GiftsAt(15)));
    EXPECT_EQ(armor->NextOpenTime, DateTimeExtension::FromClock(GiftsAt(13)));
    // One minute before the weapon chest's 15:00 and well past the armor chest's 13:00, so the two
    // must differ.
    Host::Clock::SetManual(GiftsAt(14, 59));
    EXPECT_FALSE(weapon->CanShow());
    EXPECT_TRUE(armor->CanShow());

    // The saved time comes back; an unreadable one opens the chest at once.
    FreeChestWeapon reloaded;
    // This item stands outside the store, so its state comes from the text alone. The text holds
    // 15:00 and the clock shows 14:59, hence still waiting.
    reloaded.ReadSave(weapon->WriteSave());
    EXPECT_TRUE(reloaded.Owned());
    reloaded.ReadSave("soon");
    EXPECT_FALSE(reloaded.Owned());
}

TEST_F(FreeGiftsTest, FreeGoldLocksForADayAndOpensAgainWithoutAReset) {
    auto* gold = store->GetStoreItem<FreeGoldItem>();
    // Starts the lock directly, without a row or a take.
    gold->ResetOpenTime();
    EXPECT_FALSE(gold->Owned());
    const auto saved = gold->WriteSave();
    // Exactly 24 hours later, so the end of the lock counts as open.
    Host::Clock::SetManual(GiftsAt(10) + std::chrono::hours(24));
    FreeGoldItem reloaded;
    reloaded.ReadSave(saved);
    EXPECT_TRUE(reloaded.Owned());
    EXPECT_FALSE(reloaded.CanShow());
    // Text that is no time leaves the gold claimable rather than locked.
    reloaded.ReadSave("garbage");
    EXPECT_TRUE(reloaded.Owned());
}

TEST_F(FreeGiftsTest, TheSignInGiftIsGrantedOnceWhenItsDialogHides) {
    Row("free_login_gift", {LootParams(Data::LootType::Currency, "Gem", "50")});
    bool signedIn = false;
    std::vector<std::function<void()>> dialogs;
    // Reads the local flag by reference, so setting signedIn later changes the answer without
    // replacing the service.
    store->ItemServices.isLoggedIn = [&signedIn] { return signedIn; };
    // Keeps the hide callback instead of running it, which lets the test hold the dialog open and
    // close it when it chooses.
    store->ItemServices.showSignInGift = [&dialogs](const std::vector<LootPtr>& loots, std::function<void()> onHide) {
        EXPECT_EQ(loots.size(), 1u);
        dialogs.push_back(std::move(onHide));
    };
    auto* gift = store->GetStoreItem<FreeLoginGift>();

    // The take reports true even though no dialog opened and nothing was granted.
    EXPECT_TRUE(store->TakeItem<FreeLoginGift>());
    EXPECT_TRUE(dialogs.empty());  // not signed in: still available
    signedIn = true;
    store->TakeItem<FreeLoginGift>();
    store->TakeItem<FreeLoginGift>();  // again while its dialog is open
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_FALSE(gift->Owned());  // a save now keeps it claimable
    // The grant hangs on the hide callback. Running it a second time must not pay again: the bag
    // holds 50, not 100, and the id is told once.
    dialogs.front()();
    dialogs.front()();
    EXPECT_TRUE(gift->Owned());
    EXPECT_FLOAT_EQ(Gems(), 50.f);
    EXPECT_EQ(told, (std::vector<std::string>{"free_login_gift"}));
    store->TakeItem<FreeLoginGift>();
    EXPECT_EQ(dialogs.size(), 1u);
}

TEST_F(FreeGiftsTest, AGemPackPaysTwiceOnItsFirstCompletionAndOnceAfter) {
    Row("gem100", {LootParams(Data::LootType::Currency, "Gem", "100")});
    auto* pack = store->GetStoreItem<Gem100>();
    // The fields are product id, title, transaction id and receipt. The row's 100 gems are paid
    // twice, giving 200, and the saved text then holds two set flags.
    purchases->Complete({"gem100", "100 gems", "t1", "good"});
    EXPECT_FLOAT_EQ(Gems(), 200.f);
    EXPECT_TRUE(pack->Owned());
    EXPECT_EQ(pack->WriteSave(), "True;True");
    // A new transaction id makes this a separate purchase; it adds a plain 100, from 200 to 300.
    purchases->Complete({"gem100", "100 gems", "t2", "good"});
    EXPECT_FLOAT_EQ(Gems(), 300.f);
}

}  // namespace
}  // namespace Framework::Shop
