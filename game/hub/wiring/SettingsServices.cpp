/*
 * Supplies the settings panel with its dialogs, account calls, saves and developer operations, and
 * builds that panel for battle scenes. MakeSettingsServices fills callbacks of two kinds: those
 * that go straight to static helpers and need no hub, and those that look the hub up through a
 * handle at each call and fall back to nothing, null, zero or an empty list without it.
 * MakeSceneSettings combines that set with the hub's own objects into a presenter, and
 * SceneSettingsMaker wraps it so that a scene can ask for its panel later.
 */
#include "game/hub/wiring/SettingsServices.h"

#include "game/features/services/GiftcodeDatabase.h"

#include <algorithm>

#include "framework/ui/StockDialogs.h"
#include "game/core/ServiceLocator.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/HubHandle.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/Account.h"
#include "game/hub/save/ArenaServerAccess.h"
#include "game/hub/save/SaveContracts.h"
#include "host/console/DeveloperSwitch.h"
#include "game/core/HookWalk.h"

namespace Framework {

SettingsServices MakeSettingsServices(GameSceneManager& hub) {
    // The hub is reached through a handle: a test may drop it before the panel.
    SettingsServices services;
    services.showLanguageDialog = [](std::function<void(const std::string&)> onApply) { DialogHelper::ShowLanguageDialog(std::move(onApply)); };
    services.showPatchNotes = [] { DialogHelper::ShowPatchNotes(); };
    services.userId = [] { return Save::Account::UserId(); };
    services.signOut = [] { Save::Account::SignOut(); };
    services.serverAccess = [] { return std::make_shared<Save::AccountArenaAccess>(); };
    // Two dialogs in a row: the login dialog opens only from the yes answer of the first one. If
    // the question cannot be shown, no login is offered.
    services.offerSignIn = [] {
        auto* dialog = DialogHelper::ShowYesNoDialog();
        if (!dialog) return;
        dialog->SetContentText(ServiceLocatorUtils::Localize("Noti_SignInGift"));
        dialog->SetYesCallback([] { DialogHelper::ShowLoginDialog({}); });
    };
    services.developerSwitch = [] { return Host::DeveloperSwitch::IsOn(); };
    services.notice = [](const std::string& text) { DialogHelper::ShowAutoHideNotificationDialog(text); };
    // One handle is copied into each of the callbacks below, and each tests it before use. Where a
    // manager is needed too, it is tested at the call, so one built after this point is still
    // found.
    const Host::Handle<GameSceneManager> handle = &hub;
    services.queueLoot = [handle](std::shared_ptr<ILoot> loot) {
        if (GameSceneManager* h = handle.get(); h && h->RewardsEffectManager) h->RewardsEffectManager->QueueLoot(std::move(loot));
    };
    services.save = [handle] {
        if (GameSceneManager* h = handle.get(); h && h->SaveLoadManager) h->SaveLoadManager->Save();
    };
    services.giftcodeRewardRows = [handle] {
        GameSceneManager* h = handle.get();
        // An empty list stands for both no hub and no gift code database, so the caller cannot
        // tell these from a database without rewards.
        return h && h->GiftcodeDatabase ? h->GiftcodeDatabase->AllRewards() : std::vector<Data::LootParams>();
    };
    services.ads = [handle]() -> IAdsManager* {
        GameSceneManager* h = handle.get();
        return h ? h->AdsManager() : nullptr;
    };
    services.cheatCurrency = [handle] {
        if (GameSceneManager* h = handle.get()) h->CheatCurrency();
    };
    services.cheatMaterial = [handle] {
        if (GameSceneManager* h = handle.get()) h->CheatMaterial();
    };
    services.unlockAllMap = [handle] {
        if (GameSceneManager* h = handle.get()) h->UnlockAllMap();
    };
    // Returns the level the player really has afterwards, read back from the profile, or 0 when
    // there is no hub or profile. With a top level of 50, asking for 80 gives 50 and asking for 0
    // gives 1. The inner max keeps the upper bound at 1 or more, because std::clamp needs its low
    // bound not to exceed its high one.
    services.setPlayerExpToLevel = [handle](int level) {
        GameSceneManager* h = handle.get();
        if (!h || !h->PlayerData) return 0;
        ExpHandler& exp = h->PlayerData->CharacterExpHandler();
        // A table shorter than the level asked for gives its last level.
        const int reachable = std::clamp(level, 1, std::max(1, exp.MaxLevel()));
        h->SetPlayerExp(static_cast<float>(exp.LevelToExp(reachable)));
        return h->PlayerData->PlayerLevel();
    };
    RequireHooks(services, "SettingsServices");
    return services;
}

std::shared_ptr<SettingsPresenter> MakeSceneSettings(GameSceneManager& hub,
                                                     Tallowpine::UI::BaseScenePresenter& scene,
                                                     Host::Transform& root) {
    // The five objects are dereferenced in the constructor call below, so a pointer newly passed
    // there needs its own test here.
    if (!hub.SettingSave || !hub.PlayerData || !hub.LootFactory || !hub.LootHandler ||
        !hub.RewardsEffectManager)
        return nullptr;
    return std::make_shared<SettingsPresenter>(scene, root, *hub.SettingSave, hub.PlayerData->PlayerInfo,
                                               *hub.LootFactory, *hub.LootHandler, *hub.RewardsEffectManager,
                                               MakeSettingsServices(hub));
}

std::function<std::shared_ptr<SettingsPresenter>(Tallowpine::UI::BaseScenePresenter&, Host::Transform&)>
SceneSettingsMaker(GameSceneManager& hub) {
    // The hub's managers are read when the scene asks for its panel, not when the maker is
    // created, so the result can still be null at that time.
    return [hub = HubHandle(hub)](Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& root) {
        return MakeSceneSettings(*hub, scene, root);
    };
}

}  // namespace Framework
