// The chest shops and the secret shop on the built layout: the rows each page shows, the free
// chest's wait and its own ad, buying with exactly or short of the price, the chest granted at
// the purchase and revealed by the tap, the rune, scroll and essence rules, buying again, and the
// secret shop opened on a tab.

#include "game/features/shop/chests/SecretShopPresenter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/LootCreators.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "game/features/items/ui/IconSlotHandlers.h"
#include "game/features/items/ui/RewardDialogs.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/shop/ChestRewardDialogs.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "tests/support/BareHub.h"
#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "framework/ui/StockDialogTemplates.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/save/SaveGameStore.h"
#include "host/random/Random.h"
#include "host/templates/TemplateRegistry.h"
#include "host/time/Clock.h"
#include "host/ui/Canvas.h"
#include "tests/framework/ui/DialogFixture.h"
#include "tests/game/features/shop/ScriptedAdsManager.h"
#include "tests/game/core/HookStubs.h"

namespace ChestShopsTesting {

using namespace Framework;
using Data::CurrencyType;
using Data::MaterialType;
using Data::RuneType;
using Tallowpine::Util::DateTimeExtension;

// Empty host component: the scene presenter's template needs a host type, and these tests need
// nothing from it.
class ChestShopHost : public Host::Behaviour {};
// Smallest concrete scene presenter. Its Initialize does nothing because SetUp builds the shop and
// its pages by hand once the scene has its host.
class ChestShopScene : public Tallowpine::UI::BaseScenePresenterOf<ChestShopHost> {
protected:
    void Initialize(ChestShopHost&) override {}
};

// RPG_DATA_DIR wins whenever it is set, even to an empty string, since only a null pointer falls
// through to the data folder under the source tree.
std::string DataDir() {
    if (const char* dir = std::getenv("RPG_DATA_DIR")) return dir;
    return std::string(RPG_SOURCE_DIR) + "/data";
}

// Builds the real shop view and pages over a bare hub, with scripted ads, in-memory saves and
// hooks that count their calls. Tests drive pages through taps or direct calls, then read the
// wallet, the bags and the counters.
class ChestShopsTest : public DialogTesting::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Files::SetDataRoot(DataDir());
        // The clock is set by hand so that tests can compare a chest's NextOpenTime with UtcNow
        // plus whole hours for exact equality.
        Host::Clock::SetManual(Host::Clock::HeadlessStart() + std::chrono::days(3));
        Host::Random::InitState(11);
        // The shop seed is static state shared by the whole process. The seed test relies on this
        // starting value of 7, and TearDown puts it back to 0.
        Data::Constant::LastShopRandomSeed = 7;
        Host::SaveGame::SaveStore::SetSource(std::make_shared<Host::MemoryFileSource>());
        // The hub comes before the bags, store rows and services below, because all of them take
        // objects out of it.
        hub = MakeBareHub();
        // The bare hub registers the stock dialogs again: this fixture serves the fresh ones.
        manager->modalDialogData = Tallowpine::UI::StockDialogTemplates::Table();
        hub->LootFactory->AddLootCreator(std::make_shared<CurrencyLootCreator>());
        hub->LootFactory->AddLootCreator(std::make_shared<MaterialLootCreator>());
        hub->LootHandler->AddLootProcessor(std::make_shared<CurrencyLootProcessor>(hub->PlayerData->CurrencyBag));
        // Item reward rows and chest reward rows are joined into one list and added to the dialog
        // table before manager->Initialize() runs, so the chest dialogs named by the store rows
        // are present by then.
        auto rows = RewardDialogsData();
        for (auto& row : ChestRewardDialog::DialogData()) rows.push_back(std::move(row));
        for (auto& row : rows) manager->modalDialogData.push_back(std::move(row));
        manager->Initialize();
        MakeBags();
        AddRows();

