// The shop's tab pages on the built-in shop view: which rows each tab shows, the prices, what the
// buttons do, gem purchases with exactly and short of the price, the free rewards paid only for
// the tab's own ad, the gold, material and booster lists, and the piggy-bank screen.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/save/EconomyRecords.h"
#include "game/features/items/Boosters.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/LootCreators.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/shop/piggybank/PiggyBankManager.h"
#include "game/features/shop/piggybank/PiggyBankStoreItems.h"
#include "game/features/shop/screens/ShopBuyDialogs.h"
#include "game/features/shop/store/FreeGifts.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemFamilies.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/tabs/CashShopTabs.h"
#include "game/features/shop/tabs/GoodsShopTabs.h"
#include "game/features/shop/tabs/PiggyBankTab.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/platform/Platform.h"
#include "host/platform/StorePurchases.h"
#include "host/templates/TemplateRegistry.h"
#include "host/time/Clock.h"
#include "host/ui/Canvas.h"
#include "host/ui/Text.h"
#include "tests/game/features/shop/ScriptedAdsManager.h"
#include "tests/game/core/HookStubs.h"

namespace Framework::Shop {

// An offer whose showing the test decides.
class TabsTestOffer : public IStoreItem {
public:
    std::string ItemId() const override { return "tabs_offer"; }
    // Read again whenever the tab asks, so a test can withdraw the offer after the store manager
    // has been built.
    bool CanShow() const override { return showable; }
    bool Owned() const override { return false; }
    std::optional<std::string> WriteSave() override { return std::nullopt; }
    void ReadSave(const std::optional<std::string>&) override {}
    void Init(GameSceneManager&) override {}
    void OnBuyItem(GameSceneManager&, const std::shared_ptr<ShopItemData>&) override {}
    bool showable = true;
};
// A separate object with its own flag: withdrawing "tabs_offer" leaves this one on show. Its row
// costs 0, which makes it the free bundle.
class TabsTestFreeOffer : public TabsTestOffer {
public:
    std::string ItemId() const override { return "tabs_free_offer"; }
};
// Can be shown and has a store item, but its row is added without a popup path. That singles out
// the missing popup as the reason it stays off the bundle tab.
class TabsTestPopupless : public TabsTestOffer {
public:
    std::string ItemId() const override { return "tabs_popupless"; }
};

}  // namespace Framework::Shop

