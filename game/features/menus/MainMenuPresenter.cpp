#include "game/features/menus/MainMenuPresenter.h"

#include "framework/events/Messenger.h"
#include "game/features/menus/MenuScenePresenter.h"

namespace Framework::Menus {

MainMenuPresenter::MainMenuPresenter(MenuScenePresenter& scenePresenter, Host::Transform& parent)
    : BaseViewPresenter(scenePresenter, parent), _scenePresenter(scenePresenter) {}

void MainMenuPresenter::AddViews() { _view = AddView<MainView>(true); }

void MainMenuPresenter::OnShow() {
    ++OpenTimes;
    Tallowpine::EventSystem::Messenger::Broadcast<MainMenuPresenter*>("mainmenu", this);
}

}  // namespace Framework::Menus
