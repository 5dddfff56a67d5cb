#pragma once
// The cells items, runes and materials are drawn in: the equipment cell with its sockets, tier,
// hero markers and marks, the affix line views the cell and the info panel share, and the stack
// cells of runes and materials. Screens get them from ItemSlotFactory.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/features/items/BaseRuntimeItem.h"
#include "game/features/items/EquipableItem.h"
#include "host/core/Component.h"
#include "host/math/Vector.h"
#include "host/core/Handle.h"
#include "host/core/LifeHandle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/Callback.h"
#include "host/math/Vector.h"
#include "host/ui/Graphic.h"
#include "host/ui/Pointer.h"
#include "host/ui/Text.h"

namespace Host {
template <class T> class TypeBuilder;
}

namespace Framework {
namespace Items {
class RuneRuntime;
}
class MaterialRuntime;
using Items::RuneRuntime;

// The base of every item cell: the item, whether the player may wear it, its icon (with a shadow
// in the rarity colour), its frame and its enhance level.
class UIBaseItemSlot : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Image> _icon;
    Host::Handle<Host::UI::Image> _iconShadow;
    Host::Handle<Host::UI::Image> _frameImage;
    Host::Handle<Host::UI::Text> _enhanceLevelText;

    Host::RuntimeOnly<Items::ItemPtr> Item;
    Host::RuntimeOnly<bool, true> CanEquip;

    virtual void SetItem(const Items::ItemPtr& item);
    void SetEnhanceLevelText(int level);
    virtual void ValidateLevelRequirement(int level);
    void SetImage(const std::string& sprite);
    void SetFrameImage(const std::string& sprite);
    void SetActiveIcon(bool active);
    // The icon image's colour.
    void SetColor(Host::Color color);
    void CleanItem() { Item = Items::ItemPtr(); }
    std::string Icon() const;
    // The rarity frame's sprite.
    std::string RarityFrameImage() const;
    Host::Transform* Center() const;
    Host::Transform& CachedTransform() { return _transform ? *_transform.get() : transform(); }

    static void DeclareFields(Host::TypeBuilder<UIBaseItemSlot>& builder);

protected:
    void Awake() override;

private:
    Host::RuntimeOnly<Host::Transform*> _transform;
};

// A small loot line: an icon and a description.
class UILootInfo : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Image> icon;
    Host::Handle<Host::UI::Text> description;

    void SetIcon(const std::string& sprite);
    void SetDescription(std::string_view text);

    static void DeclareFields(Host::TypeBuilder<UILootInfo>& builder);
};

// One affix line (or one socket icon) of a cell or the info panel.
class ItemAffixView : public Host::Behaviour {
public:
    Host::Handle<Host::UI::RichText> _affixText;
    Host::RuntimeOnly<Items::AffixPtr> Affix;

    void SetAffixText(std::string_view text);
    void SetParent(Host::Transform* parent);
    virtual void SetActive(bool active);
    void SetAffixTextColor(Host::Color color);
    Host::Transform& Rect() { return _rect ? *_rect.get() : transform(); }

    static void DeclareFields(Host::TypeBuilder<ItemAffixView>& builder);

protected:
    void Awake() override;

private:
    Host::RuntimeOnly<Host::Transform*> _rect;
};

class SocketAffixView : public ItemAffixView {
public:
    Host::Handle<Host::UI::Image> _socketableIcon;

    void SetSocketableIcon(const std::string& sprite);
    void SetActive(bool active) override;

    static void DeclareFields(Host::TypeBuilder<SocketAffixView>& builder);
};

// The equipment cell: an item with its sockets, tier, hero marker and marks.
class InventorySlot : public UIBaseItemSlot, public Host::UI::IPointerClickHandler {
public:
    using Listener = Host::Callback<InventorySlot&>;

    Host::Handle<Host::GameObject> _socketTemplate;  // a SocketAffixView template, pooled
    Host::Handle<Host::Transform> _socketRoot;
    Host::Handle<Host::UI::Image> _compareArrowImage;
    Host::Handle<Host::UI::Image> _upArrowImage;
    Host::Handle<Host::UI::Text> _compareText;
    Host::Color _upColor{0.f, 1.f, 0.f, 1.f};
    Host::Color _downColor{1.f, 0.f, 0.f, 1.f};
    std::string _greenArrowSprite;
    std::string _redArrowSprite;
    Host::Handle<Host::UI::Image> _newItemIcon;
    Host::Handle<Host::UI::Image> _notEnoughLevelImage;
    Host::Handle<Host::UI::Image> cannotUseImage;
    Host::Handle<Host::UI::Image> _lockImage;
    Host::Handle<Host::UI::Text> _tierText;
    Host::Handle<Host::UI::Image> _highLightFrame;
    Host::Handle<Host::GameObject> warriorOnly;
    Host::Handle<Host::GameObject> witchOnly;
    Host::Handle<Host::GameObject> fighterOnly;
    Host::Handle<Host::GameObject> costumeIndicatorImage;  // optional

