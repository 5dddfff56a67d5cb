/*
 * The adventure world map is drawn from the player's progression, and its presses are turned into
 * actions. Small widgets report presses as events carrying themselves; MapSelectionPresenter
 * subscribes to them and keeps the chosen difficulty and map id. Changes of difficulty or map go
 * through UpdateMapLevelData, which repaints the background, paths, slots, badges, chests and
 * arrows. A slot press passes values to the stage detail child, and a chest press either collects
 * a reward or opens the reward list child. Both children have their fields set before they are
 * shown, because they read them on showing.
 */
#include "game/features/menus/adventure/MapSelectionPresenter.h"

#include <algorithm>
#include <string>

#include "framework/pooling/PoolFactory.h"
#include "framework/util/TextCase.h"
#include "game/core/GameModeManager.h"
#include "game/core/HookWalk.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/LootKinds.h"
#include "game/features/menus/UnlockFeatures.h"
#include "game/features/menus/adventure/StageDetailPresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/shop/IAdsManager.h"
#include "game/features/stages/adventure/AdventureMapDatabase.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Framework {

using Data::Difficulty;

namespace {
// Colour of the paths below the highest unlocked stage; the others are white.
constexpr Host::Color kWalkedPathColor{1.f, 0.f, 0.f, 1.f};

// Screens may leave optional parts unset, so this and the button helper below skip an empty
// handle.
void ShowWorldMapObject(const Host::Handle<Host::GameObject>& object, bool show) {
    if (object) object->SetActive(show);
}
void ShowWorldMapButton(const Host::Handle<Host::UI::Button>& button, bool show) {
    if (button) button->gameObject().SetActive(show);
}
}  // namespace

// ---- widgets ----

void DifficultyButton::Awake() {
    // The widget passes itself along, so one handler can serve all the buttons.
    if (button) KeepListener(button->onClick.AddListener([this] { OnClick.Invoke(*this); }));
}

void DifficultyButton::SetLock(bool locked) {
    ShowWorldMapObject(lockImage, locked);
    // A locked difficulty also stops taking presses, so the player cannot select it by its button.
    if (button) button->SetInteractable(!locked);
}

void DifficultySelectionView::Initialize() {
    BaseView::Initialize();
    // The subscriptions are kept in _listening, and a press is handled by the same path as a
    // selection made from code.
    for (const auto& button : buttons)
        if (button) _listening.push_back(button->OnClick.Subscribe([this](DifficultyButton& b) { OnClickButton(b); }));
}

// Goes through OnClickButton, so listeners hear of a real change just as they do for a press. A
// difficulty with no button changes nothing.
void DifficultySelectionView::SelectDifficulty(Difficulty difficulty) {
    for (const auto& button : buttons)
        if (button && button->difficulty == difficulty) OnClickButton(*button);
}

void DifficultySelectionView::OnClickButton(DifficultyButton& button) {
    // Choosing the selected button again raises no event. MapSelectionPresenter::OnShow allows for
    // this by redrawing the map itself.
    if (_selected.get() == &button) return;
    if (DifficultyButton* previous = _selected.get()) ShowWorldMapObject(previous->selectionImage, false);
    // The selection and its image are updated before the event, so a listener already finds the
    // new state.
    _selected = Host::Handle<DifficultyButton>(&button);
    ShowWorldMapObject(button.selectionImage, true);
    OnChangeDifficulty.Invoke(button.difficulty);
}

void LevelSelectionSlot::Awake() {
    if (button) KeepListener(button->onClick.AddListener([this] { OnClick.Invoke(*this); }));
}

void LevelSelectionSlot::OnPointerDown(const Host::UI::PointerEventData&) {
    // A running tween is stopped first, so a quick press and release do not leave two of them
    // scaling the same transform.
    _pressTween.Kill();
    Host::Log::Debug("Down");
    _pressTween = Host::Tweens::Scale(Scaled(), Host::Vector3{1.f, 1.f, 1.f} * targetScale, time).SetEase(Host::EaseType::OutQuad).SetTarget(*this);
}

void LevelSelectionSlot::OnPointerUp(const Host::UI::PointerEventData&) {
    _pressTween.Kill();
    Host::Log::Debug("Up");
    // The way back to full size takes half the time of the press: with time at 0.2 it lasts 0.1.
    _pressTween = Host::Tweens::Scale(Scaled(), Host::Vector3{1.f, 1.f, 1.f}, time * 0.5f).SetTarget(*this);
}

