/*
 * Drives the hero selection screen: one tab per hero with biography, weapons, buttons and a live
 * figure, from which a hero is bought, named, created, tried or made current. Tab changes that
 * redraw go through SelectEntry, which stores the index in _selected and then rebuilds highlight,
 * biography, buttons and figure from it. The view holds widgets and the hero list read from data,
 * while the presenter decides what is shown from the save, the store items, the mode gates and
 * Data::Constant::CurrentCharacter. Figure loading is a coroutine that can outlast the screen, so
 * it tests again after a wait whether presenter and scene still exist.
 */
#include "game/features/menus/CharacterSelection.h"

#include "game/core/HookWalk.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolExtension.h"
#include "framework/ui/TransitionMap.h"
#include "framework/util/EnumNames.h"
#include "framework/util/TextFormat.h"
#include "game/battle/actors/Actor.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/arena/ArenaUtils.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/menus/TryStageReturn.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/shop/TryStageWriters.h"
#include "game/features/shop/store/ShopHelper.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/heroes/HeroStoreItems.h"
#include "host/core/GameObject.h"
#include "host/deferred/CancellationToken.h"
#include "host/log/Log.h"
#include "host/platform/Platform.h"
#include "host/platform/StorePurchases.h"
#include "host/prefs/Preferences.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Menus {

using Data::CharacterType;
using Tallowpine::UI::TransitionMap;

