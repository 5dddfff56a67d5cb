/*
 * Builds, runs and tears down the hub object that holds the game's databases, factories and
 * managers. PreInitialize prepares the device data, asset cache and logging, DeserializeData turns
 * the sheet assets into a lookup by name, and InitializeData hands over to BuildData. The frame
 * and pause handlers use the managers without null tests, so they stop early until DoneLoading is
 * set. Reset stops and unhooks the running parts but leaves the built objects in place.
 * ReleaseData destroys them in a fixed order, and the destructor ends with it.
 */
#include "framework/stat/Stat.h"
#include "framework/util/DateTimeExtension.h"
#include "game/battle/bots/AIBehaviorDatabase.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/Boosters.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/ItemDatabase.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/Loot.h"
#include "game/features/items/LootTableDatabase.h"
#include "game/features/items/Runes.h"
#include "game/features/items/ui/ItemSlotFactory.h"
#include "game/features/progression/ChargeMastery.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/progression/costume/CostumeDatabase.h"
#include "game/features/progression/costume/CostumeFactory.h"
#include "game/features/progression/crafting/CraftingDatabase.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/features/stages/adventure/AdventureMapDatabase.h"
#include "game/features/stages/raid/RaidModeManager.h"
#include "game/features/services/PlatformServicesStartup.h"
#include "game/hub/GameSceneManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/battle/actors/stats/PlayerStat.h"
#include "game/core/AssetCache.h"
#include "game/core/DeviceInfo.h"
#include "game/data/save/EconomyRecords.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/data/tables/Config.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/items/LootCreators.h"
#include "game/battle/actors/npc/MonsterDatabase.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/blacksmith/BlacksmithDatabase.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "game/features/quests/DailyQuests.h"
#include "game/features/quests/DailyRewardManager.h"
#include "game/features/quests/Achievements.h"
#include "game/features/quests/xmas/XmasSockOpenDialog.h"
#include "game/features/quests/XmasManager.h"
#include "game/features/quests/Statistic.h"
#include "game/features/quests/StatisticManager.h"
#include "game/features/services/InAppUpdateManager.h"
#include "game/features/services/RateManager.h"
#include "game/features/services/SnapshotData.h"
#include "game/features/shop/GameStoreAdsManager.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/features/shop/heroes/HeroStoreItems.h"
#include "game/features/shop/blackmarket/BlackMarketManager.h"
#include "game/features/shop/piggybank/PiggyBankManager.h"
#include "game/features/shop/UserAnalyzer.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/GameUpgradeManager.h"
#include "game/hub/save/KeptSaveRecords.h"
#include "game/hub/save/RecordOwners.h"
#include "game/hub/save/SaveContracts.h"

#include <limits>
#include <stdexcept>

#include "framework/events/Messenger.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/CostumeRows.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/rows/MonsterRows.h"
#include "game/data/rows/PetRows.h"
#include "game/data/rows/SheetRowClasses.h"
#include "game/data/rows/SkillRows.h"
#include "game/data/rows/StageRows.h"
#include "game/data/sheets/RSDConverterStagehostAOT.h"
#include "game/data/sheets/RSDSerializerDefaultLit.h"
#include "game/data/tables/EnumCollection.h"
#include "game/data/tables/LocalizationRows.h"
#include "game/data/tables/SheetKey.h"
#include "game/hub/save/ConvertibleSaveManager.h"
#include "game/hub/save/GameLoaders.h"
#include "game/hub/save/GameSavers.h"
#include "game/hub/GameDatabases.h"
#include "game/core/GameModeManager.h"
#include "game/features/services/FirebaseConfig.h"
#include "game/features/services/GiftcodeDatabase.h"
#include "game/features/services/InternetChecker.h"
#include "game/features/services/NoInternetCanvas.h"
#include "game/hub/rules/FirebaseEventListener.h"
#include "game/features/shop/AdsGiftManager.h"
#include "game/features/shop/IAdsManager.h"
#include "host/app/Application.h"
#include "host/templates/TemplateRegistry.h"
#include "framework/ui/BaseScenePresenter.h"
#include "host/platform/Toasts.h"
#include "host/prefs/Preferences.h"
#include "host/time/Time.h"
#include "host/core/TypeRegistry.h"
#include <clocale>
#include <cstdio>
#include <locale>
#include "host/log/Log.h"

