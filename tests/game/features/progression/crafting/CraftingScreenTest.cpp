// The workshop screen on a bare hub: a craft queued only by its own confirmation, the recipe cells'
// states, the rush price fixed per dialog, the remembered sub-tab, the production slots' layouts,
// an order turning claimable by itself, the claim's new preview, and nothing taken when short.

#include "game/features/progression/crafting/CraftingScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "game/data/rows/CostumeRows.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/LootCreators.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/progression/crafting/ConfirmCraftItemDialog.h"
#include "game/features/progression/crafting/CraftingDatabase.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "game/features/shop/store/StoreItemFamilies.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/data/rows/SheetAssetFiles.h"
#include "host/core/Engine.h"
#include "host/io/Files.h"
#include "host/templates/TemplateRegistry.h"
#include "host/prefs/Preferences.h"
#include "host/time/Clock.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include "tests/game/data/rows/SheetTestSupport.h"
#include "tests/game/features/items/ui/SlotTestSupport.h"
#include "tests/game/core/HookStubs.h"

namespace {

using namespace Framework;
using Data::CurrencyType;
using Data::ItemRarity;
using Data::MaterialType;
using Progression::CraftCellPanel;
using Progression::CraftingView;
using Progression::QueueCellState;

// With 30 minutes of production and the fixture's price of 2 gems a minute, a fresh order costs 60
// gems to rush. The cost is always paid in the one material the fixture's bag knows.
std::shared_ptr<CraftingRecipeData> ScreenRecipe(std::string id, std::string job, std::string tag, int level, int energy, int ore) {
    auto row = std::make_shared<CraftingRecipeData>();
    row->Id = std::move(id);
    row->TypeId = std::move(job);
    row->TagKey = std::move(tag);
    row->NameKey = "Set1";
    row->Active = true;
    row->ItemType = Data::ItemType::GreatSword;
    row->Rarity = ItemRarity::Magic;
    row->ItemLevel = 10;
    row->CraftLvl = level;
    row->ActionCost = energy;
    row->GoldPrice = 100;
    row->MinuteProdTime = 30.f;
    row->MaterialsCost = {Data::LootParams(Data::LootType::Material, std::to_string(ore), "Alteration")};
    return row;
}

// When SetUp ends the workshop is already on screen. Tests press the view's own cells, tabs and
// dialogs, then read what the manager, the purse and the recorded service calls hold.
class CraftingScreenTest : public ItemsUiTest::PanelTest {
protected:
    void SetUp() override {
        // The base goes first, as the hub and the root used below come from it.
        PanelTest::SetUp();
        Host::Clock::SetManual(std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 56)));
        lootFactory.AddLootCreator(std::make_shared<MaterialLootCreator>());
        // Each recipe has its part: sword can be made at once, greatsword asks for level 5, pricey
        // costs 50 energy against the 20 at hand, and helm belongs to another job.
        database = std::make_unique<Progression::CraftingDatabase>(
            std::vector{ScreenRecipe("sword", "Weapon", "Sword", 1, 5, 2), ScreenRecipe("greatsword", "Weapon", "Sword", 5, 5, 2),
                        ScreenRecipe("pricey", "Weapon", "Sword", 1, 50, 2), ScreenRecipe("helm", "Armor", "Helm", 1, 5, 2)},
            lootFactory, materials);
        std::vector<std::shared_ptr<CraftingSettingData>> settings;
        for (int level = 1; level <= 10; ++level) {
            auto row = std::make_shared<CraftingSettingData>();
            row->TypeId = "JobExp";
            row->IntValue1 = level;
            row->IntValue2 = 100 * (level - 1);
            settings.push_back(row);
        }
        auto price = std::make_shared<CraftingSettingData>();
        price->TypeId = "GemPriceFinishEarlyPerMinute";
        price->IntValue1 = 2;
        settings.push_back(price);
        manager = std::make_unique<Progression::CraftingManager>(*database, settings, *hub->stats, *hub->ItemFactory, *hub->LootHandler,
                                                                 *hub->RewardsEffectManager, *hub->StoreManager);
        manager->ShowReward = [this](const LootPtr& loot) { granted.push_back(loot); };
        manager->JobExpHandlerTable.at("Weapon")->SetAmount(200, false);  // level 3
        // With Weapon at level 3 the capacity is 50 + 3 + 1 + 1 + 1 = 56, so the 20 energy set
        // next is far from full.
        manager->RefreshEnergyCapacity();
        manager->CraftEnergy.SetEnergy(20);
        materials.AddMaterial(MaterialType::Alteration, 10);
        hub->currencies->SetAmount(CurrencyType::Gold, 1000.f);
        hub->currencies->SetAmount(CurrencyType::Gem, 5000.f);
        // Set before Open, whose Show would otherwise start the tutorial in every test.
        tutorialSave.CompleteCrafting = true;
        Open();
    }
    void TearDown() override {
        // The presenter was built on the manager and the database, and the manager on the
        // database, so they go in this order.
        presenter.reset();
        manager.reset();
        database.reset();
        // The remembered sub-tabs live in the preferences and would otherwise carry over into the
        // next test.
        Host::Preferences::Reset();
        PanelTest::TearDown();
    }
    void Open() {
        Host::Transform& holder = Host::GameObject::CreateWithRect("Workshop", &root->transform()).transform();
        view = &ItemsUiTest::ViewPart<CraftingView>(holder, "CraftingView");
        // Tests address tabs by position: 0 is the production tab, 1 Weapon and 2 Armor. Sub-tabs
        // count from 0 in the same way, so (2, 2) is Boots.
        view->Tabs = std::vector<CraftingView::CraftTab>{{.tabId = "Status"},
                                                         {.tabId = "Weapon", .subTabs = {{"Sword"}, {"Bow"}, {"Orb"}}},
                                                         {.tabId = "Armor", .subTabs = {{"Helm"}, {"Chest"}, {"Boots"}}}};
        StartScene();
        Progression::CraftingScreenServices services;
        services.saveGame = [this] { ++saves; };
        // Both checks read the purse when they are called, so they follow what has been spent
        // since.
        services.hasEnoughGold = [this](float gold) { return Wallet(CurrencyType::Gold) >= gold; };
        services.hasEnoughGem = [this](float gems) { return Wallet(CurrencyType::Gem) >= gems; };
        services.notice = [this](const std::string& text) { notices.push_back(text); };
        // Hands back a real dialog and keeps a pointer to it, so a test can press its button or
        // hide it at a moment of its choosing.
        services.showConfirmCraftItem = [this](const std::string& title, const std::string& description, const std::string&,
                                               const std::string&) {
            auto& dialog = Host::GameObject::Create("Confirm").AddComponent<Progression::ConfirmCraftItemDialog>();
            dialog.titleText = title;
            dialog.descText = description;
            dialogs.push_back(&dialog);
            return &dialog;
        };
        // Nothing is answered here; the newest question waits until the test calls yes().
        services.showYesNo = [this](const std::string&, std::function<void()> onYes) { yes = std::move(onYes); };
        // Calls ready at once, before returning, and passes the fixture's own event, so a test
        // ends the tutorial by invoking tutorialCompleted.
        services.spawnTutorial = [this](const std::string& address, Host::Transform&,
                                        std::function<void(Progression::CraftingScreenServices::Tutorial, Host::MulticastEvent<>&)> ready) {
            spawned.push_back(address);
            Progression::CraftingScreenServices::Tutorial tutorial;
            tutorial.start = [this] { tutorialStep = 0; };
            tutorial.currentStep = [this] { return tutorialStep; };
            tutorial.nextStep = [this] { ++tutorialStep; };
            ready(std::move(tutorial), tutorialCompleted);
        };
        presenter = std::make_shared<Progression::CraftingPresenter>(*scene, holder, *database, *manager, materials, *hub->currencies,
                                                                     *hub->StoreManager, nullptr, &tutorialSave, TestHooks::StubUnsetHooks(std::move(services)));
        scene->AddViewPresenter(presenter);
        presenter->Show();
    }
    int Ore() const {
        MaterialRuntime* ore = nullptr;
        // An unknown material gives -1, which cannot be mistaken for an amount of 0.
        return materials.TryGetMaterialItem(MaterialType::Alteration, ore) ? ore->Amount() : -1;
    }
    // Searches just the cells now listed, so the recipe's tab must be selected first. Look the
    // cell up again after a tab change instead of holding on to the reference.
    Progression::CraftingCell& Cell(const std::string& id) {
        for (auto& cell : view->ScrollView.Cells)
            if (cell.Recipe->Id == id) return cell;
        throw std::out_of_range(id);
    }
    std::vector<QueueCellState> Slots() const {
        std::vector<QueueCellState> states;
        for (const auto& cell : view->QueueCells.value()) states.push_back(cell.State);
        return states;
    }

    LootFactory lootFactory;
    Items::MaterialBag materials{ItemsTest::MaterialRows({{MaterialType::Alteration, {"Alteration"}}})};
    std::unique_ptr<Progression::CraftingDatabase> database;
    std::unique_ptr<Progression::CraftingManager> manager;
    std::shared_ptr<Progression::CraftingPresenter> presenter;
    // Not owned: the view is a component of an object in the scene.
    CraftingView* view = nullptr;
    Save::TutorialSave tutorialSave;
    int saves = 0;
    std::vector<std::string> notices;
    std::vector<Progression::ConfirmCraftItemDialog*> dialogs;
    std::vector<LootPtr> granted;
    std::function<void()> yes;
    std::vector<std::string> spawned;
    // Stays -1 until the tutorial is started, which sets it to 0.
    int tutorialStep = -1;
    Host::MulticastEvent<> tutorialCompleted;
};

