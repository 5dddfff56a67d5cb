// The shipped layouts of the weapon mastery, tower, pet and storage screens: each opens through the
// menu's loader with the hub's builder, its presenter registered with no view missing, every
// handle of every part of the layout pointing at its object, and the part the screen works with
// first in place when it shows; the weapon mastery screen's first opening walks through its
// shipped overlay.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "framework/ui/AsyncViewLoader.h"
#include "framework/ui/TransitionMap.h"
#include "game/core/AssetCache.h"
#include "game/core/ServiceLocator.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/items/ui/ItemSlotFactory.h"
#include "game/features/items/ui/ItemSlots.h"
#include "game/features/items/ui/MaterialPanels.h"
#include "game/features/items/ui/RuneStoragePresenter.h"
#include "game/features/menus/ChargeMasteryPresenter.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/PetScreen.h"
#include "game/features/menus/StorageScreen.h"
#include "game/features/menus/WeaponMasteryPresenter.h"
#include "game/features/menus/WeaponMasteryTutorialPresenter.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/scenes/TowerSelection.h"
#include "game/features/shop/chests/ChestShops.h"
#include "game/features/stages/WeaponMasteryTutorialView.h"
#include "game/features/stages/tower/TowerDatabase.h"
#include "game/features/stages/tower/TowerProgression.h"
#include "game/features/progression/WeaponMastery.h"
#include "tests/support/BareHub.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/scenes/MenuScene.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/hub/save/SaveContracts.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/TypeLookup.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/save/SaveGameStore.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Pointer.h"
#include "host/ui/TabBar.h"
#include "tests/game/core/HookStubs.h"
#include "tests/game/features/menus/MenuTestSupport.h"

namespace {

using namespace Framework;
using Menus::MenuScreen;
using Menus::MenuScenePresenter;

class LayoutsTestMenu : public Host::Behaviour {};

// A screen, its layout key and what its registered presenter must show of the layout once shown.
struct ShippedScreen {
    const char* name;
    MenuScreen screen;
    const char* key;
    std::function<void(Tallowpine::UI::BaseViewPresenter&, GameSceneManager&)> expectWorking;
    // Handles the screen fills from template keys the layout names (not objects of the layout).
    std::vector<std::string> filledFromKeys = {};
};

// Every handle field of every game component under `view` names an object that is there (an
// empty handle reads as null). The host's widgets and the shared item cells, whose parts are
// optional where they are used, are left to their own tests.
bool LayoutsTestChecked(const Host::Component& component) {
    const Host::TypeInfo* info = Host::TypeRegistry::Find(typeid(component));
    if (!info || info->fullName.rfind("Host.", 0) == 0) return false;
    return !Host::TypeRegistry::IsA(typeid(component), typeid(UIBaseItemSlot)) &&
           !Host::TypeRegistry::IsA(typeid(component), typeid(GeneralItemIconSlot));
}

std::vector<std::string> LayoutsTestUnsetHandles(Host::GameObject& view) {
    std::vector<std::string> unset;
    std::vector<Host::Transform*> open{&view.transform()};
    while (!open.empty()) {
        Host::Transform* at = open.back();
        open.pop_back();
        for (int i = 0; i < at->childCount(); ++i) open.push_back(&at->GetChild(i));
        for (Host::Component* component : at->gameObject().GetComponents<Host::Component>()) {
            if (!LayoutsTestChecked(*component)) continue;
            const Host::TypeInfo* info = Host::TypeRegistry::Find(typeid(*component));
            for (; info; info = info->bases.empty() ? nullptr : Host::TypeRegistry::Find(info->bases.front())) {
                for (const Host::FieldInfo& field : info->fields) {
                    if (!field.remap || !field.get) continue;
                    const nlohmann::json value = field.get(*component);
                    bool missing = value.is_null();
                    if (value.is_array())
                        for (const auto& entry : value) missing = missing || entry.is_null();
                    if (missing) unset.push_back(at->gameObject().name() + "." + info->shortName + "." + field.name);
                }
            }
        }
    }
    return unset;
}

class MenuScreenLayoutsTest : public ::testing::TestWithParam<ShippedScreen> {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::TemplateRegistry::SetFolder(std::filesystem::path(RPG_SOURCE_DIR) / "data" / "templates");
        Host::GameObject& pools = Host::GameObject::Create("Pools");
        pools.AddComponent<Tallowpine::Pooling::PoolManager>().SetRoot(&Host::GameObject::Create("PoolRoot").transform());
        Host::GameObject::Create("ServiceLocator").AddComponent<ServiceLocator>();
        Tallowpine::UI::ViewAssets::SetCurrent(assets);
        hub = MakeBareHub();
        // Two floors, the first won: the second is current.
        std::vector<std::shared_ptr<TowerFloorData>> rows;
        for (int id = 0; id < 2; ++id) {
            rows.push_back(std::make_shared<TowerFloorData>());
            rows.back()->FloorId = id;
            rows.back()->Usable = true;
        }
        hub->TowerDatabase = std::make_shared<TowerDatabase>(rows);
        *hub->towerProgress = Stages::TowerProgression(*hub->TowerDatabase);
        hub->towerProgress->SetFloorCompletion(0, true);
        // The cells of the storage's panels, made as the game's start-up makes them (the bare hub
        // leaves them out).
        hub->ResourceAssetCache = std::make_shared<ResourceAssetCache>();
        hub->ItemSlotFactory = std::make_shared<Items::ItemSlotFactory>(*hub->ResourceAssetCache, hub->IconDatabase(), *hub->IconSlotHandler);
        ServiceLocator::RegisterSceneManager(hub.get());
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;

