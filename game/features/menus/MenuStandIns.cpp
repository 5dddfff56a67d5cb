#include "game/features/menus/MenuStandIns.h"

#include "framework/util/TextCase.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Menus {

void MainView::DeclareFields(Host::TypeBuilder<MainView>& builder) {
    builder.Field("adventureButtonGroup", &MainView::adventureButtonGroup).Field("adventureButton", &MainView::adventureButton);
}

void TopBarPresenter::SetViewName(const std::string& text) { ViewName = Tallowpine::Util::TextCase::ToUpper(text); }

}  // namespace Framework::Menus

HOST_REGISTER_TYPE(Framework::Menus::MenuScenePresenter, Tallowpine::UI::BaseScenePresenter);
HOST_REGISTER_TYPE(Framework::Menus::DialogNotEnoughMoney, Tallowpine::UI::SimpleAnimModalDialog);
HOST_REGISTER_TYPE(Framework::Menus::MainView, Tallowpine::UI::BaseView);