        // The services hold raw pointers to objects owned by the fixture and the hub. They can be
        // filled in only after MakeBags has created the rune and material bags, and must be
        // complete before MakeChestShops receives them.
        services.currencyBag = &Wallet();
        services.storeManager = hub->StoreManager.get();
        services.adsManager = &ads;
        services.lootFactory = hub->LootFactory.get();
        services.lootHandler = hub->LootHandler.get();
        services.runeBag = runes.get();
        services.materialBag = materials.get();
        services.dialogManager = manager;
        // Checks the real wallet and counts each refusal, so a test can tell "stopped for lack of
        // gems" from "not bought for another reason".
        services.hasEnoughGem = [this](float gems) {
            if (Wallet().HasEnough(CurrencyType::Gem, gems)) return true;
            ++notEnough;
            return false;
        };
        // Records the price that was asked and opens a real yes/no dialog, which BuyLeft then
        // finds and answers. A purchase made without a question leaves the list empty.
        services.confirmWithGems = [this](int gems) {
            asked.push_back(gems);
            return Open<Tallowpine::UI::YesNoDialog>(DialogId::GenericYesNo);
        };
        services.saveGame = [this] { ++saves; };
        TestHooks::StubUnsetHooks(services);  // no chest items, no reward popup

        root = &Host::GameObject::CreateWithRect("MenuUI");
        root->AddComponent<Host::UI::Canvas>();
        scene = &root->AddComponent<ChestShopScene>();
        const auto asset = Host::TemplateRegistry::Get("ui/SecretShopView");
        // A fatal assertion here leaves SetUp early. GoogleTest then skips the test body but still
        // runs TearDown, which copes with a shop that was not created.
        ASSERT_TRUE(asset);
        view = &Host::Instantiate(*asset, root->transform());
        // The cast is needed because ChestShopScene's own protected Initialize hides the base
        // overload that accepts the host component.
        static_cast<Tallowpine::UI::BaseScenePresenter&>(*scene).Initialize(root->AddComponent<ChestShopHost>());
        // The pages are built on the same view transform as the presenter that switches between
        // them, so the view has to be instantiated first.
        shop = std::make_shared<SecretShopPresenter>(*scene, view->transform(), MakeChestShops(*scene, view->transform(), services));
        scene->AddViewPresenter(shop);
    }
    // The fixture's handle to the shop is dropped before the hub, since the shop's services point
    // into it. The static state follows: seed, message listeners, random generator and log, so
    // that the next test starts from known values.
    void TearDown() override {
        shop.reset();
        hub.reset();
        Data::Constant::LastShopRandomSeed = 0;
        // Tests register listeners bound to structs on their own stack. Those structs are gone by
        // now, so the registrations must not survive into the next test.
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Random::Reset();
        DialogFixture::TearDown();
        Host::Log::Reset();
    }
    // Creates twelve rune rows, four types at three levels, and five material rows. The factory
    // and the bags are constructed from the databases, so the order of creation matters. Needs the
    // hub for its affix factory.
    void MakeBags() {
        std::vector<std::shared_ptr<RuneData>> runeRows;
        for (RuneType type : {RuneType::Power, RuneType::Reality, RuneType::Space, RuneType::Time})
            for (int level = 1; level <= 3; ++level) {
                auto row = std::make_shared<RuneData>();
                row->Id = Tallowpine::Util::EnumToString(type) + std::to_string(level);
                row->Type = type;
                row->Level = level;
                row->Capacity = 9999;
                row->Tags = {"Rune"};
                runeRows.push_back(row);
            }
        runeDatabase = std::make_unique<Items::RuneDatabase>(runeRows);
        runeFactory = std::make_unique<Items::RuneFactory>(*runeDatabase, *hub->AffixFactory);
        runes = std::make_unique<Items::RuneBag>(*runeDatabase, *runeFactory);
        std::vector<std::shared_ptr<MaterialData>> materialRows;
        // The tag groups the materials: the essence chests ask for "Essence" by tag, while the
        // scroll chests name their materials directly. Only the first element spells out
        // std::pair; it gives the list its type, so the others can be plain braces.
        for (auto [type, tag] : {std::pair{MaterialType::Ess_Chaos, "Essence"}, {MaterialType::Ess_Light, "Essence"},
                                 {MaterialType::Ess_Dark, "Essence"}, {MaterialType::DS_Weapon, "DesignScroll"},
                                 {MaterialType::DS_Helm, "DesignScroll"}}) {
            auto row = std::make_shared<MaterialData>();
            row->Id = "Mat_" + Tallowpine::Util::EnumToString(type);
            row->MaterialType = type;
            row->Spawnable = true;
            row->Tags = {tag};
            row->Capacity = 9999;
            materialRows.push_back(row);
        }
        materials = std::make_unique<Items::MaterialBag>(materialRows);
    }
    // Adds one store row, priced in gems. The name key is the id plus "Name", which is the exact
    // title the page test expects to read. The dialog path picks the reward dialog that opens
    // after the purchase.
    void Row(const std::string& id, float price, std::vector<LootParams> rewards, const std::string& dialog) {
        auto row = std::make_shared<ShopItemData>();
        row->Id = id;
        row->NameKey = id + "Name";
        row->Price = price;
        row->RewardParams = std::move(rewards);
        row->PopupPrefabPath = dialog;
        hub->StoreDatabase->Rows.push_back(row);
    }
    void AddRows() {
        using Data::LootType;
        // Four kinds in two sizes, at 100 gems for x1 and 1000 for x10. The paid chests give 50
        // gold and the free ones 7, so the gold balance alone shows which chest paid out.
        for (const char* kind : {"weapon", "armor", "accessory", "costume"})
            for (int n : {1, 10})
                Row(std::string("chest_") + kind + "_x" + std::to_string(n), 100.f * n, {LootParams(LootType::Currency, "Gold", "50")},
                    "dialogs/WeaponChestRewardDialog");
        // Costume is left out on purpose, as are runes, scrolls and essences below: a page without
        // a free row has a null CurrentFreeItem and shows no countdown.
        for (const char* kind : {"weapon", "armor", "accessory"})
            Row(std::string("free_chest_") + kind, 0, {LootParams(LootType::Currency, "Gold", "7")}, "");
        // The "Amount" entry carries the number of runes and the "Random" entries the choices. For
        // n = 10 the price is 500 gems and the chest gives ten runes. The refusal test erases this
        // first entry to get a row without an amount.
        for (int n : {1, 10})
            Row("chest_rune_x" + std::to_string(n), 50.f * n,
                {LootParams(LootType::Rune, "Amount", std::to_string(n)), LootParams(LootType::Rune, "Random", "1", "1", "70"),
                 LootParams(LootType::Rune, "Random", "2", "1", "30")},
                "dialogs/JewelChestRewardDialog");
        // NoSuchScroll names no material. It makes the shop log a parse failure while the full
        // amount still comes from the two real scrolls.
        for (int n : {1, 10})
            Row("chest_design_scroll_x" + std::to_string(n), 80.f * n,
                {LootParams(LootType::Material, "Amount", std::to_string(n)), LootParams(LootType::Material, "DS_Weapon", "60"),
                 LootParams(LootType::Material, "DS_Helm", "40"), LootParams(LootType::Material, "NoSuchScroll", "40")},
                "dialogs/ScrollChestRewardDialog");
        // Essence rows put the count first and then the tag to draw from, so x1 hands out two
        // essences in total and not one.
        Row("chest_essence_x1", 60.f, {LootParams(LootType::Material, "2", "Essence")}, "dialogs/EssenceChestRewardDialog");
        Row("chest_essence_x10", 600.f, {LootParams(LootType::Material, "20", "Essence")}, "dialogs/EssenceChestRewardDialog");
    }
    Items::CurrencyBag& Wallet() const { return hub->PlayerData->CurrencyBag; }
    float Gems() const { return Wallet().GetCurrency(CurrencyType::Gem).TotalAmountFloat(); }
    float Gold() const { return Wallet().GetCurrency(CurrencyType::Gold).TotalAmountFloat(); }
    void SetGems(float gems) const { Wallet().SetAmount(CurrencyType::Gem, gems); }
    // Adds up the amounts and not the number of entries, because several runes of one kind can
    // share an entry.
    int Runes() const {
        int total = 0;
        for (const auto& rune : runes->RuneItems()) total += rune->Amount();
        return total;
    }
    // A material the bag has no item for counts as 0, so tests can add up kinds that were not
    // drawn.
    int Material(MaterialType type) const {
        MaterialRuntime* item = nullptr;
        return materials->TryGetMaterialItem(type, item) ? item->Amount() : 0;
    }
    static std::shared_ptr<ShopItemData> Left(ChestShopPresenter& page) { return page.GetChestOneData(); }
    // Steps in frames of 0.05 seconds instead of one long frame, so timed steps in the dialogs run
    // in sequence. Wait(0.2) is about four frames.
    static void Wait(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) Frame(0.05f);
    }
    // Buys the page's left chest through the question and says yes.
    void BuyLeft(ChestShopPresenter& page) {
        // When gems are short no question opens, and a closed dialog may still be found, so yes is
        // pressed only on an active one. The helper then does nothing more, and the caller checks
        // the counters.
        page.AskConfirmBuy(page.GetChestOneData());
        if (auto* question = Host::FindObjectOfType<Tallowpine::UI::YesNoDialog>(); question && question->gameObject().activeSelf())
            question->OnClickYes();
    }

    BareHubPtr hub;
    ShopTests::ScriptedAdsManager ads;
    // The database is declared before the factory and the bag that are built from it. Members are
    // destroyed in reverse order, so it outlives both.
    std::unique_ptr<Items::RuneDatabase> runeDatabase;
    std::unique_ptr<Items::RuneFactory> runeFactory;
    std::unique_ptr<Items::RuneBag> runes;
    std::unique_ptr<Items::MaterialBag> materials;
    ChestShopServices services;
    Host::GameObject* root = nullptr;
    Host::GameObject* view = nullptr;
    ChestShopScene* scene = nullptr;
    std::shared_ptr<SecretShopPresenter> shop;
    // Prices passed to the confirm question, in order. Empty means that no question was asked.
    std::vector<int> asked;
    int notEnough = 0;
    int saves = 0;
};

