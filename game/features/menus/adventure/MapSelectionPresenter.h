/*
 * Declares the views and presenters behind choosing an adventure stage. The small clickable views
 * hold handles to their widgets and raise events that pass a reference to themselves, so a
 * listener reads ids and flags straight from the sender. A tab click goes from DifficultyButton to
 * DifficultySelectionView, which passes on just the difficulty value; stage and chest clicks have
 * handlers of matching signature on MapSelectionPresenter. That presenter keeps the difficulty and
 * map id on show and holds the progression as mutable, while MapRewardPresenter is told which map
 * to list and sees the progression as const.
 */
#pragma once
// The world map: one map of one difficulty at a time with its 12 stage slots (stars, locks, the
// newest stage highlighted, the paths walked so far), the map's star total and its three star
// chests, the difficulty tabs and the arrows between maps. An open stage opens the stage detail;
// a chest grants its reward once, else lists the map's rewards.
//
// The dialogs, the save, the reward popup and the other menu screens live a floor above: the menu
// hands them in as `MapSelectionServices`.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/Loot.h"
#include "game/features/items/MapRewardInstance.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/math/Vector.h"
#include "host/tween/Tween.h"
#include "host/ui/Graphic.h"
#include "host/ui/Pointer.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "game/core/Hook.h"