void LevelSelectionSlot::SetData(int mapId, int stageId, int starCount) {
    // The badge is cleared on every fill, so ShowGameModeNeedUnlock has to run after this method
    // to be seen.
    ShowWorldMapObject(unlockBadge, false);
    _mapId = mapId;
    _stageId = stageId;
    // Ids count from zero and the label from one: map 0, stage 4 reads "1-5".
    if (levelNameText) levelNameText->SetText(std::to_string(mapId + 1) + "-" + std::to_string(stageId + 1));
    // A count equal to the number of stars is valid. Outside the range the ids and label are
    // already new, but the earlier star count and colours stay.
    if (starCount < 0 || starCount > static_cast<int>(stars.size())) {
        Host::Log::Error("Star Number out of range in map " + std::to_string(mapId) + " " + std::to_string(stageId) +
                         " Star Number: " + std::to_string(starCount));
        return;
    }
    _starNumber = starCount;
    // With a count of 2 and three stars, indexes 0 and 1 turn white and index 2 turns black.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->color = static_cast<int>(i) < starCount ? Host::Color::white() : Host::Color{0.f, 0.f, 0.f, 1.f};
}

// The lock icon takes the place of the name and stars: one side is shown, the other hidden.
void LevelSelectionSlot::SetLock(bool locked) {
    _locked = locked;
    ShowWorldMapObject(lockIcon, locked);
    if (levelNameText) levelNameText->gameObject().SetActive(!locked);
    for (const auto& star : stars)
        if (star) star->gameObject().SetActive(!locked);
}

void LevelSelectionSlot::SetDifficultyIcon(const std::string& sprite) {
    if (!difficultyImage) return;
    difficultyImage->sprite = sprite;
    // An empty sprite hides the image, which is how a difficulty without an overlay icon is shown.
    difficultyImage->gameObject().SetActive(!sprite.empty());
}

void LevelSelectionSlot::ShowGameModeNeedUnlock(const std::string& text) {
    ShowWorldMapObject(unlockBadge, true);
    if (unlockBadgeText) unlockBadgeText->SetText(text);
}

void LevelSelectionSlot::SetStageIcon(const std::string& sprite) {
    if (stageImage) stageImage->sprite = sprite;
}

// A path is made of several images, so the colour is set on each one found under it.
void StagePathView::SetColor(Host::Color color) {
    for (auto* node : gameObject().GetComponentsInChildren<Host::UI::Image>(true)) node->color = color;
}

void StarRewardButton::Awake() {
    if (button) KeepListener(button->onClick.AddListener([this] { OnClick.Invoke(*this); }));
}

// Shares the icon with SetAvailable, and the later call decides the picture. A collected chest
// must therefore not get a SetAvailable call afterwards.
void StarRewardButton::SetCollect(bool collected) {
    _collected = collected;
    if (icon) icon->sprite = collected ? collectedSprite : normalSprite;
}

void StarRewardButton::SetAvailable(bool available) {
    _available = available;
    // False restores the normal sprite even when the chest is marked collected, which is why
    // UpdateStarReward skips this call for collected chests.
    if (icon) icon->sprite = available ? availableSprite : normalSprite;
}

void StarRewardButton::SetStarNumber(int starCount) {
    if (starNumberText) starNumberText->SetText(std::to_string(starCount));
}

void MapSelectionView::LateUpdate() {
    // The highlight copies the target's position while it is active, so it follows a slot that
    // moves. With no target it stays where it last was.
    if (highlight && highlight->activeSelf())
        if (Host::Transform* target = highlightTarget.get()) highlight->transform().SetPosition(target->position());
}

// ---- reward list ----

MapRewardPresenter::MapRewardPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& parent,
                                       MapRewardLookup rewards, std::function<std::string(const ILoot&)> lootIcon,
                                       const Stages::AdventureProgression& progression)
    : BaseViewPresenter(scenePresenter, parent), _rewards(std::move(rewards)), _lootIcon(std::move(lootIcon)), _progression(progression) {}

void MapRewardPresenter::AddViews() {
    // Added with false, so the list waits for Show; the close button hides it and keeps the
    // presenter for the next opening.
    _view = AddView<MapRewardView>(false);
    if (_view && _view->closeButton)
        KeepListener(_view->closeButton->onClick.AddListener([this] { Hide(); }));
}

