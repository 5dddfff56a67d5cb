// The offer popups that the bundle, costume and hot tabs open from their rows' buttons, on the
// built-in shop view and the built-in popup layouts: which tap opens the row's own popup in its
// host, which also starts the purchase at once, and which buys without a popup; a shipped bundle
// row with a popup gets the same buttons.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseScenePresenter.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/rows/SheetAssetFiles.h"
#include "game/features/items/LootCreators.h"
#include "game/features/shop/offers/PackagePopupLayouts.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemPreview.h"
#include "game/features/shop/store/StoreItemRegistry.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/tabs/CashShopTabs.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/platform/Platform.h"
#include "host/platform/StorePurchases.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Pointer.h"
#include "tests/framework/ui/DialogFixture.h"
#include "tests/game/core/HookStubs.h"
#include "tests/game/data/rows/SheetTestSupport.h"
#include "tests/game/features/shop/offers/PopupTestItem.h"
#include "tests/support/BareHub.h"

namespace Framework::Shop {

// The item behind a made-up row: its id has to match the id of a row that SetUp adds, since
// PreviewOf, the popup's row and the started purchase are all compared by that one string. The
// class is also listed in SetUp's store manager, under its full name.
class TabPopupBundle : public PopupTestItem {
public:
    std::string ItemId() const override { return "tabpopup_bundle"; }
};
class TabPopupFreeBundle : public PopupTestItem {
public:
    std::string ItemId() const override { return "tabpopup_free_bundle"; }
};
class TabPopupCostume : public PopupTestItem {
public:
    std::string ItemId() const override { return "tabpopup_costume"; }
};
class TabPopupHot : public PopupTestItem {
public:
    std::string ItemId() const override { return "tabpopup_hot"; }
};
// Sells the shipped starter pack row.
class TabPopupShippedStarter : public PopupTestItem {
public:
    // This id belongs to a row of the real Core sheet, which SetUp copies into the store table, so
    // a shipped row runs through the same cases as the made-up ones.
    std::string ItemId() const override { return "starterpack"; }
};

}  // namespace Framework::Shop