namespace CharacterSelectionFile {

// Switches the whole game object, so its children go with it; SetHighlight below switches only the
// image component. A null part is passed over, which lets callers hand in view handles that were
// never filled.
void SetShown(const Host::Component* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}
void SetShown(Host::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
void SetHighlight(Host::UI::Image* image, bool on) {
    if (image) image->SetEnabled(on);
}
void SetLabel(Host::UI::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}
// The price label inside a buy button.
void SetButtonLabel(Host::UI::Button* button, const std::string& text) {
    // Works on a button whose object is still hidden too: SetStoreBuyPrice writes the price before
    // the tab has decided whether to show it.
    if (!button) return;
    if (auto* label = button->gameObject().GetComponentInChildren<Host::UI::TextLabel>(true))
        label->SetText(text);
}
// Drops every listener on the button's click event, whoever added it, so nothing but this screen's
// tab code should listen on the buttons passed here.
void ClearClicks(Host::UI::Button* button) {
    if (button) button->onClick.RemoveAllListeners();
}
// Without a button an empty token comes back, so callers can pass the result to KeepListener with
// no test of their own.
Host::ListenerToken OnClick(Host::UI::Button* button, std::function<void()> action) {
    if (button) return button->onClick.AddListener(std::move(action));
    return {};
}
// The result serves both as a localization key for the hero's name and as plain text in log
// messages. A hero outside the three cases gives an empty string, never null, so it can be joined
// to a std::string.
const char* HeroKey(CharacterType hero) {
    switch (hero) {
        case CharacterType::Warrior:
            return "Warrior";
        case CharacterType::Witch:
            return "Witch";
        case CharacterType::Fighter:
            return "Fighter";
        default:
            return "";
    }
}
Host::Color Blend(const Host::Color& from, const Host::Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// Hides the loading dialog when the figure routine ends, however it ends.
struct LoadingDialogHold {
    // The hold's own copy of the setter, so the destructor needs neither the presenter nor its
    // services to be alive. An empty setter makes the hold do nothing.
    std::function<void(bool)> set;
    explicit LoadingDialogHold(std::function<void(bool)> setter) : set(std::move(setter)) {
        if (set) set(true);
    }
    ~LoadingDialogHold() {
        if (set) set(false);
    }
    // A copy would switch the dialog off a second time, possibly while the first hold is still
    // waiting, so copying is ruled out.
    LoadingDialogHold(const LoadingDialogHold&) = delete;
    LoadingDialogHold& operator=(const LoadingDialogHold&) = delete;
};

}  // namespace CharacterSelectionFile

// ---- the components ----

void CharacterBox::Awake() {
    // The listener looks up onClick at click time, not here, so the presenter may set or replace
    // the action after Awake. It captures a handle instead of this, and a click that arrives once
    // the box is gone, or before an action is set, does nothing.
    if (Host::UI::Button* clicked = button.get())
        KeepListener(clicked->onClick.AddListener([self = Host::Handle<CharacterBox>(this)] {
            if (CharacterBox* box = self.get(); box && box->onClick.value()) box->onClick.value()();
        }));
}

// onClick is left out of the declared fields because it is a run-time action that AddViews fills
// in.
void CharacterBox::DeclareFields(Host::TypeBuilder<CharacterBox>& builder) {
    builder.Field("text", &CharacterBox::text)
        .Field("descText", &CharacterBox::descText)
        .Field("button", &CharacterBox::button)
        .Field("highLight", &CharacterBox::highLight);
}

// Same pattern as CharacterBox. The late lookup matters more here, since ResetBio gives the pooled
// entries a new onClick each time a tab is drawn.
void WeaponSelection::Awake() {
    if (Host::UI::Button* clicked = Button.get())
        KeepListener(clicked->onClick.AddListener([self = Host::Handle<WeaponSelection>(this)] {
            if (WeaponSelection* entry = self.get(); entry && entry->onClick.value())
                entry->onClick.value()();
        }));
}

// The strings are the names the fields carry in data and must match it, whatever the members are
// called; note the capital in "Button", unlike the "button" of CharacterBox.
void WeaponSelection::DeclareFields(Host::TypeBuilder<WeaponSelection>& builder) {
    builder.Field("highLight", &WeaponSelection::highLight)
        .Field("icon", &WeaponSelection::icon)
        .Field("Button", &WeaponSelection::Button);
}

// Takes the sprite by name and leaves the item unchanged if the icon handle is empty.
void WeaponTypeItem::SetIcon(const std::string& sprite) {
    if (auto* image = icon.get()) image->sprite = sprite;
}

void WeaponTypeItem::SetNameText(const std::string& text) {
    if (auto* label = nameText.get()) label->SetText(text);
}

void WeaponTypeItem::DeclareFields(Host::TypeBuilder<WeaponTypeItem>& builder) {
    builder.Field("icon", &WeaponTypeItem::icon).Field("nameText", &WeaponTypeItem::nameText);
}

// Turns the box paths read from data into component handles. It has to run before the presenter's
// AddViews loop can attach click actions, because that loop skips heroes without a box.
void CharacterSelectionView::Initialize() {
    BaseView::Initialize();
    for (Character& hero : Characters) {
        // A box that is already linked is kept, and an entry without a path is passed over
        // silently; only a path that leads nowhere is logged.
        if (hero.characterBox.get() || hero.characterBoxPath.empty()) continue;
        Host::Transform* at = transform().Find(hero.characterBoxPath);
        // A missing transform and a transform without a CharacterBox end the same way, in null, so
        // the one error below covers both.
        CharacterBox* box = at ? at->gameObject().GetComponent<CharacterBox>() : nullptr;
        if (!box) {
            Host::Log::Error("The hero screen has no box at " + hero.characterBoxPath);
            // One bad path costs only that hero's box. The entry stays in Characters, so the
            // indices of the other tabs do not shift.
            continue;
        }
        hero.characterBox = box;
    }
}

namespace {

// [{"characterBox": path, "characterType": "Warrior", "bioKey": key,
//   "weapons": [{"weaponSprite": icon, "weaponKey": key, "weaponDesc": key}, ...]}, ...]
void ReadHeroLayout(CharacterSelectionView& view, const nlohmann::json& j) {
    // Anything but an array is refused with an exception, and an empty array is accepted and
    // leaves the screen with no tabs.
    if (!j.is_array()) throw std::invalid_argument("Characters: a list of heroes expected");
    // The heroes are gathered in a local list and moved into the view at the very end, so an
    // exception halfway through leaves the view's previous list untouched.
    std::vector<CharacterSelectionView::Character> heroes;
    for (const auto& entry : j) {
        CharacterSelectionView::Character hero;
        // Only the path is stored, as the widgets may not be reachable while data is read;
        // Initialize resolves it later. characterBox and characterType are required, because at()
        // throws on a missing key, while the keys read with value() fall back to an empty string
        // or list.
        hero.characterBoxPath = entry.at("characterBox").get<std::string>();
        const auto type = Tallowpine::Util::EnumParse<Data::CharacterType>(entry.at("characterType").get<std::string>(), false);
        // An unknown hero name stops the whole read instead of becoming None, which
        // SelectedCharacter uses for "nothing selected".
        if (!type) throw std::invalid_argument("Characters: no hero type " + entry.at("characterType").get<std::string>());
        hero.characterType = *type;
        hero.bioKey = entry.value("bioKey", std::string());
        for (const auto& weapon : entry.value("weapons", nlohmann::json::array()))
            hero.weapons.push_back({weapon.value("weaponSprite", std::string()), weapon.value("weaponKey", std::string()),
                                    weapon.value("weaponDesc", std::string())});
        heroes.push_back(std::move(hero));
    }
    view.Characters = std::move(heroes);
}

// The counterpart of ReadHeroLayout and bound to it by the key names: a key changed in one must be
// changed in the other. It writes the box path, not the handle, and writes empty strings and empty
// weapon lists too, so reading the result back gives the same entries.
nlohmann::json WriteHeroLayout(const CharacterSelectionView& view) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& hero : view.Characters) {
        nlohmann::json weapons = nlohmann::json::array();
        for (const auto& weapon : hero.weapons)
            weapons.push_back({{"weaponSprite", weapon.weaponSprite}, {"weaponKey", weapon.weaponKey}, {"weaponDesc", weapon.weaponDesc}});
        // nlohmann::json takes a braced list as an object only if every element is a pair that
        // starts with a string. An element of another shape would turn the whole entry into an
        // array, which the reader could not look up by key.
        out.push_back({{"characterBox", hero.characterBoxPath},
                       {"characterType", Tallowpine::Util::EnumToString(hero.characterType)},
                       {"bioKey", hero.bioKey},
                       {"weapons", std::move(weapons)}});
    }
    return out;
}

}  // namespace

void CharacterSelectionView::DeclareFields(Host::TypeBuilder<CharacterSelectionView>& builder) {
    // The hero list holds nested structs, so it goes through its own read and write functions,
    // whereas the fields below are bound directly to members.
    builder.Field("Characters", std::function<void(CharacterSelectionView&, const nlohmann::json&)>(&ReadHeroLayout),
                  std::function<nlohmann::json(const CharacterSelectionView&)>(&WriteHeroLayout));
    builder.Field("bioName", &CharacterSelectionView::bioName)
        .Field("bioDesc", &CharacterSelectionView::bioDesc)
        .Field("weaponName", &CharacterSelectionView::weaponName)
        .Field("weaponDesc", &CharacterSelectionView::weaponDesc)
        .Field("lockedText", &CharacterSelectionView::lockedText)
        .Field("weaponSelectionTemplate", &CharacterSelectionView::weaponSelectionTemplate)
        .Field("rootWeapon", &CharacterSelectionView::rootWeapon)
        .Field("startPlay", &CharacterSelectionView::startPlay)
        .Field("playButtonGo", &CharacterSelectionView::playButtonGo)
        .Field("inputName", &CharacterSelectionView::inputName)
        .Field("buyBtn", &CharacterSelectionView::buyBtn)
        .Field("buyButtonGo", &CharacterSelectionView::buyButtonGo)
        .Field("buyCharacterBtn", &CharacterSelectionView::buyCharacterBtn)
        .Field("tryBtn", &CharacterSelectionView::tryBtn);
}

