#pragma once
// The inventory screen: what the current hero wears and what the player owns, in four tabs (items,
// costumes, runes, materials), and the actions on items: equip, unequip, sell, unlock a weapon
// mastery, enhance (the legendary gamble too), auto-equip, buy bag room, and the ways into the
// blacksmith, the costume upgrade and the rune socketing panel.
//
// The dialogs, the save, the tutorial overlay and the sounds live above this floor: the hub hands
// them in as InventoryScreenServices. Every view field may be missing; the presenter then skips
// what it would have drawn.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/core/Hook.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/effects/ScreenEffects.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/ui/EquipableSlot.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/items/ui/ItemSlots.h"
#include "game/features/menus/DetailPresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/deferred/Task.h"
#include "host/events/ListenerToken.h"
#include "host/events/MulticastEvent.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/TabBar.h"
#include "host/ui/Text.h"

namespace Tallowpine::Stat {
class Stat;
}
namespace Framework {
class PlayerData;
class MaterialRuntime;
class GeneralItemIconSlotHandler;
class RuneStoragePresenter;
class MaterialSellPresenter;
namespace Items {
class ItemFactory;
class RuneRuntime;
class EquipmentHandler;
class SetBonusManager;
}  // namespace Items
namespace Progression {
class BlacksmithDatabase;
class PetManager;
class WeaponMasteryRuntime;
}  // namespace Progression
namespace Save {
struct TutorialSave;
}
}  // namespace Framework

namespace Framework::Menus {

class EquipItemDetailPresenter;
class InventoryItemDetailPresenter;
class EquipRunePresenter;
class DetailPresenter;

// What the inventory reaches above its floor.
struct InventoryScreenServices {
    // The wallet checks of the dialog facade: false after showing the not-enough notice.
    Hook<bool(int)> hasEnoughGold{"hasEnoughGold"};
    Hook<bool(int)> hasEnoughGem{"hasEnoughGem"};
    // The yes/no question; false when it could not open.
    Hook<bool(const std::string& content, const std::string& yesText, std::function<void()> yes)> showYesNo{"showYesNo"};
    Hook<void(const std::string& content)> showOk{"showOk"};
    Hook<void(const std::string& content)> autoHideNotice{"autoHideNotice"};
    Hook<void(const std::string& missing, std::function<void()> getMore)> showNotEnoughAndBuyMore{"showNotEnoughAndBuyMore"};
    // Opens the enhance result and answers its effect delay in seconds; negative when it did not open.
    Hook<float(bool success, const Items::ItemPtr& before, const Items::ItemPtr& after)> showEnhanceResult{"showEnhanceResult"};
    Hook<void(bool shown)> setLoadingDialog{"setLoadingDialog"};
    // The sock dialog; onHidden runs when it hides.
    Hook<void(std::function<void()> onHidden)> showXmasSockOpen{"showXmasSockOpen"};
    Hook<void()> saveGame{"saveGame"};  // asynchronous, no callback
    // The enhance walk: spawns "Tutorial_Inventory_Enhance" under the view and starts it, calling
    // done when it completes; false when it cannot run.
    Hook<bool(Host::Transform& parent, std::function<void()> done)> startEnhanceTutorial{"startEnhanceTutorial"};
    Hook<void()> nextTutorialStep{"nextTutorialStep"};
    Hook<void()> finishTutorial{"finishTutorial"};
    // An amount as currency rich text with the currency's icon.
    Hook<std::string(int amount, Data::CurrencyType currency)> currencyRichText{"currencyRichText"};
    // The costume reforge: its gem price at a rarity, and the reroll of a costume's affixes.
    Hook<int(Data::ItemRarity)> costumeReforgeCost{"costumeReforgeCost"};
    Hook<void(Items::EquipableItem&)> rerollCostumeAffixes{"rerollCostumeAffixes"};
    // Hands a costume to the costume upgrade presenter, which redraws for it.
    Hook<void(const Items::ItemPtr&)> handCostumeToUpgrade{"handCostumeToUpgrade"};
    // Reloads the menu hero's skin for a mastery; unset, the menu scene's own reload (the screen
    // checks, so the default here is never awaited).
    OptionalHook<Host::Task<void>(Progression::WeaponMasteryRuntime&)> reloadPlayerSkin{
        "reloadPlayerSkin", [](Progression::WeaponMasteryRuntime&) { return Host::Task<void>(); }};
    // The preview's attack sequence ("attack1", "attack2", "attack-to-idle", then "idle").
    Hook<void()> playEquipAnimation{"playEquipAnimation"};
};

// The inventory's children; any may be missing (a screen tested on its own).
struct InventoryChildren {
    std::shared_ptr<InventoryItemDetailPresenter> bagItemPanel;
    std::shared_ptr<EquipItemDetailPresenter> wornItemPanel;
    std::shared_ptr<EquipRunePresenter> runeSocketing;
    std::shared_ptr<RuneStoragePresenter> runePanel;
    std::shared_ptr<MaterialSellPresenter> materialPanel;
    std::shared_ptr<DetailPresenter> detailStats;
    std::shared_ptr<Tallowpine::UI::BaseViewPresenter> sellAll;
    std::shared_ptr<Tallowpine::UI::BaseViewPresenter> costumeUpgrade;
};

class EquipItemView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::GameObject> equipContent, costumeContent;
    Host::Handle<EquipableSlot> HelmSlot, ChestSlot, GlovesSlot, BootsSlot, WeaponSlot, RingSlot, AmuletSlot;
    Host::Handle<CostumeEquipableSlot> HelmCostumeSlot, ChestCostumeSlot, GlovesCostumeSlot, BootsCostumeSlot, WeaponCostumeSlot;

