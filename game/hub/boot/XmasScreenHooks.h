#pragma once
// The menu's Christmas event screen reaches the hub through this builder: the event manager, the
// login rows of the "Xmas" sheet, the store, and the top bar, dialogs, icons and save as callbacks.

namespace Framework {
namespace Menus {
struct MenuSceneServices;
}

void AddMenuXmasScreenBuilder(Menus::MenuSceneServices& services);

}  // namespace Framework
