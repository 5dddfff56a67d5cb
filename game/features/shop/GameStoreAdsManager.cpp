/*
 * Turns game events into package popups. The constructor listens at once for stage results and the
 * main menu, but the need events are heard only after InitOtherPackage has run. Keyed offers go
 * through RequestPackage, which filters them, waits if asked and ends in ShowRecorded, where the
 * key enters ShownPackage. The hero packs take a separate path through OfferUntilOwned, which
 * records nothing. The two static members are shared beyond any one manager, so an engine reset
 * clears them through its own listener.
 */
#include "game/features/shop/GameStoreAdsManager.h"

#include <exception>
#include <string>

#include "framework/util/MathUtils.h"
#include "game/data/rows/StageRows.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/shop/heroes/HeroStoreItems.h"
#include "game/features/shop/offers/IgnoreAdsForToday.h"
#include "game/features/shop/offers/PackagePopups.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemFamilies.h"
#include "game/features/shop/packages/LevelPackageStoreItems.h"
#include "game/features/shop/packages/LimitSales.h"
#include "game/features/shop/packages/StarterPackages.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"

namespace Framework {

using Tallowpine::EventSystem::Callback;
using Tallowpine::EventSystem::Subscription;

bool GameStoreAdsManager::IgnoreAllPackage = false;
float GameStoreAdsManager::NextAdsTimer = 0.f;

namespace {
// The constant exists so that its initialiser runs and registers the listener. Without it, an
// ignore switch set before an engine reset would still silence offers after it.
const bool kStoreAdsFlagsJoinEngineReset = [] {
    Host::Engine::AddResetListener("store-ads-flags", [] {
        GameStoreAdsManager::IgnoreAllPackage = false;
        GameStoreAdsManager::NextAdsTimer = 0.f;
    });
    return true;
}();
}  // namespace

// With kSessionsBeforeOffers at 2, a non-spender in session 2 still waits for a purchase, while
// session 3 hears the need events at once. The purchase subscription is kept, so later purchases
// call InitOtherPackage again.
GameStoreAdsManager::GameStoreAdsManager(StoreManager& storeManager, PlayerData& playerData, StoreDatabase& storeDatabase,
                                         Save::TutorialSave& tutorialSave,
                                         Tallowpine::SceneManagement::ShortTermMemory& shortTermMemory)
    : _storeManager(storeManager),
      _playerData(playerData),
      _storeDatabase(storeDatabase),
      _tutorialSave(tutorialSave),
      _shortTermMemory(shortTermMemory) {
    _loseAdventure = Subscription("losead", Callback(*this, &GameStoreAdsManager::OnLoseAdventure), true);
    _winAdsSpot = Subscription("AdventureWinAdsSpot", Callback(*this, &GameStoreAdsManager::OnWinAdventureAdsSpot), true);
    _completeStage = Subscription("cadstage", Callback(*this, &GameStoreAdsManager::OnCompleteAdventureStage), true);
    ListenToMainMenu();
    // A new player who has spent nothing hears no need events until a purchase (or a free grant)
    // in this run.
    if (SessionCount() > kSessionsBeforeOffers || HadSpendMoney())
        InitOtherPackage();
    else
        _firstPurchase = _storeDatabase.OnPurchaseSuccess.Subscribe([this](const std::shared_ptr<ShopItemData>&) { InitOtherPackage(); });
}

void GameStoreAdsManager::InitOtherPackage() {
    // Each purchase can lead here, so a repeat must do nothing: a second pass would add every
    // handler to _needEvents again.
    if (isInit) return;
    isInit = true;
    using Self = GameStoreAdsManager;
    const auto listen = [this](const char* event, void (Self::*handler)(std::string)) {
        _needEvents.emplace_back(event, Callback(*this, handler), true);
    };
    listen("ShowAdventurePackage", &Self::ShowAdventurePackage);
    listen("ShowRunePkg", &Self::ShowRunePackage);
    listen("ShowGoldPkg", &Self::ShowGoldPackage);
    listen("ShowGemPkg", &Self::ShowGemPackage);
    listen("ShowReforgePkg", &Self::ShowReforgePacakge);
    listen("ShowRerollPkg", &Self::ShowRerollPacakge);
    listen("ShowMaterialPkg", &Self::ShowUpgradeMaterialPacakge);
}

bool GameStoreAdsManager::EnoughSession(int count) const { return SessionCount() >= count; }

// ---- one offer ----

void GameStoreAdsManager::RequestPackage(std::string_view key, const Shop::IStoreItem* item, ShowFn show,
                                         Host::CancellationToken cancellation, double delaySeconds) {
    // An ignored or already shown key ends the request before any routine is started. ShowRecorded
    // repeats this test because the answer can change during the wait.
    if (HadShowPackage(key)) return;
    if (!item || item->Owned() || !item->CanShow()) return;
    // A zero or negative delay shows the popup inside this call. A positive one needs its own copy
    // of the key, since the caller's string view may be gone when the wait ends.
    if (delaySeconds <= 0.0)
        ShowRecorded(std::string(key), show, cancellation);
    else
        _requests.Start(ShowAfterDelay(std::string(key), show, cancellation, delaySeconds));
}

Host::Task<void> GameStoreAdsManager::ShowAfterDelay(std::string key, ShowFn show, Host::CancellationToken cancellation,
                                                     double delaySeconds) {
    // A cancelled wait throws here and ends the routine quietly: the key stays offerable.
    co_await Host::Delay(delaySeconds);
    ShowRecorded(key, show, cancellation);
}

void GameStoreAdsManager::ShowRecorded(const std::string& key, ShowFn show, Host::CancellationToken cancellation) {
    // Two requests for one key may wait together (two need events within the second); only the
    // first shows. A toggle switched on meanwhile stops the rest.
    if (HadShowPackage(key)) return;
    // The key is stored only after show returns. If show throws a standard exception, the error is
    // logged and the key stays out of ShownPackage, so a later request can try again.
    try {
        show(_storeManager, cancellation, [this](Shop::BaseModalStorePackage& popup) { OnSpawn(popup); });
        ShownPackage.insert(key);
    } catch (const std::exception& error) {
        Host::Log::Exception(std::string("The offer ") + key + " could not be shown: " + error.what());
    }
}

void GameStoreAdsManager::OnSpawn(Shop::BaseModalStorePackage& popup) {
    if (IgnoreAllPackage) return;
    // A popup without the toggle component is left as it is.
    if (auto* toggle = popup.gameObject().GetComponentInChildren<Shop::IgnoreAdsForToday>(true)) toggle->EnableIgnoreAds();
}

// ---- the main menu and the stage loss ----

void GameStoreAdsManager::OnOpenMainmenu(Menus::MainMenuPresenter* menu) {
    if (!menu) return;
    if (MenuOpenTimes(*menu) < kMenuOpensBeforeOffers) return;
    if (TotalHoursPlay() < kMenuOfferMinHoursPlayed) return;
    if (!_tutorialSave.CompleteSelectStage && !_tutorialSave.CompleteFirstPlayAdventure) return;
    const Host::CancellationToken cancellation = MenuCancelToken(*menu);

    // The return stands outside the session test, so a non-spender in session 1 gets no offer
    // instead of falling through to the spenders' packs.
    if (!HadSpendMoney()) {
        if (EnoughSession(kBeginnerFromSession)) ShowPackage<Shop::BeginnerPackageStoreItem>("FirstLoadGameBeginner", cancellation);
        return;
    }
    // Both ladders below share one key, so changing hero within a run does not bring a second
    // level offer.
    if (Owned<Shop::BowPackageStoreItem>() || Owned<Shop::HammerPackageStoreItem>()) {
        // The Fighter is offered the Warrior's ladder, as the shop's level-package tab does.
        switch (Data::Constant::CurrentCharacter) {
            case Data::CharacterType::Warrior:
            case Data::CharacterType::Fighter:
                ShowPackage<Shop::LevelPackageStoreItem>("LevelPackage", cancellation);
                return;
            case Data::CharacterType::Witch:
                ShowPackage<Shop::LevelPackageStoreItemWitch>("LevelPackage", cancellation);
                return;
            default:
                // A broadcast of the menu's show must not fail on it: logged, no offer.
                Host::Log::Error("The main menu's level package has no offer for hero " +
                                 std::to_string(static_cast<int>(Data::Constant::CurrentCharacter)));
                return;
        }
    }
    // One random draw picks the weapon. If its mastery is already unlocked the visit ends there,
    // without trying the other weapon; the next visit draws again. The shared key means that
    // showing either pack closes both for the run.
    const bool bow = Tallowpine::Math::MathUtils::RandomBoolean();
    if (WeaponMasteryUnlocked(bow ? Data::ItemType::Bow : Data::ItemType::Hammer)) return;
    if (bow)
        ShowPackage<Shop::BowPackageStoreItem>("Bow/Hammer", cancellation);
    else
        ShowPackage<Shop::HammerPackageStoreItem>("Bow/Hammer", cancellation);
}

// Shows nothing on the defeat itself; the offer is only left for the menu. The time limit is
// exclusive: 11.9 hours played passes, 12.0 does not.
void GameStoreAdsManager::OnLoseAdventure(int, const AdventureLevelData* data, float) {
    if (!data) return;
    if (data->Difficulty != Framework::Difficulty::Normal || data->MapId != kStarterOfferMapId ||
        data->StageId != kStarterOfferStageId)
        return;
    if (TotalHoursPlay() >= kStarterOfferMaxHoursPlayed) return;
    LeaveStarterOfferForMenu();
}

// ---- the heroes' costume packs after a won stage ----

void GameStoreAdsManager::OnWinAdventureAdsSpot(const AdventureLevelData* data) {
    if (!data || data->Difficulty != Framework::Difficulty::Normal || data->MapId != kWitchPackMapId ||
        data->StageId != kHeroPackStageId)
        return;
    OfferHeroPack<Shop::WitchCostumeUnlockStoreItem>(0.0);
}

// This event carries plain integers, so the difficulty is compared with the enum's numeric value.
void GameStoreAdsManager::OnCompleteAdventureStage(int difficulty, int mapId, int stageId) {
    if (difficulty != static_cast<int>(Framework::Difficulty::Normal) || mapId != kFighterPackMapId ||
        stageId != kHeroPackStageId)
        return;
    OfferHeroPack<Shop::FighterCostumeUnlockStoreItem>(kFighterPackDelaySeconds);
}

// A delayed offer passes through here twice: first with its delay, which only starts the routine,
// then from OfferAfterDelay with 0.0, which shows the pack. The ownership test therefore runs
// again after the wait, and a pack bought in that second is not offered.
void GameStoreAdsManager::OfferUntilOwned(const Shop::IStoreItem* item, ShowFn show, double delaySeconds) {
    if (!item || item->Owned() || !item->CanShow()) return;
    if (delaySeconds > 0.0) {
        _requests.Start(OfferAfterDelay(item, show, delaySeconds));
        return;
    }
    try {
        // The empty token and empty callback mean that this popup has no cancellation from here
        // and never reaches OnSpawn.
        show(_storeManager, {}, {});
    } catch (const std::exception& error) {
        Host::Log::Exception(std::string("The hero pack ") + item->ItemId() +
                             " could not be shown: " + error.what());
    }
}

Host::Task<void> GameStoreAdsManager::OfferAfterDelay(const Shop::IStoreItem* item, ShowFn show,
                                                      double delaySeconds) {
    // The store items live as long as the store manager, which outlives this manager's routines.
    co_await Host::Delay(delaySeconds);
    OfferUntilOwned(item, show, 0.0);
}

// ---- the need events ----

void GameStoreAdsManager::ShowAdventurePackage(std::string specialKey) {
    if (HadSpendMoney())
        ShowPackage<Shop::AdventurePackageGroupStoreItem>(specialKey);
    else
        ShowPackage<Shop::BeginnerPackageStoreItem>("ShowAdventureButNotSpendMoney");
}

// For a non-spender the argument is appended to the key. Arguments "A" and "B" make two keys, so
// the beginner pack can show once for each.
void GameStoreAdsManager::ShowGoldPackage(std::string arg) {
    if (HadSpendMoney())
        ShowPackage<Shop::GoldPackageGroupStoreItem>(arg);
    else
        ShowPackage<Shop::BeginnerPackageStoreItem>("ShowGoldPackageButNotSpendMoney" + arg);
}

void GameStoreAdsManager::ShowGemPackage(std::string arg) {
    if (HadSpendMoney())
        ShowPackage<Shop::DailyGemPackageStoreItem>(arg);
    else
        ShowPackage<Shop::BeginnerPackageStoreItem>("ShowGemPackageButNotSpendMoney" + arg);
}

// There is no spending test here: once the need events are heard, a non-spender is offered the
// rune packages too.
void GameStoreAdsManager::ShowRunePackage(std::string locationKey) { ShowPackage<Shop::RunePackageGroupStoreItem>(locationKey); }

// While CompleteEnhanceItem is unset the request is dropped without recording its key, so the same
// argument can still bring the offer later in the run. The next two handlers follow the same rule.
void GameStoreAdsManager::ShowReforgePacakge(std::string arg) {
    if (_tutorialSave.CompleteEnhanceItem) ShowPackage<Shop::ReforgeMaterialGroupStoreItem>(arg);
}

void GameStoreAdsManager::ShowRerollPacakge(std::string arg) {
    if (_tutorialSave.CompleteEnhanceItem) ShowPackage<Shop::RerollMaterialGroupStoreItem>(arg);
}

void GameStoreAdsManager::ShowUpgradeMaterialPacakge(std::string arg) {
    if (_tutorialSave.CompleteEnhanceItem) ShowPackage<Shop::UpgradeMaterialGroupStoreItem>(arg);
}

}  // namespace Framework
