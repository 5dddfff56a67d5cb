#pragma once
// The menu scene's home page over `MainView`: the back navigation's base presenter. Each showing
// counts in `OpenTimes` and broadcasts "mainmenu" with the page.

#include "framework/ui/BaseViewPresenter.h"
#include "game/features/menus/MainViewStandIns.h"

namespace Framework::Menus {

class MenuScenePresenter;

class MainMenuPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    MainMenuPresenter(MenuScenePresenter& scenePresenter, Host::Transform& parent);
    // How many times the page has shown in this visit of the menu scene.
    int OpenTimes = 0;
    MainView* View() const { return _view; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;

private:
    MenuScenePresenter& _scenePresenter;
    MainView* _view = nullptr;
};

}  // namespace Framework::Menus
