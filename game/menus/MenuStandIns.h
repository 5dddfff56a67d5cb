#pragma once
// Thin stand-in for the main menu screen until the menus module lands: showing it broadcasts
// "mainmenu" with the presenter.

namespace Framework::Menus {

class MainMenuPresenter {};

}  // namespace Framework::Menus
