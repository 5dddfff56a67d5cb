#pragma once
// The rune views: the info block every rune screen shows, the inventory's rune panel with its
// sale controls, the combine/equip view, the item header of the socketing panel, the rune reward
// card and the two rune info dialogs opened from reward icons.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/BaseCardView.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/FrameworkDialogs.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/items/ui/ItemInfoViews.h"
#include "host/core/LifeHandle.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework {

namespace Items {
class RuneRuntime;
}

class RuneInfoAffixView : public Host::Behaviour {
public:
    Host::Handle<Host::UI::RichText> text;
    void SetText(std::string_view value);
    static void DeclareFields(Host::TypeBuilder<RuneInfoAffixView>& builder);
};

// One rune: icon, frame, name, stack, level and the three affixes a socketed rune gives.
class RuneInfoView : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Image> icon;
    Host::Handle<Host::UI::Image> frame;
    Host::Handle<Host::UI::Text> nameText;
    Host::Handle<Host::UI::Text> stackText;
    Host::Handle<Host::UI::Text> levelText;
    Host::Handle<RuneInfoAffixView> weaponAffix;
    Host::Handle<RuneInfoAffixView> armorAffix;
    Host::Handle<RuneInfoAffixView> accessoryAffix;

    // The image is drawn only while it has a sprite.
    void SetIcon(const std::string& sprite);
    void SetFrame(const std::string& sprite);
    void SetName(std::string_view name);
    void SetStackAmount(int amount);
    void SetLevel(int level);  // Roman numerals
    void SetLevel(std::string_view text);
    // The weapon, armour and accessory descriptions of the rune's effect.
    void SetAffixes(const Items::RuneRuntime& rune);

    static void DeclareFields(Host::TypeBuilder<RuneInfoView>& builder);
};

// The inventory's rune panel: the selected rune and the controls to sell some of it.
class RuneStorageInfoView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Image> icon;
    Host::Handle<Host::UI::Image> frame;
    Host::Handle<Host::UI::Text> nameText;
    Host::Handle<Host::UI::Text> amountText;
    Host::Handle<Host::UI::Text> levelText;
    Host::Handle<Host::UI::Slider> sellSlider;
    Host::Handle<Host::UI::Button> combineButton;
    Host::Handle<Host::UI::Button> sellButton;
    Host::Handle<Host::UI::Text> sellPriceText;
    Host::Handle<RuneInfoAffixView> weaponAffix;
    Host::Handle<RuneInfoAffixView> armorAffix;
    Host::Handle<RuneInfoAffixView> accessoryAffix;
    Host::Handle<Host::UI::Button> runeRedirectBtn;  // optional

    // The price last shown, before rounding.
    Host::RuntimeOnly<float> SellPrice;

    // The slider's value, cut to a whole number.
    int SellAmount() const;
    // Writes the amount and lets the slider reach it.
    void SetAmount(int amount);
    void SetPrice(float price);
    void ResetSlider();
    void SetSellInteractable(bool on);

    static void DeclareFields(Host::TypeBuilder<RuneStorageInfoView>& builder);
};

// The combine view: the rune and the one it turns into, with the combine price; the socketing
// panel also shows it with its equip button.
class RuneDetailsView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Button> closeButton;
    Host::Handle<RuneInfoView> currentRune;
    Host::Handle<RuneInfoView> nextRune;
    Host::Handle<Host::UI::Text> maxLevelText;
    Host::Handle<Host::GameObject> nextRuneCanvas;
    Host::Handle<Host::UI::Button> combineButton;
    Host::Handle<Host::UI::Text> combinePriceText;
    Host::Handle<Host::UI::Image> combineCurrencyImage;
    Host::Handle<Host::UI::Button> equipButton;

    void Initialize() override;
    void SetCombinePrice(float price);
    void SetEquipButtonCallback(const Host::UI::WidgetEvent<>::Listener& action);
    void RemoveEquipButtonCallback(const Host::UI::WidgetEvent<>::Listener& action);

    static void DeclareFields(Host::TypeBuilder<RuneDetailsView>& builder);
};

// The socketing panel's header: the item and one row per socket, the rows pooled.
class RuneView : public Tallowpine::UI::BaseView {
public:
    using SocketRows = std::vector<Host::LifeHandle<SocketControlView>>;

    Host::Handle<GeneralItemIconSlot> iconSlot;
    Host::Handle<Host::UI::RichText> nameText;
    Host::Handle<Host::UI::RichText> rarityText;
    Host::Handle<Host::UI::Text> levelRequirementText;
    Host::Handle<Host::UI::RichText> baseStatText;
    Host::Handle<Host::GameObject> socketTemplate;
    Host::Handle<Host::Transform> socketRoot;

    void SetItemInfo(const Items::EquipableItem& item);
    // Spawns or gives back rows until `count` are under the root.
    const SocketRows& PoolSockets(int count);
    // The rows shown, in socket order.
    const SocketRows& SocketRowsShown() const { return _sockets; }

    static void DeclareFields(Host::TypeBuilder<RuneView>& builder);

private:
    Host::RuntimeOnly<SocketRows> _sockets;
};

// A rune reward card: its data is the action that fills its icon slot.
class RuneCardView : public Tallowpine::UI::BaseCardView<std::function<void(GeneralItemIconSlot&)>> {
public:
    Host::Handle<GeneralItemIconSlot> runeIconSlot;
    void SetData(std::function<void(GeneralItemIconSlot&)> setup) override;
    static void DeclareFields(Host::TypeBuilder<RuneCardView>& builder);
};

class RuneInfoDialog : public UI::InfoDialog {
public:
    Host::Handle<RuneInfoView> runeInfoView;
    static void DeclareFields(Host::TypeBuilder<RuneInfoDialog>& builder);
};

// A rune of a type not yet drawn: what it may be, in words.
class RandomRuneInfoDialog : public RuneInfoDialog {
public:
    Host::Handle<Host::UI::RichText> descriptionText;
    static void DeclareFields(Host::TypeBuilder<RandomRuneInfoDialog>& builder);
};

}  // namespace Framework
