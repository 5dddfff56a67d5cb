/*
 * Turns the monster table into the test stage's rows, overrides the hero's stats and health for
 * it, and puts the battle screens together. The free functions take the stage and the hero as
 * arguments, so the controller template in the header can call them without the complete types.
 * Order matters on entry: the preset stats clear the hero's modifiers, so the boosters have to
 * come after them, and EnterTestSceneHero follows the boosters because it copies their find
 * multipliers into the loot bag. The presenter makes its parts in Initialize, and the controller
 * then feeds it the wave number, the time and the let-go text.
 */
#include "game/features/scenes/TestScene.h"

#include "framework/events/Messenger.h"
#include "framework/scenes/BaseSceneManager.h"
#include "framework/stat/StatModifier.h"
#include "framework/ui/TransitionMap.h"
#include "framework/util/EnumNames.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/npc/MonsterDatabase.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/battle/combat/HealthBars.h"
#include "game/battle/combat/texts/FloatingText.h"
#include "game/core/LootBag.h"
#include "game/core/engines/IHealth.h"
#include "game/core/stats/StatKey.h"
#include "game/data/tables/Config.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/effects/DamageOverlay.h"
#include "game/features/items/Boosters.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/scenes/AdventureScreens.h"
#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/BattleLootScreens.h"
#include "game/features/scenes/PauseDialogs.h"
#include "game/features/scenes/TutorialResultScreen.h"
#include "host/audio/Audio.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/tween/Tween.h"
#include "host/ui/Canvas.h"
#include "host/ui/Selectable.h"