namespace Framework {
// These types appear below only behind references and shared_ptr, so a forward declaration is
// enough here. Holding one by value, or calling into one from an inline body, would need its full
// header.
class PlayerData;
class GameModeManager;
class IAdsManager;
class StageDetailPresenter;
namespace Items {
class Storage;
}
namespace Stages {
class AdventureMapDatabase;
class AdventureProgression;
}  // namespace Stages

class DifficultyButton : public Host::Behaviour {
public:
    // The user-declared copy constructor on the next line suppresses the implicit default
    // constructor, so this one has to be spelled out. It also suppresses the implicit move
    // constructor, so constructing from a temporary copies. The other views below follow the same
    // pattern.
    DifficultyButton() = default;
    DifficultyButton(const DifficultyButton&) = default;
    Data::Difficulty difficulty = Data::Difficulty::Normal;
    Host::Handle<Host::UI::Button> button;
    Host::Handle<Host::GameObject> selectionImage, lockImage;
    Host::Handle<Host::UI::Text> nameText;
    Host::RuntimeOnly<Host::MulticastEvent<DifficultyButton&>> OnClick;
    void Awake() override;
    void SetLock(bool locked);
    // Static because it describes the type to the builder, not one instance.
    static void DeclareFields(Host::TypeBuilder<DifficultyButton>& builder);
};

class DifficultySelectionView : public Tallowpine::UI::BaseView {
public:
    DifficultySelectionView() = default;
    DifficultySelectionView(const DifficultySelectionView&) = default;
    std::vector<Host::Handle<DifficultyButton>> buttons;
    Host::RuntimeOnly<Host::MulticastEvent<Data::Difficulty>> OnChangeDifficulty;
    void Initialize() override;
    // As a click on that difficulty's button.
    void SelectDifficulty(Data::Difficulty difficulty);
    // A raw pointer taken from a handle, so test it for null before use, in particular while no
    // tab has been picked.
    DifficultyButton* Selected() const { return _selected.get(); }
    static void DeclareFields(Host::TypeBuilder<DifficultySelectionView>& builder);

private:
    // Takes the button itself, matching DifficultyButton::OnClick; the difficulty to announce is
    // read from the button's own field.
    void OnClickButton(DifficultyButton& button);
    Host::RuntimeOnly<Host::Handle<DifficultyButton>> _selected;
    // Declared last, so C++ destroys it first: the subscriptions go before _selected and
    // OnChangeDifficulty do.
    Host::RuntimeOnly<std::vector<Host::EventSubscription>> _listening;
};

// Press feedback and selection are separate channels here. The two pointer handlers deal with the
// scale, while OnClick reports the selection and hands over the slot, whose MapId, StageId and
// Locked tell the listener what was chosen.
class LevelSelectionSlot : public Host::Behaviour, public Host::UI::IPointerDownHandler, public Host::UI::IPointerUpHandler {
public:
    LevelSelectionSlot() = default;
    LevelSelectionSlot(const LevelSelectionSlot&) = default;
    // Press feedback: scaled to rest x targetScale over `time` (out-quad), back in half of it.
    float targetScale = 0.8f;
    // With the defaults, a slot resting at scale 1.5 shrinks to 1.2 in 0.2 and returns to 1.5 in
    // 0.1.
    float time = 0.2f;
    Host::Handle<Host::Transform> scaledTransform;  // itself when not set
    void OnPointerDown(const Host::UI::PointerEventData& data) override;
    void OnPointerUp(const Host::UI::PointerEventData& data) override;
    Host::Handle<Host::UI::Button> button;
    Host::Handle<Host::UI::Text> levelNameText, unlockBadgeText;
    Host::Handle<Host::GameObject> lockIcon, unlockBadge;
    Host::Handle<Host::UI::Image> stageImage, difficultyImage;
    std::vector<Host::Handle<Host::UI::Image>> stars;
    Host::RuntimeOnly<Host::MulticastEvent<LevelSelectionSlot&>> OnClick;
    int MapId() const { return _mapId; }
    int StageId() const { return _stageId; }
    int StarNumber() const { return _starNumber; }
    bool Locked() const { return _locked; }
    void Awake() override;
    // Covers the ids and the stars only; the lock is set apart through SetLock, so filling a slot
    // takes both calls.
    void SetData(int mapId, int stageId, int stars);
    void SetLock(bool locked);
    void SetDifficultyIcon(const std::string& sprite);
    void ShowGameModeNeedUnlock(const std::string& text);
    void SetStageIcon(const std::string& sprite);
    static void DeclareFields(Host::TypeBuilder<LevelSelectionSlot>& builder);

private:
    // Resolved on each call, so scaledTransform may be set at any time. The fallback is the slot's
    // own transform, which means a reference always comes back and callers need no null test.
    Host::Transform& Scaled() { return scaledTransform ? *scaledTransform : transform(); }
    Host::RuntimeOnly<int> _mapId, _stageId, _starNumber;
    // Starts as true, so a slot counts as locked until SetLock(false) is called.
    Host::RuntimeOnly<bool, true> _locked;
    // Kept as a member because press and release arrive in separate calls and both drive the same
    // scale.
    Host::RuntimeOnly<Host::Tween> _pressTween;
};

// Tied to a stage by id alone. It has no handle to a LevelSelectionSlot, so matching a path with
// its slot means comparing DestStageId with StageId().
class StagePathView : public Host::Behaviour {
public:
    StagePathView() = default;
    StagePathView(const StagePathView&) = default;
    int DestStageId = 0;
    void SetColor(Host::Color color);
    static void DeclareFields(Host::TypeBuilder<StagePathView>& builder);
};

class StarRewardButton : public Host::Behaviour {
public:
    StarRewardButton() = default;
    StarRewardButton(const StarRewardButton&) = default;
    int Id = 0;
    Host::Handle<Host::UI::Button> button;
    Host::Handle<Host::UI::Image> icon;
    Host::Handle<Host::UI::Text> starNumberText;
    std::string normalSprite, availableSprite, collectedSprite;
    Host::RuntimeOnly<Host::MulticastEvent<StarRewardButton&>> OnClick;
    bool IsCollected() const { return _collected; }
    // Reports the available flag alone and doesn't consult the collected one, so test IsCollected
    // as well where a chest already taken matters.
    bool CanCollected() const { return _available; }
    void Awake() override;
    void SetCollect(bool collected);
    void SetAvailable(bool available);
    void SetStarNumber(int stars);
    static void DeclareFields(Host::TypeBuilder<StarRewardButton>& builder);

private:
    Host::RuntimeOnly<bool> _collected, _available;
};

// Passive holder of the world map's widgets, apart from the highlight it moves itself. The first
// entry of difficultyIcons belongs to Hard, not Normal, so a position counted from Normal is one
// too high: Expert is second after Normal but sits at index 1.
class MapSelectionView : public Tallowpine::UI::BaseView {
public:
    MapSelectionView() = default;
    MapSelectionView(const MapSelectionView&) = default;
    Host::Handle<Host::UI::Text> mapNameText, starCountText;
    Host::Handle<Host::UI::Button> nextMapButton, previousMapButton, inventoryButton, storageButton, weaponMasteryButton,
        chargeMasteryButton;
    Host::Handle<Host::UI::Image> starProgressBar, background;
    // The stage overlays of Hard, Expert and Master (Normal has none) and one background per map.
    std::vector<std::string> difficultyIcons, mapBackgrounds;
    Host::Handle<Host::GameObject> highlight;
    std::vector<Host::Handle<StarRewardButton>> starRewardButtons;
    std::vector<Host::Handle<LevelSelectionSlot>> stageSlots;
    std::vector<Host::Handle<StagePathView>> stagePaths;
    // The slot the highlight follows every frame.
    Host::RuntimeOnly<Host::Handle<Host::Transform>> highlightTarget;
    static void DeclareFields(Host::TypeBuilder<MapSelectionView>& builder);

protected:
    void LateUpdate() override;
};

class MapRewardSlot : public Host::Behaviour {
public:
    MapRewardSlot() = default;
    MapRewardSlot(const MapRewardSlot&) = default;
    Host::Handle<Host::UI::Image> icon;
    Host::Handle<Host::UI::Text> starCountText;
    Host::Handle<Host::GameObject> claimedOverlay;
    static void DeclareFields(Host::TypeBuilder<MapRewardSlot>& builder);
};

class MapRewardView : public Tallowpine::UI::BaseView {
public:
    MapRewardView() = default;
    MapRewardView(const MapRewardView&) = default;
    Host::Handle<Host::UI::Button> closeButton;
    Host::Handle<Host::Transform> slotRoot;
    Host::Handle<Host::GameObject> slotTemplate;
    Host::RuntimeOnly<std::vector<Host::Handle<MapRewardSlot>>> slots;
    static void DeclareFields(Host::TypeBuilder<MapRewardView>& builder);
};

using MapRewardLookup = std::function<const std::vector<MapRewardInstance>&(Data::Difficulty difficulty, int mapId)>;

// Its public fields are its input. OnShow takes no arguments, so Difficulty, MapId and RewardIds
// have to be set before the presenter is shown.
class MapRewardPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    MapRewardPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& parent, MapRewardLookup rewards,
                       std::function<std::string(const ILoot&)> lootIcon, const Stages::AdventureProgression& progression);
    // The member hides the enum's short name inside this class, so the type has to stay qualified
    // as Data::Difficulty.
    Data::Difficulty Difficulty = Data::Difficulty::Normal;
    int MapId = 0;
    // The world map's chests, in order: slot i shows the reward of chest i.
    std::vector<int> RewardIds;
    // Null until AddViews has run.
    MapRewardView* View() const { return _view; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    // Works in the order of RewardIds: with ids 7, 8 and 9, slot 1 stands for reward 8, whatever
    // order the lookup lists them in.
    void OnShow() override;

private:
    // Returns a reference, so the callable must hand out a vector that outlives the call. A lambda
    // needs an explicit reference return type, as a plain one would return a copy that is gone
    // before it can be read.
    MapRewardLookup _rewards;
    std::function<std::string(const ILoot&)> _lootIcon;
    // Held by reference, so the progression must outlive this presenter; const, so claims can't be
    // recorded from here.
    const Stages::AdventureProgression& _progression;
    MapRewardView* _view = nullptr;
};

