// The blacksmith's rarity upgrade: the offer per rarity, the first cost from its row, a refusal
// that changes nothing, the replacement in the bag and on the hero, the seed's repeatability, and
// the one-time tutorial.

#include "game/features/menus/BlacksmithScreen.h"

#include <gtest/gtest.h>

#include "framework/events/Subscription.h"
#include "framework/scenes/ShortTermMemory.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/items/OpenItemPanelMemory.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/progression/blacksmith/BlacksmithDatabase.h"
#include "host/random/Random.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include "game/core/ServiceLocator.h"
#include "tests/game/features/items/ui/SlotTestSupport.h"
#include "tests/game/features/menus/UpgradeScreenSupport.h"
#include "tests/game/features/progression/StandInItem.h"

namespace {

using namespace Framework;
using Data::ItemRarity;
using Data::ItemType;
using Data::MaterialType;
using ItemsUiTest::Part;

// The smallest sheet that can roll a GreatSword of levels 1 to 60. In the rarity rows the last two
// ranges are the numbers of primary and secondary affixes: Normal gets none, Magic one primary,
// Rare two primaries and one secondary. Lower and upper bounds are equal, so the counts do not
// depend on chance.
ItemsTest::ItemSheetRows UpgradeSheet() {
    using namespace ItemsTest;
    ItemSheetRows rows;
    rows.tiers = {TierRow(1, 1, 60, 1)};
    rows.rarities = {RarityRow("Normal", "(0;0)", "(0;0)", "(0;0)"), RarityRow("Magic", "(0;0)", "(1;1)", "(0;0)"),
                     RarityRow("Rare", "(0;0)", "(2;2)", "(1;1)"), RarityRow("Legendary", "(0;0)", "(2;2)", "(1;1)"),
                     RarityRow("Ancient", "(0;0)", "(2;2)", "(1;1)")};
    rows.bases = {BaseEquipmentRow("G1", "GreatSword", "Weapon", "(1;60)")};
    rows.sets = {EquipmentSetRow("Set1")};
    rows.distributions = {DistributionRow(1, 60)};
    // Three primaries for at most two places, so a Rare roll still has a choice to make.
    rows.primaryAffixes = {AffixSheetRow("P1", "Stat,Hp,Flat,1,500"), AffixSheetRow("P2", "Stat,Damage,Flat,1,500"),
                           AffixSheetRow("P3", "Stat,Armor,Flat,1,500")};
    rows.secondaryAffixes = {AffixSheetRow("S1", "Stat,CritChance,Flat,1,500")};
    return rows;
}

class BlacksmithScreenTest : public ItemsUiTest::PanelTest {
protected:
    // Views are built first, then the scene is started, then the presenters that look for those
    // views are made and added. The profile comes before them because they are given its player.
    void SetUp() override {
        PanelTest::SetUp();
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        profile = std::make_unique<UpgradeScreens::Profile>(*hub, materials);
        // A fixed start for the random generator makes the swords' rolls the same on every run.
        Host::Random::InitState(21);
        Host::Transform& r = root->transform();
        view = &ItemsUiTest::ViewPart<Menus::BlacksmithView>(r, "BlacksmithView");
        view->upgradeRarityButton = &Part<Host::UI::Button>(view->transform(), "UpgradeRarity");
        Host::Transform& tabRoot = Host::GameObject::CreateWithRect("UpgradeTab", &r).transform();
        tab = &ItemsUiTest::ViewPart<Menus::UpgradeRarityView>(tabRoot, "UpgradeRarityView");
        Host::Transform& t = tab->transform();
        tab->upgradeButton = &Part<Host::UI::Button>(t, "Upgrade");
        tab->currentRarityText = &Part<Host::UI::Text>(t, "Current");
        tab->nextRarityText = &Part<Host::UI::Text>(t, "Next");
        tab->cannotUpgradeText = &Host::GameObject::CreateWithRect("Cannot", &t);
        StartScene();
        // One row: upgrading to Magic at item levels 21 to 40 costs 15 of the first material.
        // Level 30 falls inside the band, levels 10 and 50 outside it, and no row exists for Rare.
        database.UpgradeRarityCosts = {std::make_shared<UpgradeRarityCostData>(UpgradeRarityCostData{"m", ItemRarity::Magic, 21, 40, 15})};
        upgrade = std::make_shared<Menus::UpgradeRarityPresenter>(*scene, tabRoot, profile->player, icons, world.factory, database);
        // In place of a dialog the text is recorded and the get-more action kept, so that a test
        // can press it later.
        upgrade->ShowNotEnoughAndBuyMore = [this](const std::string& text, std::function<void()> getMore) {
            shortNotices.push_back(text);
            getMoreAction = std::move(getMore);
        };
        upgrade->ShowBlackMarket = [this] { ++blackMarkets; };
        blacksmith = std::make_shared<Menus::BlacksmithPresenter>(*scene, r, profile->player, upgrade, &tutorialSave);
        blacksmith->SaveGame = [this] { ++saves; };
        scene->AddViewPresenter(blacksmith);
        // Records the item each upgrade message carries. The pointers are borrowed, so compare
        // them while the item is still held elsewhere.
        heard = Tallowpine::EventSystem::Subscription(
            "upgradeItem", Tallowpine::EventSystem::Callback<Items::EquipableItem*>::Lambda(this, 1, [this](Items::EquipableItem* item) {
                upgradedItems.push_back(item);
            }));
    }
    void TearDown() override {
        // The subscription's callback captures this fixture, so it ends first. The presenters go
        // next, before the profile whose player they were given.
        heard.Reset();
        blacksmith.reset();
        upgrade.reset();
        profile.reset();
        // These three are static state shared by the whole test program; left as they are, the
        // character, the seed or the random sequence would leak into the next test.
        Data::Constant::Reset();
        Items::ItemDatabase::ClearGraphicSetIds();
        Host::Random::Reset();
        // Comes last because it drops the hub, on which the profile was built, and resets the
        // engine.
        PanelTest::TearDown();
    }
    // The sword is put in the bag as well as returned, so a test can check that an upgrade
    // replaces it there.
    Items::ItemPtr Sword(ItemRarity rarity, int level) {
        auto item = world.factory.CreateEquipmentNoSocket(ItemType::GreatSword, rarity, level, "Set1");
        profile->bag.AddItemToInventory(item, false);
        return item;
    }
    // The item has to be chosen before Show, and the click then opens the upgrade tab on it.
    void Open(const Items::ItemPtr& item) {
        blacksmith->SelectedItem = item;
        blacksmith->Show();
        blacksmith->OnClickUpgradeRarity();
    }
    // -1 means the bag has no entry for the material, which keeps it apart from an entry holding
    // 0.
    int Held(MaterialType type) const {
        MaterialRuntime* m = nullptr;
        return materials.TryGetMaterialItem(type, m) ? m->Amount() : -1;
    }
    // Giving all four the same amount lets a test read each cost as the difference from that
    // number.
    void Stock(int amount) {
        for (MaterialType type : {MaterialType::Transmutation, MaterialType::Alteration, MaterialType::Regal, MaterialType::Chaos})
            materials.SetMaterialAmount(type, amount);
    }

