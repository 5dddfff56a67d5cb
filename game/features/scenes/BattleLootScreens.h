#pragma once
// Two battle-screen pieces of the loot: the strip of boosters taken into the battle, and the
// pick-up toasts (item, material, rune, gold dungeon ticket) the drops announce.

#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/FrameworkDialogs.h"
#include "game/data/tables/GameEnums.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"
#include "host/sprites/SpriteAtlas.h"

namespace Host::UI {
class Image;
class TextLabel;
}  // namespace Host::UI
namespace Tallowpine::UI {
class ModalDialogManager;
class ModalDialogData;
}
namespace Framework {
class BoosterRuntime;
}
namespace Framework::Items {
class BoosterDatabase;
class EquipableItem;
class IDropIcons;
}  // namespace Framework::Items

namespace Framework::Stages {

class BoosterBuffView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::GameObject> iconTemplate;  // an image
    Host::Handle<Host::Transform> root;
    static void DeclareFields(Host::TypeBuilder<BoosterBuffView>& t);
};

// One icon per booster of the battle's UseBoosterMemory, in the chosen order; the record is read,
// not removed.
class BoosterBuffPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    // The chosen boosters are looked up in `boosters` (none shown without it).
    BoosterBuffPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                         Items::IDropIcons* icons, const Items::BoosterDatabase* boosters);
    // One icon per booster under the strip's root, in order.
    void ShowBoosters(const std::vector<BoosterRuntime*>& boosters);

protected:
    void AddViews() override;
    void AddChildren() override {}

private:
    Items::IDropIcons* _icons;
    const Items::BoosterDatabase* _boosters;
};

class PickupItemNotification : public AutoHideNotificationDialog {
public:
    Host::Handle<Host::UI::Image> icon;
    Host::Handle<Host::UI::Image> rarityFrame;
    static void DeclareFields(Host::TypeBuilder<PickupItemNotification>& t);
};

class PickupMaterialNotification : public AutoHideNotificationDialog {
public:
    Host::Handle<Host::UI::Image> icon;
    static void DeclareFields(Host::TypeBuilder<PickupMaterialNotification>& t);
};

class PickupRuneNotification : public AutoHideNotificationDialog {
public:
    Host::Handle<Host::UI::Image> icon;
    Host::Handle<Host::UI::Image> frame;
    Host::Handle<Host::UI::TextLabel> levelText;  // Roman numerals
    static void DeclareFields(Host::TypeBuilder<PickupRuneNotification>& t);
};

// The pick-up toasts' dialog rows (GenericAutoHide), their templates registered on first use: each
// a dialog shell whose panel rises and fades, with its text and the icon parts the toast fills.
std::vector<Tallowpine::UI::ModalDialogData> PickupNotificationDialogData();

// A fresh notice for each pick-up, at once: no queue, no merging; gold and gems show none.
class PickupNotificationPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    PickupNotificationPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                Tallowpine::UI::ModalDialogManager& dialogManager, Items::IDropIcons* icons);

    void OnPickupItem(Host::SpritePtr icon, Items::EquipableItem* item);
    void OnPickupMaterial(Host::SpritePtr icon, Data::MaterialType type);
    void OnPickupRune(Host::SpritePtr icon, Host::SpritePtr frame, Data::RuneType type, int level);
    void OnPickupCurrency(Host::SpritePtr icon, Data::CurrencyType type, float amount);

protected:
    void AddViews() override;
    void AddChildren() override {}

private:
    Tallowpine::UI::ModalDialogManager& _dialogs;
    Items::IDropIcons* _icons;
    Tallowpine::EventSystem::Subscription _item, _material, _rune, _currency;
};

}  // namespace Framework::Stages
