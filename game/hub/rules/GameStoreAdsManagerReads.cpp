// What the offer manager reads of the floors above the shop: the profile's session count and
// play time, the spending statistic, the weapon masteries and the main menu. Declared with the
// manager (features/shop/GameStoreAdsManager.h), defined here because only the hub's floor sees
// all of them.

#include <memory>

#include "framework/scenes/ShortTermMemory.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MenuMemories.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/quests/Statistic.h"
#include "game/features/shop/GameStoreAdsManager.h"
#include "game/features/shop/packages/LevelPackageStoreItems.h"
#include "game/features/shop/packages/LimitSales.h"
#include "game/features/shop/packages/StarterPackages.h"

namespace Framework {

bool GameStoreAdsManager::HadSpendMoney() { return Quests::Statistic::HadSpendMoney(); }

int GameStoreAdsManager::SessionCount() const { return _playerData.PlayerInfo.SessionCount; }

float GameStoreAdsManager::TotalHoursPlay() const { return _playerData.PlayerInfo.TotalHoursPlay; }

bool GameStoreAdsManager::WeaponMasteryUnlocked(Data::ItemType type) const {
    const Progression::WeaponMasteryRuntime* mastery = _playerData.MasteryDatabase.GetMastery(type);
    return mastery && mastery->Unlocked;
}

int GameStoreAdsManager::MenuOpenTimes(const Menus::MainMenuPresenter& menu) { return menu.OpenTimes; }

Host::CancellationToken GameStoreAdsManager::MenuCancelToken(const Menus::MainMenuPresenter& menu) { return menu.CancelToken(); }

void GameStoreAdsManager::ListenToMainMenu() {
    _mainMenu = Tallowpine::EventSystem::Subscription(
        "mainmenu", Tallowpine::EventSystem::Callback(*this, &GameStoreAdsManager::OnOpenMainmenu), true);
}

void GameStoreAdsManager::LeaveStarterOfferForMenu() {
    _shortTermMemory.Remember(Menus::DoActionMainMenuMemory([manager = this, alive = std::weak_ptr<int>(_lifetime)](Menus::MainMenuPresenter&) {
        if (alive.expired()) return;
        manager->ShowPackage<Shop::StarterPackageStoreItem>("StarterPackStage12");
    }));
}

}  // namespace Framework
