#pragma once
// The stage detail: the last popup before an adventure stage. It shows the stage's name,
// difficulty, stamina cost, the equipment sets that drop there and the player's boosters, and
// starts the stage three ways (play, auto-next, auto-repeat): it checks the bag and the stamina,
// spends the stamina, writes the hand-over records and loads the adventure scene.
//
// The dialogs, icons and shop live a floor above (the hub's dialog facade and icon database): the
// opener hands them in as `StageDetailServices`.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/BoosterWidgets.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/LifeHandle.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "game/core/Hook.h"

namespace Tallowpine::SceneManagement {
class ShortTermMemory;
}

namespace Framework {
class PlayerData;
class EnergyController;
class VipManager;
class PlayerGameplayData;
struct AdventureLevelData;
namespace Items {
class BoosterDatabase;
class ItemDatabase;
class Storage;
}  // namespace Items
namespace Stages {
class AdventureMapDatabase;
class AdventureProgression;
}  // namespace Stages

class StageDetailView : public Tallowpine::UI::BaseView {
public:
    StageDetailView() = default;
    StageDetailView(const StageDetailView&) = default;

    Host::Handle<Host::GameObject> fightButtonGroup, boosterButtonTemplate, boosterInfoTemplate, goldDungeonTicketMarker,
        rewardSlotTemplate;
    Host::Handle<Host::Transform> boosterRoot, boosterInfoRoot, rewardRoot;
    Host::Handle<Host::UI::Button> closeButton, playButton, autoNextButton, autoRepeatButton;
    Host::Handle<Host::UI::Text> stageNameText, difficultyText, staminaText;

    Host::ListenerToken SetCloseCallback(std::function<void()> callback);
    Host::ListenerToken SetPlayCallback(std::function<void()> callback);
    Host::ListenerToken SetAutoNextCallback(std::function<void()> callback);
    Host::ListenerToken SetAutoRepeatCallback(std::function<void()> callback);
    void SetEnergy(int energy);
    void AddBoosterInstance(Host::Transform& booster);
    void AddBoosterInfo(Host::Transform& info);
    void ShowAutoNextButton(bool show);
    void ShowAutoRepeatButton(bool show);
    void SetStageName(const std::string& name);
    void SetDifficultyName(const std::string& name);
    void ShowGoldDungeonTicket(bool show);
    static void DeclareFields(Host::TypeBuilder<StageDetailView>& builder);

protected:
    // The phone's back key closes the popup.
    void Update() override;

private:
    Host::RuntimeOnly<std::function<void()>> _close;
};

// What the stage detail reaches on the hub's floor.
struct StageDetailServices {
    // A `GenericOk` dialog with this (localized) text.
    Hook<void(const std::string& text)> ShowOk{"ShowOk"};
    // The not-enough dialog ("Noti_NotEnough" with the missing thing; "GetMore" runs the action).
    Hook<void(const std::string& what, std::function<void()> getMore)> ShowNotEnough{"ShowNotEnough"};
    Hook<void()> ShowBuyStamina{"ShowBuyStamina"};
    // The rewarded-ads offer of the auto-fight booster.
    Hook<void()> ShowRewardedAdsOffer{"ShowRewardedAdsOffer"};
    // Hides the screens and opens the item shop; `fromAddMore` also raises "ShowAdventurePackage".
    Hook<void(bool fromAddMore)> OpenItemShop{"OpenItemShop"};
    // The sprite of an item icon by its key; empty when there is none.
    Hook<std::string(const std::string& key)> ItemIcon{"ItemIcon"};
    // The battle loadout of the current profile.
    Hook<PlayerGameplayData()> CreateLocalPlayerData{"CreateLocalPlayerData"};
    // Loads the game's adventure scene. Optional: left unset, the presenter asks its scene
    // controller's manager for the adventure scene itself (the default lives there, as it needs
    // the presenter).
    OptionalHook<void()> LoadAdventureScene{"LoadAdventureScene", nullptr};
};

class StageDetailPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    StageDetailPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& parent, PlayerData& playerData,
                         Items::BoosterDatabase& boosterDatabase, const Stages::AdventureMapDatabase& mapDatabase,
                         Stages::AdventureProgression& progression, EnergyController& staminaController,
                         const Items::ItemDatabase& itemDatabase, const VipManager& vipManager,
                         Tallowpine::SceneManagement::ShortTermMemory& shortTermMemory, StageDetailServices services);

    // The chosen stage; the opener sets them, then shows the popup.
    Data::Difficulty Difficulty = Data::Difficulty::Normal;
    int MapId = 0;
    int StageId = 0;
    // Run just before the scene load.
    std::function<void()> BeforePlay;

    void Play();
    void PlayAutoNext();
    void PlayAutoRepeat();
    // The start sequence; the defeat screen calls it with the lost stage's row.
    void PlayLevel(const AdventureLevelData& levelData);
    // The stage's row, loaded when shown; null for a stage without a row.
    const AdventureLevelData* LevelData() const { return _levelData; }
    const std::vector<Host::LifeHandle<BoosterButton>>& BoosterButtons() const { return _boosterButtons; }
    StageDetailView* View() const { return _view; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    bool CanPlay(int stamina);
    void OnClickBooster(BoosterButton& button);
    void GetMoreBooster(BoosterButton& button, bool fromAddMore);
    void RefreshRewardPreview();
    void BuildBoosterButtons();

    PlayerData& _playerData;
    Items::BoosterDatabase& _boosterDatabase;
    const Stages::AdventureMapDatabase& _mapDatabase;
    Stages::AdventureProgression& _progression;
    EnergyController& _staminaController;
    const Items::ItemDatabase& _itemDatabase;
    const VipManager& _vipManager;
    Tallowpine::SceneManagement::ShortTermMemory& _shortTermMemory;
    StageDetailServices _services;
    StageDetailView* _view = nullptr;
    const AdventureLevelData* _levelData = nullptr;
    std::vector<Host::LifeHandle<BoosterButton>> _boosterButtons;
    std::vector<Host::LifeHandle<Host::GameObject>> _rewardSlots;
    std::vector<Host::EventSubscription> _subscriptions;
};

}  // namespace Framework
