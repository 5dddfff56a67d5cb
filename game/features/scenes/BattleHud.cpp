/*
 * Drives the battle HUD through three pairs of view and presenter: the hero's bar with its charge
 * nodes, the timer with stage, wave and pause, and the boss or elite health bar. The presenters
 * read the game state and the views write it to widgets held by handles, where a missing widget is
 * skipped. AddViews has to run first, since it fills the view pointers that the other presenter
 * methods test. OnShow and OnHide bracket the hero bar's subscriptions, while OnExecute eases the
 * hero's bars and follows the watched monster until it dies.
 */
#include "game/features/scenes/BattleHud.h"

#include <cmath>

#include "framework/events/Messenger.h"
#include "framework/localization/StringNumber.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/scenes/BaseSceneManager.h"
#include "framework/util/TextFormat.h"
#include "framework/util/TransformExtension.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/weapons/ChargeMeterController.h"
#include "game/core/MapSelectionMemory.h"
#include "game/core/ServiceLocator.h"
#include "game/core/engines/IHealth.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "game/features/scenes/PauseDialogs.h"
#include "game/features/scenes/SceneFields.h"
#include "host/app/Application.h"
#include "host/audio/Audio.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/input/Input.h"
#include "host/skeleton/AnimationState.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/time/Time.h"

namespace Framework::Stages {

namespace {
// Tint of an unlit charge node: it multiplies the icon down to half brightness and keeps it
// opaque, and white brings the icon back unchanged.
const Host::Color kChargeNodeGrey{0.5f, 0.5f, 0.5f, 1.f};

// Gives null for an index outside the list as well as for an empty handle, so callers need one
// test for both. A hero with more charge skills than the view has nodes simply leaves the extra
// ones undrawn.
template <class T> T* HudElementAt(const std::vector<Host::Handle<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].get() : nullptr;
}
void SetHudLabel(const Host::Handle<Host::UI::TextLabel>& label, std::string_view text) {
    if (auto* shown = label.get()) shown->SetText(text);
}
// The clamp stops a long frame from overshooting: going from 0.2 to 1 with a factor of 1.7 lands
// on 1, not on 1.56.
float HudLerp(float from, float to, float factor) { return from + (to - from) * std::clamp(factor, 0.f, 1.f); }
}  // namespace

// ---- CharacterBarView

float CharacterBarView::CurrentHpBarPercentage() const {
    // The image's fill is the only record of what the bar shows now, and easing starts from it.
    // Without an image it reads as 0.
    const auto* bar = _healthBarImg.get();
    return bar ? bar->fillAmount() : 0.f;
}
float CharacterBarView::CurrentChargeBarPercentage() const {
    const auto* bar = _chargeBarImg.get();
    return bar ? bar->fillAmount() : 0.f;
}

// The number is rounded up, so a hero with a sliver of health left never reads 0: 0.001 gives 1,
// and only an exact 0 (or less) gives 0. The fill takes the fraction as it is.
void CharacterBarView::SetHealthPercentage(float percentage) {
    if (auto* bar = _healthBarImg.get()) bar->SetFillAmount(percentage);
    SetHudLabel(_healthPercentageText,
                Tallowpine::Localization::StringNumber::IntToText(static_cast<int>(std::ceil(percentage * 100.f))));
}
void CharacterBarView::SetCharacterLevelText(int level) {
    SetHudLabel(_characterLevelText, Tallowpine::Localization::StringNumber::IntToText(level));
}
void CharacterBarView::SetCharacterName(const std::string& name) { SetHudLabel(_characterNameText, name); }
void CharacterBarView::SetCharacterIcon(const std::string& sprite) {
    if (auto* icon = _characterIcon.get()) icon->sprite = sprite;
}
void CharacterBarView::SetChargeNodeIcon(int index, const std::string& sprite) {
    if (auto* node = HudElementAt(_chargeNodes, index)) node->sprite = sprite;
}
void CharacterBarView::SetChargePercentage(float percentage) {
    if (auto* bar = _chargeBarImg.get()) bar->SetFillAmount(percentage);
}
Host::Transform* CharacterBarView::GetChargeNodeTransform(int index) const { return HudElementAt(_chargeNodeRoots, index); }