// What the world map reaches on the hub's floor.
struct MapSelectionServices {
    // A `GenericOk` dialog; `buttonText` empty keeps the dialog's own; `onClose` may be empty.
    Hook<void(const std::string& text, const std::string& buttonText, std::function<void()> onClose)> ShowOk{"ShowOk"};
    // Hides the world map and opens a menu screen: "Inventory", "WeaponMastery" or "Storage".
    Hook<void(const std::string& screen)> OpenMenuScreen{"OpenMenuScreen"};
    Hook<void(const LootPtr& loot)> ShowRewardPopup{"ShowRewardPopup"};
    // Takes no callback and returns nothing, so the caller isn't told when the save ends or
    // whether it succeeded.
    Hook<void()> SaveGameAsync{"SaveGameAsync"};
    // The top bar's back control and title, and the menu's hero figure and home background.
    Hook<void(bool)> ShowBackControl{"ShowBackControl"};
    Hook<void(const std::string&)> SetTopBarTitle{"SetTopBarTitle"};
    Hook<void(bool)> ShowMenuHome{"ShowMenuHome"};
    Hook<void()> ValidateNotifies{"ValidateNotifies"};
};

class MapSelectionPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    // A prefix, not a complete key: the trailing underscore is where the part that tells the maps
    // apart is joined on.
    static constexpr const char* WorldMapNameKey = "WorldMap_MapName_";

    // The reference arguments kept as members must outlive the presenter. The two child presenters
    // are shared, and the lookup and services are taken by value, so the presenter has its own
    // copies of those.
    MapSelectionPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& parent,
                          std::shared_ptr<StageDetailPresenter> stageDetail, std::shared_ptr<MapRewardPresenter> mapReward,
                          PlayerData& playerData, const Stages::AdventureMapDatabase& mapDatabase,
                          Stages::AdventureProgression& progression, MapRewardLookup mapRewards, LootHandler& lootHandler,
                          const Items::Storage& storage, const GameModeManager& gameModes, IAdsManager& adsManager,
                          MapSelectionServices services);

    Data::Difficulty ShownDifficulty() const { return _difficulty; }
    int ShownMapId() const { return _mapId; }
    MapSelectionView* MapView() const { return _mapView; }
    DifficultySelectionView* DifficultyView() const { return _difficultyView; }
    // Returns a reference to the member pointer; copy the shared_ptr to keep the child alive
    // beyond this presenter.
    const std::shared_ptr<StageDetailPresenter>& StageDetail() const { return _stageDetail; }
    const std::shared_ptr<MapRewardPresenter>& MapReward() const { return _mapReward; }
    void OnSelectLevel(LevelSelectionSlot& slot);
    void OnClickStarReward(StarRewardButton& button);
    // Takes a signed step relative to the shown map, not a map id, so one method can serve both
    // arrows.
    void ChangeMap(int step);
    // The map name is text looked up by key, so it has to be fetched again when the language
    // changes.
    void OnLocalizing(Tallowpine::Localization::SystemLanguage language) override;