namespace Framework {

void KeepScreenAwake();  // ScreenAwake.cpp

namespace {
using Messenger = Tallowpine::EventSystem::Messenger;

// Collects the hub's members into the one struct that RecordOwners() later returns. Both
// constructors call this from their initializer lists, before BuildData has run, so the databases
// and managers named here are not built yet. It also calls hub.KeptSaveRecords(), which
// dereferences keptSaveRecords_. The class must therefore declare that member ahead of
// recordOwners_, because members are initialised in declaration order whatever the list says.
std::unique_ptr<Save::RecordOwners> MakeRecordOwners(GameSceneManager& hub) {
    // make_unique cannot forward designated initialisers, hence the plain new. The designators
    // have to follow the order in which RecordOwners declares its fields, so a new field goes at
    // the matching place here.
    return std::unique_ptr<Save::RecordOwners>(new Save::RecordOwners{
        .PlayerData = hub.PlayerData,
        .Storage = hub.Storage,
        .ItemDatabase = hub.ItemDatabase,
        .ItemFactory = hub.ItemFactory,
        .SocketFactory = hub.SocketFactory,
        .runes = hub.runes,
        .BoosterDatabase = hub.BoosterDatabase,
        .CostumeDatabase = hub.CostumeDatabase,
        .CostumeFactory = hub.CostumeFactory,
        .PetDatabase = hub.PetDatabase,
        .PetFactory = hub.PetFactory,
        .PetManager = hub.PetManager,
        .EnergyController = hub.EnergyController,
        .StoreManager = hub.StoreManager,
        .BlackMarketManager = hub.BlackMarketManager,
        .VipManager = hub.VipManager,
        .AdsGiftManager = hub.AdsGiftManager,
        .WeaponMasteryDatabase = hub.WeaponMasteryDatabase,
        .ChargeMasteryDatabase = hub.ChargeMasteryDatabase,
        .CraftingManager = hub.CraftingManager,
        .RaidModeManager = hub.RaidModeManager,
        .ArenaManager = hub.ArenaManager,
        .AchievementDatabase = hub.AchievementDatabase,
        .DailyQuestManager = hub.DailyQuestManager,
        .DailyRewardManager = hub.DailyRewardManager,
        .XmasManager = hub.XmasManager,
        .RewardsEffectManager = hub.RewardsEffectManager,
        .ShopSave = hub.ShopSave,
        .TutorialSave = hub.TutorialSave,
        .SettingSave = hub.SettingSave,
        .UserAnalyticSave = hub.UserAnalyticSave,
        .GameUpgradeManager = hub.GameUpgradeManager,
        .KeptSaveRecords = hub.KeptSaveRecords(),
        .NewGameStaminaPending = hub.NewGameStaminaPending,
        .ApplicationVersion = hub.ApplicationVersion});
}

}  // namespace

GameSceneManager::GameSceneManager()
    : iconDatabase_(std::make_unique<Framework::IconDatabase>()), keptSaveRecords_(std::make_unique<Save::KeptSaveRecords>()),
      recordOwners_(MakeRecordOwners(*this)) {}
// Takes over only the base parts, the sheet assets and the dialog and ads managers. The icon
// database, kept records and record owners are created anew, the last from this hub and not from
// the other one. The databases and managers are not copied, so a copy has to go through its own
// loading.
GameSceneManager::GameSceneManager(const GameSceneManager& other)
    : BaseSceneManager(other), Save::ISaveDialogHub(other), _dialogManager(other._dialogManager), RsdAssets(other.RsdAssets), _adsManager(other._adsManager),
      iconDatabase_(std::make_unique<Framework::IconDatabase>()), keptSaveRecords_(std::make_unique<Save::KeptSaveRecords>()),
      recordOwners_(MakeRecordOwners(*this)) {}
// Going through ReleaseData destroys the built objects in its explicit order. Without it they
// would go in reverse order of declaration, which need not match the order in which they refer to
// each other.
GameSceneManager::~GameSceneManager() { ReleaseData(); }

// Null when the field was not set and Awake found no such component below the hub; AdsManager()
// follows the same rule. The accessors that return references rely on objects made in the
// constructors instead.
Tallowpine::UI::ModalDialogManager* GameSceneManager::DialogManager() const { return _dialogManager.get(); }
Framework::IconDatabase& GameSceneManager::IconDatabase() { return *iconDatabase_; }
MediationAdsManager* GameSceneManager::AdsManager() const { return _adsManager.get(); }
Save::KeptSaveRecords& GameSceneManager::KeptSaveRecords() { return *keptSaveRecords_; }
Save::RecordOwners& GameSceneManager::RecordOwners() { return *recordOwners_; }

// Declares the two component handles to the host's type system by name. Awake searches only for
// those that are still unset.
void GameSceneManager::DeclareFields(Host::TypeBuilder<GameSceneManager>& builder) {
    builder.Field("_dialogManager", &GameSceneManager::_dialogManager);
    builder.Field("_adsManager", &GameSceneManager::_adsManager);
}

void GameSceneManager::Awake() {
    // A handle that is already set wins over the search, so a component assigned beforehand is not
    // replaced by another one found among the children.
    if (!_dialogManager) {
        if (auto* manager = gameObject().GetComponentInChildren<Tallowpine::UI::ModalDialogManager>(true)) _dialogManager = manager;
    }
    if (!_adsManager) {
        if (auto* ads = gameObject().GetComponentInChildren<MediationAdsManager>(true)) _adsManager = ads;
    }
    // Until the whole facade is built (step 71), notices need only the dialog manager.
    if (!DialogHelper::IsSetUp() && _dialogManager) DialogHelper::SetUp({.dialogManager = _dialogManager.get()});
    // The base runs last, so the handles above and the dialog notices are in place before any of
    // its own start-up work.
    BaseSceneManager::Awake();
}

// Answers false until PreInitialize has created DeviceInfo, so an early caller gets the treatment
// of a normal device.
bool GameSceneManager::IsLowEndDevice() const {
    return DeviceInfo && DeviceInfo->GetDeviceClass() == DeviceClass::LowEnd;
}

// ---- Sheets ----

Data::RSDAsset& GameSceneManager::GetSheet(const std::string& key) const {
    // Uses find instead of operator[], which would insert a null entry for an unknown name and
    // cannot be called in a const method. The exception carries the missing key, which a plain
    // at() would not report.
    auto it = Sheets.find(key);
    if (it == Sheets.end()) throw std::out_of_range("No sheet asset named \"" + key + "\"");
    return *it->second;
}

// Registers the row classes first, then initialises each asset with one shared serializer, then
// builds the name lookup, and reads the localization sheet last. Each stage uses the result of the
// one before, so they cannot be swapped.
void GameSceneManager::DeserializeData() {
    auto registry = std::make_shared<Data::RowTypeRegistry>();
    RegisterSheetRowClasses(*registry);
    Data::RegisterLocalizationRows(*registry);
    auto converter = std::make_shared<Data::RSDConverterStagehostAOT>();
    auto serializer = std::make_shared<Data::RSDSerializerDefaultLit>(registry, converter);
    for (auto& asset : RsdAssets) asset.Init(serializer);
    // Filled as a local and moved into Sheets only when complete, so a duplicate name throws and
    // leaves the earlier lookup untouched. The values point at the elements of RsdAssets: the
    // lookup owns nothing, and that container must not move or drop its elements while Sheets is
    // in use.
    std::map<std::string, Data::RSDAsset*> sheets;
    for (auto& asset : RsdAssets)
        if (!sheets.emplace(asset.SheetName, &asset).second)
            throw std::runtime_error("Two sheet assets are named \"" + asset.SheetName + "\"");
    Sheets = std::move(sheets);
    // Has to come after Sheets is assigned, because GetSheet reads that member. If the
    // localization sheet is absent, the call ends here with GetSheet's out_of_range.
    localization_ = std::make_shared<Tallowpine::Localization::LocalizationManager>(
        Data::ReadLocalizationSheet(GetSheet(std::string(Data::SheetKey::Localize))));
    ServiceLocator::RegisterLocalizationManager(localization_);
}

// ---- The construction order ----

void GameSceneManager::ReleaseData() {
    // The statistics registry is process-wide, but its trackers are this hub's (its quest manager
    // and statistics registered them): they go with it, so a hub built next registers afresh.
    const bool registeredTrackers = DailyQuestManager || StatisticManager.get();
    // Latest first: each object may refer to any built before it. The after-load step's offer
    // manager and segments listen to the store and read the profile.
    GameStoreAdsManager.reset();
    // An object newly added to the build needs its reset at the mirrored place in this list, ahead
    // of everything it may refer to. For example, StoreManager goes before StoreDatabase, and
    // CraftingManager before CraftingDatabase.
    UserAnalyzer.reset();
    XmasManager.reset();
    AdsGiftManager.reset();
    GameUpgradeManager.reset();
    _dialogHelper.reset();
    BlackMarketManager.reset();
    AchievementDatabase.reset();
    AIBehaviorDatabase.reset();
    PiggyBankManager.reset();
    CraftingManager.reset();
    CraftingDatabase.reset();
    StoreManager.reset();
    StoreDatabase.reset();
    DailyRewardManager.reset();
    DailyQuestManager.reset();
    pointRewards.reset();
    MapRewardDatabase.reset();
    ArenaManager.reset();
    SaveLoadManager.reset();
    RaidModeManager.reset();
    VipManager.reset();
    RewardsEffectManager.reset();
    ItemSlotFactory.reset();
    IconSlotHandler.reset();
    LootHandler.reset();
    LootFactory.reset();
    CostumeFactory.reset();
    CostumeDatabase.reset();
    ItemFactory.reset();
    specialAffixRoller.reset();
    secondaryAffixRoller.reset();
    primaryAffixRoller.reset();
    baseAffixRoller.reset();
    PetManager.reset();
    PetFactory.reset();
    PetDatabase.reset();
    // The profile goes before the tower progress, equipment, currencies, skill runtimes and
    // storage below it, so those still exist while it is being destroyed.
    PlayerData.reset();
    towerProgress.reset();
    equipment.reset();
    currencies.reset();
    skillRuntimes.clear();
    Storage.reset();
    EnergyController.reset();
    SetBonusManager.reset();
    BlacksmithDatabase.reset();
    BoosterDatabase.reset();
    SocketFactory.reset();
    runes.reset();
    runeFactory.reset();
    AffixFactory.reset();
    materials.reset();
    stats.reset();
    ChargeMasteryDatabase.reset();
    WeaponMasteryDatabase.reset();
    TowerDatabase.reset();
    LootTableDatabase.reset();
    RuneDatabase.reset();
    NewAdventureMapDatabase.reset();
    NewMonsterDatabase.reset();
    AdventureMapDatabase.reset();
    MonsterDatabase.reset();
    GiftcodeDatabase.reset();
    ItemDatabase.reset();
    GameplayDatabase.reset();
    // Config is the last to go, so the destructors triggered above can still read it.
    Config.reset();
    // The flag had to be read at the top, since DailyQuestManager is already null by now. It also
    // keeps a hub that never built these parts from wiping trackers that another hub registered in
    // the shared registry.
    if (registeredTrackers) Quests::Statistic::Reset();
}

// There is no co_await inside, so once started the whole of BuildData runs through without
// yielding a frame.
Host::Task<void> GameSceneManager::InitializeData() {
    BuildData();
    co_return;
}

// ---- Life cycle ----

void GameSceneManager::PreInitialize() {
    BaseSceneManager::PreInitialize();
    DeviceInfo = std::make_shared<Framework::DeviceInfo>();
    ResourceAssetCache = std::make_shared<Framework::ResourceAssetCache>();
    // Needs the device data and the asset cache, so both are created just before. It dereferences
    // DeviceInfo directly.
    iconDatabase_->Initialize(*DeviceInfo, ResourceAssetCache);
    FirebaseConfig::config().InitDefaultValue();
    Host::Application::SetTargetFrameRate(60);
    // Only the exact text turns the debug chatter on; warnings and errors are always written (a
    // damaged save kept aside must be seen).
    const bool debugMode = Host::Preferences::GetString("ENABLE DEBUG MODE", "FALSE") == "TRUE";
    Host::Log::SetDebugChatter(debugMode);
    if (debugMode) Host::Platform::ShowToast("ENABLE DEBUG MODE. Disable this in setting");
    // Marks the start of the first session; OnPause sets it again on each resume once loading is
    // done.
    StartSessionTime = Tallowpine::Util::DateTimeExtension::UtcNow();
    KeepScreenAwake();
    // Numbers and dates format and parse the same on every device.
    std::locale::global(std::locale::classic());
}

// Sets up the connection checker after the base has finished. The handler is subscribed here,
// while monitoring starts only in OnLoadSceneComplete, so the handler is in place before this hub
// asks for the first check.
Host::Task<void> GameSceneManager::Initialize() {
    co_await BaseSceneManager::Initialize();
    auto checker = std::make_shared<InternetChecker>();
    // The lambda captures the raw hub pointer, so this subscription must not outlive the hub.
    // Keeping it in a member ties the two together.
    connectionSubscription_ =
        checker->OnConnectionStatusChange.Subscribe([this](bool online) { OnConnectionStatusChanged(online); });
    _internetChecker = std::move(checker);
    // Set last, so whoever sees the flag also finds the base initialised and the checker stored.
    IsInitialized = true;
}

void GameSceneManager::Update() {
    BaseSceneManager::Update();
    // Runs ahead of the DoneLoading gate, so ads are ticked during loading as well. The manager is
    // optional, hence the test.
    if (_adsManager) _adsManager->Tick(Host::Time::deltaTime());
    // The skeletons are stepped by the skeleton service's own frame hook.
    if (!DoneLoading) return;
    // From here on the pointers are used unchecked. DoneLoading must therefore not be set before
    // the build has filled them, and it must be cleared before ReleaseData empties them if frames
    // can still follow.
    DailyQuestManager->Update();
    AdsGiftManager->Update();
    EnergyController->Update();
    CraftingManager->CraftEnergy.Update();
    PlayerData->AdventureProgression.UpdateXRewardTime();
}

// Difficulty 1, map 3 and stage 12 give "1-03-012". The widths are minimums, so map 100 is written
// in full. Three ints of at most 11 characters, two dashes and the terminator come to 36, which
// fits the buffer of 48.
std::string GameSceneManager::FormatStage(int difficulty, int map, int stage) {
    char text[48];
    std::snprintf(text, sizeof text, "%d-%02d-%03d", difficulty, map, stage);
    return text;
}

// Reads the profile, the store and the VIP manager without null tests, so it may be called only
// after loading; OnPause makes sure of that.
SnapshotData GameSceneManager::TakeSnapshot() const {
    SnapshotData snapshot;
    const Save::PlayerInfo& info = PlayerData->PlayerInfo;
    snapshot.Usd = Quests::Statistic::GetFloatValueFromTracker("CASH_SPEND");
    snapshot.CurrentGem = PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gem).TotalAmount();
    snapshot.CurrentGold = PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmount();
    snapshot.CurrentLevel = PlayerData->PlayerLevel();
    snapshot.FirstOpen = info.FirstOpenTime;
    // Counting starts at one and adds one for each of the two store heroes that is owned, so the
    // result lies between 1 and 3. A hero missing from the store comes back as null and counts as
    // not owned.
    snapshot.HeroNumber = 1;
    if (const auto* witch = StoreManager->GetStoreItem<Shop::WitchCharacterStoreItem>(); witch && witch->Owned()) ++snapshot.HeroNumber;
    if (const auto* fighter = StoreManager->GetStoreItem<Shop::FighterCharacterStoreItem>(); fighter && fighter->Owned()) ++snapshot.HeroNumber;
    snapshot.InterstitialCount = info.InterstitialCount;
    snapshot.RewardedAdCount = info.RewardAdCount;
    const Stages::AdventureProgression& progress = PlayerData->AdventureProgression;
    // Each query narrows the next: the highest unlocked difficulty, then the highest map within
    // it, then the highest stage on that map. The stored values count from zero and the text from
    // one, so difficulty 0, map 2 and stage 11 become "1-03-012".
    const Data::Difficulty difficulty = progress.HighestUnlockedDifficulty();
    const int map = progress.GetHighestUnlockedMapId(difficulty);
    const int stage = progress.GetHighestStageUnlockedId(difficulty, map);
    snapshot.MaxStage = FormatStage(static_cast<int>(difficulty) + 1, map + 1, stage + 1);
    snapshot.VipLevel = VipManager->CurrentRank();
    snapshot.LastPlayedStage =
        FormatStage(static_cast<int>(info.LastPlayedDiff) + 1, info.LastPlayedMapId + 1, info.LastPlayedStageId + 1);
    // Hands out the address of the value held in the profile, or null when there is none. A
    // receiver that keeps the snapshot must not use this pointer after the profile has gone or the
    // value has been replaced.
    snapshot.PlayCountFirstWinNormal = info.PlayCountFirstWinNormal ? &*info.PlayCountFirstWinNormal : nullptr;
    return snapshot;
}

