#pragma once
// The hub's builders of the menu's arena screen and of the shop's arena ticket panel (registered
// with the menu scene's services).

#include <memory>

namespace Tallowpine::UI {
class BaseViewPresenter;
}
namespace Host {
class Transform;
}
namespace Framework::Menus {
class MenuScenePresenter;
}

namespace Framework {

void BuildMenuArenaScreen(Menus::MenuScenePresenter& scene, Host::Transform& view);
// None without the hub.
std::shared_ptr<Tallowpine::UI::BaseViewPresenter> BuildMenuArenaShop(Menus::MenuScenePresenter& scene, Host::Transform& view);

}  // namespace Framework