TEST_F(ChestShopsTest, EachPageShowsItsOwnRowsAndOnlyTheFirstThreeHaveAFreeChest) {
    shop->Show();
    // Pairs the tab's select method with the page it should bring up, both as member pointers, so
    // one loop body can check every tab. A new tab needs a new Case entry.
    struct Case {
        void (SecretShopPresenter::*select)();
        std::shared_ptr<ChestShopPresenter> ChestShops::*page;
        const char *left, *right, *placement;
        bool free;
    };
    for (const Case& c : {Case{&SecretShopPresenter::SelectWeaponChestShop, &ChestShops::weapon, "chest_weapon_x1", "chest_weapon_x10",
                               "CHEST_FREE_WEAPON", true},
                          Case{&SecretShopPresenter::SelectArmorChestShop, &ChestShops::armor, "chest_armor_x1", "chest_armor_x10",
                               "CHEST_FREE_ARMOR", true},
                          Case{&SecretShopPresenter::SelectAccessoryChestShop, &ChestShops::accessory, "chest_accessory_x1",
                               "chest_accessory_x10", "CHEST_FREE_ACCESSORY", true},
                          Case{&SecretShopPresenter::SelectCostumeChestShop, &ChestShops::costume, "chest_costume_x1", "chest_costume_x10",
                               "CHEST_FREE_COSTUME", false},
                          Case{&SecretShopPresenter::SelectRuneShop, &ChestShops::rune, "chest_rune_x1", "chest_rune_x10",
                               "CHEST_FREE_RUNE", false},
                          Case{&SecretShopPresenter::SelectDesignScrollShop, &ChestShops::designScroll, "chest_design_scroll_x1",
                               "chest_design_scroll_x10", "CHEST_FREE_DESIGN_SCROLL", false},
                          Case{&SecretShopPresenter::SelectEssenceShop, &ChestShops::essence, "chest_essence_x1", "chest_essence_x10",
                               "CHEST_FREE_ESSENCE", false}}) {
        // Names the failing page by its left chest id, since all the cases share the same
        // assertions.
        SCOPED_TRACE(c.left);
        ((*shop).*c.select)();
        ChestShopPresenter& page = *(shop->Shops().*c.page);
        EXPECT_EQ(shop->SelectedShop(), &page);
        EXPECT_TRUE(page.IsShowing());
        ASSERT_NE(page.View(), nullptr);
        EXPECT_TRUE(page.View()->gameObject().activeInHierarchy());
        EXPECT_EQ(page.GetChestOneData()->Id, c.left);
        EXPECT_EQ(page.GetChestTwoData()->Id, c.right);
        EXPECT_EQ(page.AdsPlacement(), c.placement);
        EXPECT_EQ(page.CurrentFreeItem() != nullptr, c.free);
        ChestItemInfoPreview& left = *page.View()->chestLeft;
        ChestItemInfoPreview& right = *page.View()->chestRight;
        // The label shows the price as a whole number, so the float is cut to int first: 100.f is
        // compared as "100" and not "100.000000".
        EXPECT_EQ(left.priceText->text(), std::to_string(static_cast<int>(page.GetChestOneData()->Price)));
        EXPECT_EQ(right.priceText->text(), std::to_string(static_cast<int>(page.GetChestTwoData()->Price)));
        EXPECT_EQ(right.titleText->text(), std::string(c.right) + "Name");
        EXPECT_EQ(left.countDownText->gameObject().activeSelf(), c.free);
        if (&page != shop->Shops().rune.get()) {
            Frame();
            // The free button is refreshed by Execute, so it is checked only after a frame and an
            // Execute on the page just selected.
            shop->Execute();
            // Free chests are ready at the start; an ad is ready.
            EXPECT_EQ(left.freeBtn->gameObject().activeSelf(), c.free);
        }
    }
}

