#include "game/features/shop/AdsRewardsDialog.h"

#include "framework/ui/DialogShell.h"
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
        const auto [panel, group] = Tallowpine::UI::BuildDialogShell(root);
        root.AddComponent<AdsRewardsDialog>().canvasGroup = Host::Handle<W::CanvasGroup>(group);
    });
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::AdsRewardsDialog, Tallowpine::UI::SimpleAnimModalDialog);
