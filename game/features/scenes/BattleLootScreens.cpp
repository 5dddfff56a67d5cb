/*
 * Fills two parts of a battle's screen from data owned elsewhere: a strip of booster icons and
 * short-lived pick-up toasts. The strip is filled once, while its view is added, from the boosters
 * recorded in the scene manager's short-term memory. The toasts are driven by messages: AddViews
 * subscribes a handler to each pick-up message, and a handler obtains a dialog from the dialog
 * manager, fills its images and text, then shows it. PickupNotificationDialogData supplies the
 * dialog rows and the code that builds their templates, so those rows have to be known to the
 * dialog manager before the presenter pools its dialogs.
 */
#include "game/features/scenes/BattleLootScreens.h"

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/scenes/BaseSceneManager.h"
#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/DialogShell.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/util/FormatExtensions.h"
#include "framework/util/EnumNames.h"
#include "framework/util/TextFormat.h"
#include "game/features/items/BoosterWidgets.h"
#include "game/features/items/Boosters.h"
#include "game/features/items/DropObjects.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/profile/SceneMemories.h"
#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

namespace Framework::Stages {

namespace {
// An unassigned image handle is skipped. A null sprite is not: it still goes through SpriteKeyOf
// and replaces what the image held, so a reused toast does not keep the picture of its previous
// pick-up.
void SetImageSprite(const Host::Handle<Host::UI::Image>& handle, const Host::SpritePtr& sprite) {
    if (auto* image = handle.get()) image->sprite = SpriteKeyOf(sprite);
}
}  // namespace

// ---- booster strip

void BoosterBuffView::DeclareFields(Host::TypeBuilder<BoosterBuffView>& t) {
    t.Field("iconTemplate", &BoosterBuffView::iconTemplate).Field("root", &BoosterBuffView::root);
}

// Both pointers are kept without ownership, so the icon source and the database must outlive the
// presenter. Either may be null.
BoosterBuffPresenter::BoosterBuffPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter,
                                           Host::Transform& transform, Items::IDropIcons* icons,
                                           const Items::BoosterDatabase* boosters)
    : BaseViewPresenter(scenePresenter, transform), _icons(icons), _boosters(boosters) {}

// The view is added first because ShowBoosters looks it up again through GetView and returns early
// when there is none.
void BoosterBuffPresenter::AddViews() {
    AddView<BoosterBuffView>(true);
    // A scene manager of another type makes the cast null. That null passes through the next two
    // lines, as a missing memory or record does, and the strip stays empty.
    auto* manager = dynamic_cast<Tallowpine::SceneManagement::BaseSceneManager*>(SceneManager());
    auto* memory = manager ? manager->GetShortTermMemory() : nullptr;
    if (const auto used = memory ? memory->RetrieveMemory<UseBoosterMemory>() : nullptr)
        ShowBoosters(used->UsedBoosters(_boosters));
}

// Icons are only added, never cleared, so a second call appends to those already under the root.
// Null entries are passed over without leaving a gap, and the order of the rest is kept.
void BoosterBuffPresenter::ShowBoosters(const std::vector<BoosterRuntime*>& boosters) {
    auto* view = GetView<BoosterBuffView>();
    if (!view) return;
    Host::GameObject* iconTemplate = view->iconTemplate.get();
    Host::Transform* root = view->root.get();
    // Both the template and the parent are required; without either, nothing is spawned.
    if (!iconTemplate || !root) return;
    for (BoosterRuntime* booster : boosters) {
        if (!booster) continue;
        Host::GameObject* spawned = Tallowpine::Pooling::PoolFactory::Spawn(*iconTemplate, root).get();
        auto* image = spawned ? spawned->GetComponent<Host::UI::Image>() : nullptr;
        if (!image) continue;
        // Without an icon source the booster still takes its place in the strip, with the key of a
        // null sprite.
        image->sprite = SpriteKeyOf(_icons ? _icons->BoosterIcon(booster->Icon()) : nullptr);
        // The local scale and position are set after spawning under the root, so each icon starts
        // from the same transform whatever the instance carried before.
        image->transform().SetLocalScale({1.f, 1.f, 1.f});
        image->transform().SetLocalPosition({0.f, 0.f, 0.f});
    }
}

// ---- pick-up notices

