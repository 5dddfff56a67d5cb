/*
 * Runs the screen that follows a won adventure stage: it records the stars, opens the next stage,
 * pays out the loot bag and fills the hero's and the mastery's experience bars. The view holds the
 * scene handles and the star lights, while the presenter keeps the state and reaches other systems
 * through injected pointers, functions and hooks. AddViews has to run first, and OnWin must store
 * the star count before OnShow reads it. OnShow hides the buttons and starts both fills; once both
 * report done, OnDoneTweeningExp brings the buttons back and starts the automatic rounds.
 */
#include "game/features/scenes/AdventureVictoryScreen.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/events/Messenger.h"
#include "framework/localization/StringNumber.h"
#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/DialogEvent.h"
#include "framework/util/TextFormat.h"
#include "game/battle/actors/stats/ExpBar.h"
#include "game/core/GameModeManager.h"
#include "game/core/LootBag.h"
#include "game/core/MapSelectionMemory.h"
#include "game/features/items/LootKinds.h"
#include "game/features/menus/adventure/VictoryRewardOffers.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/progression/ChargeMastery.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/scenes/AdventureDefeatScreen.h"
#include "game/features/scenes/AdventureScreens.h"
#include "game/features/scenes/CharacterLevelUpScreen.h"
#include "game/features/scenes/TutorialResultScreen.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/time/Time.h"
#include "host/tween/Tween.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Stages {

namespace {
// An unset or dead handle makes this a no-op, so callers pass labels straight through without
// checking that the scene has them.
void SetLabel(const Host::Handle<Host::UI::TextLabel>& label, const std::string& text) {
    if (auto* l = label.get()) l->SetText(text);
}
// "Level 7", with the localized word.
std::string LevelText(const std::string& word, int level) {
    return word + " " + std::to_string(level);
}
void SetActive(const Host::Handle<Host::GameObject>& object, bool active) {
    if (auto* o = object.get()) o->SetActive(active);
}
// A missing button yields an empty handle, so the offer buttons built from it keep their places in
// the list even when the scene lacks one.
Host::Handle<Host::GameObject> ObjectOf(const Host::Handle<Host::UI::Button>& button) {
    auto* b = button.get();
    return b ? Host::Handle<Host::GameObject>(&b->gameObject()) : Host::Handle<Host::GameObject>();
}
template <class View>
View* ChildView(const Host::Handle<Host::Transform>& parent, int index) {
    const Host::Transform* root = parent.get();
    if (!root || index < 0 || index >= root->childCount()) return nullptr;
    return root->GetChild(index).gameObject().GetComponent<View>();
}
int ChildCount(const Host::Handle<Host::Transform>& parent) {
    const Host::Transform* root = parent.get();
    return root ? root->childCount() : 0;
}
}  // namespace

void AdventureVictoryView::SetShown(const Host::Handle<Host::UI::Button>& button, bool shown) {
    if (auto* b = button.get()) b->gameObject().SetActive(shown);
}
// Reads the button's own active flag: a shown button under an inactive parent still counts as
// shown, unlike the activeInHierarchy test in FillExp.
bool AdventureVictoryView::IsShown(const Host::Handle<Host::UI::Button>& button) {
    const auto* b = button.get();
    return b && b->gameObject().activeSelf();
}
// The strings are the keys the fields are registered under. Renaming a member does not change its
// key, so the two have to be kept in step by hand.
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
        .Field("_pointingHand", &AdventureVictoryView::_pointingHand)
        .Field("_xPlayerExpBut", &AdventureVictoryView::_xPlayerExpBut)
        .Field("_xMasterExpBut", &AdventureVictoryView::_xMasterExpBut)
        .Field("_xGoldBut", &AdventureVictoryView::_xGoldBut)
        .Field("_freeItemBut", &AdventureVictoryView::_freeItemBut)
        .Field("_xPlayerExpText", &AdventureVictoryView::_xPlayerExpText)
        .Field("_xMasterExpText", &AdventureVictoryView::_xMasterExpText)
        .Field("_xGoldText", &AdventureVictoryView::_xGoldText)
        .Field("_playerExpBar", &AdventureVictoryView::_playerExpBar)
        .Field("_masteryExpBar", &AdventureVictoryView::_masteryExpBar)
        .Field("_playerLevelUp", &AdventureVictoryView::_playerLevelUp)
        .Field("_masteryLevelUp", &AdventureVictoryView::_masteryLevelUp)
        .Field("_starImages", &AdventureVictoryView::_starImages)
        .Field("_missionLines", &AdventureVictoryView::_missionLines);
}