// Reads Difficulty, MapId and RewardIds, which OnClickStarReward sets before calling Show.
void MapRewardPresenter::OnShow() {
    if (!_view || !_rewards) return;
    const auto& rewards = _rewards(Difficulty, MapId);
    std::vector<Host::Handle<MapRewardSlot>>& slots = _view->slots;
    // The pooled list: as many slots as rewards, each from the template under the root.
    while (slots.size() > rewards.size()) {
        Tallowpine::Pooling::PoolFactory::Despawn(slots.back().get() ? &slots.back()->gameObject() : nullptr);
        slots.pop_back();
    }
    while (slots.size() < rewards.size() && _view->slotTemplate) {
        auto copy = Tallowpine::Pooling::PoolFactory::Spawn(*_view->slotTemplate, _view->slotRoot.get());
        MapRewardSlot* slot = copy ? copy->GetComponent<MapRewardSlot>() : nullptr;
        // Without this break, a template that lacks a MapRewardSlot would keep the loop going for
        // ever, since the list would not grow.
        if (!slot) break;
        slots.emplace_back(slot);
    }
    // May be null, and the rewards then show as unclaimed.
    const auto* map = _progression.GetMapProgression(Difficulty, MapId);
    for (std::size_t i = 0; i < RewardIds.size() && i < slots.size(); ++i) {
        // The slot's position and the reward's id are separate: slot i shows reward RewardIds[i].
        // An id of -1 marks a missing chest and is skipped, as is one beyond the reward list.
        const int id = RewardIds[i];
        if (id < 0 || id >= static_cast<int>(rewards.size()) || !slots[i]) continue;
        MapRewardSlot& slot = *slots[i];
        if (slot.starCountText) slot.starCountText->SetText(std::to_string(rewards[static_cast<std::size_t>(id)].RequireStarNumber));
        if (slot.icon && _lootIcon && rewards[static_cast<std::size_t>(id)].Loot) slot.icon->sprite = _lootIcon(*rewards[static_cast<std::size_t>(id)].Loot);
        ShowWorldMapObject(slot.claimedOverlay, map && map->IsRewardCollected(id));
    }
}

// ---- the world map ----

MapSelectionPresenter::MapSelectionPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& parent,
                                             std::shared_ptr<StageDetailPresenter> stageDetail,
                                             std::shared_ptr<MapRewardPresenter> mapReward, PlayerData& playerData,
                                             const Stages::AdventureMapDatabase& /*mapDatabase: the stage detail reads the rows*/,
                                             Stages::AdventureProgression& progression,
                                             MapRewardLookup mapRewards, LootHandler& lootHandler, const Items::Storage& storage,
                                             const GameModeManager& gameModes, IAdsManager& adsManager, MapSelectionServices services)
    : BaseViewPresenter(scenePresenter, parent),
      _stageDetail(std::move(stageDetail)),
      _mapReward(std::move(mapReward)),
      _playerData(playerData),
      _progression(progression),
      _mapRewards(std::move(mapRewards)),
      _lootHandler(lootHandler),
      _storage(storage),
      _gameModes(gameModes),
      _adsManager(adsManager),
      _services(std::move(services)) {
    // Runs on the member, as the parameter has been moved from. The methods below call these hooks
    // without testing them for being empty.
    RequireHooks(_services, "MapSelectionServices");
    if (_stageDetail) {
        _stageDetail->AllowBackTransition();
        _stageDetail->BeforePlay = [] {};
    }
    if (_mapReward) _mapReward->AllowBackTransition();
}

void MapSelectionPresenter::AddChildren() {
    // Both children are added with false: the detail is shown by OnSelectLevel and the reward list
    // by OnClickStarReward.
    if (_stageDetail) AddChild(_stageDetail, false);
    if (_mapReward) AddChild(_mapReward, false);
}

