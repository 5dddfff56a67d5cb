#pragma once
// The pause menu of a try stage, typed by the stage it pauses: continue runs the game again and
// hides the menu's view, home leaves for the menu, replay loads the same try scene again (which
// reads the same record), close hides the menu. The pause view's own sliders stand in for a
// settings screen, which a try stage does not build: no button calls OnOpenSettings, and its hook
// does nothing until a stage with a settings screen fills it. The battle HUD's buttons reach these; the scene
// presenter that builds it gives the two things it cannot know itself: how its pause view hides
// and how the menu is loaded.

#include <functional>
#include <typeindex>

#include "framework/scenes/BaseSceneManager.h"
#include "framework/ui/BaseViewPresenter.h"
#include "host/time/Time.h"
#include "game/core/Hook.h"

namespace Framework::Progression {

template <class TController>
class TryCostumePausePresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    TryCostumePausePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root, TController& controller)
        : BaseViewPresenter(scenePresenter, root), _sceneType(typeid(controller)) {}

    std::function<void()> HideMenuView;
    std::function<void()> LoadMenu;
    OptionalHook<void()> OpenSettings{"OpenSettings", [] {}};

    void OnContinue() {
        Host::Time::setTimeScale(1.f);
        if (HideMenuView) HideMenuView();
    }
    void OnHome() {
        if (LoadMenu) LoadMenu();
    }
    // The scene's own controller class (the most derived one, which the scene table knows).
    void OnReplay() {
        if (auto* manager = Tallowpine::SceneManagement::BaseSceneManager::Instance()) manager->LoadSceneTypeAsync(_sceneType);
    }
    void OnClose() { Hide(); }
    void OnOpenSettings() { OpenSettings(); }
    std::type_index SceneType() const { return _sceneType; }

protected:
    void AddViews() override {}
    void AddChildren() override {}

private:
    std::type_index _sceneType;
};

}  // namespace Framework::Progression