        root = &Host::GameObject::CreateWithRect("MenuUI");
        root->AddComponent<Host::UI::Canvas>();
        menu = &root->AddComponent<MenuScenePresenter>();
        menu->_loadingPanel = &Host::GameObject::CreateWithRect("Loading", &root->transform());
        menu->_loadingPanel->SetActive(false);
        for (const auto& [field, key] : MenuSceneContent::ScreenViews()) {
            auto& loader = Host::GameObject::CreateWithRect(key, &root->transform()).AddComponent<Tallowpine::UI::AsyncViewLoader>();
            loader._viewAssetReference = key;
            menu->*field = &loader;
        }
        Menus::MenuSceneServices services = MakeMenuSceneServices(*hub);
        ASSERT_TRUE(services.playerData);
        menu->SetServices(TestHooks::StubUnsetHooks(std::move(services)));
        static_cast<Tallowpine::UI::BaseScenePresenter&>(*menu).Initialize(root->AddComponent<LayoutsTestMenu>());
    }
    void TearDown() override {
        Tallowpine::UI::ViewAssets::Reset();
        if (menu) menu->Exit();
        hub.reset();
        Data::Constant::Reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }

    std::shared_ptr<MenuTest::FakeViewAssets> assets = std::make_shared<MenuTest::FakeViewAssets>();
    BareHubPtr hub;
    Host::GameObject* root = nullptr;
    MenuScenePresenter* menu = nullptr;
};

TEST_P(MenuScreenLayoutsTest, TheScreenOpensOnItsShippedLayoutWithEveryPartFound) {
    const ShippedScreen& screen = GetParam();
    Host::LogCapture log;
    Tallowpine::UI::BaseViewPresenter* opened = nullptr;
    bool firstLoad = false;
    menu->LoadScreen(screen.screen, [&](Tallowpine::UI::BaseViewPresenter& presenter, bool first) {
        opened = &presenter;
        firstLoad = first;
    });
    ASSERT_EQ(assets->pending.size(), 1u);
    EXPECT_EQ(assets->pending[0].first, screen.key);
    const Host::Handle<Host::GameObject> layout = Host::TemplateRegistry::Get(screen.key);
    ASSERT_TRUE(layout);
    assets->pending[0].second(Tallowpine::UI::AsyncOperationStatus::Succeeded, layout.get());
    ASSERT_NE(opened, nullptr) << "no presenter registered: " << testing::PrintToString(log.texts(Host::LogLevel::Error));
    EXPECT_TRUE(firstLoad);
    EXPECT_TRUE(opened->registerTransition());

    // The copy hangs under its loader's object.
    Host::GameObject* view = nullptr;
    for (int i = 0; i < root->transform().childCount(); ++i)
        if (Host::Transform& loader = root->transform().GetChild(i); loader.gameObject().name() == screen.key && loader.childCount() > 0)
            view = &loader.GetChild(loader.childCount() - 1).gameObject();
    ASSERT_NE(view, nullptr);

    opened->Show();
    Host::Engine::StepFrames(2, 1.f / 60.f);
    std::vector<std::string> unset = LayoutsTestUnsetHandles(*view);
    std::erase_if(unset, [&](const std::string& at) {
        return std::any_of(screen.filledFromKeys.begin(), screen.filledFromKeys.end(),
                           [&](const std::string& field) { return at.ends_with(field); });
    });
    EXPECT_EQ(unset, std::vector<std::string>{});
    screen.expectWorking(*opened, *hub);
    // The layout's complaints: a view or a template the screen looks for and does not find.
    for (const std::string& error : log.texts(Host::LogLevel::Error)) {
        EXPECT_EQ(error.find("View does not exist"), std::string::npos) << error;
        EXPECT_EQ(error.find("Template not found"), std::string::npos) << error;
    }
}