    // Each slot type to the widget of the same name, filled when the view initializes.
    Host::RuntimeOnly<std::map<Data::SlotType, Host::Handle<EquipableSlot>>> EquipableSlots;
    Host::RuntimeOnly<std::map<Data::SlotType, Host::Handle<CostumeEquipableSlot>>> CostumeEquipableSlots;

    void Initialize() override;
    void ShowEquipItems();
    void ShowCostumeItems();
    static void DeclareFields(Host::TypeBuilder<EquipItemView>& builder);
};

class InventoryView : public Tallowpine::UI::BaseView {
public:
    // The localization keys of the four tabs' headers, in tab order.
    static constexpr const char* kTabHeaderKeys[] = {"item_bag", "Costume", "Rune", "Material"};

    Host::Handle<Host::UI::TabBar> _tabs;
    // Each tab's button while selected and while not, and its header; a layout that has them all
    // gets its tab strip filled from them when the view starts.
    Host::Handle<Host::UI::Button> itemTabOn, itemTabOff, costumeTabOn, costumeTabOff, runeTabOn, runeTabOff, materialTabOn, materialTabOff;
    Host::Handle<Host::UI::Text> itemTabText, costumeTabText, runeTabText, materialTabText;
    Host::Handle<Host::Transform> rootIcons;
    Host::Handle<Host::GameObject> iconSlotTemplate;  // a GeneralItemIconSlot with its InventorySlot
    Host::RuntimeOnly<std::vector<Host::Handle<GeneralItemIconSlot>>> slots;  // reused by every tab
    Host::Handle<Host::GameObject> _highlightEquipSlotEffect;
    Host::Handle<Host::UI::Button> _sellAllButton, _autoEquipButton, _addMoreSlotButton, _addMoreButton, _detailButton;
    Host::Handle<Host::UI::Text> _capacityText, _powerText;
    std::string _sellSound = "Sell", craftingSound = "Crafting";
    // What the tutorials frame: the list, the hero's info box, the worn weapon slot and the worn
    // panel's blacksmith and rune buttons.
    Host::Handle<Host::UI::Canvas> InventoryItemCanvas, PlayerInfoCanvas, TutorialWeaponSlotCanvas,
        TutorialBlacksmithButtonCanvas, TutorialRuneButtonCanvas;
    Host::RuntimeOnly<Host::MulticastEvent<>> hideAction;

    Host::UI::TabBar* Tabs() const { return _tabs.get(); }

