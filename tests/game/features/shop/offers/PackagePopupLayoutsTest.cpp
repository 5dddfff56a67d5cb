// The popups' own layouts: the host opens from its row of the dialog table, a popup path of the
// store table opens its layout, and every part the popup code drives is there: the price tag,
// the badge, the reward icons (highlighted for items), the buy and close buttons, the bundle
// lines with their icons and buy buttons, and the host's arrows after the first load.

#include "game/features/shop/offers/PackagePopupLayouts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/items/LootCreators.h"
#include "game/features/items/LootKinds.h"
#include "game/features/shop/offers/PackageModalController.h"
#include "game/features/shop/offers/PackagePopups.h"
#include "game/features/shop/screens/OfferWidgets.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemRegistry.h"
#include "game/features/shop/store/StoreManager.h"
#include "tests/support/BareHub.h"
#include "game/hub/GameSceneManager.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/platform/Platform.h"
#include "host/ui/Pointer.h"
#include "tests/framework/ui/DialogFixture.h"
#include "tests/game/features/shop/offers/PopupTestItem.h"

namespace Framework {
namespace {

using namespace Shop;
using Tallowpine::EventSystem::Callback;
using Tallowpine::EventSystem::Subscription;

// Opens popups by the path a run-time user takes: a row goes into the store table, ShowPopup finds
// the store item with the same id, and the popup named by the row's path appears inside the host.
// The four offer classes differ in their id alone. The fixture swaps in an offline purchase
// service, a simple icon filler and listeners for the buy and decline events, so a test can
// compare what is on screen with what was announced and which purchases were started. Popups are
// looked up among the live objects, not through the store.
class LayoutOfferSingle : public PopupTestItem {
public:
    // This id has to equal the Id passed to Row, since the id is what joins a table row to its
    // store item.
    std::string ItemId() const override { return "layout_single"; }
};
class LayoutOfferA : public PopupTestItem {
public:
    std::string ItemId() const override { return "layout_a"; }
};
class LayoutOfferB : public PopupTestItem {
public:
    std::string ItemId() const override { return "layout_b"; }
};
class LayoutOfferGroup : public PopupTestItem {
public:
    std::string ItemId() const override { return "layout_group"; }
};

class PackagePopupLayoutsTest : public DialogTesting::DialogFixture {
protected:
    // The layouts are registered before the host's dialog row is made from them, and that row is
    // in the table before the manager is initialized. The store comes last because it is built
    // from the hub, the manager and the loot factory.
    void SetUp() override {
        DialogFixture::SetUp();
        Host::Platform::Set<Host::Platform::IStorePurchases>(purchases);
        // A started purchase gets no answer, so a popup that closes after its buy button does so
        // without word from the store.
        purchases->answerStartedPurchases = false;
        hub = MakeBareHub();
        lootFactory.AddLootCreator(std::make_shared<CurrencyLootCreator>());
        // The creator ignores the row's parameters: an item reward is a rare Bow, amount 5,
        // whatever the row says. The rewards written in the tests use the same values so that they
        // read true.
        lootFactory.AddLootCreator(Data::LootType::Item, [](const Data::LootParams&) -> LootPtr {
            return std::make_shared<ItemLoot>(1, Data::ItemRarity::Rare, 5, std::vector<std::string>{"Bow"});
        });
        PackagePopupLayouts::Register();
        manager->modalDialogData.push_back(PackagePopupLayouts::HostDialogData());
        manager->Initialize();
        store = std::make_unique<StoreManager>(
            *hub, *hub->StoreDatabase, manager, lootFactory,
            std::vector<StoreItemClass>{StoreItemClassOf<LayoutOfferSingle>("Framework.Shop.LayoutOfferSingle"),
                                        StoreItemClassOf<LayoutOfferA>("Framework.Shop.LayoutOfferA"),
                                        StoreItemClassOf<LayoutOfferB>("Framework.Shop.LayoutOfferB"),
                                        StoreItemClassOf<LayoutOfferGroup>("Framework.Shop.LayoutOfferGroup")});
        // Stands in for the real icon filler: the slot's text becomes the loot's amount, which is
        // why a reward of 300 reads "300", and the counter shows how many slots were filled.
        store->ItemServices.fillIconSlot = [this](GeneralItemIconSlot& slot, const ILoot& loot) {
            slot.SetText(std::to_string(loot.Amount()));
            ++filled;
        };
        // The list's size is read before the new entry is added, so the two callbacks get the
        // numbers 0 and 1 under the same owner.
        for (const char* event : {"userdecoffer", "userbuyoffer"})
            listening.emplace_back(event, Callback<>::Lambda(this, listening.size(), [this, event] { events.emplace_back(event); }), true);
    }
    // Undone in reverse: the listeners write into this fixture, and the store was built on the hub
    // and its database, so both go before the hub does.
    void TearDown() override {
        listening.clear();
        store.reset();
        hub.reset();
        DialogFixture::TearDown();
    }
    // Adds the row after the store was built, so it counts from the next ShowPopup on. Prices are
    // the same for every row; a sale of 0 means no discount, and an empty group leaves the offer
    // without neighbours.
    std::shared_ptr<ShopItemData> Row(const std::string& id, const std::string& popup, std::vector<Data::LootParams> rewards,
                                      float sale = 0.f, const std::string& group = "") {
        auto row = std::make_shared<ShopItemData>();
        row->Id = id;
        row->PopupPrefabPath = popup;
        row->GroupTag = group;
        row->Price = 1.99f;
        row->OriginalSalePrice = 4.99f;
        row->SalePercentage = sale;
        row->RewardParams = std::move(rewards);
        hub->StoreDatabase->Rows.push_back(row);
        return row;
    }
    static std::vector<PackageModalController*> Hosts() { return OpenPackageHosts(); }
    static std::vector<BaseModalStorePackage*> Popups() { return OpenPackagePopups(); }
    // Gives null when no popup is open, when several are, or when the one open is of another type,
    // so a single null check in the test covers all three.
    template <class T> static T* OnlyPopup() {
        const auto open = Popups();
        return open.size() == 1 ? dynamic_cast<T*>(open.front()) : nullptr;
    }
    // Keeps the order of the slots and leaves out empty handles and slots switched off, so the
    // result is what the player sees.
    static std::vector<BundleItemIconSlot*> Shown(const std::vector<Host::Handle<BundleItemIconSlot>>& slots) {
        std::vector<BundleItemIconSlot*> shown;
        for (const auto& slot : slots)
            if (slot && slot->gameObject().activeSelf()) shown.push_back(slot.get());
        return shown;
    }

