/*
 * Gathers what the shared dialogs need from the hub, including the restart behind the save-game
 * dialog. The dialog helper gets plain pointers read once from the hub's members, while the
 * closures go back to the hub when they run.
 */
#include "game/hub/wiring/SaveGameDialogHooks.h"

#include "game/features/items/Loot.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/stages/raid/RaidModeManager.h"
#include "game/hub/GameScenes.h"
#include "game/hub/HubHandle.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/Account.h"
#include "game/hub/wiring/RaidSceneHooks.h"
#include "host/scenes/SceneLoader.h"

namespace Framework {

Tallowpine::UI::SaveGameDialogServices MakeSaveGameDialogServices(GameSceneManager& hub) {
    Tallowpine::UI::SaveGameDialogServices services;
    // Reset comes before the load request, so the start-up scene meets a hub that has already been
    // reset.
    services.restartGame = [hub = HubHandle(hub)] {
        hub->Reset();
        // Loaded over the frames to come, not inside the confirm click that asked for it; the
        // start-up controller starts the kept hub again.
        Host::SceneLoader::LoadSceneAsync(GameScenes::kStartup);
    };
    return services;
}

// Player data and the crafting manager must exist before this call, as both are dereferenced
// without a test; the members read with get() may be null and are passed on as such. The pointers
// own nothing, so the struct has to be made again once the hub replaces those objects.
DialogHelperServices MakeDialogHelperServices(GameSceneManager& hub) {
    DialogHelperServices services{
        .dialogManager = hub._dialogManager.get(),
        .currencyBag = &hub.PlayerData->CurrencyBag,
        .storeManager = hub.StoreManager.get(),
        .iconSlotHandler = hub.IconSlotHandler.get(),
        .staminaEnergy = hub.EnergyController.get(),
        .craftEnergy = &hub.CraftingManager->CraftEnergy,
        .storeDatabase = hub.StoreDatabase.get(),
        .raidModeManager = hub.RaidModeManager.get(),
        .playerData = hub.PlayerData.get(),
        .adsManager = hub._adsManager.get(),
        .lootFactory = hub.LootFactory.get(),
        .lootHandler = hub.LootHandler.get(),
        .rewardsEffectManager = hub.RewardsEffectManager.get(),
        .icons = &hub.IconDatabase(),
        .raidDialog = MakeRaidDialogHooks(hub),
        .loginCalls = Save::AccountLoginCalls(),
    };
    // The dialog's own services are made at each opening, from the hub as it is then.
    services.showSaveGameDialog = [hub = HubHandle(hub)] {
        Tallowpine::UI::SaveGameDialog::ShowForSignedInAccount(MakeSaveGameDialogServices(*hub));
    };
    return services;
}

}  // namespace Framework
