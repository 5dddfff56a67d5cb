#include "game/features/menus/MainViewStandIns.h"

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Menus {

void MainView::DeclareFields(Host::TypeBuilder<MainView>& builder) {
    builder.Field("adventureButtonGroup", &MainView::adventureButtonGroup).Field("adventureButton", &MainView::adventureButton);
}

}  // namespace Framework::Menus

HOST_REGISTER_TYPE(Framework::Menus::MainView, Tallowpine::UI::BaseView);
