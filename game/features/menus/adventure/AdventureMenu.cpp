/*
 * These functions connect the menu scene to the world map and start two overlays.
 * SetUpAdventureEntry ties the map to the main view's button and uses up a stored request to
 * reopen it. The two start functions test the save flags first, then add the view copy, turn back
 * navigation off, register the presenter and show it, returning null when the flags say no.
 */
#include "game/features/menus/adventure/AdventureMenu.h"

#include <typeindex>

#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/TransitionMap.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/menus/MainView.h"
#include "game/features/menus/MenuMemories.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/adventure/FeatureTutorials.h"
#include "game/features/menus/adventure/MapSelectionPresenter.h"

namespace Framework {

using Tallowpine::UI::TransitionMap;

void SetUpAdventureEntry(Menus::MainView& mainView, const std::shared_ptr<MapSelectionPresenter>& worldMap,
                         Tallowpine::SceneManagement::ShortTermMemory& memory) {
    // The callback holds a weak pointer so that the button does not keep the map alive; a press
    // after the map is gone does nothing. The map itself must not be null, as it is used at once
    // below.
    std::weak_ptr<MapSelectionPresenter> held = worldMap;
    worldMap->KeepListener(mainView.SetAdventureButtonCallback([held] {
        if (auto map = held.lock()) map->Show();
    }));
    const auto reopen = memory.RetrieveMemory<Menus::MainShowViewMemory>();
    if (reopen && reopen->Presenter == std::type_index(typeid(MapSelectionPresenter))) {
        // Forgotten before the map opens, so one memory reopens it once.
        memory.Forget<Menus::MainShowViewMemory>();
        worldMap->Show();
    }
}

std::shared_ptr<SelectStageTutorialPresenter> StartSelectStageTutorial(Menus::MenuScenePresenter& scene, Host::GameObject& viewTemplate,
                                                                      Save::TutorialSave& tutorialSave, bool heroCreated,
                                                                      std::function<void()> saveGameAsync, Menus::MainView& mainView,
                                                                      MapSelectionPresenter& worldMap) {
    // Both tests come before any change to the scene, so a refused start leaves no view copy and
    // keeps back navigation on.
    if (!heroCreated || tutorialSave.CompleteSelectStage) return nullptr;
    Host::Transform& root = scene.AddViewDynamic(viewTemplate);
    TransitionMap::Disable();
    auto overlay = std::make_shared<SelectStageTutorialPresenter>(scene, root, tutorialSave, std::move(saveGameAsync), mainView, worldMap);
    scene.AddViewPresenter(overlay);
    overlay->Show();
    return overlay;
}

std::shared_ptr<ChargeMasteryTutorialPresenter> StartChargeMasteryTutorial(Menus::MenuScenePresenter& scene, Host::GameObject& viewTemplate,
                                                                          Save::TutorialSave& tutorialSave,
                                                                          std::function<void()> saveGameAsync, ChargeMasteryView& chargeMastery) {
    // Charge mastery waits for the weapon mastery walk: with both flags unset this returns null,
    // and it starts once the first is set.
    if (!tutorialSave.CompleteWeaponMastery || tutorialSave.CompleteChargeMastery) return nullptr;
    Host::Transform& root = scene.AddViewDynamic(viewTemplate);
    TransitionMap::Disable();
    auto overlay = std::make_shared<ChargeMasteryTutorialPresenter>(scene, root, tutorialSave, std::move(saveGameAsync), chargeMastery);
    scene.AddViewPresenter(overlay);
    overlay->Show();
    return overlay;
}

}  // namespace Framework
