/*
 * Runs the game as a state machine that steps one frame, then looks at the scene and acts when the
 * current phase is finished. The usual path is Boot, Leaving, Stage, Victory, Leaving again and
 * Done; a save that already has stars on 1-1 goes from the first Leaving straight to Done. Scene
 * loads are asynchronous, so each phase polls until the controller it expects has been entered.
 * Failures return early with a reason and the steps noted so far.
 */
#include "game/hub/boot/PlayThrough.h"

#include <fmt/format.h>

#include "game/battle/actors/hero/PlayerActor.h"
#include "game/core/MapSelectionMemory.h"
#include "game/core/engines/IHealth.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/items/Boosters.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/scenes/AdventureVictoryScreen.h"
#include "game/features/shop/ShopStandIns.h"
#include "game/features/stages/adventure/AdventureMapDatabase.h"
#include "game/features/stages/adventure/AdventureProgression.h"
#include "game/hub/boot/AdventureScene.h"
#include "game/hub/boot/GameSceneManager.h"
#include "game/hub/boot/GameScenes.h"
#include "game/hub/boot/StartupSceneController.h"
#include "game/hub/boot/TutorialScene.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "host/time/Time.h"

namespace Framework {

namespace {

// A fixed step ties game time to the frame count instead of the wall clock: 60 steps make one
// second.
constexpr float kPlayThroughFrame = 1.f / 60.f;

// Null while there is no manager or controller, while the controller has not been entered yet, and
// when it is of another type. Callers can therefore ask every frame and take null as "not there
// yet".
template <class Controller>
Controller* PlayThroughEntered() {
    auto* manager = Tallowpine::SceneManagement::BaseSceneManager::Instance();
    auto* current = manager ? manager->CurrentSceneController() : nullptr;
    return current && current->IsEnter() ? dynamic_cast<Controller*>(current) : nullptr;
}

// Ids count from zero: difficulty Normal, map 0, stage 0 is 1-1. A stage without a progression
// entry counts as 0 stars, the same as one not yet won.
int PlayThroughStars(const GameSceneManager& hub, int stageId) {
    if (const auto* map = hub.PlayerData->AdventureProgression.GetMapProgression(Data::Difficulty::Normal, 0))
        for (const auto& stage : map->StageProgressions)
            if (stage.StageId == stageId) return stage.StarNumber;
    return 0;
}

std::string PlayThroughWorldMap(const GameSceneManager& hub) {
    // Stage id 1 is 1-2, so this tells whether the next stage can be entered.
    const bool open = !hub.PlayerData->AdventureProgression.IsStageLocked(Data::Difficulty::Normal, 0, 1);
    return fmt::format("world map: 1-1 {} stars, 1-2 {}", PlayThroughStars(hub, 0), open ? "open" : "locked");
}

// What the stage detail's Play does for 1-1, with the granted booster taken in.
bool PlayThroughStartOneOne(GameSceneManager& hub) {
    // Both lookups are checked before anything is changed, so a false return leaves the boosters,
    // the energy and the memories as they were.
    const AdventureLevelData* row = hub.AdventureMapDatabase ? hub.AdventureMapDatabase->GetLevelData(Data::Difficulty::Normal, 0, 0) : nullptr;
    if (!row || !hub.BoosterDatabase) return false;
    BoosterRuntime* booster = nullptr;
    // An existing AutoFight instance is reused and a new one added only when there is none; either
    // way one more is granted below.
    if (!hub.BoosterDatabase->TryGetBoosterInstance(BoosterId::AutoFight, booster)) booster = &hub.BoosterDatabase->Add(BoosterId::AutoFight);
    booster->Add(1);
    auto& memory = *hub.GetShortTermMemory();
    // The booster, the map selection and the local player are all remembered before the load is
    // requested, so they are in place whenever the next scene starts.
    memory.Remember(UseBoosterMemory({booster}));
    hub.PlayerData->AdventureProgression.SetLastPlayedMapStage(row->Difficulty, row->MapId, row->StageId);
    if (hub.EnergyController) hub.EnergyController->UseEnergy(row->Stamina);
    memory.Remember(Stages::MapSelectionMemory(row->Difficulty, row));
    memory.Remember(Stages::LocalPlayerMemory(PlayerGameplayData::CreateLocalPlayerData(hub)));
    hub.LoadSceneAsync<Stages::AdventureSceneControllerGame>();
    return true;
}

// Leaving means waiting for a scene change to end in the tutorial or the menu, both after start-up
// and after the victory screen.
enum class PlayPhase { Boot, Leaving, Stage, Victory, Done };

}  // namespace

void PlayThroughTutorial(GameSceneManager& hub, const std::function<void(const std::string&)>& note) {
    if (hub.TutorialSave) hub.TutorialSave->CompleteTutorialStage = true;
    note("tutorial: no stage to play yet, marked done");
    // The caller's phase stays Leaving, so the menu is picked up by the same case once it is
    // entered.
    hub.LoadSceneAsync<MenuSceneController>();
}

PlayRun PlayThrough(std::uint32_t seed, std::int64_t frameBound, const std::function<void(const PlayStep&)>& onStep) {
    PlayRun run;
    const auto note = [&run, &onStep](const std::string& text) {
        PlayStep step{Host::Time::frameCount(), text};
        // The listener is called before the push, because the push moves the text out of `step`.
        if (onStep) onStep(step);
        run.steps.push_back(std::move(step));
    };
    // Seeded before the start-up scene loads, so that draws made during boot repeat as well.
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
    // Wave ids start at 0, so -1 makes the first wave count as a change and get noted.
    int wave = -1;
    bool walking = false;
    bool entered = false;
    while (phase != PlayPhase::Done) {
        // Tested before every step against the engine's frame count, so a phase that never
        // finishes still ends the run.
        if (Host::Time::frameCount() >= frameBound) {
            run.failure = fmt::format("stopped after {} frames", frameBound);
            return run;
        }
        Host::Engine::Step(kPlayThroughFrame);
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
                    // Changing phase at once keeps the tap to a single call, however many frames
                    // the scene change takes.
                    phase = PlayPhase::Leaving;
                }
                break;
            }
            case PlayPhase::Leaving:
                if (PlayThroughEntered<TutorialSceneController>()) {
                    note("tutorial entered");
                    PlayThroughTutorial(*hub, note);
                } else if (PlayThroughEntered<MenuSceneController>()) {
                    note("menu entered");
                    note(PlayThroughWorldMap(*hub));
                    // This ends the run on the second visit, after the victory. With still 0 stars
                    // the stage would be started again.
                    if (PlayThroughStars(*hub, 0) > 0) {
                        phase = PlayPhase::Done;
                    } else {
                        note("stage detail 1-1: play with an AutoFight booster");
                        // The stage's draws repeat from the seed, whatever the menu drew before.
                        Host::Random::InitState(seed);
                        if (!PlayThroughStartOneOne(*hub)) {
                            run.failure = "stage 1-1 cannot be started";
                            return run;
                        }
                        phase = PlayPhase::Stage;
                    }
                }
                break;
            case PlayPhase::Stage: {
                auto* scene = PlayThroughEntered<Stages::AdventureSceneControllerGame>();
                // The stage may still be loading, so a null scene just waits for the next frame.
                if (!scene) break;
                if (!entered) {
                    entered = true;
                    note("stage 1-1 entered");
                }
                Character::PlayerActor* hero = scene->LocalPlayer();
                if (!hero) {
                    run.failure = "stage 1-1 has no hero";
                    return run;
                }
                // Checked ahead of the victory test below, so a finished battle with a dead hero
                // ends as a failure.
                if (scene->EndGame() && hero->IsDead()) {
                    run.failure = fmt::format("the hero fell in stage 1-1 ({:.0f} of {:.0f} health)", hero->Health().CurrentHealth(),
                                              hero->Health().MaxHealth());
                    return run;
                }
                const Stages::AdventureSpawner* spawner = scene->StageSpawner();
                // Noted only when the id changes; id 0 of 3 waves reads "wave 1 of 3".
                if (spawner && spawner->CurrentWaveId() != wave) {
                    wave = spawner->CurrentWaveId();
                    note(fmt::format("wave {} of {}", wave + 1, scene->NumberOfWaves()));
                }
                // Compares with the last frame's value, so each walk is noted once, at its start,
                // and the flag is rearmed when the walk ends.
                if (scene->IsEnteringWave() != walking) {
                    walking = scene->IsEnteringWave();
                    if (walking) note(fmt::format("let go: walk past x {:.1f}", scene->TriggerNextRoomX()));
                }
                // Victory is taken from the finished loot pull, not from the end of the battle.
                if (scene->LootPullDone()) {
                    note(fmt::format("victory: {} stars in {:.1f} s", scene->Stars(), scene->BattleTime()));
                    phase = PlayPhase::Victory;
                }
                break;
            }
            case PlayPhase::Victory: {
                auto* scene = PlayThroughEntered<Stages::AdventureSceneControllerGame>();
                // The presenter or its victory screen may not exist yet, so each link is tested
                // and the phase waits until the screen is showing.
                Stages::AdventureVictoryPresenter* victory = scene && scene->ScenePresenter() ? scene->ScenePresenter()->Victory() : nullptr;
                if (!victory || !victory->IsShowing()) break;
                note("victory screen: World map");
                victory->OnBackToWorldMap();
                phase = PlayPhase::Leaving;
                break;
            }
            case PlayPhase::Done: break;
        }
    }
    // Reached only through Done, since every failure above returns with `ok` still false.
    run.ok = true;
    return run;
}

}  // namespace Framework
