// The hub's start-up steps that follow the construction: the save load with its recovery notice,
// the after-load step that brings the loaded state to life, and the two registries it builds.

#include <chrono>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/localization/ILocalizationManager.h"
#include "framework/ui/StockDialogs.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/battle/actors/stats/PlayerStat.h"
#include "game/core/AssetCache.h"
#include "game/core/DeviceInfo.h"
#include "game/core/GameModeManager.h"
#include "game/data/save/EconomyRecords.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/data/tables/Config.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/items/LootCreators.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/ChargeMastery.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "game/features/quests/DailyRewardManager.h"
#include "game/features/quests/DailyQuests.h"
#include "game/features/quests/Achievements.h"
#include "game/features/quests/xmas/XmasSockOpenDialog.h"
#include "game/features/services/GiftcodeDatabase.h"
#include "game/features/services/SnapshotData.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/features/stages/adventure/AdventureMapDatabase.h"
#include "game/hub/GameDatabases.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/HubRef.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/GameUpgradeManager.h"
#include "game/hub/save/KeptSaveRecords.h"
#include "game/hub/save/SaveContracts.h"
#include "game/core/ServiceLocator.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/menus/UnlockFeatures.h"
#include "game/hub/rules/FirebaseEventListener.h"
#include "game/features/services/PlatformServicesStartup.h"
#include "game/features/services/InAppUpdateManager.h"
#include "game/features/services/RateManager.h"
#include "game/features/shop/AdsGiftManager.h"
#include "game/features/shop/GameStoreAdsManager.h"
#include "game/features/shop/IAdsManager.h"
#include "game/features/shop/SkipInterstitialAdsStoreItems.h"
#include "game/features/shop/UserAnalyzer.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/HubRef.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/save/Account.h"
#include "game/hub/save/FeatureRecords.h"
#include "host/app/Application.h"
#include "host/log/Log.h"
#include "host/platform/Platform.h"
#include "host/platform/StorePurchases.h"
#include "framework/util/DateTimeExtension.h"
#include "game/features/quests/Statistic.h"

