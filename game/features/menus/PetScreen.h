#pragma once
// The pet screen: the owned pets as a list (rarest first), the selected pet's panel, equipping,
// and the summed bonus every pet gives the player. The root owns six tabs; the level-up, feeding,
// reforge and rarity-upgrade tabs are in PetTabs.h.
//
// The save manager, the pet-skill icons and the shop live above this floor: the menu hands them
// in as the hooks below.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/FrameworkDialogs.h"
#include "game/features/items/ui/ItemInfoViews.h"
#include "game/features/progression/Pets.h"
#include "host/core/LifeHandle.h"
#include "host/events/MulticastEvent.h"
#include "host/ui/Pointer.h"
#include "game/core/Hook.h"

namespace Framework {

namespace Items {
class ISlotIconSource;
}
using Progression::PetManager;
using Progression::PetPtr;
using Progression::PetRuntime;

// One pet in full: frame, icon, name, rarity, level, skill, base stat and affixes.
class PetInfoPanel : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Image> rarityFrame;
    Host::Handle<ItemIconView> itemIcon;
    Host::Handle<Host::UI::Text> nameText;
    Host::Handle<Host::UI::Text> rarityText;
    Host::Handle<Host::UI::RichText> baseStatText;
    Host::Handle<Host::GameObject> equippedMarker;
    Host::Handle<Host::Transform> primaryAffixRoot;
    Host::Handle<Host::UI::Image> skillIcon;
    Host::Handle<Host::UI::Text> skillDescription;
    Host::Handle<Host::UI::Image> expBar;
    Host::Handle<Host::UI::Text> levelText;
    Host::Handle<Host::UI::RichText> attackTimeText;
    Host::Handle<Host::GameObject> affixRowTemplate;  // an ItemAffixView

    void SetPetName(std::string_view text);
    void SetLevel(int level);
    void SetPetIcon(const std::string& sprite);
    void SetRarityFrame(const std::string& sprite);
    void SetRarityText(Data::ItemRarity rarity, Host::Color color);
    void SetActiveEquipText(bool on);
    void SetAttackTimeText(float seconds);
    void SetSkillIcon(const std::string& sprite);
    void SetSkillDesc(std::string_view text);
    void SetExpProgress(float progress);
    // The base stat and one row per primary affix; the previous rows go back to the pool.
    void SetItemInfo(const Items::EquipableItem& item);
    const std::vector<Host::LifeHandle<ItemAffixView>>& AffixRows() const { return _rows; }

    static void DeclareFields(Host::TypeBuilder<PetInfoPanel>& builder);

private:
    Host::RuntimeOnly<std::vector<Host::LifeHandle<ItemAffixView>>> _rows;
};

class PetSlot : public Host::Behaviour, public Host::UI::IPointerClickHandler {
public:
    Host::Handle<ItemIconView> iconView;
    Host::Handle<Host::UI::Image> selectImage;
    Host::Handle<Host::UI::Image> frameImage;
    Host::Handle<Host::GameObject> equippedMarker;

    Host::RuntimeOnly<std::weak_ptr<PetRuntime>> Pet;  // the pet shown: the pet manager owns it
    Host::RuntimeOnly<Host::MulticastEvent<PetSlot&>> OnClickEvent;

    void SetSelected(bool on);
    void SetEquipped(bool on);
    void OnPointerClick(const Host::UI::PointerEventData&) override { OnClickEvent.Invoke(*this); }

    static void DeclareFields(Host::TypeBuilder<PetSlot>& builder);
};

class PetView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Button> levelUpButton;
    Host::Handle<Host::UI::Button> reforgeButton;
    Host::Handle<Host::UI::Button> upgradeRarityButton;
    Host::Handle<Host::GameObject> overlay;  // over the pet list while a tab works on the selected pet
    static void DeclareFields(Host::TypeBuilder<PetView>& builder);
};

class PetMainView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::GameObject> upgradeEffect;
    std::string upgradeSound;
    Host::Handle<Host::GameObject> noPetText;
    Host::Handle<Host::GameObject> petSlotTemplate;
    Host::Handle<Host::Transform> slotRoot;
    Host::Handle<Host::GameObject> petGraphic;
    Host::Handle<PetInfoPanel> infoPanel;
    Host::Handle<Host::UI::Button> equipButton;
    Host::Handle<Host::UI::Button> playerBonusButton;
    Host::Handle<Host::UI::Button> closePlayerBonusButton;
    Host::Handle<Host::UI::Button> petShopButton;
    Host::Handle<Host::GameObject> rightPanel;

    // Over the panel's pet icon.
    void SpawnUpgradeEffect();
    static void DeclareFields(Host::TypeBuilder<PetMainView>& builder);
};

class PetBonusView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::GameObject> statRowTemplate;  // an ItemAffixView
    Host::Handle<Host::Transform> statRoot;
    static void DeclareFields(Host::TypeBuilder<PetBonusView>& builder);
};