// ---- the screen ----

CharacterSelectionPresenter::CharacterSelectionPresenter(MenuScenePresenter& scenePresenter,
                                                         Host::Transform& parent,
                                                         CharacterSelectionServices services)
    : BaseViewPresenter(scenePresenter, parent),
      _scenePresenter(scenePresenter),
      _services(std::move(services)) {
    // Checks the member, not the parameter, which has been moved from by now. Hooks such as save,
    // saveAsync, showYesNo, hasEnoughGem and autoHideNotice are called further down without a
    // test, whereas tryHero, currencyRichText and setLoadingDialog are tested before use.
    RequireHooks(_services, "CharacterSelectionServices");
}

void CharacterSelectionPresenter::AddViews() {
    _view = AddView<CharacterSelectionView>(true);
    if (_view) {
        // The actions capture the position in Characters, so the list must keep its order and
        // length while the screen lives.
        for (int i = 0; i < static_cast<int>(_view->Characters.size()); ++i)
            if (CharacterBox* box = _view->Characters[i].characterBox.get())
                box->onClick = [this, i] {
                    // A click on the open tab is ignored, which spares a figure reload.
                    // SelectCharacter and SelectDefaultTab go straight to SelectEntry and so can
                    // redraw the same tab after its state has changed.
                    if (_selected != i) SelectEntry(i, true);
                };
    }
    // Without a store manager both items stay null. The tab code then treats the heroes as not
    // owned and takes the item ids from freshly built store items.
    if (StoreManager* store = _services.storeManager) {
        _witchItem = store->GetStoreItem<Shop::WitchCharacterStoreItem>();
        _fighterItem = store->GetStoreItem<Shop::FighterCharacterStoreItem>();
    }
}

const CharacterSelectionView::Character* CharacterSelectionPresenter::Selected() const {
    // Covers the state before the first selection (-1 or any other negative index) as well as an
    // index past the list. The returned pointer leads into the view's vector and must not be kept
    // across a change to it.
    if (!_view || _selected < 0 || _selected >= static_cast<int>(_view->Characters.size())) return nullptr;
    return &_view->Characters[_selected];
}

CharacterType CharacterSelectionPresenter::SelectedCharacter() const {
    const auto* entry = Selected();
    return entry ? entry->characterType : CharacterType::None;
}

void CharacterSelectionPresenter::OnShow() {
    // The current hero's tab is looked up only while nothing is selected, so a later show returns
    // to the tab last open. If no entry matches, _selected stays negative and SelectDefaultTab
    // below does nothing.
    if (_view && _selected < 0)
        for (int i = 0; i < static_cast<int>(_view->Characters.size()); ++i)
            if (_view->Characters[i].characterType == Data::Constant::CurrentCharacter) {
                _selected = i;
                break;
            }
    RefreshPlayerName();
    if (auto bar = Menu().TopBar()) {
        bar->SetViewName(GetLocalizedString("SelectCharacter"));
        bar->SetActiveBackControl(true, true, false);
    }
    SelectDefaultTab();
    // A finished purchase redraws the open tab, turning its buy buttons into the create or play
    // state. The subscription lasts from show to hide; OnHide ends it.
    if (StoreDatabase* store = _services.storeDatabase)
        _purchaseSuccess = store->OnPurchaseSuccess.Subscribe(
            [this](const std::shared_ptr<ShopItemData>&) { SelectDefaultTab(); });
    _services.saveAsync();
    // Back from a try: the tried hero's tab, once.
    if (Host::Preferences::GetInt(Shop::TryStageWriters::kJustTryWitchCharacter) == 1) {
        // The flag is cleared before the tab is drawn, so the jump happens on one show only.
        // Should both flags be set, both are cleared and the Fighter's tab stays open, being
        // selected last.
        Host::Preferences::SetInt(Shop::TryStageWriters::kJustTryWitchCharacter, 0);
        SelectCharacter(CharacterType::Witch);
    }
    if (Host::Preferences::GetInt(Shop::TryStageWriters::kJustTryFighterCharacter) == 1) {
        Host::Preferences::SetInt(Shop::TryStageWriters::kJustTryFighterCharacter, 0);
        SelectCharacter(CharacterType::Fighter);
    }
}

void CharacterSelectionPresenter::OnHide() {
    // ChangeAnimation may have left another hero's figure, or none, in the menu. The graphic is
    // switched on and reloaded with the current hero's mastery, detached so that hiding does not
    // wait for the load.
    Menu().SetActivePlayerGraphic(true);
    if (PlayerData* player = _services.playerData)
        if (auto* mastery = player->CurrentMasteryData())
            Menu().Detach(Menu().ReloadPlayerSkinMenu(*mastery));
    _purchaseSuccess.Unsubscribe();
    // Set on every hide, whether or not the screen was opened in tutorial mode.
    if (Save::TutorialSave* tutorial = _services.tutorialSave)
        tutorial->CompleteTutorialStage = tutorial->CompleteCharacterCreation = true;
    IsTutorialMode = false;
}

