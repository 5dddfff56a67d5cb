#pragma once
// Which offer pops up on its own, and when: on the main menu, on the menu visit after losing the
// first map's twelfth stage, after the twelfth stage of the first two maps is won (the heroes'
// costume packs), and whenever a screen reports that the player lacks something. It
// names a store item and lets the store manager show that item's package popup; every request
// carries a key, and a key shows at most once a run. The heroes' packs are the exception: offered
// on every such win until owned, whatever the ignore toggle says.
//
// Built by the hub after the save load and the store items' start-up, kept for the run. What it
// reads of the profile, the statistics, the masteries and the menu lives floors above the shop:
// those few reads are defined with the hub (game/hub/rules/GameStoreAdsManagerReads.cpp).

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <functional>

#include "framework/events/Subscription.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/shop/store/StoreManager.h"
#include "host/deferred/CancellationToken.h"
#include "host/deferred/RoutineSet.h"
#include "host/deferred/Task.h"
#include "host/events/MulticastEvent.h"

namespace Tallowpine::SceneManagement {
class ShortTermMemory;
}

namespace Framework {

class PlayerData;
class StoreDatabase;
struct AdventureLevelData;
namespace Save {
struct TutorialSave;
}
namespace Menus {
class MainMenuPresenter;
}
namespace Shop {
class BaseModalStorePackage;
}

class GameStoreAdsManager {
public:
    static constexpr double kShowDelaySeconds = 1.0;
    static constexpr int kMenuOpensBeforeOffers = 3;
    static constexpr float kMenuOfferMinHoursPlayed = 0.25f;
    static constexpr int kSessionsBeforeOffers = 2;
    static constexpr int kBeginnerFromSession = 2;
    static constexpr float kStarterOfferMaxHoursPlayed = 12.f;
    static constexpr int kStarterOfferMapId = 0;
    static constexpr int kStarterOfferStageId = 11;
    // The heroes' costume packs follow a won twelfth stage at `Normal`: the Witch's on the first
    // map's victory screen at once, the Fighter's a second after the second map's win.
    static constexpr int kWitchPackMapId = 0;
    static constexpr int kFighterPackMapId = 1;
    static constexpr int kHeroPackStageId = 11;
    static constexpr double kFighterPackDelaySeconds = 1.0;

    // The player switched automatic offers off in a popup's ignore toggle; never saved, so it
    // lasts until the game restarts (an engine reset clears it too).
    static bool IgnoreAllPackage;
    // The game time from which the menu's offers were meant to start; nothing decides on it.
    static float NextAdsTimer;

    GameStoreAdsManager(StoreManager& storeManager, PlayerData& playerData, StoreDatabase& storeDatabase,
                        Save::TutorialSave& tutorialSave, Tallowpine::SceneManagement::ShortTermMemory& shortTermMemory);
    GameStoreAdsManager(const GameStoreAdsManager&) = delete;
    GameStoreAdsManager& operator=(const GameStoreAdsManager&) = delete;

    // Offers T's package popup once a run per key, a second of game time after the request; the
    // token cancels the wait (nothing is then recorded). An owned item, one that cannot show, or
    // a key already shown (or ignored) ends the request quietly.
    template <class T> void ShowPackage(std::string_view key, Host::CancellationToken cancellation = {}) {
        RequestPackage(key, _storeManager.GetStoreItem<T>(), &ShowController<T>, cancellation, kShowDelaySeconds);
    }
    // The same with a wait of its own; 0 shows the popup now.
    template <class T> void ShowPackageAfter(std::string_view key, double delaySeconds, Host::CancellationToken cancellation = {}) {
        RequestPackage(key, _storeManager.GetStoreItem<T>(), &ShowController<T>, cancellation, delaySeconds);
    }
    template <class T> bool Owned() const {
        const T* item = _storeManager.GetStoreItem<T>();
        return item && item->Owned();
    }
    bool HadShowPackage(std::string_view key) const { return IgnoreAllPackage || ShownPackage.contains(key); }
    bool EnoughSession(int count) const;
    void SetStartMenuAdsTimer(float time) { NextAdsTimer = time; }
    // The spawn callback of every request: shows the popup's ignore toggle unless offers are off.
    void OnSpawn(Shop::BaseModalStorePackage& popup);