class PetInfoDialog : public UI::InfoDialog {
public:
    Host::Handle<PetInfoPanel> petInfoPanel;
    static void DeclareFields(Host::TypeBuilder<PetInfoDialog>& builder);
};

// One bonus row: the sum of one affix id over every owned pet.
struct CombineAffixData {
    std::string Id;
    std::string DescKey;
    float Value = 0.f;
};

class PetMainPresenter;
class PetBonusPresenter;

class PetPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    PetPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, std::shared_ptr<PetMainPresenter> main,
                 std::shared_ptr<Tallowpine::UI::BaseViewPresenter> levelUp, std::shared_ptr<Tallowpine::UI::BaseViewPresenter> itemTab,
                 std::shared_ptr<Tallowpine::UI::BaseViewPresenter> reforge,
                 std::shared_ptr<Tallowpine::UI::BaseViewPresenter> upgradeRarity, std::shared_ptr<PetBonusPresenter> bonus);

    // The save manager's whole save.
    std::function<void()> SaveGame;

    PetPtr CurrentSelectPet() const;
    void SetActiveOverlayPetSlot(bool on);
    void OnClickLevelUp();
    void OnClickReforge();
    void OnClickUpgradeRarity();

    PetMainPresenter& Main() const { return *_main; }
    PetBonusPresenter& Bonus() const { return *_bonus; }
    Tallowpine::UI::BaseViewPresenter& LevelUpTab() const { return *_levelUp; }
    Tallowpine::UI::BaseViewPresenter& ItemTab() const { return *_itemTab; }
    Tallowpine::UI::BaseViewPresenter& ReforgeTab() const { return *_reforge; }
    Tallowpine::UI::BaseViewPresenter& UpgradeRarityTab() const { return *_upgradeRarity; }
    PetView* View() const { return _view; }

    void OnLocalizing(Tallowpine::Localization::SystemLanguage language) override;

protected:
    void AddViews() override;
    void AddChildren() override;
    void OnShow() override;
    void OnHide() override;

private:
    std::shared_ptr<PetMainPresenter> _main;
    std::shared_ptr<Tallowpine::UI::BaseViewPresenter> _levelUp, _itemTab, _reforge, _upgradeRarity;
    std::shared_ptr<PetBonusPresenter> _bonus;
    PetView* _view = nullptr;
};

class PetMainPresenter : public Tallowpine::UI::BaseViewPresenterOf<PetPresenter> {
public:
    PetMainPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PetManager& petManager,
                     Items::ISlotIconSource& iconDatabase);

    // The pet-skill icon of a skill id (the hub's icon database).
    Hook<std::string(const std::string&)> PetSkillIcon{"PetSkillIcon"};
    // Hides the pet screen and opens the shop's pet section.
    Hook<void()> OpenPetShop{"OpenPetShop"};

    const std::vector<Host::LifeHandle<PetSlot>>& Slots() const { return _slots; }
    PetSlot* CurrentSlot() const { return _current; }
    // The pet last picked; kept while this tab hides, since the level-up tabs work on it then.
    // None once the pet manager has let it go.
    PetPtr SelectedPet() const { return _selectedPet.lock(); }
    PetSlot* EquippedSlot() const { return _equipped; }
    PetMainView* View() const { return _view; }

    void RefreshInfoPanel(const PetRuntime& pet);
    void UpdatePetSlotData(const PetRuntime& pet);
    void OnClickSlot(PetSlot& slot);
    void OnClickEquip();
    void OnClickPlayerBonus();
    void OnClosePlayerBonus();
    // The bonus tab closed: its buttons back as they were.
    void OnBonusHidden();

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    void BuildPetList();
    void MarkEquippedSlot();
    std::string FrameOf(Data::ItemRarity rarity) const;
    // The pet's skeleton onto the pet graphic once it has loaded, unless another pet was picked meanwhile.
    Host::Task<void> LoadPetFigure(std::shared_ptr<PetRuntime> pet);

    PetManager& _petManager;
    Items::ISlotIconSource& _iconDatabase;
    PetMainView* _view = nullptr;
    std::vector<Host::LifeHandle<PetSlot>> _slots;
    std::vector<Host::EventSubscription> _slotClicks;
    PetSlot* _current = nullptr;
    PetSlot* _equipped = nullptr;
    std::weak_ptr<PetRuntime> _selectedPet;
};

class PetBonusPresenter : public Tallowpine::UI::BaseViewPresenterOf<PetPresenter> {
public:
    PetBonusPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PetManager& petManager);

    void RefreshBonus();
    const std::vector<CombineAffixData>& Groups() const { return _groups; }
    const std::vector<Host::LifeHandle<ItemAffixView>>& Rows() const { return _rows; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override { RefreshBonus(); }
    void OnHide() override;

private:
    PetManager& _petManager;
    PetBonusView* _view = nullptr;
    std::vector<CombineAffixData> _groups;
    std::vector<Host::LifeHandle<ItemAffixView>> _rows;
};

}  // namespace Framework