// Icons and effects are separate lists looked up by the same index, so a node with no effect still
// changes its tint.
void CharacterBarView::SetActiveChargeNode(int index, bool active) {
    if (auto* node = HudElementAt(_chargeNodes, index)) node->color = active ? Host::Color::white() : kChargeNodeGrey;
    if (auto* effect = HudElementAt(_chargeNodeEffects, index)) effect->SetEnabled(active);
}

// Greys every node, so the bar starts unlit each time it is shown and nodes light up again through
// SetActiveChargeNode.
void CharacterBarView::Show() {
    BaseView::Show();
    for (const auto& node : _chargeNodes)
        if (auto* image = node.get()) image->color = kChargeNodeGrey;
}

void CharacterBarView::DeclareFields(Host::TypeBuilder<CharacterBarView>& builder) {
    builder.Field("_chargeEffect", &CharacterBarView::_chargeEffect)
        .Field("_characterIcon", &CharacterBarView::_characterIcon)
        .Field("_characterLevelText", &CharacterBarView::_characterLevelText)
        .Field("_characterNameText", &CharacterBarView::_characterNameText)
        .Field("_healthBarImg", &CharacterBarView::_healthBarImg)
        .Field("_chargeBarImg", &CharacterBarView::_chargeBarImg)
        .Field("_healthPercentageText", &CharacterBarView::_healthPercentageText)
        .Field("_chargeRoot", &CharacterBarView::_chargeRoot);
    HandleListField(builder, "_chargeNodeRoots", &CharacterBarView::_chargeNodeRoots);
    HandleListField(builder, "_chargeNodes", &CharacterBarView::_chargeNodes);
    HandleListField(builder, "_chargeNodeEffects", &CharacterBarView::_chargeNodeEffects);
}

// ---- CharacterBarPresenter

CharacterBarPresenter::CharacterBarPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                             std::shared_ptr<Character::PlayerActorReference> player)
    : BaseViewPresenter(scenePresenter, transform), _playerRef(std::move(player)) {}

// Looked up through the shared reference on every call instead of being cached, because the hero
// may be absent. ChargeMeter and Loadout build on this and are null whenever the hero is.
Character::PlayerActor* CharacterBarPresenter::Player() const { return _playerRef ? _playerRef->Get() : nullptr; }
Character::ChargeMeterController* CharacterBarPresenter::ChargeMeter() const {
    auto* player = Player();
    return player ? player->ChargeController().get() : nullptr;
}
const PlayerGameplayData* CharacterBarPresenter::Loadout() const {
    auto* player = Player();
    return player ? player->PlayerGameplayData.get() : nullptr;
}

void CharacterBarPresenter::AddViews() {
    _view = AddView<CharacterBarView>(true);
    if (!_view) return;
    // Written directly rather than eased, so the bar opens at the hero's real health instead of
    // sliding there from whatever fill the scene was saved with.
    if (auto* player = Player()) _view->SetHealthPercentage(player->Health().HealthPercentage());
    if (const auto* loadout = Loadout()) {
        _view->SetCharacterLevelText(loadout->PlayerLevel);
        _view->SetCharacterName(loadout->PlayerName);
        _view->SetCharacterIcon(loadout->Avatar);
        int node = 0;
        // Node i shows the icon of charge skill i, so the order of ChargeSkills() has to agree
        // with the node indices the charge meter reports.
        for (const auto& skill : loadout->ChargeSkills()) _view->SetChargeNodeIcon(node++, skill.Icon);
    }
    // One copy of the charge effect is pooled ahead, so the first node to light in battle need not
    // create it.
    if (auto* effect = _view->_chargeEffect.get()) Tallowpine::Pooling::PoolFactory::WarmPool(*effect, 1);
}

void CharacterBarPresenter::OnShow() {
    // The meter is looked up once here: if the hero has none at this moment, no node events arrive
    // until the bar is shown again.
    if (auto* meter = ChargeMeter()) {
        _activeCharge = meter->OnActiveNode.Subscribe([this](ChargeNode& node) { OnActiveCharge(node); });
        _deactiveCharge = meter->OnDeactiveNode.Subscribe([this](ChargeNode& node) { OnDeactiveCharge(node); });
    }
    _actorDie = Tallowpine::EventSystem::Subscription(
        "acdie", Host::Callback<Character::Actor*>::Bind<&CharacterBarPresenter::OnActorDie>(*this));
}