namespace ShopTabsTesting {

using namespace Framework;
using Shop::StoreItemPreview;

class TabsHost : public Host::Behaviour {};

// A bank's amount without the statistics: gains come only from the test.
class TabsTracker : public IPiggyBankTracker {
public:
    // The amount is a plain number that changes only through SetValue or the field. The two gain
    // methods do nothing, and setting a value does not raise the change event.
    float Value() const override { return value; }
    void SetValue(float v) override { value = v; }
    void AddOnStageWon(float) override {}
    void AddOnQuestClaimed(float) override {}
    Host::MulticastEvent<float>& OnValueChange() override { return changed; }
    float value = 0.f;
    Host::MulticastEvent<float> changed;
};
class TabsScene : public Tallowpine::UI::BaseScenePresenterOf<TabsHost> {
protected:
    void Initialize(TabsHost&) override {}
};

// Builds the shop from real parts around an offline store, a scripted ads manager and a manual
// clock. What would leave the shop, such as queued loot, questions, saves and currency tags, is
// recorded in plain members that the tests compare. Tabs are opened by type over one shared view.
class ShopTabsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        // Sets the clock to 20000 days after its epoch and stops it there. Time then moves only
        // when a test advances it, which makes the free gold countdown exact to the second.
        Host::Clock::SetManual(Host::Clock::time_point(std::chrono::hours(24 * 20000)));
        Host::Platform::Set<Host::Platform::IStorePurchases>(store);
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        hub = MakeBareHub();
        // The id is taken from the item class itself, so row and item cannot drift apart. The gem
        // reward gives the extra 100 asserted later, and the second reward is the 50 shown as VIP
        // points.
        Row(Shop::Gem100().ItemId(), ShopCategory::Cash, 4.99f,
            {LootParams(Data::LootType::Currency, "Gem", "100"), LootParams(Data::LootType::VipPoint, "50")});
        Row("freegem", ShopCategory::None, 0, {LootParams(Data::LootType::Currency, "Gem", "5")});
        Row("freestamina", ShopCategory::None, 0, {LootParams(Data::LootType::Stamina, "10")});
        // The order of rewards matters: the purchase is tagged by the last one, so this row gives
        // "Shop/Booster" although gold comes first.
        Row("item_booster", ShopCategory::Items, 30, {LootParams(Data::LootType::Currency, "Gold", "10"), LootParams(Data::LootType::Booster, "2", "Gold")});
        Row("item_material", ShopCategory::Items, 20, {LootParams(Data::LootType::Material, "3", "Chaos")});
        // Has the right category and a price but no rewards, which is enough to keep it off the
        // item tab.
        Row("item_empty", ShopCategory::Items, 20, {});
        Row("Stamina10", ShopCategory::Stamina, 15, {LootParams(Data::LootType::Stamina, "10")});
        Row("tabs_offer", static_cast<ShopCategory>(static_cast<int>(ShopCategory::Bundle) | static_cast<int>(ShopCategory::Popup)), 2.99f,
            {LootParams(Data::LootType::Currency, "Gold", "10")}, "popups/Offer");
        Row("tabs_free_offer", static_cast<ShopCategory>(static_cast<int>(ShopCategory::Bundle) | static_cast<int>(ShopCategory::Popup)), 0.f,
            {LootParams(Data::LootType::Currency, "Gold", "10")}, "popups/Free");
        Row("tabs_popupless", static_cast<ShopCategory>(static_cast<int>(ShopCategory::Bundle) | static_cast<int>(ShopCategory::Popup)), 1.f,
            {LootParams(Data::LootType::Currency, "Gold", "10")});
        // No class in the store manager's list below has this id, so the row shows that a bundle
        // without a store item is left out.
        Row("bundle_without_item", ShopCategory::Bundle, 1.f, {LootParams(Data::LootType::Currency, "Gold", "10")});
        Row(Shop::PiggyBankGoldStoreItem().ItemId(), ShopCategory::None, 4.99f, {LootParams(Data::LootType::Currency, "Gem", "0")});
        Row(Shop::PiggyBankGemStoreItem().ItemId(), ShopCategory::None, 9.99f, {LootParams(Data::LootType::Currency, "Gem", "0")});
        lootHandler.AddLootProcessor(std::make_shared<CurrencyLootProcessor>(*hub->currencies));
        lootFactory.AddLootCreator(std::make_shared<CurrencyLootCreator>());  // the bare hub's factory makes none
        // The services are built by a lambda that is called on the spot. Its hooks capture the
        // fixture and write to the same records as the tabs' own hooks, so `queued` and `saves`
        // add up both sources.
        database = std::make_unique<StoreDatabase>(rows, lootFactory, lootHandler,
                                                   [this] {
                                                       StoreDatabase::Services services;
                                                       services.queueLoot = [this](const LootPtr& loot) { queued.push_back(loot); };
                                                       services.save = [this] {
                                                           ++saves;
                                                           // Notes the wallet at the moment of saving, so a
                                                           // test can tell whether the price had already been
                                                           // taken when the save was made.
                                                           gemsAtSave = Gems();
                                                           return true;
                                                       };
                                                       services.shopRecord = [this] { return &shopSave; };
                                                       return services;
                                                   }());
        database->StartDelivering();
        using Shop::StoreItemClassOf;
        // The dialog manager is null here, since these tests look at rows, prices and started
        // purchases, not at opened offer popups. The class list decides which rows have a store
        // item.
        storeManager = std::make_unique<StoreManager>(
            *hub, *database, nullptr, *hub->LootFactory,
            std::vector<Shop::StoreItemClass>{StoreItemClassOf<Shop::Gem100>("Framework.Shop.Gem100"), StoreItemClassOf<Shop::FreeGemItem>("Framework.Shop.FreeGemItem"),
                                              StoreItemClassOf<Shop::FreeStaminaItem>("Framework.Shop.FreeStaminaItem"),
                                              StoreItemClassOf<Shop::FreeGoldItem>("Framework.Shop.FreeGoldItem"), StoreItemClassOf<Shop::Stamina10>("Framework.Shop.Stamina10"),
                                              StoreItemClassOf<Shop::TabsTestOffer>("Framework.Shop.TabsTestOffer"),
                                              StoreItemClassOf<Shop::TabsTestFreeOffer>("Framework.Shop.TabsTestFreeOffer"),
                                              StoreItemClassOf<Shop::TabsTestPopupless>("Framework.Shop.TabsTestPopupless"),
                                              StoreItemClassOf<Shop::PiggyBankGoldStoreItem>("Framework.Shop.PiggyBankGoldStoreItem"),
                                              StoreItemClassOf<Shop::PiggyBankGemStoreItem>("Framework.Shop.PiggyBankGemStoreItem")});
        // Copies the bare hub's item services first. The piggy bank hook is replaced further down
        // and has to stay after this line, or the copy would overwrite it.
        storeManager->ItemServices = hub->StoreManager->ItemServices;
        piggyBank = std::make_unique<PiggyBankManager>(
            *hub->currencies, std::vector<std::shared_ptr<PiggyBankSettingData>>{},
            [this] {
                PiggyBankServices services;
                // Makes a new tracker on every call, so banks do not share an amount, and each one
                // starts at 0.
                services.newFloatValueTracker = [](const std::string&) { return std::make_shared<TabsTracker>(); };
                services.queueCurrency = [this](Data::CurrencyType, int amount) { piggyQueued.push_back(amount); };
                return services;
            }());
        // Looks the manager up when called instead of storing the pointer, so it gives null once
        // TearDown has reset the bank.
        storeManager->ItemServices.piggyBankManager = [this] { return piggyBank.get(); };
        // "Gold" here is a booster's id and has nothing to do with the gold currency; the tests
        // that buy boosters use this single row.
        boosterRows.push_back(std::make_shared<BoosterData>(BoosterData{.Id = "Gold", .Tags = {"Booster"}, .AffixParams = {}, .Capacity = 999}));
        boosters = std::make_unique<Items::BoosterDatabase>(boosterRows, *hub->AffixFactory);
        lootHandler.AddLootProcessor(std::make_shared<BoosterLootProcessor>(*boosters));
        // Records each spend as location/product/amount. The number after `this` differs for every
        // subscription made on the fixture: 0 and 1 here, 2 to 4 inside the tests.
        consumed = Tallowpine::EventSystem::Subscription(
            "ConsumeCurrency", Tallowpine::EventSystem::Callback<Data::CurrencyType, float, const std::string&, const std::string&>::Lambda(
                                   this, 0, [this](Data::CurrencyType, float amount, const std::string& location, const std::string& product) {
                                       // std::to_string writes a float with six decimals, so a
                                       // price of 30 from the shop becomes
                                       // "Shop/Booster/30.000000" in the expected tags.
                                       tags.push_back(location + "/" + product + "/" + std::to_string(amount));
                                   }));
        buinshop = Tallowpine::EventSystem::Subscription("buinshop", Tallowpine::EventSystem::Callback<>::Lambda(this, 1, [this] { ++shopPurchases; }));
        // Raises the limits before setting the amounts, so that later SetAmount calls are not cut
        // off. Gems and gold both start at 0, which lets the tests compare totals instead of
        // differences.
        for (auto type : {Data::CurrencyType::Gem, Data::CurrencyType::Gold}) {
            Wallet().GetCurrency(type).MaxValue = 1e9f;  // the bare hub reads no capacities
            Wallet().GetCurrency(type).SetConstrainMax(1e9f);
            Wallet().SetAmount(type, 0);
        }
    }
    // Listeners are dropped first, so nothing writes to the records during the teardown. The tabs
    // go before the managers they point to, and the store manager before the database and hub it
    // was built from. The messenger and the engine are reset last, leaving nothing for the next
    // test.
    void TearDown() override {
        consumed = {};
        buinshop = {};
        tabs.clear();
        storeManager.reset();
        piggyBank.reset();
        database.reset();
        hub.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
        Host::Clock::Reset();
        Host::Log::Reset();
    }

    void Row(std::string id, ShopCategory category, float price, std::vector<LootParams> rewards, std::string popup = {}) {
        auto row = std::make_shared<ShopItemData>();
        row->Id = std::move(id);
        // Copied from the row and not from the parameter, which has just been moved from and no
        // longer has a reliable value.
        row->NameKey = row->Id;
        row->ShopCategory = category;
        row->Price = price;
        row->RewardParams = std::move(rewards);
        row->PopupPrefabPath = std::move(popup);
        rows.push_back(row);
    }
    Items::CurrencyBag& Wallet() { return *hub->currencies; }
    float Gems() { return Wallet().GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat(); }
    float Gold() { return Wallet().GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat(); }

    // The dialog the next question opens; none when `questionOpens` is off.
    ShopBuyDialog* Question() {
        if (!questionOpens) return nullptr;
        // Builds just enough of a dialog for a question: the two texts that get written. There is
        // no layout and no button, so the tests answer by calling OnClickYes.
        Host::GameObject& go = Host::GameObject::CreateWithRect("Question");
        auto* dialog = &go.AddComponent<ShopBuyDialog>();
        dialog->_contentText = &Host::GameObject::CreateWithRect("Content", &go.transform()).AddComponent<Host::UI::RichText>();
        dialog->titleText = &Host::GameObject::CreateWithRect("Amount", &go.transform()).AddComponent<Host::UI::Text>();
        // Kept in the order asked, as plain pointers to components that belong to their game
        // objects. An empty list therefore proves that no dialog was requested.
        questions.push_back(dialog);
        return dialog;
    }
    ShopTabServices Services() {
        ShopTabServices s;
        s.storeDatabase = database.get();
        s.storeManager = storeManager.get();
        s.lootFactory = &lootFactory;
        s.lootHandler = &lootHandler;  // the bare hub's handler grants no currency
        s.currencyBag = hub->currencies.get();
        s.materialBag = hub->materials.get();
        s.boosterDatabase = boosters.get();
        s.adsManager = &ads;
        s.piggyBankManager = piggyBank.get();
        s.shopRecord = [this] { return &shopSave; };
        s.hasEnoughGem = [this](float gems) {
            // Notes each amount the wallet is asked about, which lets a test prove that a purchase
            // was refused before the price was even looked at.
            walletTests.push_back(gems);
            return Wallet().HasEnough(Data::CurrencyType::Gem, gems);
        };
        // Both kinds of question end in the same helper, so `questions` counts them together
        // whichever hook a tab uses.
        s.confirmWithGems = [this](int) -> Tallowpine::UI::YesNoDialog* { return Question(); };
        s.shopBuyDialog = [this] { return Question(); };
        s.showPreview = [this](const LootParams& reward) { previews.push_back(reward); };
        s.queueLoot = [this](const LootPtr& loot) { queued.push_back(loot); };
        s.queueMaterial = [this](Data::MaterialType type, int amount) { queuedMaterials.emplace_back(type, amount); };
        s.queueBooster = [this](BoosterRuntime& booster, int amount) { queuedBoosters.emplace_back(booster.Id, amount); };
        s.currencyIconTag = [](Data::CurrencyType type) { return type == Data::CurrencyType::Gold ? "<g>" : "<e>"; };
        s.highestDifficulty = [this] { return difficulty; };
        // Raises the same counter as the database's save but leaves gemsAtSave alone, so that
        // value always comes from a save made by the database.
        s.saveAsync = [this] { ++saves; };
        return TestHooks::StubUnsetHooks(std::move(s));
    }
    // The built-in shop view with a tab of type T over it, added and shown.
    template <class T> std::shared_ptr<T> Open(ShopTabServices services) {
        // The canvas, scene and view are built by the first call and reused after it, so a test
        // can open two tabs side by side, as the price test does with gems and bundles.
        if (!root) {
            root = &Host::GameObject::CreateWithRect("ShopUI");
            root->AddComponent<Host::UI::Canvas>();
            scene = &root->AddComponent<TabsScene>();
            const auto asset = Host::TemplateRegistry::Get("ui/ShopView");
            // Not a fatal check, because googletest's ASSERT macros return without a value and
            // cannot be used in a function that returns one.
            EXPECT_TRUE(asset);
            view = &Host::Instantiate(*asset, root->transform());
            // Called through the base type, since the scene's own Initialize is protected and
            // hides the base's.
            static_cast<Tallowpine::UI::BaseScenePresenter&>(*scene).Initialize(root->AddComponent<TabsHost>());
        }
        auto tab = std::make_shared<T>(*scene, view->transform(), std::move(services));
        scene->AddViewPresenter(tab);
        tab->Show();
        // Keeps the tab alive until TearDown even if the test lets go of the returned pointer.
        tabs.push_back(tab);
        return tab;
    }
    template <class T> std::shared_ptr<T> Open() { return Open<T>(Services()); }
    static std::vector<std::string> Ids(const std::vector<std::shared_ptr<ShopItemData>>& shown) {
        std::vector<std::string> ids;
        for (const auto& row : shown) ids.push_back(row->Id);
        return ids;
    }
    // Looks at the object's own switch and ignores its parents, so a line inside a hidden panel
    // can still count as active. A null component counts as inactive.
    static bool Active(const Host::Component* c) { return c && c->gameObject().activeSelf(); }
    template <class H> static std::string TextOf(const H& handle) { return handle.get() ? handle->text() : "<none>"; }

    std::shared_ptr<Host::Platform::OfflineStorePurchases> store = std::make_shared<Host::Platform::OfflineStorePurchases>();
    BareHubPtr hub;
    std::vector<std::shared_ptr<ShopItemData>> rows;
    Save::ShopSave shopSave;
    std::unique_ptr<StoreDatabase> database;
    std::unique_ptr<StoreManager> storeManager;
    std::unique_ptr<PiggyBankManager> piggyBank;
    std::vector<int> piggyQueued;
    std::vector<std::shared_ptr<BoosterData>> boosterRows;
    std::unique_ptr<Items::BoosterDatabase> boosters;
    LootFactory lootFactory;
    LootHandler lootHandler;
    ShopTests::ScriptedAdsManager ads;
    Host::GameObject* root = nullptr;
    Host::GameObject* view = nullptr;
    TabsScene* scene = nullptr;
    std::vector<std::shared_ptr<Tallowpine::UI::BaseViewPresenter>> tabs;
    Tallowpine::EventSystem::Subscription consumed, buinshop;
    std::vector<std::string> tags;
    std::vector<float> walletTests;
    std::vector<ShopBuyDialog*> questions;
    bool questionOpens = true;
    std::vector<LootParams> previews;
    std::vector<LootPtr> queued;
    std::vector<std::pair<Data::MaterialType, int>> queuedMaterials;
    std::vector<std::pair<std::string, int>> queuedBoosters;
    Data::Difficulty difficulty = Data::Difficulty::Normal;
    int saves = 0, shopPurchases = 0;
    // Starts at an amount no wallet has, so "not saved yet" cannot be mistaken for "saved with 0
    // gems".
    float gemsAtSave = -1;  // the wallet as the last save wrote it
};

