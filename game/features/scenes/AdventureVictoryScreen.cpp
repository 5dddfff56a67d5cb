#include "game/features/scenes/AdventureVictoryScreen.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/events/Messenger.h"
#include "framework/localization/StringNumber.h"
#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/DialogEvent.h"
#include "framework/util/TextFormat.h"
#include "game/core/GameModeManager.h"
#include "game/core/LootBag.h"
#include "game/core/MapSelectionMemory.h"
#include "game/features/items/LootKinds.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/scenes/AdventureDefeatScreen.h"
#include "game/features/scenes/AdventureScreens.h"
#include "game/features/scenes/CharacterLevelUpScreen.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/time/Time.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Stages {

namespace {
void SetLabel(const Host::Handle<Host::UI::TextLabel>& label, const std::string& text) {
    if (auto* l = label.get()) l->SetText(text);
}
}  // namespace

void AdventureVictoryView::SetShown(const Host::Handle<Host::UI::Button>& button, bool shown) {
    if (auto* b = button.get()) b->gameObject().SetActive(shown);
}
bool AdventureVictoryView::IsShown(const Host::Handle<Host::UI::Button>& button) {
    const auto* b = button.get();
    return b && b->gameObject().activeSelf();
}
void AdventureVictoryView::DeclareFields(Host::TypeBuilder<AdventureVictoryView>& builder) {
    builder.Field("_replayBut", &AdventureVictoryView::_replayBut)
        .Field("_exitBut", &AdventureVictoryView::_exitBut)
        .Field("_nextStageBut", &AdventureVictoryView::_nextStageBut)
        .Field("_battleTimeText", &AdventureVictoryView::_battleTimeText)
        .Field("_goldText", &AdventureVictoryView::_goldText)
        .Field("_playerNameText", &AdventureVictoryView::_playerNameText)
        .Field("_masteryNameText", &AdventureVictoryView::_masteryNameText)
        .Field("_playerLevelText", &AdventureVictoryView::_playerLevelText)
        .Field("_masteryLevelText", &AdventureVictoryView::_masteryLevelText)
        .Field("_pointingHand", &AdventureVictoryView::_pointingHand);
}

AdventureVictoryPresenter::AdventureVictoryPresenter(
    Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
    std::shared_ptr<const AdventureSceneHooks> hooks, Tallowpine::SceneManagement::ShortTermMemory* memory,
    PlayerData* playerData, AdventureProgression* progression, StageLookup stages,
    std::function<Items::LootBag*()> lootBag,
    std::function<std::shared_ptr<Progression::WeaponMasteryRuntime>()> mastery)
    : BaseViewPresenter(scenePresenter, transform),
      _hooks(std::move(hooks)),
      _memory(memory),
      _playerData(playerData),
      _progression(progression),
      _stages(std::move(stages)),
      _lootBag(std::move(lootBag)),
      _mastery(std::move(mastery)) {}

void AdventureVictoryPresenter::AddViews() {
    // The hero as the battle began, for the level-up notice's before and after.
    if (_playerData) {
        const PlayerStat* stats = _playerData->Stat();
        _prevLevel = _playerData->CharacterExpHandler().CurrentLevel();
        _prevHp = stats ? stats->GetValue("Hp", 0.f) : 0.f;
        _prevDamage = stats ? stats->GetValue("Damage", 0.f) : 0.f;
        _prevStamina = stats ? stats->GetValue("StaminaCap", 0.f) : 0.f;
    }
    _view = AddView<AdventureVictoryView>(true);
    if (!_view) return;
    if (auto* b = _view->_replayBut.get()) KeepListener(b->onClick.AddListener([this] { OnReplay(); }));
    if (auto* b = _view->_exitBut.get()) KeepListener(b->onClick.AddListener([this] { OnBackToWorldMap(); }));
    if (auto* b = _view->_nextStageBut.get()) KeepListener(b->onClick.AddListener([this] { OnNextStage(); }));
}

void AdventureVictoryPresenter::OnWin(int starNumber, float battleTimeSecs) {
    _starNumber = starNumber;
    _battleTime = battleTimeSecs;
    if (_view) SetLabel(_view->_battleTimeText, Tallowpine::Localization::StringNumber::SecondsToMinuteText(static_cast<int>(battleTimeSecs)));
}

void AdventureVictoryPresenter::PreloadAds() {
    _showInterstitialAd = AdventureLosePresenter::InterstitialEligible(*_hooks, _progression);
}

