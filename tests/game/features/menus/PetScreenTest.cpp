// The pet screen: the list's order, selection and equipping, the summed bonus, the panel's texts
// and the save on close.

#include "game/features/menus/PetScreen.h"

#include <gtest/gtest.h>

#include "framework/pooling/PoolManager.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/Affixes.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"
#include "host/ui/Selectable.h"
#include "tests/game/features/items/ui/SlotTestSupport.h"
#include "tests/game/features/progression/PetTestSupport.h"

namespace {

using namespace Framework;
using Data::ItemRarity;
using ItemsUiTest::Part;
using ItemsUiTest::ViewPart;

// Runs the pet screen against a real pet manager and hand-built views, with no assets loaded.
// SetUp wires the views, then creates the main and bonus tabs for real and puts probes in place of
// the working tabs. A test first gives the manager pets through Own(), then shows the screen and
// calls the click handlers directly. Results are read from the presenters, from the view parts and
// from the saves counter.
class PetMenuController : public Host::Behaviour {};

// The working tabs have tests of their own (PetTabsTest); here only the root's routing counts.
class PetTabProbe : public Tallowpine::UI::BaseViewPresenterOf<PetPresenter> {
public:
    using BaseViewPresenterOf::BaseViewPresenterOf;

protected:
    // Left empty so that a probe needs no view parts. This is also why several probes can share
    // one bare tab root; the tests read nothing from them but IsShowing.
    void AddViews() override {}
    void AddChildren() override {}
};

// Builds the item that carries a pet's affixes, in the order given, which the panel and bonus
// checks rely on. The item itself is always Normal; the pet's rarity is passed separately in
// Own(). Each pair is an affix id and its flat value.
Items::ItemPtr PetScreenItem(const std::vector<std::pair<std::string, float>>& affixes) {
    auto item = Items::EquipableItem::Create(Data::ItemType::Pet, Data::SlotType::Pet, "PetIcon", "pet", nullptr, "", "Pet", 1, 1, 1,
                                             ItemRarity::Normal, {}, 0.f, 0.f, 0, Data::CharacterType::All);
    for (const auto& [id, value] : affixes)
        item->AddPrimaryAffix(Items::StatAffix::Create(id, id, "Desc_" + id, "Damage", Items::ModType::Flat, value));
    return item;
}

class PetScreenTest : public ::testing::Test {
protected:
    // The order matters in places: the service locator must exist before the texts are registered,
    // and the views must be filled before the presenters that receive their roots are created.
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        Host::GameObject::Create("Services").AddComponent<ServiceLocator>();
        // The table is empty, so no test here depends on a translation.
        ServiceLocator::RegisterLocalizationManager(texts);
        for (const char* id : {"Cat", "Owl", "Fox"}) database.AddPetData(PetTest::PetRow(id));
        // Just these three rarities, and the three ids above, have rows. A test that uses another
        // pet or rarity has to add its row here first.
        for (ItemRarity rarity : {ItemRarity::Normal, ItemRarity::Rare, ItemRarity::Ancient})
            database.AddPetRarity(rarity, PetTest::RarityRow(rarity, 1, 50, 1.5f));

