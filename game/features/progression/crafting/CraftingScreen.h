#pragma once
// The workshop screen: job tabs with their sub-tabs and recipe lists, the five production slots of
// the running orders, the confirmed craft, the gem rush and the slot purchases, and the one-time
// crafting tutorial. Rules of time, queue size, prices and claims are the crafting manager's; the
// cells here hold what the screen's assets draw.
//
// The save, the dialogs, the notices, the icon texts, the top bar and the tutorial overlay live
// above this floor: the menu hands them in as CraftingScreenServices.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/util/DateTimeExtension.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/Loot.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "game/core/Hook.h"

namespace Framework {
struct CraftingRecipeData;
class StoreManager;
class StoreDatabase;
struct ShopItemData;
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
class CraftItemLoot;
class ConfirmCraftItemDialog;
struct CraftingCell;

// Filled before each refresh of the recipe list and shared by its cells.
struct CraftingCellContext {
    int CraftLevel = 0;
    float GoldAmount = 0.f;
    int ActionPointAmount = 0;
    std::function<void(CraftingCell&)> SetupCell;
    std::function<void(CraftingCell&)> SetupIngredientsFromParams;
    std::function<void(CraftingCell&)> SetupMainItemIcon;
    // (owned, required) per material cost entry.
    std::function<std::vector<std::pair<int, int>>(const CraftingRecipeData&)> GetMaterialRequirementList;
    std::function<void(const CraftingRecipeData&, CraftingCell&)> Produce;
};

enum class CraftCellPanel { CanProduce, CannotProduce, LevelRequirement };

// One recipe of the list.
struct CraftingCell {
    struct MaterialIcon {
        Data::MaterialType Type = Data::MaterialType::Alteration;
        int Count = 0;
        std::string Text;  // "owned/required", light red when short
    };
    std::shared_ptr<CraftingRecipeData> Recipe;
    LootPtr IconLoot;
    Items::ItemPtr PreviewItem;  // the crafted item the icon shows, for an item recipe
    std::string Title, EnergyCostText, GoldCostText, TimeText, LevelRequirementText;
    std::vector<MaterialIcon> Materials;
    CraftCellPanel Panel = CraftCellPanel::CannotProduce;
    bool RedBackground = false;
    bool ExpTextShown = true;
    bool CanProduce = false;

    void Setup(std::shared_ptr<CraftingRecipeData> recipe, CraftingCellContext& context);
    void OnClickProduce();

private:
    CraftingCellContext* _context = nullptr;
};

// The recipe list; it owns the cells' shared context.
struct CraftingSrollview {
    CraftingCellContext Context;
    std::vector<CraftingCell> Cells;
    int FirstShown = 0;
    void SetRecipes(const std::vector<std::shared_ptr<CraftingRecipeData>>& recipes);
    void ScrollToTop() { FirstShown = 0; }
};

enum class QueueCellState { Idle, Locked, Progress };

// One production slot.
struct CraftingQueueCell {
    using DateTime = Tallowpine::Util::DateTime;
    QueueCellState State = QueueCellState::Idle;
    LootPtr IconLoot;
    Items::ItemPtr PreviewItem;
    std::string Title, TimeText, DoneText, ProgressText, BeginProductionText, LockReasonText;
    DateTime StartTime{}, EndTime{};
    float ProgressValue = 0.f, ProgressMax = 1.f;
    bool MainIconShown = false, IdleIconShown = true, LockIconShown = false;
    bool ClaimShown = false, FinishNowShown = false, UnlockShown = false, GoCraftShown = false;
    std::function<void()> OnClaim, OnFinishNow, OnUnlock, OnGoCraft;

