#pragma once
// The hero screen: one tab per hero with its biography and weapons, the hero's figure on the menu
// background, and what fits the hero's state (switch, name and create, buy for gems or in the
// store, try, or the notice of what unlocks it). On a first run it is where the hero is named.
//
// The save manager, the shared dialogs and the currency icons live above this floor: the hub hands
// them in as the callbacks of CharacterSelectionServices.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/core/GameModeManager.h"
#include "game/data/tables/GameEnums.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeRegistry.h"
#include "host/deferred/Task.h"
#include "host/events/MulticastEvent.h"
#include "host/tween/Tween.h"
#include "game/core/Hook.h"

namespace Host::UI {
class Button;
class Image;
class InputField;
class Text;
}  // namespace Host::UI

namespace Framework {
class PlayerData;
class StoreDatabase;
class StoreManager;
namespace Save {
struct TutorialSave;
}
namespace Progression {
class PetManager;
class WeaponMasteryDatabase;
class WeaponMasteryRuntime;
}  // namespace Progression
namespace Shop {
class WitchCharacterStoreItem;
class FighterCharacterStoreItem;
}  // namespace Shop
}  // namespace Framework

namespace Framework::Menus {

class MenuScenePresenter;

// One hero's tab button; its button's click runs onClick.
class CharacterBox : public Host::Behaviour {
public:
    CharacterBox() = default;
    CharacterBox(const CharacterBox&) = default;
    Host::Handle<Host::UI::Text> text;
    Host::Handle<Host::UI::Text> descText;
    Host::Handle<Host::UI::Button> button;
    Host::Handle<Host::UI::Image> highLight;  // may be absent
    Host::RuntimeOnly<std::function<void()>> onClick;
    static void DeclareFields(Host::TypeBuilder<CharacterBox>& builder);

protected:
    void Awake() override;
};

// One weapon of the shown hero; its button's click runs onClick.
class WeaponSelection : public Host::Behaviour {
public:
    WeaponSelection() = default;
    WeaponSelection(const WeaponSelection&) = default;
    Host::Handle<Host::UI::Image> highLight;
    Host::Handle<Host::UI::Image> icon;
    Host::Handle<Host::UI::Button> Button;
    Host::RuntimeOnly<std::function<void()>> onClick;
    static void DeclareFields(Host::TypeBuilder<WeaponSelection>& builder);

protected:
    void Awake() override;
};

// A weapon kind's line: its icon and its name (no screen of the game shows one yet).
class WeaponTypeItem : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Image> icon;
    Host::Handle<Host::UI::Text> nameText;
    void SetIcon(const std::string& sprite);
    void SetNameText(const std::string& text);
    static void DeclareFields(Host::TypeBuilder<WeaponTypeItem>& builder);
};

// A hero's view with nothing of its own, kept for screens authored with it.
class CharacterView : public Tallowpine::UI::BaseView {};

class CharacterSelectionView : public Tallowpine::UI::BaseView {
public:
    struct WeaponInfo {
        std::string weaponSprite;  // icon key
        std::string weaponKey;     // localization key of the weapon's name
        std::string weaponDesc;    // localization key of its description
    };
    struct Character {
        Host::Handle<CharacterBox> characterBox;
        Data::CharacterType characterType = Data::CharacterType::Warrior;
        std::string bioKey;
        std::vector<WeaponInfo> weapons;
        std::string characterBoxPath;  // from a template: the box's object below the view, taken at Initialize
    };
    std::vector<Character> Characters;

    Host::Handle<Host::UI::Text> bioName, bioDesc, weaponName, weaponDesc, lockedText;
    // Grown at run time from the template entry under rootWeapon.
    Host::Handle<WeaponSelection> weaponSelectionTemplate;
    Host::Handle<Host::Transform> rootWeapon;
    std::vector<Host::Handle<WeaponSelection>> WeaponSelections;

    Host::Handle<Host::UI::Button> startPlay;
    Host::Handle<Host::GameObject> playButtonGo;
    Host::Handle<Host::UI::InputField> inputName;
    Host::Handle<Host::UI::Button> buyBtn;  // the store offer; its child text shows the price
    Host::Handle<Host::GameObject> buyButtonGo;
    Host::Handle<Host::UI::Button> buyCharacterBtn;  // for gems; its child text shows the gem price
    Host::Handle<Host::UI::Button> tryBtn;