    // The keys shown in this run.
    std::set<std::string, std::less<>> ShownPackage;
    // The need events are heard (from the third session, or once money was spent).
    bool IsInit() const { return isInit; }

    // ---- heard on the event bus ----
    void OnOpenMainmenu(Menus::MainMenuPresenter* menu);
    void OnLoseAdventure(int heroId, const AdventureLevelData* data, float stageDuration);
    void ShowAdventurePackage(std::string specialKey);
    void ShowGoldPackage(std::string arg);
    void ShowGemPackage(std::string arg);
    void ShowRunePackage(std::string locationKey);
    void ShowReforgePacakge(std::string arg);
    void ShowRerollPacakge(std::string arg);
    void ShowUpgradeMaterialPacakge(std::string arg);
    // "AdventureWinAdsSpot": the victory screen has finished counting the stage's experience.
    void OnWinAdventureAdsSpot(const AdventureLevelData* data);
    // "cadstage": difficulty, map id, stage id of the won stage.
    void OnCompleteAdventureStage(int difficulty, int mapId, int stageId);

private:
    using ShowFn = void (*)(StoreManager&, Host::CancellationToken, StoreManager::OnSpawn);
    template <class T>
    static void ShowController(StoreManager& store, Host::CancellationToken cancellation, StoreManager::OnSpawn onSpawn) {
        store.CheckAndShowPackageController<T>(cancellation, std::move(onSpawn));
    }

    void RequestPackage(std::string_view key, const Shop::IStoreItem* item, ShowFn show, Host::CancellationToken cancellation,
                        double delaySeconds);
    // A hero pack: no key, no toggle.
    template <class T> void OfferHeroPack(double delaySeconds) {
        OfferUntilOwned(_storeManager.GetStoreItem<T>(), &ShowController<T>, delaySeconds);
    }
    void OfferUntilOwned(const Shop::IStoreItem* item, ShowFn show, double delaySeconds);
    Host::Task<void> OfferAfterDelay(const Shop::IStoreItem* item, ShowFn show, double delaySeconds);
    Host::Task<void> ShowAfterDelay(std::string key, ShowFn show, Host::CancellationToken cancellation, double delaySeconds);
    void ShowRecorded(const std::string& key, ShowFn show, Host::CancellationToken cancellation);
    void InitOtherPackage();

    // Defined with the hub: the reads of the floors above the shop.
    static bool HadSpendMoney();
    int SessionCount() const;
    float TotalHoursPlay() const;
    bool WeaponMasteryUnlocked(Data::ItemType type) const;
    static int MenuOpenTimes(const Menus::MainMenuPresenter& menu);
    static Host::CancellationToken MenuCancelToken(const Menus::MainMenuPresenter& menu);
    // The bus names the menu's type, which the shop floor does not see.
    void ListenToMainMenu();
    // Leaves the starter offer for the next main-menu visit.
    void LeaveStarterOfferForMenu();

    StoreManager& _storeManager;
    PlayerData& _playerData;
    StoreDatabase& _storeDatabase;
    Save::TutorialSave& _tutorialSave;
    Tallowpine::SceneManagement::ShortTermMemory& _shortTermMemory;
    bool isInit = false;

    Tallowpine::EventSystem::Subscription _loseAdventure, _mainMenu, _winAdsSpot, _completeStage;
    std::vector<Tallowpine::EventSystem::Subscription> _needEvents;
    Host::EventSubscription _firstPurchase;
    // The waiting requests end with the manager.
    Host::RoutineSet _requests;
    // Read by the action left for the menu, which may outlive the manager in the scene memory.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
};

}  // namespace Framework