// The order follows the members of VictoryOfferButtons, since this is a positional initializer:
// four objects first, then the three multiplier labels. The free item has no label here.
VictoryOfferButtons AdventureVictoryView::OfferButtons() const {
    return {ObjectOf(_xPlayerExpBut), ObjectOf(_xMasterExpBut), ObjectOf(_xGoldBut), ObjectOf(_freeItemBut),
            _xPlayerExpText,          _xMasterExpText,          _xGoldText};
}

ResultStarView* AdventureVictoryView::Star(int index) const {
    return ChildView<ResultStarView>(_starImages, index);
}
ResultMissionView* AdventureVictoryView::Mission(int index) const {
    return ChildView<ResultMissionView>(_missionLines, index);
}

// Dims every star and mission first, so a repeated call starts from a dark row, then lights them
// one by one through delayed calls. Mission lines wait until the stars' turns are over: with 2
// stars, the stars light at 0 and 1 intervals and the missions at 2 and 3.
void AdventureVictoryView::LightStars(int stars) {
    for (int i = 0; i < ChildCount(_starImages); ++i)
        if (ResultStarView* star = Star(i)) star->Dim();
    for (int i = 0; i < ChildCount(_missionLines); ++i)
        if (ResultMissionView* mission = Mission(i)) mission->Dim();
    const float step = AdventureVictoryPresenter::StarInterval;
    // Bound to the view: a screen gone before its last light lights no more.
    for (int i = 0; i < std::min(stars, ChildCount(_starImages)); ++i)
        Host::Tweens::DelayedCall(step * static_cast<float>(i), [this, i] {
            if (ResultStarView* star = Star(i)) star->Light();
        }).SetTarget(gameObject());
    for (int i = 0; i < std::min(stars, ChildCount(_missionLines)); ++i)
        Host::Tweens::DelayedCall(step * static_cast<float>(stars + i), [this, i] {
            if (ResultMissionView* mission = Mission(i)) mission->Light();
        }).SetTarget(gameObject());
}

// Counts what is alight now, not what was won: while the delayed calls of LightStars are still
// pending, the result is below the star number passed in.
int AdventureVictoryView::LitStars() const {
    int lit = 0;
    for (int i = 0; i < ChildCount(_starImages); ++i)
        if (const ResultStarView* star = Star(i); star && star->IsLit()) ++lit;
    return lit;
}

int AdventureVictoryView::LitMissions() const {
    int lit = 0;
    for (int i = 0; i < ChildCount(_missionLines); ++i)
        if (const ResultMissionView* mission = Mission(i); mission && mission->IsLit()) ++lit;
    return lit;
}

// The hooks are dereferenced without a test throughout, so they must not be null. Memory, player
// data and progression may be null, and the steps that need them are then skipped. The loot bag
// and the mastery come as functions, asked anew at each use, so the presenter sees the current
// ones rather than those present at construction.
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
      _mastery(std::move(mastery)) {
    // The charge skills the hero's levels open in this scene, for the level-up notice.
    _chargeSkillUnlocks = Tallowpine::EventSystem::Subscription(
        "unlchski",
        Host::Callback<Progression::ChargeSkillRuntime*>::Lambda(
            this, 0,
            [this](Progression::ChargeSkillRuntime* skill) {
                if (!skill) return;
                // Compared by address, so a skill announced twice is listed once in the notice.
                for (const auto& known : _unlockedChargeSkills)
                    if (known.get() == skill) return;
                // Not owned: the hub's charge-mastery database keeps its skills beyond the scene.
                _unlockedChargeSkills.emplace_back(std::shared_ptr<void>(), skill);
            }),
        true);
}

