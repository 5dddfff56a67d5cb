#include "game/features/menus/SettingsPresenter.h"

#include "host/core/TypeRegistry.h"
#include "host/ui/Canvas.h"

namespace Framework {

SettingsView& SettingsView::Create(Host::Transform& parent) {
    auto& object = Host::GameObject::CreateWithRect("SettingsView", &parent);
    object.SetActive(false);
    object.AddComponent<Host::UI::Canvas>();
    return object.AddComponent<SettingsView>();
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::SettingsView, Tallowpine::UI::BaseView)
    .Field("loadingPanel", &Framework::SettingsView::loadingPanel)
    .Field("communityButton", &Framework::SettingsView::communityButton);
