#pragma once
// The item info panel: one item in full (cell, name, rarity, levels, base stat, price, the four
// affix sections, sockets and set effects), with masks for rewards not rolled yet. Its lines come
// from the pools and go back on every fill. The popup form places itself beside a tapped cell;
// the two dialogs show one item, or the item beside the one worn in its slot.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/FrameworkDialogs.h"
#include "game/features/items/SetBonusManager.h"
#include "game/features/items/ui/ItemSlots.h"
#include "host/events/MulticastEvent.h"
#include "host/ui/Canvas.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Selectable.h"

namespace Framework {

struct RarityData;
class BaseEquipmentData;

namespace Items {
class AffixRoller;
class EquipmentHandler;
class ISlotIconSource;
}  // namespace Items

class ItemInfoPanel : public Host::Behaviour {
public:
    using Lines = std::vector<Host::LifeHandle<ItemAffixView>>;
    using SetBonuses = std::vector<Items::SetBonus>;
    // The line templates of one fill; a missing one falls back to the panel's own.
    struct LineTemplates {
        Host::GameObject* affix = nullptr;
        Host::GameObject* socket = nullptr;
        Host::GameObject* set = nullptr;
    };
    static constexpr int kSetPieceCount = 4;
    static constexpr const char* kGoldSpriteTag = "<sprite=0>";

    Host::Handle<Host::GameObject> affixViewTemplate;
    Host::Handle<Host::GameObject> socketViewTemplate;
    Host::Handle<Host::GameObject> setAffixViewTemplate;
    Host::Handle<Host::GameObject> itemLvGroup;
    Host::Handle<Host::UI::Canvas> canvas;
    Host::Handle<InventorySlot> iconSlot;
    Host::Handle<Host::UI::Button> closeButton;
    Host::Handle<Host::UI::RichText> nameText;
    Host::Handle<Host::UI::RichText> rarityText;
    Host::Handle<Host::UI::RichText> itemLvText;
    Host::Handle<Host::UI::RichText> enhanceLvText;
    Host::Handle<Host::UI::RichText> equipCharacterText;
    Host::Handle<Host::UI::RichText> baseStatText;
    Host::Handle<Host::UI::RichText> levelRequirementText;
    Host::Handle<Host::UI::ScrollRect> affixScrollView;
    Host::Handle<Host::Transform> specialAffixRoot;
    Host::Handle<Host::Transform> baseAffixRoot;
    Host::Handle<Host::Transform> primaryAffixRoot;
    Host::Handle<Host::Transform> secondaryAffixRoot;
    Host::Handle<Host::Transform> socketAffixRoot;
    Host::Handle<Host::Transform> setEffectRoot;
    Host::Handle<Host::GameObject> specialCanvas;
    Host::Handle<Host::GameObject> primaryCanvas;
    Host::Handle<Host::GameObject> secondaryCanvas;
    Host::Handle<Host::GameObject> socketCanvas;
    Host::Handle<Host::GameObject> setEffectCanvas;
    Host::Handle<Host::UI::RichText> setNameText;
    Host::Handle<Host::UI::RichText> sellPriceText;  // optional

    Host::RuntimeOnly<Items::ItemPtr> Item;
    Host::RuntimeOnly<Lines> SpecialAffixViews;
    Host::RuntimeOnly<Lines> BaseAffixViews;
    Host::RuntimeOnly<Lines> PrimaryAffixViews;
    Host::RuntimeOnly<Lines> SecondaryAffixViews;
    Host::RuntimeOnly<Lines> SocketAffixViews;
    Host::RuntimeOnly<Lines> SetAffixViews;
    Host::RuntimeOnly<Host::MulticastEvent<>> OnCloseEvent;

    virtual void SetActivePanel(bool active);
    virtual void SetEnhanceLevelText(int enhanceLevel);
    virtual void SetBaseStat(std::string_view desc);
    // The whole panel; `canEquip` colours the level requirement. No set: a null setBonuses.
    virtual void SetInfo(const Items::ItemPtr& item, const std::string& itemIcon, const std::string& frameIcon,
                         const SetBonuses* setBonuses, int setPieceNumber, bool canEquip);
    // Only the affix, socket and set sections.
    virtual void SetInfo(const Items::ItemPtr& item, const SetBonuses* setBonuses, int setPieceNumber);
    void SetInfo(const Items::ItemPtr& item, const std::string& itemIcon, const std::string& frameIcon,
                 const SetBonuses* setBonuses, int setPieceNumber, bool canEquip, LineTemplates templates);
    void SetInfo(const Items::ItemPtr& item, const SetBonuses* setBonuses, int setPieceNumber, LineTemplates templates);

    void ClearAffixViews();
    Host::LifeHandle<ItemAffixView> SpawnStatAffixItem(Host::GameObject& lineTemplate, Host::Transform* root,
                                                       const Items::AffixPtr& affix);
    Host::LifeHandle<ItemAffixView> SpawnSocketAffix(Host::GameObject& lineTemplate, const Items::ItemSocket& socket);
    Host::LifeHandle<ItemAffixView> SpawnSetAffix(Host::GameObject& lineTemplate, const Items::SetBonus& bonus, bool applied);