// ---- gem tab ----

TEST_F(ShopTabsTest, AnUnownedGemPackShowsX2AndItsCompletionQueuesOneExtraPopupThenTheBadgeGoes) {
    auto gem = Open<GemShopPresenter>();
    // PreviewOf returns the general preview type; the x2 badge and the VIP text exist only on the
    // gem version, so the cast also checks which kind of row the tab built.
    auto* pack = dynamic_cast<Shop::StoreItemPreviewGem*>(gem->PreviewOf(Shop::Gem100().ItemId()));
    ASSERT_TRUE(pack);
    EXPECT_TRUE(pack->x2->activeSelf());
    EXPECT_EQ(TextOf(pack->vipPointText), "50");
    EXPECT_TRUE(Active(gem->View->freeGemItem.get()));

    const auto row = database->GetItem(Shop::Gem100().ItemId());
    storeManager->TakeItem(row->Id);  // the completion: the item first, then the broadcast
    Tallowpine::EventSystem::Messenger::Broadcast("buycashitem", row);
    // The same completion is announced twice, yet one loot of 100 is expected: the extra belongs
    // to the first purchase, and a repeated broadcast must not add another.
    Tallowpine::EventSystem::Messenger::Broadcast("buycashitem", row);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->Amount(), 100);
    EXPECT_TRUE(pack->x2->activeSelf());  // until the tab shows again
    gem->Hide();
    gem->Show();
    EXPECT_FALSE(pack->x2->activeSelf());
}