// Selects by hero instead of by index and always redraws. The first entry with the type wins, and
// a hero without a tab is logged and leaves the selection as it was.
void CharacterSelectionPresenter::SelectCharacter(CharacterType type) {
    if (!_view) return;
    for (int i = 0; i < static_cast<int>(_view->Characters.size()); ++i)
        if (_view->Characters[i].characterType == type) {
            SelectEntry(i, true);
            return;
        }
    Host::Log::Error(std::string("The hero screen has no tab for ") + CharacterSelectionFile::HeroKey(type));
}

void CharacterSelectionPresenter::SelectDefaultTab() {
    if (_selected >= 0) SelectEntry(_selected, true);
}

void CharacterSelectionPresenter::SelectEntry(int index, bool refresh) {
    // The index is stored before anything is drawn, because the three steps at the end find their
    // hero through _selected. With refresh false this is all that happens.
    _selected = index;
    if (!refresh || !_view) return;
    // All highlights go out before one is lit, so the previous tab need not be known.
    for (auto& entry : _view->Characters)
        if (CharacterBox* box = entry.characterBox.get())
            CharacterSelectionFile::SetHighlight(box->highLight.get(), false);
    if (const auto* entry = Selected())
        if (CharacterBox* box = entry->characterBox.get())
            CharacterSelectionFile::SetHighlight(box->highLight.get(), true);
    ResetBio();
    ResetCharacterButton();
    // The figure loads on its own while the captions and buttons are already in place. Nobody
    // awaits the task, so ChangeAnimation catches its own exceptions.
    ChangeAnimation().Forget();
}

// ---- captions and biography ----

bool CharacterSelectionPresenter::GateMissingOrOpen(GameMode mode) const {
    // Differs from GateOpen only when the mode cannot be found: here a missing manager or mode
    // counts as open, so no "Locked" caption appears for it.
    const IGameMode* gate =
        _services.gameModeManager ? _services.gameModeManager->GetGameMode(mode) : nullptr;
    return !gate || gate->Unlocked();
}

bool CharacterSelectionPresenter::GateOpen(GameMode mode) const {
    // A missing manager or mode counts as closed here, so buying and trying are offered only when
    // the gate is known to be unlocked.
    const IGameMode* gate =
        _services.gameModeManager ? _services.gameModeManager->GetGameMode(mode) : nullptr;
    return gate && gate->Unlocked();
}

void CharacterSelectionPresenter::RefreshPlayerName() {
    if (!_view) return;
    PlayerData* player = _services.playerData;
    // Goes by the full list of heroes, not by the view's entries, so a hero the layout forgot is
    // reported instead of silently lacking a caption.
    for (CharacterType hero : PlayerData::AllHeroes()) {
        CharacterBox* box = nullptr;
        for (auto& entry : _view->Characters)
            if (entry.characterType == hero) box = entry.characterBox.get();
        if (!box) {
            Host::Log::Error(std::string("The hero screen has no box for ") +
                             CharacterSelectionFile::HeroKey(hero));
            continue;
        }
        std::string caption;
        // HasCreated comes first because the caption below reads the hero's save entry with at()
        // and dereferences its name.
        if (player && player->PlayerInfo.HasCreated(hero)) {
            const auto exp = player->ExpHandlers.find(hero);
            // A created hero without an experience handler is shown at level 1.
            const int level =
                exp != player->ExpHandlers.end() && exp->second ? exp->second->CurrentLevel() : 1;
            const Tallowpine::Util::FormatArg args[] = {level, *player->PlayerInfo.Players->at(hero).Name};
            // Level 12 and the name Ann give "<color=green>Lvl 12</color> Ann". A hero not yet
            // created gets "Locked" while the Heroes mode is closed, and otherwise an empty
            // caption, which also wipes whatever text stood there before.
            caption = Tallowpine::Util::Format("<color=green>Lvl {0}</color> {1}", args);
        } else if (!GateMissingOrOpen(GameMode::Heroes)) {
            caption = GetLocalizedString("Locked");
        }
        CharacterSelectionFile::SetLabel(box->descText.get(), caption);
    }
}

void CharacterSelectionPresenter::ResetBio() {
    const auto* entry = Selected();
    if (!entry) return;
    CharacterSelectionFile::SetLabel(
        _view->bioName.get(), GetLocalizedString(CharacterSelectionFile::HeroKey(entry->characterType)));
    CharacterSelectionFile::SetLabel(_view->bioDesc.get(), GetLocalizedString(entry->bioKey));
    const int count = static_cast<int>(entry->weapons.size());
    WeaponSelection* prefab = _view->weaponSelectionTemplate.get();
    Host::Transform* root = _view->rootWeapon.get();
    // The pool needs both a template and a parent. If either is missing, WeaponSelections keeps
    // its earlier size, which is why the loop below is limited by the list's size as well as by
    // count.
    if (prefab && root)
        Tallowpine::Pooling::PoolExtension::PoolPrefabContent(_view->WeaponSelections, count, *prefab, *root);
    for (int i = 0; i < count && i < static_cast<int>(_view->WeaponSelections.size()); ++i) {
        WeaponSelection* weapon = _view->WeaponSelections[i].get();
        if (!weapon) continue;
        CharacterSelectionFile::SetHighlight(weapon->highLight.get(), false);
        if (auto* icon = weapon->icon.get()) icon->sprite = entry->weapons[i].weaponSprite;
        // Entries are reused between heroes, so the action is replaced for each. It carries only
        // the index, and ClickWeapon looks the weapon up in the hero selected at click time.
        weapon->onClick = [this, i] { ClickWeapon(i); };
    }
    // Opens with the first weapon, so its name and description replace those of the hero shown
    // before.
    if (count > 0) ClickWeapon(0);
}

