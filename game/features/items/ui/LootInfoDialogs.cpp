/*
 * Builds the object trees of the loot information dialogs in code and offers them as dialog table
 * rows. Register stores one builder function per template path; a builder receives the root
 * object, adds the dialog component, lays out the shared shell and stores handles to the created
 * parts in the dialog's fields. DialogData runs Register first, then pairs dialog types with the
 * templates fetched by path. The type in a row therefore has to be the one its builder adds to the
 * root.
 */
#include "game/features/items/ui/LootInfoDialogs.h"

#include "framework/ui/DialogShell.h"
#include "game/features/items/ui/ItemInfoPanel.h"
#include "game/features/items/ui/RuneViews.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework {

namespace LootInfoDialogsBuild {

// Creates a child object under parent, adds W to it and returns the handle, so a field is filled
// in the same statement that creates its object.
template <class W> Host::Handle<W> Part(Host::Transform& parent, const char* name) {
    return Host::Handle<W>(Host::GameObject::CreateWithRect(name, &parent).AddComponent<W>());
}

// The shell and the four lines every info dialog has; the shell for the extra lines.
Host::Transform& BuildBasic(Host::GameObject& root, BasicInfoDialog& dialog) {
    // The shell supplies both the panel the lines hang from and the canvas group the dialog keeps.
    const auto [shell, group] = Tallowpine::UI::BuildDialogShell(root);
    dialog.canvasGroup = Host::Handle<Host::UI::CanvasGroup>(group);
    Host::Transform& panel = shell.transform();
    dialog.titleText = Part<Host::UI::Text>(panel, "Title");
    dialog.iconImage = Part<Host::UI::Image>(panel, "Icon");
    dialog.amountText = Part<Host::UI::Text>(panel, "Amount");
    dialog.descriptionText = Part<Host::UI::RichText>(panel, "Description");
    return panel;
}

// D must derive from BasicInfoDialog, since the new component is passed on as one. The lambda
// captures nothing: D is fixed at compile time and the root arrives as an argument.
template <class D> void RegisterBasic(const char* path) {
    Host::TemplateRegistry::Register(path, [](Host::GameObject& root) { BuildBasic(root, root.AddComponent<D>()); });
}

// Builds the rune view shared by both rune dialogs.
RuneInfoView& BuildRuneView(Host::Transform& parent) {
    auto& view = Host::GameObject::CreateWithRect("RuneInfoView", &parent).AddComponent<RuneInfoView>();
    Host::Transform& at = view.transform();
    view.icon = Part<Host::UI::Image>(at, "Icon");
    view.frame = Part<Host::UI::Image>(at, "Frame");
    view.nameText = Part<Host::UI::Text>(at, "Name");
    view.stackText = Part<Host::UI::Text>(at, "Stack");
    view.levelText = Part<Host::UI::Text>(at, "Level");
    // Pairs each member pointer with a child name, so one loop body fills three different fields.
    // The first pass creates "Weapon" with a "Text" child and stores the line in weaponAffix.
    for (auto [field, name] : {std::pair{&RuneInfoView::weaponAffix, "Weapon"}, std::pair{&RuneInfoView::armorAffix, "Armor"},
                               std::pair{&RuneInfoView::accessoryAffix, "Accessory"}}) {
        auto& line = Host::GameObject::CreateWithRect(name, &at).AddComponent<RuneInfoAffixView>();
        line.text = Part<Host::UI::RichText>(line.transform(), "Text");
        view.*field = Host::Handle<RuneInfoAffixView>(line);
    }
    return view;
}

// D needs a canvasGroup and a runeInfoView. The dialog is returned so that a caller can add parts
// of its own, as the random rune template does.
template <class D> D& BuildRuneDialog(Host::GameObject& root) {
    auto& dialog = root.AddComponent<D>();
    const auto [shell, group] = Tallowpine::UI::BuildDialogShell(root);
    dialog.canvasGroup = Host::Handle<Host::UI::CanvasGroup>(group);
    dialog.runeInfoView = Host::Handle<RuneInfoView>(BuildRuneView(shell.transform()));
    return dialog;
}

}  // namespace LootInfoDialogsBuild

// Only the line this class adds is declared here; the title, icon, amount and description belong
// to BasicInfoDialog.
void StaminaInfoDialog::DeclareFields(Host::TypeBuilder<StaminaInfoDialog>& t) {
    t.Field("fullDescriptionText", &StaminaInfoDialog::fullDescriptionText);
}

void MaterialInfoDialog::DeclareFields(Host::TypeBuilder<MaterialInfoDialog>& t) {
    t.Field("materialInfoView", &MaterialInfoDialog::materialInfoView);
}