void AdventureVictoryPresenter::OnShow() {
    _endStepDone = false;
    AdventureLosePresenter::SetSceneCanvasOverCamera(ScenePresenter(), true);
    // An interstitial watched to its end while the screen is open pays 5 gems.
    _interstitialWatched =
        _hooks->listenInterstitialCompleted(Tallowpine::UI::OwnedAction(weak_from_this(), [this] {
            _hooks->grantLoot(std::make_shared<CurrencyLoot>(Data::CurrencyType::Gem, kInterstitialGems));
        }));
    if (_view) {
        AdventureVictoryView::SetShown(_view->_nextStageBut, false);
        AdventureVictoryView::SetShown(_view->_replayBut, false);
        AdventureVictoryView::SetShown(_view->_exitBut, false);
    }
    auto* memory = _memory;
    const auto selection = memory ? memory->RetrieveMemory<MapSelectionMemory>() : nullptr;
    _currentLevelData = selection ? selection->LevelData : nullptr;
    if (_currentLevelData) {
        _nextDifficulty = _currentLevelData->Difficulty;
        _nextMapId = _currentLevelData->MapId;
        _nextStageId = _currentLevelData->StageId;
    }
    _canGoNextStage = true;
    if (_view && _playerData) {
        try {
            SetLabel(_view->_playerNameText, _playerData->PlayerName());
        } catch (const std::out_of_range&) {
            // A profile without a hero yet (a first run) has no name to show.
        }
    }
    if (_view)
        if (const auto mastery = _mastery ? _mastery() : nullptr) SetLabel(_view->_masteryNameText, GetLocalizedString(mastery->NameKey));
    ProcessStars();
    ProcessUnlockMap();
    ProcessLoots();
    ProcessExp();
    // A review asked for on this win takes the interstitial's place.
    if (_currentLevelData && _hooks->canShowReview(*_currentLevelData)) {
        _showInterstitialAd = false;
        _hooks->tryShowReview(*_currentLevelData);
    }
}

void AdventureVictoryPresenter::ProcessStars() {
    if (!_currentLevelData || !_progression) return;
    AdventureMapProgression* map = _progression->GetMapProgression(_currentLevelData->Difficulty, _currentLevelData->MapId);
    if (!map) return;
    for (auto& stage : map->StageProgressions)
        if (stage.StageId == _currentLevelData->StageId && stage.StarNumber < _starNumber) stage.StarNumber = _starNumber;
}

void AdventureVictoryPresenter::UnlockNext(Data::Difficulty difficulty, int mapId, int stageId) {
    if (!_stages || !_stages(difficulty, mapId, stageId)) {
        _canGoNextStage = false;
        return;
    }
    if (AdventureMapProgression* map = _progression->GetMapProgression(difficulty, mapId))
        for (const auto& stage : map->StageProgressions)
            if (stage.StageId == stageId && !stage.Usable) {
                _canGoNextStage = false;
                return;
            }
    if (AdventureMapProgression* map = _progression->GetMapProgression(difficulty, mapId); map && stageId >= 0 && stageId < map->TotalStage()) map->UnlockStage(stageId);
    _nextDifficulty = difficulty;
    _nextMapId = mapId;
    _nextStageId = stageId;
}

void AdventureVictoryPresenter::ProcessUnlockMap() {
    if (!_currentLevelData || !_progression) return;
    const AdventureLevelData& stage = *_currentLevelData;
    if (stage.StageId < LastStageId) return UnlockNext(stage.Difficulty, stage.MapId, stage.StageId + 1);
    if (stage.MapId < LastMapId) return UnlockNext(stage.Difficulty, stage.MapId + 1, 0);
    // The last stage of the last map: the next difficulty after the player's current one.
    const Data::Difficulty current = _progression->CurrentDifficulty;
    if (current >= Data::Difficulty::Master) {
        _canGoNextStage = false;
        return;
    }
    const auto next = static_cast<Data::Difficulty>(static_cast<int>(current) + 1);
    const auto& unlocked = _progression->UnlockedDifficulties();
    if (std::find(unlocked.begin(), unlocked.end(), next) == unlocked.end()) {
        _hooks->autoHideNotice(
            Tallowpine::Util::Format(
                GetLocalizedString("Noti_UnlockDifficulty"),
                GetLocalizedString("Dif_" + std::string(Tallowpine::Util::EnumName(next)))),
            6.f);
        _progression->UnlockDifficulty(next);
    }
    if (AdventureMapProgression* first = _progression->GetMapProgression(next, 0); first && first->TotalStage() > 0) first->UnlockStage(0);
    _nextDifficulty = next;
    _nextMapId = 0;
    _nextStageId = 0;
}