// The tab pays when two things meet: its button was pressed, and the ad that finishes is of its
// own placement. The steps break one condition at a time and check that the wallet stands still,
// at 0 before the reward and at 5 after it.
TEST_F(ShopTabsTest, TheGemTabPaysFreeGemsOnlyForTheAdItAskedFor) {
    auto gem = Open<GemShopPresenter>();
    ads.Complete(AdsKey::shop_gem);  // started elsewhere: the tab never asked
    EXPECT_EQ(Gems(), 0.f);
    gem->View->freeGemItem->_buyButton->onClick.Invoke();
    EXPECT_EQ(ads.asked, (std::vector<std::string>{"shop_gem"}));
    ads.Complete(AdsKey::need_gem);  // another placement's ad while waiting
    EXPECT_EQ(Gems(), 0.f);
    ads.Complete(AdsKey::shop_gem);
    EXPECT_EQ(Gems(), 5.f);
    ads.Complete(AdsKey::shop_gem);  // once per ask
    EXPECT_EQ(Gems(), 5.f);
    // Hiding comes before the click so that even a pressed button is not followed by a payment,
    // because the tab no longer listens for finished ads.
    gem->Hide();
    gem->View->freeGemItem->_buyButton->onClick.Invoke();
    ads.Complete(AdsKey::shop_gem);  // hidden: nothing listens
    EXPECT_EQ(Gems(), 5.f);
}

