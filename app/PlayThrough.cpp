/*
 * Drives the whole game without a person. One loop steps the engine a frame at a time, then looks
 * at the scene the hub has entered and does the next press for the current phase. The tutorial and
 * the menu have their own steppers, called once a frame; they keep what was already seen or
 * pressed in flags, so a note or press is not repeated merely because its screen is still up.
 * Waiting is done by returning and asking again next frame, never by blocking. Failures end the
 * loop early with a message, and the notes made so far are kept.
 */
#include "app/PlayThrough.h"

#include <fmt/format.h>

#include <optional>

#include "framework/ui/StockDialogs.h"
#include "game/battle/actors/controls/BattleControls.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/core/LootBag.h"
#include "game/core/MapSelectionMemory.h"
#include "game/core/engines/IHealth.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/items/Boosters.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "game/features/menus/CharacterSelection.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/adventure/FeatureTutorials.h"
#include "game/features/menus/adventure/MapSelectionPresenter.h"
#include "game/features/menus/adventure/StageDetailPresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/scenes/AdventureVictoryScreen.h"
#include "game/features/scenes/TutorialResultScreen.h"
#include "game/features/scenes/TutorialScreens.h"
#include "game/features/scenes/events/SpawnWeaponSwitchEvent.h"
#include "game/features/scenes/events/WeaponSwitchTutorial.h"
#include "game/features/services/NoInternetCanvas.h"
#include "game/features/stages/adventure/AdventureMapDatabase.h"
#include "game/features/stages/adventure/AdventureProgression.h"
#include "game/hub/scenes/AdventureScene.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/GameScenes.h"
#include "game/hub/startup/StartupSceneController.h"
#include "game/hub/scenes/TutorialScene.h"
#include "host/app/Application.h"
#include "game/hub/rules/HeroLoadouts.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/core/RectTransform.h"
#include "host/input/Input.h"
#include "host/log/Log.h"
#include "host/platform/Device.h"
#include "host/platform/Platform.h"
#include "host/random/Random.h"
#include "host/time/Time.h"
#include "host/ui/Pointer.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework {

namespace {

constexpr float kPlayThroughFrame = 1.f / 60.f;

// Null while there is no manager, no current scene, the scene has not finished entering, or it is
// of another type. Callers poll it once a frame, so a null simply means "not yet" and one test
// covers all four cases.
template <class Controller>
Controller* PlayThroughEntered() {
    auto* manager = Tallowpine::SceneManagement::BaseSceneManager::Instance();
    auto* current = manager ? manager->CurrentSceneController() : nullptr;
    return current && current->IsEnter() ? dynamic_cast<Controller*>(current) : nullptr;
}

// 0 stands for a missing map, a stage with no entry and a stage without stars alike. The menu
// stepper reads 0 as "1-1 is still to be played".
int PlayThroughStars(const GameSceneManager& hub, int stageId) {
    if (const auto* map = hub.PlayerData->AdventureProgression.GetMapProgression(Data::Difficulty::Normal, 0))
        for (const auto& stage : map->StageProgressions)
            if (stage.StageId == stageId) return stage.StarNumber;
    return 0;
}

// Stage ids count from 0 while the text counts from 1: id 0 is printed as 1-1 and id 1 as 1-2.
std::string PlayThroughWorldMap(const GameSceneManager& hub) {
    const bool open = !hub.PlayerData->AdventureProgression.IsStageLocked(Data::Difficulty::Normal, 0, 1);
    return fmt::format("world map: 1-1 {} stars, 1-2 {}", PlayThroughStars(hub, 0), open ? "open" : "locked");
}

// An "AutoFight" booster for the stage, chosen before the stage detail opens (its buttons take
// the boosters already chosen).
void PlayThroughGrantAutoFight(GameSceneManager& hub) {
    // Without a booster database nothing is granted, and the run goes on to the stage all the
    // same.
    if (!hub.BoosterDatabase) return;
    BoosterRuntime* booster = nullptr;
    // A booster that has no instance yet is added first, so the count and the selection below have
    // something to be set on.
    if (!hub.BoosterDatabase->TryGetBoosterInstance(BoosterId::AutoFight, booster)) booster = &hub.BoosterDatabase->Add(BoosterId::AutoFight);
    booster->Add(1);
    booster->IsSelected = true;
}

// Goes through the pointer rather than calling a handler. An empty handle is skipped silently, and
// callers do not learn of it.
void PlayThroughClick(const Host::Handle<Host::UI::Button>& button) {
    if (Host::UI::Button* pressed = button.get()) Host::UI::Pointer::Click(pressed->gameObject());
}

// The path is Boot, Leaving, then Tutorial on a first run, Leaving, Menu, Stage, Victory, Leaving,
// Menu, Done. Leaving is the shared wait for the next scene. With stars already on 1-1 the menu
// goes straight to Done.
enum class PlayPhase { Boot, Leaving, Tutorial, Menu, Stage, Victory, Done };

}  // namespace

