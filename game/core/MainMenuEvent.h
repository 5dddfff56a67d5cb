#pragma once
// "mainmenu" (every show of the main page) carries the page's presenter. Listeners on floors
// below the menus know the presenter only by this declaration; the bus's type name for it is
// given here, so every file names it alike whether or not it sees the class.

#include <string>

#include "framework/events/TypeName.h"

namespace Framework::Menus {
class MainMenuPresenter;
}

template <>
struct Tallowpine::EventSystem::TypeName<Framework::Menus::MainMenuPresenter> {
    static std::string Get() { return "Framework::Menus::MainMenuPresenter"; }
};
