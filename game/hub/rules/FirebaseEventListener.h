#pragma once
// The analytics bridge: permanent event-bus listeners that turn the game's own events into
// analytics events under analytics names, read the player through the hub, and keep the profile's
// two ad counters. No other game code logs analytics events.

#include <string>

#include "framework/events/Callback.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/services/SnapshotData.h"
#include "host/platform/StorePurchases.h"

namespace Framework {

class GameSceneManager;
struct AdventureLevelData;
struct RaidModeData;

class FirebaseEventListener {
public:
    static constexpr const char* kSnapshotEvent = "player_snapshot";
    // The analytics service here has no predefined level-up names: the game's own.
    static constexpr const char* kLevelUpEvent = "level_up";
    static constexpr const char* kLevelUpCharacter = "character";
    static constexpr const char* kLevelUpLevel = "level";
    static constexpr const char* kOpenThreeTimesEvent = "open_3_times";

    // The hub must outlive the bridge (it owns it).
    explicit FirebaseEventListener(GameSceneManager& gameSceneManager) : gameSceneManager_(gameSceneManager) {}
    FirebaseEventListener(const FirebaseEventListener&) = delete;
    FirebaseEventListener& operator=(const FirebaseEventListener&) = delete;
    ~FirebaseEventListener();

    // Every handler as a permanent listener, in the order of the map; a second call adds nothing.
    void StartListeners();
    // Removes them all: nothing more is logged and the ad counters stop for the rest of the run.
    void StopListeners();
    bool Listening() const { return listening_; }

    // "{difficulty+1}-{map+1:00}-{stage+1:000}" of 0-based numbers.
    static std::string StageText(int difficulty, int mapId, int stageId);

private:
    template <bool Add>
    void ChangeListeners();

    void OnConsumeCurrency(Data::CurrencyType type, float amount, const std::string& location, const std::string& productId);
    void OnCharacterLevelUp(int heroId, int level);
    void OnBuySuccess(Host::Platform::StorePurchase purchase);
    void OnLoseAdventure(int heroId, const AdventureLevelData* stage, float duration);
    void OnWinAdventure(int heroId, const AdventureLevelData* stage, float duration);
    void OnLoseArena(int heroId, std::string opponent, float duration);
    void OnWinArena(int heroId, std::string opponent, float duration);
    void OnLoseTower(int heroId, int floorId, float duration);
    void OnWinTower(int heroId, int floorId, float duration);
    void OnCompleteTutorialStage();
    void OnPurchaseClick();
    void OnPiggyClick();
    void OnArenaClick();
    void OnTowerClick();
    void OnAdRewardClaim(std::string location, std::string productId);
    void OnOpenThreeTimes();
    void OnAddCurrency(Data::CurrencyType type, float amount, const std::string& location, const std::string& productId);
    void OnShowInterstitialAd();
    void OnShowRewardAd();
    void OnSnapshot(SnapshotData snapshot);
    void OnCompleteAdventureStage(int difficulty, int mapId, int stageId);
    void OnRateGame();
    void OnSendServerSaveGame();
    void OnShowVip();
    void OnPlayRaid(const RaidModeData* raid);
    void OnGainExp(float amount, const std::string& productId);
    void OnEndRaid(bool won, const RaidModeData* raid, float time, int playerLevel);
    void OnImpressionAdSuccess(std::string platform, std::string source, std::string unit, std::string format,
                               std::string revenue);

    void LogAdventure(const char* name, int heroId, const AdventureLevelData* stage, float duration) const;
    static void LogBattle(const char* name, const char* mode, int heroId, std::string stageId, float duration);
    static void LogCurrency(const char* gemEvent, const char* goldEvent, Data::CurrencyType type, float amount,
                            const std::string& location, const std::string& productId);

    GameSceneManager& gameSceneManager_;
    bool listening_ = false;
};

}  // namespace Framework