// The callbacks capture this presenter, so they are dropped as the bar hides and OnShow can
// subscribe anew without doubling them.
void CharacterBarPresenter::OnHide() {
    _activeCharge.Unsubscribe();
    _deactiveCharge.Unsubscribe();
    _actorDie.Reset();
}

// Covers a share of the remaining distance that grows with frame time: at 0.02 s the factor is
// 0.2, so a bar at 1 heading for 0.5 moves to 0.9. From 0.1 s upward the factor is clamped to 1
// and the bar jumps to its target. The charge bar is left alone when the maximum is 0, which would
// otherwise be a division by zero.
void EaseCharacterBar(CharacterBarView& view, const Character::PlayerActor& fighter, const Character::ChargeMeterController* meter) {
    const float factor = 10.f * Host::Time::deltaTime();
    view.SetHealthPercentage(HudLerp(view.CurrentHpBarPercentage(), fighter.Health().HealthPercentage(), factor));
    if (meter && meter->MaxPoint() > 0.f)
        view.SetChargePercentage(HudLerp(view.CurrentChargeBarPercentage(), meter->ChargeAmount() / meter->MaxPoint(), factor));
}

// The node lights even when the burst cannot play for want of an anchor or effect. The burst comes
// from the pool at the anchor's place and is then parented to it, so it moves with the HUD.
void LightChargeNode(CharacterBarView& view, int index) {
    view.SetActiveChargeNode(index, true);
    Host::Transform* anchor = view.GetChargeNodeTransform(index);
    Host::GameObject* effect = view._chargeEffect.get();
    if (!anchor || !effect) return;
    if (Host::GameObject* spawned = Tallowpine::Pooling::PoolFactory::Spawn(*effect, anchor->position(), anchor->rotation()).get())
        Tallowpine::Util::TransformExtension::SetParentUI(spawned->transform(), *anchor);
}

void CharacterBarPresenter::OnExecute() {
    auto* player = Player();
    if (player && _view) EaseCharacterBar(*_view, *player, ChargeMeter());
}

void CharacterBarPresenter::OnActiveCharge(ChargeNode& node) {
    if (_view) LightChargeNode(*_view, node.Index());
}

void CharacterBarPresenter::OnDeactiveCharge(ChargeNode& node) {
    if (_view) _view->SetActiveChargeNode(node.Index(), false);
}

void CharacterBarPresenter::OnActorDie(Character::Actor* actor) {
    // The death message carries whichever actor died, so all but the hero are filtered out. The
    // bar then drops to 0 at once instead of easing down.
    if (!_view || !actor || actor != Player()) return;
    _view->SetHealthPercentage(0.f);
}

// ---- TimerView

Host::ListenerToken TimerView::SetPauseButtonCallback(std::function<void()> pause,
                                                      std::function<void()> onContinue) {
    // The second callback is stored even when there is no button, because Update and
    // OnApplicationPause use it. The returned token belongs to the button's listener and is empty
    // without a button; the caller has to keep it.
    _callbackContinue = std::move(onContinue);
    if (auto* button = _pauseButton.get()) return button->onClick.AddListener(std::move(pause));
    return {};
}

void TimerView::SetTimer(float remainingSecs) {
    // Truncates to whole seconds: 125.9 becomes 125, shown as 2 minutes and 5 seconds. A time of
    // -0.5 truncates to 0 and is still shown, while -1 or lower leaves the last text standing.
    const int whole = static_cast<int>(remainingSecs);
    const int minutes = whole / 60;
    const int seconds = whole % 60;
    if (minutes < 0 || seconds < 0) return;
    SetHudLabel(_timerMinuteText, Tallowpine::Localization::StringNumber::IntToText(minutes));
    SetHudLabel(_timerSecondText, Tallowpine::Localization::StringNumber::IntToTimeText(seconds));
}

void TimerView::SetLetGoTextVisibility(bool visible) {
    if (auto* graphic = _letGoText.get()) graphic->SetEnabled(visible);
}
void TimerView::SetStageText(const std::string& text) { SetHudLabel(_stageText, text); }
void TimerView::SetWaveText(const std::string& text) { SetHudLabel(_waveText, text); }
void TimerView::SetModeText(const std::string& text) {
    SetHudLabel(_modeText, text);
    // The label's object is switched on together with its text, so a battle without a mode never
    // turns it on.
    if (auto* label = _modeText.get()) label->gameObject().SetActive(true);
}

