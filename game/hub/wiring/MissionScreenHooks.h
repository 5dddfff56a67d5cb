#pragma once
// The menu's mission screen reaches the hub through this builder: the daily quest tab over the
// day's quest manager, the achievement tab over the achievement database, and the go buttons'
// places on the main page, the top bar and the shared dialogs.

namespace Framework {
namespace Menus {
struct MenuSceneServices;
class MenuScenePresenter;
}  // namespace Menus
namespace Quests {
struct MissionRedirects;
struct MissionScreenServices;
}  // namespace Quests
class GameSceneManager;

namespace MissionScreenHooksFile {
// The mission screen's services over the menu and the hub.
Quests::MissionScreenServices Services(Menus::MenuScenePresenter& scene, GameSceneManager& hub);
}  // namespace MissionScreenHooksFile

void AddMenuMissionScreenBuilder(Menus::MenuSceneServices& services, GameSceneManager& hub);

}  // namespace Framework