void PickupItemNotification::DeclareFields(Host::TypeBuilder<PickupItemNotification>& t) {
    t.Field("icon", &PickupItemNotification::icon).Field("rarityFrame", &PickupItemNotification::rarityFrame);
}
void PickupMaterialNotification::DeclareFields(Host::TypeBuilder<PickupMaterialNotification>& t) {
    t.Field("icon", &PickupMaterialNotification::icon);
}
void PickupRuneNotification::DeclareFields(Host::TypeBuilder<PickupRuneNotification>& t) {
    t.Field("icon", &PickupRuneNotification::icon).Field("frame", &PickupRuneNotification::frame).Field("levelText", &PickupRuneNotification::levelText);
}

namespace {

// The toast's own parts on its shell: the panel it moves, the group it fades and the text.
template <class T> T& PickupToastShell(Host::GameObject& root) {
    // Builds the shell before the toast component, since the component's panel, group and text all
    // come from it. The caller adds its images afterwards; they rely on the panel created here.
    const Tallowpine::UI::DialogShell shell = Tallowpine::UI::BuildDialogShell(root);
    auto& toast = root.AddComponent<T>();
    toast._rectTransform = &shell.panel.transform();
    toast._canvasGroup = &shell.group;
    toast._textUI = &Host::GameObject::CreateWithRect("Text", &shell.panel.transform()).AddComponent<Host::UI::RichText>();
    return toast;
}

// Looks the panel up by name because the shell is local to PickupToastShell. If no child is called
// "Panel", the image is attached to the root instead.
Host::UI::Image* PickupToastImage(Host::GameObject& root, const char* name) {
    Host::Transform* panel = root.transform().Find("Panel");
    return &Host::GameObject::CreateWithRect(name, panel ? panel : &root.transform()).AddComponent<Host::UI::Image>();
}

// The Has check makes repeated calls harmless: the template is registered under its key once and
// later calls reuse it. The builder is a plain function pointer, so the lambdas passed in cannot
// capture anything.
template <class T> Tallowpine::UI::ModalDialogData PickupToastRow(const char* key, void (*build)(Host::GameObject&)) {
    if (!Host::TemplateRegistry::Has(key)) Host::TemplateRegistry::Register(key, build);
    return Tallowpine::UI::ModalDialogData::Of<T>(DialogId::GenericAutoHide, Host::TemplateRegistry::Get(key));
}

}  // namespace

// The three rows share one DialogId and differ by their notification type, which is how a handler
// later gets the right toast. A new kind of toast needs a row here, a type registration at the end
// of the file and a pool call in AddViews.
std::vector<Tallowpine::UI::ModalDialogData> PickupNotificationDialogData() {
    std::vector<Tallowpine::UI::ModalDialogData> rows;
    rows.push_back(PickupToastRow<PickupItemNotification>("dialogs/PickupItemNotification", [](Host::GameObject& root) {
        auto& toast = PickupToastShell<PickupItemNotification>(root);
        toast.rarityFrame = PickupToastImage(root, "RarityFrame");
        toast.icon = PickupToastImage(root, "Icon");
    }));
    rows.push_back(PickupToastRow<PickupMaterialNotification>("dialogs/PickupMaterialNotification", [](Host::GameObject& root) {
        PickupToastShell<PickupMaterialNotification>(root).icon = PickupToastImage(root, "Icon");
    }));
    rows.push_back(PickupToastRow<PickupRuneNotification>("dialogs/PickupRuneNotification", [](Host::GameObject& root) {
        auto& toast = PickupToastShell<PickupRuneNotification>(root);
        toast.frame = PickupToastImage(root, "Frame");
        toast.icon = PickupToastImage(root, "Icon");
        Host::Transform* panel = root.transform().Find("Panel");
        // The level label uses the same fallback as the images: the panel if found, otherwise the
        // root.
        toast.levelText = &Host::GameObject::CreateWithRect("Level", panel ? panel : &root.transform()).AddComponent<Host::UI::Text>();
    }));
    return rows;
}

// The dialog manager is held by reference and must outlive this presenter. The icon source may be
// null, in which case item toasts get a null frame sprite.
PickupNotificationPresenter::PickupNotificationPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                                         Tallowpine::UI::ModalDialogManager& dialogManager, Items::IDropIcons* icons)
    : BaseViewPresenter(scenePresenter, transform), _dialogs(dialogManager), _icons(icons) {}

