#pragma once
// What the arena battle and its result screen need of the hub's dialogs, counters, adverts, icons,
// save and scenes, which sit a floor above: the hub fills these from a static initialiser
// (game/hub/boot/ArenaScene.cpp); a missing one does nothing, so a test without the hub runs the
// scene alone.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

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
    std::function<bool(const std::string& text, const std::string& yes, const std::string& no, std::function<void()> onYes,
                       std::function<void()> onNo)>
        showYesNo;
    // Loads the menu scene; with reopenArena it remembers OpenArenaMemory first, so the menu
    // reopens the arena screen.
    std::function<void(Host::Behaviour* sceneManager, bool reopenArena)> loadMenu;
    // A background save of the whole game.
    std::function<void()> saveGameAsync;
    // The statistics trackers by name: -1 for an absent one; the writers change nothing for it.
    std::function<float(std::string_view name)> getStatistic;
    std::function<void(std::string_view name, float value, bool sendChangeEvent)> setStatistic;
    std::function<void(std::string_view name, float amount, bool sendChangeEvent)> addStatistic;
    // A rewarded advert for the placement; false when none can show.
    std::function<bool(const std::string& placement)> showRewardedAd;
    // Joins the ads manager's rewarded-advert-completed event, whoever asked for the advert.
    std::function<Host::EventSubscription(std::function<void()> completed)> listenRewardedAdCompleted;
    // Queues the loot in the reward popup.
    std::function<void(std::shared_ptr<ILoot> loot)> queueRewardPopup;
    // Sprite keys of the hub's icon database.
    std::function<std::string(Data::CharacterType hero)> avatarIcon;
    std::function<std::string(const std::string& iconName)> rankIcon;
    // The settings panel over the hub's settings save and profile; none without them.
    std::function<std::shared_ptr<Tallowpine::UI::BaseViewPresenter>(Tallowpine::UI::BaseScenePresenter&, Host::Transform&)>
        makeSettings;
};
ArenaSceneHooks& ArenaHooks();

}  // namespace Framework::Stages