void CharacterSelectionPresenter::ClickWeapon(int index) {
    const auto* entry = Selected();
    // The index is tested against the hero's weapons here and against the pooled entries
    // separately below, since the two lists can differ in length. A weapon without an entry on
    // screen still gets its texts.
    if (!entry || index < 0 || index >= static_cast<int>(entry->weapons.size())) return;
    for (auto& weapon : _view->WeaponSelections)
        if (WeaponSelection* shown = weapon.get())
            CharacterSelectionFile::SetHighlight(shown->highLight.get(), false);
    if (index < static_cast<int>(_view->WeaponSelections.size()))
        if (WeaponSelection* shown = _view->WeaponSelections[index].get())
            CharacterSelectionFile::SetHighlight(shown->highLight.get(), true);
    CharacterSelectionFile::SetLabel(_view->weaponName.get(),
                                     GetLocalizedString(entry->weapons[index].weaponKey));
    CharacterSelectionFile::SetLabel(_view->weaponDesc.get(),
                                     GetLocalizedString(entry->weapons[index].weaponDesc));
}

// ---- the tab's buttons ----

void CharacterSelectionPresenter::ResetCharacterButton() {
    const auto* entry = Selected();
    if (!entry) return;
    CharacterSelectionView& view = *_view;
    // Every part is hidden and every click cleared before the tab is set up, so each case below
    // only has to switch on what it needs.
    CharacterSelectionFile::SetShown(view.tryBtn.get(), false);
    CharacterSelectionFile::SetShown(view.lockedText.get(), false);
    CharacterSelectionFile::SetShown(view.playButtonGo.get(), false);
    CharacterSelectionFile::SetShown(view.buyButtonGo.get(), false);
    CharacterSelectionFile::SetShown(view.buyCharacterBtn.get(), false);
    // startPlay is shared by naming, creating and switching. If its old listener were left in
    // place, one click would also run the action of a tab drawn earlier.
    for (Host::UI::Button* button :
         {view.startPlay.get(), view.buyCharacterBtn.get(), view.buyBtn.get(), view.tryBtn.get()})
        CharacterSelectionFile::ClearClicks(button);
    CharacterSelectionFile::SetShown(view.inputName.get(), false);

    const CharacterType current = Data::Constant::CurrentCharacter;
    switch (entry->characterType) {
        case CharacterType::Warrior:
            // The Warrior needs no purchase and no gate. As current hero he shows a button only in
            // the tutorial, to be named; as another hero's alternative he can be switched to, but
            // not during the tutorial.
            if (current == CharacterType::Warrior) {
                if (!IsTutorialMode) break;
                CharacterSelectionFile::SetShown(view.playButtonGo.get(), true);
                CharacterSelectionFile::SetShown(view.inputName.get(), true);
                KeepListener(CharacterSelectionFile::OnClick(view.startPlay.get(),
                                                             [this] { ChooseCharacterNameAndPlay(); }));
            } else if (!IsTutorialMode) {
                CharacterSelectionFile::SetShown(view.playButtonGo.get(), true);
                KeepListener(CharacterSelectionFile::OnClick(view.startPlay.get(),
                                                             [this] { ChangeToNewCharacter(); }));
            }
            break;
        case CharacterType::Witch:
            SetupWitchTab();
            break;
        case CharacterType::Fighter:
            SetupFighterTab();
            break;
        default:
            break;
    }
}

void CharacterSelectionPresenter::SetStoreBuyPrice(const std::string& itemId) {
    // The label is written even if there is no row or no database; it is then emptied, so the
    // price of another hero's item cannot remain on the shared button.
    const auto row = _services.storeDatabase ? _services.storeDatabase->GetItem(itemId) : nullptr;
    CharacterSelectionFile::SetButtonLabel(_view->buyBtn.get(),
                                           row ? ShopHelper::GetPriceTag(*row) : std::string());
}

void CharacterSelectionPresenter::StartStorePurchase(const std::string& itemId) {
    // The store's completion grants the row and raises the purchase success that redraws the tab.
    Host::Platform::Get<Host::Platform::IStorePurchases>().StartPurchase(itemId);
}

