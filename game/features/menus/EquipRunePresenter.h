#pragma once
// The rune socketing panel: puts runes from the bag into the empty sockets of one item and takes
// them out again for gold. A worn item loses its modifiers while the socket changes and gets them
// back with the new rune's bonus.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseViewPresenter.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/ui/RuneViews.h"
#include "host/events/MulticastEvent.h"

namespace Framework {
class GameStoreAdsManager;
namespace Items {
class RuneBag;
class RuneRuntime;
class CurrencyBag;
}  // namespace Items
namespace Attributes {
class IStatGroup;
}
namespace Save {
struct TutorialSave;
}
}  // namespace Framework

namespace Framework::Menus {

class InventoryPresenter;

class EquipRunePresenter : public Tallowpine::UI::BaseViewPresenterOf<InventoryPresenter> {
public:
    EquipRunePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root, Items::RuneBag& runeBag,
                       Items::CurrencyBag& currencyBag, Attributes::IStatGroup& playerStats, GameStoreAdsManager* storeAds,
                       Save::TutorialSave* tutorialSave);

    // The price of taking out a rune of that level: ceil(100 x 1.5^(level - 1)) gold.
    static int GetRuneRemovePrice(int level);

    void UpdateItemInfo(const Items::ItemPtr& item);
    void RefreshSocketRows();
    void OnEquipRune(Items::RuneRuntime& rune);
    void OnRemoveSocket(SocketControlView& row);
    const Items::ItemPtr& SelectedItem() const { return _selectedItem; }
    RuneView* View() const { return runeView; }

    // The rune tutorial listens; the panel never raises it.
    Host::MulticastEvent<> OnSelectRuneSlot;

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;

private:
    Items::RuneBag& _runeBag;
    Items::CurrencyBag& _currencyBag;
    Attributes::IStatGroup& _playerStats;
    GameStoreAdsManager* _storeAds;
    Save::TutorialSave* _tutorialSave;
    Items::ItemPtr _selectedItem;
    RuneView* runeView = nullptr;
    std::vector<Host::EventSubscription> _rowRemovals;
};

}  // namespace Framework::Menus
