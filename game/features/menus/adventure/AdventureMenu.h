#pragma once
// The menu scene's adventure entry until the menu module lands: the main view's adventure button
// opens the world map, a `MainShowViewMemory` naming the world map reopens it on return, and the
// feature overlays start when their flags say so (back navigation off while they are up).

#include <functional>
#include <memory>

namespace Host {
class GameObject;
}
namespace Tallowpine::SceneManagement {
class ShortTermMemory;
}
namespace Framework {
namespace Save {
struct TutorialSave;
}
namespace Menus {
class MainView;
class MenuScenePresenter;
}  // namespace Menus
class MapSelectionPresenter;
class ChargeMasteryView;
class SelectStageTutorialPresenter;
class ChargeMasteryTutorialPresenter;

// Wires the adventure button and opens the world map when the memory names it (forgetting it).
void SetUpAdventureEntry(Menus::MainView& mainView, const std::shared_ptr<MapSelectionPresenter>& worldMap,
                         Tallowpine::SceneManagement::ShortTermMemory& memory);

// With the hero created and `CompleteSelectStage` unset: the overlay on a copy of its view
// template ("Tutorial_SelectStageView"), shown; else null.
std::shared_ptr<SelectStageTutorialPresenter> StartSelectStageTutorial(Menus::MenuScenePresenter& scene, Host::GameObject& viewTemplate,
                                                                      Save::TutorialSave& tutorialSave, bool heroCreated,
                                                                      std::function<void()> saveGameAsync, Menus::MainView& mainView,
                                                                      MapSelectionPresenter& worldMap);

// With `CompleteWeaponMastery` set and `CompleteChargeMastery` unset: the overlay on a copy of
// "Tutorial_ChargeMastery", shown; back navigation comes back when it exits. Else null.
std::shared_ptr<ChargeMasteryTutorialPresenter> StartChargeMasteryTutorial(Menus::MenuScenePresenter& scene, Host::GameObject& viewTemplate,
                                                                          Save::TutorialSave& tutorialSave,
                                                                          std::function<void()> saveGameAsync, ChargeMasteryView& chargeMastery);

}  // namespace Framework