    std::shared_ptr<Host::Platform::OfflineStorePurchases> purchases = std::make_shared<Host::Platform::OfflineStorePurchases>();
    BareHubPtr hub;
    LootFactory lootFactory;
    std::unique_ptr<StoreManager> store;
    std::vector<Subscription> listening;
    std::vector<std::string> events;
    int filled = 0;
};

TEST_F(PackagePopupLayoutsTest, AStoreTablePopupOpensInItsHostWithItsPriceTagIconsAndButtons) {
    // Two rewards of different kinds, so the highlight can be checked both ways, and a discount
    // large enough for the badge.
    Row("layout_single", "Popups/StarterPack",
        {Data::LootParams(Data::LootType::Currency, "Gem", "300"), Data::LootParams(Data::LootType::Item, "1", "5", "Rare", "Bow")}, 60.f);
    store->ShowPopup("layout_single");
    Frames(2);
    ASSERT_EQ(Hosts().size(), 1u);
    PackageModalController& host = *Hosts().front();
    auto* popup = OnlyPopup<StorePackage>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->transform().IsChildOf(*host.content));
    // No catalogue entry was given for this id, so the texts come from the row's own prices.
    EXPECT_EQ(popup->Price->text(), "$1.99");
    EXPECT_EQ(popup->OriginalPrice->text(), "$4.99");
    EXPECT_EQ(popup->SalePercentage->text(), "60%");
    EXPECT_TRUE(popup->saleBadge->activeSelf());

    // One icon per reward, filled in order; only the item is highlighted.
    const auto icons = Shown(popup->slots.value());
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(icons[0]->Text(), "300");
    EXPECT_FALSE(icons[0]->HighLighted());
    EXPECT_TRUE(icons[1]->HighLighted());
    for (auto* icon : icons) {
        EXPECT_TRUE(icon->transform().IsChildOf(*popup->slotRoot));
        EXPECT_FALSE(icon->GoldFrameShown());
    }
    EXPECT_FALSE(popup->slotTemplate->gameObject().activeSelf());