void MapSelectionPresenter::AddViews() {
    _difficultyView = AddView<DifficultySelectionView>(true);
    _mapView = AddView<MapSelectionView>(true);
    if (_difficultyView) {
        _difficultyView->SelectDifficulty(_progression.CurrentDifficulty);  // before listening: no change reported
        _subscriptions.push_back(_difficultyView->OnChangeDifficulty.Subscribe([this](Difficulty d) { OnChangeDifficulty(d); }));
    }
    if (_mapView) {
        // Hides the map before opening the other screen. The listener keeps the bare pointer, so
        // the screen name must be a string literal or live as long as the listener.
        const auto open = [this](const Host::Handle<Host::UI::Button>& button, const char* screen) {
            if (button)
                KeepListener(button->onClick.AddListener([this, screen] {
                    Hide();
                    _services.OpenMenuScreen(screen);
                }));
        };
        open(_mapView->inventoryButton, "Inventory");
        open(_mapView->weaponMasteryButton, "WeaponMastery");
        open(_mapView->storageButton, "Storage");
        if (_mapView->previousMapButton)
            KeepListener(_mapView->previousMapButton->onClick.AddListener([this] { ChangeMap(-1); }));
        if (_mapView->nextMapButton)
            KeepListener(_mapView->nextMapButton->onClick.AddListener([this] { ChangeMap(1); }));
        // Slots and chests hand themselves to the handler, which reads their ids from them, so the
        // order of the lists does not matter here.
        for (const auto& slot : _mapView->stageSlots)
            if (slot) _subscriptions.push_back(slot->OnClick.Subscribe([this](LevelSelectionSlot& s) { OnSelectLevel(s); }));
        for (const auto& chest : _mapView->starRewardButtons)
            if (chest) _subscriptions.push_back(chest->OnClick.Subscribe([this](StarRewardButton& b) { OnClickStarReward(b); }));
    }
    // Called directly, because the selection above was made before anyone listened. It gives the
    // view its first content; OnShow later moves to the saved difficulty and map.
    OnChangeDifficulty(_progression.HighestUnlockedDifficulty());
}

void MapSelectionPresenter::OnShow() {
    _services.ShowBackControl(true);
    _services.ShowMenuHome(false);
    _difficulty = _progression.CurrentDifficulty;
    _mapId = _progression.CurrentMapId;
    // If this changes the selection, OnChangeDifficulty runs and picks its own map. The redraw
    // below must follow it to bring back the saved one.
    if (_difficultyView) _difficultyView->SelectDifficulty(_progression.CurrentDifficulty);
    UpdateMapLevelData(_progression.CurrentDifficulty, _progression.CurrentMapId);
    _services.ValidateNotifies();
    // Locks are set again on each showing, as a difficulty may have been unlocked since the last
    // one.
    if (_difficultyView)
        for (const auto& button : _difficultyView->buttons)
            if (button) button->SetLock(!_progression.IsDifficultyUnlocked(button->difficulty));
}

void MapSelectionPresenter::OnChangeDifficulty(Difficulty difficulty) {
    _difficulty = difficulty;
    // The highest unlocked difficulty opens on its furthest unlocked map. Another one opens on the
    // last map: with ten maps, that is id 9.
    const int map = difficulty == _progression.HighestUnlockedDifficulty() ? _progression.GetHighestUnlockedMapId(difficulty)
                                                                             : Stages::AdventureMapDatabase::NumberOfMaps() - 1;
    UpdateMapLevelData(difficulty, map);
}

void MapSelectionPresenter::UpdateMapName() {
    // The key ends in the map id counted from zero. Upper case is applied after the lookup, so it
    // affects the translated name and not the key.
    if (_mapView && _mapView->mapNameText)
        _mapView->mapNameText->SetText(Tallowpine::Util::TextCase::ToUpper(GetLocalizedString(WorldMapNameKey + std::to_string(_mapId))));
}