    Host::RuntimeOnly<bool> IsLocked;

    void SetItem(const Items::ItemPtr& item) override { SetItem(item, true); }
    void SetItem(const Items::ItemPtr& item, bool includeSocket);
    void SetTierText(int level);
    void SetTierText(std::string_view text);
    void SetCharacterWeapon(Data::CharacterType characters);
    void SetComparisionText(float amount);
    void SetActiveCompare(bool on);
    void ValidateLevelRequirement(int level) override;
    void SetActiveRedOverlay(bool on);
    void LockItem(bool locked);
    void ShowCannotUseItem();
    void SetActiveNewIcon(bool on);
    bool IsNewItem() const;
    void SetActiveHighLightFrame(bool on);
    void AddOnClickListener(const Listener& listener);
    // A plain function can't be told apart from another: each one added is a listener of its own.
    void AddOnClickListener(std::function<void(InventorySlot&)> listener);
    void RemoveOnClickListener(const Listener& listener);
    void ClearOnClickListener() { _listeners.clear(); }
    void OnPointerClick(const Host::UI::PointerEventData& data) override;
    // What a tap does: every listener in the order added.
    void Click();
    virtual void Reset();
    void HideSocket();
    // The socket icons of the current item, in socket order.
    std::vector<SocketAffixView*> SocketIcons() const;

    static void DeclareFields(Host::TypeBuilder<InventorySlot>& builder);

protected:
    void Awake() override;

private:
    void DespawnSockets();

    Host::RuntimeOnly<std::vector<Listener>> _listeners;
    Host::RuntimeOnly<std::vector<Host::LifeHandle<SocketAffixView>>> _socketSlots;
    Host::RuntimeOnly<Host::CallbackKey> _nextPlainKey;
};

// A cell of a stack: an icon and an amount.
class StackableSlot : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Image> _icon;
    Host::Handle<Host::UI::Text> _stackNumberText;

    void SetIcon(const std::string& sprite);
    void SetStackAmount(int amount);
    void SetStackText(std::string_view text);
    void SetStackTextColor(Host::Color color);
    Host::Transform& CachedTransform() { return _transform ? *_transform.get() : transform(); }

    static void DeclareFields(Host::TypeBuilder<StackableSlot>& builder);

protected:
    void Awake() override;

private:
    Host::RuntimeOnly<Host::Transform*> _transform;
};

class MaterialSlot : public StackableSlot, public Host::UI::IPointerDownHandler {
public:
    Host::Handle<Host::UI::Image> _selectImage;
    // The material shown, by type: the bag owns the material and may drop it.
    Host::RuntimeOnly<std::optional<Data::MaterialType>> MaterialType;
    Host::RuntimeOnly<int> StackNumber;
    Host::RuntimeOnly<std::function<void(MaterialSlot&)>> OnClick;

    void OnPointerDown(const Host::UI::PointerEventData& data) override;

    static void DeclareFields(Host::TypeBuilder<MaterialSlot>& builder);
};

class RuneInventorySlot : public StackableSlot, public Host::UI::IPointerClickHandler {
public:
    Host::Handle<Host::UI::Text> _levelText;
    Host::Handle<Host::UI::Image> _selectImage;
    Host::Handle<Host::UI::Image> _background;
    Host::RuntimeOnly<int> StackNumber;
    Host::RuntimeOnly<std::function<void(RuneInventorySlot&)>> OnClick;

    // None once the bag has let the rune go.
    RuneRuntime* Rune() const { return _rune.get(); }
    // Follows the rune's amount from now on (and no longer the previous rune's).
    void SetRune(RuneRuntime* rune);
    void SetLevel(int level);
    void SetBackground(const std::string& sprite);
    void OnPointerClick(const Host::UI::PointerEventData& data) override;

    static void DeclareFields(Host::TypeBuilder<RuneInventorySlot>& builder);

protected:
    void OnDestroy() override;

private:
    void OnRuneAmountChanged(float amount);
    Host::RuntimeOnly<Items::StackHandle<RuneRuntime>> _rune;
};

}  // namespace Framework