    // Each hero's box named by its path in the template, when none was set.
    void Initialize() override;
    static void DeclareFields(Host::TypeBuilder<CharacterSelectionView>& builder);
};

// What the screen reaches: the managers it reads, and the hub-floor services as callbacks. Empty
// ones do nothing (a missing gem check refuses).
struct CharacterSelectionServices {
    PlayerData* playerData = nullptr;
    GameModeManager* gameModeManager = nullptr;
    Progression::WeaponMasteryDatabase* weaponMasteries = nullptr;
    StoreManager* storeManager = nullptr;
    StoreDatabase* storeDatabase = nullptr;
    Save::TutorialSave* tutorialSave = nullptr;
    Progression::PetManager* petManager = nullptr;
    Hook<void()> saveAsync{"saveAsync"};  // started, not awaited
    Hook<void()> save{"save"};       // at once
    // True when the wallet holds the gems; otherwise it shows the not-enough notice and offer.
    Hook<bool(float amount)> hasEnoughGem{"hasEnoughGem"};
    Hook<void(const std::string& content, std::function<void()> yes)> showYesNo{"showYesNo"};
    Hook<void(const std::string& text)> autoHideNotice{"autoHideNotice"};
    Hook<void(bool shown)> setLoadingDialog{"setLoadingDialog"};
    Hook<std::string(int amount, Data::CurrencyType currency)> currencyRichText{"currencyRichText"};
    // The try scene with the hero's try record; unset, the menu's own road into it (the screen
    // checks and takes it).
    OptionalHook<bool(Data::CharacterType hero)> tryHero{"tryHero", [](Data::CharacterType) { return false; }};
};

class CharacterSelectionPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    static constexpr float kNameFlashSeconds = 0.1f;
    static constexpr int kNameFlashLoops = 5;
    static constexpr const char* kEmptyNameNotice = "Please write your character name";

    CharacterSelectionPresenter(MenuScenePresenter& scenePresenter, Host::Transform& parent,
                                CharacterSelectionServices services = {});

    // Set by the menu for the first naming of the hero; cleared when the screen hides.
    bool IsTutorialMode = false;

    void SelectCharacter(Data::CharacterType type);
    // A full refresh of the tab shown.
    void SelectDefaultTab();
    // The shown tab's hero; None before the first show.
    Data::CharacterType SelectedCharacter() const;
    CharacterSelectionView* View() const { return _view; }

    // ---- what the tab's buttons run ----
    void ChooseCharacterNameAndPlay();
    void MakeNewWitchCharacter();
    void MakeNewFighterCharacter();
    void ChangeToNewCharacter();
    void TryBuyWitchGem();
    void TryCharacter(Data::CharacterType hero);
    void ClickWeapon(int index);
    // The input's text without double quotes, apostrophes and ampersands.
    std::string GetInputName() const;
    bool IsNameAcceptable(const std::string& name);

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    const CharacterSelectionView::Character* Selected() const;
    void SelectEntry(int index, bool refresh);
    void RefreshPlayerName();
    void ResetBio();
    void ResetCharacterButton();
    void SetupWitchTab();
    void SetupFighterTab();
    void SetStoreBuyPrice(const std::string& itemId);
    void StartStorePurchase(const std::string& itemId);
    bool GateMissingOrOpen(GameMode mode) const;
    bool GateOpen(GameMode mode) const;
    void MakeNewCharacter(Data::CharacterType hero, Data::ItemType masteryType, bool unlockMastery);
    void FlashNameInput();
    Host::Task<void> ChangeAnimation();
    Host::Task<void> ShowDefaultCharacter();
    MenuScenePresenter& Menu() const { return _scenePresenter; }

    MenuScenePresenter& _scenePresenter;
    CharacterSelectionServices _services;
    CharacterSelectionView* _view = nullptr;
    int _selected = -1;
    Shop::WitchCharacterStoreItem* _witchItem = nullptr;
    Shop::FighterCharacterStoreItem* _fighterItem = nullptr;
    Host::EventSubscription _purchaseSuccess;
    Host::Tween _nameFlash;
};

}  // namespace Framework::Menus