void TimerView::Update() {
    // Escape is how Android reports the back key, hence the platform test. Unlike the pause
    // button, it toggles the menu, and it does nothing once isWinLose is set.
    if (Host::Application::platform() != Host::RuntimePlatform::Android) return;
    if (!isWinLose && Host::Input::GetKeyDown(Host::KeyCode::Escape) && _callbackContinue) _callbackContinue();
}

void TimerView::OnApplicationPause(bool paused) {
    if (!paused || isWinLose) return;
    // Leaving the app opens the pause menu but never closes an open one: the game stays paused
    // when the player comes back.
    auto* presenter = dynamic_cast<TimerViewPresenter*>(ViewPresenter());
    // OnOpenPauseMenu can only open, whereas the stored callback toggles, so the callback is just
    // the fallback for a view run by another kind of presenter.
    if (presenter) presenter->OnOpenPauseMenu();
    else if (_callbackContinue) _callbackContinue();
}

void TimerView::DeclareFields(Host::TypeBuilder<TimerView>& builder) {
    builder.Field("_pauseButton", &TimerView::_pauseButton)
        .Field("_timerMinuteText", &TimerView::_timerMinuteText)
        .Field("_timerSecondText", &TimerView::_timerSecondText)
        .Field("_letGoText", &TimerView::_letGoText)
        .Field("_stageText", &TimerView::_stageText)
        .Field("_waveText", &TimerView::_waveText)
        .Field("_modeText", &TimerView::_modeText);
}

// ---- TimerViewPresenter

TimerViewPresenter::TimerViewPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                       int numberOfWaves)
    : BaseViewPresenter(scenePresenter, transform), _numberOfWaves(numberOfWaves) {}

void TimerViewPresenter::AddViews() {
    _pauseMenu = AddView<PauseMenuView>(false);
    _timerView = AddView<TimerView>(true);
    if (!_timerView) return;
    // The button gets the open-only action and the back key the toggling one. KeepListener takes
    // the token, which ties the button's listener to this presenter.
    KeepListener(
        _timerView->SetPauseButtonCallback([this] { OnOpenPauseMenu(); }, [this] { ShowAndHidePause(); }));
    _timerView->isWinLose = false;
}

void TimerViewPresenter::OnShow() {
    auto* manager = dynamic_cast<Tallowpine::SceneManagement::BaseSceneManager*>(SceneManager());
    auto* memory = manager ? manager->GetShortTermMemory() : nullptr;
    const auto selection = memory ? memory->RetrieveMemory<MapSelectionMemory>() : nullptr;
    if (!selection || !_timerView) return;
    // The second test overwrites the first: with both flags set, the label reads as auto play.
    // With neither, or without a stored map selection, the label is not touched.
    if (selection->AutoRepeatRound) _timerView->SetModeText(GetLocalizedString("RepeatMode"));
    if (selection->AutoNextRound) _timerView->SetModeText(GetLocalizedString("AutoPlay"));
}

void TimerViewPresenter::OnUpdateTimer(float seconds) {
    if (_timerView) _timerView->SetTimer(seconds);
}
void TimerViewPresenter::SetWaveText(int wave) {
    // Waves count from 0 in code and from 1 on screen: wave 0 of 10 reads "1/10".
    if (_timerView) _timerView->SetWaveText(Tallowpine::Util::Format("{0}/{1}", wave + 1, _numberOfWaves));
}
void TimerViewPresenter::SetStageText(Data::Difficulty difficulty, int mapId, int stageId) {
    // Map and stage ids also start at 0, so map 1, stage 4 is shown as "2-5" after the
    // difficulty's name.
    SetStageText(Tallowpine::Util::Format("{0} {1}-{2}", ServiceLocatorUtils::Localize(difficulty), mapId + 1, stageId + 1));
}
void TimerViewPresenter::SetStageText(const std::string& text) {
    if (_timerView) _timerView->SetStageText(text);
}
void TimerViewPresenter::SetModeText(const std::string& text) {
    if (_timerView) _timerView->SetModeText(text);
}
void TimerViewPresenter::ShowLetGoText() {
    if (_timerView) _timerView->SetLetGoTextVisibility(true);
}
void TimerViewPresenter::HideLetGoText() {
    if (_timerView) _timerView->SetLetGoTextVisibility(false);
}
void TimerViewPresenter::OnWinLose() {
    if (_timerView) _timerView->OnWinLose();
}

