// The menu's shortcuts on the built-in data and the shipped layouts through the game's own boot,
// by touches: the world map covers the home page with the top bar's back control and its title,
// checks its red dots each time it opens, offers the ad gifts for more auto-fight, and its back
// control leads home again; the pet screen shows the pet's skill icon and its shop button opens the
// shop's pets; the weapon mastery screen opens the first time with its walk over it, and once the
// walk is done it shows and takes taps, its charge entry opening the charge book with its walk.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "framework/ui/NotifiableScenelet.h"
#include "game/core/GameModeManager.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/sheets/RSDConverterStagehostAOT.h"
#include "game/features/items/BoosterWidgets.h"
#include "game/features/items/Boosters.h"
#include "game/features/items/Loot.h"
#include "game/features/menus/ChargeMasteryPresenter.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MainView.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/PetScreen.h"
#include "game/features/menus/PetTabs.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/menus/WeaponMasteryPresenter.h"
#include "game/features/menus/WeaponMasteryTutorialPresenter.h"
#include "game/features/menus/adventure/FeatureTutorials.h"
#include "game/features/menus/adventure/MapSelectionPresenter.h"
#include "game/features/menus/adventure/StageDetailPresenter.h"
#include "game/features/progression/Pets.h"
#include "game/features/shop/AdsRewardsDialog.h"
#include "game/features/shop/offers/PackageModalController.h"
#include "game/features/shop/offers/PackagePopups.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "game/features/stages/WeaponMasteryTutorialView.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/save/SaveContracts.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/input/Input.h"
#include "host/ui/Canvas.h"
#include "host/ui/Pointer.h"
#include "tests/game/hub/RoadKit.h"

