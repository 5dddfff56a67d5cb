#pragma once
// The pet screen's working tabs on the selected pet: level-up (the pet and what its next levels
// bring) with the feeding tab beside it (up to 20 unworn items, their experience previewed, paid
// in gold and destroyed on confirmation), the reforge tab (affixes re-rolled for gems) and the
// rarity-upgrade tab (the next rarity for the gems of its row).
//
// The shared dialogs and the shops live above this floor: the menu hands them in as the hooks
// below.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/features/menus/PetScreen.h"
#include "game/core/Hook.h"

namespace Framework {

class UIBaseItemSlot;
namespace Items {
class CurrencyBag;
class ItemSlotFactory;
}  // namespace Items
using Progression::PetDatabase;
using Progression::PetFactory;

// The view of the level-up tab and of the feeding tab beside it.
class PetLevelUpView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::GameObject> levelUpEffect;
    std::string levelUpSound;
    Host::Handle<PetInfoPanel> petInfoPanel, previewPanel;
    Host::Handle<Host::GameObject> statRowTemplate;  // an ItemAffixView
    Host::Handle<Host::Transform> statRoot;
    Host::Handle<Host::Transform> selectedRoot;
    Host::Handle<Host::UI::Button> levelUpButton, closeButton;
    Host::Handle<Host::UI::Text> selectionCountText, maxLevelText, costText;
    Host::Handle<Host::UI::Button> weaponTab, armorTab, accessoryTab;
    Host::Handle<Host::UI::Text> weaponTabText, armorTabText, accessoryTabText;
    Host::Handle<Host::Transform> weaponRoot, armorRoot, accessoryRoot;
    Host::Handle<Host::UI::Button> deselectAllButton, quickSelectButton, buyMoreButton;

    static void DeclareFields(Host::TypeBuilder<PetLevelUpView>& builder);
};

class PetReforgeView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Button> reforgeButton, closeButton;
    Host::Handle<Host::UI::Text> costText;
    static void DeclareFields(Host::TypeBuilder<PetReforgeView>& builder);
};

class PetUpgradeRarityView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Button> upgradeButton, closeButton;
    Host::Handle<Host::UI::Text> costText;
    Host::Handle<Host::GameObject> maxRarityText;
    static void DeclareFields(Host::TypeBuilder<PetUpgradeRarityView>& builder);
};

// What the pet tabs ask of the hub: the shared checks (false after they showed their dialog), the
// auto-hide notices and the shops of the feeding tab's buy-more button.
struct PetTabServices {
    Hook<bool(float gold)> hasEnoughGold{"hasEnoughGold"};
    Hook<bool(float gems)> hasEnoughGem{"hasEnoughGem"};
    Hook<void(const std::string& text)> notice{"notice"};
    Hook<void()> showReachMaxLevel{"showReachMaxLevel"};
    Hook<void()> showItemPreviewFull{"showItemPreviewFull"};
    // 0 weapons, 1 armour, 2 accessories.
    Hook<void(int tab)> openShop{"openShop"};
};

class PetLevelUpPresenter : public Tallowpine::UI::BaseViewPresenterOf<PetPresenter> {
public:
    struct StatRow {
        std::string Name, Current, Next;
    };

    PetLevelUpPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, Items::ISlotIconSource& iconDatabase,
                        PetDatabase& petDatabase, PetManager& petManager);

    void RefreshPetInfo(PetInfoPanel& panel);
    // Damage first, then each primary affix that has a pet affix row.
    void RefreshLevelUpInfo(const PetRuntime& pet, int current, int next);
    void OnClickClose();
    const std::vector<StatRow>& StatRows() const { return _statRows; }
    PetLevelUpView* View() const { return _view; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    void ClearRows();

    Items::ISlotIconSource& _iconDatabase;
    PetDatabase& _petDatabase;
    PetManager& _petManager;
    PetLevelUpView* _view = nullptr;
    std::vector<StatRow> _statRows;
    std::vector<Host::LifeHandle<ItemAffixView>> _rows;
};