void AdventureVictoryPresenter::ProcessLoots() {
    Items::LootBag* bag = _lootBag ? _lootBag() : nullptr;
    // Once: a second showing of the screen finds the bag applied and grants nothing.
    if (bag && _playerData)
        bag->ApplyOnce(_playerData->CurrencyBag, _playerData->EquipmentBag, _playerData->RuneBag,
                       _playerData->MaterialBag);
    const float gold = bag ? std::ceil(bag->GetCurrency(Data::CurrencyType::Gold)) : 0.f;
    if (_view)
        SetLabel(_view->_goldText,
                 std::string(Tallowpine::Localization::StringNumber::IntToText(static_cast<int>(gold))));
}

void AdventureVictoryPresenter::ProcessExp() {
    Items::LootBag* bag = _lootBag ? _lootBag() : nullptr;
    const float playerExp = bag ? bag->PlayerExp() : 0.f;
    const float masteryExp = bag ? bag->MasteryExp() : 0.f;
    Tallowpine::EventSystem::Messenger::Broadcast<float, const std::string&>("gainExp", playerExp, std::string("Adventure"));
    bool levelUpShown = false;
    if (_playerData) {
        ExpHandler& exp = _playerData->CharacterExpHandler();
        const int levelBefore = exp.CurrentLevel();
        if (playerExp > 0.f) exp.Add(playerExp, true);
        if (_view) SetLabel(_view->_playerLevelText, GetLocalizedString("Level") + " " + std::to_string(exp.CurrentLevel()));
        if (exp.CurrentLevel() != levelBefore)
            levelUpShown = ShowLevelUp(_prevLevel, _prevHp, _prevDamage, _prevStamina);
    }
    if (const auto mastery = _mastery ? _mastery() : nullptr) {
        if (masteryExp > 0.f) mastery->AddExp(masteryExp);
        if (_view) SetLabel(_view->_masteryLevelText, GetLocalizedString("Level") + " " + std::to_string(mastery->CurrentLevel));
    }
    // With the level-up notice open, the screen goes on once it is closed.
    if (!levelUpShown) OnDoneTweeningExp();
}

bool AdventureVictoryPresenter::ShowLevelUp(int prevLevel, float prevHp, float prevDamage, float prevStamina) {
    Tallowpine::UI::BaseScenePresenter* scene = ScenePresenter();
    if (!scene || !_playerData) return false;
    if (scene->HasViewPresenter<CharacterLevelUpPresenter>()) return false;  // one notice at a time
    Host::GameObject* viewTemplate = Host::TemplateRegistry::Get(CharacterLevelUpPresenter::ViewTemplate).get();
    if (!viewTemplate) {
        Host::Log::Warning(std::string("Missing level-up view ") + CharacterLevelUpPresenter::ViewTemplate);
        return false;
    }
    Host::Transform& root = scene->AddViewDynamic(*viewTemplate);
    auto levelUp = std::make_shared<CharacterLevelUpPresenter>(
        *scene, root, *_playerData, _hooks->chargeSkillsUnlocked(prevLevel, _playerData->PlayerLevel()));
    levelUp->PrevHp = prevHp;
    levelUp->PrevDamage = prevDamage;
    levelUp->PrevStamina = prevStamina;
    levelUp->PrevLevel = prevLevel;
    scene->AddViewPresenter(levelUp);
    _levelUpClosed = levelUp->OnHiding.Subscribe([this] { OnDoneTweeningExp(); });
    levelUp->Show();
    return true;
}

void AdventureVictoryPresenter::OnDoneTweeningExp() {
    if (_endStepDone) return;
    _endStepDone = true;
    auto* memory = _memory;
    const auto selection = memory ? memory->RetrieveMemory<MapSelectionMemory>() : nullptr;
    if (selection && _view) {
        // Next shows wherever another stage follows; one not yet usable answers with the notice.
        AdventureVictoryView::SetShown(_view->_nextStageBut,
                                       _currentLevelData && HasNextAvailableStage(*_currentLevelData));
        AdventureVictoryView::SetShown(_view->_replayBut, true);
        AdventureVictoryView::SetShown(_view->_exitBut, true);
    } else if (!selection) {
        Host::Log::Error("Missing level memory when end game. Show only HomeButton");
        if (_view) AdventureVictoryView::SetShown(_view->_exitBut, true);
    }
    if (selection) {
        if (selection->AutoNextRound) WatchAuto(AutoNextDelay, true, CancelToken()).Forget();
        if (selection->AutoRepeatRound) WatchAuto(AutoRepeatDelay, false, CancelToken()).Forget();
    }
    ActOnUnlockedGameMode();
    if (_currentLevelData)
        Tallowpine::EventSystem::Messenger::Broadcast<const AdventureLevelData*>("AdventureWinAdsSpot", _currentLevelData);
}

