// The store-item registry: one item per class, lookups by id and class, taking items with and
// without their rows, and the package popups of rows and row groups.

#include "game/features/shop/store/StoreManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/rows/EconomyRows.h"
#include "game/data/sheets/CellRecords.h"
#include "game/features/shop/offers/PackageModalController.h"
#include "game/features/shop/store/FreeGifts.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/ThinStoreItems.h"
#include "tests/support/BareHub.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/framework/ui/DialogFixture.h"

namespace Framework::Shop {

// Records what it was handed; showable unless told otherwise.
class RecordingStoreItem : public IStoreItem {
public:
    bool CanShow() const override { return showable; }
    bool Owned() const override { return false; }
    std::optional<std::string> WriteSave() override { return std::nullopt; }
    void ReadSave(const std::optional<std::string>&) override {}
    void Init(GameSceneManager&) override {}
    void OnBuyItem(GameSceneManager&, const std::shared_ptr<ShopItemData>& row) override {
        bought.push_back(row ? row->Id : "<none>");
    }
    bool showable = true;
    std::vector<std::string> bought;
};
class RecordingChest : public RecordingStoreItem {};
class RecordingChestB : public RecordingChest {
public:
    std::string ItemId() const override { return "chest_b"; }
};
class RecordingChestA : public RecordingChest {
public:
    std::string ItemId() const override { return "chest_a"; }
};
class RecordingPack : public RecordingStoreItem {
public:
    std::string ItemId() const override { return "pack"; }
};
class RecordingPackTwin : public RecordingStoreItem {
public:
    std::string ItemId() const override { return "pack"; }
};
class RecordingNoId : public RecordingStoreItem {
public:
    std::string ItemId() const override { return ""; }
};
class RecordingGroupOne : public RecordingStoreItem {
public:
    std::string ItemId() const override { return "group_one"; }
};
class RecordingGroupTwo : public RecordingStoreItem {
public:
    std::string ItemId() const override { return "group_two"; }
};

}  // namespace Framework::Shop

namespace Framework {
namespace {

using namespace Shop;

template <class T> StoreItemClass In(const std::string& name) { return StoreItemClassOf<T>(name); }

class StoreManagerTest : public DialogTesting::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        hub = MakeBareHub();
        Host::TemplateRegistry::Register("test-store/PackageController", [](Host::GameObject& root) {
            auto& controller = root.AddComponent<PackageModalController>();
            controller.content = &Host::GameObject::CreateWithRect("Content", &root.transform()).transform();
        });
        manager->modalDialogData.push_back(Tallowpine::UI::ModalDialogData::Of<PackageModalController>(
            DialogId::GenericOk, Host::TemplateRegistry::Get("test-store/PackageController")));
        manager->Initialize();
        Host::TemplateRegistry::Register("test-store/Package",
                                         [](Host::GameObject& root) { root.AddComponent<BaseModalStorePackage>(); });
        lootFactory.AddLootCreator(Data::LootType::Currency, [](const LootParams& params) -> LootPtr {
            auto loot = std::make_shared<NullLoot>();
            loot->ProductId = params.Params.empty() ? "" : params.Params.front();
            return loot;
        });
    }
    void TearDown() override {
        store.reset();
        hub.reset();
        DialogFixture::TearDown();
    }
    void Make(const std::vector<StoreItemClass>& classes) {
        store = std::make_unique<StoreManager>(*hub, *hub->StoreDatabase, manager, lootFactory, classes);
    }
    void MakeDefault() {
        Make({In<RecordingChestB>("Framework.Shop.RecordingChestB"), In<RecordingChestA>("Framework.Shop.RecordingChestA"),
              In<RecordingPack>("Framework.Shop.RecordingPack"), In<RecordingGroupOne>("Framework.Shop.RecordingGroupOne"),
              In<RecordingGroupTwo>("Framework.Shop.RecordingGroupTwo")});
    }
    std::shared_ptr<ShopItemData> Row(const std::string& id, const std::string& popup = "", const std::string& group = "") {
        auto row = std::make_shared<ShopItemData>();
        row->Id = id;
        row->PopupPrefabPath = popup;
        row->GroupTag = group;
        hub->StoreDatabase->Rows.push_back(row);
        return row;
    }
    template <class T> T& Item() { return *store->GetStoreItem<T>(); }
    static std::vector<PackageModalController*> Controllers() {
        std::vector<PackageModalController*> open;
        for (auto* c : Host::FindObjectsOfType<PackageModalController>())
            if (c->gameObject().activeInHierarchy()) open.push_back(c);
        return open;
    }
    static std::vector<BaseModalStorePackage*> Packages() { return Host::FindObjectsOfType<BaseModalStorePackage>(); }