// Takes the hero's values before anything is paid out, then creates the view and wires its
// buttons. Without a view it stops early and leaves the offers unset, which is why later methods
// test both.
void AdventureVictoryPresenter::AddViews() {
    // The hero as the battle began, for the level-up notice's before and after.
    if (_playerData) {
        const PlayerStat* stats = _playerData->Stat();
        _prevLevel = _playerData->CharacterExpHandler().CurrentLevel();
        // A profile without stats counts as zero in all three values.
        _prevHp = stats ? stats->GetValue("Hp", 0.f) : 0.f;
        _prevDamage = stats ? stats->GetValue("Damage", 0.f) : 0.f;
        _prevStamina = stats ? stats->GetValue("StaminaCap", 0.f) : 0.f;
    }
    _view = AddView<AdventureVictoryView>(true);
    if (!_view) return;
    if (auto* b = _view->_replayBut.get()) KeepListener(b->onClick.AddListener([this] { OnReplay(); }));
    if (auto* b = _view->_exitBut.get()) KeepListener(b->onClick.AddListener([this] { OnBackToWorldMap(); }));
    if (auto* b = _view->_nextStageBut.get()) KeepListener(b->onClick.AddListener([this] { OnNextStage(); }));
    // The hook may return null, in which case BindOffers hides the offer buttons. BindOffers also
    // reads the view, so it has to follow the view test above.
    _offers = _hooks->makeRewardOffers();
    BindOffers();
}

// Connects the offers in both directions: button clicks go to the offers object, and its gold,
// loot and fill requests come back to the screen. It expects the view to exist.
void AdventureVictoryPresenter::BindOffers() {
    const auto bind = [this](const Host::Handle<Host::UI::Button>& button,
                             void (VictoryRewardOffers::*offer)()) {
        if (auto* b = button.get())
            KeepListener(b->onClick.AddListener([this, offer] {
                // The offers are tested at click time, since the listeners are added before it is
                // known here whether there are any. The get() is needed because ->* works on the
                // raw pointer, not on the smart one.
                if (_offers) (_offers.get()->*offer)();
            }));
    };
    bind(_view->_xPlayerExpBut, &VictoryRewardOffers::OnXPlayerExp);
    bind(_view->_xMasterExpBut, &VictoryRewardOffers::OnXMasteryExp);
    bind(_view->_xGoldBut, &VictoryRewardOffers::OnXGoldCallback);
    bind(_view->_freeItemBut, &VictoryRewardOffers::OnGetFreeItem);
    if (!_offers) {
        // Without ads there is nothing to offer.
        for (const auto* button :
             {&_view->_xPlayerExpBut, &_view->_xMasterExpBut, &_view->_xGoldBut, &_view->_freeItemBut})
            AdventureVictoryView::SetShown(*button, false);
        return;
    }
    _goldShown = _offers->OnGoldText.Subscribe([this](int gold) {
        if (_view)
            SetLabel(_view->_goldText, std::string(Tallowpine::Localization::StringNumber::IntToText(gold)));
    });
    _lootShown = _offers->OnLootGranted.Subscribe(
        [hooks = _hooks](const LootPtr& loot) { hooks->queueRewardPopup(loot); });
    // Extra experience runs through the same FillExp as the stage's own. The level is read before
    // the fill starts, as a fill without an active bar adds everything at once. The notice still
    // compares with the values from the battle's start, not from before this offer.
    _offers->FillPlayerExp = [this](float extra) {
        const std::shared_ptr<ExpHandler> exp = PlayerExp();
        const int before = exp ? exp->CurrentLevel() : 0;
        FillExp(_view->_playerExpBar, exp, extra, _view->_playerLevelText, [this, before] {
            const std::shared_ptr<ExpHandler> after = PlayerExp();
            if (after && after->CurrentLevel() != before)
                ShowLevelUp(_prevLevel, _prevHp, _prevDamage, _prevStamina);
        });
    };
    _offers->FillMasteryExp = [this](float extra) {
        // The empty callback is allowed, as FillExp tests it; a mastery level gained here opens no
        // notice.
        FillExp(_view->_masteryExpBar, MasteryExp(), extra, _view->_masteryLevelText, {});
    };
}