TEST_F(ShopTabsTest, TheGemPriceIsTheStoresPriceElseDollars) {
    // The catalogue entry has to be there before the tab opens. Its text is shown exactly as the
    // store gives it, while "tabs_offer" has no entry and falls back to its row's 2.99 as "$2.99".
    store->catalogue[Shop::Gem100().ItemId()] = {Shop::Gem100().ItemId(), true, "1,99 €", "EUR"};
    auto gem = Open<GemShopPresenter>();
    EXPECT_EQ(TextOf(gem->PreviewOf(Shop::Gem100().ItemId())->_cashPriceText), "1,99 €");
    auto bundle = Open<BundleShopPresenter>();
    EXPECT_EQ(TextOf(bundle->PreviewOf("tabs_offer")->_cashPriceText), "$2.99");
}

// ---- item and stamina tabs ----

TEST_F(ShopTabsTest, AnItemIsBoughtForGemsTaggedByItsLastReward) {
    auto item = Open<ItemShopPresenter>();
    // Stamina and bundle rows are missing because of their category, and "item_empty" because it
    // has no reward.
    EXPECT_EQ(Ids(item->VisibleRows()), (std::vector<std::string>{"item_booster", "item_material"}));  // a row without rewards is none
    EXPECT_EQ(TextOf(item->PreviewOf("item_booster")->_normalPriceText), "30");
    struct Case {
        const char* row;
        float gems;
        bool bought;
        std::vector<std::string> tags;
    };
    // The first two cases stand on both sides of the price: 29 gems against 30 is refused, exactly
    // 30 is enough. The material row is bought as well but expects no tag, since its last reward
    // is a material.
    for (const Case& c : {Case{"item_booster", 29, false, {}}, Case{"item_booster", 30, true, {"Shop/Booster/30.000000"}},
                          Case{"item_material", 20, true, {}}}) {
        SCOPED_TRACE(c.row + std::string(" with ") + std::to_string(c.gems));
        // Gems are set to the full price in the successful cases, so the wallet must end at
        // exactly 0. The records are cleared too, because the three cases share one fixture.
        Wallet().SetAmount(Data::CurrencyType::Gem, c.gems);
        tags.clear();
        questions.clear();
        shopPurchases = 0;
        item->PreviewOf(c.row)->_buyButton->onClick.Invoke();
        ASSERT_EQ(questions.size(), c.bought ? 1u : 0u);  // short of gems: no question at all
        if (c.bought) questions[0]->OnClickYes();
        EXPECT_EQ(Gems(), c.bought ? 0.f : c.gems);
        EXPECT_EQ(tags, c.tags);
        EXPECT_EQ(shopPurchases, c.bought ? 1 : 0);
    }
}

// Free stamina is judged by the claim event, not by an amount. No button is pressed before the ad
// finishes, unlike on the gem tab: here the placement alone decides, so need_gem is ignored and
// shop_stamina gives one claim.
TEST_F(ShopTabsTest, TheStaminaTabPaysFreeStaminaOnlyForItsOwnAdAndSellsPacksForGems) {
    auto stamina = Open<StaminaShopPresenter>();
    EXPECT_EQ(Ids(stamina->VisibleRows()), (std::vector<std::string>{"Stamina10"}));
    EXPECT_EQ(TextOf(stamina->PreviewOf("Stamina10")->_titleText), "10 Currency_Stamina_Name");
    std::vector<std::string> claims;
    auto claim = Tallowpine::EventSystem::Subscription(
        "ad_reward_claim", Tallowpine::EventSystem::Callback<std::string, std::string>::Lambda(
                               this, 2, [&claims](std::string location, std::string item) { claims.push_back(location + "/" + item); }));
    ads.Complete(AdsKey::need_gem);  // the not-enough dialog's ad pays the gems, not stamina here
    ads.Complete(AdsKey::shop_stamina);
    EXPECT_EQ(claims, (std::vector<std::string>{"Shop/AdStamina"}));

    // Exactly the pack's price, so a correct purchase leaves 0 gems and the tag carries 15.000000.
    Wallet().SetAmount(Data::CurrencyType::Gem, 15);
    stamina->PreviewOf("Stamina10")->_buyButton->onClick.Invoke();
    ASSERT_EQ(questions.size(), 1u);
    questions[0]->OnClickYes();
    EXPECT_EQ(Gems(), 0.f);
    EXPECT_EQ(gemsAtSave, 0.f);  // the save that keeps the pack keeps the price paid
    EXPECT_EQ(tags, (std::vector<std::string>{"Shop/Stamina/15.000000"}));
}