TEST_F(CraftingScreenTest, TheFirstVisitsTutorialAdvancesOnTabChangesAtItsStepsAndFillsTheEnergyAtItsEnd) {
    EXPECT_TRUE(spawned.empty());  // done before: nothing spawned
    // Hiding and showing again with the flag cleared makes the next Show a first visit.
    presenter->Hide();
    tutorialSave.CompleteCrafting = false;
    presenter->Show();
    ASSERT_EQ(spawned, std::vector<std::string>{"Tutorial_Crafting"});
    EXPECT_EQ(view->CurrentTab, 1);
    // The tutorial opens Weapon on its third sub-tab, not on the first as the end of the tutorial
    // does.
    EXPECT_EQ(view->CurrentSubTab, 2);
    EXPECT_EQ(tutorialStep, 0);
    view->PressTab(0);  // step 0 goes on; steps 1 to 4 stay
    EXPECT_EQ(tutorialStep, 1);
    view->PressTab(1);
    EXPECT_EQ(tutorialStep, 1);
    // Set by hand to reach the other step at which a tab change moves the tutorial on.
    tutorialStep = 5;
    view->PressTab(2);
    EXPECT_EQ(tutorialStep, 6);
    tutorialCompleted.Invoke();
    EXPECT_TRUE(tutorialSave.CompleteCrafting);
    // The energy goes from 20 to the full 56.
    EXPECT_EQ(manager->CraftEnergy.CurrentEnergy(), manager->CraftEnergy.Capacity());
    EXPECT_EQ(view->CurrentTab, 1);
    EXPECT_EQ(view->CurrentSubTab, 0);
    tutorialStep = 5;
    view->PressTab(0);  // over: tab changes no longer reach it
    EXPECT_EQ(tutorialStep, 5);
}

