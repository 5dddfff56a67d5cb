// The menu scene's built-in content: every key the scene and its screens load resolves, the main
// page carries a red-dot button per feature, the hero figure a position per hero, and the scene
// the game builds holds its pages, its loaders and the home music.

#include "game/features/shop/chests/ChestShops.h"
#include "tests/game/core/HookStubs.h"
#include "game/hub/scenes/MenuScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "framework/ui/AsyncViewLoader.h"
#include "game/core/DeviceInfo.h"
#include "game/features/effects/CameraScripts.h"
#include "game/features/menus/MainView.h"
#include "game/features/menus/MenuActorReposition.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/menus/adventure/MapSelectionPresenter.h"
#include "game/features/menus/adventure/StageDetailPresenter.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/Scene.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Screen.h"
#include <nlohmann/json.hpp>

namespace {

using Framework::MenuSceneContent;
using Framework::Menus::MainView;
using Framework::Menus::MenuScenePresenter;

// Checks the menu's content at three depths: keys that must resolve, templates whose parts must be
// wired, and the whole scene as BuildMenuScene puts it together. The fixture points templates and
// files at the source tree's data folder and resets the engine before and after each test.
// MenuSceneContent::ScreenViews links the tests: it pairs a loader field of the presenter with a
// template key, so one test resolves the keys and another follows the fields. The tests that build
// a scene do so in a staged one, with stubbed hooks in place of real services, and discard it at
// their end.
class MenuSceneContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        // RPG_SOURCE_DIR is fixed at compile time, so the data is found whatever folder the test
        // is started from.
        Host::TemplateRegistry::SetFolder(std::filesystem::path(RPG_SOURCE_DIR) / "data" / "templates");
        Host::Files::SetDataRoot(std::filesystem::path(RPG_SOURCE_DIR) / "data");
    }
    void TearDown() override {
        Host::Engine::Reset();
        Host::Log::Reset();
    }
};

TEST_F(MenuSceneContentTest, EveryKeyOfTheSceneAndItsScreensResolves) {
    // The home background depends on the device class, so both variants are listed here; a single
    // run of the game would use just one of them.
    std::vector<std::string> keys{MenuSceneContent::kMainView,
                                  MenuSceneContent::kTopBarView,
                                  MenuSceneContent::kLoadingPanel,
                                  MenuSceneContent::kStageDetailView,
                                  MenuSceneContent::kPlayerFigure,
                                  MenuSceneContent::kPetFigure,
                                  MenuScenePresenter::HomeBackgroundPath(Framework::DeviceClass::LowEnd),
                                  MenuScenePresenter::HomeBackgroundPath(Framework::DeviceClass::HighEnd),
                                  "Tutorial_SelectStageView"};
    // Only the key of each pair matters here. A screen added to ScreenViews is covered without a
    // change to this test.
    for (const auto& [field, key] : MenuSceneContent::ScreenViews()) keys.emplace_back(key);
    // EXPECT with the key as message lets one run name all the keys that do not resolve.
    for (const std::string& key : keys) EXPECT_TRUE(Host::TemplateRegistry::Get(key)) << key;

    const auto sounds = nlohmann::json::parse(Host::Files::Source()->ReadText("audio/SoundGroups.json"));
    // The defaults make a group without a name or loop entry count as no match instead of
    // throwing. Name and loop must hold for the same group: the home music without its loop flag
    // fails.
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const auto& group) {
        return group.value("name", "") == Framework::MenuSceneController::kHomeMusic && group.value("loop", false);
    }));
}

TEST_F(MenuSceneContentTest, TheMainPageHasARedDotButtonPerFeatureAndTheHeroFigureAPlacePerHero) {
    // The template itself is inspected and no copy is made, so what is tested is the wiring stored
    // in the data.
    const auto page = Host::TemplateRegistry::Get(MenuSceneContent::kMainView);
    ASSERT_TRUE(page);
    const MainView* view = page->GetComponent<MainView>();
    ASSERT_TRUE(view);
    // The list holds pointers to the page's handles, written out by hand: a button added to
    // MainView is checked only once it is added here too.
    for (const MainView::MenuButtonHandle* button :
         {&view->_adventureButton, &view->_towerButton, &view->_pvpButton, &view->_invetoryButton, &view->_weaponMasteryButton,
          &view->_chargeMasteryButton, &view->_storageButton, &view->_dailyQuestButton, &view->_shopButton, &view->_chestShopButton,
          &view->_dailyRewardButton, &view->adMenuButton, &view->_achievementButton, &view->_blackMarket, &view->_petButton,
          &view->craftingButton, &view->characterSelectionButton, &view->raidButton, &view->chrismasButton, &view->_missionButton,
          &view->_hotBtn, &view->_vipButton}) {
        // An empty handle has to end the test here, since the next lines reach through it, even
        // for the name in their messages.
        ASSERT_TRUE(*button);
        EXPECT_TRUE((*button)->_button) << (*button)->gameObject().name();
        EXPECT_TRUE((*button)->_notiImage) << (*button)->gameObject().name();
    }
    EXPECT_TRUE(view->_playerNameText && view->_playerLevelText && view->_expBar && view->_vipText);
    EXPECT_TRUE(view->_missionPanel && view->_shopPanel);

    const auto figure = Host::TemplateRegistry::Get(MenuSceneContent::kPlayerFigure);
    ASSERT_TRUE(figure);
    const auto* reposition = figure->GetComponent<Framework::Menus::MenuActorReposition>();
    ASSERT_TRUE(reposition);
    std::vector<Framework::Data::CharacterType> heroes;
    // Collected in stored order and compared as a whole, so a missing, extra, repeated or
    // reordered hero fails: Warrior, Witch, Fighter is the one accepted list.
    for (const auto& profile : reposition->Profiles) heroes.push_back(profile.Character);
    EXPECT_EQ(heroes, (std::vector<Framework::Data::CharacterType>{Framework::Data::CharacterType::Warrior, Framework::Data::CharacterType::Witch,
                                                                   Framework::Data::CharacterType::Fighter}));
}