// Stores the result even without a view, because ProcessStars needs the star number later. The
// time is cut to whole seconds for the label, so 75.9 is shown as 75 seconds' worth of minutes
// text.
void AdventureVictoryPresenter::OnWin(int starNumber, float battleTimeSecs) {
    _starNumber = starNumber;
    _battleTime = battleTimeSecs;
    if (!_view) return;
    SetLabel(_view->_battleTimeText,
             Tallowpine::Localization::StringNumber::SecondsToMinuteText(static_cast<int>(battleTimeSecs)));
    _view->LightStars(starNumber);
}

void AdventureVictoryPresenter::PreloadAds() {
    // Cleared before the early return, so a value from an earlier win cannot remain when there are
    // no offers.
    _showInterstitialAd = false;
    if (!_offers || !_view) return;
    const bool atMaxLevel = _playerData && _playerData->CharacterExpHandler().IsMaxLevel();
    _offers->PreloadAds(_view->OfferButtons(), _hooks->hasPurchased(), atMaxLevel,
                        GetLocalizedString("Gold"));
    _showInterstitialAd = _offers->ShowInterstitialAd();
}

// Order matters here. The guard is reset and the buttons are hidden before ProcessExp, because
// with nothing to animate that call reaches the end step before it returns, and a later hide would
// take the buttons away again.
void AdventureVictoryPresenter::OnShow() {
    _endStepDone = false;
    AdventureLosePresenter::SetSceneCanvasOverCamera(ScenePresenter(), true);
    if (_view) {
        AdventureVictoryView::SetShown(_view->_nextStageBut, false);
        AdventureVictoryView::SetShown(_view->_replayBut, false);
        AdventureVictoryView::SetShown(_view->_exitBut, false);
    }
    auto* memory = _memory;
    const auto selection = memory ? memory->RetrieveMemory<MapSelectionMemory>() : nullptr;
    _currentLevelData = selection ? selection->Level() : nullptr;
    // The next stage starts out as the one just played. UnlockNext moves these three on only when
    // the following stage qualifies.
    if (_currentLevelData) {
        _nextDifficulty = _currentLevelData->Difficulty;
        _nextMapId = _currentLevelData->MapId;
        _nextStageId = _currentLevelData->StageId;
    }
    // Assumed true until ProcessUnlockMap finds a reason against it, so it must be set before that
    // call.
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
        if (_offers) _offers->SkipInterstitial();
        _hooks->tryShowReview(*_currentLevelData);
    }
    // The offers pay on what the stage gave once its drops were pulled in.
    if (_offers) {
        Items::LootBag* bag = _lootBag ? _lootBag() : nullptr;
        // Rounded up in the same way as the gold label in ProcessLoots, so 12.3 gold is 13 in both
        // and the offers start from the number the player sees.
        _offers->Shown(
            {.PlayerExp = bag ? bag->PlayerExp() : 0.f,
             .MasteryExp = bag ? bag->MasteryExp() : 0.f,
             .Gold = bag ? static_cast<int>(std::ceil(bag->GetCurrency(Data::CurrencyType::Gold))) : 0});
    }
}

// Keeps the best result only. A stored 2 becomes 3 after a three-star win, while a stored 3 stays
// after a one-star win. The loop takes the stages by reference, so the write lands in the
// progression itself.
void AdventureVictoryPresenter::ProcessStars() {
    if (!_currentLevelData || !_progression) return;
    AdventureMapProgression* map = _progression->GetMapProgression(_currentLevelData->Difficulty, _currentLevelData->MapId);
    if (!map) return;
    for (auto& stage : map->StageProgressions)
        if (stage.StageId == _currentLevelData->StageId && stage.StarNumber < _starNumber) stage.StarNumber = _starNumber;
}

