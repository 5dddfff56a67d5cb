#pragma once
// The rune panel of the inventory and storage screens: the picked rune, the sale of any amount
// of it for gold, and the combine view that turns CombineNumber runes into one of the next
// level. A sale saves at once; a combine waits for the screen's save on close.
//
// The hub's save manager, its currency check (which shows the not-enough dialog) and the screens
// around the panel live above this floor: the screen hands them in as the hooks below.
// The wallet is the player's own (PlayerData.CurrencyBag), given by itself: the profile sits
// beside the items, out of their reach.

#include <functional>
#include <optional>
#include <vector>

#include "framework/ui/BaseViewPresenter.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/Runes.h"
#include "game/features/items/ui/RuneViews.h"
#include "host/core/LifeHandle.h"

namespace Tallowpine::UI {
class ModalDialogManager;
}

namespace Framework {

class RuneInventorySlot;

namespace Items {
class CurrencyBag;
class ISlotIconSource;
class ItemSlotFactory;
}  // namespace Items

class RuneStoragePresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    RuneStoragePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, Items::RuneBag& runeBag,
                         Items::ItemSlotFactory& itemSlotFactory, Items::CurrencyBag& currencyBag, Tallowpine::UI::ModalDialogManager& dialogs,
                         Items::ISlotIconSource& iconDatabase);

    // The save manager's asynchronous save.
    std::function<void()> SaveGame;
    // The shared currency check: true when the wallet covers it, else it tells the player.
    std::function<bool(Data::CurrencyType, float)> HasEnough;
    // The screen redraws its current tab (the rune list shows the new amounts).
    std::function<void()> RedrawCurrentTab;
    std::function<void()> ShowRuneShop;

    // The panel names its runes by kind and finds them in the bag when used: a load may replace the bag's
    // runes while the panel is open. Null when the bag has no such rune.
    Items::RuneRuntime* LastSelectedRune() const { return Find(_selected); }
    // Cells a screen may list the runes in; emptied when the panel hides. The inventory's rune list
    // draws the runes in its own slots, so the shipped game leaves it empty.
    std::vector<Host::LifeHandle<RuneInventorySlot>> RuneSlots;

    void UpdateInfoView(Items::RuneRuntime& rune);
    void SetAmountCurrentRune(float amount);
    void SetAmountNextRune(float amount);

    void OnSellAmountChanged(float amount);
    void OnClickSell();
    void OnClickOpenCombine();
    void OnClickCombine();
    void OnCloseCombine();

    // The screen fills RuneSlots from it.
    Items::ItemSlotFactory& SlotFactory() const { return _itemSlotFactory; }
    RuneStorageInfoView* InfoView() const { return _infoView; }
    RuneDetailsView* DetailsView() const { return _detailsView; }
    Items::RuneRuntime* CombiningRune() const { return Find(_combining); }
    Items::RuneRuntime* NextRune() const { return Find(_next); }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    Items::RuneRuntime* Find(const std::optional<Items::RuneId>& id) const;
    void ResetSellControls();
    void FillCombineBlock(RuneInfoView& block, const Items::RuneRuntime& rune);
    bool CanPay(Data::CurrencyType currency, float price) const;
    void Sell(Items::RuneRuntime& rune, int amount, float price);

    Items::RuneBag& _runeBag;
    Items::ItemSlotFactory& _itemSlotFactory;
    Items::CurrencyBag& _currencyBag;
    Tallowpine::UI::ModalDialogManager& _dialogs;
    Items::ISlotIconSource& _iconDatabase;
    RuneStorageInfoView* _infoView = nullptr;
    RuneDetailsView* _detailsView = nullptr;
    std::optional<Items::RuneId> _selected;
    // The pair fixed when the combine view opened (no next at the highest level).
    std::optional<Items::RuneId> _combining, _next;
};

}  // namespace Framework
