// The tutorial scene over the hub: its objects, the way to the menu, the developer panel, and the
// icon and shop headers its services read.
#include "game/hub/boot/HeroLoadouts.h"
#include "game/hub/boot/TutorialScene.h"
#include "game/hub/boot/HubHandle.h"

#include "game/battle/actors/controls/BattleControls.h"
#include "game/core/ServiceLocator.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/monsters/MonsterFactories.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/scenes/TutorialResultScreen.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/hub/boot/AdventureScene.h"
#include "game/hub/boot/SceneHookFillers.h"
#include "game/hub/boot/TutorialStyleScene.h"
#include "game/features/items/ui/IconDatabase.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/console/DeveloperSwitch.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Stages {

TutorialSceneHooks MakeTutorialSceneHooks(GameSceneManager& hub) {
    TutorialSceneHooks hooks;
    // The menu is named by its controller's type; the hub finds the scene from that.
    hooks.loadMenu = [hub = HubHandle(hub)] { hub->LoadSceneTypeAsync(typeid(MenuSceneController)); };
    hooks.makeMonsterFactory = [hub = HubHandle(hub)]() -> std::shared_ptr<AI::IMonsterFactory> {
        // A null factory is the answer when either part is missing, so the scene has to check
        // before spawning monsters.
        if (!hub->MonsterDatabase || !hub->AffixFactory) return nullptr;
        return std::make_shared<Monsters::MonsterFactory>(*hub->MonsterDatabase, *hub->AffixFactory);
    };
    return hooks;
}

void BuildTutorialScene(Host::Scene& scene, TutorialSceneHooks hooks) {
    // The shared builder does the work; the two type arguments choose the controller and the
    // presenter, and the string is the name passed for the controller.
    BuildTutorialStyleScene<TutorialSceneController, TutorialScenePresenter>(scene, "TutorialSceneController",
                                                                             std::move(hooks));
}

// ---- the developer panel

void TutorialCheat::Start() {
    // The base class starts first, before any button is spawned on the panel.
    CheatButtons::Start();
    if (!Host::DeveloperSwitch::IsOn()) return;  // the panel is on its way out: no buttons
    // Ends up null if the scene manager isn't this hub. The buttons still appear then, but
    // pressing them changes nothing.
    g = Host::Handle<GameSceneManager>(dynamic_cast<GameSceneManager*>(ServiceLocator::SceneManager()));
    // Pairs a label with a member function, so a new button takes just one more row here.
    const std::pair<const char*, void (TutorialCheat::*)()> buttons[] = {{"Skip All", &TutorialCheat::SkipAll},
                                                                        {"Skip Current Tut", &TutorialCheat::SkipCurrentTut}};
    for (const auto& [label, buttonAction] : buttons) {
        const auto action = buttonAction;  // a lambda cannot capture a structured binding before C++23
        // The button keeps a handle instead of a bare this, so a press after the panel is
        // destroyed is ignored.
        SpawnButton(label, [self = Host::Handle<TutorialCheat>(this), action] {
            if (TutorialCheat* cheat = self.get()) (cheat->*action)();
        });
    }
}

// Fetches the save afresh on each use and gives null if the hub or its tutorial save is missing,
// which the skip methods below test for.
Save::TutorialSave* TutorialCheat::Record() const {
    GameSceneManager* hub = g.get();
    return hub ? hub->TutorialSave.get() : nullptr;
}

void TutorialCheat::SkipAll() {
    // Leaves it to the record to mark the tutorial as finished. The menu is loaded even when there
    // is no record to change.
    if (Save::TutorialSave* record = Record()) record->FinishTut();
    LoadMenu();
}

void TutorialCheat::SkipCurrentTut() {
    // Sets the stage flag alone; the first adventure and the stage selection keep their state,
    // unlike in SkipToAdventure.
    if (Save::TutorialSave* record = Record()) record->CompleteTutorialStage = true;
    LoadMenu();
}

void TutorialCheat::SkipToAdventure() {
    if (Save::TutorialSave* record = Record())
        record->CompleteTutorialStage = record->CompleteFirstPlayAdventure = record->CompleteSelectStage = true;
    LoadMenu();
}

void TutorialCheat::LoadMenu() {
    // The flags are set before this call, so the menu loads with the changed record. No save is
    // requested here.
    if (GameSceneManager* hub = g.get()) hub->LoadSceneTypeAsync(typeid(MenuSceneController));
}

}  // namespace Framework::Stages

// Lists AdventureSceneController as well as the common scene base, so the registry relates the
// tutorial to both.
HOST_REGISTER_TYPE(Framework::Stages::TutorialSceneController, Tallowpine::SceneManagement::BaseSceneController,
                   Framework::Stages::AdventureSceneController);
HOST_REGISTER_TYPE(Framework::Stages::TutorialCheat, Framework::CheatButtons);
