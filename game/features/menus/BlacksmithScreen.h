#pragma once
// The blacksmith screen: one selected item (sent by the item panels through OpenItemPanelMemory)
// and four operation tabs, Enhance first: enhance, reforge, reroll and the rarity upgrade (Normal
// to Magic, Magic to Rare, replacing the item in the bag and on the hero when worn). A costume gets
// the Enhance tab only. The rules of the operations are the blacksmith's (progression); the tabs
// show them, ask them and refresh. Closing re-equips a worn item, marks its slot usable or not,
// hands the item back to the inventory and saves once. The screen runs its one-time upgrade
// tutorial.
//
// Dialogs, the save, the black market and the tutorial overlay live above this floor: the menu
// hands them in as the hooks below.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/ui/ItemSlots.h"
#include "game/features/items/ui/MaterialPanels.h"
#include "game/features/progression/blacksmith/BlacksmithOperations.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Canvas.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "game/core/Hook.h"

namespace Tallowpine::SceneManagement {
class ShortTermMemory;
}

namespace Framework {

class PlayerData;
class ItemInfoPanel;
namespace Save {
struct TutorialSave;
}
namespace Items {
class ItemFactory;
class ISlotIconSource;
}  // namespace Items
class CompareAffixTextMeshTween;
namespace Progression {
class BlacksmithDatabase;
}

namespace Menus {

// One tab's button: its select overlay shows while its tab is open.
class BlacksmithOperationButton : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Button> button;
    Host::Handle<Host::GameObject> selectOverlay;
    Host::RuntimeOnly<std::function<void(BlacksmithOperationButton&)>> OnClick;

    void Click();
    void SetSelected(bool on);
    bool Selected() const;
    static void DeclareFields(Host::TypeBuilder<BlacksmithOperationButton>& builder);
};

class BlacksmithView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Button> upgradeRarityButton;
    Host::Handle<Host::UI::Button> closeButton;
    Host::Handle<BlacksmithOperationButton> EnhanceOperationButton, ReforgeOperationButton, RerollOperationButton,
        UpgradeRarityOperationButton;
    std::string craftingSound;

    void PlayCraftingSound();
    static void DeclareFields(Host::TypeBuilder<BlacksmithView>& builder);
};

// An affix row with its keep toggle.
class ReforgeItemAffixView : public ItemAffixView {
public:
    Host::Handle<Host::UI::Toggle> keepToggle;
    Host::RuntimeOnly<std::function<void(ReforgeItemAffixView&)>> OnToggleKeep;

    bool IsKept() const;
    void SetKept(bool on);  // without telling OnToggleKeep
    void ShowToggle(bool on);
    void Listen(bool on);
    static void DeclareFields(Host::TypeBuilder<ReforgeItemAffixView>& builder);

private:
    Host::RuntimeOnly<Host::ListenerToken> _listener;
};

class EnhanceView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<ItemInfoPanel> itemInfoPanel;
    Host::Handle<Host::UI::Button> enhanceButton;
    Host::Handle<Host::GameObject> priceGroup;
    Host::Handle<Host::UI::TextLabel> costText;
    Host::Handle<Host::GameObject> maxLevelText;
    Host::Handle<Host::UI::TextLabel> maxLevelValueText;
    Host::Handle<Host::GameObject> materialCostRoot;
    Host::Handle<Host::GameObject> materialSlotTemplate;
    Host::Handle<Host::UI::TextLabel> successRateText;
    Host::Handle<Host::GameObject> failText;
    Host::Handle<Host::GameObject> compareGroup;
    Host::Handle<CompareAffixTextMeshTween> compareValue;
    Host::Handle<Host::GameObject> enhanceEffect;
    Host::Handle<Host::UI::Canvas> rightCanvas;
    Host::Handle<Host::UI::Canvas> TutorialEnhanceButtonCanvas, TutorialEnhanceViewCanvas;
    Host::Handle<Host::RectTransform> EnhanceButtonTransform;

    // The tutorial's listener on the enhance button (one at a time).
    void SetEnhanceButtonCallback(std::function<void()> action);
    void RemoveEnhanceButtonCallback();

    void Show() override;
    void Hide() override;
    static void DeclareFields(Host::TypeBuilder<EnhanceView>& builder);

