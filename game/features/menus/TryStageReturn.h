#pragma once
// The menu's side of the try stages: the character selection's try buttons, and the way back when
// the menu is loaded after a costume or pet try: the shop's popup of what was tried, the record
// forgotten once it is there. A hero's try record is taken by the main page when it shows (after
// "mainmenu" and its other actions), which opens the character selection.

#include <functional>

#include "game/data/tables/GameEnums.h"

namespace Tallowpine::SceneManagement {
class ShortTermMemory;
}

namespace Framework {
class ShopPresenter;
}

namespace Framework::Menus {

class MenuScenePresenter;

// The character selection's try button of the Witch ("Set11", skills 0, 1, 3) or the Fighter
// ("Set0", skills 2, 1, 4); false for another hero or when nothing could load.
bool TryCharacterFromSelection(Data::CharacterType hero);

// The screen a return opens; it calls its `then` once the screen shows.
struct TryStageRoads {
    std::function<void(std::function<void(ShopPresenter&)> then)> openShop;
};
TryStageRoads TryStageRoadsOf(MenuScenePresenter& menu);

// True when a costume or pet try record was found and its screen asked for.
bool ReturnFromTryStage(Tallowpine::SceneManagement::ShortTermMemory& memory, const TryStageRoads& roads);

}  // namespace Framework::Menus