    void SetupShowIdleQueue();
    void SetupShowLocked(const std::string& reason, std::function<void()> unlockAction);
    void SetupShowItemProgress(DateTime start, DateTime end, std::string doneText, std::string progressText);
    // The order is shown as done from now on.
    void FinishItem();
    // The frame's redraw of a running order; idle and locked slots stay as they are. Allocates
    // nothing: the texts fit the strings' own storage.
    void Tick(DateTime now);

private:
    long long _shownSeconds = -1;
};

class CraftingView : public Tallowpine::UI::BaseView {
public:
    struct SubTab {
        std::string SubTabId;  // the recipes' TagKey, also its label's key
    };
    struct CraftTab {
        std::string tabId;  // "Status" or a job name
        Host::Handle<Host::UI::Button> button;
        Host::Handle<Host::UI::Text> labelText;
        Host::Handle<Host::UI::Image> highlightImage;
        Host::Handle<Host::UI::Image> jobIcon;
        std::vector<SubTab> subTabs;
    };
    static constexpr const char* kStatusTab = "Status";
    static constexpr int kQueueSlots = 5;

    Host::Color selectedColor{1.f, 0.84f, 0.2f, 1.f};
    Host::Color normalColor{1.f, 1.f, 1.f, 1.f};
    Host::Handle<Host::GameObject> subTabRow;
    Host::Handle<Host::UI::Button> subTabTemplate;
    Host::Handle<Host::GameObject> inProductionCanvas;
    Host::Handle<Host::GameObject> recipeListCanvas;
    Host::Handle<Host::UI::Button> productionPlusButton;
    // The tab buttons' parent: one child per tab, named by its tabId, with "Label", "Highlight" and
    // "JobIcon" children.
    Host::Handle<Host::GameObject> tabRow;

    // The layout's "tabs" field: each tab's id and sub-tab ids, in order, without its parts.
    std::vector<CraftTab> tabLayout;

    // Initialize makes these from the layout when none are set, with the button and images of the
    // tab row's child of the same name.
    Host::RuntimeOnly<std::vector<CraftTab>> Tabs;
    Host::RuntimeOnly<std::vector<Host::Handle<Host::UI::Button>>> SubTabButtons;
    Host::RuntimeOnly<CraftingSrollview> ScrollView;
    Host::RuntimeOnly<std::array<CraftingQueueCell, kQueueSlots>> QueueCells;
    Host::RuntimeOnly<int, -1> CurrentTab;
    Host::RuntimeOnly<int, -1> CurrentSubTab;
    // The job header.
    Host::RuntimeOnly<std::string> JobNameText;
    Host::RuntimeOnly<std::string> JobExpText;
    Host::RuntimeOnly<float> JobExpValue;
    Host::RuntimeOnly<float> JobExpMax;
    Host::RuntimeOnly<Host::MulticastEvent<const CraftTab&>> OnClickTab;
    Host::RuntimeOnly<Host::MulticastEvent<const CraftTab&, int>> OnClickSubTab;

    void SelectTab(int index, int subTabIndex);
    void PressTab(int index);
    void SelectSubTab(int index);
    void RefreshSubTab(const CraftTab& tab);
    void ResetAllTabButton();
    void ForceRefreshScrollView() { ScrollView.ScrollToTop(); }
    void ShowProduction(bool production);
    void Initialize() override;
    void Show() override;
    void Hide() override;

    // Every frame: the running orders' slots.
    void Update() override;