// The blocks below are independent and are all tried on each frame until the result screen is up,
// so instructions, weapon, waves and walking may overlap. Each one advances by its own flags,
// which are set once and not cleared, except for the wave and walking values, which follow the
// scene.
bool PlayThroughTutorial::Step(Stages::TutorialSceneController& scene, const std::function<void(const std::string&)>& note) {
    const std::int64_t frame = Host::Time::frameCount();
    Stages::TutorialScenePresenter* screens = scene.ScenePresenter();
    Character::PlayerActor* hero = scene.LocalPlayer();  // the switch hands the pad to another hero
    if (!screens || !hero) return false;

    // The instructions: one tap a box, as a player reads them.
    if (Stages::FirstTutorialPresenter* instructions = screens->Instructions(); instructions && !_instructionsClosed) {
        Stages::TutorialStageView* view = instructions->View();
        if (instructions->IsShowing() && view) {
            if (!_instructionsSeen) {
                _instructionsSeen = true;
                // The first tap waits as long as the later ones: boxes seen at frame 100 are
                // tapped at 130, 160 and so on while they show.
                _nextTap = frame + kReadFrames;
                note(fmt::format("instructions: {} boxes", view->InstructionCount()));
            } else if (frame >= _nextTap) {
                ++_taps;
                _nextTap = frame + kReadFrames;
                Host::UI::Pointer::Click(view->gameObject());
            }
        } else if (_instructionsSeen) {
            // Not showing counts as closed only after the box was seen; before it first opens it
            // is not showing either.
            _instructionsClosed = true;
            note(fmt::format("instructions closed after {} taps", _taps));
        }
    }
    // Also the gate for the pad and the wave notes: before this flag is set the hero is not driven
    // at all.
    if (!_battle && scene.ControlTutorialDone()) {
        _battle = true;
        note("tutorial battle started");
    }

    // The weapon on the way, then the lesson on the switch button it brings.
    const Stages::WeaponSwitchDropObject* drop = Stages::LyingWeapon(scene);
    if (drop && !_dropSeen) {
        _dropSeen = true;
        note(fmt::format("a weapon lies at x {:.1f}", drop->transform().position().x));
    } else if (!drop && _dropSeen && !_dropGone) {
        // The pickup is inferred: a drop that was seen and is no longer found counts as taken.
        _dropGone = true;
        note("weapon picked up");
    }
    // The scene-wide search for the lesson starts only after the pickup and ends with the press,
    // so the other frames do not pay for it.
    if (_dropGone && !_lessonPressed) {
        auto* lesson = Host::FindObjectOfType<Stages::WeaponSwitchTutorial>();
        Host::RectTransform* target = lesson ? lesson->LastTarget() : nullptr;
        if (target && _lessonSeen < 0) {
            // A negative value means the target has not been seen. Seen at frame 900, it is
            // pressed from frame 930 on, provided there is a target on that frame.
            _lessonSeen = frame;
            note("the lesson points at the switch button");
        } else if (target && frame >= _lessonSeen + kReadFrames) {
            _lessonPressed = true;
            note("switch button pressed");
            Host::UI::Pointer::Click(target->gameObject());
            // Holds off the check for the second weapon below. Asked before the lesson's press has
            // taken effect, it would find the first weapon still in use and count the switch back
            // as done.
            _nextSwitch = frame + kReadFrames;
        }
    }
    // The second weapon's hero does not clear a wave under this pad yet (its hits kill nothing),
    // so the player switches back to the first one to fight on (a press once the cooldown is over).
    if (const Stages::SpawnWeaponSwitchEvent* weaponSwitch = Stages::WeaponSwitchOf(scene);
        _lessonPressed && !_switchedBack && weaponSwitch && frame >= _nextSwitch) {
        Controls::ControlViewPresenter* pad = screens->ControlPad();
        Controls::SkillButtonView* button = pad && pad->View() ? pad->View()->SwitchWeapon() : nullptr;
        // Being back is read from the weapon in use, not from having pressed. A press that changes
        // nothing, such as one during the cooldown, is repeated after another kReadFrames.
        if (!weaponSwitch->IsUsingAlterWeapon()) {
            _switchedBack = true;
            note("switched back to the first weapon");
        } else if (button) {
            _nextSwitch = frame + kReadFrames;
            Host::UI::Pointer::Click(button->gameObject());
        }
    }

    // The remembered wave starts at -1, so wave id 0 differs from it and is noted as wave 1.
    if (const Stages::AdventureSpawner* spawner = scene.StageSpawner(); spawner && _battle && spawner->CurrentWaveId() != _wave) {
        _wave = spawner->CurrentWaveId();
        note(fmt::format("tutorial wave {} of {}", _wave + 1, scene.NumberOfWaves()));
    }
    // Both changes are remembered but only the start of a walk is noted; without storing the end,
    // the next walk would go unnoticed.
    if (scene.IsEnteringWave() != _walking) {
        _walking = scene.IsEnteringWave();
        if (_walking) note(fmt::format("let go: walk past x {:.1f}", scene.TriggerNextRoomX()));
    }

    Stages::TutorialResultPresenter* result = screens->Result();
    // Until the result screen is up, the pad is steered anew each frame from the hero's x and the
    // current goal.
    if (!scene.ResultShown() || !result || !result->IsShowing()) {
        if (_battle) _pad.Drive(hero->CachedTransform().position().x, Stages::TutorialPadGoal(scene, *hero), frame);
        return false;
    }
    // Comes before the view is examined, so the pad is let go even on frames that return early to
    // wait for the stars.
    _pad.Release();
    Stages::TutorialResultView* view = result->View();
    if (!_result) {
        _result = true;
        note(fmt::format("tutorial result: 3 stars in {:.1f} s", scene.BattleTime()));
    }
    // Continue once every star is up.
    if (!view || view->ShownStars() < 3 || !view->_continuteBut) return false;
    note("tutorial result: Continue");
    Host::UI::Pointer::Click(view->_continuteBut->gameObject());
    return true;
}