    BareHubPtr hub;
    LootFactory lootFactory;
    std::unique_ptr<StoreManager> store;
};

TEST_F(StoreManagerTest, TheBuiltInRegistryFilesEachItemByIdAndByItsExactClass) {
    store = std::make_unique<StoreManager>(*hub, *hub->StoreDatabase, manager, lootFactory);
    auto* gift = store->GetStoreItem<FreeLoginGift>();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(store->GetStoreItem("free_login_gift"), gift);
    for (const char* id : {"craft_energy_x10", "craft_energy_x50", "craft_energy_x100", "witch_character", "fighter_character"})
        EXPECT_NE(store->GetStoreItem(id), nullptr) << id;
    // Only concrete classes are made: the thin bases are registered but never instantiated.
    EXPECT_EQ(store->GetStoreItem<ThinOwnedStoreItem>(), nullptr);
    std::string previous;
    for (const auto& [id, item] : store->StoreItems) {
        EXPECT_LT(previous, id);
        previous = id;
    }
}

TEST_F(StoreManagerTest, TwoClassesWithOneIdStopConstructionNamingBoth) {
    try {
        Make({In<RecordingPack>("Framework.Shop.RecordingPack"), In<RecordingPackTwin>("Framework.Shop.RecordingPackTwin")});
        FAIL() << "constructed";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Framework.Shop.RecordingPack and Framework.Shop.RecordingPackTwin"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(StoreManagerTest, ItemsWithoutAnIdOrOutsideTheStoreNamespaceAreNotFiled) {
    Make({In<RecordingNoId>("Framework.Shop.RecordingNoId"), In<RecordingPack>("Framework.Offers.RecordingPack"),
          In<RecordingChestA>("Framework.Shop.Deeper.RecordingChestA")});
    EXPECT_TRUE(store->StoreItems.empty());
    EXPECT_EQ(store->GetStoreItem<RecordingNoId>(), nullptr);
    EXPECT_EQ(store->GetStoreItem<RecordingPack>(), nullptr);
}

TEST_F(StoreManagerTest, ByClassLookupsMatchTheExactClassWhileTakingAcceptsSubclassesInIdOrder) {
    MakeDefault();
    Row("chest_b");
    EXPECT_EQ(store->GetStoreItem<RecordingChest>(), nullptr);
    Host::LogCapture logs;
    EXPECT_TRUE(store->TakeItem<RecordingChest>());
    // "chest_a" comes first and has no row: taken all the same, with a warning and no row.
    EXPECT_EQ(Item<RecordingChestA>().bought, (std::vector<std::string>{"<none>"}));
    EXPECT_TRUE(Item<RecordingChestB>().bought.empty());
    EXPECT_TRUE(logs.Contains("it is not intended for StoreManager to take item not exist in database: chest_a"));
    EXPECT_FALSE(store->TakeItem<RecordingNoId>());

    RecordingNoId* missing = nullptr;
    EXPECT_FALSE(store->TryFindItem(missing));
    EXPECT_TRUE(logs.ContainsSubstring("Not found StoreItem RecordingNoId . The type must be in FrameWork.Shop namespace"));
    RecordingPack* pack = nullptr;
    EXPECT_TRUE(store->TryFindItem(pack));
    EXPECT_EQ(pack, store->GetStoreItem("pack"));
}

TEST_F(StoreManagerTest, TakingByIdNeedsAnItemAndItsRow) {
    MakeDefault();
    Row("pack");
    Row("orphan_row");
    EXPECT_FALSE(store->TakeItem(""));
    EXPECT_FALSE(store->TakeItem("orphan_row"));  // a row without an item
    EXPECT_FALSE(store->TakeItem("chest_a"));     // an item without a row
    EXPECT_TRUE(Item<RecordingChestA>().bought.empty());
    EXPECT_TRUE(store->TakeItem("pack"));
    EXPECT_EQ(Item<RecordingPack>().bought, (std::vector<std::string>{"pack"}));
}

TEST_F(StoreManagerTest, TheItemHearsOfAPurchaseBeforeListenersThatCameLater) {
    MakeDefault();
    auto row = Row("pack");
    std::vector<std::string> order;
    auto later = hub->StoreDatabase->OnPurchaseSuccess.Subscribe([&](std::shared_ptr<ShopItemData>) {
        order.push_back("screen saw " + std::to_string(Item<RecordingPack>().bought.size()));
    });
    hub->StoreDatabase->OnPurchaseSuccess.Invoke(row);
    EXPECT_EQ(order, (std::vector<std::string>{"screen saw 1"}));
}

TEST_F(StoreManagerTest, RowsAndLootsOfAClassComeFromItsRowInRowOrder) {
    MakeDefault();
    auto row = Row("pack");
    row->RewardParams = {LootParams(Data::LootType::Currency, "first"), LootParams(Data::LootType::Currency, "second")};
    EXPECT_EQ(store->GetShopItemData<RecordingPack>(), row);
    EXPECT_EQ(store->GetShopItemData<RecordingChestA>(), nullptr);
    const auto loots = store->GetLoot<RecordingPack>();
    ASSERT_EQ(loots.size(), 2u);
    EXPECT_EQ(loots[0]->ProductId, "first");
    EXPECT_EQ(loots[1]->ProductId, "second");
    EXPECT_TRUE(store->GetLoot<RecordingChestA>().empty());
}

TEST_F(StoreManagerTest, APopupSpawnsItsPackageOnceLoadedAndClosingItHidesTheController) {
    MakeDefault();
    auto plain = Row("chest_a");
    auto row = Row("pack", "test-store/Package");
    store->ShowPopup(plain);
    EXPECT_TRUE(Controllers().empty());  // no template path: not even the controller

    BaseModalStorePackage* spawned = nullptr;
    int closed = 0;
    store->ShowPopup(
        "pack", [&](BaseModalStorePackage& package) { spawned = &package; }, [&] { ++closed; });
    ASSERT_EQ(Controllers().size(), 1u);
    Frames(3);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->cacheShopItemData.value().get(), row.get());
    Host::Destroy(spawned->gameObject());
    Frames(10);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Controllers().empty());
}

