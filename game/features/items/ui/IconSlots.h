#pragma once
// The small squares every reward, price and item is shown in: the plain slot (an icon, an amount
// and a click) and the general slot, which adds a rune-level label, a frame and an embedded item
// cell made on first use. A slot added to a bare object builds its own parts when first filled,
// so screens that lay slots out in code need no template.

#include <functional>
#include <string>
#include <string_view>

#include "game/features/items/ui/ItemSlots.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/LifeHandle.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Host {
template <class T> class TypeBuilder;
}

namespace Framework {

// The common base of every reward square.
class BaseIconSlot : public Host::Behaviour {};

class UIIconSlot : public BaseIconSlot {
public:
    using ClickAction = std::function<void()>;

    Host::Handle<Host::GameObject> boxGameobject;
    Host::Handle<Host::UI::Image> iconImage;
    Host::Handle<Host::UI::Text> amountText;
    Host::Handle<Host::UI::Button> button;  // optional
    Host::RuntimeOnly<ClickAction> onClick;

    // Enables the icon image and sets its sprite ("atlas/name"; empty for none).
    void SetIcon(const std::string& sprite);
    void SetText(std::string_view text);
    void SetIconScale(float scale);
    void SetActiveIcon(bool active);
    void SetActiveText(bool active);
    // Shows or hides the slot's box (the slot's own object unless the template names another).
    void SetActive(bool active);
    void SetClickAction(ClickAction action) { static_cast<ClickAction&>(onClick) = std::move(action); }
    void SetOnClickAction(ClickAction action) { SetClickAction(std::move(action)); }
    virtual void Reset();
    // What a tap does: the click action, when there is one.
    void Click() const;

    std::string IconSprite() const { return iconImage ? iconImage->sprite : std::string(); }
    bool IconShown() const;
    std::string Text() const { return amountText ? amountText->text() : std::string(); }
    bool TextShown() const;
    float IconScale() const;
    bool HasClickAction() const { return static_cast<bool>(static_cast<const ClickAction&>(onClick)); }

    static void DeclareFields(Host::TypeBuilder<UIIconSlot>& builder);

protected:
    void Awake() override;
    // The creation hook: the missing parts are made and the button is wired to the click action.
    virtual void EnsureParts();

private:
    Host::RuntimeOnly<bool> _wired;
};

class GeneralItemIconSlot : public UIIconSlot {
public:
    Host::Handle<Host::UI::RichText> runeLevel;
    Host::Handle<Host::UI::Image> frame;
    Host::Handle<Framework::InventorySlot> inventorySlot;
    Host::Handle<Host::Transform> rootTrans;
    Host::Handle<Host::GameObject> inventorySlotTemplate;  // none: the shared item cell template
    // The craft-success effect behind the cell; a slot shows one at a time.
    Host::RuntimeOnly<Host::LifeHandle<Host::GameObject>> craftEffect;

    Host::Transform& RootTrans();
    void SetRuneLevelText(std::string_view text);
    void SetFrameImage(const std::string& sprite);
    // Clears the click action, hides the rune level and hides and resets the embedded cell; the
    // frame stays as it was.
    void Reset() override;
    // The embedded cell, made on first use and shown by every call.
    Framework::InventorySlot& InventorySlot();
    // The embedded cell when one was made, shown or not.
    Framework::InventorySlot* ExistingInventorySlot() const { return inventorySlot.get(); }
    void CopyFrom(const GeneralItemIconSlot& origin);

    std::string RuneLevel() const;  // empty while hidden
    std::string FrameSprite() const { return frame ? frame->sprite : std::string(); }
    bool FrameShown() const;
    bool CellShown() const;

    static void DeclareFields(Host::TypeBuilder<GeneralItemIconSlot>& builder);

protected:
    void EnsureParts() override;
};

// An achievement's reward square: pooled cells show one loot after another, and a loot that
// shrank the icon (a VIP point) must not leave the next one small.
class AchievementIconSlot : public GeneralItemIconSlot {
public:
    void Reset() override;
};

// A reward of a track of rewards (the VIP ranks): open with its shine playing, locked under its
// disable overlay, or claimed under both overlays.
class SelectableIconSlot : public GeneralItemIconSlot {
public:
    Host::Handle<Host::GameObject> shinyEffect, disableOverlay, claimedOverlay;

    void EnableObject();
    void DisableObject();
    void ClaimObject();
    bool ShinePlaying() const;

    static void DeclareFields(Host::TypeBuilder<SelectableIconSlot>& builder);
};

}  // namespace Framework