TEST_F(ChestShopsTest, TheFreeChestShowsFreeWhileAnAdIsReadyAndTheWaitAsHoursMinutesSeconds) {
    shop->Show();
    ChestShopPresenter& weapon = *shop->Shops().weapon;
    ChestItemInfoPreview& left = *weapon.View()->chestLeft;
    // The wait is already over here, so the label reads "Free" with or without an ad. Only the
    // button depends on the ad, as there would be nothing to play.
    ads.ready = false;
    shop->Execute();
    EXPECT_EQ(left.countDownText->text(), "Free");
    EXPECT_FALSE(left.freeBtn->gameObject().activeSelf());
    ads.ready = true;
    shop->Execute();
    EXPECT_TRUE(left.freeBtn->gameObject().activeSelf());

    // The extra half second shows that the label drops fractions: 4 h 3 min 9.5 s reads
    // "04:03:09". An ad is ready at this point, so the button is hidden by the wait alone.
    weapon.CurrentFreeItem()->NextOpenTime = DateTimeExtension::UtcNow() + std::chrono::hours(4) + std::chrono::minutes(3) +
                                             std::chrono::seconds(9) + std::chrono::milliseconds(500);
    shop->Execute();
    EXPECT_EQ(left.countDownText->text(), "04:03:09");
    EXPECT_FALSE(left.freeBtn->gameObject().activeSelf());
}