void ExpectWeaponMasteryWorks(Tallowpine::UI::BaseViewPresenter& presenter, GameSceneManager& hub) {
    auto* mastery = dynamic_cast<WeaponMasteryPresenter*>(&presenter);
    ASSERT_NE(mastery, nullptr);
    WeaponMasteryView* view = mastery->View();
    ASSERT_NE(view, nullptr);
    // One copied entry per weapon mastery the hub holds and the charge entry; the bar switches the
    // two skill pages.
    std::size_t masteries = 0;
    for (Data::ItemType type : Data::EnumCollection::WeaponTypes())
        if (hub.WeaponMasteryDatabase->GetMastery(type)) ++masteries;
    EXPECT_EQ(mastery->Entries().size(), masteries + 1);
    ASSERT_TRUE(view->tabBar);
    EXPECT_EQ(view->tabBar->tabCount(), 2);
    EXPECT_EQ(view->activeButtons.size(), 6u);
    EXPECT_EQ(view->passiveButtons.size(), 6u);
    view->tabBar->Select(1);
    EXPECT_EQ(view->CurrentTabIndex.get(), 1);
    // The charge book beside it: three pages of six skills behind three tabs.
    auto* book = view->gameObject().GetComponentInChildren<ChargeMasteryView>(true);
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(book->tabBar);
    EXPECT_EQ(book->tabBar->tabCount(), 3);
    for (const auto& page : book->pages) {
        ASSERT_TRUE(page);
        EXPECT_EQ(page->buttons.size(), 6u);
    }
    EXPECT_EQ(book->pages[2]->chargeLevel, Data::ChargeLevel::Level3);
}

void ExpectTowerWorks(Tallowpine::UI::BaseViewPresenter& presenter, GameSceneManager&) {
    auto* selection = dynamic_cast<Stages::TowerSelectionPresenter*>(&presenter);
    ASSERT_NE(selection, nullptr);
    // The layout names the built-in tower and mark by key: the tower stands, the second floor marked.
    ASSERT_NE(selection->Tower(), nullptr);
    EXPECT_EQ(selection->Tower()->Floors().size(), 2u);
    ASSERT_NE(selection->CurrentFloor(), nullptr);
    EXPECT_EQ(selection->CurrentFloor()->Id, 1);
}

void ExpectPetScreenWorks(Tallowpine::UI::BaseViewPresenter& presenter, GameSceneManager&) {
    auto* pets = dynamic_cast<PetPresenter*>(&presenter);
    ASSERT_NE(pets, nullptr);
    auto* main = presenter.GetView<PetMainView>(true);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->infoPanel && main->petSlotTemplate && main->slotRoot);
}