namespace Framework {

using detail::Ref;

namespace {

// Opening the game again within this long counts as the same opening.
constexpr auto kOpeningGap = std::chrono::minutes(30);
constexpr int kOpeningsForEvent = 3;

constexpr float kWhaleSpentAmount = 100.f;
constexpr auto kWhalePeriod = std::chrono::hours(24 * 60);

// A manager the construction should have built: a missing one stops the step with its name
// rather than crashing the start-up.
template <class T>
T& Built(const std::shared_ptr<T>& object, const char* name) {
    if (!object) throw std::logic_error(std::string("The after-load step needs ") + name + ", which start-up did not build");
    return *object;
}
#define BUILT(member) Built(member, #member)

std::string LocalizedOrKey(const std::string& key) {
    auto localization = ServiceLocator::LocalizationManager();
    return localization ? localization->GetLocalizedString(key) : key;
}

// The notice after a failed load; closing it opens the sign-in, so the server's copy can be taken.
void ShowSaveRecoveryNotice(GameSceneManager& hub) {
    Tallowpine::UI::NotificationOkDialog* dialog = nullptr;
    if (!hub.DialogManager() || !hub.DialogManager()->TryShowModalDialog(DialogId::GenericOk, dialog)) return;
    dialog->SetContentText(LocalizedOrKey("Noti_ServerSaveRecovery"));
    dialog->SetButtonText(LocalizedOrKey("Load"));
    dialog->AddOnHideAction([] { DialogHelper::ShowLoginDialog(nullptr); });
}

}  // namespace

void GameSceneManager::LoadSaveData() {
    try {
        Built(SaveLoadManager, "SaveLoadManager").Load();
    } catch (const std::exception& error) {
        // The save manager has kept the file aside and refuses to save over it this run; the
        // player may sign in and take the server's copy.
        Host::Log::Exception(std::string("The save could not be loaded: ") + error.what());
        ShowSaveRecoveryNotice(*this);
    }
    // A first run, or a save without them: the records start fresh.
    if (!TutorialSave) TutorialSave = std::make_shared<Save::TutorialSave>();
    if (!SettingSave) SettingSave = std::make_shared<Save::SettingSave>();
    if (!AdsGiftSave) AdsGiftSave = std::make_shared<Save::AdsGiftSave>();
    if (!UserAnalyticSave) UserAnalyticSave = std::make_shared<Save::UserAnalyticSave>();
    if (!ShopSave) ShopSave = std::make_shared<Save::ShopSave>();
    // A load that raised chose no hero: the fresh profile plays the warrior, as a first run does.
    if (Data::Constant::CurrentCharacter == Data::CharacterType::None)
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
}

void GameSceneManager::AfterLoadSaveGame() {
    auto& storeManager = BUILT(StoreManager);
    for (auto& [key, item] : storeManager.StoreItems) Ref(item).Init(*this);
    // Paid here, with the items' compensated flags just set: a save before the menu (a pause at
    // the title) would otherwise keep the flags without the points.
    BUILT(VipManager).PayCompensationForOldPlayer();
    // The completions the store reported during start-up, then the purchases paid for but not
    // finished last time (the granted ones are only finished now): into the loaded profile.
    BUILT(StoreDatabase).StartDelivering();
    Host::Platform::Get<Host::Platform::IStorePurchases>().DeliverUnfinished();

    auto& playerData = BUILT(PlayerData);
    auto& info = playerData.PlayerInfo;
    info.SessionCount += 1;
    levelSubscription_.Unsubscribe();
    levelSubscription_ = playerData.CharacterExpHandler().OnLevelChanged.Subscribe([this](int from, int to) { OnLevelUp(from, to); });
    info.SetClientVersion(Host::Application::version());

    const int level = playerData.PlayerLevel();
    BUILT(ChargeMasteryDatabase).ValidateUnlockLevel(level);
    if (ArenaManager) ArenaManager->RefreshRewardLoots();
    BUILT(EnergyController).SetBaseCapacityBasedOnLevel(level);

    if (!DialogManager()) throw std::logic_error("The after-load step needs the hub's dialog manager");
    AchievementManager =
        std::make_shared<Quests::AchievementManager>(BUILT(AchievementDatabase), *DialogManager(),
                                                     [&icons = IconDatabase()](const std::string& key) { return icons.GetAchievementIcon(key); });

    BUILT(AdsGiftManager).StartUpdate();
    BUILT(EnergyController).StartUpdate();
    BUILT(CraftingManager).CraftEnergy.StartUpdate();

    GameModeManager = InitGameModes();
    UserAnalyzer = InitUserAnalyzer();
    if (auto kind = BUILT(UserAnalyzer).Analyze()) info.UserType = kind->GetUserType();

    BUILT(DailyRewardManager).InitData();
    const bool firstPurchase = Save::PlayerInfo::FirstPurchaseFor(Quests::Statistic::GetFloatValueFromTracker("CASH_SPEND"));
    // After the store items' start-up: an owner of the ad-free item keeps interstitials off even
    // without a counted purchase.
    if (IAdsManager* ads = AdsManager())
        ads->EnableInterstitialAd(!firstPurchase && !Shop::BaseSkipInterstitialAdsStoreItem::ActiveItemOwned(storeManager));
    BUILT(GameUpgradeManager).TryUpgradeNewVersion(Host::Application::version());

    GameStoreAdsManager = std::make_shared<Framework::GameStoreAdsManager>(storeManager, playerData, BUILT(StoreDatabase),
                                                                       BUILT(TutorialSave), *GetShortTermMemory());

    // The opening reminder: the third opening (half an hour apart at least) is announced once.
    const auto now = Tallowpine::Util::DateTimeExtension::UtcNow();
    if (now >= info.LastOpenedTime + kOpeningGap) {
        info.Open3TimeEventCount += 1;
        if (info.Open3TimeEventCount == kOpeningsForEvent) Tallowpine::EventSystem::Messenger::Broadcast("open3times");
    }

    if (!info.PlayCountFirstWinNormal)
        info.PlayCountFirstWinNormal = std::vector<int>(static_cast<std::size_t>(BUILT(AdventureMapDatabase).NumberOfStagesPerMap()), 0);

    AfterLoadSaveGameEvent.Invoke(*this);
    AfterLoadSaveGameEvent.Clear();

    // Test and store-review accounts (a build setting) log no analytics for this run.
    if (_firebaseEventListener &&
        PlatformServicesStartup::IsAnalyticsMuted(Save::Account::UserId(), PlatformServicesStartup::AnalyticsMutedAccounts()))
        _firebaseEventListener->StopListeners();

    BUILT(DailyQuestManager).StartTrackingQuest();
    RateManager = std::make_shared<Framework::RateManager>(BUILT(TutorialSave), playerData);
    InAppUpdateManager = std::make_shared<Framework::InAppUpdateManager>();
    const std::weak_ptr<Framework::InAppUpdateManager> update = InAppUpdateManager;
    InAppUpdateManager->CheckUpdate([update](bool available) {
        if (!available) return;
        if (auto manager = update.lock()) manager->StartImmediateUpdate(false);
    });
    // A new game's bar, now that the player level has set the base capacity.
    Save::FillNewGameStamina(RecordOwners());
}

std::shared_ptr<Framework::GameModeManager> GameSceneManager::InitGameModes() {
    auto registry = std::make_shared<Framework::GameModeManager>();
    auto& progression = BUILT(PlayerData).AdventureProgression;
    auto& memory = *GetShortTermMemory();
    auto& config = BUILT(Config);
    registry->AddGameMode(std::make_shared<Stages::TowerMode>(progression, memory, config));
    registry->AddGameMode(std::make_shared<Arena::ArenaMode>(progression, memory, config));
    registry->AddGameMode(std::make_shared<Framework::BlackMarketUnlockMode>(progression, memory, config));
    registry->AddGameMode(std::make_shared<Framework::WitchCharacterUnlockMode>(progression, memory, config));
    registry->AddGameMode(std::make_shared<Framework::FighterUnlockMode>(progression, memory, config));
    registry->AddGameMode(std::make_shared<Framework::PetUnlockMode>(progression, memory, config));
    registry->AddGameMode(std::make_shared<Framework::WorkshopUnlockMode>(progression, memory, config));
    registry->AddGameMode(std::make_shared<Framework::SecretShopUnlockMode>(progression, memory, config));
    registry->AddGameMode(std::make_shared<Stages::RaidModeUnlockMode>(progression, memory, config));
    for (const auto& mode : registry->GameModes()) mode->InitGameMode();
    return registry;
}

std::shared_ptr<Framework::UserAnalyzer> GameSceneManager::InitUserAnalyzer() {
    Save::UserAnalyticSave& save = BUILT(UserAnalyticSave);
    auto minnow = std::make_shared<Framework::User>(Save::UserType::Minnow);
    minnow->AddOptionalBehaviour(std::make_shared<DeclineOfferBehaviour>(save));
    auto dolphin = std::make_shared<Framework::User>(Save::UserType::Dolphin);
    dolphin->AddOptionalBehaviour(std::make_shared<PayForAnyOfferBehaviour>(save));
    auto whale = std::make_shared<Framework::User>(Save::UserType::Whale);
    whale->AddOptionalBehaviour(std::make_shared<PayForAnyOfferFirstTimeShowBehaviour>(save));
    whale->AddOptionalBehaviour(
        std::make_shared<CashSpentInPeriodBehaviour>(save, kWhaleSpentAmount, kWhalePeriod, BUILT(StoreDatabase)));
    auto analyzer = std::make_shared<Framework::UserAnalyzer>();
    analyzer->AddUserType(minnow);
    analyzer->AddUserType(dolphin);
    analyzer->AddUserType(whale);
    return analyzer;
}

}  // namespace Framework