    static void DeclareFields(Host::TypeBuilder<CraftingView>& builder);

private:
    void PressSubTab(int index);
};

struct CraftingScreenServices {
    Hook<void()> saveGame{"saveGame"};
    // The shared not-enough flows: true when the wallet covers the amount, else the flow shows.
    Hook<bool(float)> hasEnoughGold{"hasEnoughGold"};
    Hook<bool(float)> hasEnoughGem{"hasEnoughGem"};
    Hook<void(const std::string&)> notice{"notice"};
    Hook<ConfirmCraftItemDialog*(const std::string& title, const std::string& description, const std::string& itemTitle, const std::string& time)> showConfirmCraftItem{"showConfirmCraftItem"};
    Hook<void(const std::string& text, std::function<void()> onYes)> showYesNo{"showYesNo"};
    // Icon texts: gold, gems, craft energy.
    Hook<std::string(int)> goldText{"goldText"};
    Hook<std::string(int)> gemText{"gemText"};
    Hook<std::string(int)> energyText{"energyText"};
    Hook<void()> refreshNotifications{"refreshNotifications"};
    // Showing: the back control, the title and the craft-energy bar; hiding: the stamina bar again.
    Hook<void(bool shown, const std::string& title)> topBar{"topBar"};
    // The item a crafted-item loot grants, rolled under its seed.
    Hook<Items::ItemPtr(const CraftItemLoot&)> previewItem{"previewItem"};
    // Spawns the overlay under the view; `ready` gets its start, its completion event and the
    // current step's reader and advancer.
    struct Tutorial {
        std::function<void()> start;
        std::function<int()> currentStep;
        std::function<void()> nextStep;
    };
    Hook<void(const std::string& address, Host::Transform& parent, std::function<void(Tutorial tutorial, Host::MulticastEvent<>& completed)> ready)> spawnTutorial{"spawnTutorial"};
};

class CraftingPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    static constexpr const char* kTutorial = "Tutorial_Crafting";
    static constexpr int kQueuePlacePrice = 1000;

    CraftingPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, CraftingDatabase& craftingDatabase,
                      CraftingManager& craftingManager, Items::MaterialBag& materialBag, Items::CurrencyBag& currencyBag,
                      StoreManager& storeManager, StoreDatabase* storeDatabase, Save::TutorialSave* tutorialSave,
                      CraftingScreenServices services);

    void RefreshView();
    void RefreshTabView(const CraftingView::CraftTab& tab);
    void RefreshInProductionTabView();
    void RefreshCraftRecipeView(const CraftingView::CraftTab& tab, int subTabIndex);
    std::vector<std::shared_ptr<CraftingRecipeData>> GetRecipeList(const CraftingView::CraftTab& tab, const std::string& subTabId) const;
    static int GetLastSelectedSubTab(const std::string& tabId);
    void OnClickProduceItem(const CraftingRecipeData& recipe, CraftingCell& cell);
    void SetupUnlockedCellData();
    void UpdateQueueCellsData();
    void PayGemToUnlockOldQueue();
    void PayGemToUnlockNewQueue();
    void ShowConfirmBuyRushItem(std::size_t index);
    void OnClickProductionPlus();

    // Cell callbacks.
    void SetupCell(CraftingCell& cell);
    void SetupIngredientsFromParams(CraftingCell& cell);
    void SetupMainItemIcon(CraftingCell& cell);
    std::vector<std::pair<int, int>> GetMaterialRequirementList(const CraftingRecipeData& recipe) const;

    CraftingView* View() const { return _view; }
    const CraftingView::CraftTab* SelectedTab() const;

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    void ShowTut();
    void PayGemToUnlockQueue(bool second);
    // The preview icon and title of a recipe's cached output.
    void FillPreview(const CraftingRecipeData& recipe, LootPtr& iconLoot, Items::ItemPtr& item, std::string& title) const;
    std::string ProductionTimeText(const CraftingRecipeData& recipe) const;

    CraftingDatabase& _craftingDatabase;
    CraftingManager& _craftingManager;
    Items::MaterialBag& _materialBag;
    Items::CurrencyBag& _currencyBag;
    StoreManager& _storeManager;
    StoreDatabase* _storeDatabase;
    Save::TutorialSave* _tutorialSave;
    CraftingScreenServices _services;
    CraftingView* _view = nullptr;
    int _selectedTab = -1;
    std::vector<Host::EventSubscription> _tabEvents;
    Host::EventSubscription _purchaseEvent;
    Host::EventSubscription _tutorialDone;
    std::optional<CraftingScreenServices::Tutorial> _tutorial;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Progression
}  // namespace Framework