        root = &Host::GameObject::CreateWithRect("MenuUI");
        root->AddComponent<Host::UI::Canvas>();
        menu = &root->AddComponent<Menus::MenuScenePresenter>();
        Host::Transform& r = root->transform();
        petView = &ViewPart<PetView>(r, "PetView");
        petView->levelUpButton = &Part<Host::UI::Button>(petView->transform(), "LevelUp");
        petView->overlay = &Host::GameObject::CreateWithRect("Overlay", &petView->transform());
        Host::Transform& mainRoot = Host::GameObject::CreateWithRect("Main", &r).transform();
        mainView = &ViewPart<PetMainView>(mainRoot, "PetMainView");
        Host::Transform& m = mainView->transform();
        mainView->noPetText = &Host::GameObject::CreateWithRect("NoPet", &m);
        mainView->rightPanel = &Host::GameObject::CreateWithRect("Right", &m);
        mainView->slotRoot = &Host::GameObject::CreateWithRect("Slots", &m).transform();
        mainView->equipButton = &Part<Host::UI::Button>(m, "Equip");
        mainView->playerBonusButton = &Part<Host::UI::Button>(m, "Bonus");
        mainView->closePlayerBonusButton = &Part<Host::UI::Button>(m, "CloseBonus");
        // Made outside the menu's tree, since it is a template to copy from and not a slot on the
        // screen.
        slotTemplate = &Host::GameObject::CreateWithRect("PetSlot");
        auto& slot = slotTemplate->AddComponent<PetSlot>();
        slot.equippedMarker = &Host::GameObject::CreateWithRect("Equipped", &slotTemplate->transform());
        slot.selectImage = &Part<Host::UI::Image>(slotTemplate->transform(), "Select");
        slot.frameImage = &Part<Host::UI::Image>(slotTemplate->transform(), "Frame");
        mainView->petSlotTemplate = slotTemplate;
        auto& panel = Part<PetInfoPanel>(m, "Panel");
        panel.nameText = &Part<Host::UI::Text>(panel.transform(), "Name");
        panel.attackTimeText = &Part<Host::UI::RichText>(panel.transform(), "Attack");
        panel.equippedMarker = &Host::GameObject::CreateWithRect("Equipped", &panel.transform());
        panel.primaryAffixRoot = &Host::GameObject::CreateWithRect("Affixes", &panel.transform()).transform();
        // One row template serves both the info panel and the bonus view below, so it has to be
        // created before either of them is given it.
        rowTemplate = &Host::GameObject::CreateWithRect("AffixRow");
        rowTemplate->AddComponent<ItemAffixView>()._affixText = &rowTemplate->AddComponent<Host::UI::RichText>();
        panel.affixRowTemplate = rowTemplate;
        mainView->infoPanel = &panel;
        Host::Transform& bonusRoot = Host::GameObject::CreateWithRect("Bonus", &r).transform();
        bonusView = &ViewPart<PetBonusView>(bonusRoot, "PetBonusView");
        bonusView->statRowTemplate = rowTemplate;
        bonusView->statRoot = &Host::GameObject::CreateWithRect("Stats", &bonusView->transform()).transform();
        Host::Transform& tabRoot = Host::GameObject::CreateWithRect("Tabs", &r).transform();