// Makes the given stage the target of the next button, or clears _canGoNextStage when it has no
// data or is listed as not usable. In both refusals the target stays as it was. The progression is
// used untested, as ProcessUnlockMap has already checked it.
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
    // The stage id is checked against the map's size before UnlockStage. A missing map or an id
    // out of range skips the unlock, yet the target below is still set.
    if (AdventureMapProgression* map = _progression->GetMapProgression(difficulty, mapId); map && stageId >= 0 && stageId < map->TotalStage()) map->UnlockStage(stageId);
    _nextDifficulty = difficulty;
    _nextMapId = mapId;
    _nextStageId = stageId;
}

// Picks the follower in three steps: next stage, first stage of the next map, first stage of the
// next difficulty. For map 1, stage 3 leads to map 1, stage 4; if 3 were LastStageId, it would
// lead to map 2, stage 0.
void AdventureVictoryPresenter::ProcessUnlockMap() {
    if (!_currentLevelData || !_progression) return;
    const AdventureLevelData& stage = *_currentLevelData;
    if (stage.StageId < LastStageId) return UnlockNext(stage.Difficulty, stage.MapId, stage.StageId + 1);
    if (stage.MapId < LastMapId) return UnlockNext(stage.Difficulty, stage.MapId + 1, 0);
    // The last stage of the last map: the next difficulty after the player's current one.
    const Data::Difficulty current = _progression->CurrentDifficulty;
    // The top difficulty has no successor, so the cast below never steps past Master.
    if (current >= Data::Difficulty::Master) {
        _canGoNextStage = false;
        return;
    }
    const auto next = static_cast<Data::Difficulty>(static_cast<int>(current) + 1);
    const auto& unlocked = _progression->UnlockedDifficulties();
    // The notice appears only when the difficulty is newly opened; winning the last stage again
    // finds it in the list and stays quiet.
    if (std::find(unlocked.begin(), unlocked.end(), next) == unlocked.end()) {
        _hooks->autoHideNotice(
            Tallowpine::Util::Format(
                GetLocalizedString("Noti_UnlockDifficulty"),
                GetLocalizedString("Dif_" + std::string(Tallowpine::Util::EnumName(next)))),
            6.f);
        _progression->UnlockDifficulty(next);
    }
    // Runs even if the difficulty was open already. The size test keeps an empty map from being
    // asked for a stage 0 it does not have.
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
    // Rounded up, so any fraction of gold shows as a full coin; without a bag the label reads
    // zero.
    const float gold = bag ? std::ceil(bag->GetCurrency(Data::CurrencyType::Gold)) : 0.f;
    if (_view)
        SetLabel(_view->_goldText,
                 std::string(Tallowpine::Localization::StringNumber::IntToText(static_cast<int>(gold))));
}

std::shared_ptr<ExpHandler> AdventureVictoryPresenter::PlayerExp() {
    if (!_playerData) return nullptr;
    // Not owned: the profile keeps its counters; the screen's own life bounds the bar's hold.
    return std::shared_ptr<ExpHandler>(shared_from_this(), &_playerData->CharacterExpHandler());
}

std::shared_ptr<ExpHandler> AdventureVictoryPresenter::MasteryExp() {
    const auto mastery = _mastery ? _mastery() : nullptr;
    return mastery ? mastery->SharedExpHandler() : nullptr;
}

