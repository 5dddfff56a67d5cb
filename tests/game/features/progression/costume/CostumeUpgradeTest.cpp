// Worn costumes and the costume level-up screen: shown flags, the feed list, the selection limits,
// the predicted levels and the upgrade itself.

#include "game/features/progression/CostumeScreens.h"

#include <gtest/gtest.h>


#include "framework/events/Messenger.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/battle/actors/stats/StatGroup.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/progression/costume/CostumeHandler.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "tests/game/features/progression/StandInItem.h"
#include "tests/game/features/progression/costume/CostumeTestSupport.h"

namespace {

using namespace Framework;
using Data::ItemRarity;
using Data::ItemType;
using Data::SlotType;

// A bare costume piece of the set "S" (maximum enhance level 30, as the factory makes them).
Items::ItemPtr CostumePiece(ItemType type, ItemRarity rarity = ItemRarity::Rare, int tier = 1) {
    auto set = std::make_shared<EquipmentSetData>();
    set->Id = "S";
    // The maximum level comes from the factory's own constant, so the limit tested here moves
    // along with it.
    auto item = Items::EquipableItem::Create(type, Data::EnumCollection::ToCostumeSlotType(type), "", "b", std::move(set), "", "Costume", 1,
                                             1, 1, rarity, {}, 0.f, 0.f, Progression::CostumeFactory::kMaxEnhanceLevel,
                                             Data::CharacterType::All);
    item->ItemTier = tier;
    return item;
}

// The shown flag and the stats are separate: hiding the helm changes its flag, while Hp stays at
// 100 + 20 = 120.
TEST(CostumeHandlerTest, AHiddenCostumeKeepsItsStatsAndOnlyCostumeSlotsHaveFlags) {
    Attributes::StatGroup stats;
    stats.AddStat("Hp", 100.f, 0.f, 1e9f);
    Progression::CostumeHandler handler(Data::CharacterType::Warrior, nullptr, &stats);
    auto helm = CostumePiece(ItemType::Helm);
    helm->SetBaseStat(Items::StatAffix::Create("base", "", "Base_Hp_Flat", "Hp", Items::ModType::Flat, 20.f));
    handler.Equip(helm);
    EXPECT_FLOAT_EQ(stats.GetValue("Hp", 0.f), 120.f);
    for (SlotType slot : Data::EnumCollection::CostumeSlotTypes()) EXPECT_TRUE(handler.IsCostumeActive(slot));
    handler.SetActiveCostume(SlotType::CostumeHelm, false);
    EXPECT_FALSE(handler.IsCostumeActive(SlotType::CostumeHelm));
    EXPECT_FLOAT_EQ(stats.GetValue("Hp", 0.f), 120.f);
    Host::LogCapture log;
    // The ordinary helm slot is not a costume slot. The call must log, add no flag, and leave the
    // hidden costume helm hidden, even though it asks for true.
    handler.SetActiveCostume(SlotType::Helm, true);
    EXPECT_TRUE(log.Contains("Cannot find costume of slot Helm"));
    EXPECT_FALSE(handler.IsCostumeActive(SlotType::Helm));
    EXPECT_FALSE(handler.IsCostumeActive(SlotType::CostumeHelm));
}

// The worn piece, the levelled one and the sword are all Ancient, so any of them slipping through
// the filter would stand at the front of the list.
TEST(CostumeHandlerTest, TheFeedListIsRarestFirstThenBySlotThenByTierLeavingOutWornAndLevelled) {
    auto rareChest = CostumePiece(ItemType::Chest, ItemRarity::Rare, 1);
    auto legendChest = CostumePiece(ItemType::Chest, ItemRarity::Legendary, 1);
    auto legendHelm2 = CostumePiece(ItemType::Helm, ItemRarity::Legendary, 2);
    auto legendHelm1 = CostumePiece(ItemType::Helm, ItemRarity::Legendary, 1);
    auto worn = CostumePiece(ItemType::Helm, ItemRarity::Ancient, 1);
    worn->IsEquipped = true;
    auto levelled = CostumePiece(ItemType::Boots, ItemRarity::Ancient, 1);
    auto sword = Progression::CreateStandInItem(ItemType::GreatSword, SlotType::Weapon, "Set1", "G1", ItemRarity::Ancient, 1);
    const std::vector<Items::ItemPtr> bag = {rareChest, legendChest, legendHelm2, worn, legendHelm1, levelled, sword};
    // Legendary comes before Rare, then the helm slot before the chest, then tier 1 before tier 2.
    // The bag holds them in another order, so the result cannot come from insertion order.
    EXPECT_EQ(Progression::CostumeUpgradePresenter::BuildFeedList(bag, levelled.get()),
              (std::vector<Items::ItemPtr>{legendHelm1, legendHelm2, legendChest, rareChest}));
}

class UpgradeController : public Host::Behaviour {};
class UpgradeScene : public Tallowpine::UI::BaseScenePresenterOf<UpgradeController> {
protected:
    void Initialize(UpgradeController&) override {}
};

using CostumeTest::SettingRow;

// Runs the real presenter on a bare scene with a bag and a wallet. The screen's way out to notices
// and saving is replaced by a list and a counter that the tests read.
class CostumeUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        wallet.AddCurrency(std::make_unique<Items::Currency>("Gold", Data::CurrencyType::Gold, 1e9f));
        wallet.SetAmount(Data::CurrencyType::Gold, 10000);
        root = &Host::GameObject::CreateWithRect("UIRoot");
        scene = &root->AddComponent<UpgradeScene>();
        // The scene's own Initialize hides the base class overloads of that name, so the call has
        // to go through a base reference.
        Tallowpine::UI::BaseScenePresenter& base = *scene;
        base.Initialize(root->AddComponent<UpgradeController>());
        presenter = std::make_shared<Progression::CostumeUpgradePresenter>(*scene, root->transform(), database, factory, bag, wallet);
        presenter->AutoHideNotice = [this](const std::string& text) { notices.push_back(text); };
        presenter->SaveGame = [this] { ++saves; };
        scene->AddViewPresenter(presenter);
        levelled = CostumePiece(ItemType::Helm);
        // The piece being levelled lies in the bag like any other, so the feed list has to leave
        // it out by itself.
        bag.AddItemToInventory(levelled, false);
    }
    void TearDown() override {
        // The fixture's handle is dropped before the engine reset destroys the scene and the
        // transform the presenter was built on.
        presenter.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // Rare tier-1 costumes feed 100 exp each for 30 gold; Rare levels need 120, 150, 180...
    void UseTables(std::vector<int> requirement = {120, 30, 40}) {
        // Replaces the contents of the database member the presenter was built with. The tests
        // call this before Open(), so the screen works from these rows from the start.
        database = Progression::CostumeDatabase({}, {},
                                                {SettingRow("CostumeLevelRequirement", std::move(requirement), "Rare"),
                                                 SettingRow("CostumeEatExp", {1, 100, 30}, "Rare"), SettingRow("CostumeEatExp", {2, 1000, 70}, "Rare"),
                                                 SettingRow("CostumeExtraEatExpBasedOnLevel", {0, 0, 30})});
    }
    Items::ItemPtr Food(int tier = 1) {
        auto item = CostumePiece(ItemType::Chest, ItemRarity::Rare, tier);
        bag.AddItemToInventory(item, false);
        return item;
    }
    void Open() {
        // The item is set before the screen is shown, since showing lists the bag without that
        // item.
        presenter->SetCostumeItem(levelled);
        presenter->Show();
    }

    Progression::CostumeDatabase database;
    Progression::CostumeFactory factory;
    Items::EquipmentBag bag;
    Items::CurrencyBag wallet;
    Host::GameObject* root = nullptr;
    UpgradeScene* scene = nullptr;
    std::shared_ptr<Progression::CostumeUpgradePresenter> presenter;
    Items::ItemPtr levelled;
    std::vector<std::string> notices;
    int saves = 0;
};