void TimerViewPresenter::OpenPauseMenu() {
    // Time scale 0 halts everything that runs on scaled time. The menu pointer is used without a
    // test, so callers check it first, as both callers below do.
    Host::Time::setTimeScale(0.f);
    _pauseMenu->Show();
}

// Does nothing while the menu is up, so repeated calls, such as a button press followed by the app
// losing focus, cannot close it.
void TimerViewPresenter::OnOpenPauseMenu() {
    if (_pauseMenu && !_pauseMenu->IsShowing()) OpenPauseMenu();
}

void TimerViewPresenter::ShowAndHidePause() {
    if (!_pauseMenu) return;
    if (!_pauseMenu->IsShowing()) OpenPauseMenu();
    else _pauseMenu->Hide();
}

// ---- BossView

void BossView::Initialize() {
    BaseView::Initialize();
    // The whole warning sequence hangs on this completion event: without the graphic or its
    // animation state, nothing moves it on from "start".
    auto* graphic = _warningGraphic.get();
    if (!graphic || !graphic->state()) return;
    _completeListener = graphic->state()->onComplete.Subscribe(
        [this](Host::Skeleton::TrackEntry& entry) { OnWarningComplete(entry.animationName()); });
}

void BossView::OnDestroy() {
    // The pending call captures this view, so it must not outlive it.
    _warningCall.Kill();
    BaseView::OnDestroy();
}

void BossView::SetHpPercentage(float percentage) {
    if (auto* bar = _hpBar.get()) bar->SetProgress(percentage);
}
void BossView::TweenHpPercentage(float current, float max) {
    if (auto* bar = _hpBar.get()) bar->SetProgress(current, max);
}
void BossView::SetBossName(const std::string& name) {
    if (auto* label = _bossName.get()) label->SetText(name);
}
void BossView::SetActiveBossName(bool active) {
    if (auto* label = _bossName.get()) label->gameObject().SetActive(active);
}

void BossView::PlayWarning(std::string_view animation, bool loop) {
    if (auto* graphic = _warningGraphic.get()) graphic->SetAnimation(animation, loop);
}

// Starts a chain that runs by itself: "start" plays once, its completion loops "idle", EndWarning
// follows after _warningDuration, and the completion of "end" switches the graphic off. The object
// is activated before the animation is set on it.
void BossView::ShowWarning() {
    if (!_warningSound.empty()) Host::Audio::Current().Play(_warningSound);
    if (auto* graphic = _warningGraphic.get()) graphic->gameObject().SetActive(true);
    PlayWarning("start", false);
}

void BossView::EndWarning() {
    // Stops the sound by the same name it was played under. The graphic stays active here, since
    // "end" still has to play out.
    if (!_warningSound.empty()) Host::Audio::Current().StopGroup(_warningSound);
    PlayWarning("end", false);
}

// A looping "idle" may report completion on each pass; it matches neither name and is ignored.
void BossView::OnWarningComplete(std::string_view animation) {
    if (animation == "start") {
        PlayWarning("idle", true);
        // Replaces a timer left from an earlier warning, so that one cannot cut this one short
        // once "idle" has begun.
        _warningCall.Kill();
        _warningCall = Host::Tweens::DelayedCall(_warningDuration, [this] { EndWarning(); });
    } else if (animation == "end") {
        if (auto* graphic = _warningGraphic.get()) graphic->gameObject().SetActive(false);
    }
}

void BossView::DeclareFields(Host::TypeBuilder<BossView>& builder) {
    builder.Field("_warningSound", &BossView::_warningSound)
        .Field("_hpBar", &BossView::_hpBar)
        .Field("_bossName", &BossView::_bossName)
        .Field("_warningGraphic", &BossView::_warningGraphic)
        .Field("_warningDuration", &BossView::_warningDuration);
}

// ---- BossViewPresenter

BossViewPresenter::BossViewPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform)
    : BaseViewPresenter(scenePresenter, transform) {}

void BossViewPresenter::AddViews() { _bossView = AddView<BossView>(true); }

void BossViewPresenter::OnShow() {
    // Nothing to show until a bar is asked for.
    if (!WatchedHealth() || _bossName.empty()) Hide();
}

void BossViewPresenter::OnHide() { _hideCall.Kill(); }

