/*
 * Builds and runs a dialog that spends socks from the player's material bag. DialogData registers
 * the template on demand, and the registered builder makes the panel, icon, buttons and labels and
 * stores them in the dialog's handles. Awake wires the buttons, and Show fills the icon and labels
 * from the event manager's current amount. Both open buttons end in OpenSocks, which rolls the
 * socks, takes the opened ones from the bag and hides the dialog. Hiding runs in two steps:
 * OnHidden as it starts, then OnClose and the destruction once the animation is over.
 */
#include "game/features/quests/xmas/XmasSockOpenDialog.h"

#include <algorithm>
#include <vector>

#include "framework/ui/DialogId.h"
#include "framework/ui/DialogShell.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/XmasManager.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Graphic.h"

namespace Framework::Quests {

namespace XmasSockOpenDialogFile {

Host::GameObject& SockDialogChild(Host::GameObject& parent, const std::string& name) {
    return Host::GameObject::CreateWithRect(name, &parent.transform());
}

// A button with its label as a child "Label".
Host::UI::Button& SockDialogButton(Host::GameObject& parent, const std::string& name, Host::UI::Text** label) {
    Host::GameObject& go = SockDialogChild(parent, name);
    auto& image = go.AddComponent<Host::UI::Image>();
    auto& button = go.AddComponent<Host::UI::Button>();
    button.targetGraphic = Host::Handle<Host::UI::Graphic>(image);
    // A null label means the caller wants a bare button, so no "Label" child is made, as for
    // "Close".
    if (label) *label = &SockDialogChild(go, "Label").AddComponent<Host::UI::Text>();
    return button;
}

}  // namespace XmasSockOpenDialogFile

void XmasSockOpenDialog::RegisterTemplate() {
    Host::TemplateRegistry::Register(TemplateKey(), [](Host::GameObject& root) {
        using namespace XmasSockOpenDialogFile;
        const auto [panel, group] = Tallowpine::UI::BuildDialogShell(root);
        auto& dialog = root.AddComponent<XmasSockOpenDialog>();
        dialog.canvasGroup = Host::Handle<Host::UI::CanvasGroup>(group);
        dialog.sockItem = Host::Handle<GeneralItemIconSlot>(SockDialogChild(panel, "Sock").AddComponent<GeneralItemIconSlot>());
        Host::UI::Text* openLabel = nullptr;
        Host::UI::Text* openAllLabel = nullptr;
        dialog.Open = Host::Handle<Host::UI::Button>(SockDialogButton(panel, "Open", &openLabel));
        dialog.OpenAll = Host::Handle<Host::UI::Button>(SockDialogButton(panel, "OpenAll", &openAllLabel));
        dialog.closeBtn = Host::Handle<Host::UI::Button>(SockDialogButton(panel, "Close", nullptr));
        // The label pointers are filled while the buttons are built, so these handles can only be
        // made after both SockDialogButton calls.
        dialog.openLabel = Host::Handle<Host::UI::Text>(openLabel);
        dialog.openAllLabel = Host::Handle<Host::UI::Text>(openAllLabel);
    });
}

Tallowpine::UI::ModalDialogData XmasSockOpenDialog::DialogData() {
    // The check keeps later calls from registering the template again.
    if (!Host::TemplateRegistry::Has(TemplateKey())) RegisterTemplate();
    return Tallowpine::UI::ModalDialogData::Of<XmasSockOpenDialog>(DialogId::GenericOk, Host::TemplateRegistry::Get(TemplateKey()));
}

void XmasSockOpenDialog::Awake() {
    SimpleAnimModalDialog::Awake();
    if (auto* b = Open.get()) KeepListener(b->onClick.AddListener([this] { OpenOneSock(); }));
    if (auto* b = OpenAll.get()) KeepListener(b->onClick.AddListener([this] { OpenAllSock(); }));
    if (auto* b = closeBtn.get()) KeepListener(b->onClick.AddListener([this] { Hide(); }));
}

// Counts as zero socks when no manager has been handed over, so Show and OpenAllSock need no check
// of their own.
int XmasSockOpenDialog::Amount() const {
    const XmasManager* manager = xmas.get();
    return manager ? manager->SockAmount() : 0;
}

void XmasSockOpenDialog::Show() {
    SimpleAnimModalDialog::Show();
    const int amount = Amount();
    if (GeneralItemIconSlot* slot = sockItem.get(); slot && FillIconSlot.value())
        FillIconSlot.value()(*slot, MaterialLoot(std::vector<std::string>{"XmasSock"}, amount));
    // With none or one sock, "open all" would add nothing to "open", so its button is hidden. With
    // 7 socks it shows and its label ends in "X7".
    if (auto* b = OpenAll.get()) b->gameObject().SetActive(amount > 1);
    const std::string open = ServiceLocatorUtils::Localize("Open");
    if (auto* l = openLabel.get()) l->SetText(open + " X1");
    if (auto* l = openAllLabel.get()) l->SetText(open + " X" + std::to_string(amount));
}

void XmasSockOpenDialog::OpenSocks(int n) {
    XmasManager* manager = xmas.get();
    if (manager && n > 0) {
        // The request is capped at what the player holds, and the bag is charged by the roll's
        // result, not by the request. Asked for 5 with 3 held, it rolls 3; if the roll reports 2
        // opened, 2 are taken.
        const int opened = manager->RollSock(std::min(n, manager->SockAmount()));
        if (opened > 0) manager->Player().MaterialBag.UseMaterial(Data::MaterialType::XmasSock, opened);
    }
    // Reached on every path, so the dialog also closes when there is no manager or nothing to
    // open.
    Hide();
}

void XmasSockOpenDialog::OpenOneSock() { OpenSocks(1); }

void XmasSockOpenDialog::OpenAllSock() { OpenSocks(Amount()); }

void XmasSockOpenDialog::Hide() {
    // A second call during the animation stops here; otherwise OnHidden would run twice for one
    // hide.
    if (isHiding()) return;
    SimpleAnimModalDialog::Hide();
    if (const auto& hidden = OnHidden.value()) hidden();
}

void XmasSockOpenDialog::OnHideComplete() {
    // The callback is moved into a local first and runs before the destruction, while the dialog's
    // object is still there.
    if (auto close = std::move(OnClose.value())) close();
    Host::Destroy(gameObject());
}

void XmasSockOpenDialog::DeclareFields(Host::TypeBuilder<XmasSockOpenDialog>& builder) {
    builder.Field("sockItem", &XmasSockOpenDialog::sockItem)
        .Field("Open", &XmasSockOpenDialog::Open)
        .Field("OpenAll", &XmasSockOpenDialog::OpenAll)
        .Field("closeBtn", &XmasSockOpenDialog::closeBtn)
        .Field("openLabel", &XmasSockOpenDialog::openLabel)
        .Field("openAllLabel", &XmasSockOpenDialog::openAllLabel);
}

}  // namespace Framework::Quests

HOST_REGISTER_TYPE(Framework::Quests::XmasSockOpenDialog, Tallowpine::UI::SimpleAnimModalDialog);
