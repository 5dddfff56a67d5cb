/*
 * Wraps the hub in sets of callbacks for the adventure menu screens, so that these open dialogs,
 * look up icons, save and start a stage without holding the hub. The makers run while the hub
 * exists; the callbacks that need it keep a HubHandle and look managers up when called. A missing
 * manager leads to no action or an empty list.
 */
#include "game/hub/boot/AdventureScreenServices.h"

#include "game/features/profile/PlayerGameplayData.h"
#include "game/hub/boot/AdventureScene.h"
#include "game/hub/boot/GameDatabases.h"
#include "game/hub/boot/GameSceneManager.h"
#include "game/hub/boot/HubHandle.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/SaveContracts.h"

namespace Framework {

StageDetailServices MakeStageDetailServices(GameSceneManager& hub, std::function<void(bool)> openItemShop) {
    StageDetailServices services;
    services.ShowOk = [](const std::string& text) { DialogHelper::ShowOkDialog(text); };
    services.ShowNotEnough = [](const std::string& what, std::function<void()> getMore) {
        DialogHelper::ShowNotEnoughAndBuyMore(what, std::move(getMore));
    };
    services.ShowBuyStamina = [] { DialogHelper::ShowBuyStaminaEnergy(); };
    services.OpenItemShop = std::move(openItemShop);
    services.ItemIcon = [hub = HubHandle(hub)](const std::string& key) {
        // Gives the key back when an icon exists for it and an empty string otherwise, so the
        // caller learns both from one value.
        return hub->IconDatabase().GetIcon(key, IconDatabase::ItemTag, false) ? key : std::string();
    };
    services.CreateLocalPlayerData = [hub = HubHandle(hub)] {
        return PlayerGameplayData::CreateLocalPlayerData(*hub);
    };
    // The scene table knows the game's controller class, not the stage controller's base.
    services.LoadAdventureScene = [hub = HubHandle(hub)] {
        hub->LoadSceneAsync<Stages::AdventureSceneControllerGame>();
    };
    return services;
}

MapSelectionServices MakeMapSelectionServices(GameSceneManager& hub, std::function<void(const std::string&)> openMenuScreen) {
    MapSelectionServices services;
    services.ShowOk = [](const std::string& text, const std::string&, std::function<void()> onClose) {
        // The two helpers differ in that one takes a close callback, so an empty onClose goes to
        // the plain dialog. The unnamed second text is ignored.
        if (onClose)
            DialogHelper::ShowTrickOkDialog(text, std::move(onClose));
        else
            DialogHelper::ShowOkDialog(text);
    };
    services.OpenMenuScreen = std::move(openMenuScreen);
    services.ShowRewardPopup = [hub = HubHandle(hub)](const LootPtr& loot) {
        if (hub->RewardsEffectManager) hub->RewardsEffectManager->QueueLoot(loot);
    };
    services.SaveGameAsync = [hub = HubHandle(hub)] {
        if (hub->SaveLoadManager) hub->SaveLoadManager->SaveAsync({});
    };
    return services;
}

MapRewardLookup MakeMapRewardLookup(GameSceneManager& hub) {
    return [hub = HubHandle(hub)](Data::Difficulty difficulty,
                                  int mapId) -> const std::vector<MapRewardInstance>& {
        // The list is static because the lambda returns a reference, which must stay valid after
        // the call. The return type is spelled out for the same reason: deduced, it would be a
        // copy.
        static const std::vector<MapRewardInstance> kNone;
        return hub->MapRewardDatabase ? hub->MapRewardDatabase->GetMapRewards(difficulty, mapId) : kNone;
    };
}

}  // namespace Framework