void MapSelectionPresenter::UpdateMapLevelData(Difficulty difficulty, int mapId) {
    // Stored before the view check and before UpdateMapName, which reads it. The difficulty is not
    // stored here, so callers must set _difficulty themselves.
    _mapId = mapId;
    if (!_mapView) return;
    MapSelectionView& view = *_mapView;
    // When there are fewer backgrounds than maps, the last one is used for the rest: with five
    // pictures, map 7 gets index 4. The empty check keeps the clamp's upper bound from falling
    // below zero.
    if (view.background && !view.mapBackgrounds.empty())
        view.background->sprite = view.mapBackgrounds[static_cast<std::size_t>(std::clamp(mapId, 0, static_cast<int>(view.mapBackgrounds.size()) - 1))];

    const int highest = _progression.GetHighestStageUnlockedId(difficulty, mapId);
    // With 3 as the highest unlocked stage, paths 0, 1 and 2 are coloured as walked and the rest
    // are white.
    for (std::size_t i = 0; i < view.stagePaths.size(); ++i)
        if (view.stagePaths[i]) view.stagePaths[i]->SetColor(static_cast<int>(i) < highest ? kWalkedPathColor : Host::Color::white());

    // The highlight belongs to the player's furthest point, so it is shown on one map of one
    // difficulty.
    const bool newest = difficulty == _progression.HighestUnlockedDifficulty() && mapId == _progression.GetHighestUnlockedMapId(difficulty);
    ShowWorldMapObject(view.highlight, newest);
    // Cleared first, so a target from the map drawn before does not remain when this one has none.
    view.highlightTarget = Host::Handle<Host::Transform>();
    if (newest && highest >= 0 && highest < static_cast<int>(view.stageSlots.size()) && view.stageSlots[static_cast<std::size_t>(highest)])
        view.highlightTarget = Host::Handle<Host::Transform>(&view.stageSlots[static_cast<std::size_t>(highest)]->transform());

    UpdateMapName();

    // The icons start at the second difficulty: value 0 gives -1 and no icon, value 1 gives the
    // first icon. A value past the list also gives none.
    const int overlay = static_cast<int>(difficulty) - 1;
    const std::string icon = overlay >= 0 && overlay < static_cast<int>(view.difficultyIcons.size()) ? view.difficultyIcons[static_cast<std::size_t>(overlay)] : std::string();
    const auto* map = _progression.GetMapProgression(difficulty, mapId);
    // Without progression data there are no stages to fill, and the slots keep what they had.
    const int stages = map ? map->TotalStage() : 0;
    for (int s = 0; s < stages; ++s) {
        if (s >= static_cast<int>(view.stageSlots.size())) {
            Host::Log::Error("Stage Id out of range " + std::to_string(s));
            continue;
        }
        LevelSelectionSlot* slot = view.stageSlots[static_cast<std::size_t>(s)].get();
        if (!slot) continue;
        const bool locked = map->IsStageLocked(s);
        slot->SetDifficultyIcon(icon);
        // A locked stage is passed zero stars, which keeps the count in range, and SetLock then
        // hides the stars.
        slot->SetData(mapId, s, locked ? 0 : map->GetStarNumber(s));
        slot->SetLock(locked);
    }

    // Comes after the slots are filled, because SetData hides the badge. A stage gets one when
    // clearing it unlocks a game mode on this difficulty and map.
    for (const auto& mode : _gameModes.GameModes()) {
        const auto* feature = dynamic_cast<const BaseNormalGameMode*>(mode.get());
        if (!feature || difficulty != feature->UnlockedDifficulty() || feature->UnlockedMapId() != mapId) continue;
        const int stage = feature->UnlockedStageId();
        if (stage < 0 || stage >= static_cast<int>(view.stageSlots.size()) || !view.stageSlots[static_cast<std::size_t>(stage)]) continue;
        // One star or more means the stage has been cleared, so its badge is no longer needed.
        if (map && map->GetStarNumber(stage) > 0) continue;
        const std::string text = feature->GameModeDesc();
        if (!text.empty()) view.stageSlots[static_cast<std::size_t>(stage)]->ShowGameModeNeedUnlock(text);
    }

    UpdateStarReward(difficulty, mapId);
    // Map ids run from 0 to the number of maps less one, so each arrow disappears at its own end.
    ShowWorldMapButton(view.nextMapButton, mapId < Stages::AdventureMapDatabase::NumberOfMaps() - 1);
    ShowWorldMapButton(view.previousMapButton, mapId > 0);
}

void MapSelectionPresenter::UpdateStarReward(Difficulty difficulty, int mapId) {
    if (!_mapView) return;
    const int stars = _progression.GetTotalStarNumber(difficulty, mapId);
    if (_mapView->starProgressBar)
        _mapView->starProgressBar->SetFillAmount(static_cast<float>(stars) / static_cast<float>(Stages::AdventureMapDatabase::TotalStarNumberPerMap()));
    if (_mapView->starCountText) _mapView->starCountText->SetText(std::to_string(stars));
    static const std::vector<MapRewardInstance> kNoRewards;
    // Without a lookup the list is empty, so no chest becomes available.
    const auto& rewards = _mapRewards ? _mapRewards(difficulty, mapId) : kNoRewards;
    const auto* map = _progression.GetMapProgression(difficulty, mapId);
    for (const auto& chest : _mapView->starRewardButtons) {
        if (!chest) continue;
        if (map && map->IsRewardCollected(chest->Id)) {
            chest->SetCollect(true);
            // Skips SetAvailable, which would replace the collected picture.
            continue;
        }
        chest->SetCollect(false);
        const bool inList = chest->Id >= 0 && chest->Id < static_cast<int>(rewards.size());
        // The range test comes first and guards the index. A chest that needs 10 stars opens at
        // exactly 10.
        chest->SetAvailable(inList && stars >= rewards[static_cast<std::size_t>(chest->Id)].RequireStarNumber);
    }
}