// A resume only restarts the session clock. A pause analyses the player, broadcasts a snapshot and
// then saves. Before loading is done only the base reacts, since there may be no profile or save
// manager yet.
void GameSceneManager::OnPause(bool pause) {
    BaseSceneManager::OnPause(pause);
    if (!DoneLoading) return;
    if (!pause) {
        StartSessionTime = Tallowpine::Util::DateTimeExtension::UtcNow();
        return;
    }
    // The spending kind is stored with the profile, so the save below keeps it.
    if (UserAnalyzer)
        if (auto kind = UserAnalyzer->Analyze()) PlayerData->PlayerInfo.UserType = kind->GetUserType();
    Messenger::Broadcast<SnapshotData>("snapshpl", TakeSnapshot());
    SaveLoadManager->Save();
}

// A second call does nothing while a bridge exists, so its listeners are not registered twice.
// Reset drops the bridge, after which a call here builds a new one.
void GameSceneManager::StartAnalyticsBridge() {
    if (_firebaseEventListener) return;
    _firebaseEventListener = std::make_shared<FirebaseEventListener>(*this);
    _firebaseEventListener->StartListeners();
}

void GameSceneManager::InitializeFirebase() {
    // The callback may arrive after this hub has been destroyed. It therefore holds a handle
    // instead of the raw pointer, and does nothing when the handle yields null.
    const Host::Handle<GameSceneManager> kept(this);
    PlatformServicesStartup::InitializeFirebase([kept] {
        if (GameSceneManager* hub = kept.get()) hub->StartAnalyticsBridge();
    });
}