    // The cell embedded in list slot i.
    InventorySlot* CellAt(std::size_t i) const;
    // Each adds a listener to the tab strip or the button; the token keeps it. The "get more"
    // button's action replaces the one set before (its shop depends on the tab).
    Host::ListenerToken SetSelectItemTabCallback(std::function<void(int)> callback);
    Host::ListenerToken SetAddMoreSlotCallback(std::function<void()> callback);
    Host::ListenerToken SetAddMoreCallback(std::function<void()> callback);
    Host::ListenerToken SetDetailButtonCallback(std::function<void()> callback);
    Host::ListenerToken SetSellAllCallback(std::function<void()> callback);
    Host::ListenerToken SetAutoEquipCallback(std::function<void()> callback);
    void SetActiveSellAllButton(bool on);
    void SetActiveAutoEquipButton(bool on);
    void SetActiveHighlightSlotEffect(bool on);
    void SetRootHighlightSlotEffect(Host::Transform& root);
    void SetCapacityText(int count, int capacity);
    void SetPower(float power);
    // The headers in tab order.
    void SetTabHeaders(const std::string (&headers)[4]);
    void SetTabName(int index, const std::string& text);
    // Through the audio service at full volume.
    void PlaySellSound() const;
    void PlayCraftingSound() const;
    void Initialize() override;
    // Hides, then raises hideAction.
    void Hide() override;
    static void DeclareFields(Host::TypeBuilder<InventoryView>& builder);
};

// The before-and-after of an auto-equip: previous and current Hp, Damage, Armor and power.
class AutoEquipView : public Tallowpine::UI::BaseView {
public:
    using Row = Host::Handle<Effects::StatUpgradeRow>;
    Host::Handle<Host::UI::Button> _closeButton, _okButton;
    Row Hp, Damage, Armor, Power;
    // The close button hides the view.
    void Initialize() override;
    static void DeclareFields(Host::TypeBuilder<AutoEquipView>& builder);
};

class InventoryPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    // (can enhance, gold price, material type, material amount)
    using EnhanceCheck = std::tuple<bool, int, Data::MaterialType, int>;

    InventoryPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root, PlayerData& playerData,
                       Items::ItemFactory& itemFactory, Progression::BlacksmithDatabase& blacksmithDatabase, Save::TutorialSave& tutorialSave,
                       Progression::PetManager* petManager, InventoryChildren children, InventoryScreenServices services);

    // ---- tabs ----
    void SelectTab(int index);
    void SwitchViewTab(int index);
    void SelectItemTab() { SelectTab(0); }
    void RefreshCurrentTab() { SelectTab(_currentSelectTabIndex); }
    void RefreshItemsTab();
    void RefreshCostumeTab();
    void RefreshRunesTab();
    void RefreshMaterialsTab();
    void RefreshEquipRunesTab();
    // Stable and ascending: usable, rarity, slot, item type, tier, enhance level, base stat. The
    // lists show it from the end.
    std::vector<Items::ItemPtr> OrderEquipableItems(const std::vector<Items::ItemPtr>& items) const;
    bool CanEquipItem(const Items::EquipableItem& item) const;
    int CurrentTab() const { return _currentSelectTabIndex; }
    // The items shown in the list now, top first (items and costume tabs).
    std::vector<Items::ItemPtr> ListedItems() const;

    // ---- worn items, preview, stats ----
    void RefreshEquipsItemView();
    void SetEquipItemToUI(const Items::ItemPtr& item);
    EquipableSlot* GetEquipableSlot(Data::SlotType slot) const;
    CostumeEquipableSlot* GetCostumeEquipableSlot(Data::SlotType slot) const;
    void OnInventorySlotClick(InventorySlot& slot);
    void HighLightSlot(const Items::EquipableItem& item);
    void RefreshPlayerVisual();
    void OnToggleCostume(CostumeEquipableSlot& widget, bool on);
    void RefreshPlayerStats();
    void RefreshPlayerInfo();
    void RefreshDetailView();
    void UpdateCapacityText(int capacity);
    void UpdateItemCountText(int count);
    int ItemCount() const;
    void PlayEquipAnimation();
    void OpenSellAllView();

    // ---- item actions ----
    void EquipItem(const Items::ItemPtr& item);
    void EquipCostume(const Items::ItemPtr& item);
    Host::Task<void> EquipItemEquipment(Items::ItemPtr item);
    void UnequipItem(const Items::ItemPtr& item);
    void UnequipCostume(const Items::ItemPtr& item);
    void UnequipEquipment(const Items::ItemPtr& item);
    void AskSellItem(const Items::ItemPtr& item);
    void SellItem(const Items::ItemPtr& item);
    void AskUnlockMastery(const Items::ItemPtr& item);
    EnhanceCheck CanEnhanceItem(const Items::EquipableItem& item) const;
    void EnhanceItem(const Items::ItemPtr& item, std::function<void()> refreshAfterLegendaryEnhance);
    void OnAutoEquip();
    Items::ItemPtr GetBestAutoItem(Data::SlotType slot) const;
    Host::Task<void> OnOkAutoEquip();
    void OnCancelAutoEquip();
    void OnBuySlot();
    void ShowBlacksmithView(const Items::ItemPtr& item, bool equipped);
    void ShowEquipRuneView(const Items::ItemPtr& item);
    void ShowUpgradeCostume(const Items::ItemPtr& item);
    Host::Task<void> ShowTut();

    // The hub's filler of the list and worn cells (their pictures come from its icon database);
    // unset, the cells show amounts and levels only.
    std::shared_ptr<const GeneralItemIconSlotHandler> IconSlots;

    PlayerData& Player() const { return _playerData; }
    const InventoryScreenServices& Services() const { return _services; }
    const InventoryChildren& Children() const { return _childPresenters; }
    InventoryView* View() const { return inventoryView; }
    PlayerInfoView* PlayerInfo() const { return playerInfoView; }
    EquipItemView* EquipView() const { return equipItemView; }
    AutoEquipView* AutoEquip() const { return autoEquipView; }
    const std::vector<Items::ItemPtr>& BeforeAutoEquipItems() const { return _beforeAutoEquipItems; }
    bool TutorialRunning() const { return _tutorialRunning; }

    void OnLocalizing(Tallowpine::Localization::SystemLanguage language) override;

