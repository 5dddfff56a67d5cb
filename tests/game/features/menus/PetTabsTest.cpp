// The pet screen's working tabs: what an item feeds and costs, the selection's limit and refusals,
// the preview past the cap and the capped level-up, deselecting back to the fed experience, the
// reforge's stored seed and the rarity upgrade's price and last rarity.

#include "game/features/menus/PetTabs.h"

#include <gtest/gtest.h>

#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/profile/PlayerData.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include "tests/game/features/items/ui/SlotTestSupport.h"
#include "tests/game/features/menus/UpgradeScreenSupport.h"
#include "tests/game/features/progression/PetTestSupport.h"
#include "tests/game/features/progression/StandInItem.h"

namespace {

using namespace Framework;
using Data::CurrencyType;
using Data::ItemRarity;
using Data::ItemType;
using Data::SlotType;
using ItemsUiTest::Part;

// Drives the pet screen's feeding, reforge and rarity-upgrade presenters through their click
// methods and reads the outcome from the wallet, the bag, the pet and the views. The fixture
// builds the views by hand, fills a small pet database and wires the presenters to one wallet and
// to callbacks that record notices and shop tabs. Tests that feed from the bag fill it first, then
// call OwnPet, which loads the pet and shows the screen, and then open the tab they work on.
// Prices, caps and affix counts come from the rows written in SetUp, so a changed row moves the
// expected numbers.
Items::ItemPtr FeedItem(ItemType type, ItemRarity rarity, int level) {
    // The slot is derived from the type, so a caller cannot pair a ring with another slot. Set and
    // id are fixed, which leaves type, rarity and level as the only differences between two items.
    return Progression::CreateStandInItem(type, Data::EnumCollection::ToSlotType(type), "Set1", "b", rarity, level);
}

class PetTabsTest : public ItemsUiTest::PanelTest {
protected:
    // The order matters: the base prepares the hub and root, the views exist before the scene
    // starts, the database rows are in before the presenters are built, and the callbacks are set
    // before the screen is handed its presenters.
    void SetUp() override {
        PanelTest::SetUp();
        // Process-wide state, like the random generator seeded below; TearDown resets both so that
        // nothing leaks into the next test.
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        profile = std::make_unique<UpgradeScreens::Profile>(*hub, *hub->materials);
        Host::Random::InitState(8);
        Host::Transform& r = root->transform();
        ItemsUiTest::ViewPart<PetView>(r, "PetView").overlay = &Host::GameObject::CreateWithRect("Overlay", &r);
        Host::Transform& mainRoot = Host::GameObject::CreateWithRect("Main", &r).transform();
        auto& mainView = ItemsUiTest::ViewPart<PetMainView>(mainRoot, "PetMainView");
        // Created without a parent, so the template is no part of the screen's own tree; the main
        // view reaches it only through the pointer set below.
        Host::GameObject& slotTemplate = Host::GameObject::CreateWithRect("PetSlot");
        slotTemplate.AddComponent<PetSlot>();
        mainView.petSlotTemplate = &slotTemplate;
        mainView.slotRoot = &Host::GameObject::CreateWithRect("Slots", &mainView.transform()).transform();
        Host::Transform& tabRoot = Host::GameObject::CreateWithRect("LevelUpTab", &r).transform();
        // The level-up and the feeding presenter are both built on this tab root. The tests read
        // the shop button and the cost text on this view while they act on the feeding presenter.
        feedView = &ItemsUiTest::ViewPart<PetLevelUpView>(tabRoot, "PetLevelUpView");
        feedView->buyMoreButton = &Part<Host::UI::Button>(feedView->transform(), "BuyMore");
        feedView->costText = &Part<Host::UI::Text>(feedView->transform(), "Cost");
        Host::Transform& reforgeRoot = Host::GameObject::CreateWithRect("ReforgeTab", &r).transform();
        ItemsUiTest::ViewPart<PetReforgeView>(reforgeRoot, "PetReforgeView");
        Host::Transform& upgradeRoot = Host::GameObject::CreateWithRect("UpgradeTab", &r).transform();
        upgradeView = &ItemsUiTest::ViewPart<PetUpgradeRarityView>(upgradeRoot, "PetUpgradeRarityView");
        upgradeView->upgradeButton = &Part<Host::UI::Button>(upgradeView->transform(), "Upgrade");
        upgradeView->maxRarityText = &Host::GameObject::CreateWithRect("MaxRarity", &upgradeView->transform());
        StartScene();

        for (const char* id : {"A1", "A2", "A3", "A4"}) petDatabase.AddPetAffixData(PetTest::AffixRow(id, "Damage", 10.f, 1.f));
        // Legendary is left out on purpose of the upgrade test: a Rare pet then has no row to rise
        // to. Ancient has a row, so its refusal must come from something other than a missing one.
        for (ItemRarity rarity : {ItemRarity::Normal, ItemRarity::Magic, ItemRarity::Rare, ItemRarity::Ancient}) {
            // The 2 shows up as the two primary affixes in the reforge test, the 20 as the level
            // cap that MaxLevel returns.
            PetRarityData row = PetTest::RarityRow(rarity, 2, 20);
            // Prices grow with the rarity's number, so a price tells which row it was read from:
            // Magic is 1 and reforges for 10 * (1 + 1) = 20 gems, Rare is 2 and is reached for 100
            // * (2 + 1) = 300.
            row.ReforgeGem = 10 * (static_cast<int>(rarity) + 1);
            row.UpgradeGem = 100 * (static_cast<int>(rarity) + 1);
            petDatabase.AddPetRarity(rarity, row);
        }
        petDatabase.AddPetData(PetTest::PetRow("Cat", 10.f, 2.f));

        auto main = std::make_shared<PetMainPresenter>(*scene, mainRoot, petManager, icons);
        auto bonus = std::make_shared<PetBonusPresenter>(*scene, mainRoot, petManager);
        // Must come before the feeding presenter, which takes it by reference.
        levelUp = std::make_shared<PetLevelUpPresenter>(*scene, tabRoot, icons, petDatabase, petManager);
        feeding = std::make_shared<PetItemTabPresenter>(*scene, tabRoot, profile->player, nullptr, *hub->currencies, petFactory, *levelUp);
        reforge = std::make_shared<PetReforgePresenter>(*scene, reforgeRoot, petFactory, petDatabase, *hub->currencies);
        upgrade = std::make_shared<PetUpgradeRarityPresenter>(*scene, upgradeRoot, petFactory, petDatabase, *hub->currencies);
        PetTabServices services;
        services.notice = [this](const std::string& text) { notices.push_back(text); };
        // The two parameterless notices go into the same list as the texts, so one comparison
        // checks both which notices came and in what order.
        services.showReachMaxLevel = [this] { notices.push_back("ReachMaxLevel"); };
        services.showItemPreviewFull = [this] { notices.push_back("Noti_CannotSelectMoreItem"); };
        services.openShop = [this](int tab) { shops.push_back(tab); };
        // The three presenters receive the same callbacks. These capture the fixture, so the
        // presenters must not call them after it is gone.
        feeding->Services = reforge->Services = upgrade->Services = services;
        screen = std::make_shared<PetPresenter>(*scene, r, main, levelUp, feeding, reforge, upgrade, bonus);
        scene->AddViewPresenter(screen);
        // Large enough for the dearest step below, so no test fails for want of money: 2200 gold
        // for one feeding, 300 gems for one upgrade.
        hub->currencies->SetAmount(CurrencyType::Gold, 100000.f);
        hub->currencies->SetAmount(CurrencyType::Gem, 1000.f);
    }
    // The screen and its presenters go first, then the pets, then the static state. The profile
    // was built on the base's hub, so it is released before the base tears down.
    void TearDown() override {
        screen.reset();
        levelUp.reset();
        feeding.reset();
        reforge.reset();
        upgrade.reset();
        petManager.Clear();
        Data::Constant::Reset();
        Host::Random::Reset();
        profile.reset();
        PanelTest::TearDown();
    }
    // The pet owned at a level, its item built by the factory, then the screen opened on it.
    PetRuntime& OwnPet(ItemRarity rarity, int level) {
        const PetData* row = nullptr;
        petDatabase.TryGetPetData("Cat", row);
        // The manager is given experience and the item a level; deriving both from the same
        // argument keeps the pet and its item in step.
        petManager.LoadPet("Cat", rarity, static_cast<float>(PetTest::ExpOfLevel(level)), petFactory.CreatePetItem(*row, rarity, level));
        PetPtr pet;
        // The caller gets a reference to the pet held by the manager, good until TearDown clears
        // the manager.
        petManager.TryFindPetRuntime("Cat", pet);
        screen->Show();
        return *pet;
    }
    // Returns the very item placed in the bag, so a test can still mark it worn or locked and can
    // later look for it by identity.
    Items::ItemPtr Add(ItemType type, ItemRarity rarity, int level) {
        auto item = FeedItem(type, rarity, level);
        profile->bag.AddItemToInventory(item, false);
        return item;
    }
    float Wallet(CurrencyType type) const { return hub->currencies->GetCurrency(type).TotalAmountFloat(); }

