#pragma once
// The blacksmith screen: one selected equipment item (sent by the item panels through
// OpenItemPanelMemory) and its tabs. The rarity-upgrade tab raises Normal to Magic and Magic to
// Rare for materials, replacing the item in the bag (and on the hero when worn). The screen runs
// its one-time upgrade tutorial and saves when it closes.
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
#include "game/features/items/ui/MaterialPanels.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Canvas.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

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
namespace Progression {
class BlacksmithDatabase;
}

namespace Menus {

class BlacksmithView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Button> upgradeRarityButton;
    Host::Handle<Host::UI::Button> closeButton;
    std::string craftingSound;

    void PlayCraftingSound();
    static void DeclareFields(Host::TypeBuilder<BlacksmithView>& builder);
};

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
    Host::RuntimeOnly<std::optional<Host::UI::WidgetEvent<>::Listener>> _listener;
};

class UpgradeRarityPresenter;

class BlacksmithPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    BlacksmithPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PlayerData& playerData,
                        std::shared_ptr<UpgradeRarityPresenter> upgradeRarity, Save::TutorialSave* tutorialSave = nullptr);
    ~BlacksmithPresenter() override;

    std::function<void()> SaveGame;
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
    void OnClickUpgradeRarity();
    void MoveTutorial();
    bool HasTutorial() const { return static_cast<bool>(_tutorialNext); }

    UpgradeRarityPresenter& UpgradeRarity() const { return *_upgradeRarity; }
    BlacksmithView* View() const { return _view; }

protected:
    void AddViews() override;
    void AddChildren() override;
    void OnShow() override;
    void OnHide() override;

private:
    void RunUpgradeTutorial();

    PlayerData& _playerData;
    std::shared_ptr<UpgradeRarityPresenter> _upgradeRarity;
    Save::TutorialSave* _tutorialSave;
    BlacksmithView* _view = nullptr;
    std::function<void()> _tutorialNext;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // a late overlay finds the screen gone
    Tallowpine::EventSystem::Subscription _upgradeItemHeard;
    void OnUpgradeItem(Items::EquipableItem* item);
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