protected:
    void AddViews() override;
    void AddChildren() override;
    void OnShow() override;
    void OnHide() override;
    void OnExit() override;

private:
    // Sizes the list to n cells, reusing the cells made so far.
    void PoolListSlots(int count);
    void DrawItemList(bool costumes);
    // Draws the held runes; a tap hands the bag's entry of that rune to onTap.
    std::vector<Items::RuneRuntime*> DrawRuneList(void (InventoryPresenter::*onTap)(Items::RuneRuntime&));
    void ShowRuneInPanel(Items::RuneRuntime& rune);
    void PutRuneIntoItem(Items::RuneRuntime& rune);
    void HideDetailPanels();
    // What an equip and an unequip both redraw: the preview, the tab, the stats, the panels.
    void RedrawAfterWearing();
    void SetActiveHighlight(bool on);
    void RestoreItems(const std::vector<Items::ItemPtr>& items);
    bool MasteryUnlocked(const Items::EquipableItem& item) const;
    void AdvanceTutorial();
    void ShowAutoEquipRow(AutoEquipView::Row AutoEquipView::*row, bool previous, const std::string& text);
    void OpenTopBarShop(void (TopBarPresenter::*open)());
    const GeneralItemIconSlotHandler& Slots() const { return IconSlots ? *IconSlots : *_bareIconSlots; }

    void OnCapacityChanged(float capacity) { UpdateCapacityText(static_cast<int>(capacity)); }

    PlayerData& _playerData;
    Items::ItemFactory& _itemFactory;
    Progression::BlacksmithDatabase& _blacksmithDatabase;
    Save::TutorialSave& _tutorialSave;
    Progression::PetManager* _petManager;
    InventoryChildren _childPresenters;
    InventoryScreenServices _services;
    std::shared_ptr<const GeneralItemIconSlotHandler> _bareIconSlots;

    int _currentSelectTabIndex = 0;
    Host::Handle<InventorySlot> _selectedInventorySlot;
    MaterialRuntime* lastSelectedMaterial = nullptr;
    std::vector<Items::ItemPtr> _beforeAutoEquipItems;
    bool _tutorialRunning = false;
    // The shown list, top first, reused by every redraw.
    std::vector<Items::ItemPtr> _listed;
    std::vector<Items::ItemPtr> _sortBuffer;

    PlayerInfoView* playerInfoView = nullptr;
    InventoryView* inventoryView = nullptr;
    EquipItemView* equipItemView = nullptr;
    AutoEquipView* autoEquipView = nullptr;
    std::vector<Host::EventSubscription> _subscriptions;
    Tallowpine::Stat::Stat* _capacityStat = nullptr;
};

}  // namespace Framework::Menus