    // Masks for rewards not rolled yet.
    void HideAffix(Lines& lines);
    void HideAndShowRandomAffixes();
    void HideAndShowFullRandomAffixes(const RarityData& rarityData);
    void ShowRandomSocket(int maxSocket);
    void ShowHiddenBaseAffix(const Items::AffixRoller& baseAffixRoller);
    void ShowHiddenLegendAffix(const std::vector<std::shared_ptr<BaseEquipmentData>>& baseEquipmentDataList,
                               const Items::AffixRoller& specialAffixRoller);

    std::string Icon() const { return iconSlot ? iconSlot->Icon() : std::string(); }
    Host::Transform* ItemSlotTransform() const { return iconSlot ? iconSlot->Center() : nullptr; }
    std::string BaseStatValueText() const { return baseStatText ? baseStatText->text() : std::string(); }
    InventorySlot* ItemIconSlot() const { return iconSlot.get(); }

    static void DeclareFields(Host::TypeBuilder<ItemInfoPanel>& builder);

protected:
    void Awake() override;

private:
    void ReturnLines(Lines& lines);
    void RemakePrimaryLike(Lines& lines, Host::Transform* root, const std::vector<Items::AffixPtr>& affixes, int count);
};

class PopupItemInfoPanel : public ItemInfoPanel {
public:
    static constexpr float kReferenceWidth = 1920.f;
    static constexpr float kReferenceHeight = 1080.f;

    float defaultBufferZone = 20.f;
    Host::RuntimeOnly<Host::MulticastEvent<bool>> OnToggleCanvas;

    void SetInfo(const Items::ItemPtr& item, const std::string& itemIcon, const std::string& frameIcon,
                 const SetBonuses* setBonuses, int setPieceNumber, bool canEquip) override;
    using ItemInfoPanel::SetInfo;
    void ShowCanvas();
    void HideCanvas();
    void SetOrderBasedOn(const Host::UI::Canvas& other);
    void ForceStayInsideScreen();
    void SetPositionNextTo(const Host::Transform& target) { SetPositionNextTo(target, defaultBufferZone); }
    void SetPositionNextTo(const Host::Transform& target, float bufferWidth);
    void SetXWorldPosition(float x);
    void HideSocket();
    void HideSetEffects();

    static void DeclareFields(Host::TypeBuilder<PopupItemInfoPanel>& builder);
};

// What the compare popup asks about the player: who wears an item of this kind, and the bonuses
// of a set. The hub answers it.
class IItemWearers {
public:
    virtual ~IItemWearers() = default;
    // The costume handler for a costume item, else the equipment handler of the current hero.
    virtual const Items::EquipmentHandler* WearerOf(const Items::EquipableItem& item) const = 0;
    virtual const std::vector<Items::SetBonus>& SetBonusesOf(const std::string& setId) const = 0;
    virtual Items::ISlotIconSource& Icons() const = 0;
};

class ItemInfoDialog : public UI::InfoDialog {
public:
    Host::Handle<PopupItemInfoPanel> itemInfoPanel;

    virtual void SetItem(const Items::ItemPtr& item, const std::string& itemIcon, const std::string& frame, bool canEquip);
    virtual void SetItemWithSetBonus(const Items::ItemPtr& item, const std::string& itemIcon, const std::string& frame,
                                     const ItemInfoPanel::SetBonuses* bonuses, int pieceNumber, bool canEquip);
    void SetPositionNextTo(const Host::Transform& target);
    void SetPositionNextTo(const Host::Transform& target, float bufferZone);

    static void DeclareFields(Host::TypeBuilder<ItemInfoDialog>& builder);
};

class ItemCompareDialog : public ItemInfoDialog {
public:
    Host::Handle<PopupItemInfoPanel> origItemCompare;
    // Who wears what; the opener sets it before filling.
    Host::RuntimeOnly<const IItemWearers*> gameSceneManager;

    void SetItem(const Items::ItemPtr& item, const std::string& itemIcon, const std::string& frame, bool canEquip) override;
    void SetItemWithSetBonus(const Items::ItemPtr& item, const std::string& itemIcon, const std::string& frame,
                             const ItemInfoPanel::SetBonuses* bonuses, int pieceNumber, bool canEquip) override;
    // The worn item of the same slot in the second panel, or the second panel hidden.
    void SetOrigItem(const Items::ItemPtr& item);

    static void DeclareFields(Host::TypeBuilder<ItemCompareDialog>& builder);

protected:
    void Start() override;
};

// The panel's line templates and the two popups' templates; again after an engine reset.
struct ItemInfoTemplates {
    static constexpr const char* AffixLinePath = "UI/UI_Affix_Line";
    static constexpr const char* SocketLinePath = "UI/UI_Socket_Line";
    static constexpr const char* SetLinePath = "UI/UI_SetAffix_Line";
    static constexpr const char* InfoDialogPath = "dialogs/ItemInfoDialog";
    static constexpr const char* CompareDialogPath = "dialogs/ItemCompareDialog";
    static void Register();
};

}  // namespace Framework