void MapSelectionPresenter::OnSelectLevel(LevelSelectionSlot& slot) {
    // Slot presses are ignored while the map view is not showing.
    if (!_mapView || !_mapView->IsShowing()) return;
    const auto ok = [this](const char* key, const std::string& button, std::function<void()> onClose) {
        _services.ShowOk(GetLocalizedString(key), button, std::move(onClose));
    };
    // One message is shown at a time, in this order: locked stage, full equipment bag, full
    // storage. The storage message also gives its button a label, and closing it leads to the
    // storage screen.
    if (slot.Locked()) return ok("Noti_ClearPrevStage", {}, {});
    if (_playerData.EquipmentBag.Full()) return ok("Noti_InventoryFull", {}, {});
    if (_storage.Full())
        return ok("Noti_StorageFull", GetLocalizedString("Storage"), [this] {
            Hide();
            _services.OpenMenuScreen("Storage");
        });
    _lastSlot = Host::Handle<LevelSelectionSlot>(&slot);
    if (_stageDetail) {
        // The stage detail reads these when it is shown, so they are set before Show.
        _stageDetail->Difficulty = _difficulty;
        _stageDetail->MapId = slot.MapId();
        _stageDetail->StageId = slot.StageId();
        _stageDetail->Show();
    }
    _adsManager.ShowFullSelectStageInterstitial();
}

void MapSelectionPresenter::OnClickStarReward(StarRewardButton& button) {
    // Refreshes the chests first, so the checks below work with the present star total.
    UpdateStarReward(_difficulty, _mapId);
    auto* map = _progression.GetMapProgression(_difficulty, _mapId);
    const bool collected = map && map->IsRewardCollected(button.Id);
    static const std::vector<MapRewardInstance> kNoRewards;
    const auto& rewards = _mapRewards ? _mapRewards(_difficulty, _mapId) : kNoRewards;
    // A chest that cannot be collected opens the reward list instead. The id is tested here too,
    // because it is used as an index further down.
    if (collected || !button.CanCollected() || button.Id < 0 || button.Id >= static_cast<int>(rewards.size())) {
        if (_mapReward) {
            _mapReward->Difficulty = _difficulty;
            _mapReward->MapId = _mapId;
            _mapReward->RewardIds.clear();
            // A missing chest still adds an entry, so position i in the list goes on matching
            // chest i.
            for (const auto& chest : _mapView->starRewardButtons) _mapReward->RewardIds.push_back(chest ? chest->Id : -1);
            _mapReward->Show();
        }
        return;
    }
    const LootPtr& loot = rewards[static_cast<std::size_t>(button.Id)].Loot;
    if (!loot) return;
    // Currency is labelled with its source before it is handled. The fields are written through
    // the pointer, so they stay set on the reward's own loot object.
    if (loot->LootType() == Data::LootType::Currency) {
        loot->LocationId = "Adventure";
        loot->ProductId = "StarReward";
    }
    // If the loot is refused, nothing has been marked yet and the chest can be pressed again.
    if (!_lootHandler.HandleLoot(*loot)) return;
    button.SetCollect(true);
    // The progression is marked before the save starts, so the save can include it. This mark
    // keeps the reward from being collected twice once the chests are redrawn.
    if (map) map->SetCollectReward(button.Id, true);
    _services.ShowRewardPopup(loot);
    _services.SaveGameAsync();
}

void MapSelectionPresenter::ChangeMap(int step) {
    // At map 0 a step of -1 stays at 0, and at the last map a step of 1 stays there.
    _mapId = std::clamp(_mapId + step, 0, Stages::AdventureMapDatabase::NumberOfMaps() - 1);
    UpdateMapLevelData(_difficulty, _mapId);
}

// The language itself is not needed: both texts are looked up again. The map name uses the current
// _mapId.
void MapSelectionPresenter::OnLocalizing(Tallowpine::Localization::SystemLanguage) {
    _services.SetTopBarTitle(GetLocalizedString("WorldMap"));
    UpdateMapName();
}