    // Declaration order is construction order: the factory and the manager take the database, and
    // the factory also dereferences the affix factory, so both sources stand above them.
    Progression::PetDatabase petDatabase{PetTest::PetExpRows()};
    std::shared_ptr<Items::AffixFactory> affixes = ItemsTest::MakeAffixFactory();
    Progression::PetFactory petFactory{petDatabase, nullptr, *affixes};
    PetManager petManager{petDatabase};
    std::unique_ptr<UpgradeScreens::Profile> profile;
    PetLevelUpView* feedView = nullptr;
    PetUpgradeRarityView* upgradeView = nullptr;
    std::shared_ptr<PetLevelUpPresenter> levelUp;
    std::shared_ptr<PetItemTabPresenter> feeding;
    std::shared_ptr<PetReforgePresenter> reforge;
    std::shared_ptr<PetUpgradeRarityPresenter> upgrade;
    std::shared_ptr<PetPresenter> screen;
    std::vector<std::string> notices;
    std::vector<int> shops;
};

// At level 1 a Normal and an Ancient ring both feed 105 but cost 200 and 9999. Likewise Magic at
// level 10 and Legendary at level 2 both feed 200 but cost 500 and 5000, so experience and price
// are checked apart.
TEST_F(PetTabsTest, AnItemFeedsByItsLevelRarityAndEnhanceAndCostsByItsRarity) {
    OwnPet(ItemRarity::Normal, 1);
    struct Case {
        ItemRarity rarity;
        int level;
        float exp, gold;
    };
    for (const Case c : {Case{ItemRarity::Rare, 10, 300.f, 1000.f}, Case{ItemRarity::Normal, 1, 105.f, 200.f},
                         Case{ItemRarity::Magic, 10, 200.f, 500.f}, Case{ItemRarity::Legendary, 2, 200.f, 5000.f},
                         Case{ItemRarity::Ancient, 1, 105.f, 9999.f}}) {
        const auto item = FeedItem(ItemType::Ring, c.rarity, c.level);
        EXPECT_FLOAT_EQ(feeding->ItemExp(*item), c.exp) << static_cast<int>(c.rarity);
        EXPECT_FLOAT_EQ(PetItemTabPresenter::ItemGold(*item), c.gold);
    }
}

TEST_F(PetTabsTest, TheTabsOfferUnwornItemsByRarityThenBaseStatAndAnEmptyTabOffersItsShop) {
    // The Rare ring goes in first, so finding the Normal one at the front proves sorting and not
    // the order of adding.
    Add(ItemType::Ring, ItemRarity::Rare, 1);
    const auto normalRing = Add(ItemType::Ring, ItemRarity::Normal, 1);
    // Worn, so it may appear in neither tab: tab 2 counts only the two rings and tab 0 stays
    // empty.
    Add(ItemType::GreatSword, ItemRarity::Normal, 1)->IsEquipped = true;
    PetRuntime& pet = OwnPet(ItemRarity::Normal, 1);
    (void)pet;
    screen->OnClickLevelUp();
    ASSERT_EQ(feeding->Candidates(2).size(), 2u);
    EXPECT_EQ(feeding->Candidates(2)[0].Item, normalRing);
    EXPECT_TRUE(feeding->Candidates(0).empty());
    feeding->SelectTab(0);
    EXPECT_TRUE(feedView->buyMoreButton->gameObject().activeSelf());
    feedView->buyMoreButton->onClick.Invoke();
    feeding->SelectTab(2);
    EXPECT_FALSE(feedView->buyMoreButton->gameObject().activeSelf());
    // Compared after the switch to tab 2, so exactly one shop was opened, with argument 0, by the
    // click and not by the change of tab.
    EXPECT_EQ(shops, std::vector<int>{0});
}

TEST_F(PetTabsTest, TheTwentyFirstItemIsRefusedAndUnselectingOneMakesRoom) {
    std::vector<Items::ItemPtr> items;
    for (int i = 0; i < 21; ++i) items.push_back(Add(ItemType::Ring, ItemRarity::Normal, 1));
    const auto locked = Add(ItemType::Ring, ItemRarity::Normal, 1);
    // A locked item is still offered, which makes 22 candidates; it is refused only when clicked.
    locked->IsLocked = true;
    OwnPet(ItemRarity::Normal, 1);
    screen->OnClickLevelUp();
    ASSERT_EQ(feeding->Candidates(2).size(), 22u);
    ASSERT_NE(screen->CurrentSelectPet(), nullptr);
    for (int i = 0; i < 20; ++i) feeding->OnClickItem(items[static_cast<std::size_t>(i)]);
    feeding->OnClickItem(items[20]);
    EXPECT_EQ(feeding->Selection().size(), 20u);
    // Equality with a one-entry list also shows that the first twenty clicks raised no notice.
    EXPECT_EQ(notices, std::vector<std::string>{"Noti_CannotSelectMoreItem"});
    // Clicking a selected item takes it out, leaving 19, so the item refused before now fits and
    // is appended at the end.
    feeding->OnClickItem(items[3]);
    feeding->OnClickItem(items[20]);
    EXPECT_EQ(feeding->Selection().size(), 20u);
    EXPECT_EQ(feeding->Selection().back(), items[20]);
    // The selection is full again here, yet the notice is the lock's, so the lock is reported
    // ahead of the limit.
    feeding->OnClickItem(locked);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), "Locked");
    // Twenty Normal rings at 200 gold make 4000; the locked item and the refused click added
    // nothing.
    EXPECT_EQ(feedView->costText->text(), "4000");
}