void CharacterSelectionPresenter::SetupWitchTab() {
    CharacterSelectionView& view = *_view;
    // The id is taken by value because the purchase action below captures it and runs long after
    // this method has returned.
    const std::string itemId = _witchItem ? _witchItem->ItemId() : Shop::WitchCharacterStoreItem().ItemId();
    CharacterSelectionFile::SetShown(view.inputName.get(), false);
    SetStoreBuyPrice(itemId);
    const bool owned = _witchItem && _witchItem->Owned();
    // The current hero's tab has nothing to buy or switch to, so everything stays hidden as
    // ResetCharacterButton left it.
    if (Data::Constant::CurrentCharacter == CharacterType::Witch) return;
    // The order of the cases matters. Owned and created allows a switch, owned alone asks for a
    // name first, and only a hero not owned is tested against the gate; an owned Witch therefore
    // stays usable even if the gate is closed.
    if (owned && _witchItem->HasCreatedWitch()) {
        CharacterSelectionFile::SetShown(view.playButtonGo.get(), true);
        KeepListener(
            CharacterSelectionFile::OnClick(view.startPlay.get(), [this] { ChangeToNewCharacter(); }));
    } else if (owned) {
        CharacterSelectionFile::SetShown(view.playButtonGo.get(), true);
        CharacterSelectionFile::SetShown(view.inputName.get(), true);
        KeepListener(
            CharacterSelectionFile::OnClick(view.startPlay.get(), [this] { MakeNewWitchCharacter(); }));
    } else if (GateOpen(GameMode::Heroes)) {
        // Two ways to pay are offered: buyBtn goes through the platform store, buyCharacterBtn
        // through gems.
        CharacterSelectionFile::SetShown(view.buyButtonGo.get(), true);
        CharacterSelectionFile::SetShown(view.buyCharacterBtn.get(), true);
        CharacterSelectionFile::SetShown(view.tryBtn.get(), true);
        KeepListener(CharacterSelectionFile::OnClick(view.tryBtn.get(),
                                                     [this] { TryCharacter(CharacterType::Witch); }));
        KeepListener(CharacterSelectionFile::OnClick(view.buyBtn.get(),
                                                     [this, itemId] { StartStorePurchase(itemId); }));
        KeepListener(
            CharacterSelectionFile::OnClick(view.buyCharacterBtn.get(), [this] { TryBuyWitchGem(); }));
        const int price = Shop::WitchCharacterStoreItem::GemPrice;
        // Without the rich-text hook the price appears as bare digits.
        CharacterSelectionFile::SetButtonLabel(
            view.buyCharacterBtn.get(), _services.currencyRichText
                                            ? _services.currencyRichText(price, Data::CurrencyType::Gem)
                                            : std::to_string(price));
    } else {
        CharacterSelectionFile::SetShown(view.lockedText.get(), true);
        CharacterSelectionFile::SetLabel(view.lockedText.get(), GetLocalizedString("Noti_UnlockWitchReq"));
    }
}

void CharacterSelectionPresenter::SetupFighterTab() {
    CharacterSelectionView& view = *_view;
    const std::string itemId =
        _fighterItem ? _fighterItem->ItemId() : Shop::FighterCharacterStoreItem().ItemId();
    CharacterSelectionFile::SetShown(view.inputName.get(), false);
    SetStoreBuyPrice(itemId);
    // Same ladder as the Witch's tab, with the Fighter's own game mode as gate and no gem price:
    // buyCharacterBtn keeps the hidden state ResetCharacterButton gave it.
    const bool owned = _fighterItem && _fighterItem->Owned();
    if (Data::Constant::CurrentCharacter == CharacterType::Fighter) return;
    if (owned && _fighterItem->HasCreatedFighter()) {
        CharacterSelectionFile::SetShown(view.playButtonGo.get(), true);
        KeepListener(
            CharacterSelectionFile::OnClick(view.startPlay.get(), [this] { ChangeToNewCharacter(); }));
    } else if (owned) {
        CharacterSelectionFile::SetShown(view.playButtonGo.get(), true);
        CharacterSelectionFile::SetShown(view.inputName.get(), true);
        KeepListener(
            CharacterSelectionFile::OnClick(view.startPlay.get(), [this] { MakeNewFighterCharacter(); }));
    } else if (GateOpen(GameMode::Fighter)) {
        CharacterSelectionFile::SetShown(view.buyButtonGo.get(), true);
        CharacterSelectionFile::SetShown(view.tryBtn.get(), true);
        KeepListener(CharacterSelectionFile::OnClick(view.tryBtn.get(),
                                                     [this] { TryCharacter(CharacterType::Fighter); }));
        KeepListener(CharacterSelectionFile::OnClick(view.buyBtn.get(),
                                                     [this, itemId] { StartStorePurchase(itemId); }));
    } else {
        CharacterSelectionFile::SetShown(view.lockedText.get(), true);
        CharacterSelectionFile::SetLabel(view.lockedText.get(), GetLocalizedString("Noti_UnlockFighterReq"));
    }
}

// ---- buying, naming, creating, switching, trying ----

void CharacterSelectionPresenter::TryBuyWitchGem() {
    constexpr int price = Shop::WitchCharacterStoreItem::GemPrice;
    // Stops before the question is asked if the wallet cannot cover the price.
    if (!_services.hasEnoughGem(static_cast<float>(price))) return;
    const Tallowpine::Util::FormatArg args[] = {price};
    std::weak_ptr<BaseViewPresenter> self = weak_from_this();
    _services.showYesNo(GetLocalizedString("Noti_BuyConfirmGem", args), [this, self] {
        // The answer can come after the screen is gone. The weak pointer is tested first, because
        // the members read after it are reached through the captured this.
        if (self.expired() || !_services.playerData || !_services.storeDatabase) return;
        const std::string itemId =
            _witchItem ? _witchItem->ItemId() : Shop::WitchCharacterStoreItem().ItemId();
        // Without the Witch's row nothing could be granted: the gems stay in the wallet.
        if (!_services.storeDatabase->GetItem(itemId)) {
            Host::Log::Error("No store row " + itemId + ": the Witch cannot be bought for gems");
            return;
        }
        // The gems leave the wallet only once the row is known to exist, and the grant follows at
        // once. Selecting the tab comes last, so it is drawn with the Witch already owned.
        _services.playerData->CurrencyBag.SubstractAmount(Data::CurrencyType::Gem, static_cast<float>(price),
                                                          "Shop", itemId);
        _services.storeDatabase->ForceRetrievePurchaseItem(itemId);
        Tallowpine::EventSystem::Messenger::Broadcast("buinshop");
        SelectCharacter(CharacterType::Witch);
    });
}

// Returns the cleaned text, so the emptiness test and the save both see the same name. A missing
// field is passed on as nullopt, not as a null dereference.
std::string CharacterSelectionPresenter::GetInputName() const {
    const Host::UI::InputField* input = _view ? _view->inputName.get() : nullptr;
    return Arena::ArenaUtils::RemoveIllegalCharacter(input ? std::optional<std::string>(input->text())
                                                           : std::nullopt);
}