class PetItemTabPresenter : public Tallowpine::UI::BaseViewPresenterOf<PetPresenter> {
public:
    static constexpr int MaxSelectionNumber = 20;
    struct Candidate {
        Items::ItemPtr Item;
        bool Selected = false;
        Host::LifeHandle<UIBaseItemSlot> Cell;
    };

    // Without a slot factory the tab keeps its lists without cells.
    PetItemTabPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PlayerData& playerData,
                        Items::ItemSlotFactory* itemSlotFactory, Items::CurrencyBag& currencyBag, PetFactory& petFactory,
                        PetLevelUpPresenter& levelUpTab);
    ~PetItemTabPresenter() override;

    PetTabServices Services;

    // ceil(GetItemExpForPet) x the player's "PetExpGain" (1 without it); the gold it costs.
    float ItemExp(const Items::EquipableItem& item) const;
    static float ItemGold(const Items::EquipableItem& item);

    const std::vector<Candidate>& Candidates(int tab) const { return _tabs.at(static_cast<std::size_t>(tab)); }
    const std::vector<Items::ItemPtr>& Selection() const { return _selection; }
    float Cost() const;
    int PreviewLevel() const;
    float PreviewExp() const;
    int SelectedTab() const { return _selectedTab; }

    void SelectTab(int tab);
    void OnClickItem(const Items::ItemPtr& item);
    void OnClickPreview(const Items::ItemPtr& item);
    void DeselectAll();
    void LevelUp();

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    Candidate* FindCandidate(const Items::EquipableItem& item);
    void BuildCandidates();
    void ClearCandidates();
    void ClearPreviews();
    void Select(Candidate& candidate);
    void Unselect(Candidate& candidate);
    void FillPreview(float gain);
    void AfterSelectionChange();
    void OnPreviewLevelChanged(int from, int to);
    void RefreshPreviewPanel();
    void SetButtons(bool on);
    PetPtr Pet() { return Parent().CurrentSelectPet(); }

    PlayerData& _playerData;
    Items::ItemSlotFactory* _itemSlotFactory;
    Items::CurrencyBag& _currencyBag;
    PetFactory& _petFactory;
    PetLevelUpPresenter& _levelUpTab;
    PetLevelUpView* _view = nullptr;
    std::array<std::vector<Candidate>, 3> _tabs;
    std::vector<Items::ItemPtr> _selection;
    std::vector<Host::LifeHandle<UIBaseItemSlot>> _previews;
    float _rememberedExp = 0.f;
    int _startingLevel = 1;
    int _selectedTab = 0;
    std::unique_ptr<ExpHandler> _preview;
    Host::EventSubscription _previewLevel;
};

class PetReforgePresenter : public Tallowpine::UI::BaseViewPresenterOf<PetPresenter> {
public:
    PetReforgePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PetFactory& petFactory,
                        PetDatabase& petDatabase, Items::CurrencyBag& currencyBag);
    PetTabServices Services;
    void OnClickReforge();

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    PetFactory& _petFactory;
    PetDatabase& _petDatabase;
    Items::CurrencyBag& _currencyBag;
    PetReforgeView* _view = nullptr;
};

class PetUpgradeRarityPresenter : public Tallowpine::UI::BaseViewPresenterOf<PetPresenter> {
public:
    PetUpgradeRarityPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PetFactory& petFactory,
                              PetDatabase& petDatabase, Items::CurrencyBag& currencyBag);
    PetTabServices Services;
    void OnClickUpgrade();
    // The gems of the offer; none when no higher rarity is offered.
    std::optional<int> OfferCost() const { return _cost; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    void UpdateOffer();

    PetFactory& _petFactory;
    PetDatabase& _petDatabase;
    Items::CurrencyBag& _currencyBag;
    PetUpgradeRarityView* _view = nullptr;
    std::optional<int> _cost;
};

}  // namespace Framework