namespace {

using namespace Framework;
using BootTest::kRoadFrame;
using BootTest::BootReturningPlayer;
using BootTest::StepUntil;
using BootTest::Tap;

class MenuShortcutsRoadTest : public BootTest::RoadFixture {
protected:
    static Menus::TopBarView& Bar() { return *Host::FindObjectOfType<Menus::TopBarView>(); }
    static bool BackControlShown() {
        return Bar()._backButton && Bar()._backButton->gameObject().activeInHierarchy();
    }
    // A returning player who owns the pet `id` and has the pet screen open, waiting at tap-to-play.
    static GameSceneManager* BootWithPet(const std::string& id) {
        GameSceneManager* hub = BootTest::BootToTapToPlay();
        const Progression::PetData* row = nullptr;
        if (!hub || !hub->PetDatabase->TryGetPetData(id, row) || !hub->PetManager->AddNewPet(*row))
            return nullptr;
        BootTest::FirstWalksDone(*hub);
        hub->GameModeManager->GetGameMode(GameMode::Pet)->SetUnlock(true);
        return BootTest::TapToMainPage() ? hub : nullptr;
    }
    // Drawn and open to touches, not merely marked showing by its presenter.
    static bool OnScreen(Tallowpine::UI::BaseView* view) {
        const auto* group = view ? view->GetComponent<Host::UI::CanvasGroup>() : nullptr;
        return view && view->Canvas() && view->Canvas()->enabled() && (!group || group->blocksRaycasts);
    }
    static bool RedDot(const Host::Handle<Host::UI::Button>& link) {
        auto* badge = link ? link->gameObject().GetComponent<Tallowpine::UI::NotifiableScenelet>() : nullptr;
        return badge && badge->IsNotify();
    }
};

TEST_F(MenuShortcutsRoadTest, TheWorldMapHasTheBarsBackControlAndTitleFreshRedDotsAndTheAdGiftsForAutoFight) {
    GameSceneManager* hub = BootReturningPlayer();
    ASSERT_NE(hub, nullptr);
    Menus::MenuScenePresenter* menu = BootTest::MenuPresenter();
    ASSERT_NE(Host::FindObjectOfType<Menus::TopBarView>(), nullptr);
    EXPECT_FALSE(BackControlShown());
    const auto openMap = [&] {
        Tap(menu->MainMenu()->View()->_adventureButton->_button.get());
        return StepUntil([&] { return menu->MapSelection() && menu->MapSelection()->IsShowing(); });
    };

    // ---- the map over the home page: the back control, the title, no hero figure or home
    ASSERT_TRUE(openMap());
    std::shared_ptr<MapSelectionPresenter> map = menu->MapSelection();
    MapSelectionView& mapView = *map->MapView();
    EXPECT_TRUE(BackControlShown());
    ASSERT_TRUE(Bar()._viewNameText);
    EXPECT_EQ(Bar()._viewNameText->text(), "WORLD MAP");
    EXPECT_FALSE(menu->HomeBackgroundShown);
    EXPECT_FALSE(menu->PlayerGraphicShown);
    EXPECT_FALSE(RedDot(mapView.inventoryButton));

    // A helm handed over while the map is open: its link's dot waits for the next showing.
    const LootPtr helm =
        hub->LootFactory->CreateLoot(Data::RSDConverterStagehostAOT::ParseLootParams("Item;1;1;Normal;Helm"));
    ASSERT_TRUE(helm && hub->LootHandler->HandleLoot(*helm));
    ASSERT_TRUE(hub->PlayerData->EquipmentBag.HasNewItem());

    // ---- stage 1-1's auto-fight booster: "more" offers the ad gifts
    Tap(mapView.stageSlots[0]->button.get());
    const std::shared_ptr<StageDetailPresenter>& detail = map->StageDetail();
    ASSERT_TRUE(StepUntil([&] { return detail->IsShowing() && !detail->BoosterButtons().empty(); }));
    BoosterButton* autoFight = nullptr;
    for (const auto& button : detail->BoosterButtons())
        if (button && button->BoosterRuntime.get() && button->BoosterRuntime->Id == "AutoFight")
            autoFight = button.get();
    ASSERT_NE(autoFight, nullptr);
    ASSERT_EQ(Host::FindObjectOfType<AdsRewardsDialog>(), nullptr);
    Tap(autoFight->addMoreButton.get());
    AdsRewardsDialog* gifts = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        gifts = Host::FindObjectOfType<AdsRewardsDialog>();
        return gifts && gifts->gameObject().activeInHierarchy();
    }));
    EXPECT_TRUE(detail->IsShowing());
    ASSERT_TRUE(gifts->view && gifts->view->closeButton);
    Tap(gifts->view->closeButton.get());
    const Host::Handle<AdsRewardsDialog> closing(gifts);
    ASSERT_TRUE(StepUntil([&] { return !closing || !closing->gameObject().activeInHierarchy(); }));
    Tap(detail->View()->closeButton.get());
    ASSERT_FALSE(detail->IsShowing());

    // ---- the bar's back control leads home, where it is gone again
    Tap(Bar()._backButton.get());
    ASSERT_TRUE(StepUntil(BootTest::MainPageShowing));
    EXPECT_FALSE(map->IsShowing());
    EXPECT_FALSE(BackControlShown());
    EXPECT_TRUE(menu->HomeBackgroundShown);

    // ---- the map shown again checks its dots: the new helm's
    ASSERT_TRUE(openMap());
    EXPECT_TRUE(RedDot(mapView.inventoryButton));
}

