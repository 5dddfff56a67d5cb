#pragma once
// What the arena battle and its result screen need of the hub's dialogs, counters, adverts, icons,
// save and scenes, which sit a floor above: the hub fills these as it builds the scene
// (MakeArenaSceneHooks, game/hub/wiring/SceneHookFillers.h) and the controller hands them to its
// screens.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/core/Hook.h"
#include "game/data/tables/GameEnums.h"
#include "host/events/MulticastEvent.h"

namespace Host {
class Behaviour;
class Transform;
}  // namespace Host
namespace Tallowpine::UI {
class BaseScenePresenter;
class BaseViewPresenter;
}  // namespace Tallowpine::UI
namespace Framework {
class ILoot;
}

namespace Framework::Stages {

struct ArenaSceneHooks {
    // The generic yes/no dialog with its texts; false when none can show.
    Hook<bool(const std::string& text, const std::string& yes, const std::string& no,
              std::function<void()> onYes, std::function<void()> onNo)>
        showYesNo{"showYesNo"};
    // Loads the menu scene; with reopenArena it remembers OpenArenaMemory first, so the menu
    // reopens the arena screen.
    Hook<void(bool reopenArena)> loadMenu{"loadMenu"};
    // A background save of the whole game.
    Hook<void()> saveGameAsync{"saveGameAsync"};
    // The statistics trackers by name: -1 for an absent one; the writers change nothing for it.
    Hook<float(std::string_view name)> getStatistic{"getStatistic"};
    Hook<void(std::string_view name, float value, bool sendChangeEvent)> setStatistic{"setStatistic"};
    Hook<void(std::string_view name, float amount, bool sendChangeEvent)> addStatistic{"addStatistic"};
    // A rewarded advert for the placement; false when none can show.
    Hook<bool(const std::string& placement)> showRewardedAd{"showRewardedAd"};
    // Joins the ads manager's rewarded-advert-completed event, whoever asked for the advert.
    Hook<Host::EventSubscription(std::function<void()> completed)> listenRewardedAdCompleted{
        "listenRewardedAdCompleted"};
    // Queues the loot in the reward popup.
    Hook<void(std::shared_ptr<ILoot> loot)> queueRewardPopup{"queueRewardPopup"};
    // Sprite keys of the hub's icon database.
    Hook<std::string(Data::CharacterType hero)> avatarIcon{"avatarIcon"};
    Hook<std::string(const std::string& iconName)> rankIcon{"rankIcon"};
    // The settings panel over the hub's settings save and profile; none when the hub has no
    // settings record yet.
    Hook<std::shared_ptr<Tallowpine::UI::BaseViewPresenter>(Tallowpine::UI::BaseScenePresenter&,
                                                            Host::Transform&)>
        makeSettings{"makeSettings"};
};

}  // namespace Framework::Stages