TEST_F(CraftingScreenTest, ACancelledConfirmationThenAnotherQueuesOnlyTheSecondOnce) {
    view->SelectTab(1, 0);
    Cell("sword").OnClickProduce();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->titleText, "CRAFTING");
    dialogs[0]->Hide();  // cancelled: nothing taken
    EXPECT_TRUE(manager->CraftingQueue.empty());
    EXPECT_EQ(Ore(), 10);
    view->SelectTab(2, 0);
    Cell("helm").OnClickProduce();
    ASSERT_EQ(dialogs.size(), 2u);
    dialogs[1]->OnClickOk();
    dialogs[1]->OnClickOk();  // a second press while it hides pays nothing more
    // One order from two dialogs: had the cancelled one left its action behind, the sword would
    // have been queued along with the helm.
    ASSERT_EQ(manager->CraftingQueue.size(), 1u);
    EXPECT_EQ(manager->CraftingQueue[0].Id, std::string("helm"));
    // One payment in each currency: 10 - 2 ore, 1000 - 100 gold, 20 - 5 energy.
    EXPECT_EQ(Ore(), 8);
    EXPECT_FLOAT_EQ(Wallet(CurrencyType::Gold), 900.f);
    EXPECT_EQ(manager->CraftEnergy.CurrentEnergy(), 15);
    EXPECT_EQ(view->CurrentTab, 0);  // the production tab
    EXPECT_EQ(saves, 1);
}

