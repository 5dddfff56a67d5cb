#pragma once
// The game's hub: the one persistent scene component, built on the framework's scene manager. It
// owns every database, factory and manager of the run (built at start-up in one fixed order, each
// handed the earlier ones it needs), ticks the time-driven managers, snapshots and saves on pause,
// watches connectivity and releases its listeners and timers on a game reset. Screens and loaders
// reach the managers through its properties.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/BaseSceneManager.h"
#include "framework/util/DateTimeExtension.h"
#include "game/core/IPlayerStatRefresh.h"
#include "game/hub/save/SaveDialogHub.h"
#include "host/core/Handle.h"
#include "host/deferred/Task.h"
#include "host/events/MulticastEvent.h"

// The hub holds its members behind pointers and declares their types only: a file that uses a
// member includes that member's own header.
namespace Tallowpine::Localization {
class LocalizationManager;
}
namespace Tallowpine::UI {
class ModalDialogManager;
}
namespace Host {
template <class T>
class TypeBuilder;
}

namespace Framework {

struct BlackMarketItemData;
struct ExpData;
class AdsGiftManager;
class BlackMarketManager;
class DeviceInfo;
class DialogHelper;
class EnergyController;
class FirebaseEventListener;
class GameModeManager;
class GameStoreAdsManager;
class GameUpgradeManager;
class GameplayDatabase;
class GiftcodeDatabase;
class IAssetCache;
class IInternetChecker;
class IconDatabase;
class IconSlotHandler;
class InAppUpdateManager;
class MediationAdsManager;
class LootFactory;
class LootHandler;
class MapRewardDatabase;
class PiggyBankManager;
class PlayerData;
class PlayerStat;
class RateManager;
class RewardsEffectManager;
class StoreDatabase;
class StoreManager;
class TowerDatabase;
class UserAnalyzer;
class VipManager;
struct SnapshotData;

namespace Arena {
class ArenaManager;
}
namespace Data {
class Config;
class RSDAsset;
}
namespace Items {
class AffixFactory;
class AffixRoller;
class BoosterDatabase;
class CurrencyBag;
class EquipmentBag;
class ItemDatabase;
class ItemFactory;
class ItemSlotFactory;
class LootTableDatabase;
class MaterialBag;
class RuneBag;
class RuneDatabase;
class RuneFactory;
class SetBonusManager;
class SocketFactory;
class Storage;
}  // namespace Items
namespace Monsters {
class AIBehaviorDatabase;
class MonsterDatabase;
class NewMonsterDatabase;
}  // namespace Monsters
namespace Progression {
class BlacksmithDatabase;
class ChargeMasteryDatabase;
class CostumeDatabase;
class CostumeFactory;
class CraftingDatabase;
class CraftingManager;
class PetDatabase;
class PetFactory;
class PetManager;
class WeaponMasteryDatabase;
class WeaponSkillRuntime;
using WeaponSkillPtr = std::shared_ptr<WeaponSkillRuntime>;
}  // namespace Progression
namespace Quests {
class AchievementDatabase;
class AchievementManager;
class DailyQuestManager;
class DailyRewardManager;
class PointRewardController;
class StatisticManager;
class XmasManager;
}  // namespace Quests
namespace Save {
class ISaveLoadManager;
class KeptSaveRecords;
struct RecordOwners;
struct AdsGiftSave;
struct SettingSave;
struct ShopSave;
struct TutorialSave;
struct UserAnalyticSave;
}  // namespace Save
namespace Stages {
class AdventureMapDatabase;
class NewAdventureMapDatabase;
class RaidModeManager;
class TowerProgression;
}  // namespace Stages

class GameSceneManager : public Tallowpine::SceneManagement::BaseSceneManager,
                         public Save::ISaveDialogHub,
                         public IPlayerStatRefresh {
public:
    GameSceneManager();
    GameSceneManager(const GameSceneManager& other);
    ~GameSceneManager() override;

    // ---- Set in the scene ----
    // The modal dialog manager on the hub's object (or a child); found at Awake when not set.
    Host::Handle<Tallowpine::UI::ModalDialogManager> _dialogManager;
    // Every sheet asset of the game, in parse order.
    std::vector<Data::RSDAsset> RsdAssets;
    // The ads manager on the hub's object (or a child); found at Awake when not set.
    Host::Handle<MediationAdsManager> _adsManager;

    Tallowpine::UI::ModalDialogManager* DialogManager() const;
    // What the cloud-save dialog reads of the hub.
    const std::string& SaveDialogVersion() const override { return ApplicationVersion; }
    Save::ISaveLoadManager* SaveDialogSaveManager() const override { return SaveLoadManager.get(); }
    Tallowpine::UI::ModalDialogManager* SaveDialogDialogs() const override { return DialogManager(); }
    Framework::PlayerData* SaveDialogPlayer() const override { return PlayerData.get(); }
    Items::CurrencyBag* SaveDialogCurrencies() const override { return currencies.get(); }
    Framework::IconDatabase& IconDatabase();
    MediationAdsManager* AdsManager() const;

    // ---- Developer operations (console commands and the settings panel's cheat group, both only
    // with the developer switch; HubCheats.cpp). They change the loaded data; the next save keeps it.
    // 100000 gems more and 100000000 gold, neither tagged.
    void CheatCurrency();
    // 10 of every material of the table, then 500 of each essence and ore and 100 of each
    // high-quality ore.
    void CheatMaterial();
    void CheatMaterials(int amount);
    // Every difficulty unlocked with every stage of every map.
    void UnlockAllMap();
    void UnlockMapCurrentDiff() { UnlockAllMap(); }
    void UnlockFullCurrentMap();
    // The first n + 1 stages in play order (difficulties, maps, stages), each difficulty reached unlocked.
    void UnlockTotalMap(int n);
    void UnlockHard();
    // Unlocks every map with random stars, then sets the arena and tower gates up again.
    void CheatMapLevel();
    void SetStars();
    void CheatStar();
    void SetStarsFor11Stages();
    void SeFulltStarsForStages();
    void SetPlayerExp(float exp);
    void AddPlayerExp(float exp);
    void RemovePlayerExp(float exp);
    void ShowPlayerExp();
    // The hero's experience to that of the level n above the current one.
    void AddLevel(int n);
    void CheatExp();
    void SetCurrentMasteryExp(float exp);
    void AddCurrentMasteryExp(float exp);
    void RemoveCurrentMasteryExp(float exp);
    void ShowMaseryExp();
    // The console command takes one decimal it never reads.
    void ClearInventory(float ignored);
    void AddGold(float amount);
    void AddGem(float amount);
    void SetGem(float amount);
    void AddTransmutation(int amount);
    void AddAlteration(int amount);
    void AddRegalOrb(int amount);
    void AddChaosOrb(int amount);
    void AddDivineOrb(int amount);
    // 100 runes of the level: Reality, Space or Time for ids 1 to 3, Power for any other id.
    void AddRunes(int id, int level);
    // The amount of every rune type, each at one random level from 1 to 10.
    void AddRunes(int amount);
    // An item of the set at the level, enhanced; a type or rarity that is no member throws.
    void AddItem(std::string setId, std::string itemType, std::string rarity, int itemLevel, int enhanceLevel);
    void CompleteTutorial();
    void CheatCostume(int total);
    void ResetTower();
    // Floors 0 to floor - 1 completed, nothing else.
    void SetCurrentTowerFloor(int floor);
    void SetFullEnergy();
    void SetEnergy(int amount);
    void AddStorageCapacity(int amount);
    void UnlockArena();
    void UnlockTower();
    void UnlockBow();
    void UnlockHammer();
    // Every usable pet of the table, the first row's equipped; an empty table throws.
    void GeneratePet();
    void ClearPet();
    void SetVipPoint(int rank);

    // ---- Set at run time ----
    std::map<std::string, Data::RSDAsset*> Sheets;
    Tallowpine::Util::DateTime StartSessionTime{};
    bool DoneLoading = false;
    std::shared_ptr<DialogHelper> _dialogHelper;
    std::shared_ptr<FirebaseEventListener> _firebaseEventListener;
    // The analytics start's continuation: a bridge over this hub with its listeners (once).
    void StartAnalyticsBridge();
    // The platform services' start, called one after the other by the start-up scene's loading
    // routine and none waited for (game/features/services/PlatformServicesStartup.h).
    void InitializeFirebase();
    Host::Task<void> InitializeFirebaseConfig();
    void InitializeFacebook();
    void InitializeAdjust();
    void InitializeGooglePlayGameServices();
    std::shared_ptr<IInternetChecker> _internetChecker;
    Host::MulticastEvent<GameSceneManager&> AfterLoadSaveGameEvent;
    Host::Handle<Host::Transform> viewNoInternet;

    // ---- Properties (start-up builds them in order; the save load and the after-load step set the rest) ----
    std::shared_ptr<Framework::PlayerData> PlayerData;
    std::shared_ptr<IAssetCache> ResourceAssetCache;
    std::shared_ptr<Quests::DailyQuestManager> DailyQuestManager;
    std::shared_ptr<Items::Storage> Storage;
    std::shared_ptr<Save::ISaveLoadManager> SaveLoadManager;
    std::shared_ptr<Quests::DailyRewardManager> DailyRewardManager;
    std::shared_ptr<Framework::GameUpgradeManager> GameUpgradeManager;
    std::shared_ptr<Framework::EnergyController> EnergyController;
    std::shared_ptr<Framework::StoreDatabase> StoreDatabase;
    std::shared_ptr<Framework::GameStoreAdsManager> GameStoreAdsManager;
    std::shared_ptr<Framework::RewardsEffectManager> RewardsEffectManager;
    std::shared_ptr<Framework::BlackMarketManager> BlackMarketManager;
    std::shared_ptr<Framework::StoreManager> StoreManager;
    std::shared_ptr<Framework::VipManager> VipManager;
    std::shared_ptr<Data::Config> Config;
    std::shared_ptr<Items::ItemDatabase> ItemDatabase;
    std::shared_ptr<Monsters::MonsterDatabase> MonsterDatabase;
    std::shared_ptr<Stages::AdventureMapDatabase> AdventureMapDatabase;
    std::shared_ptr<Monsters::NewMonsterDatabase> NewMonsterDatabase;
    std::shared_ptr<Stages::NewAdventureMapDatabase> NewAdventureMapDatabase;
    std::shared_ptr<Framework::RateManager> RateManager;
    std::shared_ptr<Framework::InAppUpdateManager> InAppUpdateManager;
    std::shared_ptr<Framework::GameModeManager> GameModeManager;
    std::shared_ptr<Progression::PetDatabase> PetDatabase;
    std::shared_ptr<Progression::PetManager> PetManager;
    std::shared_ptr<Items::SetBonusManager> SetBonusManager;
    std::shared_ptr<Framework::GameplayDatabase> GameplayDatabase;
    std::shared_ptr<Progression::WeaponMasteryDatabase> WeaponMasteryDatabase;
    std::shared_ptr<Progression::ChargeMasteryDatabase> ChargeMasteryDatabase;
    std::shared_ptr<Items::BoosterDatabase> BoosterDatabase;
    std::shared_ptr<Framework::MapRewardDatabase> MapRewardDatabase;
    std::shared_ptr<Items::RuneDatabase> RuneDatabase;
    std::shared_ptr<Items::LootTableDatabase> LootTableDatabase;
    std::shared_ptr<Framework::TowerDatabase> TowerDatabase;
    std::shared_ptr<Framework::GiftcodeDatabase> GiftcodeDatabase;
    std::shared_ptr<Progression::BlacksmithDatabase> BlacksmithDatabase;
    std::shared_ptr<Progression::CraftingDatabase> CraftingDatabase;
    std::shared_ptr<Progression::CraftingManager> CraftingManager;
    std::shared_ptr<Save::TutorialSave> TutorialSave;
    std::shared_ptr<Save::SettingSave> SettingSave;
    std::shared_ptr<Monsters::AIBehaviorDatabase> AIBehaviorDatabase;
    std::shared_ptr<Framework::IconSlotHandler> IconSlotHandler;
    std::shared_ptr<Quests::AchievementDatabase> AchievementDatabase;
    std::shared_ptr<Arena::ArenaManager> ArenaManager;
    std::shared_ptr<Quests::AchievementManager> AchievementManager;
    Host::Handle<Quests::StatisticManager> StatisticManager;
    std::shared_ptr<Stages::RaidModeManager> RaidModeManager;
    std::shared_ptr<Framework::PiggyBankManager> PiggyBankManager;
    std::shared_ptr<Framework::AdsGiftManager> AdsGiftManager;
    std::shared_ptr<Save::AdsGiftSave> AdsGiftSave;
    std::shared_ptr<Save::UserAnalyticSave> UserAnalyticSave;
    std::shared_ptr<Framework::DeviceInfo> DeviceInfo;
    std::shared_ptr<Save::ShopSave> ShopSave;
    std::shared_ptr<Quests::XmasManager> XmasManager;
    std::shared_ptr<Items::ItemSlotFactory> ItemSlotFactory;
    std::shared_ptr<Items::ItemFactory> ItemFactory;
    std::shared_ptr<Framework::LootFactory> LootFactory;
    std::shared_ptr<Framework::LootHandler> LootHandler;
    std::shared_ptr<Items::AffixFactory> AffixFactory;
    std::shared_ptr<Items::SocketFactory> SocketFactory;
    std::shared_ptr<Progression::CostumeFactory> CostumeFactory;
    std::shared_ptr<Progression::CostumeDatabase> CostumeDatabase;
    std::shared_ptr<Progression::PetFactory> PetFactory;
    std::shared_ptr<Framework::UserAnalyzer> UserAnalyzer;

    // ---- Built at start-up, not properties, shared by several constructors (kept for their life) ----
    std::shared_ptr<Items::MaterialBag> materials;
    std::shared_ptr<Items::RuneFactory> runeFactory;
    std::shared_ptr<Items::RuneBag> runes;
    std::shared_ptr<PlayerStat> stats;
    std::vector<Progression::WeaponSkillPtr> skillRuntimes;
    std::shared_ptr<Items::CurrencyBag> currencies;
    std::shared_ptr<Items::EquipmentBag> equipment;
    std::shared_ptr<Stages::TowerProgression> towerProgress;
    std::shared_ptr<Items::AffixRoller> baseAffixRoller, primaryAffixRoller, secondaryAffixRoller, specialAffixRoller;
    std::shared_ptr<Quests::PointRewardController> pointRewards;

    // ---- The save path ----
    // The records of the last load that go back into every save as they were read.
    Save::KeptSaveRecords& KeptSaveRecords();
    // The hub's slots that the save strategies fill, made once with the hub.
    Save::RecordOwners& RecordOwners();
    // Set by the stamina loader on a first load: the after-load step fills the bar once the base
    // capacity comes from the player level (Save::FillNewGameStamina).
    bool NewGameStaminaPending = false;
    // The running application's version.
    std::string ApplicationVersion = "1.7.0";

    // ---- Start-up steps (in the order the start-up scene calls them) ----
    // Parses every asset of RsdAssets, indexes them by sheet name and builds the localization
    // manager. Two assets of one name fail (std::runtime_error).
    void DeserializeData();
    // Builds every database, factory and manager in the fixed order. Runs to its end at once; an
    // error ends it there and reaches the awaiting caller, the objects built so far stay.
    Host::Task<void> InitializeData();
    // Defined by the start-up sequence (GameSceneManagerStartup.cpp).
    void LoadSaveData();
    void AfterLoadSaveGame();
    std::shared_ptr<Framework::GameModeManager> InitGameModes();
    std::shared_ptr<Framework::UserAnalyzer> InitUserAnalyzer();

    // The parsed asset of that sheet name; std::out_of_range naming the key for none.
    Data::RSDAsset& GetSheet(const std::string& key) const;

    // ---- Other operations ----
    void RefreshPlayerStat() override;
    void OnLevelUp(int from, int to);
    void FreeSkillUpgradeForWarrior(int newLevel);
    void OnAdventureBackToWorldMap();
    void OnConnectionStatusChanged(bool online);
    void Reset() override;
    // Public: the platform layer and tests forward the application's pause.
    void OnPause(bool pause) override;
    bool IsLowEndDevice() const override;

    // The pause snapshot of the player for analytics.
    SnapshotData TakeSnapshot() const;
    // "{0}-{1:00}-{2:000}".
    static std::string FormatStage(int difficulty, int map, int stage);

    // Test hook: while set, InitializeData appends the name of each step to the list as it runs
    // (a step the bare hub skips, while it builds, with kBareSkipMark after the name).
    void TraceConstruction(std::vector<std::string>* trace) { constructionTrace_ = trace; }
    static constexpr const char* kBareSkipMark = " (bare hub skips)";
    // What a bare hub (the tests' and benches' hub without sheets) is built from in place of the
    // sheets it skips: its player level table and black-market offers.
    struct BareRows {
        std::vector<ExpData> playerExp;
        std::vector<std::shared_ptr<BlackMarketItemData>> blackMarket;
    };
    // The construction's steps over a bare hub: its own item rows, these rows, no other rows.
    void BuildBareData(const BareRows& rows);
    // What the destruction drops, dropped now: a bare hub's owner ends it within a frame, before
    // the engine destroys its object, and the next hub must find no trackers of this one.
    void ReleaseBareData() { ReleaseData(); }

    static void DeclareFields(Host::TypeBuilder<GameSceneManager>& builder);

protected:
    void Awake() override;
    void Update() override;
    void PreInitialize() override;
    Host::Task<void> Initialize() override;
    void StartChangeScene() override;
    void OnLoadSceneComplete() override;

private:
    // Drops what start-up built, latest first, so nothing outlives what it refers to.
    void ReleaseData();
    // The construction steps, in order (GameDataConstruction.cpp), for the game or the bare hub.
    enum class ConstructionKind { Real, Bare };
    void BuildData();
    void BuildData(ConstructionKind kind, const BareRows* bareRows = nullptr);
    // Traces a step; false when this kind of hub skips it.
    bool Step(const char* step, ConstructionKind kind, bool bareSkips);
    // The steps whose objects the dialog-facade, game-mode and platform modules own.
    void BuildGameplayDatabase(const Data::RSDAsset& core);
    void InitializeAdsManager();
    void BuildGiftcodeDatabase(const Data::RSDAsset& core);
    void BuildTowerDatabase(const Data::RSDAsset& core);
    void BuildMapRewardDatabase(const Data::RSDAsset& core);
    void BuildDialogHelper();

    std::unique_ptr<Framework::IconDatabase> iconDatabase_;
    std::unique_ptr<Save::KeptSaveRecords> keptSaveRecords_;
    std::unique_ptr<Save::RecordOwners> recordOwners_;  // after what it refers to
    std::shared_ptr<Tallowpine::Localization::LocalizationManager> localization_;
    std::vector<std::string>* constructionTrace_ = nullptr;
    Host::EventSubscription connectionSubscription_;
public:
    // OnLevelUp's subscription to the current experience handler (the after-load step makes it).
    Host::EventSubscription levelSubscription_;
};

}  // namespace Framework