// The subscriptions are stored in members because they bind handlers to this object. The message
// names must match the senders' strings exactly. Four messages need only three pools, as the
// currency handler borrows the material toast.
void PickupNotificationPresenter::AddViews() {
    using Tallowpine::EventSystem::Subscription;
    _item = Subscription("pikitem", Host::Callback(*this, &PickupNotificationPresenter::OnPickupItem));
    _material = Subscription("pikmat", Host::Callback(*this, &PickupNotificationPresenter::OnPickupMaterial));
    _rune = Subscription("pikrune", Host::Callback(*this, &PickupNotificationPresenter::OnPickupRune));
    _currency = Subscription("pikcurrency", Host::Callback(*this, &PickupNotificationPresenter::OnPickupCurrency));
    _dialogs.PoolDialog<PickupItemNotification>(DialogId::GenericAutoHide, 1);
    _dialogs.PoolDialog<PickupMaterialNotification>(DialogId::GenericAutoHide, 1);
    _dialogs.PoolDialog<PickupRuneNotification>(DialogId::GenericAutoHide, 1);
}

// The type of the notice pointer selects which GenericAutoHide dialog is requested. The item is
// tested first, so a null one never takes a dialog. The contents are set before Show, so the toast
// does not appear half filled.
void PickupNotificationPresenter::OnPickupItem(Host::SpritePtr icon, Items::EquipableItem* item) {
    PickupItemNotification* notice = nullptr;
    if (!item || !_dialogs.TryShowModalDialogDelayShow(DialogId::GenericAutoHide, notice)) return;
    SetImageSprite(notice->icon, icon);
    SetImageSprite(notice->rarityFrame, _icons ? _icons->ItemFrame(item->Rarity) : nullptr);
    // A level requirement of 12 and the name "Iron Sword" give "Lv 12 Iron Sword".
    notice->SetText(Tallowpine::Util::Format("Lv {0} {1}", item->LevelRequirement(), item->Name()));
    notice->Show();
}

void PickupNotificationPresenter::OnPickupMaterial(Host::SpritePtr icon, Data::MaterialType type) {
    PickupMaterialNotification* notice = nullptr;
    if (!_dialogs.TryShowModalDialogDelayShow(DialogId::GenericAutoHide, notice)) return;
    SetImageSprite(notice->icon, icon);
    // The localization key is the enumerator's name plus a suffix: one named Iron would look up
    // "Iron_Name". Renaming an enumerator therefore changes the key.
    notice->SetText(GetLocalizedString(Tallowpine::Util::EnumToString(type) + "_Name"));
    notice->Show();
}

// The caller supplies the frame sprite here, unlike for items, where it is derived from the
// rarity.
void PickupNotificationPresenter::OnPickupRune(Host::SpritePtr icon, Host::SpritePtr frame, Data::RuneType type, int level) {
    PickupRuneNotification* notice = nullptr;
    if (!_dialogs.TryShowModalDialogDelayShow(DialogId::GenericAutoHide, notice)) return;
    SetImageSprite(notice->icon, icon);
    SetImageSprite(notice->frame, frame);
    // Level 4 is shown as "IV". The label is optional; the rest of the toast is filled without it.
    if (auto* text = notice->levelText.get()) text->SetText(Tallowpine::Util::IntExtension::ToRomanNumerals(level));
    // For runes the fixed part of the key comes first, the reverse of materials: "RuneName_" and
    // then the enumerator's name.
    notice->SetText(GetLocalizedString("RuneName_" + Tallowpine::Util::EnumToString(type)));
    notice->Show();
}

// Reuses the material toast, so a ticket and a material draw on the same pool. The amount is
// ignored.
void PickupNotificationPresenter::OnPickupCurrency(Host::SpritePtr icon, Data::CurrencyType type, float) {
    // Other currencies leave before a dialog is requested, so they do not use one up.
    if (type != Data::CurrencyType::GoldDungeonTicket) return;
    PickupMaterialNotification* notice = nullptr;
    if (!_dialogs.TryShowModalDialogDelayShow(DialogId::GenericAutoHide, notice)) return;
    SetImageSprite(notice->icon, icon);
    notice->SetText("Gold Dungeon Ticket");
    notice->Show();
}

}  // namespace Framework::Stages

// The second argument repeats each class's direct base and has to change with it.
HOST_REGISTER_TYPE(Framework::Stages::BoosterBuffView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Stages::PickupItemNotification, Framework::AutoHideNotificationDialog);
HOST_REGISTER_TYPE(Framework::Stages::PickupMaterialNotification, Framework::AutoHideNotificationDialog);
HOST_REGISTER_TYPE(Framework::Stages::PickupRuneNotification, Framework::AutoHideNotificationDialog);
