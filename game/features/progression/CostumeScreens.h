#pragma once
// The costume screens' small parts: the reforge price block and the costume level-up panel: its
// feed list, selection and prediction, drawn on its view when the layout has one (every view field
// may be missing). The worn-costume widget with its show toggle is items/ui/EquipableSlot.h.

#include <functional>
#include <string>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/progression/costume/CostumeDatabase.h"
#include "game/features/progression/costume/CostumeFactory.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Selectable.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"
#include "game/core/Hook.h"

namespace Framework {
class InventorySlot;
namespace Items {
class ISlotIconSource;
}
}  // namespace Framework

namespace Framework::Progression {

class CostumeReforgeBlock : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Text> priceText;
    Host::Handle<Host::UI::Button> reforgeBtn;
    static void DeclareFields(Host::TypeBuilder<CostumeReforgeBlock>& builder);
};

// The costume level-up panel: the bag's food and the picked copies as cells of one template, the
// prediction texts and bar, one text row per stat, and its four buttons.
class CostumeUpgradeView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Button> closeButton, upgradeButton, deselectAllButton, buyMoreButton;
    Host::Handle<Host::UI::Text> selectedText, levelText, progressText, priceText, nameText, rarityText, setNameText, maxLevelText;
    Host::Handle<InventorySlot> itemSlot;  // the levelled costume's icon in its rarity's costume frame
    Host::Handle<Host::UI::Image> progressBar;
    Host::Handle<Host::GameObject> equippedMark, upgradeEffect;
    Host::Handle<Host::Transform> bagRoot, selectedRoot, statRoot;
    Host::Handle<Host::GameObject> cellTemplate;     // an InventorySlot
    Host::Handle<Host::GameObject> statRowTemplate;  // a Text
    Host::RuntimeOnly<std::vector<Host::Handle<InventorySlot>>> bagCells, selectedCells;
    Host::RuntimeOnly<std::vector<Host::Handle<Host::UI::Text>>> statRows;

    static void DeclareFields(Host::TypeBuilder<CostumeUpgradeView>& builder);
};

// The costume level-up screen: other costumes of the bag are fed to the one being levelled for
// gold. Every refresh predicts the levels the selection gives; the upgrade takes the gold, runs
// the predicted level-ups and removes the fed costumes from the bag.
class CostumeUpgradePresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    static constexpr int CostumeCap = 20;

    // One stat of the costume, from its value now to its value after the predicted levels.
    struct StatRow {
        std::string From, To;
    };
    // What the screen shows after the last refresh.
    struct Display {
        std::string SelectedText, LevelText;
        int ProgressCurrent = 0, ProgressMax = 0;
        int Price = 0;
        bool BuyMoreShown = false;
        std::vector<StatRow> Stats;
    };

    CostumeUpgradePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root, CostumeDatabase& costumeDatabase,
                            CostumeFactory& costumeFactory, Items::EquipmentBag& equipmentBag, Items::CurrencyBag& wallet);

    // The unworn costumes of the bag but the one being levelled: rarest first, then by slot
    // (helm 100 .. weapon 104), then by tier; equal ones keep their bag order.
    static std::vector<Items::ItemPtr> BuildFeedList(const std::vector<Items::ItemPtr>& bag, const Items::EquipableItem* levelled);

    const Items::ItemPtr& CostumeItem() const { return _costume; }
    void SetCostumeItem(Items::ItemPtr item) { _costume = std::move(item); }
    void RefreshInfoView(const Items::ItemPtr& item);
    const std::vector<Items::ItemPtr>& BagList() const { return _bagList; }
    const std::vector<Items::ItemPtr>& SelectedList() const { return _selected; }
    const Display& View() const { return _display; }

    // Taps on a bag costume (select) and on it or its copy once selected (deselect).
    void SelectCostume(const Items::ItemPtr& item);
    void DeselectCostume(const Items::ItemPtr& item);
    void DeselectAllCostume();
    void BuyMoreCostume();
    void UpgradeCostume();
    int predictNextLevel() const { return _costume ? _costume->EnhanceLevel() + predictIncreaseLevel : 0; }

    int predictIncreaseLevel = 0;
    int upgradeCost = 0;
    int finalExpAfterUpgrade = 0;

    // The screen's ties to the rest of the game (none: nothing happens there).
    std::function<void(const std::string& text)> AutoHideNotice;
    std::function<bool(int gold)> HasEnoughGold;  // shows its own notice when short
    std::function<void()> SaveGame, OpenCostumeShop;
    // The inventory screen's stat and tab redraws, run when the screen hides.
    std::function<void()> RefreshPlayerStats, RefreshCurrentTab;
    // The icons and costume frames of the panel and the cells (none: they keep the layout's).
    Items::ISlotIconSource* IconSource = nullptr;

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    void BuildBagList();
    void Refresh();
    void PredictResult();
    void FillStatRows();
    void Notice(const std::string& text) const;
    void DrawView();
    void DrawCostumePanel();
    void SetCellIcons(InventorySlot& cell, const Items::EquipableItem& item) const;
    void DrawCells(std::vector<Host::Handle<InventorySlot>>& cells, Host::Transform* root, const std::vector<Items::ItemPtr>& items,
                   bool copies);

    CostumeDatabase& _database;
    CostumeFactory& _factory;
    Items::EquipmentBag& _bag;
    Items::CurrencyBag& _wallet;
    Items::ItemPtr _costume;
    std::vector<Items::ItemPtr> _bagList, _selected;
    Display _display;
    CostumeUpgradeView* _view = nullptr;
};

}  // namespace Framework::Progression
