/*
 * Registers a template that builds the dialog's canvas and panel in code, and hands the object
 * back to the pool once it is hidden.
 */
#include "game/shop/AdsRewardsDialog.h"

#include "framework/pooling/PoolFactory.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"

namespace Framework {

void AdsRewardsDialog::OnHideComplete() { Tallowpine::Pooling::PoolFactory::Despawn(&gameObject()); }

void AdsRewardsDialog::RegisterTemplate() {
    Host::TemplateRegistry::Register(TemplateKey(), [](Host::GameObject& root) {
        namespace W = Host::UI;
        auto& canvas = root.AddComponent<W::Canvas>();
        // Lets the canvas use its own order of 100 instead of inheriting one from a parent canvas.
        canvas.overrideSorting = true;
        canvas.sortingOrder = 100;
        Host::GameObject& panel = Host::GameObject::CreateWithRect("Panel", &root.transform());
        panel.AddComponent<W::Image>();
        auto& group = panel.AddComponent<W::CanvasGroup>();
        // The group sits on the child panel, so the dialog on the root needs this handle to reach
        // it.
        root.AddComponent<AdsRewardsDialog>().canvasGroup = Host::Handle<W::CanvasGroup>(group);
    });
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::AdsRewardsDialog, Tallowpine::UI::SimpleAnimModalDialog);