TEST_F(CraftingScreenTest, RecipeCellsShowTheLevelRequirementOrWhatIsShort) {
    view->SelectTab(1, 0);
    const auto& high = Cell("greatsword");
    // A level that is too low has a panel of its own and turns the background red; a mere
    // shortage, as with pricey below, does neither.
    EXPECT_EQ(high.Panel, CraftCellPanel::LevelRequirement);
    EXPECT_EQ(high.LevelRequirementText, "Need Level 5");
    EXPECT_TRUE(high.RedBackground);
    const auto& pricey = Cell("pricey");
    EXPECT_EQ(pricey.Panel, CraftCellPanel::CannotProduce);
    // Just the cost that cannot be met is coloured. The ore, 10 held and 2 needed, stays plain.
    EXPECT_EQ(pricey.EnergyCostText, "<color=#CC3031>50</color>");
    EXPECT_FALSE(pricey.RedBackground);
    EXPECT_EQ(pricey.Materials.at(0).Text, "10/2");
    const auto& sword = Cell("sword");
    EXPECT_EQ(sword.Panel, CraftCellPanel::CanProduce);
    EXPECT_EQ(sword.EnergyCostText, "5");
    EXPECT_FALSE(sword.ExpTextShown);
    EXPECT_EQ(view->JobNameText.value(), "Weapon Lvl 3");
    // Total experience against the start of the next level, not the progress within level 3, which
    // would read 0/100.
    EXPECT_EQ(view->JobExpText.value(), "200/300");
    // Short energy: the notice, no dialog.
    Cell("pricey").OnClickProduce();
    EXPECT_TRUE(dialogs.empty());
    ASSERT_EQ(notices.size(), 1u);
}

TEST_F(CraftingScreenTest, ProducingShortOfMaterialOrLevelTakesNothing) {
    view->SelectTab(1, 0);
    // The cell on screen still offers production, so pressing it has to check the bag again
    // instead of trusting what was drawn.
    materials.SetMaterialAmount(MaterialType::Alteration, 1);
    Cell("sword").OnClickProduce();  // a cell drawn before the materials went
    Cell("greatsword").OnClickProduce();
    EXPECT_TRUE(dialogs.empty());
    // One notice for the missing ore and one for the level; both refusals come before any dialog
    // opens.
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_TRUE(manager->CraftingQueue.empty());
    EXPECT_FLOAT_EQ(Wallet(CurrencyType::Gold), 1000.f);
    EXPECT_EQ(manager->CraftEnergy.CurrentEnergy(), 20);
}

TEST_F(CraftingScreenTest, TheRushPriceShownIsThePriceTakenAndTheClaimIsPreviewedNext) {
    manager->QueueCraftItem("sword");
    view->SelectTab(0, 0);
    // The price is fixed when the dialog opens: 30 minutes at 2 gems make 60.
    presenter->ShowConfirmBuyRushItem(0);
    ASSERT_EQ(dialogs.size(), 1u);
    Host::Clock::Advance(std::chrono::minutes(20));  // the dialog stays open meanwhile
    dialogs[0]->OnClickOk();
    // Ten minutes are left by now, so a price worked out at the press would be 20. The 60 that
    // were shown are taken.
    EXPECT_FLOAT_EQ(Wallet(CurrencyType::Gem), 5000.f - 60.f);
    // Paying also claims: the order leaves the queue and its loot is granted without a second
    // press.
    EXPECT_TRUE(manager->CraftingQueue.empty());
    ASSERT_EQ(granted.size(), 1u);
    // The recipe's cell now previews the loot just granted.
    view->SelectTab(1, 0);
    EXPECT_EQ(Cell("sword").IconLoot, granted[0]);
}