// One timer shared by all the menu's presses. The first call starts the wait and returns false;
// asked at frame 100, it turns true at 130 and clears itself, so the next press starts a fresh
// wait. Call it only when the target is there and pressing follows at once, since a true answer
// uses up the wait.
bool PlayThroughMenu::Ready(std::int64_t frame) {
    if (_next < 0) _next = frame + kReadFrames;
    if (frame < _next) return false;
    _next = -1;
    return true;
}

PlayThroughMenu::Outcome PlayThroughMenu::Step(GameSceneManager& hub, Menus::MenuScenePresenter& menu,
                                               const std::function<void(const std::string&)>& note) {
    const std::int64_t frame = Host::Time::frameCount();
    if (!_entered) {
        _entered = true;
        note("menu entered");
        note(PlayThroughWorldMap(hub));
    }
    // After the yes no screen is touched any more. Closing is seen only through the headless
    // platform; without one this stays Busy until the caller's frame bound ends the run.
    if (_yes) {
        const Host::HeadlessApplicationPlatform* platform = Host::Application::Headless();
        if (!platform || !platform->finished()) return Outcome::Busy;
        note("the game closed");
        return Outcome::Closed;
    }
    if (menu.IsLoadingPanelActive()) return Outcome::Busy;
    const std::shared_ptr<Menus::MainMenuPresenter> page = menu.MainMenu();
    const std::shared_ptr<MapSelectionPresenter> map = menu.MapSelection();
    if (!page || !map) return Outcome::Busy;

    // A first run: the hero screen opens for the naming. The player taps the name field, types
    // the name, ends the edit and taps Play; the screen leaves and the page comes back.
    if (!_named && menu.HasViewPresenter<Menus::CharacterSelectionPresenter>()) {
        auto heroes = menu.GetViewPresenter<Menus::CharacterSelectionPresenter>();
        Menus::CharacterSelectionView* view = heroes && heroes->IsShowing() ? heroes->View() : nullptr;
        Host::UI::InputField* field = view ? view->inputName.get() : nullptr;
        // The field's own state picks the action, one per wait: unfocused and empty is tapped,
        // focused is typed into and ended, unfocused with text leads to Play. A name that is
        // already filled in therefore goes straight to Play.
        if (view && field && view->startPlay) {
            if (!Ready(frame)) return Outcome::Busy;
            if (!field->isFocused() && field->text().empty()) {
                note("hero screen: tap the name field");
                Host::UI::Pointer::Click(field->gameObject());
            } else if (field->isFocused()) {
                field->Type(kHeroName);
                field->EndEdit();
                note(fmt::format("hero screen: typed {}", field->text()));
            } else {
                // Set before the click so that this block is not entered again while the screen is
                // leaving.
                _named = true;
                note("hero screen: Play");
                PlayThroughClick(view->startPlay);
            }
            // Busy even after a press: while the hero screen is up, the code below must not press
            // the page or the map.
            return Outcome::Busy;
        }
    }
    if (_named && !_namedSeen && page->IsShowing()) {
        _namedSeen = true;
        note(fmt::format("main page: the hero is {}", hub.PlayerData->PlayerName()));
    }

    // The stars of 1-1 choose the direction: none leads inward to the stage, any leads outward to
    // closing the game. The inward screens are asked from the deepest to the main page, so a map
    // that still counts as showing under the stage detail is not pressed again.
    if (PlayThroughStars(hub, 0) == 0) {
        StageDetailPresenter* detail = map->StageDetail().get();
        if (detail && detail->IsShowing() && detail->View()) {
            if (!_detailSeen) {
                _detailSeen = true;
                note("stage detail 1-1");
            }
            if (!Ready(frame)) return Outcome::Busy;
            note("stage detail 1-1: Play with an AutoFight booster");
            PlayThroughClick(detail->View()->playButton);
            // Returned on the same frame as the click, because the caller reseeds the random
            // numbers on this outcome before stepping another frame.
            return Outcome::StageLoading;
        }
        if (map->IsShowing() && map->MapView() && !map->MapView()->stageSlots.empty() && map->MapView()->stageSlots[0]) {
            if (!_mapSeen) {
                _mapSeen = true;
                note("world map shown");
            }
            if (!Ready(frame)) return Outcome::Busy;
            PlayThroughGrantAutoFight(hub);
            note("world map: stage 1-1");
            PlayThroughClick(map->MapView()->stageSlots[0]->button);
            return Outcome::Busy;
        }
        if (page->IsShowing() && page->View()) {
            if (!Ready(frame)) return Outcome::Busy;
            const bool walk = menu.HasViewPresenter<SelectStageTutorialPresenter>();
            note(walk ? "main page: Adventure, as the stage-selection walk points" : "main page: Adventure");
            if (const auto* adventure = page->View()->_adventureButton.get()) PlayThroughClick(adventure->_button);
        }
        return Outcome::Busy;
    }

    // 1-1 is won: back to the main page, then Escape and yes close the game.
    if (auto* question = Host::FindObjectOfType<Tallowpine::UI::YesNoDialog>(); question && _asked) {
        if (!Ready(frame)) return Outcome::Busy;
        // Reached only with _asked set, so a yes/no dialog that came up before this stepper's own
        // Escape is not answered.
        _yes = true;
        note("close the game: yes");
        question->OnClickYes();
        return Outcome::Busy;
    }
    if (map->IsShowing()) {
        if (!_mapSeen) {
            _mapSeen = true;
            note("world map shown");
        }
        if (!Ready(frame)) return Outcome::Busy;
        note("Escape: back");
        // The same key does two things by screen: on the map it goes back, on the main page it
        // brings up the closing question.
        Host::Input::TapBackKey();
        return Outcome::Busy;
    }
    if (page->IsShowing() && !_asked) {
        if (!_pageSeen) {
            _pageSeen = true;
            note(fmt::format(
                "main page: {}, Lv {}, {:.0f} gold", hub.PlayerData->PlayerName(),
                hub.PlayerData->PlayerLevel(),
                hub.PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat()));
        }
        if (!Ready(frame)) return Outcome::Busy;
        // Keeps Escape from being pressed a second time on the main page while the question is on
        // its way.
        _asked = true;
        note("Escape: close the game?");
        Host::Input::TapBackKey();
    }
    return Outcome::Busy;
}