Host::Task<void> GameSceneManager::InitializeFirebaseConfig() {
    return PlatformServicesStartup::InitializeFirebaseConfig();
}
void GameSceneManager::InitializeFacebook() { PlatformServicesStartup::InitializeFacebook(); }
void GameSceneManager::InitializeAdjust() { PlatformServicesStartup::InitializeAdjust(); }
void GameSceneManager::InitializeGooglePlayGameServices() {
    PlatformServicesStartup::InitializeGooglePlayGameServices();
}

void GameSceneManager::StartChangeScene() {
    BaseSceneManager::StartChangeScene();
    // The cache exists only from PreInitialize on, hence the test. The icon database is made in
    // the constructor and needs none.
    if (ResourceAssetCache) ResourceAssetCache->Clear();
    iconDatabase_->ReleaseUnusedAtlases();
}

void GameSceneManager::OnLoadSceneComplete() {
    BaseSceneManager::OnLoadSceneComplete();
    if (_internetChecker) _internetChecker->MonitorInternetConnection();
    // Applies the saved language again after each scene load. During the first loading the
    // settings may not have been read yet, so the flag and both pointers are tested.
    if (DoneLoading && SettingSave && localization_) localization_->SetLanguage(static_cast<Tallowpine::Localization::SystemLanguage>(SettingSave->CurrentLanguage));
}

