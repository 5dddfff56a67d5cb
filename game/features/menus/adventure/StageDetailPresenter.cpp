/*
 * Fills the stage popup and turns a press on one of its play buttons into a scene load. The view
 * is a thin layer over widget handles, while the presenter owns the flow: AddViews binds the
 * buttons, OnShow looks up the stage row into _levelData, and Play, PlayAutoNext and
 * PlayAutoRepeat hand that row to PlayLevel. A booster's choice lives in two places, the button's
 * used state and IsSelected on its runtime, and OnClickBooster sets both. MapId, StageId and
 * Difficulty must be set before the show, because the play buttons work from the row found then.
 */
#include "game/features/menus/adventure/StageDetailPresenter.h"

#include <string>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/util/EnumNames.h"
#include "framework/util/TextCase.h"
#include "game/core/HookWalk.h"
#include "game/core/MapSelectionMemory.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/Boosters.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/ItemDatabase.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/features/stages/AdventureSceneController.h"
#include "game/features/stages/adventure/AdventureMapDatabase.h"
#include "host/app/Application.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/input/Input.h"
#include "host/ui/Graphic.h"

namespace Framework {

using Tallowpine::EventSystem::Messenger;
using Tallowpine::Pooling::PoolFactory;

namespace {
// The booster with this id is skipped by BuildBoosterButtons, so it cannot be picked in this
// popup.
constexpr const char* kNoBoosterButtonId = "ExpMastery";
// Boosters with this tag are topped up through the rewarded-ads offer instead of the item shop.
constexpr const char* kAutoFightTag = "AutoFight";
// A starting stock for the pool, not a limit: RefreshRewardPreview spawns as many slots as it
// finds icons.
constexpr int kRewardSlotWarmUp = 6;

// Old listeners are removed before the new one is added, so binding again replaces the action
// instead of running both. An empty callback therefore just clears the button. The token comes
// back empty when there is no button or no callback.
Host::ListenerToken BindStageDetailButton(const Host::Handle<Host::UI::Button>& button,
                                          std::function<void()> callback) {
    if (!button) return {};
    button->onClick.RemoveAllListeners();
    if (callback) return button->onClick.AddListener(std::move(callback));
    return {};
}

void ShowStageDetailObject(const Host::Handle<Host::GameObject>& object, bool show) {
    if (object) object->SetActive(show);
}
}  // namespace

// ---- view ----

Host::ListenerToken StageDetailView::SetCloseCallback(std::function<void()> callback) {
    // The callback is copied here before it is moved into the button, because Update needs its own
    // copy for the back key.
    _close = callback;
    return BindStageDetailButton(closeButton, std::move(callback));
}
Host::ListenerToken StageDetailView::SetPlayCallback(std::function<void()> callback) {
    return BindStageDetailButton(playButton, std::move(callback));
}
Host::ListenerToken StageDetailView::SetAutoNextCallback(std::function<void()> callback) {
    return BindStageDetailButton(autoNextButton, std::move(callback));
}
Host::ListenerToken StageDetailView::SetAutoRepeatCallback(std::function<void()> callback) {
    return BindStageDetailButton(autoRepeatButton, std::move(callback));
}
void StageDetailView::SetEnergy(int energy) {
    // The text handle may be unset, in which case the value is dropped; the name and difficulty
    // setters treat theirs the same way.
    if (staminaText) staminaText->SetText(std::to_string(energy));
}
void StageDetailView::AddBoosterInstance(Host::Transform& booster) { booster.SetParent(boosterRoot.get(), false); }
void StageDetailView::AddBoosterInfo(Host::Transform& info) { info.SetParent(boosterInfoRoot.get(), false); }
void StageDetailView::ShowAutoNextButton(bool show) {
    if (autoNextButton) autoNextButton->gameObject().SetActive(show);
}
void StageDetailView::ShowAutoRepeatButton(bool show) {
    if (autoRepeatButton) autoRepeatButton->gameObject().SetActive(show);
}
void StageDetailView::SetStageName(const std::string& name) {
    if (stageNameText) stageNameText->SetText(name);
}
void StageDetailView::SetDifficultyName(const std::string& name) {
    if (difficultyText) difficultyText->SetText(name);
}
void StageDetailView::ShowGoldDungeonTicket(bool show) { ShowStageDetailObject(goldDungeonTicketMarker, show); }

void StageDetailView::Update() {
    // Android reports the back key as Escape. IsShowing keeps a hidden popup from reacting, and
    // the test of _close matters because calling an empty std::function throws.
    if (Host::Application::platform() == Host::RuntimePlatform::Android && IsShowing() && static_cast<bool>(_close) &&
        Host::Input::GetKeyDown(Host::KeyCode::Escape))
        _close();
}

void StageDetailView::DeclareFields(Host::TypeBuilder<StageDetailView>& builder) {
    // Pairs each widget handle with its name for the type builder. _close is left out: it is
    // RuntimeOnly and is set by SetCloseCallback.
    builder.Field("fightButtonGroup", &StageDetailView::fightButtonGroup)
        .Field("boosterButtonTemplate", &StageDetailView::boosterButtonTemplate)
        .Field("boosterInfoTemplate", &StageDetailView::boosterInfoTemplate)
        .Field("goldDungeonTicketMarker", &StageDetailView::goldDungeonTicketMarker)
        .Field("rewardSlotTemplate", &StageDetailView::rewardSlotTemplate)
        .Field("boosterRoot", &StageDetailView::boosterRoot)
        .Field("boosterInfoRoot", &StageDetailView::boosterInfoRoot)
        .Field("rewardRoot", &StageDetailView::rewardRoot)
        .Field("closeButton", &StageDetailView::closeButton)
        .Field("playButton", &StageDetailView::playButton)
        .Field("autoNextButton", &StageDetailView::autoNextButton)
        .Field("autoRepeatButton", &StageDetailView::autoRepeatButton)
        .Field("stageNameText", &StageDetailView::stageNameText)
        .Field("difficultyText", &StageDetailView::difficultyText)
        .Field("staminaText", &StageDetailView::staminaText);
}

// ---- presenter ----

StageDetailPresenter::StageDetailPresenter(
    Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& parent, PlayerData& playerData,
    Items::BoosterDatabase& boosterDatabase, const Stages::AdventureMapDatabase& mapDatabase,
    Stages::AdventureProgression& progression, EnergyController& staminaController,
    const Items::ItemDatabase& itemDatabase, const VipManager& vipManager,
    Tallowpine::SceneManagement::ShortTermMemory& shortTermMemory, StageDetailServices services)
    : BaseViewPresenter(scenePresenter, parent),
      _playerData(playerData),
      _boosterDatabase(boosterDatabase),
      _mapDatabase(mapDatabase),
      _progression(progression),
      _staminaController(staminaController),
      _itemDatabase(itemDatabase),
      _vipManager(vipManager),
      _shortTermMemory(shortTermMemory),
      _services(std::move(services)) {
    // Checks the member and not the parameter, which has already been moved from.
    // LoadAdventureScene is the one hook declared optional, and PlayLevel has a fallback for it.
    RequireHooks(_services, "StageDetailServices");
}

void StageDetailPresenter::AddViews() {
    _view = AddView<StageDetailView>(true);  // shown with the presenter, so its buttons take presses
    if (!_view) return;
    // The callbacks capture this, so their tokens go to KeepListener instead of being dropped.
    KeepListener(_view->SetCloseCallback([this] { Hide(); }));
    KeepListener(_view->SetPlayCallback([this] { Play(); }));
    KeepListener(_view->SetAutoNextCallback([this] { PlayAutoNext(); }));
    KeepListener(_view->SetAutoRepeatCallback([this] { PlayAutoRepeat(); }));
    // Fills the pools ahead of the first show, with the booster count of the database as the size
    // for the buttons.
    if (_view->boosterButtonTemplate) PoolFactory::WarmPool(*_view->boosterButtonTemplate, _boosterDatabase.NumberOfBoosters());
    if (_view->rewardSlotTemplate) PoolFactory::WarmPool(*_view->rewardSlotTemplate, kRewardSlotWarmUp);
}

void StageDetailPresenter::OnShow() {
    if (!_view) return;
    using Tallowpine::Util::TextCase;
    const std::string mapName = GetLocalizedString("WorldMap_MapName_" + std::to_string(MapId));
    // Ids count from zero but players see them from one: MapId 0 with StageId 4 reads "1-5" after
    // the map name. The localization key above uses the raw id, here "WorldMap_MapName_0".
    _view->SetStageName(TextCase::ToUpper(mapName) + " " + std::to_string(MapId + 1) + "-" + std::to_string(StageId + 1));
    _view->SetDifficultyName(TextCase::ToUpper(GetLocalizedString("Dif_" + Tallowpine::Util::EnumToString(Difficulty))));

    // Brings buttons from an earlier show up to date. On the first show the list is still empty
    // and BuildBoosterButtons does the same work at the end.
    for (const auto& button : _boosterButtons) {
        if (!button || !button->BoosterRuntime.get()) continue;
        BoosterRuntime& booster = *button->BoosterRuntime.get();
        button->SetAmountText(booster.Amount());
        // A booster that has run out loses its selection. One still selected is clicked in code,
        // which also brings back its info panel. The click flips the button, so it must not be in
        // use at this point; OnHide calls ClearSelection on used buttons for that.
        if (booster.Amount() <= 0)
            booster.IsSelected = false;
        else if (booster.IsSelected)
            OnClickBooster(*button);
    }

    _view->ShowAutoNextButton(_vipManager.CanAutoNextRound());
    _view->ShowAutoRepeatButton(_vipManager.CanAutoRetry());

    // A stage without a row shows its title only: nothing to pay and nothing to start.
    _levelData = _mapDatabase.GetLevelData(Difficulty, MapId, StageId);
    ShowStageDetailObject(_view->fightButtonGroup, _levelData != nullptr);
    if (_view->staminaText) _view->staminaText->gameObject().SetActive(_levelData != nullptr);
    if (_levelData) _view->SetEnergy(_levelData->Stamina);

    // Must come after _levelData is set, since the preview reads the monster level from it.
    RefreshRewardPreview();
    // The buttons are built once and kept for later shows; building again would add a second set
    // and second subscriptions.
    if (_boosterButtons.empty()) BuildBoosterButtons();
}

void StageDetailPresenter::RefreshRewardPreview() {
    // The old slots go back to the pool before the row is tested, so a stage without a row shows
    // an empty preview and not the one before it.
    for (auto it = _rewardSlots.rbegin(); it != _rewardSlots.rend(); ++it) PoolFactory::Despawn(it->get());
    _rewardSlots.clear();
    if (!_levelData || !_view->rewardSlotTemplate) return;
    // Goes from the stage's monster level to its distributions, from those to their set ids, and
    // then tries every item type of each set. Ids without a set are passed over.
    for (const auto& distribution : _itemDatabase.GetDistributeSetData(_levelData->MonsterLevel))
        for (const auto& setId : distribution->SetTags) {
            const auto set = _itemDatabase.GetSetById(setId);
            if (!set) continue;
            for (Data::ItemType type : Data::EnumCollection::AllItemTypes()) {
                // The icon key is the set's graphic id followed by the type name. An empty answer
                // means the set has no icon for that type, so no slot is spawned.
                const std::string sprite =
                    _services.ItemIcon(set->GraphicSetId + Tallowpine::Util::EnumToString(type));
                if (sprite.empty()) continue;
                auto slot = PoolFactory::Spawn(*_view->rewardSlotTemplate, _view->rewardRoot.get());
                if (!slot) continue;
                // Each new slot goes to the front, so slots spawned as A, B, C stand as C, B, A on
                // screen while _rewardSlots keeps the spawn order.
                slot->transform().SetAsFirstSibling();
                if (auto* icon = slot->GetComponentInChildren<Host::UI::Image>(true)) icon->sprite = sprite;
                _rewardSlots.push_back(slot);
            }
        }
}

void StageDetailPresenter::BuildBoosterButtons() {
    if (!_view->boosterButtonTemplate) return;
    for (const auto& runtime : _boosterDatabase.BoosterRuntimes()) {
        if (runtime->Id == kNoBoosterButtonId) continue;
        auto button = PoolFactory::Spawn<BoosterButton>(*_view->boosterButtonTemplate);
        if (!button) continue;
        // The button refers to the database's own runtime, so a selection made here is written
        // straight to the shared booster.
        button->BoosterRuntime = runtime.get();
        button->SetIcon(runtime->Icon());
        button->SetAmountText(runtime->Amount());
        // The subscriptions are stored with the presenter because the handlers capture this. The
        // flag tells the shop whether the add button (true) or the not-enough dialog (false) led
        // there.
        _subscriptions.push_back(button->OnClickAddMore.Subscribe([this](BoosterButton& b) { GetMoreBooster(b, true); }));
        _subscriptions.push_back(button->OnClickUse.Subscribe([this](BoosterButton& b) { OnClickBooster(b); }));
        _view->AddBoosterInstance(button->transform());
        // A booster may already be selected before its button exists. The click decides by the
        // button's state and not by IsSelected, so a button not yet in use turns on.
        if (runtime->IsSelected) OnClickBooster(*button);
        _boosterButtons.push_back(button);
    }
}

// Toggles a booster, or offers to get more when it is not available. It serves real presses as
// well as the clicks that OnShow and BuildBoosterButtons make in code.
void StageDetailPresenter::OnClickBooster(BoosterButton& button) {
    BoosterRuntime* booster = button.BoosterRuntime.get();
    if (!booster) return;
    if (!booster->Available()) {
        // The dialog may run its action after the button is gone, so the button is held by a life
        // handle and tested then. A plain reference could dangle.
        Host::LifeHandle<BoosterButton> held(&button);
        _services.ShowNotEnough(booster->Name(), [this, held] {
            if (held) GetMoreBooster(*held, false);
        });
        return;
    }
    // The new state is the opposite of the button's, and it is written to both button and runtime
    // before the info panel is touched. A missing template thus costs the description but not the
    // selection.
    const bool used = !button.IsUsed();
    button.SetIsUsed(used);
    booster->IsSelected = used;
    if (used) {
        if (!_view->boosterInfoTemplate) return;
        auto info = PoolFactory::Spawn(*_view->boosterInfoTemplate);
        if (!info) return;
        if (auto* text = info->GetComponentInChildren<Host::UI::Text>(true)) text->SetText(booster->Description());
        // Remembered so that the next click can return this same panel to the pool.
        button.BoosterInfoGO = Host::Handle<Host::GameObject>(info.get());
        _view->AddBoosterInfo(info->transform());
    } else {
        if (Host::GameObject* info = button.BoosterInfoGO.get()) PoolFactory::Despawn(info);
        button.BoosterInfoGO = Host::Handle<Host::GameObject>();
    }
}

void StageDetailPresenter::GetMoreBooster(BoosterButton& button, bool fromAddMore) {
    BoosterRuntime* booster = button.BoosterRuntime.get();
    // The tag wins over the source of the request: an auto-fight booster gets the ads offer
    // whether fromAddMore is true or false.
    if (booster && booster->HasTag(kAutoFightTag)) {
        _services.ShowRewardedAdsOffer();
        return;
    }
    _services.OpenItemShop(fromAddMore);
}

void StageDetailPresenter::OnHide() {
    for (const auto& button : _boosterButtons)
        if (button && button->IsUsed()) button->ClearSelection();
}

void StageDetailPresenter::Play() {
    // Without a row the press does nothing.
    if (_levelData) PlayLevel(*_levelData);
}

void StageDetailPresenter::PlayAutoNext() {
    Play();
    // The flag is set after Play because PlayLevel is what stores the MapSelectionMemory for this
    // start. Set earlier, it would go to no record or be lost when the new one is written.
    if (auto memory = _shortTermMemory.RetrieveMemory<Stages::MapSelectionMemory>()) memory->AutoNextRound = true;
}

void StageDetailPresenter::PlayAutoRepeat() {
    Play();
    // Same order as in PlayAutoNext: the record has to be stored before it can be marked.
    if (auto memory = _shortTermMemory.RetrieveMemory<Stages::MapSelectionMemory>()) memory->AutoRepeatRound = true;
}

// Tests the bag first and the stamina second, so a refused start opens one dialog. It spends
// nothing; PlayLevel takes the stamina afterwards.
bool StageDetailPresenter::CanPlay(int stamina) {
    // A bag exactly at its capacity may still play: only one over it is refused.
    if (_playerData.EquipmentBag.InventoryCount() > _playerData.EquipmentBag.Capacity()) {
        _services.ShowOk(GetLocalizedString("Noti_InventoryFull"));
        return false;
    }
    if (!_staminaController.HasEnough(stamina)) {
        // A cost of 20 is shown as "20<sprite=2>", the number followed by a sprite tag. The
        // dialog's get-more action is the stamina purchase.
        _services.ShowNotEnough(std::to_string(stamina) + "<sprite=2>", _services.ShowBuyStamina);
        return false;
    }
    return true;
}

// Works from the row it is given and not from MapId, StageId or _levelData, which lets another
// screen start a stage without showing this popup. The check comes before any change, so a refusal
// leaves stamina, progress and records as they were.
void StageDetailPresenter::PlayLevel(const AdventureLevelData& levelData) {
    if (!CanPlay(levelData.Stamina)) return;
    std::vector<std::string> used;
    for (const auto& button : _boosterButtons) {
        if (!button || !button->IsUsed() || !button->BoosterRuntime.get()) continue;
        used.push_back(button->BoosterRuntime.get()->Id);
        Messenger::Broadcast("usebooster", button->BoosterRuntime.get()->Id);
    }
    // Stored even when the list is empty, so the record for this run states that no booster was
    // used.
    _shortTermMemory.Remember(UseBoosterMemory(std::move(used)));
    _progression.SetLastPlayedMapStage(levelData.Difficulty, levelData.MapId, levelData.StageId);
    _staminaController.UseEnergy(levelData.Stamina);
    _playerData.PlayerInfo.LastPlayedDiff = levelData.Difficulty;
    _playerData.PlayerInfo.LastPlayedMapId = levelData.MapId;
    _playerData.PlayerInfo.LastPlayedStageId = levelData.StageId;
    // Carries the difficulty and the row looked up again by its ids; PlayAutoNext and
    // PlayAutoRepeat mark this record once PlayLevel returns.
    _shortTermMemory.Remember(Stages::MapSelectionMemory(
        levelData.Difficulty,
        _mapDatabase.LevelRow(levelData.Difficulty, levelData.MapId, levelData.StageId)));
    _shortTermMemory.Remember(Stages::LocalPlayerMemory(_services.CreateLocalPlayerData()));
    // By now the stamina is spent and the records are stored, so the callback can rely on both.
    // The load comes last because the next scene depends on those records.
    if (BeforePlay) BeforePlay();
    if (_services.LoadAdventureScene) _services.LoadAdventureScene();
    else LoadScene<Stages::AdventureSceneController>();
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::StageDetailView, Tallowpine::UI::BaseView);