TEST_F(PetTabsTest, FeedingPastTheCapPreviewsTheLevelReachedAndLevelsOnlyToTheCap) {
    const auto a = Add(ItemType::Ring, ItemRarity::Rare, 10);
    const auto b = Add(ItemType::Helm, ItemRarity::Rare, 10);
    const auto c = Add(ItemType::GreatSword, ItemRarity::Normal, 1);
    const auto kept = Add(ItemType::Ring, ItemRarity::Normal, 1);
    PetRuntime& pet = OwnPet(ItemRarity::Normal, 18);
    ASSERT_EQ(pet.MaxLevel(), 20);
    screen->OnClickLevelUp();
    for (const auto& item : {a, b, c}) feeding->OnClickItem(item);
    // The preview is not held at the cap of 20; it shows the level the selected experience would
    // reach.
    EXPECT_EQ(feeding->PreviewLevel(), 25);
    ASSERT_FALSE(levelUp->StatRows().empty());
    EXPECT_EQ(levelUp->StatRows()[0].Current, std::to_string(static_cast<int>(std::ceil(pet.GetDamageByLevel(18)))));
    EXPECT_EQ(levelUp->StatRows()[0].Next, std::to_string(static_cast<int>(std::ceil(pet.GetDamageByLevel(25)))));
    const float gold = Wallet(CurrencyType::Gold);
    // The experience stops at that of level 20 and the surplus is lost, but the full price is
    // taken: 1000 + 1000 + 200 = 2200 gold.
    feeding->LevelUp();
    EXPECT_EQ(pet.CurrentLevel(), 20);
    EXPECT_FLOAT_EQ(pet.CurrentExp(), static_cast<float>(PetTest::ExpOfLevel(20)));
    EXPECT_FLOAT_EQ(Wallet(CurrencyType::Gold), gold - 2200.f);
    // Only the three fed items leave the bag, and the emptied selection keeps them from being fed
    // twice.
    EXPECT_EQ(profile->bag.Inventory(), std::vector<Items::ItemPtr>{kept});
    EXPECT_TRUE(feeding->Selection().empty());
    // At its cap the pet takes nothing more.
    feeding->OnClickItem(kept);
    // The only notice of the test, so previewing level 25 raised none: the refusal depends on the
    // level the pet has, not on the one previewed.
    EXPECT_EQ(notices, std::vector<std::string>{"ReachMaxLevel"});
}

