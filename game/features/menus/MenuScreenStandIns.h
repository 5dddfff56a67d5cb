#pragma once
// Thin stand-ins for the main presenters of the menu's big screens whose modules have not landed:
// each is the screen's class, registered by the menu's lazy loading on the loaded view, with the
// scene presenter and its transform. Replace each by the screen's own presenter when it lands.

#include <string>

#include "framework/ui/BaseViewPresenter.h"

namespace Framework::Menus {

class MenuScreenStandIn : public Tallowpine::UI::BaseViewPresenter {
public:
    using BaseViewPresenter::BaseViewPresenter;

protected:
    void AddViews() override {}
    void AddChildren() override {}
};

class TowerSelectionPresenter : public MenuScreenStandIn {
public:
    using MenuScreenStandIn::MenuScreenStandIn;
};
}  // namespace Framework::Menus