// Prepares for a restart by stopping updates, dropping subscriptions and disposing of what needs
// it. The members are tested one by one because a reset may come before everything has been built.
// It does not call ReleaseData, so the databases remain until that runs.
void GameSceneManager::Reset() {
    BaseSceneManager::Reset();
    Quests::Statistic::Reset();
    if (_adsManager) _adsManager->Dispose();
    if (AchievementManager) AchievementManager->Dispose();
    levelSubscription_.Unsubscribe();
    // These StopUpdate calls are the counterpart of the per-frame Update calls in Update().
    if (EnergyController) EnergyController->StopUpdate();
    if (CraftingManager) CraftingManager->CraftEnergy.StopUpdate();
    if (AdsGiftManager) AdsGiftManager->StopUpdate();
    if (StoreDatabase) StoreDatabase->Dispose();
    Messenger::RemoveListener("backadtoworld", Tallowpine::EventSystem::Callback(*this, &GameSceneManager::OnAdventureBackToWorldMap), true);
    // The reset empties the messenger at the end of the frame: the analytics bridge leaves it now
    // and the next start builds it again, else it would tell nothing after a restart and fail
    // removing listeners that are gone.
    if (_firebaseEventListener) _firebaseEventListener->StopListeners();
    // Clearing the pointer matters as much as stopping the listeners: StartAnalyticsBridge returns
    // at once while it is set.
    _firebaseEventListener.reset();
    if (localization_) localization_->ClearListeners();
}

