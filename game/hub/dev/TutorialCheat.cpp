// The tutorial's developer panel: skip the current step, every step, or to the adventure.
#include "game/data/save/QuestRecords.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/profile/PlayerData.h"
#include "game/hub/scenes/TutorialScene.h"
#include "host/console/DeveloperSwitch.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Stages {

void TutorialCheat::Start() {
    CheatButtons::Start();
    if (!Host::DeveloperSwitch::IsOn()) return;  // the panel is on its way out: no buttons
    if (!g.get()) {
        Host::Log::Error("TutorialCheat was placed without the hub (SetHub): no buttons");
        return;
    }
    const std::pair<const char*, void (TutorialCheat::*)()> buttons[] = {
        {"Skip All", &TutorialCheat::SkipAll}, {"Skip Current Tut", &TutorialCheat::SkipCurrentTut}};
    for (const auto& [label, buttonAction] : buttons) {
        const auto action = buttonAction;  // a lambda cannot capture a structured binding before C++23
        SpawnButton(label, [self = Host::Handle<TutorialCheat>(this), action] {
            if (TutorialCheat* cheat = self.get()) (cheat->*action)();
        });
    }
}

Save::TutorialSave* TutorialCheat::Record() const {
    GameSceneManager* hub = g.get();
    return hub ? hub->TutorialSave.get() : nullptr;
}

void TutorialCheat::SkipAll() {
    if (Save::TutorialSave* record = Record()) record->FinishTut();
    LoadMenu();
}

void TutorialCheat::SkipCurrentTut() {
    if (Save::TutorialSave* record = Record()) record->CompleteTutorialStage = true;
    LoadMenu();
}

void TutorialCheat::SkipToAdventure() {
    if (Save::TutorialSave* record = Record())
        record->CompleteTutorialStage = record->CompleteFirstPlayAdventure = record->CompleteSelectStage =
            true;
    LoadMenu();
}

void TutorialCheat::LoadMenu() {
    if (GameSceneManager* hub = g.get()) hub->LoadSceneTypeAsync(typeid(MenuSceneController));
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::TutorialCheat, Framework::CheatButtons);