TEST_F(PetTabsTest, DeselectingAllAfterAFeedingReturnsThePreviewToTheFedExperience) {
    const auto first = Add(ItemType::Ring, ItemRarity::Normal, 1);
    const auto second = Add(ItemType::Ring, ItemRarity::Normal, 1);
    PetRuntime& pet = OwnPet(ItemRarity::Normal, 1);
    screen->OnClickLevelUp();
    feeding->OnClickItem(first);
    feeding->LevelUp();
    EXPECT_FLOAT_EQ(pet.CurrentExp(), 105.f);
    feeding->OnClickItem(second);
    EXPECT_FLOAT_EQ(feeding->PreviewExp(), 210.f);
    // Must fall back to the 105 already fed, not to zero and not to the 210 of the preview.
    feeding->DeselectAll();
    EXPECT_FLOAT_EQ(feeding->PreviewExp(), 105.f);
    // The deselected ring can be chosen again, and its 105 is added once to the fed 105, which
    // gives 210 and level 3.
    feeding->OnClickItem(second);
    feeding->LevelUp();
    EXPECT_FLOAT_EQ(pet.CurrentExp(), 210.f);
    EXPECT_EQ(pet.CurrentLevel(), 3);
}

TEST_F(PetTabsTest, ReforgingTwiceFromTheSameStoredSeedGivesTheSameAffixes) {
    PetRuntime& pet = OwnPet(ItemRarity::Magic, 5);
    auto roll = [&] {
        // Stored again on every roll, because a reforge replaces the seed; it is set before the
        // tab opens so that the whole visit sees 4242.
        Data::Constant::LastPetRandomSeed = 4242;
        screen->OnClickReforge();
        reforge->OnClickReforge();
        std::vector<std::string> ids;
        for (const auto& affix : pet.Item()->PrimaryAffixes()) ids.push_back(affix->Id);
        return ids;
    };
    const float gems = Wallet(CurrencyType::Gem);
    const auto first = roll();
    EXPECT_EQ(first.size(), 2u);
    EXPECT_FLOAT_EQ(Wallet(CurrencyType::Gem), gems - 20.f);
    EXPECT_NE(Data::Constant::LastPetRandomSeed, 4242);
    // The second roll starts from an item already reforged, so equal ids in equal order show that
    // the result hangs on the seed and not on the affixes replaced.
    EXPECT_EQ(roll(), first);
}