// ---- Other operations ----

void GameSceneManager::OnAdventureBackToWorldMap() {
    // The flag is only ever raised here, so repeated returns to the map change nothing further.
    if (TutorialSave) TutorialSave->CompleteFirstPlayAdventure = true;
}

// Shows the overlay when the connection drops and removes it when it returns. Repeated reports of
// the same state have no further effect.
void GameSceneManager::OnConnectionStatusChanged(bool online) {
    if (online) {
        // The view may already be gone, for example with its scene, so the handle is resolved
        // first. It is cleared afterwards in either case, which lets the next drop create a new
        // overlay.
        if (Host::Transform* view = viewNoInternet.get()) Host::Destroy(view->gameObject());
        viewNoInternet = {};
        return;
    }
    if (viewNoInternet) return;  // one overlay at a time
    Host::Handle<Host::GameObject> prefabHandle = Host::TemplateRegistry::Get(NoInternetCanvas::kTemplateKey);
    Host::GameObject* prefab = prefabHandle.get();
    if (!prefab) return;  // a missing overlay is ignored
    auto* controller = ServiceLocator::SceneController();
    auto* presenter = controller ? controller->ScenePresenter() : nullptr;
    // Without a scene presenter there is nowhere to put the view. The handle stays empty, so a
    // later offline report tries again.
    if (!presenter) return;
    Host::Transform& view = presenter->AddViewDynamic(*prefab);
    viewNoInternet = &view;
    view.SetAsLastSibling();
}