    // The arrows come with the first load, in the copy shown (not the template's).
    ASSERT_EQ(host.firstLoadObjects.size(), 1u);
    EXPECT_TRUE(host.firstLoadObjects[0]->transform().IsChildOf(host.transform()));
    // The first-load objects are switched on after a delay, so they are checked some frames after
    // the popup itself.
    Frames(5);
    EXPECT_TRUE(host.firstLoadObjects[0]->activeSelf());
    // A lone offer has nothing to move to on either side.
    EXPECT_FALSE(host.leftArrow->gameObject().activeSelf());
    EXPECT_FALSE(host.rightArrow->gameObject().activeSelf());

    EXPECT_TRUE(Host::UI::Pointer::Click(popup->BuyButton->gameObject()));
    // The whole list is compared, so a decline sent along with the buy would fail here.
    EXPECT_EQ(events, std::vector<std::string>{"userbuyoffer"});
    EXPECT_EQ(purchases->Started(), std::vector<std::string>{"layout_single"});
    Frames(10);
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(Hosts().empty());

    // Its close button declines and closes the host.
    store->ShowPopup("layout_single");
    Frames(2);
    ASSERT_NE(OnlyPopup<StorePackage>(), nullptr);
    EXPECT_TRUE(Host::UI::Pointer::Click(OnlyPopup<StorePackage>()->CloseButton->gameObject()));
    Frames(10);
    EXPECT_EQ(events.back(), "userdecoffer");
    EXPECT_TRUE(Hosts().empty());
}

TEST_F(PackagePopupLayoutsTest, TheGroupLayoutListsEachMemberWithItsIconsAndItsOwnBuyButton) {
    Row("layout_a", "", {Data::LootParams(Data::LootType::Currency, "Gold", "5000")});
    Row("layout_b", "", {Data::LootParams(Data::LootType::Currency, "Gem", "100"), Data::LootParams(Data::LootType::Currency, "Gold", "20")}, 20.f);
    // A group's rewards are not loot: the second parameter of each names a member by its store id,
    // and the Currency type is a mere carrier.
    Row("layout_group", PackagePopupLayouts::kGroupPackage,
        {Data::LootParams(Data::LootType::Currency, "layout_a"), Data::LootParams(Data::LootType::Currency, "layout_b")});
    // A member that can't be shown still keeps its line, now with the sold-out mark, so two lines
    // are expected below.
    store->GetStoreItem<LayoutOfferA>()->showable = false;
    store->ShowPopup("layout_group");
    Frames(2);
    auto* popup = OnlyPopup<GroupPackage>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->items.size(), 2u);
    UIBundleItem& a = *popup->items[0].get();
    UIBundleItem& b = *popup->items[1].get();
    EXPECT_EQ(Shown(a.IconSlots()).size(), 1u);
    EXPECT_EQ(Shown(b.IconSlots()).size(), 2u);
    // One icon for the first member and two for the second.
    EXPECT_EQ(filled, 3);
    EXPECT_TRUE(a.soldOutMark->activeSelf());  // not for sale
    EXPECT_FALSE(a.salePart->activeSelf());
    EXPECT_FALSE(a.saleObjectPrice->activeSelf());  // no discount
    EXPECT_TRUE(b.salePart->activeSelf());
    EXPECT_TRUE(b.saleObjectPrice->activeSelf());
    EXPECT_EQ(b.percentageText->text(), "20%");
    EXPECT_EQ(b.buyButtonText->text(), "$1.99");
    EXPECT_FALSE(popup->bundleTemplate->gameObject().activeSelf());

    EXPECT_TRUE(Host::UI::Pointer::Click(b.buyButton->gameObject()));
    // The purchase is for the member whose button was pressed, not for the group.
    EXPECT_EQ(purchases->Started(), std::vector<std::string>{"layout_b"});
    Frames(10);
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(Hosts().empty());
}

TEST_F(PackagePopupLayoutsTest, TheLimitSaleLayoutHasItsCountdown) {
    Row("layout_a", "", {Data::LootParams(Data::LootType::Currency, "Gold", "5000")});
    Row("layout_group", PackagePopupLayouts::kLimitSaleGroupPackage, {Data::LootParams(Data::LootType::Currency, "layout_a")});
    store->ShowPopup("layout_group");
    Frames(2);
    auto* popup = OnlyPopup<LimitSaleGroupPackage>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->items.size(), 1u);
    // The member here is a plain offer without a sales period, so the test asks just for some
    // text; the exact countdown is checked in PackagePopupsTest.
    EXPECT_FALSE(popup->countDownText->text().empty());
}

}  // namespace
}  // namespace Framework
