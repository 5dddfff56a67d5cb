#pragma once
// The hub's builder of the menu's arena screen (registered with the menu scene's services).

namespace Host {
class Transform;
}
namespace Framework::Menus {
class MenuScenePresenter;
}

namespace Framework {

void BuildMenuArenaScreen(Menus::MenuScenePresenter& scene, Host::Transform& view);

}  // namespace Framework