protected:
    void AddViews() override;
    void AddChildren() override;
    void OnShow() override;

private:
    void OnChangeDifficulty(Data::Difficulty difficulty);
    // Difficulty and map id travel together because progress belongs to the pair: the same map has
    // separate stars on each difficulty.
    void UpdateMapLevelData(Data::Difficulty difficulty, int mapId);
    void UpdateStarReward(Data::Difficulty difficulty, int mapId);
    void UpdateMapName();

    std::shared_ptr<StageDetailPresenter> _stageDetail;
    std::shared_ptr<MapRewardPresenter> _mapReward;
    PlayerData& _playerData;
    Stages::AdventureProgression& _progression;
    MapRewardLookup _mapRewards;
    LootHandler& _lootHandler;
    const Items::Storage& _storage;
    const GameModeManager& _gameModes;
    IAdsManager& _adsManager;
    MapSelectionServices _services;
    // Both view pointers stay null until AddViews has run, so code that can be reached earlier has
    // to test them.
    MapSelectionView* _mapView = nullptr;
    DifficultySelectionView* _difficultyView = nullptr;
    Host::Handle<LevelSelectionSlot> _lastSlot;
    Data::Difficulty _difficulty = Data::Difficulty::Normal;
    int _mapId = 0;
    // Declared last and so destroyed first, before the services, the slot handle and the child
    // presenters that the listeners may use.
    std::vector<Host::EventSubscription> _subscriptions;
};

}  // namespace Framework