TEST_F(StoreManagerTest, ACancelledLoadShowsNoPackage) {
    MakeDefault();
    Row("pack", "test-store/Package");
    Host::CancellationTokenSource cancel;
    Host::LogCapture logs;
    cancel.Cancel();  // a built-in template loads at once: cancelled before it is asked for
    int spawned = 0;
    store->ShowAsyncPackageController(store->GetShopItemData<RecordingPack>(), cancel.Token(),
                                      [&](BaseModalStorePackage&) { ++spawned; }, {});
    Frames(3);
    EXPECT_EQ(spawned, 0);
    EXPECT_TRUE(Packages().empty());
    EXPECT_TRUE(logs.texts(Host::LogLevel::Error).empty());
}

TEST_F(StoreManagerTest, AGroupPagesOnlyThroughRowsWhoseItemsCanShow) {
    MakeDefault();
    auto first = Row("group_one", "test-store/Package", "bundle");
    auto second = Row("group_two", "test-store/Package", "bundle");
    Item<RecordingGroupOne>().showable = false;
    Host::LogCapture logs;

    store->ShowPopup(first);
    Frames(3);
    EXPECT_TRUE(logs.Contains("Cant show this package: group_one"));
    EXPECT_TRUE(Packages().empty());

    logs.Clear();
    store->ShowPopup(second);
    Frames(3);
    EXPECT_TRUE(logs.Contains("Database have wrong related tag or missing prefab link. group_two"));
    const auto open = Controllers();
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(open.back()->PageCount(), 1);
    EXPECT_EQ(open.back()->CurrentPage(), 0);
    ASSERT_NE(open.back()->Shown(), nullptr);
    EXPECT_EQ(open.back()->Shown()->GetComponent<BaseModalStorePackage>()->cacheShopItemData.value().get(), second.get());
}

TEST_F(StoreManagerTest, AHotDealThatNoItemCanShowIsLoggedAndClosed) {
    MakeDefault();
    auto hot = Row("pack", "test-store/Package");
    hot->ShopCategory = ShopCategory::Hot;
    EXPECT_TRUE(store->CanShowHotDeal());
    Item<RecordingPack>().showable = false;
    EXPECT_TRUE(store->CanShowHotDeal());  // the rows decide, not their items
    Host::LogCapture logs;
    store->ShowHotDeal(Host::CancellationToken());
    Frames(10);
    EXPECT_FALSE(logs.texts(Host::LogLevel::Error).empty());
    EXPECT_TRUE(Controllers().empty());
}

}  // namespace
}  // namespace Framework
