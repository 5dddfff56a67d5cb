/*
 * Takes a chest through one opening per Show: the state is reset, one tap is accepted, a delayed
 * event is raised, and Hide clears the listeners and returns the object to its pool. Owners must
 * therefore subscribe to OnAfterChestOpen again for each showing. The actions behind the buy and
 * OK buttons sit in two members that the listeners read at press time, so an offer can be changed
 * without new wiring. A single template function builds the layout for all the kinds.
 */
#include "game/features/shop/ChestRewardDialogs.h"

#include <string>

#include "framework/pooling/PoolFactory.h"
#include "framework/ui/DialogShell.h"
#include "framework/ui/TransitionMap.h"
#include "host/core/GameObject.h"
#include "host/core/LifeHandle.h"
#include "host/core/TypeRegistry.h"
#include "host/deferred/Scheduler.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework {

namespace {

// D decides only which component lands on the root; the children are the same for each kind.
// skeletonGraphic is not assigned here, and Show and OpenChest test it before playing anything.
template <class D>
void BuildChestRewardDialog(Host::GameObject& root) {
    Host::GameObject& panel = Tallowpine::UI::BuildDialogShell(root).panel;
    auto& dialog = root.AddComponent<D>();
    Host::GameObject& chest = Host::GameObject::CreateWithRect("OpenButton", &panel.transform());
    chest.AddComponent<Host::UI::Image>();
    dialog.openButton = Host::Handle<Host::UI::Button>(chest.AddComponent<Host::UI::Button>());
    dialog.buyButton = &Tallowpine::UI::AddShellButton(panel, "BuyButton");
    dialog.okButton = &Tallowpine::UI::AddShellButton(panel, "OkButton");
    Host::GameObject& price = Host::GameObject::CreateWithRect("Price", &panel.transform());
    dialog.priceText = Host::Handle<Host::UI::Text>(price.AddComponent<Host::UI::Text>());
}

// The name becomes the template key, for example "dialogs/JewelChestRewardDialog". The Has test
// keeps a second call from registering the same key again.
template <class D>
Tallowpine::UI::ModalDialogData ChestRewardDialogRow(const char* name) {
    const std::string key = std::string("dialogs/") + name;
    if (!Host::TemplateRegistry::Has(key)) Host::TemplateRegistry::Register(key, &BuildChestRewardDialog<D>);
    return Tallowpine::UI::ModalDialogData::Of<D>(DialogId::ReceiveLootPopup,
                                                  Host::TemplateRegistry::Get(key));
}

}  // namespace

void ChestRewardDialog::Awake() {
    if (auto* button = openButton.get()) KeepListener(button->onClick.AddListener([this] { OpenChest(); }));
    // Copies of the actions: an action may hide (and so reset) this dialog.
    if (auto* button = buyButton.get())
        KeepListener(button->onClick.AddListener([this] {
            // An empty action tests as false, so a press without an offer does nothing. The local
            // copy keeps the closure alive until it returns, even if HideReopen sets the member to
            // null meanwhile.
            if (const std::function<void()> action = static_cast<const std::function<void()>&>(onBuy_))
                action();
        }));
    if (auto* button = okButton.get())
        KeepListener(button->onClick.AddListener([this] {
            if (const std::function<void()> action = static_cast<const std::function<void()>&>(onOk_))
                action();
        }));
}

// Used by Show and Hide alike, so neither a fresh showing nor a pooled copy holds on to an earlier
// offer, its price or whatever its actions captured.
void ChestRewardDialog::HideReopen() {
    onOk_ = nullptr;
    onBuy_ = nullptr;
    for (auto* button : {buyButton.get(), okButton.get()})
        if (button) button->gameObject().SetActive(false);
    if (auto* price = priceText.get()) price->gameObject().SetActive(false);
}

// The actions are in place before the buttons appear. opening_ stays true during the offer, so
// tapping the chest again has no effect until the next Show.
void ChestRewardDialog::ShowReopenText(const std::string& price, std::function<void()> onOk, std::function<void()> onBuy) {
    onOk_ = std::move(onOk);
    onBuy_ = std::move(onBuy);
    if (auto* label = priceText.get()) {
        label->SetText(price);
        label->gameObject().SetActive(true);
    }
    for (auto* button : {buyButton.get(), okButton.get()})
        if (button) button->gameObject().SetActive(true);
}