TEST_F(MenuShortcutsRoadTest, ThePetScreenShowsThePetsSkillIconAndItsShopButtonOpensTheShopsPets) {
    GameSceneManager* hub = BootWithPet("pet2");
    ASSERT_NE(hub, nullptr);
    Menus::MenuScenePresenter* menu = BootTest::MenuPresenter();
    Tap(menu->MainMenu()->View()->_petButton->_button.get());
    std::shared_ptr<PetPresenter> pets;
    ASSERT_TRUE(StepUntil([&] {
        pets = menu->GetViewPresenter<PetPresenter>();
        return pets && pets->IsShowing();
    }));
    PetMainView& main = *pets->Main().View();
    ASSERT_TRUE(main.infoPanel && main.infoPanel->skillIcon);
    const std::string& skill = main.infoPanel->skillIcon->sprite;
    EXPECT_NE(skill.find("pet_skill_2"), std::string::npos) << skill;

    Tap(main.petShopButton.get());
    std::shared_ptr<ShopPresenter> shop;
    ASSERT_TRUE(StepUntil([&] {
        shop = menu->GetViewPresenter<ShopPresenter>();
        return shop && shop->IsShowing();
    }));
    EXPECT_FALSE(pets->IsShowing());
    EXPECT_EQ(shop->SelectedTab(), shop->Tabs().pet.get());
    EXPECT_TRUE(shop->Tabs().pet->IsShowing());
}

TEST_F(MenuShortcutsRoadTest, TheWeaponMasteryScreenOpensWithItsWalkTheFirstTime) {
    GameSceneManager* hub = BootReturningPlayer();
    ASSERT_NE(hub, nullptr);
    ASSERT_FALSE(hub->TutorialSave->CompleteWeaponMastery);
    Menus::MenuScenePresenter* menu = BootTest::MenuPresenter();
    Tap(menu->MainMenu()->View()->_weaponMasteryButton->_button.get());
    std::shared_ptr<WeaponMasteryPresenter> mastery;
    std::shared_ptr<WeaponMasteryTutorialPresenter> walk;
    ASSERT_TRUE(StepUntil([&] {
        mastery = menu->GetViewPresenter<WeaponMasteryPresenter>();
        walk = menu->GetViewPresenter<WeaponMasteryTutorialPresenter>();
        return mastery && mastery->IsShowing() && walk && walk->IsShowing();
    }));
    EXPECT_TRUE(OnScreen(mastery->View()));
    EXPECT_TRUE(OnScreen(walk->View()));
}

TEST_F(MenuShortcutsRoadTest,
       TheWeaponMasteryScreenAfterItsWalkShowsTakesTapsAndOpensTheChargeBookWithItsWalk) {
    GameSceneManager* hub = BootReturningPlayer();
    ASSERT_NE(hub, nullptr);
    hub->TutorialSave->CompleteWeaponMastery = true;
    ASSERT_FALSE(hub->TutorialSave->CompleteChargeMastery);
    Menus::MenuScenePresenter* menu = BootTest::MenuPresenter();
    Tap(menu->MainMenu()->View()->_weaponMasteryButton->_button.get());
    std::shared_ptr<WeaponMasteryPresenter> mastery;
    ASSERT_TRUE(StepUntil([&] {
        mastery = menu->GetViewPresenter<WeaponMasteryPresenter>();
        return mastery && mastery->IsShowing();
    }));
    WeaponMasteryView* view = mastery->View();
    ASSERT_NE(view, nullptr);
    for (int frame = 0; frame < 5; ++frame) Host::Engine::Step(kRoadFrame);
    EXPECT_TRUE(OnScreen(view));
    ASSERT_TRUE(view->chargeEntry && view->chargeEntry->button);
    ASSERT_TRUE(Host::UI::Pointer::CanReach(view->chargeEntry->button->gameObject()));

    // ---- the charge entry opens the charge book, and its walk the first time
    Tap(view->chargeEntry->button.get());
    auto* book = mastery->GetView<ChargeMasteryView>(true);
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(OnScreen(book));
    EXPECT_EQ(mastery->CurrentMasteryItem(), view->chargeEntry.get());
    std::shared_ptr<ChargeMasteryTutorialPresenter> walk;
    ASSERT_TRUE(StepUntil([&] {
        walk = menu->HasViewPresenter<ChargeMasteryTutorialPresenter>()
                   ? menu->GetViewPresenter<ChargeMasteryTutorialPresenter>()
                   : nullptr;
        return walk && walk->IsShowing();
    }));
    EXPECT_TRUE(OnScreen(walk->View()));
    EXPECT_TRUE(OnScreen(book));
}

}  // namespace