// Not a plain query: a refusal also shows the notice and flashes the field. Emptiness is the only
// thing tested, as forbidden characters are already removed by GetInputName.
bool CharacterSelectionPresenter::IsNameAcceptable(const std::string& name) {
    if (!name.empty()) return true;
    _services.autoHideNotice(kEmptyNameNotice);
    FlashNameInput();
    return false;
}

void CharacterSelectionPresenter::FlashNameInput() {
    Host::UI::InputField* input = _view ? _view->inputName.get() : nullptr;
    Host::UI::Graphic* graphic = input ? input->targetGraphic.get() : nullptr;
    if (!graphic) return;
    // A flash still running ends first, so the colour remembered is the field's own.
    _nameFlash.Kill(true);
    const Host::Color original = graphic->color;
    // The tween may outlive the field, so its callbacks hold a handle and test it on each step
    // instead of keeping the raw pointer.
    const Host::Handle<Host::UI::Graphic> target(*graphic);
    // t runs from 0 to 1 and, by the Yoyo loop, back again, fading the field towards red and back.
    // The completion step writes the original colour outright, so the field ends right even when
    // the last loop stops at the red end.
    _nameFlash = Host::Tweens::To(0.f, 1.f, kNameFlashSeconds,
                                  [target, original](float t) {
                                      if (Host::UI::Graphic* shown = target.get())
                                          shown->color = CharacterSelectionFile::Blend(
                                              original, Data::ColorValue::Red, t);
                                  })
                     .SetLoops(kNameFlashLoops, Host::LoopType::Yoyo)
                     .SetEase(Host::EaseType::Linear)
                     .SetTarget(*graphic)
                     .OnComplete([target, original] {
                         if (Host::UI::Graphic* shown = target.get()) shown->color = original;
                     });
}

// The tutorial's ending: it names the hero already in play, so neither CurrentCharacter nor any
// mastery is touched.
void CharacterSelectionPresenter::ChooseCharacterNameAndPlay() {
    const std::string name = GetInputName();
    if (!IsNameAcceptable(name) || !_services.playerData) return;
    Save::PlayerInfo& info = _services.playerData->PlayerInfo;
    info.PreventNullCharacter(Data::Constant::CurrentCharacter);  // a first run may have no entry yet
    // Needs the entry ensured by the line above. The name is set before going back, so the screen
    // that follows can already read it.
    info.SetName(Data::Constant::CurrentCharacter, name);
    TransitionMap::Enable();
    TransitionMap::TryGoBack();
}

// Creates the save entry, gives the hero's mastery a usable skill, then makes the hero current.
// ChangeToNewCharacter takes its hero from the open tab, so this must be called from the tab of
// the hero passed in.
void CharacterSelectionPresenter::MakeNewCharacter(CharacterType hero, Data::ItemType masteryType,
                                                   bool unlockMastery) {
    const std::string name = GetInputName();
    if (!IsNameAcceptable(name) || !_services.playerData) return;
    // Comes before the switch below, which saves: the new entry and the new current hero are then
    // stored together.
    _services.playerData->PlayerInfo.CreateCharacter(hero, Save::CharacterInfo(name));
    if (Progression::WeaponMasteryRuntime* mastery =
            _services.weaponMasteries ? _services.weaponMasteries->GetMastery(masteryType) : nullptr) {
        // Unlocked before the skills are examined. The Fighter asks for this, the Witch does not.
        if (unlockMastery) mastery->Unlock();
        bool anyActive = false;
        // One filled slot is enough to leave the existing loadout alone; only with all slots
        // empty, or none present, is a skill chosen.
        for (const auto& [slot, skill] : mastery->EquippedWeaponSkillRuntime())
            anyActive = anyActive || skill != nullptr;
        if (!anyActive) {
            Progression::WeaponSkillPtr first;
            // The first learnt skill in the set's own order is taken. With skills A (not learnt),
            // B (learnt) and C (learnt), B goes into Active_1.
            for (const auto& skill : *mastery->GetSkillSet(MasterySkillSet::Active))
                if (skill && skill->Learnt) {
                    first = skill;
                    break;
                }
            mastery->EquipSkill(Data::SkillSlotType::Active_1, first);
        }
    }
    ChangeToNewCharacter();
    ChangeAnimation().Forget();
}

void CharacterSelectionPresenter::MakeNewWitchCharacter() {
    MakeNewCharacter(CharacterType::Witch, Data::ItemType::Orb, false);
}

void CharacterSelectionPresenter::MakeNewFighterCharacter() {
    MakeNewCharacter(CharacterType::Fighter, Data::ItemType::Fighter, true);
}

void CharacterSelectionPresenter::ChangeToNewCharacter() {
    // With no valid tab selected nothing is changed or saved, so None can never become the current
    // hero.
    if (SelectedCharacter() == CharacterType::None) return;
    Data::Constant::CurrentCharacter = SelectedCharacter();
    // Saved after the assignment and before leaving, so the stored state already names the new
    // hero.
    _services.save();
    TransitionMap::TryGoBack();
}

void CharacterSelectionPresenter::TryCharacter(CharacterType hero) {
    // The hook, when given, takes over the try completely; otherwise the screen's own route is
    // used.
    if (_services.tryHero)
        _services.tryHero(hero);
    else
        TryCharacterFromSelection(hero);
}

// ---- the figure ----