// ---- fields ----

void DifficultyButton::DeclareFields(Host::TypeBuilder<DifficultyButton>& b) {
    b.Field("difficulty", &DifficultyButton::difficulty)
        .Field("button", &DifficultyButton::button)
        .Field("selectionImage", &DifficultyButton::selectionImage)
        .Field("lockImage", &DifficultyButton::lockImage)
        .Field("nameText", &DifficultyButton::nameText);
}
void DifficultySelectionView::DeclareFields(Host::TypeBuilder<DifficultySelectionView>& b) {
    (void)b;  // the buttons are laid out by the screen
}
void LevelSelectionSlot::DeclareFields(Host::TypeBuilder<LevelSelectionSlot>& b) {
    b.Field("targetScale", &LevelSelectionSlot::targetScale)
        .Field("time", &LevelSelectionSlot::time)
        .Field("scaledTransform", &LevelSelectionSlot::scaledTransform)
        .Field("button", &LevelSelectionSlot::button)
        .Field("levelNameText", &LevelSelectionSlot::levelNameText)
        .Field("unlockBadgeText", &LevelSelectionSlot::unlockBadgeText)
        .Field("lockIcon", &LevelSelectionSlot::lockIcon)
        .Field("unlockBadge", &LevelSelectionSlot::unlockBadge)
        .Field("stageImage", &LevelSelectionSlot::stageImage)
        .Field("difficultyImage", &LevelSelectionSlot::difficultyImage);
}
void StagePathView::DeclareFields(Host::TypeBuilder<StagePathView>& b) { b.Field("DestStageId", &StagePathView::DestStageId); }
void StarRewardButton::DeclareFields(Host::TypeBuilder<StarRewardButton>& b) {
    b.Field("Id", &StarRewardButton::Id)
        .Field("button", &StarRewardButton::button)
        .Field("icon", &StarRewardButton::icon)
        .Field("starNumberText", &StarRewardButton::starNumberText)
        .Field("normalSprite", &StarRewardButton::normalSprite)
        .Field("availableSprite", &StarRewardButton::availableSprite)
        .Field("collectedSprite", &StarRewardButton::collectedSprite);
}
// The highlight target is not declared, since UpdateMapLevelData works it out on each redraw.
void MapSelectionView::DeclareFields(Host::TypeBuilder<MapSelectionView>& b) {
    b.Field("mapNameText", &MapSelectionView::mapNameText)
        .Field("starCountText", &MapSelectionView::starCountText)
        .Field("nextMapButton", &MapSelectionView::nextMapButton)
        .Field("previousMapButton", &MapSelectionView::previousMapButton)
        .Field("inventoryButton", &MapSelectionView::inventoryButton)
        .Field("storageButton", &MapSelectionView::storageButton)
        .Field("weaponMasteryButton", &MapSelectionView::weaponMasteryButton)
        .Field("chargeMasteryButton", &MapSelectionView::chargeMasteryButton)
        .Field("starProgressBar", &MapSelectionView::starProgressBar)
        .Field("background", &MapSelectionView::background)
        .Field("difficultyIcons", &MapSelectionView::difficultyIcons)
        .Field("mapBackgrounds", &MapSelectionView::mapBackgrounds)
        .Field("highlight", &MapSelectionView::highlight);
}
void MapRewardSlot::DeclareFields(Host::TypeBuilder<MapRewardSlot>& b) {
    b.Field("icon", &MapRewardSlot::icon).Field("starCountText", &MapRewardSlot::starCountText).Field("claimedOverlay", &MapRewardSlot::claimedOverlay);
}
// The slots are not declared: MapRewardPresenter::OnShow fills that list from the pool, using the
// root and template named here.
void MapRewardView::DeclareFields(Host::TypeBuilder<MapRewardView>& b) {
    b.Field("closeButton", &MapRewardView::closeButton).Field("slotRoot", &MapRewardView::slotRoot).Field("slotTemplate", &MapRewardView::slotTemplate);
}

}  // namespace Framework

// Each entry names the base its class derives from; a new widget or view in this group needs its
// own entry.
HOST_REGISTER_TYPE(Framework::DifficultyButton, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::DifficultySelectionView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::LevelSelectionSlot, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::StagePathView, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::StarRewardButton, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::MapSelectionView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::MapRewardSlot, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::MapRewardView, Tallowpine::UI::BaseView);