namespace Framework::Stages {

// ---- the monster list and the hero

std::vector<std::shared_ptr<NewData::MonsterMapData>> TestStage::MonsterList(const Monsters::NewMonsterDatabase* monsters) {
    // Without a database the kinds stay empty, and so does the result.
    std::vector<std::string> kinds;
    if (monsters)
        for (const auto& entry : monsters->MonsterTypeDatabase()) kinds.push_back(entry.first);
    return MonsterList(kinds);
}

// The kinds "slime", "g_boss_a" and "bat" give six rows: slime and bat in grade 0, the same two in
// grade 1, then again in grade 2.
std::vector<std::shared_ptr<NewData::MonsterMapData>> TestStage::MonsterList(const std::vector<std::string>& kinds) {
    std::vector<std::shared_ptr<NewData::MonsterMapData>> rows;
    for (int grade = 0; grade <= 2; ++grade)
        for (const std::string& id : kinds) {
            // The text is looked for anywhere in the id, not just at its start.
            if (id.find("g_boss") != std::string::npos) continue;
            auto row = std::make_shared<NewData::MonsterMapData>();
            row->EnemyId = id;
            row->EliteId = grade;
            row->Level = 1;  // the lowest level every kind's tab has
            rows.push_back(std::move(row));
        }
    return rows;
}

// The controller calls this after the base setup has filled the stats. A hero type without a
// preset keeps them as they are, because the return comes before anything is cleared. With a
// preset, modifiers added earlier are lost, while a stat the preset does not list keeps its base
// value.
void TestStage::ApplyPlayTestStats(Character::PlayerActor& hero, Data::ItemType masteryType) {
    const Data::CharacterType character = Data::EnumCollection::ToCharacter(masteryType);
    const auto preset = Data::Config::LoadPlayTestStat(character);
    if (!preset) {
        Host::Log::Warning("No play-test stats for " + std::string(Tallowpine::Util::EnumName(character)));
        return;
    }
    hero.Stats().ClearAllModifiers();
    for (const auto& stat : preset->Stats) hero.Stats().SetBaseValue(Attributes::StatKey(stat.Name), stat.Value);
}

// The list holds raw pointers, so keeping it does not keep the boosters alive.
std::vector<BoosterRuntime*> TestStage::UsedBoosters(const WaveSceneServices& services) {
    if (!services.memory) return {};
    const auto record = services.memory->RetrieveMemory<UseBoosterMemory>();
    return record ? record->UsedBoosters(services.boosterDatabase) : std::vector<BoosterRuntime*>{};
}

// With `use` set, each booster is used before its effect goes onto the stats; without it, only the
// effect is applied. A null hero returns first, so no booster is used up for nobody.
void ApplyTestBoosters(Character::PlayerActor* hero, const std::vector<BoosterRuntime*>& boosters, bool use) {
    if (!hero) return;
    for (BoosterRuntime* booster : boosters)
        if (booster) {
            if (use) booster->Use();
            booster->Apply(hero->Stats());
        }
}

// Takes the same list that was applied. The controller clears its list afterwards, so a second
// removal finds nothing to undo.
void RemoveTestBoosters(Character::PlayerActor* hero, const std::vector<BoosterRuntime*>& boosters) {
    if (!hero) return;
    for (BoosterRuntime* booster : boosters)
        if (booster) booster->Remove(hero->Stats());
}

// Runs once the boosters are on the hero. `damageReductionMod` is an output that the controller
// keeps as a member; without a hero it is left as it was passed in.
void EnterTestSceneHero(WaveStage& stage, Character::PlayerActor* hero,
                        std::shared_ptr<Tallowpine::Stat::StatModifier>& damageReductionMod) {
    // The find multipliers' modifiers (a gold booster's among them) scale the stage's pick-ups.
    if (hero)
        if (const auto& bag = hero->LootBag()) {
            // The bag gets a list built from the modifiers present now, so one added to the stats
            // later does not reach it by this path.
            const auto gold = hero->Stats().GetModifiers(Attributes::StatKeys::GoldFindMul);
            bag->AddCurrencyModifiers(Data::CurrencyType::Gold, {gold.begin(), gold.end()});
            const auto gem = hero->Stats().GetModifiers(Attributes::StatKeys::GemFindMul);
            bag->AddCurrencyModifiers(Data::CurrencyType::Gem, {gem.begin(), gem.end()});
        }
    Tallowpine::EventSystem::Messenger::Broadcast("startAdStage");
    stage.SceneHooks()->startKillTracker(TestStage::kKillTracker);
    // A hero that enters under AI control is switched to idle as the AI goes off; one without it
    // keeps its current state.
    if (hero && hero->EnableAI()) {
        hero->SetEnableAI(false);
        hero->ChangeState<Character::IdleState>();
    }
    stage.SceneHooks()->prepareReview();
    // The broadcast, the kill tracker and the review step above run even without a hero.
    if (!hero) return;
    // On top of free play's own: 20 in all.
    damageReductionMod = std::make_shared<Tallowpine::Stat::StatModifier>(10.f, Tallowpine::Stat::StatModType::Flat, &stage);
    hero->Stats().AddModifier(Attributes::StatKeys::DmgReduction, damageReductionMod, &stage);
    hero->Health().SetMinHealth(1000.f);
    hero->Health().SetMaxHealth(TestStage::TestMaxHealth);
}

// Undoes a defeat: sound first, then health, a short protection, the death flag, the state and the
// input. The controller afterwards resets its result check and resumes the spawner.
void ReviveTestSceneHero(WaveStage& stage, Character::PlayerActor* hero, Controls::AutoControlPresenter* autoControl,
                         float hpPercentage) {
    Host::Audio::Current().StopGroup(stage._loseSound);
    Host::Audio::Current().PlayLooping(stage.MusicSound());
    if (!hero) return;
    // `hpPercentage` runs on a scale of 100, not 1: with the maximum of 2147483648, a value of 50
    // gives 1073741824.
    hero->Health().SetCurrentHealth(hero->Health().MaxHealth() * hpPercentage / 100.f);
    // Each revival makes its own modifier, and the delayed call holds the same pointer, so it
    // names exactly this one for removal and not the one added on entry.
    auto modifier = std::make_shared<Tallowpine::Stat::StatModifier>(10.f, Tallowpine::Stat::StatModType::Flat, &stage);
    hero->Stats().AddModifier(Attributes::StatKeys::DmgReduction, modifier, &stage);
    // Not bound to the scene: the removal comes 3 s later even when the scene has been left.
    Host::Tweens::DelayedCall(3.f, [handle = Host::Handle<Character::PlayerActor>(hero), modifier] {
        // The handle is read when the delay ends, so a hero that is gone by then is skipped.
        if (Character::PlayerActor* revived = handle.get()) revived->Stats().RemoveModifier(Attributes::StatKeys::DmgReduction, modifier);
    });
    hero->SetIsDead(false);
    hero->BackToDefaultState();
    // Control returns to whoever had it: the AI if auto-play is on, otherwise the player, also
    // when there is no auto control.
    if (autoControl && autoControl->IsAutoPlay()) hero->SwitchInputToAI();
    else hero->SwitchInputToPlayer();
}

// ---- the screens

void TestScenePresenter::Initialize(WaveStage& stage) {
    Tallowpine::UI::TransitionMap::Disable();
    // The cast is to a reference, so a stage that is not a GameplayScene throws std::bad_cast here
    // instead of giving null.
    auto& gameplay = dynamic_cast<GameplayScene&>(stage);
    Host::Transform& root = transform();
    const WaveSceneServices services = stage.WaveServices();
    _characterBar = std::make_shared<CharacterBarPresenter>(*this, root, gameplay.LocalPlayerRef());
    _controlView = std::make_shared<Controls::ControlViewPresenter>(*this, root, gameplay.LocalPlayerRef());
    _timer = std::make_shared<TimerViewPresenter>(*this, root, stage.NumberOfWaves());
    _combo = std::make_shared<Combat::ComboPresenter>(*this, root, gameplay.LocalPlayer());
    _damageOverlay = std::make_shared<DamageOverlayPresenter>(*this, root);
    const std::shared_ptr<const WaveSceneHooks>& hooks = stage.SceneHooks();
    // The timer must exist by now, since it is passed by reference. The second pointer addresses
    // only the `menu` part but shares ownership of the whole hooks object, which therefore lives
    // as long as the pause presenter holds it.
    _pause = std::make_shared<AdventurePausePresenter>(
        *this, root, *_timer.get(), std::shared_ptr<const BattleMenuHooks>(hooks, &hooks->menu));
    // The result screen gets a function instead of a bag, so the hero is looked up at the moment
    // of asking and a missing one gives null.
    _result = std::make_shared<TutorialResultPresenter>(
        *this, root, services.playerData,
        [hero = gameplay.LocalPlayerRef()]() -> Items::LootBag* {
            Character::PlayerActor* player = hero ? hero->Get() : nullptr;
            return player ? player->LootBag().get() : nullptr;
        },
        services.itemSlotFactory, [hooks] { hooks->loadMenu(); });
    // Without a dialog manager there are no pick-up notices, which is why the presenter is tested
    // again before it is added below. The icons are stored in the member first because the
    // presenter receives only a raw pointer to them.
    if (services.dialogManager) {
        _pickupIcons = services.dropIcons;
        _pickupNotification = std::make_shared<PickupNotificationPresenter>(*this, root, *services.dialogManager, _pickupIcons.get());
    }
    _boss = std::make_shared<BossViewPresenter>(*this, root);
    _autoControl = std::make_shared<Controls::AutoControlPresenter>(*this, root, services.autoPlayRights,
                                                                    gameplay.LocalPlayerRef(), services.hub);
    // The auto control works with the pad made above, so the control view has to be created before
    // it.
    _autoControl->ControlPad = _controlView;
    _autoControl->GiveTreeTheHub = services.giveTreeTheHub;

    AddViewPresenter(_boss);
    AddViewPresenter(_combo);
    AddViewPresenter(_characterBar);
    AddViewPresenter(_controlView);
    AddViewPresenter(_timer);
    AddViewPresenter(_damageOverlay);
    AddViewPresenter(_pause);
    // No stage detail here: a replay loads the test scene again, as its replay button does.
    _pause->ShowStageDetail = [hooks] { hooks->loadTestScene(); };
    AddViewPresenter(_result);
    if (_pickupNotification.get()) AddViewPresenter(_pickupNotification);
    AddViewPresenter(_autoControl);

    // Replay loads this scene again (a reload: the scene memories stay).
    if (PauseMenuView* menu = _timer->PauseMenu())
        if (auto* replay = menu->replayButton.get()) {
            // The earlier listeners go first, so one click does not also run another replay
            // action.
            replay->onClick.RemoveAllListeners();
            KeepListener(replay->onClick.AddListener([hooks = stage.SceneHooks()] { hooks->loadTestScene(); }));
        }
    // The developer's damage read-out, where the scene's interface carries one, follows the hero.
    if (auto* debugView = gameObject().GetComponentInChildren<Framework::UI::DamageDebugView>(true))
        if (Character::PlayerActor* hero = gameplay.LocalPlayer()) debugView->StartTracking(*hero);
    // Only the screens needed from the start are shown here; the controller shows the auto control
    // when the stage starts. The casts give the list one element type, which a braced list in a
    // range loop needs.
    for (Tallowpine::UI::BaseViewPresenter* presenter :
         {static_cast<Tallowpine::UI::BaseViewPresenter*>(_timer.get()),
          static_cast<Tallowpine::UI::BaseViewPresenter*>(_controlView.get()),
          static_cast<Tallowpine::UI::BaseViewPresenter*>(_damageOverlay.get()),
          static_cast<Tallowpine::UI::BaseViewPresenter*>(_combo.get()),
          static_cast<Tallowpine::UI::BaseViewPresenter*>(_characterBar.get())})
        if (presenter) presenter->Show();
}

void TestScenePresenter::BuildPauseMenu(Host::Transform& ui) {
    // A menu already under `ui` ends the call, so calling twice does not add a second one.
    if (ui.gameObject().GetComponentInChildren<PauseMenuView>(true)) return;
    auto& pause = Host::GameObject::CreateWithRect("PauseMenuView", &ui);
    pause.AddComponent<Host::UI::Canvas>();
    auto& menu = pause.AddComponent<PauseMenuView>();
    const auto button = [&pause](const char* name) {
        return &Host::GameObject::CreateWithRect(name, &pause.transform()).AddComponent<Host::UI::Button>();
    };
    menu.continueButton = button("Continue");
    menu.homeButton = button("Home");
    menu.replayButton = button("Replay");
    menu.closeButton = button("Close");
}

// This and the three forwards below do nothing until Initialize has made the timer.
void TestScenePresenter::OnNextWave(int currentWave) {
    if (_timer.get()) _timer->SetWaveText(currentWave);
}
void TestScenePresenter::UpdateTimer(float time) {
    if (_timer.get()) _timer->OnUpdateTimer(time);
}
// The controller calls this after every wave but the last and hides the text again when the next
// wave starts.
void TestScenePresenter::ShowLetGoText() {
    if (_timer.get()) _timer->ShowLetGoText();
}
void TestScenePresenter::HideLetGoText() {
    if (_timer.get()) _timer->HideLetGoText();
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::TestScenePresenter, Tallowpine::UI::BaseScenePresenter);
