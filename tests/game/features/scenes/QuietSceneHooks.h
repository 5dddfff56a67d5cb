/*
 * Builds filled hook sets for the adventure, wave and raid scenes. Each of those builders takes
 * its menu part from QuietMenuHooks and fills the rest with lambdas that ignore their arguments
 * and, where an answer is due, give false, a null pointer or an empty subscription. The sets are
 * returned by value, so a test can replace single hooks in its own copy without affecting another
 * test.
 */
#pragma once
// Scene hooks that do nothing a test could see, for a test to hand its scene and override the
// ones it watches. The hooks the game leaves unset stay unset here too.

#include "game/features/scenes/AdventureScreens.h"
#include "game/features/scenes/RaidSceneHooks.h"
#include "game/features/scenes/WaveScene.h"

namespace SceneTesting {

namespace Stages = Framework::Stages;
using Framework::AdventureLevelData;
using Framework::LootPtr;
namespace AI = Framework::AI;
namespace Progression = Framework::Progression;

// The question is answered with false and its callback is dropped, so an action that waits for a
// yes does not run unless the test replaces showYesNo.
inline Stages::BattleMenuHooks QuietMenuHooks() {
    Stages::BattleMenuHooks hooks;
    hooks.showYesNo = [](const std::string&, const std::string&, const std::string&, std::function<void()>) {
        return false;
    };
    hooks.goToMenu = [](Stages::AdventureMenuRoad) {};
    return hooks;
}

inline Stages::AdventureSceneHooks QuietAdventureHooks() {
    Stages::AdventureSceneHooks hooks;
    hooks.menu = QuietMenuHooks();
    // All three callbacks are dropped along with the dialog, so a test about reviving has to keep
    // them in a hook of its own and call the one it wants.
    hooks.showResurrectDialog = [](std::function<void()>, std::function<void()>,
                                   std::function<void()>) -> Stages::ResurrectDialog* { return nullptr; };
    hooks.showNotEnoughGems = [](int, std::function<void()>) {};
    // The ad hooks agree with each other: no ad is ready, none is shown, and the listeners are
    // never told of a completion or a cancellation.
    hooks.showRewardedAd = [](const std::string&) { return false; };
    hooks.rewardedAdReady = [](const std::string&) { return false; };
    hooks.listenRewardedAdCompleted = [](std::function<void(const std::string&)>) {
        return Host::EventSubscription();
    };
    hooks.listenRewardedAdCancelled = [](std::function<void()>) { return Host::EventSubscription(); };
    hooks.requestInterstitial = [] {};
    hooks.showInterstitial = [](const std::string&) {};
    hooks.hasPurchased = [] { return false; };
    hooks.makeRewardOffers = [] { return std::shared_ptr<Framework::VictoryRewardOffers>(); };
    hooks.queueRewardPopup = [](const LootPtr&) {};
    hooks.showHeroStorePopup = [](Framework::Data::CharacterType) {};
    hooks.playLevel = [](const AdventureLevelData&) {};
    hooks.showStageDetail = [](Framework::Data::Difficulty, int, int) {};
    hooks.playStageDetailAuto = [](bool) {};
    hooks.startKillTracker = [](const std::string&) {};
    hooks.stopKillTracker = [](const std::string&) {};
    hooks.okNotice = [](const std::string&) {};
    hooks.autoHideNotice = [](const std::string&, float) {};
    hooks.saveGame = [] {};
    hooks.prepareReview = [] {};
    hooks.canShowReview = [](const AdventureLevelData&) { return false; };
    hooks.tryShowReview = [](const AdventureLevelData&) {};
    // The factory is null, so a test that needs monsters has to supply one. The return type is
    // spelled out to give an empty shared pointer of the interface type.
    hooks.makeMonsterFactory = [](const Stages::AdventureSceneServices&) {
        return std::shared_ptr<AI::IMonsterFactory>();
    };
    hooks.fillStageEventSources = [](Stages::StageEventSources&) {};
    hooks.seasonalWinLoot = [](const AdventureLevelData&) { return LootPtr(); };
    hooks.makeSettings = [](Tallowpine::UI::BaseScenePresenter&, Host::Transform&) {
        return std::shared_ptr<Tallowpine::UI::BaseViewPresenter>();
    };
    return hooks;
}

inline Stages::WaveSceneHooks QuietWaveHooks() {
    Stages::WaveSceneHooks hooks;
    hooks.menu = QuietMenuHooks();
    // Unlike the adventure hook, this one takes no services and returns the INewMonsterFactory
    // interface, so a factory written for one cannot simply be handed to the other.
    hooks.makeMonsterFactory = [] { return std::shared_ptr<AI::INewMonsterFactory>(); };
    hooks.startKillTracker = [](const std::string&) {};
    hooks.stopKillTracker = [](const std::string&) {};
    hooks.prepareReview = [] {};
    hooks.loadMenu = [] {};
    hooks.loadTestScene = [] {};
    return hooks;
}

inline Stages::RaidSceneHooks QuietRaidHooks() {
    Stages::RaidSceneHooks hooks;
    hooks.menu = QuietMenuHooks();
    hooks.makeMonsterFactory = [] { return std::shared_ptr<AI::INewMonsterFactory>(); };
    hooks.saveGame = [] {};
    // Nothing is saved or started here, so a test that cares about saving has to count the calls
    // to both save hooks itself.
    hooks.saveGameAsync = [] {};
    hooks.loadMenu = [] {};
    hooks.loadRaidScene = [] {};
    hooks.makeSettings = [](Tallowpine::UI::BaseScenePresenter&, Host::Transform&) {
        return std::shared_ptr<Tallowpine::UI::BaseViewPresenter>();
    };
    return hooks;
}

}  // namespace SceneTesting