// Only the level reached counts. A jump from 3 to 6 arrives as one call and sets everything for
// level 6 directly, with no pass for 4 and 5.
void GameSceneManager::OnLevelUp(int from, int to) {
    (void)from;
    Messenger::Broadcast<int, int>("charLUp", Data::Constant::CurrentCharacterId(), to);
    PlayerData->Stat()->SetCharacterStatBasedLevel(to);
    ChargeMasteryDatabase->ValidateUnlockLevel(to);
    EnergyController->SetBaseCapacityBasedOnLevel(to);
    FreeSkillUpgradeForWarrior(to);
}

// Learns the first great sword skills for free as the level rises, provided the configuration
// switch is on. Skills that are already learnt are passed over, so calling it again for the same
// level does nothing.
void GameSceneManager::FreeSkillUpgradeForWarrior(int newLevel) {
    if (!FirebaseConfig::TestAutoLearnBasicSwordSkill()) return;
    Progression::WeaponMasteryRuntime* mastery = WeaponMasteryDatabase->GetMastery(Data::ItemType::GreatSword);
    if (!mastery) return;
    for (const auto& skill : mastery->Skills) {
        // At level 5 an unlearnt skill with Id 1 and required level 4 is learnt, while one
        // requiring 6 waits for a later call. Because this is a threshold and not an exact match,
        // a jump over several levels misses none.
        if (skill->Id > 2 || skill->Learnt || skill->RequiredMasteryLevel > newLevel) continue;
        skill->Learn();
        for (const Data::SkillSlotType slot : mastery->EquippedSlotTypes()) {
            Progression::WeaponSkillPtr equipped;
            // Two conditions: the lookup must succeed for this slot, and the skill it yields must
            // be null, meaning the slot is empty. A slot that already holds a skill is not
            // overwritten. If no slot is empty, the skill stays learnt but unequipped.
            if (mastery->TryGetEquippedSkill(slot, equipped) && !equipped) {
                mastery->EquipSkill(slot, skill);
                // Without this break the same skill would go into every empty slot, leaving none
                // for the next one.
                break;
            }
        }
    }
}

// Sets the stats that follow from the level first, then lets pets, equipment with passives, and
// achievements refresh their shares in turn. OnLevelUp repeats only the level part. All of these
// objects must have been built, as none is tested.
void GameSceneManager::RefreshPlayerStat() {
    PlayerData->Stat()->SetCharacterStatBasedLevel(PlayerData->PlayerLevel());
    PetManager->RefreshPetModifierToPlayer(*PlayerData->Stat());
    PlayerData->RefreshEquipmentStatAndPassiveStat();
    AchievementDatabase->RefreshAchievementBonusStatToPlayer();
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::GameSceneManager, Tallowpine::SceneManagement::BaseSceneManager);
