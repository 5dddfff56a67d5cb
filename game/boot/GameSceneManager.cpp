/*
 * Runs the hub from raw sheet assets through scene changes and pauses to release. DeserializeData
 * turns the assets into named sheets and builds the localization from one of them, while
 * InitializeData hands over to BuildData. DoneLoading gates the frame and pause callbacks: until
 * it is set, they run only the base class's part. Reset quiets the running managers but keeps
 * them, and ReleaseData drops them in a fixed order. The level and stat methods pass the player's
 * level on to the objects that depend on it.
 */
#include "game/boot/GameSceneManager.h"

#include <limits>
#include <stdexcept>

#include "framework/events/Messenger.h"
#include "game/boot/GameSceneManagerStandIn.h"
#include "game/boot/ServiceLocator.h"
#include "game/boot/rows/CostumeRows.h"
#include "game/boot/rows/EconomyRows.h"
#include "game/boot/rows/ItemRows.h"
#include "game/boot/rows/MonsterRows.h"
#include "game/boot/rows/PetRows.h"
#include "game/boot/rows/SheetRowClasses.h"
#include "game/boot/rows/SkillRows.h"
#include "game/boot/rows/StageRows.h"
#include "game/boot/sheets/RSDConverterStagehostAOT.h"
#include "game/boot/sheets/RSDSerializerDefaultLit.h"
#include "game/boot/tables/EnumCollection.h"
#include "game/boot/tables/LocalizationRows.h"
#include "game/boot/tables/SheetKey.h"
#include "game/save/ConvertibleSaveManager.h"
#include "game/save/GameLoaders.h"
#include "game/save/GameSavers.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Framework {

namespace {
using Messenger = Tallowpine::EventSystem::Messenger;
constexpr float kNoUpperBound = std::numeric_limits<float>::infinity();

}  // namespace

GameSceneManager::GameSceneManager() = default;
// Takes over only the dialog manager and the assets. Sheets is not copied, because its pointers
// would lead into the other hub's RsdAssets; the copy needs its own DeserializeData before
// GetSheet can find anything.
GameSceneManager::GameSceneManager(const GameSceneManager& other)
    : BaseSceneManager(other), _dialogManager(other._dialogManager), RsdAssets(other.RsdAssets) {}
// Releasing by hand sets the order; left to the language, members would go in reverse order of
// declaration.
GameSceneManager::~GameSceneManager() { ReleaseData(); }

void GameSceneManager::DeclareFields(Host::TypeBuilder<GameSceneManager>& builder) {
    builder.Field("_dialogManager", &GameSceneManager::_dialogManager);
}

void GameSceneManager::Awake() {
    // A manager already set through the declared field is kept; the children are searched only
    // when there is none.
    if (!_dialogManager) {
        if (auto* manager = gameObject().GetComponentInChildren<Tallowpine::UI::ModalDialogManager>(true)) _dialogManager = manager;
    }
    DialogHelper::SetUp(&SaveNotices);
    BaseSceneManager::Awake();
}

bool GameSceneManager::IsLowEndDevice() const {
    return DeviceInfo && DeviceInfo->GetDeviceClass() == DeviceClass::LowEnd;
}

// ---- Sheets ----

Data::RSDAsset& GameSceneManager::GetSheet(const std::string& key) const {
    // Until DeserializeData has filled the map, any name ends in the exception.
    auto it = Sheets.find(key);
    if (it == Sheets.end()) throw std::out_of_range("No sheet asset named \"" + key + "\"");
    return *it->second;
}

void GameSceneManager::DeserializeData() {
    auto registry = std::make_shared<Data::RowTypeRegistry>();
    RegisterSheetRowClasses(*registry);
    Data::RegisterLocalizationRows(*registry);
    auto converter = std::make_shared<Data::RSDConverterStagehostAOT>();
    auto serializer = std::make_shared<Data::RSDSerializerDefaultLit>(registry, converter);
    for (auto& asset : RsdAssets) asset.Init(serializer);
    // Built aside and moved in only when complete, so a duplicate name throws with the previous
    // Sheets untouched. The map points into RsdAssets, so that container must not grow or shrink
    // afterwards.
    std::map<std::string, Data::RSDAsset*> sheets;
    for (auto& asset : RsdAssets)
        if (!sheets.emplace(asset.SheetName, &asset).second)
            throw std::runtime_error("Two sheet assets are named \"" + asset.SheetName + "\"");
    Sheets = std::move(sheets);
    // Must follow the assignment of Sheets, which GetSheet reads; a missing localization sheet
    // throws here, before the locator is given anything.
    localization_ = std::make_shared<Tallowpine::Localization::LocalizationManager>(
        Data::ReadLocalizationSheet(GetSheet(std::string(Data::SheetKey::Localize))));
    ServiceLocator::RegisterLocalizationManager(localization_);
}

// ---- The construction order ----