TEST_F(ChestShopsTest, OnlyThePagesOwnAdGrantsTheFreeChestAndStartsItsWait) {
    shop->Show();
    ChestShopPresenter& weapon = *shop->Shops().weapon;
    std::vector<std::string> claims;
    // Joins the two message arguments with a slash so that one string comparison checks both.
    struct Ear {
        std::vector<std::string>* claims;
        void On(std::string location, std::string item) { claims->push_back(location + "/" + item); }
    } ear{&claims};
    Tallowpine::EventSystem::Messenger::AddListener("ad_reward_claim", Host::Callback(ear, &Ear::On), false);

    ads.Complete("SomeoneElse");  // another screen's ad
    EXPECT_FLOAT_EQ(Gold(), 0.f);
    EXPECT_FALSE(weapon.CurrentFreeItem()->Owned());

    // Goes through the real button, which proves that the tap is wired to the page and that the ad
    // is requested under the page's own placement.
    weapon.View()->chestLeft->freeBtn->onClick.Invoke();
    ASSERT_EQ(ads.asked, std::vector<std::string>{"CHEST_FREE_WEAPON"});
    ads.Complete("CHEST_FREE_WEAPON");
    EXPECT_FLOAT_EQ(Gold(), 7.f);
    EXPECT_EQ(claims, std::vector<std::string>{"SecretShop/AdItem"});
    EXPECT_EQ(saves, 1);
    ASSERT_TRUE(weapon.CurrentFreeItem()->Owned());
    // Exact equality works because the clock is set by hand and no frame runs in between. The wait
    // counts from the moment the ad completes.
    EXPECT_EQ(weapon.CurrentFreeItem()->NextOpenTime, DateTimeExtension::UtcNow() + std::chrono::hours(5));

    // A second completion, or a tap while waiting, grants nothing more.
    ads.Complete("CHEST_FREE_WEAPON");
    // The capture has to exist before the call whose message it should catch.
    Host::LogCapture log;
    // Called directly because the button is hidden during the wait. The refusal comes before the
    // ad manager is asked, so the list of requests keeps its single entry.
    weapon.TryShowAds();
    EXPECT_TRUE(log.Contains("Chest not ready but trying to force take item"));
    EXPECT_EQ(ads.asked.size(), 1u);
    EXPECT_FLOAT_EQ(Gold(), 7.f);

    // The armor chest waits 3 hours.
    shop->SelectArmorChestShop();
    shop->Shops().armor->TryShowAds();
    ads.Complete("CHEST_FREE_ARMOR");
    EXPECT_EQ(shop->Shops().armor->CurrentFreeItem()->NextOpenTime, DateTimeExtension::UtcNow() + std::chrono::hours(3));
}