namespace {
// The overlay is the hub's view of a lost connection: read from the hub, not found by a walk of the
// whole scene every frame (which was a third of a play's time).
const NoInternetCanvas* ShownOverlay() {
    auto* hub = dynamic_cast<GameSceneManager*>(Tallowpine::SceneManagement::BaseSceneManager::Instance());
    const Host::Transform* view = hub ? hub->viewNoInternet.get() : nullptr;
    // The hub can hold the overlay while it is hidden, so being active in the hierarchy, not
    // merely existing, is what counts as shown.
    if (!view || !view->gameObject().activeInHierarchy()) return nullptr;
    return view->gameObject().GetComponent<NoInternetCanvas>();
}
}  // namespace

// Gives at most one line a frame, and none while nothing has changed. Coming up counts as step 1
// and each change of label adds one, so Cycled() turns true on the third change: 1 + 3 = 4.
std::optional<std::string> ReconnectingOverlayWatch::Step() {
    const NoInternetCanvas* overlay = ShownOverlay();
    const Host::UI::Text* label = overlay ? overlay->loadingText.get() : nullptr;
    if (!overlay) {
        if (!_shown) return std::nullopt;
        _shown = false;
        return "reconnecting overlay gone: the game's time runs again";
    }
    // An overlay without a label is treated as one with empty text, so its appearance is still
    // reported.
    const std::string text = label ? label->text() : std::string();
    if (_shown && text == _label) return std::nullopt;
    _label = text;
    if (_shown) {
        ++_steps;
        return "reconnecting overlay: " + text;
    }
    _shown = true;
    // Starts the count over at each appearance; a short earlier showing does not bring the next
    // one closer to Cycled().
    _steps = 1;
    return "reconnecting overlay shown: " + text + " (the game's time stands still under it)";
}