namespace ShopTabPopupsTesting {

using namespace Framework;
using namespace Framework::Shop;

// Empty on purpose: the scene presenter is a template over its host's type and needs a component
// of that type to be initialized with.
class TabPopupsHost : public Host::Behaviour {};
class TabPopupsScene : public Tallowpine::UI::BaseScenePresenterOf<TabPopupsHost> {
protected:
    void Initialize(TabPopupsHost&) override {}
};

// Joins flags through int, because a scoped enum has no built-in bitwise or. Starting from 0,
// Flags({Bundle, Popup}) has the bits of both set, and an empty list would give the value 0.
ShopCategory Flags(std::initializer_list<ShopCategory> flags) {
    int value = 0;
    for (ShopCategory flag : flags) value |= static_cast<int>(flag);
    return static_cast<ShopCategory>(value);
}

// Doubles as the key of the fixture's tab map, so a new kind also needs its own branch in OpenTab;
// without one the page there stays null.
enum class TabKind { Bundle, Costume, Hot };
enum class Tap { Preview, Buy };

// Runs the cash tabs against a real store manager and dialog manager. Rows go into the hub's store
// table, tabs are built over one instance of the shop view, and purchases end in an offline store
// whose list of started ids the test reads.
class ShopTabPopupsTest : public DialogTesting::DialogFixture {
protected:
    // The order matters: the base fixture comes first, the popup layouts and their host dialog are
    // added before the dialog manager is initialized, and the rows are in the table before the
    // store manager is built over it.
    void SetUp() override {
        DialogFixture::SetUp();
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Platform::Set<Host::Platform::IStorePurchases>(purchases);
        // The cases judge a purchase by its start alone, so started ones are left without an
        // answer.
        purchases->answerStartedPurchases = false;
        hub = MakeBareHub();
        lootFactory.AddLootCreator(std::make_shared<CurrencyLootCreator>());
        PackagePopupLayouts::Register();
        manager->modalDialogData.push_back(PackagePopupLayouts::HostDialogData());
        manager->Initialize();
        // The popup paths are the store table's own.
        Row("tabpopup_bundle", Flags({ShopCategory::Bundle, ShopCategory::Popup}), 2.99f, "Popups/StarterPack");
        Row("tabpopup_free_bundle", Flags({ShopCategory::Bundle, ShopCategory::Popup}), 0.f, "Popups/StarterPack");
        Row("tabpopup_costume", Flags({ShopCategory::Costume, ShopCategory::Popup}), 7.99f, "Popups/CostumeLion");
        // Unlike the other made-up rows this one has no Popup flag, though it has a popup path.
        // Its preview still opens that popup, while its buy button goes straight to the store.
        Row("tabpopup_hot", ShopCategory::Hot, 9.99f, "Popups/Witch");
        // The name is compared before Init, so sheets other than Core are not parsed. The row is
        // shared with the store table, which keeps it alive after the loaded assets are gone.
        for (auto& asset : ReadSheetAssets(RowsTest::SheetsDir()))
            if (asset.SheetName == "Core" && asset.Init(RowsTest::MakeSerializer()))
                for (const auto& row : asset.GetSheet<ShopItemData>())
                    if (row->Id == "starterpack") hub->StoreDatabase->Rows.push_back(row);
        store = std::make_unique<StoreManager>(*hub, *hub->StoreDatabase, manager, lootFactory,
                                               std::vector<StoreItemClass>{StoreItemClassOf<TabPopupBundle>("Framework.Shop.TabPopupBundle"),
                                                                           StoreItemClassOf<TabPopupFreeBundle>("Framework.Shop.TabPopupFreeBundle"),
                                                                           StoreItemClassOf<TabPopupCostume>("Framework.Shop.TabPopupCostume"),
                                                                           StoreItemClassOf<TabPopupHot>("Framework.Shop.TabPopupHot"),
                                                                           StoreItemClassOf<TabPopupShippedStarter>("Framework.Shop.TabPopupShippedStarter")});

        root = &Host::GameObject::CreateWithRect("ShopUI");
        root->AddComponent<Host::UI::Canvas>();
        scene = &root->AddComponent<TabPopupsScene>();
        const auto asset = Host::TemplateRegistry::Get("ui/ShopView");
        // A fatal failure here leaves SetUp at once, and googletest then skips the test body but
        // still runs TearDown, which therefore has to cope with a scene that was not initialized.
        ASSERT_TRUE(asset);
        view = &Host::Instantiate(*asset, root->transform());
        // The call goes through the base type because the scene's own Initialize is protected and
        // hides the base's function of that name.
        static_cast<Tallowpine::UI::BaseScenePresenter&>(*scene).Initialize(root->AddComponent<TabPopupsHost>());
    }
    // Users go before what they use: the tabs hold plain pointers to the store manager and the
    // hub's parts, and the store manager was built from references into the hub. The current tab
    // is dropped as well as the map, since both share ownership of it.
    void TearDown() override {
        tab.reset();
        tabs.clear();
        store.reset();
        hub.reset();
        DialogFixture::TearDown();
        Host::Log::Reset();
    }
    // Fills a row with the fields these tabs need. The reward is the same 300 gems throughout,
    // because the cases differ by category, price and popup path, not by what is paid out.
    void Row(const std::string& id, ShopCategory category, float price, const std::string& popup) {
        auto row = std::make_shared<ShopItemData>();
        row->Id = id;
        row->NameKey = id;
        row->ShopCategory = category;
        row->Price = price;
        row->PopupPrefabPath = popup;
        row->RewardParams = {Data::LootParams(Data::LootType::Currency, "Gem", "300")};
        hub->StoreDatabase->Rows.push_back(row);
    }
    ShopTabServices Services() {
        ShopTabServices s;
        s.storeDatabase = hub->StoreDatabase.get();
        s.storeManager = store.get();
        s.lootFactory = &lootFactory;
        s.currencyBag = hub->currencies.get();
        // Hooks not assigned above are left to the shared stubs, so a tab can be built without
        // listing each service here.
        return TestHooks::StubUnsetHooks(std::move(s));
    }
    // Each tab is made once over the view, then shown again.
    template <class T> std::shared_ptr<ShopCashTab> MakeTab() {
        auto page = std::make_shared<T>(*scene, view->transform(), Services());
        scene->AddViewPresenter(page);
        return page;
    }
    void OpenTab(TabKind kind) {
        // A reference into the map: the first lookup inserts a null pointer, and assigning to it
        // below stores the new page. The six bundle cases therefore share one presenter, shown and
        // hidden six times.
        std::shared_ptr<ShopCashTab>& page = tabs[kind];
        if (!page) {
            switch (kind) {
                case TabKind::Bundle: page = MakeTab<BundleShopPresenter>(); break;
                case TabKind::Costume: page = MakeTab<CostumeShopPresenter>(); break;
                case TabKind::Hot: page = MakeTab<HotShopPresenter>(); break;
            }
        }
        page->Show();
        tab = page;
    }
    StoreItemPreview* PreviewOf(const std::string& id) const { return tab ? tab->PreviewOf(id) : nullptr; }
    // The popups open now, with the row each shows.
    static std::vector<std::string> OpenPopupRows() {
        // Lists a popup only when it is active along with its parents and already has a row, so
        // one that is hidden or still without data does not count as open.
        std::vector<std::string> ids;
        for (BaseModalStorePackage* popup : OpenPackagePopups())
            if (popup->gameObject().activeInHierarchy() && popup->cacheShopItemData.value()) ids.push_back(popup->cacheShopItemData.value()->Id);
        return ids;
    }