void ExpectStorageWorks(Tallowpine::UI::BaseViewPresenter& presenter, GameSceneManager& hub) {
    auto* storage = dynamic_cast<Menus::StoragePresenter*>(&presenter);
    ASSERT_NE(storage, nullptr);
    Menus::StorageView* view = storage->View();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->capacityText && view->runeTab);
    EXPECT_EQ(view->capacityText->text(),
              std::to_string(hub.Storage->UsedSlotNumber()) + "/" + std::to_string(hub.Storage->Capacity()));
    // It opens on the material panel; the rune tab swaps in the rune panel with its info view.
    auto* materials = dynamic_cast<MaterialStoragePresenter*>(storage->CurrentTab());
    ASSERT_NE(materials, nullptr);
    EXPECT_NE(materials->InfoView(), nullptr);
    view->runeTab->onClick.Invoke();
    auto* runes = dynamic_cast<RuneStoragePresenter*>(storage->CurrentTab());
    ASSERT_NE(runes, nullptr);
    EXPECT_TRUE(runes->IsShowing());
    EXPECT_FALSE(materials->IsShowing());
    EXPECT_NE(runes->InfoView(), nullptr);
    EXPECT_NE(runes->DetailsView(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    TheShippedScreens, MenuScreenLayoutsTest,
    ::testing::Values(ShippedScreen{"WeaponMastery", MenuScreen::WeaponMastery, "ui/WeaponMasteryScreen", &ExpectWeaponMasteryWorks},
                      ShippedScreen{"Tower", MenuScreen::Tower, "ui/TowerView", &ExpectTowerWorks,
                                    {"TowerSelectionView.towerTemplate", "TowerSelectionView.markEffectTemplate"}},
                      ShippedScreen{"Pet", MenuScreen::Pet, "ui/PetScreen", &ExpectPetScreenWorks},
                      ShippedScreen{"Storage", MenuScreen::Storage, "ui/StorageView", &ExpectStorageWorks}),
    [](const auto& info) { return std::string(info.param.name); });

// The walk needs no parameter: it runs over the weapon mastery layout only.
class WeaponMasteryWalkTest : public MenuScreenLayoutsTest {
protected:
    void SetUp() override {
        Host::SaveGame::SaveStore::SetSource(std::make_shared<Host::MemoryFileSource>());
        MenuScreenLayoutsTest::SetUp();
        hub->SaveLoadManager->Load();  // a new player's profile: the walk's save writes it
    }
    void TearDown() override {
        MenuScreenLayoutsTest::TearDown();
        Host::SaveGame::SaveStore::Reset();
    }
    Tallowpine::UI::BaseViewPresenter* OpenMastery() {
        Tallowpine::UI::BaseViewPresenter* opened = nullptr;
        menu->LoadScreen(MenuScreen::WeaponMastery, [&](Tallowpine::UI::BaseViewPresenter& presenter, bool) { opened = &presenter; });
        if (!assets->pending.empty()) {
            assets->pending[0].second(Tallowpine::UI::AsyncOperationStatus::Succeeded, Host::TemplateRegistry::Get("ui/WeaponMasteryScreen").get());
            assets->pending.clear();
        }
        if (opened) opened->Show();
        Host::Engine::StepFrames(3, 1.f / 60.f);
        return opened;
    }
};

TEST_F(WeaponMasteryWalkTest, TheFirstOpeningWalksThroughTheShippedOverlayAndSavesItsEndTheNextShowsNone) {
    using Stages::WeaponMasteryTutorialView;
    using Tallowpine::UI::TransitionMap;
    ASSERT_FALSE(hub->TutorialSave->CompleteWeaponMastery);
    Tallowpine::UI::BaseViewPresenter* opened = OpenMastery();
    auto* mastery = dynamic_cast<WeaponMasteryPresenter*>(opened);
    ASSERT_TRUE(mastery && mastery->View());
    auto walk = menu->GetViewPresenter<WeaponMasteryTutorialPresenter>();
    ASSERT_TRUE(walk);
    WeaponMasteryTutorialView* overlay = walk->View();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(TransitionMap::IsEnable());
    // Every box of the shipped overlay is there, the first showing, each stands at its part of the screen.
    for (const auto& box : overlay->boxes) ASSERT_TRUE(box);
    EXPECT_TRUE(overlay->GetBox(WeaponMasteryTutorialView::Intro)->IsShowing());
    EXPECT_EQ(overlay->GetBox(WeaponMasteryTutorialView::Intro)->transform().parent(), &mastery->View()->masteryListGroup->transform());
    EXPECT_EQ(overlay->GetBox(WeaponMasteryTutorialView::SwapSkill)->transform().parent(), &mastery->View()->swapSkillGroup->transform());
    ASSERT_TRUE(overlay->panelCanvas);
    EXPECT_EQ(overlay->panelCanvas->sortingOrder, WeaponMasteryTutorialView::kPanelOrder);

    // Only the walk's own save counts from here.
    for (const std::string& name : Host::SaveGame::SaveStore::List()) Host::SaveGame::SaveStore::Delete(name);
    Host::UI::PointerEventData press{};
    for (int box = 0; box < 5; ++box) overlay->OnPointerClick(press);
    Host::Engine::StepFrames(3, 1.f / 60.f);
    EXPECT_TRUE(hub->TutorialSave->CompleteWeaponMastery);
    EXPECT_FALSE(Host::SaveGame::SaveStore::List().empty());
    overlay->OnPointerClick(press);  // the end box's press takes the walk away
    EXPECT_FALSE(menu->HasViewPresenter<WeaponMasteryTutorialPresenter>());
    EXPECT_TRUE(TransitionMap::IsEnable());

    opened->Hide();
    EXPECT_EQ(OpenMastery(), opened);
    EXPECT_FALSE(menu->HasViewPresenter<WeaponMasteryTutorialPresenter>());
    EXPECT_TRUE(TransitionMap::IsEnable());
}

}  // namespace