// Each turn checks the frame bound, steps the engine, checks the overlay and then acts for the
// phase, so decisions rest on the state after the frame just stepped. Result and failure are in
// the returned run; ok stays false on every early return.
PlayRun PlayThrough(std::uint32_t seed, std::int64_t frameBound, const std::function<void(const PlayStep&)>& onStep) {
    PlayRun run;
    const auto note = [&run, &onStep](const std::string& text) {
        PlayStep step{Host::Time::frameCount(), text};
        // The listener is called before the move, which would leave the step's text in an
        // unspecified state.
        if (onStep) onStep(step);
        run.steps.push_back(std::move(step));
    };
    // Comes before the scenes are registered and loaded, so that random draws made during the boot
    // follow the seed too.
    Host::Random::InitState(seed);
    GameScenes::Register();
    GameSceneManager* hub = GameScenes::LoadStartupScene();
    if (!hub) {
        run.failure = "the start-up scene did not load";
        return run;
    }
    // The hub switches logging off for players; this run is for the people who build the game.
    Host::Log::SetEnabled(true);
    PlayPhase phase = PlayPhase::Boot;
    int wave = -1;
    bool walking = false;
    bool entered = false;
    std::optional<PlayThroughTutorial> tutorial;
    std::optional<PlayThroughMenu> menu;
    ReconnectingOverlayWatch overlay;
    while (phase != PlayPhase::Done) {
        // Compared with the engine's own frame counter, not with frames counted here. A bound of
        // 36000 at 60 frames a second is 600 s of game time.
        if (Host::Time::frameCount() >= frameBound) {
            run.failure = fmt::format("stopped after {} frames", frameBound);
            return run;
        }
        Host::Engine::Step(kPlayThroughFrame);
        if (const auto line = overlay.Step()) note(*line);
        if (overlay.Cycled()) {
            run.failure = "the game stands still under the reconnecting overlay (no network)";
            return run;
        }
        switch (phase) {
            case PlayPhase::Boot: {
                auto* startup = Host::FindObjectOfType<StartupSceneController>();
                if (startup && startup->CurrentStage() == StartupStage::Failed) {
                    run.failure = "start-up stopped: " + startup->FailureMessage();
                    return run;
                }
                if (startup && startup->IsReady()) {
                    note("tap");
                    startup->ChangeScene();
                    // Changes phase on the frame of the tap, so ChangeScene() is not called again
                    // while the start-up scene is still there.
                    phase = PlayPhase::Leaving;
                }
                break;
            }
            case PlayPhase::Leaving:
                // A filled tutorial means it was already played. Without that test, the tutorial
                // scene, which may still be current just after Continue, would be entered a second
                // time.
                if (!tutorial && PlayThroughEntered<TutorialSceneController>()) {
                    note("tutorial entered");
                    tutorial.emplace();
                    phase = PlayPhase::Tutorial;
                } else if (PlayThroughEntered<MenuSceneController>()) {
                    // Makes a new stepper on every visit, so after the victory the menu's flags
                    // start unset and the map and page are noted again.
                    menu.emplace();
                    phase = PlayPhase::Menu;
                }
                break;
            case PlayPhase::Menu: {
                auto* controller = PlayThroughEntered<MenuSceneController>();
                auto* scene = controller ? dynamic_cast<Menus::MenuScenePresenter*>(controller->ScenePresenter()) : nullptr;
                // Leaves the switch, not the loop: the next frame steps the engine and looks
                // again.
                if (!scene) break;
                const PlayThroughMenu::Outcome outcome = menu->Step(*hub, *scene, note);
                if (outcome == PlayThroughMenu::Outcome::Closed) {
                    phase = PlayPhase::Done;
                } else if (outcome == PlayThroughMenu::Outcome::StageLoading) {
                    // The stage's draws repeat from the seed, whatever the menu drew before.
                    Host::Random::InitState(seed);
                    entered = false;
                    phase = PlayPhase::Stage;
                }
                break;
            }
            case PlayPhase::Tutorial:
                // The scene is tested first, so the stepper is not called while the scene is
                // missing; true from it means Continue was pressed.
                if (auto* scene = PlayThroughEntered<TutorialSceneController>(); scene && tutorial->Step(*scene, note))
                    phase = PlayPhase::Leaving;
                break;
            case PlayPhase::Stage: {
                auto* scene = PlayThroughEntered<Stages::AdventureSceneControllerGame>();
                if (!scene) break;
                if (!entered) {
                    entered = true;
                    note("stage 1-1 entered");
                }
                Character::PlayerActor* hero = scene->LocalPlayer();
                // Unlike the tutorial, which waits for its hero, an entered stage without one ends
                // the run at once.
                if (!hero) {
                    run.failure = "stage 1-1 has no hero";
                    return run;
                }
                // Needs both: a dead hero does not stop the run before the stage has ended, and an
                // ended stage with a living hero goes on to the victory.
                if (scene->EndGame() && hero->IsDead()) {
                    run.failure = fmt::format("the hero fell in stage 1-1 ({:.0f} of {:.0f} health)", hero->Health().CurrentHealth(),
                                              hero->Health().MaxHealth());
                    return run;
                }
                const Stages::AdventureSpawner* spawner = scene->StageSpawner();
                if (spawner && spawner->CurrentWaveId() != wave) {
                    wave = spawner->CurrentWaveId();
                    note(fmt::format("wave {} of {}", wave + 1, scene->NumberOfWaves()));
                }
                if (scene->IsEnteringWave() != walking) {
                    walking = scene->IsEnteringWave();
                    if (walking) note(fmt::format("let go: walk past x {:.1f}", scene->TriggerNextRoomX()));
                }
                // The phase moves on when the pulling of the loot is done, not when the last wave
                // falls.
                if (scene->LootPullDone()) {
                    note(fmt::format("victory: {} stars in {:.1f} s", scene->Stars(), scene->BattleTime()));
                    phase = PlayPhase::Victory;
                }
                break;
            }
            case PlayPhase::Victory: {
                auto* scene = PlayThroughEntered<Stages::AdventureSceneControllerGame>();
                Stages::AdventureVictoryPresenter* victory = scene && scene->ScenePresenter() ? scene->ScenePresenter()->Victory() : nullptr;
                // Past this line scene is not null, since victory was reached through it; the loot
                // lines below depend on that.
                if (!victory || !victory->IsShowing()) break;
                if (const auto& bag = scene->LocalPlayer() ? scene->LocalPlayer()->LootBag() : nullptr) {
                    // These add up pieces, not kinds: two kinds of rune with 3 and 1 in the bag
                    // give 4. Empty entries count as 0.
                    int runes = 0, materials = 0;
                    for (const auto& rune : bag->Runes()) runes += rune ? bag->GetRuneCount(*rune) : 0;
                    for (MaterialRuntime* material : bag->Materials())
                        materials += material ? bag->GetMaterialCount(*material) : 0;
                    note(fmt::format("victory loot: {:.0f} gold, {} items, {} runes, {} materials{}",
                                     bag->GetCurrency(Data::CurrencyType::Gold), bag->ItemLootCount(), runes,
                                     materials, bag->Applied() ? "" : " (not granted)"));
                }
                note("victory screen: World map");
                victory->OnBackToWorldMap();
                // The stage's controller is not a menu controller, so Leaving idles until the menu
                // has been entered again.
                phase = PlayPhase::Leaving;
                break;
            }
            case PlayPhase::Done: break;
        }
    }
    // Reached only through the Done phase, that is after the menu stepper reported the game
    // closed.
    run.ok = true;
    return run;
}

}  // namespace Framework