// Adds experience to a counter by one of two routes. With an active bar and a positive gain,
// FillBar gets the counter and the amount, and done runs when the bar finishes. Otherwise the gain
// is added directly and done runs before this method returns, so callers must have their state
// ready beforehand.
void AdventureVictoryPresenter::FillExp(const Host::Handle<ExpBar>& bar,
                                        const std::shared_ptr<ExpHandler>& handler, float gained,
                                        const Host::Handle<Host::UI::TextLabel>& levelText,
                                        std::function<void()> done) {
    // The hero's mastery copies its counter into the fields the save reads.
    const auto refresh = [this] {
        if (const auto mastery = _mastery ? _mastery() : nullptr) mastery->RefreshExpFields();
    };
    ExpBar* filling = bar.get();
    // A null counter or a gain of zero also ends here and still calls done. ProcessExp depends on
    // that: a fill that never reported would keep the end step, and with it the buttons, from
    // coming.
    if (!handler || gained <= 0.f || !filling || !filling->gameObject().activeInHierarchy()) {
        if (handler && gained > 0.f) handler->Add(gained, true);
        // Comes after the gain is added, since it copies the counter's values; done comes later
        // still, so it finds the copied fields up to date.
        refresh();
        if (handler) SetLabel(levelText, LevelText(GetLocalizedString("Level"), handler->CurrentLevel()));
        if (done) done();
        return;
    }
    filling->FillBar(
        handler, gained,
        [levelText, word = GetLocalizedString("Level"), weak = std::weak_ptr<ExpHandler>(handler)](float) {
            if (const auto counter = weak.lock())
                SetLabel(levelText, LevelText(word, counter->CurrentLevel()));
        },
        [refresh, done = std::move(done)] {
            refresh();
            if (done) done();
        },
        ExpFillSeconds);
}

// Shows the state before the gain, subscribes to level changes and only then starts the two fills.
// Each fill sets its own flag and the later one triggers the end step. Without a view both take
// the direct route, so the experience is still granted.
void AdventureVictoryPresenter::ProcessExp() {
    Items::LootBag* bag = _lootBag ? _lootBag() : nullptr;
    const float playerExp = bag ? bag->PlayerExp() : 0.f;
    const float masteryExp = bag ? bag->MasteryExp() : 0.f;
    const std::shared_ptr<ExpHandler> player = PlayerExp();
    const std::shared_ptr<ExpHandler> mastery = MasteryExp();
    // Reset before either fill starts; a flag left over from an earlier showing would let the
    // first fill to finish trigger the end step alone.
    _donePlayerExpTweening = _doneMasteryExpTweening = _showCharacterLevelUp = false;
    if (_view) {
        if (player) {
            if (ExpBar* b = _view->_playerExpBar.get()) b->SetProgress(player->CurrentLevelProgress());
            SetLabel(_view->_playerLevelText, LevelText(GetLocalizedString("Level"), player->CurrentLevel()));
        }
        if (mastery) {
            if (ExpBar* b = _view->_masteryExpBar.get()) b->SetProgress(mastery->CurrentLevelProgress());
            SetLabel(_view->_masteryLevelText,
                     LevelText(GetLocalizedString("Level"), mastery->CurrentLevel()));
        }
        // The badges go off before the subscriptions are made, so what lights them is a level
        // change from the fills or from a later offer.
        SetActive(_view->_playerLevelUp, false);
        SetActive(_view->_masteryLevelUp, false);
        if (player)
            _playerLevelChanged = player->OnLevelChanged.Subscribe(
                [this](int, int) { SetActive(_view->_playerLevelUp, true); });
        if (mastery)
            _masteryLevelChanged = mastery->OnLevelChanged.Subscribe(
                [this](int, int) { SetActive(_view->_masteryLevelUp, true); });
    }
    Tallowpine::EventSystem::Messenger::Broadcast<float, const std::string&>("gainExp", playerExp,
                                                                             std::string("Adventure"));
    // Read before the fill, because the direct route changes the level inside the call. From level
    // 4, a gain that reaches 5 makes the two differ and asks for the notice; a gain that stays
    // within 4 does not.
    const int levelBefore = player ? player->CurrentLevel() : 0;
    const auto bothDone = [this] {
        if (_donePlayerExpTweening && _doneMasteryExpTweening) OnDoneTweeningExp();
    };
    FillExp(_view ? _view->_playerExpBar : Host::Handle<ExpBar>(), player, playerExp,
            _view ? _view->_playerLevelText : Host::Handle<Host::UI::TextLabel>(),
            [this, levelBefore, bothDone] {
                const std::shared_ptr<ExpHandler> after = PlayerExp();
                // Must be set before bothDone, as the end step reads it to decide on the notice.
                _showCharacterLevelUp = after && after->CurrentLevel() != levelBefore;
                _donePlayerExpTweening = true;
                bothDone();
            });
    FillExp(_view ? _view->_masteryExpBar : Host::Handle<ExpBar>(), mastery, masteryExp,
            _view ? _view->_masteryLevelText : Host::Handle<Host::UI::TextLabel>(), [this, bothDone] {
                _doneMasteryExpTweening = true;
                bothDone();
            });
}