void GameSceneManager::ReleaseData() {
    // Latest first: each object may refer to any built before it.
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
    // Built with plain pointers to the icon slot, loot, rune and booster objects, so it goes
    // before each of them.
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
    // Constructed from references to the bags, tower progress, set bonuses and weapon mastery,
    // which are released further down. A reset drops only the hub's share, so an object still held
    // elsewhere lives on.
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
    Config.reset();
}

Host::Task<void> GameSceneManager::InitializeData() {
    // Nothing is awaited here, so BuildData runs in one piece with no frame between its steps.
    BuildData();
    co_return;
}

// ---- Life cycle ----

void GameSceneManager::PreInitialize() {
    BaseSceneManager::PreInitialize();
    // The qualified type names are required, since the bare names mean the members here. Both
    // objects must exist before the icon database is initialized with them; it shares the cache
    // that StartChangeScene clears.
    DeviceInfo = std::make_shared<Framework::DeviceInfo>();
    ResourceAssetCache = std::make_shared<Framework::ResourceAssetCache>();
    _iconDatabase.Initialize(*DeviceInfo, ResourceAssetCache);
    StartSessionTime = Tallowpine::Util::DateTimeExtension::UtcNow();
}

Host::Task<void> GameSceneManager::Initialize() {
    co_await BaseSceneManager::Initialize();
    IsInitialized = true;
}

void GameSceneManager::Update() {
    BaseSceneManager::Update();
    // Once DoneLoading is set, the managers called below without a check must exist; only the ads
    // gift manager may be absent.
    if (!DoneLoading) return;
    DailyQuestManager->Update();
    if (AdsGiftManager) AdsGiftManager->Update();
    EnergyController->Update();
    CraftingManager->CraftEnergy.Update();
    PlayerData->AdventureProgression.UpdateXRewardTime();
}

void GameSceneManager::OnPause(bool pause) {
    BaseSceneManager::OnPause(pause);
    // A pause during loading saves nothing, so a half-loaded state cannot replace the stored one.
    if (!DoneLoading) return;
    if (!pause) {
        StartSessionTime = Tallowpine::Util::DateTimeExtension::UtcNow();
        return;
    }
    SaveLoadManager->Save();
}

void GameSceneManager::StartChangeScene() {
    BaseSceneManager::StartChangeScene();
    // The cache is emptied first, so it no longer holds sprites when the atlases are checked for
    // release.
    if (ResourceAssetCache) ResourceAssetCache->Clear();
    _iconDatabase.ReleaseUnusedAtlases();
}

void GameSceneManager::OnLoadSceneComplete() {
    BaseSceneManager::OnLoadSceneComplete();
    if (DoneLoading && SettingSave && localization_) localization_->SetLanguage(static_cast<Tallowpine::Localization::SystemLanguage>(SettingSave->CurrentLanguage));
}

void GameSceneManager::Reset() {
    BaseSceneManager::Reset();
    Quests::Statistic::Reset();
    // The null checks let Reset run before the data is built. The pointers stay set afterwards;
    // only ReleaseData clears them.
    if (AchievementManager) AchievementManager->Dispose();
    levelSubscription_.Unsubscribe();
    if (EnergyController) EnergyController->StopUpdate();
    if (CraftingManager) CraftingManager->CraftEnergy.StopUpdate();
    if (AdsGiftManager) AdsGiftManager->StopUpdate();
    if (StoreDatabase) StoreDatabase->Dispose();
    Messenger::RemoveListener("backadtoworld", Tallowpine::EventSystem::Callback(*this, &GameSceneManager::OnAdventureBackToWorldMap), true);
    if (localization_) localization_->ClearListeners();
}

// ---- Other operations ----

void GameSceneManager::OnAdventureBackToWorldMap() {
    if (TutorialSave) TutorialSave->CompleteFirstPlayAdventure = true;
}

void GameSceneManager::OnConnectionStatusChanged(bool online) { (void)online; }

// Works from the level reached alone: a call with 4 and 7 is one pass for 7, with nothing done for
// 5 and 6.
void GameSceneManager::OnLevelUp(int from, int to) {
    (void)from;
    Messenger::Broadcast<int, int>("charLUp", Data::Constant::CurrentCharacterId(), to);
    PlayerData->Stat()->SetCharacterStatBasedLevel(to);
    ChargeMasteryDatabase->ValidateUnlockLevel(to);
    EnergyController->SetBaseCapacityBasedOnLevel(to);
    FreeSkillUpgradeForWarrior(to);
}

void GameSceneManager::FreeSkillUpgradeForWarrior(int newLevel) { (void)newLevel; }

void GameSceneManager::RefreshPlayerStat() {
    // Repeats the first stat step of a level-up, then brings in pets, equipment with passives, and
    // achievements, in that order.
    PlayerData->Stat()->SetCharacterStatBasedLevel(PlayerData->PlayerLevel());
    PetManager->RefreshPetModifierToPlayer(*PlayerData->Stat());
    PlayerData->RefreshEquipmentStatAndPassiveStat();
    AchievementDatabase->RefreshAchievementBonusStatToPlayer();
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::GameSceneManager, Tallowpine::SceneManagement::BaseSceneManager);