void LootInfoDialogs::Register() {
    using namespace LootInfoDialogsBuild;
    RegisterBasic<GoldInfoDialog>(GoldPath);
    RegisterBasic<BasicInfoDialog>(BasicPath);
    RegisterBasic<ArenaTicketInfoDialog>(ArenaTicketPath);
    RegisterBasic<BoosterInfoDialog>(BoosterPath);
    RegisterBasic<RandomCostumeChestInfoDialog>(CostumeChestPath);
    Host::TemplateRegistry::Register(StaminaPath, [](Host::GameObject& root) {
        auto& dialog = root.AddComponent<StaminaInfoDialog>();
        // BuildBasic is an argument of Part, so it finishes first and the full description becomes
        // a child of the panel after the four basic lines.
        dialog.fullDescriptionText = Part<Host::UI::Text>(BuildBasic(root, dialog), "FullDescription");
    });
    Host::TemplateRegistry::Register(MaterialPath, [](Host::GameObject& root) {
        auto& dialog = root.AddComponent<MaterialInfoDialog>();
        const auto [shell, group] = Tallowpine::UI::BuildDialogShell(root);
        dialog.canvasGroup = Host::Handle<Host::UI::CanvasGroup>(group);
        // Only the display parts of the view are created. Its slider, sell button, price label and
        // slot root stay unset, which MaterialInfoView's null checks allow: SetMaterial still
        // fills the texts, and SellAmount gives 0.
        auto& view = Host::GameObject::CreateWithRect("MaterialInfoView", &shell.transform())
                         .AddComponent<MaterialInfoView>();
        Host::Transform& at = view.transform();
        view.icon = Part<Host::UI::Image>(at, "Icon");
        view.nameText = Part<Host::UI::Text>(at, "Name");
        view.amountText = Part<Host::UI::Text>(at, "Amount");
        view.rarityText = Part<Host::UI::Text>(at, "Rarity");
        view.descriptionText = Part<Host::UI::Text>(at, "Description");
        dialog.materialInfoView = Host::Handle<MaterialInfoView>(view);
    });
    Host::TemplateRegistry::Register(RunePath, [](Host::GameObject& root) { BuildRuneDialog<RuneInfoDialog>(root); });
    Host::TemplateRegistry::Register(RandomRunePath, [](Host::GameObject& root) {
        auto& dialog = BuildRuneDialog<RandomRuneInfoDialog>(root);
        // The description hangs from the rune view, not from the shell, so BuildRuneDialog must
        // have set runeInfoView before this line.
        dialog.descriptionText = Part<Host::UI::RichText>(dialog.runeInfoView->transform(), "Description");
    });
    ItemInfoTemplates::Register();
}

std::vector<Tallowpine::UI::ModalDialogData> LootInfoDialogs::DialogData() {
    using Tallowpine::UI::ModalDialogData;
    using Host::TemplateRegistry;
    // The templates have to be registered before the Get calls below look them up by path.
    Register();
    const auto id = DialogId::GenericOk;
    // The rows share one id and differ in dialog type and template. A new dialog needs both a
    // registration in Register and a row here.
    return {ModalDialogData::Of<GoldInfoDialog>(id, TemplateRegistry::Get(GoldPath)),
            ModalDialogData::Of<StaminaInfoDialog>(id, TemplateRegistry::Get(StaminaPath)),
            ModalDialogData::Of<BasicInfoDialog>(id, TemplateRegistry::Get(BasicPath)),
            ModalDialogData::Of<ArenaTicketInfoDialog>(id, TemplateRegistry::Get(ArenaTicketPath)),
            ModalDialogData::Of<BoosterInfoDialog>(id, TemplateRegistry::Get(BoosterPath)),
            ModalDialogData::Of<MaterialInfoDialog>(id, TemplateRegistry::Get(MaterialPath)),
            ModalDialogData::Of<RandomCostumeChestInfoDialog>(id, TemplateRegistry::Get(CostumeChestPath)),
            ModalDialogData::Of<RuneInfoDialog>(id, TemplateRegistry::Get(RunePath)),
            ModalDialogData::Of<RandomRuneInfoDialog>(id, TemplateRegistry::Get(RandomRunePath)),
            ModalDialogData::Of<ItemCompareDialog>(id, TemplateRegistry::Get(ItemInfoTemplates::CompareDialogPath))};
}

}  // namespace Framework

// The second argument is the direct base class. ExpInfoDialog is registered as a type here
// although Register builds no template for it.
HOST_REGISTER_TYPE(Framework::GoldInfoDialog, Framework::BasicInfoDialog);
HOST_REGISTER_TYPE(Framework::StaminaInfoDialog, Framework::BasicInfoDialog);
HOST_REGISTER_TYPE(Framework::ArenaTicketInfoDialog, Framework::BasicInfoDialog);
HOST_REGISTER_TYPE(Framework::ExpInfoDialog, Framework::BasicInfoDialog);
HOST_REGISTER_TYPE(Framework::MaterialInfoDialog, Framework::UI::InfoDialog);
HOST_REGISTER_TYPE(Framework::RandomCostumeChestInfoDialog, Framework::BasicInfoDialog);