TEST_F(CostumeUpgradeTest, FeedingPredictsTheLevelsTheExpLeftAndThePrice) {
    UseTables();
    levelled->Exp = 50;
    Food();
    Food();
    Open();
    // Loops over a copy of the list, so that a pick which changes the presenter's own list cannot
    // disturb the loop.
    for (const auto& item : std::vector(presenter->BagList())) presenter->SelectCostume(item);
    // 50 + 200 = 250: level 1 takes 120, level 2 needs 150 of the 130 left.
    EXPECT_EQ(presenter->predictIncreaseLevel, 1);
    EXPECT_EQ(presenter->finalExpAfterUpgrade, 130);
    EXPECT_EQ(presenter->View().ProgressCurrent, 130);
    EXPECT_EQ(presenter->View().ProgressMax, 150);
    EXPECT_EQ(presenter->View().Price, 60);
    EXPECT_EQ(presenter->View().LevelText, "Lvl 1");
    EXPECT_EQ(presenter->predictNextLevel(), 1);

    // Short of gold nothing changes.
    wallet.SetAmount(Data::CurrencyType::Gold, 59);
    presenter->UpgradeCostume();
    EXPECT_EQ(levelled->EnhanceLevel(), 0);
    EXPECT_EQ(bag.Inventory().size(), 3u);
    EXPECT_EQ(presenter->SelectedList().size(), 2u);

    wallet.SetAmount(Data::CurrencyType::Gold, 100);
    presenter->UpgradeCostume();
    EXPECT_EQ(levelled->EnhanceLevel(), 1);
    EXPECT_FLOAT_EQ(levelled->Exp, 130.f);
    // Exactly the predicted price is taken, 100 - 60 = 40, and the exp left is the 130 predicted
    // before.
    EXPECT_FLOAT_EQ(wallet.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat(), 40.f);
    EXPECT_EQ(bag.Inventory(), std::vector<Items::ItemPtr>{levelled});
    EXPECT_TRUE(presenter->SelectedList().empty());
    EXPECT_EQ(presenter->upgradeCost, 0);
    // One save for two attempts, so the refused upgrade did not save.
    EXPECT_EQ(saves, 1);
    // Nothing left to feed: buy more shows.
    EXPECT_TRUE(presenter->View().BuyMoreShown);
}