// ---- offer tabs ----

TEST_F(ShopTabsTest, TheBundleTabShowsOnlyOffersWithAnItemThatCanShowAndAPopup) {
    auto bundle = Open<BundleShopPresenter>();
    // Four rows have the Bundle flag. "tabs_popupless" drops out for its missing popup path and
    // "bundle_without_item" for its missing store item.
    EXPECT_EQ(Ids(bundle->VisibleRows()), (std::vector<std::string>{"tabs_offer", "tabs_free_offer"}));
    storeManager->GetStoreItem<Shop::TabsTestOffer>()->showable = false;
    // The list is worked out when the tab is shown, so the changed flag takes effect only after
    // hiding and showing again.
    bundle->Hide();
    bundle->Show();
    EXPECT_EQ(Ids(bundle->VisibleRows()), (std::vector<std::string>{"tabs_free_offer"}));
}

// A price of 0 swaps the price text for the view text. Both buttons are pressed, since a purchase
// of a free row must not reach the platform's store from either one.
TEST_F(ShopTabsTest, AFreeBundleShowsNoPriceAndNeitherButtonStartsAPurchase) {
    auto bundle = Open<BundleShopPresenter>();
    StoreItemPreview* free = bundle->PreviewOf("tabs_free_offer");
    EXPECT_FALSE(Active(free->_cashPriceText.get()));
    EXPECT_TRUE(Active(free->_viewText.get()));
    free->_buyButton->onClick.Invoke();
    free->_previewButton->onClick.Invoke();
    EXPECT_TRUE(store->Started().empty());
}

TEST_F(ShopTabsTest, ThePetAndHotTabsBuyTheirRowFromTheBuyButton) {
    Row("tabs_offer_hot", static_cast<ShopCategory>(static_cast<int>(ShopCategory::Hot)), 1.f, {LootParams(Data::LootType::Currency, "Gold", "1")});
    auto hot = Open<HotShopPresenter>();
    EXPECT_TRUE(hot->VisibleRows().empty());  // the new row came after the page was built, and has no item
    std::vector<int> offers;
    auto buy = Tallowpine::EventSystem::Subscription("userbuyoffer", Tallowpine::EventSystem::Callback<>::Lambda(this, 3, [&offers] { offers.push_back(1); }));
    // The hot page has no row to press, so the handler is called directly with a bundle's row. It
    // buys whichever row it is given, which shows up as one started purchase and one
    // "userbuyoffer" event.
    hot->OnClickBuy(*database->GetItem("tabs_offer"));
    EXPECT_EQ(store->Started(), (std::vector<std::string>{"tabs_offer"}));
    EXPECT_EQ(offers.size(), 1u);
}

// ---- gold tab ----

TEST_F(ShopTabsTest, AGoldPackWithoutBonusHidesTheLineAndEndsTheDialogLineInAParenthesis) {
    auto gold = Open<GoldShopPresenter>();
    // The rows on screen and the data items must match one to one, because the checks below use
    // the same index for both.
    ASSERT_EQ(gold->Rows().size(), gold->View()->DataItems.size());
    const CurrencyShopItemData first = gold->View()->DataItems[0];
    // The test relies on the built-in list starting with a pack without bonus; if that data
    // changes, it stops here instead of failing in a confusing way further down.
    ASSERT_EQ(first.BonusAmount, 0);
    EXPECT_FALSE(Active(gold->Rows()[0]->bonusText.get()));
    EXPECT_TRUE(Active(gold->Rows()[1]->bonusText.get()));
    EXPECT_EQ(TextOf(gold->Rows()[1]->bonusText), "(+" + std::to_string(gold->View()->DataItems[1].BonusAmount) + ")");

    Wallet().SetAmount(Data::CurrencyType::Gem, first.Price);
    gold->Rows()[0]->ClickBuy();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(TextOf(questions[0]->titleText), std::to_string(first.Amount) + " Currency_Gold_Name)");
    questions[0]->OnClickYes();
    EXPECT_EQ(Gems(), 0.f);
    EXPECT_EQ(Gold(), static_cast<float>(first.Amount));
    EXPECT_EQ(shopPurchases, 1);

    const CurrencyShopItemData second = gold->View()->DataItems[1];
    // One gem short of the price: the count of questions stays at 1, left over from the first
    // pack. With the last gem added, the second question appears.
    Wallet().SetAmount(Data::CurrencyType::Gem, second.Price - 1);
    gold->Rows()[1]->ClickBuy();
    EXPECT_EQ(questions.size(), 1u);  // short of gems
    Wallet().SetAmount(Data::CurrencyType::Gem, second.Price);
    gold->Rows()[1]->ClickBuy();
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(TextOf(questions[1]->titleText),
              std::to_string(second.Amount) + " Currency_Gold_Name (+" + std::to_string(second.BonusAmount) + ")");
    questions[1]->OnClickYes();
    // The gold of both purchases adds up: the first pack's amount, then the second pack's amount
    // with its bonus.
    EXPECT_EQ(Gold(), static_cast<float>(first.Amount + second.Amount + second.BonusAmount));
}