Host::Task<void> CharacterSelectionPresenter::ChangeAnimation() {
    // Taken before the first wait, since this may be gone after it. The presenter has to be owned
    // by a shared_ptr: otherwise weak_from_this yields an empty pointer and the run ends at the
    // first expired() test.
    const std::weak_ptr<BaseViewPresenter> self = weak_from_this();
    // Read once, so this routine's choice of branch follows the tab that was open when it started,
    // even if another is opened while it waits.
    const CharacterType hero = SelectedCharacter();
    try {
        MenuScenePresenter& menu = Menu();
        const Host::Handle<MenuScenePresenter> scene(&menu);
        // Player and pet are both hidden first, so the previous tab's figure is not seen while the
        // next one loads. A run that ends early, for instance without player data, leaves them
        // hidden.
        menu.SetActivePlayerGraphic(false);
        menu.SetActivePetGraphic(false);
        RefreshPlayerName();
        PlayerData* player = _services.playerData;
        if (!player) co_return;
        // Three cases: the current hero is drawn with the mastery in use, another created hero
        // with the weapon it wears, and a hero not yet created with a fixed default. With the
        // Warrior current and a created Witch selected, the weapon comes from the Witch's own
        // equipment.
        if (hero == Data::Constant::CurrentCharacter) {
            if (Progression::WeaponMasteryRuntime* mastery = player->CurrentMasteryData())
                co_await menu.ReloadPlayerSkinMenu(*mastery);
            // After the wait both the scene and the presenter may have been destroyed. menu is
            // only a reference and cannot tell, so the handle is asked before it is used again.
            if (!scene || self.expired()) co_return;
            menu.SetActivePlayerGraphic(true);
            menu.LoadPetUI({});
        } else if (player->PlayerInfo.HasCreated(hero)) {
            Items::ItemPtr weapon;
            // Takes the first worn item of a weapon type; its type then picks the mastery whose
            // figure is loaded.
            for (const auto& item : player->GetEquipmentHandler(hero).EquipedItems())
                if (item && Data::EnumCollection::IsWeaponType(item->ItemType)) {
                    weapon = item;
                    break;
                }
            // Thrown to reach the handler at the end of this routine, which logs it; the figure
            // then stays hidden.
            if (!weapon)
                throw std::runtime_error(std::string("The ") + CharacterSelectionFile::HeroKey(hero) +
                                         " wears no weapon");
            Progression::WeaponMasteryRuntime* mastery =
                _services.weaponMasteries ? _services.weaponMasteries->GetMastery(weapon->ItemType) : nullptr;
            if (!mastery) throw std::runtime_error("No weapon mastery for the worn weapon");
            co_await menu.ReloadPlayerSkinMenu(*mastery);
            if (!scene || self.expired()) co_return;
            menu.SetActivePlayerGraphic(true);
            if (_services.petManager && _services.petManager->CurrentEquipPet) menu.SetActivePetGraphic(true);
        } else {
            co_await ShowDefaultCharacter();
        }
    } catch (const Host::OperationCanceled&) {
    } catch (const std::exception& error) {
        Host::Log::Error(std::string("The hero screen's figure: ") + error.what());
    }
}

// Draws a hero with no save entry, and so no equipment, from a weapon type fixed per hero. Its
// exceptions pass to ChangeAnimation, which awaits it.
Host::Task<void> CharacterSelectionPresenter::ShowDefaultCharacter() {
    const std::weak_ptr<BaseViewPresenter> self = weak_from_this();
    MenuScenePresenter& menu = Menu();
    const Host::Handle<MenuScenePresenter> scene(&menu);
    menu.SetActivePlayerGraphic(true);
    menu.SetActivePetGraphic(false);
    // Lives in the coroutine's frame, so the dialog stays up across the waits below and goes down
    // on each return or exception.
    const CharacterSelectionFile::LoadingDialogHold loading(_services.setLoadingDialog);
    Data::ItemType type;
    switch (SelectedCharacter()) {
        case CharacterType::Warrior:
            type = Data::ItemType::GreatSword;
            break;
        case CharacterType::Witch:
            type = Data::ItemType::Orb;
            break;
        case CharacterType::Fighter:
            type = Data::ItemType::Fighter;
            break;
        default:
            // Leaves before type is read, as it has no value in this case.
            co_return;
    }
    Progression::WeaponMasteryRuntime* mastery =
        _services.weaponMasteries ? _services.weaponMasteries->GetMastery(type) : nullptr;
    if (!mastery) throw std::runtime_error("No weapon mastery for the hero's default figure");
    // Fetched before the wait, because CancelToken is a member and the presenter may no longer
    // exist afterwards. The token, weak pointer and handle are all locals and can be tested
    // without touching this.
    const Host::CancellationToken token = CancelToken();
    // Awaited only for the data to be loaded; the result is not used here. The reload below goes
    // through the same mastery.
    co_await mastery->GetSkeletonData();
    if (token.IsCancellationRequested() || self.expired() || !scene) co_return;
    // The pose is reset before the new skin is loaded, so the figure does not carry over the pose
    // of the hero shown before. The menu may have no figure, in which case only the load takes
    // place.
    if (Character::Actor* figure = menu.PlayerUI()) figure->AnimationEngine().ResetPose();
    co_await menu.ReloadPlayerSkinMenu(*mastery);
}

}  // namespace Framework::Menus

// Registration stands outside the namespaces and uses full names. The second argument is the
// type's base class, so it has to follow if a class is given a different base.
HOST_REGISTER_TYPE(Framework::Menus::CharacterBox, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Menus::WeaponSelection, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Menus::WeaponTypeItem, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Menus::CharacterView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Menus::CharacterSelectionView, Tallowpine::UI::BaseView);