        menu->Initialize(root->AddComponent<PetMenuController>());
        // The top bar is registered with the menu before the screen is. The tests reach it through
        // this pointer to see what showing the screen did to it.
        topBar = std::make_shared<Menus::TopBarPresenter>(*menu, r);
        menu->AddViewPresenter(topBar);
        main = std::make_shared<PetMainPresenter>(*menu, mainRoot, manager, icons);
        bonus = std::make_shared<PetBonusPresenter>(*menu, bonusRoot, manager);
        // Level-up and feeding get a named probe each, so a test can tell which of them is open.
        // The other two tabs are only needed to complete the constructor call and are not kept.
        levelUp = std::make_shared<PetTabProbe>(*menu, tabRoot);
        feeding = std::make_shared<PetTabProbe>(*menu, tabRoot);
        screen = std::make_shared<PetPresenter>(*menu, r, main, levelUp, feeding, std::make_shared<PetTabProbe>(*menu, tabRoot),
                                                std::make_shared<PetTabProbe>(*menu, tabRoot), bonus);
        // Replaces the real save with a counter.
        screen->SaveGame = [this] { ++saves; };
        menu->AddViewPresenter(screen);
    }
    // The fixture gives up its shares of the screen and of the two real tabs while the scene
    // objects still exist, and only then is the engine reset.
    void TearDown() override {
        screen.reset();
        main.reset();
        bonus.reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // Loads the pet into the manager and looks it up again to return it. The result is a shared
    // pointer, so a caller that keeps it also keeps the pet alive; one that ignores it leaves the
    // manager's share. If the lookup finds nothing, the result is null.
    PetPtr Own(const std::string& id, ItemRarity rarity, const std::vector<std::pair<std::string, float>>& affixes = {}) {
        manager.LoadPet(id, rarity, 0.f, PetScreenItem(affixes));
        PetPtr pet;
        manager.TryFindPetRuntime(id, pet);
        return pet;
    }
    std::vector<ItemRarity> ListedRarities() const {
        std::vector<ItemRarity> rarities;
        // A slot refers to its pet weakly and the lock is not checked here, so call this only
        // while every listed pet is still owned.
        for (const auto& slot : main->Slots()) rarities.push_back(slot->Pet.lock()->Rarity());
        return rarities;
    }
    // An unset handle counts as not shown. Only the object's own flag is read: a button can count
    // as shown here although its parent panel is hidden.
    static bool Shown(const Host::Handle<Host::GameObject>& go) { return go && go->activeSelf(); }
    static bool Shown(const Host::Handle<Host::UI::Button>& b) { return b && b->gameObject().activeSelf(); }

    std::shared_ptr<ItemsTest::TableTexts> texts = std::make_shared<ItemsTest::TableTexts>(std::map<std::string, std::string, std::less<>>{});
    ItemsUiTest::NamedSlotIcons icons;
    // Must stay above manager, because members are initialised in declaration order and the
    // manager is constructed from it.
    Progression::PetDatabase database{PetTest::PetExpRows()};
    PetManager manager{database};
    Host::GameObject* root = nullptr;
    Host::GameObject* slotTemplate = nullptr;
    Host::GameObject* rowTemplate = nullptr;
    Menus::MenuScenePresenter* menu = nullptr;
    PetView* petView = nullptr;
    PetMainView* mainView = nullptr;
    PetBonusView* bonusView = nullptr;
    std::shared_ptr<Menus::TopBarPresenter> topBar;
    std::shared_ptr<PetMainPresenter> main;
    std::shared_ptr<PetBonusPresenter> bonus;
    std::shared_ptr<PetTabProbe> levelUp;
    std::shared_ptr<PetTabProbe> feeding;
    std::shared_ptr<PetPresenter> screen;
    int saves = 0;
};

TEST_F(PetScreenTest, PetsAreListedRarestFirstAndWithNoneEquippedTheFirstIsSelected) {
    // The pets are added as Rare, Ancient, Normal, which is neither rising nor falling, so the
    // expected order can only come from sorting.
    Own("Cat", ItemRarity::Rare);
    Own("Owl", ItemRarity::Ancient);
    Own("Fox", ItemRarity::Normal);
    screen->Show();
    EXPECT_EQ(ListedRarities(), (std::vector<ItemRarity>{ItemRarity::Ancient, ItemRarity::Rare, ItemRarity::Normal}));
    // The scene order has to follow the list too, as the sibling index decides where a slot is
    // drawn.
    EXPECT_EQ(main->Slots()[0]->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(main->EquippedSlot(), nullptr);
    EXPECT_EQ(main->CurrentSlot(), main->Slots()[0].get());
    EXPECT_EQ(screen->CurrentSelectPet()->Id(), "Owl");
    for (const auto& slot : main->Slots()) EXPECT_FALSE(Shown(slot->equippedMarker));
    EXPECT_TRUE(Shown(mainView->equipButton));
    EXPECT_EQ(mainView->infoPanel->nameText->text(), "Owl");
    EXPECT_FALSE(Shown(mainView->noPetText));
    EXPECT_TRUE(topBar->BackControlShown);
    EXPECT_FALSE(topBar->BackBackgroundShown || topBar->BackBlur);
    EXPECT_FALSE(menu->PlayerGraphicShown);
}

TEST_F(PetScreenTest, EquippingMarksTheSlotAndTheBonusSumsTheOthersAtAThird) {
    Own("Cat", ItemRarity::Rare, {{"A", 10.f}});
    PetPtr owl = Own("Owl", ItemRarity::Normal, {{"A", 10.f}, {"B", 5.f}});
    // Equipped before the screen is shown, so Show itself has to find the pet and mark its slot.
    manager.EquipPet(owl);
    screen->Show();
    ASSERT_NE(main->EquippedSlot(), nullptr);
    EXPECT_EQ(main->EquippedSlot()->Pet.lock(), owl);
    // The Normal owl is listed after the Rare cat, in slot 1. Falling back to the first slot would
    // therefore fail this check.
    EXPECT_EQ(main->CurrentSlot(), main->EquippedSlot());  // the equipped pet is selected
    EXPECT_FALSE(Shown(mainView->equipButton));
    EXPECT_TRUE(Shown(mainView->infoPanel->equippedMarker));
    ASSERT_EQ(mainView->infoPanel->AffixRows().size(), 2u);
    EXPECT_EQ(mainView->infoPanel->AffixRows()[1]->_affixText->text(), owl->Item()->PrimaryAffixes()[1]->AffixDescription());

    main->OnClickPlayerBonus();
    EXPECT_TRUE(bonus->IsShowing());
    EXPECT_TRUE(Shown(petView->overlay));
    ASSERT_EQ(bonus->Groups().size(), 2u);
    EXPECT_EQ(bonus->Groups()[0].Id, "A");
    // The equipped pet counts in full and the others at 0.3. For A that is the owl's 10 plus 0.3 x
    // 10 from the cat, which makes 13. Only the owl has B, so it stays at 5.
    EXPECT_FLOAT_EQ(bonus->Groups()[0].Value, 13.f);
    EXPECT_FLOAT_EQ(bonus->Groups()[1].Value, 5.f);
    EXPECT_EQ(bonus->Rows().size(), 2u);

    main->OnClickSlot(*main->Slots()[0]);  // the Rare cat
    // A click on a slot selects the pet without equipping it, so the equip button comes back for
    // the cat.
    EXPECT_TRUE(Shown(mainView->equipButton));
    main->OnClickEquip();
    EXPECT_EQ(manager.CurrentEquipPet->Id(), "Cat");
    // Equipping does not reorder the list: the cat is still slot 0 and the owl slot 1.
    EXPECT_EQ(main->EquippedSlot(), main->Slots()[0].get());
    EXPECT_FALSE(Shown(main->Slots()[1]->equippedMarker));
    // A stays at 13 because both pets carry 10 of it, so this line alone would not notice a stale
    // sum. B shows the change: it now comes from an unequipped owl, 0.3 x 5 = 1.5.
    EXPECT_FLOAT_EQ(bonus->Groups()[0].Value, 13.f);
    EXPECT_FLOAT_EQ(bonus->Groups()[1].Value, 1.5f);  // the bonus tab follows while shown

    main->OnClosePlayerBonus();
    EXPECT_FALSE(bonus->IsShowing());
    EXPECT_TRUE(Shown(mainView->playerBonusButton));
    EXPECT_FALSE(Shown(mainView->closePlayerBonusButton));
    // The overlay was raised when the bonus tab opened and must go down with it, or it would stay
    // over the main tab.
    EXPECT_FALSE(Shown(petView->overlay));
}

TEST_F(PetScreenTest, WithNoPetTheScreenSaysSoAndTheTabButtonsDoNothing) {
    screen->Show();
    EXPECT_TRUE(Shown(mainView->noPetText));
    EXPECT_FALSE(Shown(mainView->rightPanel));
    EXPECT_EQ(screen->CurrentSelectPet(), nullptr);
    // There is no pet to level up here, so the handler has to stop before it swaps any tab.
    screen->OnClickLevelUp();
    EXPECT_TRUE(main->IsShowing());
    EXPECT_FALSE(levelUp->IsShowing());
}

TEST_F(PetScreenTest, APetLetGoWhileSelectedLeavesNothingSelectedAndTheTabsClosed) {
    // The returned pointer is dropped on purpose. Holding it would keep the pet alive and defeat
    // the test.
    Own("Owl", ItemRarity::Ancient);
    screen->Show();
    ASSERT_EQ(screen->CurrentSelectPet()->Id(), "Owl");
    manager.RemovePet("Owl");  // the manager held the only share: the pet is freed
    // Nothing tells the screen about the removal in between, so the selection has to notice by
    // itself that the pet is gone and give null, not a stale pointer.
    EXPECT_EQ(screen->CurrentSelectPet(), nullptr);
    screen->OnClickLevelUp();
    EXPECT_TRUE(main->IsShowing());
    EXPECT_FALSE(levelUp->IsShowing());
}

TEST_F(PetScreenTest, TheLevelUpButtonSwapsTheMainTabForTheLevelAndFeedingTabsAndClosingSavesOnce) {
    Own("Cat", ItemRarity::Rare);
    screen->Show();
    // The time matches the 1.5 that SetUp gives each rarity row. The colour tags are part of the
    // compared text.
    EXPECT_EQ(mainView->infoPanel->attackTimeText->text(), "AttackSpeed: <color=#36EE57>1.5s</color>");
    screen->OnClickLevelUp();
    EXPECT_FALSE(main->IsShowing());
    EXPECT_TRUE(levelUp->IsShowing());
    EXPECT_TRUE(feeding->IsShowing());
    // Closed from the level-up tab, not from the main one. The counter runs from the start of the
    // test, so the total of 1 covers the tab swap as well.
    screen->Hide();
    EXPECT_EQ(saves, 1);
}

}  // namespace
