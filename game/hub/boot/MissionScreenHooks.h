#pragma once
// The menu's mission screen reaches the hub through this builder: the daily quest tab over the
// day's quest manager, the achievement tab over the achievement database, and the go buttons'
// places on the main page, the top bar and the shared dialogs.

namespace Framework {
namespace Menus {
struct MenuSceneServices;
}
namespace Quests {
struct MissionRedirects;
}
class GameSceneManager;

void AddMenuMissionScreenBuilder(Menus::MenuSceneServices& services);

}  // namespace Framework