TEST_F(ChestShopsTest, AnAdThatDidNotStartOrWasClosedPaysNoLaterAdOfTheTab) {
    shop->Show();
    ChestShopPresenter& weapon = *shop->Shops().weapon;
    // No ad to show: the tap asks, the player is told, and the tab's not-enough-gems ad after it
    // pays its own reward only.
    ads.ready = false;
    weapon.View()->chestLeft->freeBtn->onClick.Invoke();
    ads.ready = true;
    ads.Complete("need_gem");
    EXPECT_FLOAT_EQ(Gold(), 0.f);
    EXPECT_FALSE(weapon.CurrentFreeItem()->Owned());
    // Started, then closed without its reward.
    weapon.TryShowAds();
    // The cancel ends the page's claim on the ad, so even a completion under its own placement
    // afterwards grants nothing.
    ads.RewardedAdCancel.Invoke();
    ads.Complete("CHEST_FREE_WEAPON");
    EXPECT_FALSE(weapon.CurrentFreeItem()->Owned());
    // Started, but another placement's ad completes first: only this page's pays.
    weapon.TryShowAds();
    // A completion for another placement neither pays the page nor ends its claim: the weapon ad
    // that completes next still grants the chest.
    ads.Complete("need_gem");
    EXPECT_FALSE(weapon.CurrentFreeItem()->Owned());
    ads.Complete("CHEST_FREE_WEAPON");
    EXPECT_TRUE(weapon.CurrentFreeItem()->Owned());
    // One reward of 7 over all three rounds: the first two attempts must not have paid, or the
    // total would be 14 or more.
    EXPECT_FLOAT_EQ(Gold(), 7.f);
}

TEST_F(ChestShopsTest, BuyingTakesExactlyThePriceAfterTheQuestionAndShortOfItBuysNothing) {
    shop->Show();
    ChestShopPresenter& weapon = *shop->Shops().weapon;
    int bought = 0;
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&bought};
    Tallowpine::EventSystem::Messenger::AddListener("buinshop", Host::Callback(counter, &Counter::On), false);

    // One gem under the price of 100. The balance is checked before the question, so the player is
    // not asked to confirm something they can't afford.
    SetGems(99);
    BuyLeft(weapon);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(notEnough, 1);
    EXPECT_FLOAT_EQ(Gems(), 99.f);
    EXPECT_EQ(bought, 0);

    // Exactly the price must be enough, which pins the comparison as "at least" and not "more
    // than".
    SetGems(100);
    BuyLeft(weapon);
    EXPECT_EQ(asked, std::vector<int>{100});
    EXPECT_FLOAT_EQ(Gems(), 0.f);
    EXPECT_EQ(bought, 1);
    EXPECT_FLOAT_EQ(Gold(), 50.f);  // granted at the purchase, before the save
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(weapon.LastShopItem()->Id, "chest_weapon_x1");
    EXPECT_NE(Host::FindObjectOfType<WeaponChestRewardDialog>(), nullptr);
}