private:
    Host::RuntimeOnly<Host::ListenerToken> _tutorialListener;
};

// The reforge and reroll tabs look alike: the item with a keep toggle on every affix row, the
// cost of the item's rarity, the button, or the cannot-reforge text for Normal items.
class AffixOperationView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<ItemInfoPanel> itemInfoPanel;
    Host::Handle<Host::GameObject> affixRowTemplate;  // a ReforgeItemAffixView row
    Host::Handle<Host::UI::Button> operationButton;
    Host::Handle<Host::GameObject> costGroup;
    Host::Handle<Host::Transform> costRoot;
    Host::Handle<Host::GameObject> costSlotTemplate;
    Host::Handle<Host::GameObject> cannotReforgeText;
    Host::Handle<Host::UI::Canvas> rightCanvas;
    // The materials per rarity, from the screen's data; a rarity without a list costs nothing.
    std::vector<MaterialCost> materialCosts;

    void Show() override;
    void Hide() override;
    static void DeclareFields(Host::TypeBuilder<AffixOperationView>& builder);
};
class ReforgeView : public AffixOperationView {};
class RerollView : public AffixOperationView {};

class UpgradeRarityView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Canvas> rightCanvas;
    Host::Handle<Host::UI::Text> currentRarityText;
    Host::Handle<Host::UI::Text> nextRarityText;
    Host::Handle<Host::UI::Button> upgradeButton;
    Host::Handle<Host::RectTransform> UpgradeButtonTransform;
    Host::Handle<Host::GameObject> cannotUpgradeText;
    Host::Handle<Host::UI::CanvasGroup> fromToGroup;
    Host::Handle<ItemInfoPanel> itemInfoPanel;
    Host::Handle<Host::GameObject> costSlotTemplate;
    Host::Handle<Host::Transform> costSlotRoot;
    Host::Handle<Host::UI::Canvas> costGroupCanvas;
    Host::Handle<Host::UI::Canvas> upgradeButtonHighlight, tabHighlight;

    // What each rarity asks to reach the next one; the first cost's amount follows the cost rows.
    Host::RuntimeOnly<std::vector<MaterialCost>> CostTable;
    // The built-in table: Normal and Magic items pay transmutation or regal orbs and ore.
    static std::vector<MaterialCost> DefaultCostTable();

    void SetUpgradeButtonCallback(std::function<void()> callback);
    void RemoveUpgradeButtonCallback();
    void SetCanUpgrade(bool on);

    void Show() override;
    void Hide() override;
    static void DeclareFields(Host::TypeBuilder<UpgradeRarityView>& builder);

private:
    Host::RuntimeOnly<Host::ListenerToken> _listener;
};

class UpgradeRarityPresenter;
class EnhancePresenter;
class ReforgePresenter;
class RerollPresenter;

class BlacksmithPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    BlacksmithPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                        std::shared_ptr<ReforgePresenter> reforge, std::shared_ptr<EnhancePresenter> enhance,
                        std::shared_ptr<RerollPresenter> reroll, std::shared_ptr<UpgradeRarityPresenter> upgradeRarity,
                        PlayerData& playerData, Save::TutorialSave* tutorialSave = nullptr);
    // The rarity upgrade alone.
    BlacksmithPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PlayerData& playerData,
                        std::shared_ptr<UpgradeRarityPresenter> upgradeRarity, Save::TutorialSave* tutorialSave = nullptr);
    ~BlacksmithPresenter() override;

    std::function<void()> SaveGame;
    // The OK dialog of the level-requirement notices; none: nothing shown.
    std::function<void(const std::string& text)> ShowOkDialog;
    // Where the item panels leave the item; none: the scene manager's memory.
    Tallowpine::SceneManagement::ShortTermMemory* Memory = nullptr;
    // Spawns the overlay of that address under the view; `ready` gets its step advance once it can
    // run (none when it fails to load).
    std::function<void(const std::string& address, Host::Transform& parent, std::function<void(std::function<void()>)> ready)> SpawnTutorial;

    static constexpr const char* kUpgradeTutorial = "Tutorial_BlackSmith_Upgrade";

    Items::ItemPtr SelectedItem;
    bool IsEquiped = false;
    // The new item takes the selected one's lock, place in the bag and, when it was worn, its slot.
    void ReplaceItem(const Items::ItemPtr& newItem);
    // A worn item is equipped again, so a change reaches the hero's stats at once.
    void SaveItem();
    // Tells once when a change of the item's level requirement crosses the player's level.
    void CheckLevelRequirement(int levelRequirement);
    bool LevelRequirementMet() const { return _requirement.Met(); }
    // The kept affixes of the rows whose toggles are on, and the toggles of those affixes on again.
    Progression::KeptAffixes CreateKeptAffixesFromViews(const ItemInfoPanel& panel) const;
    void KeepToggleAffixViews(const ItemInfoPanel& panel, const Progression::KeptAffixes& kept) const;

    void OnShowEnhanceView(BlacksmithOperationButton* button);
    void OnShowReforgeView(BlacksmithOperationButton* button);
    void OnShowRerollView(BlacksmithOperationButton* button);
    void OnShowUpgradeRarityView(BlacksmithOperationButton* button);
    void OnClickUpgradeRarity();
    void MoveTutorial();
    bool HasTutorial() const { return static_cast<bool>(_tutorialNext); }
    Tallowpine::UI::BaseViewPresenter* SelectedTab() const { return _selectedTab; }

    UpgradeRarityPresenter& UpgradeRarity() const { return *_upgradeRarity; }
    EnhancePresenter* Enhance() const { return _enhance.get(); }
    ReforgePresenter* Reforge() const { return _reforge.get(); }
    RerollPresenter* Reroll() const { return _reroll.get(); }
    BlacksmithView* View() const { return _view; }
    PlayerData& Player() const { return _playerData; }

    void OnLocalizing(Tallowpine::Localization::SystemLanguage language) override;

protected:
    void AddViews() override;
    void AddChildren() override;
    void OnShow() override;
    void OnHide() override;

private:
    void RunUpgradeTutorial();
    void SelectTab(BlacksmithOperationButton* button, Tallowpine::UI::BaseViewPresenter* tab);

    PlayerData& _playerData;
    std::shared_ptr<EnhancePresenter> _enhance;
    std::shared_ptr<ReforgePresenter> _reforge;
    std::shared_ptr<RerollPresenter> _reroll;
    std::shared_ptr<UpgradeRarityPresenter> _upgradeRarity;
    Save::TutorialSave* _tutorialSave;
    BlacksmithView* _view = nullptr;
    BlacksmithOperationButton* _selectedButton = nullptr;
    Tallowpine::UI::BaseViewPresenter* _selectedTab = nullptr;
    Progression::LevelRequirementWatch _requirement;
    std::function<void()> _tutorialNext;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // a late overlay finds the screen gone
    Tallowpine::EventSystem::Subscription _upgradeItemHeard;
    void OnUpgradeItem(Items::EquipableItem* item);
};

// The dialogs and shop the tabs open, handed in by the menu.
struct BlacksmithTabServices {
    // The wallet check with its own notice and offer; none: the wallet alone.
    Hook<bool(int gold)> hasEnoughGold{"hasEnoughGold"};
    Hook<void(const std::string& text, std::function<void()> getMore)> showNotEnoughAndBuyMore{"showNotEnoughAndBuyMore"};
    Hook<void()> showBlackMarket{"showBlackMarket"};
    // Opens the enhance result and answers its effect delay in seconds; negative when it did not open.
    Hook<float(bool success, const Items::ItemPtr& before, const Items::ItemPtr& after)> showEnhanceResult{"showEnhanceResult"};
};

class EnhancePresenter : public Tallowpine::UI::BaseViewPresenterOf<BlacksmithPresenter> {
public:
    EnhancePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PlayerData& playerData,
                     Items::ISlotIconSource& iconDatabase, Items::ItemFactory& itemFactory,
                     Progression::BlacksmithDatabase& blacksmithDatabase);

    BlacksmithTabServices Services;

    void OnEnhance();
    int NormalEnhancePrice(const Items::EquipableItem& item) const;
    void Refresh();
    EnhanceView* View() const { return _view; }
    const MaterialSlotHandler& SlotHandler() const { return _slots; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override { Refresh(); }
    void OnHide() override;

private:
    void ShowBaseValues(const Items::EquipableItem& item);
    void PlayEnhanceEffect();

    PlayerData& _playerData;
    Items::ISlotIconSource& _iconDatabase;
    Items::ItemFactory& _itemFactory;
    Progression::BlacksmithDatabase& _blacksmithDatabase;
    MaterialSlotHandler _slots;
    EnhanceView* _view = nullptr;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // the delayed refresh finds the tab gone
};