// Builds the notice from its template at run time and returns false if it cannot be shown. The
// earlier values come in as arguments, while the presenter takes the current ones from the player
// data it is given.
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
    auto levelUp =
        std::make_shared<CharacterLevelUpPresenter>(*scene, root, *_playerData, _unlockedChargeSkills);
    // Filled in before Show, so the earlier values are in place when the notice opens.
    levelUp->PrevHp = prevHp;
    levelUp->PrevDamage = prevDamage;
    levelUp->PrevStamina = prevStamina;
    levelUp->PrevLevel = prevLevel;
    scene->AddViewPresenter(levelUp);
    levelUp->Show();
    return true;
}

// The end step, run once for each showing: both fills report here, and OnShow lifts the guard
// again. Buttons come first, then the automatic rounds, the level-up notice and the game mode
// notice.
void AdventureVictoryPresenter::OnDoneTweeningExp() {
    if (_endStepDone) return;
    _endStepDone = true;
    auto* memory = _memory;
    const auto selection = memory ? memory->RetrieveMemory<MapSelectionMemory>() : nullptr;
    // Without a stored map selection only exit is offered.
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
        // Forget lets the wait run on its own, so the steps below do not wait for it. The token
        // ends it when the screen hides.
        if (selection->AutoNextRound) WatchAuto(AutoNextDelay, true, CancelToken()).Forget();
        if (selection->AutoRepeatRound) WatchAuto(AutoRepeatDelay, false, CancelToken()).Forget();
    }
    if (_showCharacterLevelUp) ShowLevelUp(_prevLevel, _prevHp, _prevDamage, _prevStamina);
    // Has to follow the button block above: the Workshop case hides next and replay, and showing
    // the buttons afterwards would undo that.
    ActOnUnlockedGameMode();
    if (_currentLevelData)
        Tallowpine::EventSystem::Messenger::Broadcast<const AdventureLevelData*>("AdventureWinAdsSpot",
                                                                                 _currentLevelData.get());
}

void AdventureVictoryPresenter::ActOnUnlockedGameMode() {
    auto* memory = _memory;
    const auto unlocked = memory ? memory->RetrieveMemory<UnlockGameModeMemory>() : nullptr;
    if (!unlocked) return;
    // Dropped at once, so the same unlock is not announced again on the next win.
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
            // Besides the button, this stops an automatic next round already counting down, since
            // WatchAuto reads the flag only after its delay.
            _canGoNextStage = false;
            if (_view) {
                AdventureVictoryView::SetShown(_view->_nextStageBut, false);
                AdventureVictoryView::SetShown(_view->_replayBut, false);
                AdventureVictoryView::SetShown(_view->_exitBut, true);
                if (auto* hand = _view->_pointingHand.get()) hand->SetActive(true);
                if (auto* b = _view->_exitBut.get()) {
                    // Exit now leads to crafting alone. With the earlier listeners left in place,
                    // a click would also run OnBackToWorldMap and ask for the world map.
                    b->onClick.RemoveAllListeners();
                    KeepListener(b->onClick.AddListener(
                        [hooks = _hooks] { hooks->menu.goToMenu(AdventureMenuRoad::Crafting); }));
                }
            }
            break;
        case GameMode::Heroes:
            notice("Noti_UnlockWitch", 3.f);
            hooks.showHeroStorePopup(Data::CharacterType::Witch);
            break;
        case GameMode::Fighter:
            notice("Noti_UnlockFighter", 3.f);
            hooks.showHeroStorePopup(Data::CharacterType::Fighter);
            break;
        case GameMode::RaidMode: notice("Noti_UnlockRaidMode", 3.f); break;
        default: break;
    }
}