TEST_F(ChestShopsTest, ARuneChestGivesItsRunesAtOnceAndTheTapRevealsOneCardEachThenOffersItAgain) {
    shop->Show();
    shop->SelectRuneShop();
    ChestShopPresenter& rune = *shop->Shops().rune;
    // Exactly the x10 price, 50 times 10, so the wallet is empty afterwards and the buy-again tap
    // further down has to be refused.
    SetGems(500);
    // BuyChest skips the question that AskConfirmBuy would open, which is why the asked list can
    // still be checked as empty at the end.
    ASSERT_TRUE(rune.BuyChest(rune.GetChestTwoData()));
    EXPECT_EQ(Runes(), 10);
    EXPECT_FLOAT_EQ(Gems(), 0.f);
    auto* chest = Host::FindObjectOfType<JewelChestRewardDialog>();
    ASSERT_NE(chest, nullptr);

    ASSERT_TRUE(Press(*chest, "OpenButton"));
    ASSERT_TRUE(Press(*chest, "OpenButton"));  // the second tap does nothing
    // Together the two waits bracket the delay between tap and cards: nothing after about 0.3
    // seconds, the card dialog after about 0.5.
    Wait(0.3);
    EXPECT_EQ(Host::FindObjectOfType<MultipleEquipmentReceiveDialog>(), nullptr);
    Wait(0.2);
    auto* cards = Host::FindObjectOfType<MultipleEquipmentReceiveDialog>();
    ASSERT_NE(cards, nullptr);
    // Buying again stays hidden while cards are being revealed and comes back once all ten are
    // out.
    EXPECT_FALSE(chest->buyButton->gameObject().activeSelf());
    Wait(6.0);
    EXPECT_EQ(cards->_cardViews.size(), 10u);
    EXPECT_EQ(Runes(), 10);  // the reveal grants nothing more
    ASSERT_TRUE(chest->buyButton->gameObject().activeSelf());
    EXPECT_EQ(chest->priceText->text(), "500");

    // Again without a question: short of gems it stops at the notice.
    ASSERT_TRUE(Press(*chest, "BuyButton"));
    EXPECT_EQ(notEnough, 1);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Runes(), 10);
}

TEST_F(ChestShopsTest, BuyingAgainChargesTheLastChestWithoutAQuestion) {
    shop->Show();
    shop->SelectRuneShop();
    ChestShopPresenter& rune = *shop->Shops().rune;
    // Pays for exactly two x1 chests at 50 each: one bought directly, one from the dialog. The
    // wallet ends at 0 with two runes in the bag.
    SetGems(100);
    ASSERT_TRUE(rune.BuyChest(rune.GetChestOneData()));
    auto* chest = Host::FindObjectOfType<JewelChestRewardDialog>();
    ASSERT_TRUE(Press(*chest, "OpenButton"));
    Wait(3.0);
    ASSERT_TRUE(Press(*chest, "BuyButton"));
    EXPECT_TRUE(asked.empty());
    EXPECT_FLOAT_EQ(Gems(), 0.f);
    EXPECT_EQ(Runes(), 2);
    Host::GameObject* again = nullptr;
    // Closed dialogs may also be found, so the second chest counts as shown only if one of them is
    // active.
    for (auto* dialog : Host::FindObjectsOfType<JewelChestRewardDialog>())
        if (dialog->gameObject().activeSelf()) again = &dialog->gameObject();
    EXPECT_NE(again, nullptr);
}