TEST_F(ShopTabsTest, ExpertFreeGoldIsSevenHundredAndTheFifthAdClosesTheRowForADay) {
    // Set before the tab opens, so that the title is already written for this difficulty.
    difficulty = Data::Difficulty::Expert;
    auto gold = Open<GoldShopPresenter>();
    StoreItemPreview* free = gold->View()->freeGoldItem.get();
    EXPECT_EQ(TextOf(free->_titleText), "700 Gold");
    EXPECT_EQ(TextOf(free->_viewText), "WatchAds");
    ads.Complete(AdsKey::shop_gold);  // not the free gold's placement
    EXPECT_EQ(Gold(), 0.f);
    // Each round needs its own press and its own finished ad. The total climbs by 700 each time,
    // from 700 to 3500, and the row stays open until the fifth.
    for (int ad = 1; ad <= 5; ++ad) {
        free->_buyButton->onClick.Invoke();
        ads.Complete(AdsKey::SHOP_FREE_GOLD);
        EXPECT_EQ(Gold(), 700.f * static_cast<float>(ad));
    }
    // The fifth ad puts the saved count back to 0 and starts the wait in the same step, so the
    // text changes to a full 24 hours.
    EXPECT_EQ(shopSave.FreeGoldCount, 0);
    EXPECT_EQ(TextOf(free->_viewText), "24:00:00");
    const std::size_t asked = ads.asked.size();
    free->_buyButton->onClick.Invoke();
    EXPECT_EQ(ads.asked.size(), asked);  // closed: no ad asked
    // 3661 seconds are 1:01:01, and 24:00:00 less that is 22:58:59. The text changes only in
    // Execute, so each step of the clock is followed by a call to it.
    Host::Clock::Advance(std::chrono::seconds(3600 + 61));
    gold->Execute();
    EXPECT_EQ(TextOf(free->_viewText), "22:58:59");
    // Half a second left reads 00:00:00, not 00:00:01.
    Host::Clock::Advance(std::chrono::milliseconds(82'738'500));
    // 22:58:59 is 82739 seconds and the clock has moved on by 82738.5, so half a second remains.
    // The row is still closed, but the text drops the fraction.
    gold->Execute();
    EXPECT_EQ(TextOf(free->_viewText), "00:00:00");
    // Passes the end by half a second, and the next Execute opens the row for ads again.
    Host::Clock::Advance(std::chrono::seconds(1));
    gold->Execute();
    EXPECT_EQ(TextOf(free->_viewText), "WatchAds");
}

TEST_F(ShopTabsTest, FreeGoldFollowsTheHighestDifficulty) {
    // The amount comes from a static function of the difficulty alone, so the steps can be checked
    // without opening a tab.
    for (auto [d, amount] : std::vector<std::pair<Data::Difficulty, int>>{
             {Data::Difficulty::Normal, 300}, {Data::Difficulty::Hard, 500}, {Data::Difficulty::Expert, 700}, {Data::Difficulty::Master, 1000}})
        EXPECT_EQ(GoldShopPresenter::FreeGoldAmount(d), amount);
}

// ---- material and booster tabs ----

TEST_F(ShopTabsTest, AMaterialAtTwelveAndAHalfGemsTakesExactlyThatWithoutAShopPurchaseAndHidingSaves) {
    // Covers a price that is not a whole number. The entry is looked up by its price of 12.5,
    // which a float holds exactly, so comparing with == is reliable here.
    auto material = Open<MaterialShopPresenter>();
    MaterialShopItem* entry = nullptr;
    for (const auto& e : material->Entries())
        if (e->ShopItemData.Price == 12.5f) entry = e.get();
    ASSERT_TRUE(entry);
    EXPECT_EQ(TextOf(entry->priceText), "12.5");
    EXPECT_EQ(TextOf(entry->amountText), "(+" + std::to_string(entry->ShopItemData.Amount) + ")");
    Wallet().SetAmount(Data::CurrencyType::Gem, 12.f);  // the wallet rounds up: 12.4 would do
    entry->button->onClick.Invoke();
    EXPECT_TRUE(questions.empty());
    // 20 gems less 12.5 must leave 7.5; a price rounded either way would leave 7 or 8.
    Wallet().SetAmount(Data::CurrencyType::Gem, 20.f);
    entry->button->onClick.Invoke();
    ASSERT_EQ(questions.size(), 1u);
    questions[0]->OnClickYes();
    EXPECT_FLOAT_EQ(Gems(), 7.5f);
    EXPECT_EQ(shopPurchases, 0);
    EXPECT_EQ(queuedMaterials, (std::vector<std::pair<Data::MaterialType, int>>{{entry->ShopItemData.MaterialType, entry->ShopItemData.Amount}}));
    // Taken after the purchase, so that the difference of one counts the hiding alone, whatever
    // was saved before.
    const int savesBefore = saves;
    material->Hide();
    EXPECT_EQ(saves, savesBefore + 1);
}

