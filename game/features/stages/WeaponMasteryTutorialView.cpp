#include "game/features/stages/WeaponMasteryTutorialView.h"

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Stages {

void WeaponMasteryTutorialBox::BindHighlight(Host::GameObject* target) { _highlight = Host::Handle<Host::GameObject>(target); }

void WeaponMasteryTutorialBox::PositionAt(Host::Transform& target) { transform().SetParent(&target, false); }

void WeaponMasteryTutorialBox::SetHighlight(bool on) {
    Host::GameObject* target = _highlight.get();
    if (!target) return;
    auto* canvas = target->GetComponent<Host::UI::Canvas>();
    if (!canvas) canvas = &target->AddComponent<Host::UI::Canvas>();
    canvas->overrideSorting = on;
    canvas->sortingOrder = on ? kHighlightOrder : 0;
}

void WeaponMasteryTutorialBox::Show() {
    gameObject().SetActive(true);
    SetHighlight(true);
}

void WeaponMasteryTutorialBox::Hide() {
    gameObject().SetActive(false);
    SetHighlight(false);
}

void WeaponMasteryTutorialView::DeclareFields(Host::TypeBuilder<WeaponMasteryTutorialView>& builder) {
    builder.Field("panelCanvas", &WeaponMasteryTutorialView::panelCanvas);
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::WeaponMasteryTutorialBox, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Stages::WeaponMasteryTutorialView, Tallowpine::UI::BaseView);