void ChestRewardDialog::Show() {
    BaseModalDialog::Show();
    // Paired with the Enable in Hide; each showing has to end there for transitions to come back.
    Tallowpine::UI::TransitionMap::Disable();
    opening_ = false;
    HideReopen();
    // The state is checked as well as the graphic, because "idle" is added through it to follow
    // "start".
    if (auto* graphic = skeletonGraphic.get(); graphic && graphic->state()) {
        graphic->SetAnimation("start", false);
        graphic->state()->AddAnimation(0, "idle", true, 0.f);
    }
}

void ChestRewardDialog::OpenChest() {
    // Without this flag a second tap would schedule a second OnAfterChestOpen. Only Show clears
    // it.
    if (opening_.get()) return;
    opening_ = true;
    if (auto* graphic = skeletonGraphic.get()) graphic->SetAnimation("open", false);
    // This life only: a copy given back to the pools in the meantime does not open.
    const Host::LifeHandle<ChestRewardDialog> self(*this);
    // The event depends on the delay alone, 0.4 by default, and not on the end of the animation,
    // so it is raised even when there is no skeleton graphic.
    Host::Scheduler::CallDelayed(FireOpenChestEventAfter, [self] {
        if (ChestRewardDialog* dialog = self.get()) dialog->OnAfterChestOpen.Invoke();
    });
}

void ChestRewardDialog::Hide() {
    // BeginHide lets one call through, so Enable and Despawn are not repeated by a further Hide.
    if (!BeginHide()) return;
    Tallowpine::UI::TransitionMap::Enable();
    // The object will be reused, and leftover listeners would answer the next chest's opening too.
    OnAfterChestOpen.Clear();
    HideReopen();
    // Last, because everything above still works on this object.
    Tallowpine::Pooling::PoolFactory::Despawn(&gameObject());
}

void ChestRewardDialog::DeclareFields(Host::TypeBuilder<ChestRewardDialog>& builder) {
    builder.Field("skeletonGraphic", &ChestRewardDialog::skeletonGraphic)
        .Field("openButton", &ChestRewardDialog::openButton)
        .Field("buyButton", &ChestRewardDialog::buyButton)
        .Field("okButton", &ChestRewardDialog::okButton)
        .Field("priceText", &ChestRewardDialog::priceText)
        .Field("FireOpenChestEventAfter", &ChestRewardDialog::FireOpenChestEventAfter);
}

// Asking for the rows also registers any template not yet present. All six share one dialog id and
// differ in component type and template key.
std::vector<Tallowpine::UI::ModalDialogData> ChestRewardDialog::DialogData() {
    return {ChestRewardDialogRow<ChestRewardDialog>("ChestRewardDialog"),
            ChestRewardDialogRow<WeaponChestRewardDialog>("WeaponChestRewardDialog"),
            ChestRewardDialogRow<ArmorChestRewardDialog>("ArmorChestRewardDialog"),
            ChestRewardDialogRow<JewelChestRewardDialog>("JewelChestRewardDialog"),
            ChestRewardDialogRow<ScrollChestRewardDialog>("ScrollChestRewardDialog"),
            ChestRewardDialogRow<EssenceChestRewardDialog>("EssenceChestRewardDialog")};
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::ChestRewardDialog, Tallowpine::UI::BaseModalDialog);
// The five kinds name ChestRewardDialog as their base, matching their C++ inheritance.
HOST_REGISTER_TYPE(Framework::WeaponChestRewardDialog, Framework::ChestRewardDialog);
HOST_REGISTER_TYPE(Framework::ArmorChestRewardDialog, Framework::ChestRewardDialog);
HOST_REGISTER_TYPE(Framework::JewelChestRewardDialog, Framework::ChestRewardDialog);
HOST_REGISTER_TYPE(Framework::ScrollChestRewardDialog, Framework::ChestRewardDialog);
HOST_REGISTER_TYPE(Framework::EssenceChestRewardDialog, Framework::ChestRewardDialog);