TEST_F(ChestShopsTest, ScrollsAndEssencesFollowTheirRows) {
    shop->Show();
    SetGems(10000);
    // Started before the purchase, because the unknown scroll name is reported while the chest's
    // contents are being worked out.
    Host::LogCapture log;
    ChestShopPresenter& scrolls = *shop->Shops().designScroll;
    ASSERT_TRUE(scrolls.BuyChest(scrolls.GetChestTwoData()));
    // The split between the two scrolls is random, so only the sum is fixed. The unknown entry
    // must not swallow any of the ten.
    EXPECT_EQ(Material(MaterialType::DS_Weapon) + Material(MaterialType::DS_Helm), 10);
    EXPECT_TRUE(log.Contains("parse fail NoSuchScroll"));

    ChestShopPresenter& essences = *shop->Shops().essence;
    ASSERT_TRUE(essences.BuyChest(essences.GetChestOneData()));
    const int chaos = Material(MaterialType::Ess_Chaos), light = Material(MaterialType::Ess_Light), dark = Material(MaterialType::Ess_Dark);
    EXPECT_EQ(chaos + light + dark, 2);
    // Three cards however the two fell, so at least one shows 0.
    auto* chest = Host::FindObjectOfType<EssenceChestRewardDialog>();
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(Press(*chest, "OpenButton"));
    Wait(5.0);
    bool found = false;
    // Only active dialogs are counted, and the found flag keeps the test from passing when the
    // loop matches nothing.
    for (auto* cards : Host::FindObjectsOfType<MultipleEquipmentReceiveDialog>())
        if (cards->gameObject().activeSelf()) {
            EXPECT_EQ(cards->_cardViews.size(), 3u);
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST_F(ChestShopsTest, ARowWithoutAnAmountOrAMatchIsRefusedBeforeAnyGemIsTaken) {
    // Mended: the contents are worked out before the gems go, so nothing is paid for nothing.
    hub->StoreDatabase->GetItem("chest_rune_x1")->RewardParams.erase(hub->StoreDatabase->GetItem("chest_rune_x1")->RewardParams.begin());
    // The count is valid but no material carries this tag, so there is nothing to draw from.
    hub->StoreDatabase->GetItem("chest_essence_x1")->RewardParams = {LootParams(Data::LootType::Material, "2", "Nothing")};
    shop->Show();
    // Far more than either price, so a refusal can only come from the contents of the row.
    SetGems(1000);
    EXPECT_FALSE(shop->Shops().rune->BuyChest(shop->Shops().rune->GetChestOneData()));
    EXPECT_FALSE(shop->Shops().essence->BuyChest(shop->Shops().essence->GetChestOneData()));
    EXPECT_FLOAT_EQ(Gems(), 1000.f);
    EXPECT_EQ(saves, 0);
}

TEST_F(ChestShopsTest, OneShopSeedGivesOneChestAndTheNextSeedIsStored) {
    shop->Show();
    ChestShopPresenter& rune = *shop->Shops().rune;
    // Lists the amounts entry by entry in bag order, so two chests compare equal only if the same
    // runes came in the same numbers.
    const auto bag = [this] {
        std::vector<int> amounts;
        for (const auto& r : runes->RuneItems()) amounts.push_back(r->Amount());
        return amounts;
    };
    SetGems(10000);
    const std::vector<int> before = bag();
    ASSERT_TRUE(rune.BuyChest(rune.GetChestTwoData()));
    const std::vector<int> first = bag();
    // The purchase leaves a new seed behind, otherwise every chest would repeat the last one. It
    // is kept here to show that the successor depends on the old seed alone.
    const int next = Data::Constant::LastShopRandomSeed;
    EXPECT_NE(next, 7);
    // Emptied so that the second chest counts up from the same start as the first. Without this
    // the amounts would add up and differ.
    for (auto& r : runes->RuneItems()) r->SetAmount(0);
    Data::Constant::LastShopRandomSeed = 7;
    Host::Random::InitState(99);  // the gameplay generator's state does not matter
    ASSERT_TRUE(rune.BuyChest(rune.GetChestTwoData()));
    EXPECT_EQ(bag(), first);
    // Guards the comparison above, which would also hold if neither purchase had granted anything.
    EXPECT_NE(bag(), before);
    EXPECT_EQ(Data::Constant::LastShopRandomSeed, next);
}

TEST_F(ChestShopsTest, TheSecretShopStartsOnTheWeaponTabAndTheRuneTabAsksForRuneOffersOnce) {
    std::vector<std::string> runeOffers;
    struct Ear {
        std::vector<std::string>* seen;
        void On(std::string where) { seen->push_back(where); }
    } ear{&runeOffers};
    Tallowpine::EventSystem::Messenger::AddListener("ShowRunePkg", Host::Callback(ear, &Ear::On), false);
    shop->Show();
    EXPECT_EQ(shop->SelectedShop(), shop->Shops().weapon.get());
    EXPECT_EQ(shop->SelectedButton(), shop->View()->weaponBtn.get());
    EXPECT_TRUE(shop->View()->weaponBtn->_highlightImage->enabled());
    shop->SelectRuneShop();
    EXPECT_EQ(runeOffers, std::vector<std::string>{"RuneInSecreShop"});
    EXPECT_FALSE(shop->Shops().weapon->IsShowing());
    EXPECT_TRUE(shop->Shops().rune->IsShowing());
    EXPECT_FALSE(shop->View()->weaponBtn->_highlightImage->enabled());

    // The selected tab again: hidden and shown.
    int shows = 0;
    // Subscribed after the rune page is already up, so the counter sees only the showing caused by
    // the second tap. The returned handle is kept for the rest of the test.
    auto showing = shop->Shops().rune->OnShowing.Subscribe([&shows] { ++shows; });
    shop->OnClickRuneShop(*shop->View()->runeBtn);
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(shop->Shops().rune->IsShowing());
    // The offer message goes out with each showing of the rune tab: one from selecting it and one
    // from tapping it again.
    EXPECT_EQ(runeOffers.size(), 2u);

    // The rune tab was selected when the shop closed. Opening it again goes back to the weapon tab
    // instead of remembering the last one.
    shop->Hide();
    shop->Show();
    EXPECT_EQ(shop->SelectedShop(), shop->Shops().weapon.get());
}

}  // namespace ChestShopsTesting
