// The blacksmith's tabs: Enhance first and alone for a costume, the enhance tab's price, fail text
// and top level, the reforge and reroll tabs' cannot-reforge text, keep toggles and their cost,
// the operations through their buttons, the level-requirement notice, and closing.

#include "game/features/menus/BlacksmithScreen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/events/Subscription.h"
#include "framework/scenes/ShortTermMemory.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/OpenItemPanelMemory.h"
#include "game/features/items/ui/ItemInfoPanel.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/progression/blacksmith/BlacksmithDatabase.h"
#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "host/random/Random.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include "tests/game/features/items/ui/SlotTestSupport.h"
#include "tests/game/features/menus/UpgradeScreenSupport.h"
#include "tests/game/features/progression/StandInItem.h"
#include "tests/game/features/progression/blacksmith/BlacksmithTestSupport.h"
#include "tests/game/core/HookStubs.h"

namespace {

using namespace Framework;
using Data::ItemRarity;
using Data::ItemType;
using Data::MaterialType;
using ItemsUiTest::Part;

// The keep-toggle row the reforge and reroll panels spawn.
Host::GameObject& BlacksmithTabsAffixRow(Host::Transform& parent) {
    Host::GameObject& go = Host::GameObject::CreateWithRect("AffixRow", &parent);
    auto& row = go.AddComponent<Menus::ReforgeItemAffixView>();
    row._affixText = &Part<Host::UI::RichText>(go.transform(), "Text");
    row.keepToggle = &Part<Host::UI::Toggle>(go.transform(), "Keep");
    // The row is a template to copy from, so it stays inactive and does not show up as a line
    // itself.
    go.SetActive(false);
    return go;
}

// The four affix groups get a root each. With a null rowTemplate the panel's own template is left
// untouched; the reforge tab sets affixRowTemplate on its view instead.
ItemInfoPanel& BlacksmithTabsInfoPanel(Host::Transform& parent, Host::GameObject* rowTemplate) {
    auto& panel = Part<ItemInfoPanel>(parent, "Info");
    Host::Transform& t = panel.transform();
    panel.baseAffixRoot = &Host::GameObject::CreateWithRect("Base", &t).transform();
    panel.specialAffixRoot = &Host::GameObject::CreateWithRect("Special", &t).transform();
    panel.primaryAffixRoot = &Host::GameObject::CreateWithRect("Primary", &t).transform();
    panel.secondaryAffixRoot = &Host::GameObject::CreateWithRect("Secondary", &t).transform();
    if (rowTemplate) panel.affixViewTemplate = rowTemplate;
    return panel;
}

// Runs the blacksmith with its four tabs on hand-built views. Tests open an item through the
// memory, press the buttons and then read the views, the bag and the recorded hooks.
class BlacksmithTabsTest : public ItemsUiTest::PanelTest {
protected:
    // Same order as the screen needs: profile, views, scene start, presenters, and at the end the
    // blacksmith presenter that ties the tabs together.
    void SetUp() override {
        PanelTest::SetUp();
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        profile = std::make_unique<UpgradeScreens::Profile>(*hub, materials);
        // Ample gold, so that a refusal in these tests comes from materials and not from the
        // price.
        profile->player.CurrencyBag.SetAmount(Data::CurrencyType::Gold, 100000.f);
        Host::Random::InitState(21);
        Host::Transform& r = root->transform();
        view = &ItemsUiTest::ViewPart<Menus::BlacksmithView>(r, "BlacksmithView");
        Host::Transform& v = view->transform();
        // Builds one tab button with its click target and its selection mark. The pointer returned
        // is borrowed from the scene.
        auto button = [&](const char* name) {
            auto& b = Part<Menus::BlacksmithOperationButton>(v, name);
            b.button = &b.gameObject().AddComponent<Host::UI::Button>();
            b.selectOverlay = &Host::GameObject::CreateWithRect("Select", &b.transform());
            // Off at first, so that no tab looks chosen before the presenter has picked one.
            b.selectOverlay->SetActive(false);
            return &b;
        };
        view->EnhanceOperationButton = button("Enhance");
        view->ReforgeOperationButton = button("Reforge");
        view->RerollOperationButton = button("Reroll");
        view->UpgradeRarityOperationButton = button("UpgradeRarity");

        // Every tab has a root of its own beside the main view, and its presenter is given that
        // root, so the tabs can be shown and hidden independently.
        Host::Transform& enhanceRoot = Host::GameObject::CreateWithRect("EnhanceTab", &r).transform();
        enhanceView = &ItemsUiTest::ViewPart<Menus::EnhanceView>(enhanceRoot, "EnhanceView");
        Host::Transform& e = enhanceView->transform();
        enhanceView->itemInfoPanel = &BlacksmithTabsInfoPanel(e, nullptr);
        enhanceView->enhanceButton = &Part<Host::UI::Button>(e, "Enhance");
        enhanceView->priceGroup = &Host::GameObject::CreateWithRect("Price", &e);
        // Placed inside the price group, so hiding the group at the top level takes the cost with
        // it.
        enhanceView->costText = &Part<Host::UI::Text>(enhanceView->priceGroup->transform(), "Cost");
        enhanceView->maxLevelText = &Host::GameObject::CreateWithRect("Max", &e);
        enhanceView->maxLevelValueText = &Part<Host::UI::Text>(e, "MaxValue");
        enhanceView->materialCostRoot = &Host::GameObject::CreateWithRect("Ore", &e);
        enhanceView->successRateText = &Part<Host::UI::Text>(e, "Rate");
        enhanceView->failText = &Host::GameObject::CreateWithRect("Fail", &e);
        enhanceView->compareGroup = &Host::GameObject::CreateWithRect("Compare", &e);

        Host::Transform& reforgeRoot = Host::GameObject::CreateWithRect("ReforgeTab", &r).transform();
        reforgeView = &ItemsUiTest::ViewPart<Menus::ReforgeView>(reforgeRoot, "ReforgeView");
        Host::Transform& f = reforgeView->transform();
        reforgeView->affixRowTemplate = &BlacksmithTabsAffixRow(f);
        reforgeView->itemInfoPanel = &BlacksmithTabsInfoPanel(f, nullptr);
        reforgeView->operationButton = &Part<Host::UI::Button>(f, "Reforge");
        reforgeView->costGroup = &Host::GameObject::CreateWithRect("Cost", &f);
        reforgeView->cannotReforgeText = &Host::GameObject::CreateWithRect("Cannot", &f);
        // Costs for Rare and no other rarity: 2 Chaos and 3 Alteration before anything is kept.
        // Chaos stands first and is therefore the one named when materials are short.
        reforgeView->materialCosts = {
            {.ItemRarity = ItemRarity::Rare, .MaterialCosts = {{MaterialType::Chaos, 2}, {MaterialType::Alteration, 3}}}};
        Host::Transform& rerollRoot = Host::GameObject::CreateWithRect("RerollTab", &r).transform();
        // Just the button and the refusal text, which is all the reroll checks read.
        rerollView = &ItemsUiTest::ViewPart<Menus::RerollView>(rerollRoot, "RerollView");
        Host::Transform& g = rerollView->transform();
        rerollView->operationButton = &Part<Host::UI::Button>(g, "Reroll");
        rerollView->cannotReforgeText = &Host::GameObject::CreateWithRect("Cannot", &g);
        Host::Transform& upgradeRoot = Host::GameObject::CreateWithRect("UpgradeTab", &r).transform();
        ItemsUiTest::ViewPart<Menus::UpgradeRarityView>(upgradeRoot, "UpgradeRarityView");
        // The views must be under the root by now, and the presenters below are created on the
        // started scene.
        StartScene();

        upgrade = std::make_shared<Menus::UpgradeRarityPresenter>(*scene, upgradeRoot, profile->player, icons, factory, database);
        enhance = std::make_shared<Menus::EnhancePresenter>(*scene, enhanceRoot, profile->player, icons, factory, database);
        reforge = std::make_shared<Menus::ReforgePresenter>(*scene, reforgeRoot, profile->player, icons, factory);
        reroll = std::make_shared<Menus::RerollPresenter>(*scene, rerollRoot, profile->player, icons, factory);
        Menus::BlacksmithTabServices services;
        services.hasEnoughGold = [](int) { return true; };  // the purse decides
        services.showNotEnoughAndBuyMore = [this](const std::string& text, std::function<void()> getMore) {
            shortNotices.push_back(text);
            getMoreAction = std::move(getMore);
        };
        // The returned 1.5 is how long the result effect lasts; the enhance tab waits that long
        // before it refreshes. Both outcomes are recorded, as the roll may go either way.
        services.showEnhanceResult = [this](bool success, const Items::ItemPtr&, const Items::ItemPtr&) {
            results.push_back(success);
            return 1.5f;
        };
        // The enhance tab gets stubs for the hooks not set above, while the other two tabs get the
        // services as they stand.
        enhance->Services = TestHooks::StubUnsetHooks(services);
        reforge->Services = services;
        reroll->Services = services;
        // Takes the tab presenters in the order reforge, enhance, reroll, upgrade, which is not
        // the order of the buttons.
        blacksmith = std::make_shared<Menus::BlacksmithPresenter>(*scene, r, reforge, enhance, reroll, upgrade, profile->player);
        blacksmith->SaveGame = [this] { ++saves; };
        blacksmith->ShowOkDialog = [this](const std::string& text) { okDialogs.push_back(text); };
        blacksmith->Memory = &memory;
        scene->AddViewPresenter(blacksmith);
    }
    void TearDown() override {
        // The blacksmith presenter goes first since it uses the tabs, then the tabs, and then the
        // profile whose player they were given. The memory is a member and outlives them all.
        blacksmith.reset();
        upgrade.reset();
        enhance.reset();
        reforge.reset();
        reroll.reset();
        profile.reset();
        // Static state again: the seed in particular must be back at 0, because a test below reads
        // 0 as "nothing was rolled".
        Data::Constant::Reset();
        Items::ItemDatabase::ClearGraphicSetIds();
        Host::Random::Reset();
        PanelTest::TearDown();
    }
    // Always item level 10. The enhance level is set directly, without paying or rolling, so a
    // test can start right at a boundary such as 19 or 20.
    Items::ItemPtr Sword(ItemRarity rarity, int enhanceLevel = 0) {
        auto item = factory.CreateEquipmentNoSocket(ItemType::GreatSword, rarity, 10, "Set1");
        item->EnhanceToLevel(enhanceLevel);
        profile->bag.AddItemToInventory(item, false);
        return item;
    }
    // Hands the item over as the item panel does, through the memory; worn tells the screen
    // whether the hero has it on.
    void Open(const Items::ItemPtr& item, bool worn = false) {
        memory.Remember(std::make_shared<OpenItemPanelMemory>(item, worn));
        blacksmith->Show();
    }
    // -1 stands for a material the bag does not list, as opposed to one that has run out.
    int Held(MaterialType type) const {
        MaterialRuntime* m = nullptr;
        return materials.TryGetMaterialItem(type, m) ? m->Amount() : -1;
    }
    // Collects the rows with keep toggles in the order base, primary, secondary; tests index into
    // that order. Lines of another type are skipped by the cast, and special affixes are not
    // visited. The pointers are borrowed from the panel, so collect them again after it refreshes.
    std::vector<Menus::ReforgeItemAffixView*> Rows(const ItemInfoPanel& panel) const {
        std::vector<Menus::ReforgeItemAffixView*> rows;
        for (const ItemInfoPanel::Lines* lines : {&panel.BaseAffixViews.value(), &panel.PrimaryAffixViews.value(), &panel.SecondaryAffixViews.value()})
            for (const auto& line : *lines)
                if (auto* row = dynamic_cast<Menus::ReforgeItemAffixView*>(line.get())) rows.push_back(row);
        return rows;
    }
    // Reads the first list, which is the Rare one set up above, and gives its amounts in listed
    // order: Chaos, then Alteration.
    std::vector<int> ReforgeAmounts() const {
        std::vector<int> out;
        for (const auto& cost : reforgeView->materialCosts.front().MaterialCosts) out.push_back(cost.RuntimeAmount);
        return out;
    }