void AdventureVictoryPresenter::ActOnUnlockedGameMode() {
    auto* memory = _memory;
    const auto unlocked = memory ? memory->RetrieveMemory<UnlockGameModeMemory>() : nullptr;
    if (!unlocked) return;
    memory->Forget<UnlockGameModeMemory>();
    const AdventureSceneHooks& hooks = *_hooks;
    const auto notice = [&](const char* key, float seconds) {
        hooks.autoHideNotice(GetLocalizedString(key), seconds);
    };
    const auto ok = [&](const char* key) { hooks.okNotice(GetLocalizedString(key)); };
    switch (unlocked->GameModeId()) {
        case GameMode::TowerOfLust: ok("Noti_UnlockTower"); break;
        case GameMode::Arena: ok("Noti_UnlockArena"); break;
        case GameMode::Workshop:
            notice("Noti_UnlockCrafting", 10.f);
            _canGoNextStage = false;
            if (_view) {
                AdventureVictoryView::SetShown(_view->_nextStageBut, false);
                AdventureVictoryView::SetShown(_view->_replayBut, false);
                AdventureVictoryView::SetShown(_view->_exitBut, true);
                if (auto* hand = _view->_pointingHand.get()) hand->SetActive(true);
                if (auto* b = _view->_exitBut.get()) {
                    b->onClick.RemoveAllListeners();
                    KeepListener(b->onClick.AddListener(
                        [hooks = _hooks] { hooks->menu.goToMenu(AdventureMenuRoad::Crafting); }));
                }
            }
            break;
        case GameMode::Heroes: notice("Noti_UnlockWitch", 3.f); break;
        case GameMode::Fighter: notice("Noti_UnlockFighter", 3.f); break;
        case GameMode::RaidMode: notice("Noti_UnlockRaidMode", 3.f); break;
        default: break;
    }
}

Host::Task<void> AdventureVictoryPresenter::WatchAuto(float delay, bool next, Host::CancellationToken token) {
    float remaining = delay;
    while (remaining >= 0.f) {
        co_await Host::NextFrame();
        if (token.IsCancellationRequested()) {
            Host::Log::Info("The automatic round was cancelled: the victory screen hid");
            co_return;
        }
        remaining -= Host::Time::deltaTime();
    }
    if (next) {
        if (!_canGoNextStage) co_return;
        OnNextStage();
        _hooks->playStageDetailAuto(true);
    } else {
        OnReplay();
        _hooks->playStageDetailAuto(false);
    }
}

bool AdventureVictoryPresenter::HasNextAvailableStage(const AdventureLevelData& stage) const {
    // Below the last difficulty another stage always follows, in this difficulty or the next.
    if (stage.Difficulty < Data::Difficulty::Master) return true;
    const bool nextMap = stage.StageId >= LastStageId;
    return _stages && _stages(stage.Difficulty, nextMap ? stage.MapId + 1 : stage.MapId,
                              nextMap ? 0 : stage.StageId + 1);
}

void AdventureVictoryPresenter::OnReplay() {
    AdventureLosePresenter::CheckShowAdsInterstitial(*_hooks, _showInterstitialAd, "AdventureVictory");
    if (_currentLevelData)
        _hooks->showStageDetail(_currentLevelData->Difficulty, _currentLevelData->MapId,
                                _currentLevelData->StageId);
}

void AdventureVictoryPresenter::OnNextStage() {
    if (!_canGoNextStage) {
        _hooks->okNotice(
            "Stage is under development. You can replay or go back to world map. Thank you for playing!");
        return;
    }
    AdventureLosePresenter::CheckShowAdsInterstitial(*_hooks, _showInterstitialAd, "AdventureVictory");
    _hooks->showStageDetail(_nextDifficulty, _nextMapId, _nextStageId);
}

void AdventureVictoryPresenter::OnBackToWorldMap() {
    AdventureLosePresenter::CheckShowAdsInterstitial(*_hooks, _showInterstitialAd, "AdventureVictory");
    Tallowpine::EventSystem::Messenger::Broadcast("backadtoworld");
    _hooks->menu.goToMenu(AdventureMenuRoad::WorldMap);
}

void AdventureVictoryPresenter::OnHide() {
    _interstitialWatched = {};
    _hooks->saveGame();
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::AdventureVictoryView, Tallowpine::UI::BaseView);