// A health that is a Component counts only while its life handle holds, so null here with
// _bossHealth still set means the monster is gone. A health that is no Component has no handle to
// go by; its raw pointer is returned and must stay valid for as long as it is watched.
Character::IHealth* BossViewPresenter::WatchedHealth() const {
    if (!_bossHealth) return nullptr;
    return _healthOwner || !dynamic_cast<const Host::Component*>(_bossHealth) ? _bossHealth : nullptr;
}

Character::Actor* BossViewPresenter::TargetActor() const { return _targetActor.get(); }

void BossViewPresenter::Watch(Character::IHealth& health, const std::string& name) {
    // Cancels the hide still pending from the previous target, which would otherwise be able to
    // take down the new bar.
    _hideCall.Kill();
    _bossHealth = &health;
    _healthOwner = Host::LifeHandle<Host::Component>(dynamic_cast<Host::Component*>(&health));
    _bossName = name;
    if (_bossView) {
        _bossView->gameObject().SetActive(true);
        _bossView->SetBossName(name);
    }
}

void BossViewPresenter::StopWatching() {
    _bossHealth = nullptr;
    _healthOwner = nullptr;
    _targetActor = nullptr;
}

// Watch comes before Show because OnShow hides the bar again if no health or name is set. The bar
// opens full, and OnExecute then brings it to the real value.
void BossViewPresenter::ShowBossHealth(Character::IHealth& bossHealth, const std::string& bossName) {
    Watch(bossHealth, bossName);
    if (_bossView) {
        _bossView->SetHpPercentage(1.f);
        _bossView->ShowWarning();
    }
    _isShowingBoss = true;
    Show();
}

void BossViewPresenter::ShowEliteHealth(Character::IHealth& bossHealth, const std::string& bossName) {
    Watch(bossHealth, bossName);
    // Opens at the monster's current share, so one already down to 40% does not flash a full bar.
    if (_bossView) _bossView->SetHpPercentage(bossHealth.HealthPercentage());
    Show();
    // A bar already up does not run OnShow again: a nameless one goes away here.
    if (_bossName.empty() && IsShowing()) Hide();
}

void BossViewPresenter::TryShowEliteHealth(Character::Actor* actor) {
    // A boss bar takes precedence over elites, and hitting the elite already on display does not
    // restart its bar.
    if (_isShowingBoss || !actor || actor == _targetActor.get()) return;
    if (!actor->Tags().HasTag("Elite") && !actor->Tags().HasTag("MiniElite")) return;
    _targetActor = actor;
    const auto* monster = dynamic_cast<const AI::NpcActor*>(actor);
    // An actor that is no NpcActor counts as Normal, for which Localize gives an empty name.
    // ShowEliteHealth then hides the bar, so the tag alone is not enough to show one.
    ShowEliteHealth(actor->Health(), Localize(monster ? monster->MonsterRarity() : Framework::MonsterRarity::Normal));
}

std::string BossViewPresenter::Localize(Framework::MonsterRarity rarity) const {
    switch (rarity) {
        case Framework::MonsterRarity::Rare: return GetLocalizedString("Elite");
        case Framework::MonsterRarity::Magic: return GetLocalizedString("MiniElite");
        default: return {};
    }
}

void BossViewPresenter::OnExecute() {
    // Tests the raw pointer and not WatchedHealth(), because a monster that vanished must still
    // reach the death branch below.
    if (!_bossHealth) return;
    Character::IHealth* health = WatchedHealth();
    // A watched monster that went back to its pool counts as dead.
    const bool dead = !health || health->CurrentHealth() <= 0.f;
    if (health && _bossView) _bossView->TweenHpPercentage(health->CurrentHealth(), health->MaxHealth());
    if (!dead) return;
    // Clearing the target first makes the next OnExecute return at the top, so the hide is
    // scheduled once per death. It also forgets the elite, so the same actor can be picked up
    // again after it returns from the pool.
    StopWatching();
    // A bar asked for within the second keeps the presenter up.
    _hideCall = Host::Tweens::DelayedCall(1.f, [this] {
        if (!_bossHealth) Hide();
    });
}

}  // namespace Framework::Stages

// Registered at global scope under full names, with BaseView as the base. Only the views are
// listed; the presenters are built in code with constructor arguments.
HOST_REGISTER_TYPE(Framework::Stages::CharacterBarView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Stages::TimerView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Stages::BossView, Tallowpine::UI::BaseView);