    std::shared_ptr<Host::Platform::OfflineStorePurchases> purchases = std::make_shared<Host::Platform::OfflineStorePurchases>();
    BareHubPtr hub;
    LootFactory lootFactory;
    std::unique_ptr<StoreManager> store;
    Host::GameObject* root = nullptr;
    Host::GameObject* view = nullptr;
    TabPopupsScene* scene = nullptr;
    std::map<TabKind, std::shared_ptr<ShopCashTab>> tabs;
    std::shared_ptr<ShopCashTab> tab;
};

// One tap and its expected outcome. The two flags are independent: a popup may open with or
// without a purchase, and a purchase may start with no popup.
struct TabPopupCase {
    const char* name;
    TabKind tab;
    const char* row;
    Tap tap;
    bool opensPopup;
    bool startsPurchase;
};

// The ten cases run in order on one fixture, so each starts from what the previous one left
// behind. That is why the loop measures purchases from a mark and closes its dialogs at the end.
TEST_F(ShopTabPopupsTest, EachTabsButtonsOpenTheRowsOwnPopupOrBuyAsTheTabSays) {
    const TabPopupCase cases[] = {
        {"bundle preview", TabKind::Bundle, "tabpopup_bundle", Tap::Preview, true, false},
        {"bundle buy: the popup, buying at once", TabKind::Bundle, "tabpopup_bundle", Tap::Buy, true, true},
        {"$0 bundle preview", TabKind::Bundle, "tabpopup_free_bundle", Tap::Preview, true, false},
        {"$0 bundle buy: only the popup", TabKind::Bundle, "tabpopup_free_bundle", Tap::Buy, true, false},
        {"shipped starter pack preview", TabKind::Bundle, "starterpack", Tap::Preview, true, false},
        {"shipped starter pack buy", TabKind::Bundle, "starterpack", Tap::Buy, true, true},
        {"costume preview", TabKind::Costume, "tabpopup_costume", Tap::Preview, true, false},
        {"costume buy: the popup, buying at once", TabKind::Costume, "tabpopup_costume", Tap::Buy, true, true},
        {"hot preview", TabKind::Hot, "tabpopup_hot", Tap::Preview, true, false},
        {"hot buy: the store purchase, no popup", TabKind::Hot, "tabpopup_hot", Tap::Buy, false, true},
    };
    for (const TabPopupCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenTab(c.tab);
        StoreItemPreview* preview = PreviewOf(c.row);
        // Fatal checks, because the pointers are used right after. A failure ends the whole test,
        // and the remaining cases do not run.
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(preview->gameObject().activeInHierarchy());
        Host::UI::Button* button = (c.tap == Tap::Buy ? preview->_buyButton : preview->_previewButton).get();
        ASSERT_NE(button, nullptr);
        // The store's list grows over the whole test, so only the entries past this mark belong to
        // this case. At the starter pack's buy one bundle purchase is already listed, the mark is
        // 1, and the slice holds just "starterpack".
        const std::size_t startedBefore = purchases->Started().size();
        EXPECT_TRUE(Host::UI::Pointer::Click(button->gameObject()));
        Frames(2);  // the popup's layout loads asynchronously

        if (c.opensPopup) {
            // Comparing the whole list also catches a second popup left open or a popup that shows
            // another row.
            EXPECT_EQ(OpenPopupRows(), std::vector<std::string>{c.row});
            // Checked fatally because the loop below takes the first host; each popup must sit
            // inside that host's content rather than loose in the scene.
            ASSERT_EQ(OpenPackageHosts().size(), 1u);
            for (BaseModalStorePackage* popup : OpenPackagePopups())
                EXPECT_TRUE(popup->transform().IsChildOf(*OpenPackageHosts().front()->content));
        } else {
            EXPECT_TRUE(OpenPopupRows().empty());
            EXPECT_TRUE(OpenPackageHosts().empty());
        }
        const std::vector<std::string> started(purchases->Started().begin() + static_cast<std::ptrdiff_t>(startedBefore),
                                               purchases->Started().end());
        EXPECT_EQ(started, c.startsPurchase ? std::vector<std::string>{c.row} : std::vector<std::string>{});

        // Closed again before the next case: nothing of this one stays open.
        for (PackageModalController* host : OpenPackageHosts()) host->Hide();
        // Hiding is given some frames to finish. A host still there would break the next case's
        // count of one, or the hot tab's expectation of none.
        Frames(10);
        EXPECT_TRUE(OpenPackageHosts().empty());
        tab->Hide();
    }
}

}  // namespace ShopTabPopupsTesting