    // The declaration order matters from here on: the factory is built from world and database, so
    // both must come before it.
    ItemsTest::ItemWorld world{BlacksmithTest::Sheet()};
    Progression::BlacksmithDatabase database{{}, BlacksmithTest::LegendRows(1.f, 0.5f)};
    Items::ItemFactory factory{world, world.database, *world.affixes, world.base, world.primary, world.secondary, world.special, database};
    // HQ_Ore_Weapon is listed besides the four reforging materials because enhancing a Legendary
    // weapon asks for it.
    Items::MaterialBag materials{ItemsTest::MaterialRows({{MaterialType::Transmutation, {}}, {MaterialType::Alteration, {}},
                                                          {MaterialType::Regal, {}}, {MaterialType::Chaos, {}},
                                                          {MaterialType::HQ_Ore_Weapon, {}}})};
    std::unique_ptr<UpgradeScreens::Profile> profile;
    Tallowpine::SceneManagement::ShortTermMemory memory;
    Menus::BlacksmithView* view = nullptr;
    Menus::EnhanceView* enhanceView = nullptr;
    Menus::ReforgeView* reforgeView = nullptr;
    Menus::RerollView* rerollView = nullptr;
    std::shared_ptr<Menus::UpgradeRarityPresenter> upgrade;
    std::shared_ptr<Menus::EnhancePresenter> enhance;
    std::shared_ptr<Menus::ReforgePresenter> reforge;
    std::shared_ptr<Menus::RerollPresenter> reroll;
    std::shared_ptr<Menus::BlacksmithPresenter> blacksmith;
    std::vector<std::string> shortNotices, okDialogs;
    std::vector<bool> results;
    std::function<void()> getMoreAction;
    int saves = 0;
};

TEST_F(BlacksmithTabsTest, OpeningStartsOnEnhanceAndACostumeGetsNoOtherTab) {
    Open(Sword(ItemRarity::Rare));
    EXPECT_EQ(blacksmith->SelectedTab(), enhance.get());
    EXPECT_TRUE(view->EnhanceOperationButton->Selected());
    // Goes through the real click event, so the wiring between button and presenter is tested too.
    view->ReforgeOperationButton->button->onClick.Invoke();
    EXPECT_EQ(blacksmith->SelectedTab(), reforge.get());
    EXPECT_FALSE(view->EnhanceOperationButton->Selected());
    EXPECT_TRUE(view->ReforgeOperationButton->Selected());
    // Changing tabs must hide the old one, or two tabs would lie on top of each other.
    EXPECT_FALSE(enhance->IsShowing());
    blacksmith->Hide();
    // Back again: Enhance, whatever was open last.
    auto costume = Progression::CreateStandInItem(ItemType::Helm, Data::SlotType::CostumeHelm, "Set6", "c", ItemRarity::Rare, 1);
    Open(costume);
    EXPECT_EQ(blacksmith->SelectedTab(), enhance.get());
    for (auto* b : {view->ReforgeOperationButton.get(), view->RerollOperationButton.get(), view->UpgradeRarityOperationButton.get()})
        EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_TRUE(view->EnhanceOperationButton->gameObject().activeSelf());
    // Calls the handler directly, past the hidden button: for a costume the presenter itself has
    // to refuse and stay on Enhance.
    blacksmith->OnShowReforgeView(view->ReforgeOperationButton.get());
    EXPECT_EQ(blacksmith->SelectedTab(), enhance.get());
}

TEST_F(BlacksmithTabsTest, TheEnhanceTabShowsTheFailTextFromTwentyAndNothingToPayAtTheTop) {
    struct Case {
        int level;
        bool fail, max;
    };
    // Levels on both sides of the limits: 19 is the last without the fail text, 20 the first with
    // it, and at 30 it is gone again because there is nothing left to try.
    for (const Case c : {Case{19, false, false}, Case{20, true, false}, Case{30, false, true}}) {
        SCOPED_TRACE(c.level);
        Open(Sword(ItemRarity::Legendary, c.level));
        EXPECT_EQ(enhanceView->failText->activeSelf(), c.fail);
        EXPECT_EQ(enhanceView->maxLevelText->activeSelf(), c.max);
        EXPECT_EQ(enhanceView->priceGroup->activeSelf(), !c.max);
        EXPECT_EQ(enhanceView->enhanceButton->gameObject().activeSelf(), !c.max);
        EXPECT_EQ(enhanceView->materialCostRoot->activeSelf(), !c.max);
        EXPECT_EQ(enhanceView->successRateText->gameObject().activeSelf(), !c.max);
        if (!c.max) {
            // The price is ten times the level aimed at: 10 * (19 + 1) = 200 at level 19 and 10 *
            // (20 + 1) = 210 at level 20.
            EXPECT_EQ(enhanceView->costText->text(), std::to_string(10 * (c.level + 1)));
            EXPECT_NE(enhanceView->successRateText->text().find("SuccessRate: <color=#1CEB3A>50.00%"), std::string::npos)
                << enhanceView->successRateText->text();
        }
        // Checked at all three levels, as the highest level is written out even when the item is
        // still below it.
        EXPECT_EQ(enhanceView->maxLevelValueText->text(), "+30");
        blacksmith->Hide();
    }
}

TEST_F(BlacksmithTabsTest, AnEnhanceThroughTheTabPaysRefreshesAndALegendaryOneWaitsForItsDialog) {
    auto rare = Sword(ItemRarity::Rare);
    Open(rare);
    // Read before the click, since the refresh replaces the text with the price of the next level.
    const std::string price = enhanceView->costText->text();
    enhanceView->enhanceButton->onClick.Invoke();
    EXPECT_EQ(rare->EnhanceLevel(), 1);
    // The amount shown is the amount paid: exactly the price read earlier is missing from the
    // purse.
    EXPECT_FLOAT_EQ(profile->player.CurrencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat(), 100000.f - std::stof(price));
    EXPECT_NE(enhanceView->costText->text(), price);  // refreshed at once
    blacksmith->Hide();
    // Short ore: the notice names it and nothing moves.
    auto legend = Sword(ItemRarity::Legendary, 20);
    Open(legend);
    enhanceView->enhanceButton->onClick.Invoke();
    // The level is unchanged, so the shortage was found before the attempt was made.
    EXPECT_EQ(legend->EnhanceLevel(), 20);
    ASSERT_EQ(shortNotices.size(), 1u);
    EXPECT_NE(shortNotices[0].find("3 HQ_Ore_Weapon_Name"), std::string::npos) << shortNotices[0];
    // Far more than the 3 needed, so the second click goes through to the roll.
    materials.SetMaterialAmount(MaterialType::HQ_Ore_Weapon, 30);
    enhanceView->enhanceButton->onClick.Invoke();
    // Checks that one attempt was reported, without saying whether it succeeded.
    ASSERT_EQ(results.size(), 1u);
    // The tab still shows the level before until the dialog's effect is over.
    const std::string before = enhanceView->costText->text();
    // 210 is the price at level 20, although the attempt is already decided at this point.
    EXPECT_EQ(before, "210");
    // 2.0 is past the 1.5 the result hook returned, so the delayed refresh has happened by the
    // next line.
    Host::Engine::Step(2.0);
    // Covers both outcomes of the roll: success gives level 21 and 10 * 22 = 220, failure leaves
    // the 210 of level 20.
    EXPECT_EQ(enhanceView->costText->text(), legend->EnhanceLevel() == 21 ? "220" : "210");
}

TEST_F(BlacksmithTabsTest, ANormalItemsReforgeAndRerollTabsShowTheCannotReforgeText) {
    auto normal = Sword(ItemRarity::Normal);
    Open(normal);
    // Both views are cast to their common base, so a single loop can check the reforge and the
    // reroll tab.
    for (auto [button, tabView] : {std::pair{view->ReforgeOperationButton.get(), static_cast<Menus::AffixOperationView*>(reforgeView)},
                                   std::pair{view->RerollOperationButton.get(), static_cast<Menus::AffixOperationView*>(rerollView)}}) {
        button->Click();
        EXPECT_TRUE(tabView->cannotReforgeText->activeSelf());
        EXPECT_FALSE(tabView->operationButton->gameObject().activeSelf());
    }
    reforge->OnReforgeItem();  // reached anyway: nothing rolls
    // An actual roll would have stored a new seed, so 0 shows that the handler gave up before
    // rolling.
    EXPECT_EQ(Data::Constant::LastBlacksmithRandomSeed, 0);
    blacksmith->Hide();
    Open(Sword(ItemRarity::Rare));
    view->ReforgeOperationButton->Click();
    // The same tab, now with a Rare item, must switch the refusal off and the button on again.
    EXPECT_FALSE(reforgeView->cannotReforgeText->activeSelf());
    EXPECT_TRUE(reforgeView->operationButton->gameObject().activeSelf());
}

TEST_F(BlacksmithTabsTest, KeepTogglesRaiseTheCostAndAReforgeKeepsWhatWasKept) {
    auto rare = Sword(ItemRarity::Rare);
    Open(rare);
    view->ReforgeOperationButton->Click();
    auto rows = Rows(*reforgeView->itemInfoPanel);
    // The rows are indexed right below, so a wrong count has to end the test here.
    ASSERT_EQ(rows.size(), 4u);  // one base, two primaries, one secondary
    // Row 1 is the first primary and row 3 the secondary, following the order in which Rows
    // collects them.
    rows[1]->keepToggle->SetIsOn(true);
    rows[3]->keepToggle->SetIsOn(true);
    EXPECT_EQ(reforge->KeepCount(), 2);
    // Each kept affix adds one to every material: 2 + 2 = 4 Chaos and 3 + 2 = 5 Alteration.
    EXPECT_EQ(ReforgeAmounts(), (std::vector<int>{4, 5}));
    EXPECT_EQ(rows[1]->_affixText->color, Data::ColorValue::LockedAffix);
    rows[3]->keepToggle->SetIsOn(false);
    // With one affix kept the amounts drop to 2 + 1 = 3 and 3 + 1 = 4, so switching a toggle off
    // takes its surcharge back.
    EXPECT_EQ(ReforgeAmounts(), (std::vector<int>{3, 4}));
    EXPECT_EQ(rows[3]->_affixText->color, Data::ColorValue::UnlockedAffix);
    // Short: the first material is named and the get-more action asks for the reforge package.
    reforgeView->operationButton->onClick.Invoke();
    ASSERT_EQ(shortNotices, std::vector<std::string>{"<color=yellow>Chaos_Name</color>"});
    std::string package;
    Tallowpine::EventSystem::Subscription offer(
        "ShowReforgePkg", Tallowpine::EventSystem::Callback<std::string>::Lambda(this, 2, [&](std::string p) { package = std::move(p); }));
    // Running the stored action sends the message; the assertion above has made sure that the
    // action was set.
    getMoreAction();
    EXPECT_EQ(package, "reforgePackage");

    materials.SetMaterialAmount(MaterialType::Chaos, 10);
    materials.SetMaterialAmount(MaterialType::Alteration, 10);
    // Keeps a pointer to the affix itself, so the checks after the reforge can ask for the same
    // object and not just for equal values.
    const Items::AffixPtr kept = rare->PrimaryAffixes().front();
    int reforged = 0;
    Tallowpine::EventSystem::Subscription heard("reforgeItem", Tallowpine::EventSystem::Callback<Items::EquipableItem*>::Lambda(
                                                                   this, 3, [&](Items::EquipableItem* item) { reforged += item == rare.get(); }));
    reforgeView->operationButton->onClick.Invoke();
    EXPECT_EQ(reforged, 1);
    // The amounts with one kept affix are charged: 10 - 3 = 7 Chaos and 10 - 4 = 6 Alteration.
    EXPECT_EQ(Held(MaterialType::Chaos), 7);
    EXPECT_EQ(Held(MaterialType::Alteration), 6);
    EXPECT_NE(std::find(rare->PrimaryAffixes().begin(), rare->PrimaryAffixes().end(), kept), rare->PrimaryAffixes().end());
    EXPECT_NE(Data::Constant::LastBlacksmithRandomSeed, 0);
    int on = 0;
    // The rows are collected anew because the panel was refreshed. The toggle must be on for the
    // kept affix and off for the others, including the newly rolled ones.
    for (auto* row : Rows(*reforgeView->itemInfoPanel)) {
        on += row->IsKept();
        EXPECT_EQ(row->IsKept(), row->Affix.value() == kept);
    }
    EXPECT_EQ(on, 1);
    EXPECT_EQ(reforge->KeepCount(), 1);
    // The surcharge follows the toggle that is still on, so the next reforge costs 3 and 4 again.
    EXPECT_EQ(ReforgeAmounts(), (std::vector<int>{3, 4}));
    // Leaving the tab puts the listed amounts back.
    view->EnhanceOperationButton->Click();
    // The surcharge is written into the view's own cost list, so it has to be undone on leaving or
    // it would still be there the next time the tab opens.
    EXPECT_EQ(ReforgeAmounts(), (std::vector<int>{2, 3}));
}

TEST_F(BlacksmithTabsTest, TheRequirementNoticeShowsOncePerCrossingAndClosingSavesOnce) {
    auto rare = Sword(ItemRarity::Rare);
    Items::EquipmentHandler& hands = profile->player.CurrentEquipmentHandler();
    // Worn before opening, to match the true passed to Open.
    hands.Equip(rare);
    Open(rare, true);
    // Taken from the profile, so the checks below hold whatever level the player has.
    const int level = profile->player.PlayerLevel();
    EXPECT_TRUE(blacksmith->LevelRequirementMet());
    // The argument is the level required. Level + 5 is too high and gives the first notice, and +
    // 6 is still too high and gives none. A requirement equal to the player's level counts as met
    // and gives the second notice, and one below it stays silent.
    blacksmith->CheckLevelRequirement(level + 5);
    blacksmith->CheckLevelRequirement(level + 6);
    blacksmith->CheckLevelRequirement(level);
    blacksmith->CheckLevelRequirement(level - 1);
    EXPECT_EQ(okDialogs, (std::vector<std::string>{"Noti_BlacksmithLvRequirementFailed", "Noti_BlacksmithLvRequirementPassed"}));
    blacksmith->Hide();
    EXPECT_EQ(saves, 1);
    ASSERT_TRUE(memory.RetrieveMemory<BackFromBlacksmith>());
    EXPECT_EQ(memory.RetrieveMemory<BackFromBlacksmith>()->Item(), rare);
    // Closing the screen leaves the sword in the weapon slot, and the slot still usable.
    EXPECT_EQ(hands.GetEquipableItem(Data::SlotType::Weapon), rare);
    EXPECT_TRUE(hands.IsSlotUsable(Data::SlotType::Weapon));
}

// The shipped view: four operation buttons, the crafting sound, and a material list for every rarity above Normal in
// both affix tabs, the first entry the one named when short.
TEST(BlacksmithTemplateTest, TheBuiltInViewCarriesTheTabsAndTheirMaterialLists) {
    // A plain test without the fixture, so it resets the engine itself, before and after.
    Host::Engine::Reset();
    // Must be set before the template is asked for, as the template is read from the data folder.
    Host::Files::SetDataRoot(std::filesystem::path(RPG_SOURCE_DIR) / "data");
    {
        const auto asset = Host::TemplateRegistry::Get("ui/BlacksmithView");
        ASSERT_TRUE(asset);
        // The checks run on an instantiated copy, so they cover what a screen would actually get
        // from the template.
        Host::GameObject& copy = Host::Instantiate(*asset);
        auto* view = copy.GetComponent<Menus::BlacksmithView>();
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->EnhanceOperationButton && view->ReforgeOperationButton && view->RerollOperationButton &&
                    view->UpgradeRarityOperationButton);
        EXPECT_TRUE(view->EnhanceOperationButton->button && view->EnhanceOperationButton->selectOverlay);
        EXPECT_EQ(view->craftingSound, "Crafting");
        for (Menus::AffixOperationView* tab : {static_cast<Menus::AffixOperationView*>(copy.GetComponentInChildren<Menus::ReforgeView>(true)),
                                               static_cast<Menus::AffixOperationView*>(copy.GetComponentInChildren<Menus::RerollView>(true))}) {
            // Casting a null pointer to the base class keeps it null, so a view missing from the
            // template is caught here.
            ASSERT_TRUE(tab);
            EXPECT_TRUE(tab->operationButton && tab->cannotReforgeText);
            std::vector<ItemRarity> rarities;
            for (const MaterialCost& list : tab->materialCosts) {
                rarities.push_back(list.ItemRarity);
                ASSERT_FALSE(list.MaterialCosts.empty());
                // A fresh list carries no surcharge for kept affixes: the running amount starts
                // out equal to the configured one.
                for (const MaterialCostData& cost : list.MaterialCosts) EXPECT_EQ(cost.RuntimeAmount, cost.Amount);
            }
            // Comparing whole lists also fixes the order and rules out duplicates and an entry for
            // Normal.
            EXPECT_EQ(rarities, (std::vector<ItemRarity>{ItemRarity::Magic, ItemRarity::Rare, ItemRarity::Legendary, ItemRarity::Ancient}));
        }
        // By the check above, the first list is the one for Magic.
        EXPECT_EQ(copy.GetComponentInChildren<Menus::ReforgeView>(true)->materialCosts.front().MaterialCosts.front().MaterialType,
                  MaterialType::Chaos);
    }
    // Runs after the inner block has ended, so the asset held there is released before the engine
    // is cleared.
    Host::Engine::Reset();
}

}  // namespace