TEST_F(CostumeUpgradeTest, TheTwentyFirstPickLockedAndWornCostumesAreRefused) {
    // A level needs 100000 exp and twenty picks give 2000, so the limit on the number of picks is
    // met long before the level limit could interfere.
    UseTables({100000, 0, 1});
    for (int i = 0; i < 21; ++i) Food();
    auto locked = Food();
    locked->IsLocked = true;
    auto worn = Food();
    worn->IsEquipped = true;
    Open();
    const auto list = presenter->BagList();
    EXPECT_EQ(list.size(), 22u);  // the worn one and the levelled one are not listed
    EXPECT_EQ(std::find(list.begin(), list.end(), levelled), list.end());
    // The locked piece is listed but cannot be picked. It is tried first, so its notice stands
    // alone and it must not use up one of the twenty places.
    presenter->SelectCostume(locked);
    EXPECT_EQ(notices, std::vector<std::string>{"Locked"});
    for (const auto& item : list)
        if (item != locked) presenter->SelectCostume(item);
    // Twenty-one unlocked pieces are tried; the last one is refused with a notice and the twenty
    // before it stay selected.
    EXPECT_EQ(presenter->SelectedList().size(), 20u);
    EXPECT_EQ(notices.back(), "Noti_CannotSelectMoreItem");
    EXPECT_EQ(presenter->View().SelectedText, "ItemSelectedWithCap");
    presenter->DeselectCostume(presenter->SelectedList().front());
    EXPECT_EQ(presenter->SelectedList().size(), 19u);
}

TEST_F(CostumeUpgradeTest, OnceThePredictionReachesTheMaximumNoFurtherPickIsTaken) {
    UseTables({10, 0, 1});  // 10 exp a level: one tier-2 costume is 100 levels
    Food();
    Food(2);
    Open();
    presenter->SelectCostume(presenter->BagList()[1]);  // the tier 2 (1000 exp)
    // The prediction itself is not capped: 1000 exp at 10 a level gives 100. Only the level text
    // stops at the maximum of 30, so the two numbers differ on purpose.
    EXPECT_EQ(presenter->predictIncreaseLevel, 100);
    EXPECT_EQ(presenter->View().LevelText, "Lvl 30");
    // The tier 1 piece is refused although only one of the twenty places is taken, because the
    // predicted level is already past the maximum.
    presenter->SelectCostume(presenter->BagList()[0]);
    EXPECT_EQ(presenter->SelectedList().size(), 1u);
    EXPECT_EQ(notices.back(), "MaxLevel 30Lvl");
}

// A level that costs nothing could be passed endlessly without using up exp. The prediction has to
// stop there, with no level gained and all 100 exp kept.
TEST_F(CostumeUpgradeTest, AZeroRequirementEndsThePrediction) {
    UseTables({0, 0, 3});
    Food();
    Open();
    presenter->SelectCostume(presenter->BagList()[0]);
    EXPECT_EQ(presenter->predictIncreaseLevel, 0);
    EXPECT_EQ(presenter->finalExpAfterUpgrade, 100);
}

TEST_F(CostumeUpgradeTest, BuyMoreShowsWithAnEmptyBagListAlsoAfterOpeningsThatHadCostumes) {
    UseTables();
    auto food = Food();
    int shopOpened = 0;
    presenter->OpenCostumeShop = [&] { ++shopOpened; };
    Open();
    EXPECT_FALSE(presenter->View().BuyMoreShown);
    presenter->Hide();
    // The last costume is removed while the screen is hidden, so the second opening has to read
    // the bag again and not reuse the earlier list.
    bag.RemoveItemFromInventory(food);
    Open();
    EXPECT_TRUE(presenter->View().BuyMoreShown);
    // Going to the shop closes this screen and calls the hook exactly once.
    presenter->BuyMoreCostume();
    EXPECT_FALSE(presenter->IsShowing());
    EXPECT_EQ(shopOpened, 1);
}

}  // namespace