TEST_F(ShopTabsTest, ABoosterPackGrantsAmountAndBonusAndAnUnknownBoosterIsRefusedFirst) {
    auto booster = Open<BoosterShopPresenter>();
    Wallet().SetAmount(Data::CurrencyType::Gem, 100);
    // The fields are id, image, amount, bonus and price. With 100 gems this pack leaves 10 and
    // grants 10 + 5 = 15, which must be both the booster's stored amount and the queued one.
    booster->Purchase({"Gold", "img", 10, 5, 90});
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(TextOf(questions[0]->titleText), "10 Booster_Name_Gold (+5)");
    questions[0]->OnClickYes();
    BoosterRuntime* gold = nullptr;
    ASSERT_TRUE(boosters->TryGetBoosterInstance("Gold", gold));
    EXPECT_EQ(gold->Amount(), 15);
    EXPECT_EQ(queuedBoosters, (std::vector<std::pair<std::string, int>>{{"Gold", 15}}));
    EXPECT_EQ(tags, (std::vector<std::string>{"Shop/Booster/90.000000"}));
    EXPECT_EQ(shopPurchases, 1);

    // A bonus of 0 leaves the bracket out of the title. This question is not answered, so its 5
    // gems are not taken and the wallet still reads 10 at the end.
    booster->Purchase({"Gold", "img", 10, 0, 5});
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(TextOf(questions[1]->titleText), "10 Booster_Name_Gold");
    // Forgets the earlier price checks, so an empty list afterwards means the unknown id was
    // turned away before the wallet was asked.
    walletTests.clear();
    booster->Purchase({"NoSuchBooster", "img", 1, 0, 5});
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_TRUE(walletTests.empty());
    EXPECT_FLOAT_EQ(Gems(), 10.f);
}

TEST_F(ShopTabsTest, TheBuiltInBoosterEntriesHideAZeroBonus) {
    auto booster = Open<BoosterShopPresenter>();
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(booster->Entries().empty());
    for (const auto& entry : booster->Entries())
        EXPECT_EQ(Active(entry->bonusText.get()), entry->ShopItemData.BonusAmount != 0) << entry->ShopItemData.Id;
}

// ---- piggy bank ----

TEST_F(ShopTabsTest, ThePiggyScreenShowsTheBanksAndASmashedBankAsCompleted) {
    std::vector<int> clicks;
    auto click = Tallowpine::EventSystem::Subscription("piggy_click", Tallowpine::EventSystem::Callback<>::Lambda(this, 4, [&clicks] { clicks.push_back(1); }));
    // Set before the screen opens, because the progress text "0/25<g>" is written from it.
    piggyBank->MaxGold = 25.f;
    auto piggy = Open<PiggyBankPresenter>();
    // Showing the screen raises "piggy_click" once, and hiding it at the end raises it again,
    // which makes two.
    EXPECT_EQ(clicks.size(), 1u);
    PiggyView& v = *piggy->View();
    EXPECT_EQ(TextOf(v.goldPigBox->ProgressBar->_valueText), "0/25<g>");
    // The word goes through the same lookup as the screen, so the check does not depend on the
    // loaded language. The store has no price for this item, so the row's 4.99 is shown in
    // dollars.
    EXPECT_EQ(TextOf(v.goldPigBox->buyButtonText), ServiceLocatorUtils::Localize("Smash") + " ($4.99)");
    EXPECT_FALSE(v.confirmBox->activeSelf());

    // Buying takes two steps: this button only picks the bank and opens the confirm box, and the
    // purchase starts with the confirm button, which also closes the box.
    v.goldPigBox->buyButton->onClick.Invoke();
    EXPECT_EQ(v.selectedPigId.value(), Shop::PiggyBankGoldStoreItem().ItemId());
    EXPECT_TRUE(v.confirmBox->activeSelf());
    EXPECT_EQ(TextOf(v.pricePreview), ServiceLocatorUtils::Localize("Smash") + " ($4.99)");
    v.confirmBuyBtn->onClick.Invoke();
    EXPECT_FALSE(v.confirmBox->activeSelf());
    EXPECT_EQ(store->Started(), (std::vector<std::string>{Shop::PiggyBankGoldStoreItem().ItemId()}));

    // The completion at 0: the item owned and the bank broken, then "buinshop" redraws.
    storeManager->TakeItem(Shop::PiggyBankGoldStoreItem().ItemId());
    // The screen redraws on this event, so the item must be owned before it is sent; otherwise the
    // bank would still be drawn as unbroken.
    Tallowpine::EventSystem::Messenger::Broadcast("buinshop");
    EXPECT_EQ(Gold(), 0.f);
    // An empty bank is still paid out, as one queued entry of 0, while the gold in the wallet does
    // not change.
    EXPECT_EQ(piggyQueued, (std::vector<int>{0}));
    EXPECT_TRUE(v.goldPigBox->completed->activeSelf());
    EXPECT_FALSE(v.goldPigBox->buyButton->gameObject().activeSelf());
    EXPECT_TRUE(v.gemPigBox->buyButton->gameObject().activeSelf());  // the gem bank still sells
    piggy->Hide();
    EXPECT_EQ(clicks.size(), 2u);
}

}  // namespace ShopTabsTesting
