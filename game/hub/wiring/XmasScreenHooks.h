#pragma once
// The menu's Christmas event screen reaches the hub through this builder: the event manager, the
// login rows of the "Xmas" sheet, the store, and the top bar, dialogs, icons and save as callbacks.

namespace Framework {
namespace Menus {
struct MenuSceneServices;
class MenuScenePresenter;
}  // namespace Menus
namespace Quests {
struct XmasScreenServices;
}
class GameSceneManager;

namespace XmasScreenHooksFile {
// The event screen's services over the menu and the hub.
Quests::XmasScreenServices XmasServices(Menus::MenuScenePresenter& scene, GameSceneManager& hub);
}  // namespace XmasScreenHooksFile

void AddMenuXmasScreenBuilder(Menus::MenuSceneServices& services, GameSceneManager& hub);

}  // namespace Framework
