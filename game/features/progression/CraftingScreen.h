#pragma once
// The crafting screen's thin presenter and view: the job tabs with their sub-tabs, the recipe list
// of a sub-tab, a confirmed craft, the production queue's claims and rushes, the queue-place
// purchase and the one-time crafting tutorial. The screen's drawing of recipes and cells is the
// crafting module's; these keep the rules its screens rely on.
//
// The save, the notices, the store's queue item and the tutorial overlay live above this floor:
// the menu hands them in as the hooks below.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework {
struct CraftingRecipeData;
namespace Save {
struct TutorialSave;
}
namespace Items {
class CurrencyBag;
class MaterialBag;
}  // namespace Items

namespace Progression {

class CraftingDatabase;
class CraftingManager;

class CraftingView : public Tallowpine::UI::BaseView {
public:
    struct SubTab {
        std::string SubTabId;  // also the key of its label
    };
    struct CraftTab {
        std::string tabId;
        Host::Handle<Host::UI::Button> button;
        Host::Handle<Host::UI::Text> labelText;
        Host::Handle<Host::UI::Image> noticeImage;
        Host::Handle<Host::UI::Image> jobIcon;
        std::vector<SubTab> subTabs;
    };
    static constexpr const char* kStatusTab = "Status";

    Host::Color selectedColor{1.f, 0.84f, 0.2f, 1.f};
    Host::Color normalColor{1.f, 1.f, 1.f, 1.f};
    Host::Handle<Host::GameObject> subTabRow;

    // Laid out by the screen's builder: a template field holds no list of handles.
    Host::RuntimeOnly<std::vector<CraftTab>> Tabs;
    Host::RuntimeOnly<std::vector<Host::Handle<Host::UI::Button>>> SubTabButtons;
    Host::RuntimeOnly<int, -1> CurrentTab;
    Host::RuntimeOnly<int, -1> CurrentSubTab;
    Host::RuntimeOnly<Host::MulticastEvent<const CraftTab&>> OnSelectTab;
    Host::RuntimeOnly<Host::MulticastEvent<const CraftTab&, int>> OnSelectSubTab;

    void PressTab(int index);
    void PressSubTab(int index);
    // Presses the tab, then its sub-tab, and scrolls the list back to the top.
    void SelectTab(int tab, int subTab);

    static void DeclareFields(Host::TypeBuilder<CraftingView>& builder);
};

class CraftingPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    static constexpr const char* kTutorial = "Tutorial_Crafting";
    static constexpr int kQueuePlacePrice = 1000;

    CraftingPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, CraftingDatabase& craftingDatabase,
                      CraftingManager& craftingManager, Items::MaterialBag& materialBag, Items::CurrencyBag& currencyBag,
                      Save::TutorialSave* tutorialSave = nullptr);

    std::function<void()> SaveGameAsync;
    std::function<void(const std::string& text)> ShowAutoHideNotice;
    // The store manager's queue-place item: the second place or a later one.
    std::function<void(bool second)> TakeQueueStoreItem;
    // Spawns the overlay under the view; `ready` gets its start and its completion event.
    std::function<void(const std::string& address, Host::Transform& parent,
                       std::function<void(std::function<void()> start, Host::MulticastEvent<>& completed)> ready)>
        SpawnTutorial;

    void RefreshTabView(const CraftingView::CraftTab& tab);
    void OnSelectSubTab(const CraftingView::CraftTab& tab, int subTab);
    // The confirmation's OK: gold, energy and a free place were tested before it opened.
    void ConfirmCraft(const CraftingRecipeData& recipe);
    void BuyQueuePlace(bool second);
    void ClaimQueueItem(std::size_t index);
    void CompleteQueueItemNow(std::size_t index, int gemPrice);
    void GoCraft();
    void OnClickProductionPlus();
    // The amounts of a pasted recipe line: each "x" followed by digits, in order.
    static std::vector<std::string> FindRecipeAmounts(const std::string& line);

    bool ShowingQueue() const { return _showingQueue; }
    const std::vector<std::shared_ptr<CraftingRecipeData>>& Recipes() const { return _recipes; }
    CraftingView* View() const { return _view; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    void RunTutorial();

    CraftingDatabase& _craftingDatabase;
    CraftingManager& _craftingManager;
    Items::MaterialBag& _materialBag;
    Items::CurrencyBag& _currencyBag;
    Save::TutorialSave* _tutorialSave;
    CraftingView* _view = nullptr;
    std::vector<Host::EventSubscription> _tabEvents;
    Host::EventSubscription _tutorialDone;
    std::vector<std::shared_ptr<CraftingRecipeData>> _recipes;
    bool _showingQueue = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Progression
}  // namespace Framework