TEST_F(MenuSceneContentTest, TheBuiltSceneHoldsItsPagesAndOneLoaderPerScreen) {
    Host::Scene& scene = Host::Scenes::CreateStaged("Menu");
    // The services start out empty and StubUnsetHooks fills in the hooks, so the scene can be
    // built without a hub.
    Framework::BuildMenuScene(scene, TestHooks::StubUnsetHooks(Framework::Menus::MenuSceneServices{}));
    MenuScenePresenter* presenter = nullptr;
    // The presenter may sit at any depth under any root, so each root's tree is searched, inactive
    // objects included. The loop runs through all roots and keeps the last match.
    for (int i = 0; i < scene.rootCount(); ++i)
        if (auto* found = scene.root(i).GetComponentInChildren<MenuScenePresenter>(true)) presenter = found;
    ASSERT_TRUE(presenter);
    EXPECT_TRUE(presenter->playerFigureTemplate && presenter->petFigureTemplate);
    ASSERT_TRUE(presenter->_loadingPanel);
    // The panel must exist but start hidden, or it would cover the menu before anything loads.
    EXPECT_FALSE(presenter->_loadingPanel->activeSelf());
    for (const auto& [field, key] : MenuSceneContent::ScreenViews()) {
        // The member pointer picks the loader belonging to this key; comparing its reference with
        // the key catches two loaders whose screens were swapped, which a mere presence check
        // would let through.
        ASSERT_TRUE(presenter->*field) << key;
        EXPECT_EQ((presenter->*field)->_viewAssetReference, key);
    }
    Host::GameObject& ui = presenter->gameObject();
    // Passing true includes inactive objects, so a page that starts hidden still counts as
    // present.
    EXPECT_TRUE(ui.GetComponentInChildren<MainView>(true));
    EXPECT_TRUE(ui.GetComponentInChildren<Framework::Menus::TopBarView>(true));
    EXPECT_TRUE(ui.GetComponentInChildren<Framework::MapSelectionView>(true));
    EXPECT_TRUE(ui.GetComponentInChildren<Framework::StageDetailView>(true));
    EXPECT_TRUE(ui.GetComponentInChildren<Framework::SettingsView>(true));
    Host::Scenes::DiscardStaged(scene);
}

// The menu camera is the scene's main one, fitted by the screen's shape, and its hero framing
// works on the same fit: one profile of each per shape, matched by aspect.
TEST_F(MenuSceneContentTest, TheMenuCameraIsFittedAndFramesTheHeroOnTheSameFit) {
    using namespace Framework::CameraScripts;
    Host::Scene& scene = Host::Scenes::CreateStaged("Menu");
    Framework::BuildMenuScene(scene, TestHooks::StubUnsetHooks(Framework::Menus::MenuSceneServices{}));
    Host::Camera* camera = nullptr;
    // Looks at the root objects only and stops at the first one that has both the tag and a
    // camera; a tagged root without a camera does not end the search.
    for (int i = 0; i < scene.rootCount() && !camera; ++i)
        if (scene.root(i).CompareTag("MainCamera")) camera = scene.root(i).GetComponent<Host::Camera>();
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->orthographic);
    auto* fit = camera->GetComponent<CameraFit>();
    auto* fitProfile = camera->GetComponent<CameraFitProfile>();
    auto* framing = camera->GetComponent<CameraTargetPlayerProfile>();
    ASSERT_TRUE(fit && fitProfile && framing);
    EXPECT_EQ(fit->constraint, CameraFit::Constraint::Portrait);
    // Compared by address: both profiles must drive the very CameraFit on this camera, because
    // with another one the framing and the fit would work on different values.
    EXPECT_EQ(fitProfile->cameraFit.get(), fit);
    EXPECT_EQ(framing->cameraFit.get(), fit);
    EXPECT_EQ(framing->defaultProfile.get(), fitProfile);
    // The loop below indexes both lists with one counter, so their lengths must agree first; the
    // check for an empty list keeps the loop from passing without comparing anything.
    ASSERT_EQ(fitProfile->profiles.size(), framing->profiles.size());
    ASSERT_FALSE(fitProfile->profiles.empty());
    for (std::size_t i = 0; i < fitProfile->profiles.size(); ++i) {
        // Profiles are paired by index, so both lists must give the same aspect ratios in the same
        // order.
        EXPECT_FLOAT_EQ(fitProfile->profiles[i].aspectRatio, framing->profiles[i].aspectRatio);
        EXPECT_LT(framing->profiles[i].unitSize, fitProfile->profiles[i].unitSize);  // the inventory zooms in
        // The framing target keeps the camera's own depth, so moving to the hero shifts the view
        // sideways and up or down but not along z.
        EXPECT_FLOAT_EQ(framing->profiles[i].targetPosition.z, camera->transform().position().z);
    }
    // Dragging and pinching would undo the fit: the menu camera has neither.
    EXPECT_FALSE(camera->GetComponent<CameraSmoothZoom>());
    EXPECT_FALSE(camera->GetComponent<CameraSmoothMove>());
    Host::Scenes::DiscardStaged(scene);
}

}  // namespace