// The reforge and reroll tabs: the keep toggles, their cost and the operation.
class AffixOperationPresenter : public Tallowpine::UI::BaseViewPresenterOf<BlacksmithPresenter> {
public:
    AffixOperationPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PlayerData& playerData,
                            Items::ISlotIconSource& iconDatabase, Items::ItemFactory& itemFactory, Progression::AffixOperation operation);

    BlacksmithTabServices Services;

    void OnToggleKeep(ReforgeItemAffixView& row);
    int KeepCount() const { return _keepAffixNumber; }
    // The materials of the item's rarity with their working amounts; empty without a list.
    std::vector<MaterialCostData> CurrentCosts();
    void Refresh();
    AffixOperationView* View() const { return _view; }
    const MaterialSlotHandler& SlotHandler() const { return _slots; }

protected:
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;
    void RunOperation();
    void Attach(AffixOperationView* view);

private:
    void ListenToToggles(bool on);
    void ShowCosts();
    std::vector<MaterialCost>& Lists();

    PlayerData& _playerData;
    Items::ISlotIconSource& _iconDatabase;
    Items::ItemFactory& _itemFactory;
    Progression::AffixOperation _operation;
    MaterialSlotHandler _slots;
    AffixOperationView* _view = nullptr;
    int _keepAffixNumber = 0;
    std::vector<MaterialCost> _noView;
};

class ReforgePresenter : public AffixOperationPresenter {
public:
    ReforgePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PlayerData& playerData,
                     Items::ISlotIconSource& iconDatabase, Items::ItemFactory& itemFactory)
        : AffixOperationPresenter(scenePresenter, transform, playerData, iconDatabase, itemFactory, Progression::AffixOperation::Reforge) {}
    void OnReforgeItem() { RunOperation(); }

protected:
    void AddViews() override { Attach(AddView<ReforgeView>(true)); }
};

class RerollPresenter : public AffixOperationPresenter {
public:
    RerollPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PlayerData& playerData,
                    Items::ISlotIconSource& iconDatabase, Items::ItemFactory& itemFactory)
        : AffixOperationPresenter(scenePresenter, transform, playerData, iconDatabase, itemFactory, Progression::AffixOperation::Reroll) {}
    void OnRerollItem() { RunOperation(); }

protected:
    void AddViews() override { Attach(AddView<RerollView>(true)); }
};

class UpgradeRarityPresenter : public Tallowpine::UI::BaseViewPresenterOf<BlacksmithPresenter> {
public:
    UpgradeRarityPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PlayerData& playerData,
                           Items::ISlotIconSource& iconDatabase, Items::ItemFactory& itemFactory,
                           Progression::BlacksmithDatabase& blacksmithDatabase);

    // The shared not-enough dialog with its get-more action.
    std::function<void(const std::string& text, std::function<void()> getMore)> ShowNotEnoughAndBuyMore;
    std::function<void()> ShowBlackMarket;

    // What upgrading the item asks now: the table's costs for its rarity, the first one's amount
    // from the cost row of (next rarity, item level) when there is one.
    std::vector<MaterialCostData> GetCosts(const Items::EquipableItem& item);
    void Refresh();
    void OnUpgradeRarity();
    const MaterialSlotHandler& SlotHandler() const { return _slots; }
    UpgradeRarityView* View() const { return _view; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override { Refresh(); }

private:
    std::vector<MaterialCost>& CostTable();

    PlayerData& _playerData;
    Items::ISlotIconSource& _iconDatabase;
    Items::ItemFactory& _itemFactory;
    Progression::BlacksmithDatabase& _blacksmithDatabase;
    MaterialSlotHandler _slots;
    UpgradeRarityView* _view = nullptr;
    std::vector<MaterialCost> _noView;  // the table used without a view
};

}  // namespace Menus
}  // namespace Framework