    ItemsTest::ItemWorld world{UpgradeSheet()};
    Items::MaterialBag materials{ItemsTest::MaterialRows(
        {{MaterialType::Transmutation, {}}, {MaterialType::Alteration, {}}, {MaterialType::Regal, {}}, {MaterialType::Chaos, {}}})};
    std::unique_ptr<UpgradeScreens::Profile> profile;
    // Starts without rows; SetUp fills in the rarity costs before the presenter is made.
    Progression::BlacksmithDatabase database{{}, {}};
    Save::TutorialSave tutorialSave;
    Menus::BlacksmithView* view = nullptr;
    Menus::UpgradeRarityView* tab = nullptr;
    std::shared_ptr<Menus::UpgradeRarityPresenter> upgrade;
    std::shared_ptr<Menus::BlacksmithPresenter> blacksmith;
    Tallowpine::EventSystem::Subscription heard;
    std::vector<Items::EquipableItem*> upgradedItems;
    std::vector<std::string> shortNotices;
    std::function<void()> getMoreAction;
    int blackMarkets = 0, saves = 0;
};

TEST_F(BlacksmithScreenTest, NormalAndMagicItemsAreOfferedTheNextRarityAndRareOnesAreNot) {
    struct Case {
        ItemRarity rarity;
        bool offered;
        const char* current;
        const char* next;
    };
    for (const Case c : {Case{ItemRarity::Normal, true, "Normal", "Magic"}, Case{ItemRarity::Magic, true, "Magic", "Rare"},
                         Case{ItemRarity::Rare, false, "", ""}, Case{ItemRarity::Legendary, false, "", ""},
                         Case{ItemRarity::Ancient, false, "", ""}}) {
        // Adds the rarity's number to a failure message, since the same checks run for five
        // rarities.
        SCOPED_TRACE(static_cast<int>(c.rarity));
        tab->currentRarityText->SetText("");
        tab->nextRarityText->SetText("");
        // Level 10 lies outside the cost row's band of 21 to 40, yet Normal is still offered
        // Magic: the offer depends on the rarity and not on finding a cost row.
        Open(Sword(c.rarity, 10));
        EXPECT_EQ(tab->upgradeButton->gameObject().activeSelf(), c.offered);
        EXPECT_EQ(tab->cannotUpgradeText->activeSelf(), !c.offered);
        EXPECT_NE(tab->currentRarityText->text().find(c.current), std::string::npos);
        EXPECT_NE(tab->nextRarityText->text().find(c.next), std::string::npos);
        // Closes the screen so that the next rarity goes through a complete opening again.
        blacksmith->Hide();
    }
}

TEST_F(BlacksmithScreenTest, TheFirstCostFollowsTheTargetRaritysRowForTheItemsLevelBand) {
    auto item = Sword(ItemRarity::Normal, 30);
    Open(item);
    const auto costs = upgrade->GetCosts(*item);
    // Stops here when the count is wrong, because the lines below index both entries.
    ASSERT_EQ(costs.size(), 2u);
    EXPECT_EQ(costs[0].MaterialType, MaterialType::Transmutation);
    EXPECT_EQ(costs[0].RuntimeAmount, 15);
    EXPECT_EQ(costs[1].RuntimeAmount, 5);  // the others keep their configured amounts
    // Without a row (level 50) the first cost keeps what it last held.
    Host::LogCapture log;
    // The level 30 request above must come first: it set the first cost to 15, and that is the
    // value still held when level 50 finds no row. The log capture is already in place to hear the
    // complaint.
    EXPECT_EQ(upgrade->GetCosts(*Sword(ItemRarity::Normal, 50))[0].RuntimeAmount, 15);
    EXPECT_TRUE(log.Contains("Cannot find Upgrade Rarity cost data Magic 50"));
}

TEST_F(BlacksmithScreenTest, ACheckThatFailsLeavesMaterialsItemAndSeedAndOffersTheBlackMarket) {
    auto item = Sword(ItemRarity::Normal, 30);
    // One less than the 15 of the first cost and more than the 5 of the second, so a single short
    // material must stop the whole upgrade before anything is spent.
    Stock(14);
    // A recognisable value other than 0, so that both a new seed and a cleared one would be
    // noticed.
    Data::Constant::LastBlacksmithRandomSeed = 77;
    Open(item);
    upgrade->OnUpgradeRarity();
    EXPECT_EQ(Held(MaterialType::Transmutation), 14);
    EXPECT_EQ(Held(MaterialType::Alteration), 14);
    EXPECT_EQ(blacksmith->SelectedItem, item);
    EXPECT_EQ(profile->bag.Inventory(), std::vector<Items::ItemPtr>{item});
    EXPECT_EQ(Data::Constant::LastBlacksmithRandomSeed, 77);
    EXPECT_TRUE(upgradedItems.empty());
    // An assertion and not an expectation, because getMoreAction is set together with the notice
    // and calling an empty std::function throws.
    ASSERT_EQ(shortNotices, std::vector<std::string>{"<color=yellow>Transmutation_Name</color>"});
    std::string package;
    Tallowpine::EventSystem::Subscription offer(
        "ShowMaterialPkg", Tallowpine::EventSystem::Callback<std::string>::Lambda(this, 2, [&](std::string p) { package = std::move(p); }));
    // The one action does two things: it opens the black market and sends the message naming the
    // package to show there. The subscription above has to exist by then.
    getMoreAction();
    EXPECT_EQ(blackMarkets, 1);
    EXPECT_EQ(package, "upgradeRarityPackage");
}

TEST_F(BlacksmithScreenTest, AnUpgradeReplacesTheWornItemSpendsTheCostsAndCanGoOnToRare) {
    auto item = Sword(ItemRarity::Normal, 30);
    // Locked and worn, to see both carried over to the item that takes its place.
    item->IsLocked = true;
    Items::EquipmentHandler& hands = profile->player.CurrentEquipmentHandler();
    hands.Equip(item);
    Stock(100);
    Open(item);
    upgrade->OnUpgradeRarity();
    // Held in a pointer of its own, as the next upgrade changes SelectedItem again.
    const Items::ItemPtr magic = blacksmith->SelectedItem;
    ASSERT_NE(magic, item);
    EXPECT_EQ(magic->Rarity, ItemRarity::Magic);
    EXPECT_EQ(magic->PrimaryAffixes().size(), 1u);
    EXPECT_TRUE(magic->IsLocked);
    // A bag with exactly one item shows that the old sword was removed as the new one came in.
    EXPECT_EQ(profile->bag.Inventory(), std::vector<Items::ItemPtr>{magic});
    EXPECT_EQ(hands.GetEquipableItem(Data::SlotType::Weapon), magic);
    EXPECT_FALSE(hands.IsEquipped(*item));
    EXPECT_EQ(upgradedItems, std::vector<Items::EquipableItem*>{magic.get()});
    // 100 - 15 from the cost row leaves 85, and 100 - 5 as configured leaves 95.
    EXPECT_EQ(Held(MaterialType::Transmutation), 85);
    EXPECT_EQ(Held(MaterialType::Alteration), 95);
    EXPECT_NE(Data::Constant::LastBlacksmithRandomSeed, 0);
    // The tab now shows the Magic item, which goes on to Rare at once.
    EXPECT_NE(tab->currentRarityText->text().find("Magic"), std::string::npos);
    // Called without reopening, so the tab must already have moved on to the new item and its
    // costs.
    upgrade->OnUpgradeRarity();
    EXPECT_EQ(blacksmith->SelectedItem->Rarity, ItemRarity::Rare);
    // Rare has no cost row, so the configured amounts are spent: 100 - 2 Regal and 100 - 5 Chaos.
    EXPECT_EQ(Held(MaterialType::Regal), 98);
    EXPECT_EQ(Held(MaterialType::Chaos), 95);
    // Rare is the end of the road here, so the tab changes over to its refusal by itself.
    EXPECT_TRUE(tab->cannotUpgradeText->activeSelf());
    blacksmith->Hide();
    // Two upgrades and one closing add up to a single save.
    EXPECT_EQ(saves, 1);
}

TEST_F(BlacksmithScreenTest, TheSameStoredSeedUpgradesToTheSameItem) {
    // Runs one whole upgrade from a known start and returns its outcome as text, so that two runs
    // can be compared by content although their items are different objects.
    auto rolled = [this] {
        Data::Constant::LastBlacksmithRandomSeed = 1234;
        profile->bag.ClearInventory();
        // The starting Magic sword is rolled as well, so the generator is set back before it is
        // created; the stored seed covers the upgrade itself.
        Host::Random::InitState(99);
        auto item = Sword(ItemRarity::Magic, 30);
        // The run before has spent some of the materials, so they are filled up again.
        Stock(100);
        Open(item);
        upgrade->OnUpgradeRarity();
        std::vector<std::string> values;
        for (const auto& affix : blacksmith->SelectedItem->PrimaryAffixes())
            for (const auto& v : affix->SerializedValues()) values.push_back(affix->Id + "=" + v);
        // The seed left for the next upgrade is compared too, so a whole chain of upgrades repeats
        // and not just the first.
        values.push_back(std::to_string(Data::Constant::LastBlacksmithRandomSeed));
        blacksmith->Hide();
        return values;
    };
    const auto first = rolled();
    // Guards the comparison below, which two nearly empty lists would also pass.
    EXPECT_GE(first.size(), 3u);  // the two primaries' values and the next seed
    EXPECT_EQ(rolled(), first);
}

TEST_F(BlacksmithScreenTest, TheTutorialRunsOnceAndStepsOnTheTabAndOnTheUpgrade) {
    std::vector<std::string> spawned;
    int steps = 0;
    // Replaces the spawning: it notes the address and reports ready at once, handing over a step
    // callback that counts how often the screen moves the tutorial on.
    blacksmith->SpawnTutorial = [&](const std::string& address, Host::Transform&, std::function<void(std::function<void()>)> ready) {
        spawned.push_back(address);
        ready([&] { ++steps; });
    };
    auto item = Sword(ItemRarity::Normal, 30);
    blacksmith->SelectedItem = item;
    blacksmith->Show();
    // Without the flag in the save, opening the screen spawns nothing.
    EXPECT_TRUE(spawned.empty());
    blacksmith->Hide();
    tutorialSave.JustShowInventoryEnhanceTut = true;
    blacksmith->Show();
    EXPECT_EQ(spawned, std::vector<std::string>{"Tutorial_BlackSmith_Upgrade"});
    // Showing the tutorial uses up the flag, which is what keeps it from running again.
    EXPECT_FALSE(tutorialSave.JustShowInventoryEnhanceTut);
    blacksmith->OnClickUpgradeRarity();
    // The first step comes from opening the tab, the second from a completed upgrade, hence the
    // stock of 100 in between.
    EXPECT_EQ(steps, 1);
    Stock(100);
    upgrade->OnUpgradeRarity();
    EXPECT_EQ(steps, 2);
    blacksmith->Hide();
    blacksmith->Show();
    // Still one after a third Show, because the flag was cleared by the second.
    EXPECT_EQ(spawned.size(), 1u);
}

TEST_F(BlacksmithScreenTest, TheScreenTakesTheItemPanelsItemAndHidesTheUpgradeForCostumes) {
    Tallowpine::SceneManagement::ShortTermMemory shortTerm;
    auto* memory = &shortTerm;
    blacksmith->Memory = memory;
    auto item = Sword(ItemRarity::Normal, 30);
    // No SelectedItem is set in this test, so the item the screen shows must come from this
    // memory.
    memory->Remember(std::make_shared<OpenItemPanelMemory>(item, false));
    blacksmith->Show();
    EXPECT_EQ(blacksmith->SelectedItem, item);
    EXPECT_TRUE(view->upgradeRarityButton->gameObject().activeSelf());
    blacksmith->Hide();
    // Closing leaves a memory of its own with the item, for the screen that is returned to. It is
    // checked first because the next line dereferences it.
    ASSERT_TRUE(memory->RetrieveMemory<BackFromBlacksmith>());
    EXPECT_EQ(memory->RetrieveMemory<BackFromBlacksmith>()->Item(), item);
    // Its type is an ordinary Helm; the CostumeHelm slot is what marks it as a costume.
    auto costume = Progression::CreateStandInItem(ItemType::Helm, Data::SlotType::CostumeHelm, "Set6", "c", ItemRarity::Normal, 1);
    memory->Remember(std::make_shared<OpenItemPanelMemory>(costume, false));
    blacksmith->Show();
    EXPECT_FALSE(view->upgradeRarityButton->gameObject().activeSelf());
}

}  // namespace
