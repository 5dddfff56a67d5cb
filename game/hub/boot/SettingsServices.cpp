/*
 * Fills the settings panel's callbacks. The dialogs and the account go straight to static helpers,
 * while the developer operations go through a handle to the hub and do nothing once it is gone.
 */
#include "game/hub/boot/SettingsServices.h"

#include <algorithm>

#include "game/features/profile/PlayerData.h"
#include "game/hub/boot/GameSceneManager.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/save/Account.h"

namespace Framework {

SettingsServices MakeSettingsServices(GameSceneManager& hub) {
    // The hub is reached through a handle: a test may drop it before the panel.
    SettingsServices services;
    services.showLanguageDialog = [](std::function<void(const std::string&)> onApply) { DialogHelper::ShowLanguageDialog(std::move(onApply)); };
    services.showPatchNotes = [] { DialogHelper::ShowPatchNotes(); };
    services.userId = [] { return Save::Account::UserId(); };
    services.signOut = [] { Save::Account::SignOut(); };
    // Copied into each developer callback below; get() is tested on every call because the hub may
    // have ended since the panel was built.
    const Host::Handle<GameSceneManager> handle = &hub;
    services.cheatCurrency = [handle] {
        if (GameSceneManager* h = handle.get()) h->CheatCurrency();
    };
    services.cheatMaterial = [handle] {
        if (GameSceneManager* h = handle.get()) h->CheatMaterial();
    };
    services.unlockAllMap = [handle] {
        if (GameSceneManager* h = handle.get()) h->UnlockAllMap();
    };
    services.setPlayerExpToLevel = [handle](int level) {
        GameSceneManager* h = handle.get();
        // Level 0 is the answer when there is no hub or player data, which no successful request
        // asks for, as those start at 1.
        if (!h || !h->PlayerData) return 0;
        ExpHandler& exp = h->PlayerData->CharacterExpHandler();
        // A table shorter than the level asked for gives its last level.
        const int reachable = std::clamp(level, 1, std::max(1, exp.MaxLevel()));
        h->SetPlayerExp(static_cast<float>(exp.LevelToExp(reachable)));
        // Read back from the player data, so the panel gets the level actually reached, not the
        // one asked for.
        return h->PlayerData->PlayerLevel();
    };
    return services;
}

}  // namespace Framework