TEST_F(CraftingScreenTest, AJobTabReopensOnItsLastSubTabAsStoredInThePreferences) {
    view->SelectTab(2, 2);
    // The key is "SubTab" followed by the tab's id.
    EXPECT_EQ(Host::Preferences::GetInt("SubTabArmor"), 2);
    view->SelectTab(1, 0);
    view->PressTab(2);  // through its tab button: the remembered sub-tab
    EXPECT_EQ(view->CurrentSubTab, 2);
    view->SelectTab(2, 1);  // an explicit sub-tab wins
    EXPECT_EQ(view->CurrentSubTab, 1);
    // What an earlier run stored is what the tab opens on.
    view->SelectTab(0, 0);
    // Written behind the view's back while another tab is open. Pressing the tab must read the
    // stored value and not reuse the 1 chosen a moment ago.
    Host::Preferences::SetInt("SubTabArmor", 2);
    view->PressTab(2);
    EXPECT_EQ(view->CurrentSubTab, 2);
}

TEST_F(CraftingScreenTest, SlotsFollowTheOwnedQueuesAndUnlockingTheSecondFreesSlotOne) {
    view->SelectTab(0, 0);
    using S = QueueCellState;
    // Five slots are always drawn; those beyond the owned queues show as locked.
    EXPECT_EQ(Slots(), (std::vector<S>{S::Idle, S::Locked, S::Locked, S::Locked, S::Locked}));
    view->QueueCells.value()[1].OnUnlock();
    // Unlocking asks first, and the purchase waits for the answer.
    ASSERT_TRUE(yes);
    yes();
    // The second queue costs 1000 of the 5000 gems.
    EXPECT_FLOAT_EQ(Wallet(CurrencyType::Gem), 4000.f);
    EXPECT_EQ(Slots(), (std::vector<S>{S::Idle, S::Idle, S::Locked, S::Locked, S::Locked}));
}

TEST_F(CraftingScreenTest, OneBoughtQueueWithoutTheSecondLocksSlotFourForTheSecond) {
    hub->StoreManager->TakeItem<Shop::OwnedCraftingQueueStoreItem>();
    int secondUnlocks = 0;
    view->SelectTab(0, 0);
    using S = QueueCellState;
    // Two places, the free one and the bought one, fill the slots from the front, so the second
    // queue is offered on the last slot instead of slot 1.
    EXPECT_EQ(Slots(), (std::vector<S>{S::Idle, S::Idle, S::Locked, S::Locked, S::Locked}));
    view->QueueCells.value()[4].OnUnlock();
    yes();
    // Asks the store itself, which shows that the last slot sold the second queue and not one more
    // ordinary queue.
    secondUnlocks += hub->StoreManager->GetStoreItem<Shop::OwnedSecondCraftingQueueStoreItem>()->Owned();
    EXPECT_EQ(secondUnlocks, 1);
}