// Counts the delay down by frame time, then acts as if the button had been pressed. The loop runs
// while the remainder is zero or more: a delay of 1 with frames of 0.25 reaches 0 after four
// frames and ends on the fifth.
Host::Task<void> AdventureVictoryPresenter::WatchAuto(float delay, bool next, Host::CancellationToken token) {
    float remaining = delay;
    while (remaining >= 0.f) {
        co_await Host::NextFrame();
        // Tested right after each resume, before any member is used, so a hidden screen opens no
        // stage detail.
        if (token.IsCancellationRequested()) {
            Host::Log::Info("The automatic round was cancelled: the victory screen hid");
            co_return;
        }
        remaining -= Host::Time::deltaTime();
    }
    if (next) {
        // Leaves quietly, whereas OnNextStage would raise its notice with nobody having clicked.
        if (!_canGoNextStage) co_return;
        OnNextStage();
        // Comes second because it acts on the stage detail that OnNextStage has just asked for.
        _hooks->playStageDetailAuto(true);
    } else {
        OnReplay();
        _hooks->playStageDetailAuto(false);
    }
}

// Decides only whether the next button is visible; _canGoNextStage decides what a click does. On
// Master the stage lookup answers: the last stage of map 2 asks for map 3, stage 0, and without a
// lookup the answer is no.
bool AdventureVictoryPresenter::HasNextAvailableStage(const AdventureLevelData& stage) const {
    // Below the last difficulty another stage always follows, in this difficulty or the next.
    if (stage.Difficulty < Data::Difficulty::Master) return true;
    const bool nextMap = stage.StageId >= LastStageId;
    return _stages && _stages(stage.Difficulty, nextMap ? stage.MapId + 1 : stage.MapId,
                              nextMap ? 0 : stage.StageId + 1);
}

// The interstitial check comes before the stage detail is opened. Without level data that check is
// all that happens.
void AdventureVictoryPresenter::OnReplay() {
    if (_offers) _offers->CheckShowAdsInterstitial();
    if (_currentLevelData)
        _hooks->showStageDetail(_currentLevelData->Difficulty, _currentLevelData->MapId,
                                _currentLevelData->StageId);
}

void AdventureVictoryPresenter::OnNextStage() {
    // Returns before the interstitial check, so a player who cannot go on gets the notice without
    // an ad.
    if (!_canGoNextStage) {
        _hooks->okNotice(
            "Stage is under development. You can replay or go back to world map. Thank you for playing!");
        return;
    }
    if (_offers) _offers->CheckShowAdsInterstitial();
    _hooks->showStageDetail(_nextDifficulty, _nextMapId, _nextStageId);
}

void AdventureVictoryPresenter::OnBackToWorldMap() {
    if (_offers) _offers->CheckShowAdsInterstitial();
    Tallowpine::EventSystem::Messenger::Broadcast("backadtoworld");
    _hooks->menu.goToMenu(AdventureMenuRoad::WorldMap);
}

// Tells the offers first and saves last. The empty subscriptions take the place of the
// level-change ones, and ProcessExp subscribes anew at the next showing.
void AdventureVictoryPresenter::OnHide() {
    if (_offers) _offers->Hidden();
    _playerLevelChanged = {};
    _masteryLevelChanged = {};
    _hooks->saveGame();
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::AdventureVictoryView, Tallowpine::UI::BaseView);
