/*
 * Builds the three try scenes and ties their running to the hub's saves. Each scene goes through
 * the shared tutorial-style builder with its own controller and presenter types. When such a
 * controller requests its assets, it first stores the function made by SaveBracketOf, then lets
 * the base go on. Calling that function subscribes one step before and one step after every save.
 */
#include "game/hub/scenes/TryScenes.h"

#include <memory>

#include "game/features/profile/PlayerData.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/hub/scenes/TutorialScene.h"
#include "game/hub/scenes/TutorialStyleScene.h"
#include "game/hub/rules/HeroLoadouts.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/hub/save/SaveContracts.h"
#include "host/core/TypeRegistry.h"
#include "host/events/MulticastEvent.h"

namespace Framework::Stages {

std::function<Host::EventSubscription(std::function<void()>, std::function<void()>)> SaveBracketOf(GameSceneManager* hub) {
    // Without a hub the result is an empty std::function, which throws when called, so a caller
    // has to test it first.
    if (!hub) return {};
    return [hub = Host::Handle<GameSceneManager>(hub)](std::function<void()> before, std::function<void()> after) {
        GameSceneManager* manager = hub.get();
        // The save manager is looked up at the call, not when the function is made, and the hub is
        // held by handle, so a hub that has gone by then gives an empty token.
        Save::ISaveLoadManager* saves = manager ? manager->SaveLoadManager.get() : nullptr;
        if (!saves) return Host::EventSubscription();
        // A std::function needs a copyable closure. Shared pointers allow that, and each copy
        // still refers to the same two subscriptions.
        auto first = std::make_shared<Host::EventSubscription>(saves->BeforeSave.Subscribe(std::move(before)));
        auto second = std::make_shared<Host::EventSubscription>(saves->AfterSave.Subscribe(std::move(after)));
        // One token stands for both subscriptions, so the two steps can only be ended together.
        return Host::EventSubscription([first, second] {
            first->Unsubscribe();
            second->Unsubscribe();
        });
    };
}

void BuildTryCharacterScene(Host::Scene& scene, TutorialSceneHooks hooks) {
    BuildTutorialStyleScene<TryCharacterSceneController, TryCharacterScenePresenter>(
        scene, "TryCharacterSceneController", std::move(hooks));
}
void BuildTryCostumeScene(Host::Scene& scene, TutorialSceneHooks hooks) {
    BuildTutorialStyleScene<TryCostumeSceneController, TryCostumeScenePresenter>(
        scene, "TryCostumeSceneController", std::move(hooks));
}
void BuildTryPetScene(Host::Scene& scene, TutorialSceneHooks hooks) {
    BuildTutorialStyleScene<TryPetSceneController, TryPetScenePresenter>(scene, "TryPetSceneController",
                                                                         std::move(hooks));
}

}  // namespace Framework::Stages

// Two bases are listed here, the general scene controller and the adventure one, as for the other
// two try scenes below.
HOST_REGISTER_TYPE(Framework::Stages::TryCharacterSceneController, Tallowpine::SceneManagement::BaseSceneController,
                   Framework::Stages::AdventureSceneController);
HOST_REGISTER_TYPE(Framework::Stages::TryCostumeSceneController, Tallowpine::SceneManagement::BaseSceneController,
                   Framework::Stages::AdventureSceneController);
HOST_REGISTER_TYPE(Framework::Stages::TryPetSceneController, Tallowpine::SceneManagement::BaseSceneController,
                   Framework::Stages::AdventureSceneController);