TEST_F(PetTabsTest, AnUpgradeCostsTheTargetRowsGemsAndTheLastRarityIsOfferedNothing) {
    PetRuntime& pet = OwnPet(ItemRarity::Magic, 5);
    screen->OnClickUpgradeRarity();
    ASSERT_TRUE(upgrade->OfferCost());
    // The price is the Rare row's 300, the rarity to be reached, and not the 200 of the Magic row
    // the pet stands on.
    EXPECT_EQ(*upgrade->OfferCost(), 300);
    const float gems = Wallet(CurrencyType::Gem);
    upgrade->OnClickUpgrade();
    EXPECT_EQ(pet.Rarity(), ItemRarity::Rare);
    EXPECT_FLOAT_EQ(Wallet(CurrencyType::Gem), gems - 300.f);
    // No Legendary row: the maximum-rarity text, no button.
    EXPECT_FALSE(upgrade->OfferCost());
    EXPECT_TRUE(upgradeView->maxRarityText->activeSelf());
    EXPECT_FALSE(upgradeView->upgradeButton->gameObject().activeSelf());
    // Calls the handler although the button is hidden: it must itself refuse, leaving rarity and
    // gems as they were.
    upgrade->OnClickUpgrade();
    EXPECT_EQ(pet.Rarity(), ItemRarity::Rare);
    EXPECT_FLOAT_EQ(Wallet(CurrencyType::Gem), gems - 300.f);
}

TEST_F(PetTabsTest, AnAncientPetIsOfferedNoUpgradeThoughItsRowExists) {
    // Here the pet's own row is present, unlike the missing Legendary row above, so the offer has
    // to end at the last rarity itself.
    OwnPet(ItemRarity::Ancient, 5);
    screen->OnClickUpgradeRarity();
    EXPECT_FALSE(upgrade->OfferCost());
    EXPECT_TRUE(upgradeView->maxRarityText->activeSelf());
}

}  // namespace