TEST_F(CraftingScreenTest, ARunningOrderTurnsClaimableOnItsOwnWhenDue) {
    manager->QueueCraftItem("sword");
    view->SelectTab(0, 0);
    auto& slot = view->QueueCells.value()[0];
    ASSERT_EQ(slot.State, QueueCellState::Progress);
    EXPECT_TRUE(slot.FinishNowShown);
    EXPECT_FALSE(slot.ClaimShown);
    EXPECT_EQ(slot.ProgressText, "30m ");
    Host::Clock::Advance(std::chrono::minutes(10));
    // Stands in for a frame: the running slot reads the clock again by itself, with no help from
    // the presenter.
    view->Update();
    EXPECT_EQ(slot.ProgressText, "20m ");
    // 10 of 30 minutes have passed; the bar measures time spent, not time left.
    EXPECT_FLOAT_EQ(slot.ProgressValue / slot.ProgressMax, 1.f / 3.f);
    // 31 minutes in total, because an order at exactly 30 is not yet done.
    Host::Clock::Advance(std::chrono::minutes(21));
    view->Update();
    EXPECT_TRUE(slot.ClaimShown);
    EXPECT_FALSE(slot.FinishNowShown);
    EXPECT_EQ(slot.TimeText, slot.DoneText);
    // Idle slots are left alone.
    EXPECT_FALSE(view->QueueCells.value()[1].ClaimShown);
    slot.OnClaim();
    EXPECT_TRUE(manager->CraftingQueue.empty());
    // Fetched again from the view, since the claim has changed what the slots show.
    EXPECT_EQ(view->QueueCells.value()[0].State, QueueCellState::Idle);
}

// The shipped view: the production tab first, then a tab per job with a button and its images, and
// a sub-tab for every (job, tag) of the built-in recipes that are on, none without a recipe.
TEST(CraftingTemplateTest, TheBuiltInViewHasATabForEveryJobAndASubTabForEveryRecipeTag) {
    // No fixture stands behind this test, so it clears the engine itself, before and after.
    Host::Engine::Reset();
    Host::Files::SetDataRoot(std::filesystem::path(RPG_SOURCE_DIR) / "data");
    {
        // The inner block releases the sheets and the template before the engine is reset at the
        // end.
        std::set<std::pair<std::string, std::string>> recipeTags;
        for (auto& asset : ReadSheetAssets(RowsTest::SheetsDir())) {
            if (asset.SheetName != "Core") continue;
            ASSERT_TRUE(asset.Init(RowsTest::MakeSerializer()));
            for (const auto& recipe : asset.GetSheet<CraftingRecipeData>())
                if (recipe->Active) recipeTags.emplace(recipe->TypeId, recipe->TagKey);
        }
        // Stops here if no active recipe was read, so that missing data is not taken for a fault
        // of the view.
        ASSERT_FALSE(recipeTags.empty());

        const auto asset = Host::TemplateRegistry::Get("ui/CraftingView");
        ASSERT_TRUE(asset);
        auto* view = Host::Instantiate(*asset).GetComponent<CraftingView>();
        ASSERT_TRUE(view);
        // Called by hand, as no scene is started here to do it.
        view->Initialize();
        const auto& tabs = view->Tabs.value();
        // The production tab and the four jobs.
        ASSERT_EQ(tabs.size(), 5u);
        EXPECT_EQ(tabs[0].tabId, CraftingView::kStatusTab);
        EXPECT_TRUE(tabs[0].subTabs.empty());
        EXPECT_GE(tabs[1].subTabs.size(), 3u);
        std::set<std::pair<std::string, std::string>> shown;
        for (const auto& tab : tabs) {
            EXPECT_TRUE(tab.button && tab.labelText && tab.highlightImage && tab.jobIcon) << tab.tabId;
            for (const auto& sub : tab.subTabs) shown.emplace(tab.tabId, sub.SubTabId);
        }
        // Comparing the sets tests both directions: a tag without a sub-tab fails, and so does a
        // sub-tab without an active recipe. Recipes that share a job and tag count once.
        EXPECT_EQ(shown, recipeTags);
        EXPECT_TRUE(view->inProductionCanvas && view->recipeListCanvas && view->productionPlusButton && view->subTabTemplate);

        view->PressTab(1);
        EXPECT_TRUE(view->subTabRow->activeSelf());
        EXPECT_EQ(view->SubTabButtons.size(), tabs[1].subTabs.size());
        // The open tab's button cannot be pressed again.
        EXPECT_FALSE(tabs[1].button->interactable());
        view->PressTab(0);
        // The production tab has no sub-tabs, so the row goes away with them.
        EXPECT_FALSE(view->subTabRow->activeSelf());
    }
    Host::Engine::Reset();
}

}  // namespace
