/*
 * Builds a working GameSceneManager by hand over a few item rows and otherwise empty tables, and
 * tears it down again. MakeBareHub creates the host objects, then fills the hub's members from the
 * bottom up: item and rune parts first, then PlayerData, the item factory, the save manager and
 * the managers that lean on all of these. Most constructors take references to members set a few
 * lines earlier, so moving a line up can dereference a null pointer. BareHubDeleter resets the
 * shared DialogHelper and destroys the dialog object and the hub object, while the pool manager's
 * object is left in place.
 */
#include "game/hub/boot/BareHub.h"

#include "framework/pooling/PoolManager.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/ui/StockDialogTemplates.h"
#include "game/battle/actors/stats/PlayerStat.h"
#include "game/data/save/EconomyRecords.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/features/arena/ArenaStandIns.h"
#include "game/features/items/ItemStandIns.h"
#include "game/features/items/LootStandIns.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/CraftingStandIns.h"
#include "game/features/progression/MasteryStandIns.h"
#include "game/features/progression/ProgressionStandIns.h"
#include "game/features/quests/DailyQuests.h"
#include "game/features/quests/DailyRewardManager.h"
#include "game/features/quests/QuestStandIns.h"
#include "game/features/shop/AdsGiftManager.h"
#include "game/features/shop/IronSourceAdsManager.h"
#include "game/features/shop/ShopStandIns.h"
#include "game/features/stages/StageStandIns.h"
#include "game/hub/boot/BareItemSheet.h"
#include "game/hub/boot/QuestHubServices.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/presentation/IconDatabase.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/ConvertibleSaveManager.h"
#include "game/hub/save/GameLoaders.h"
#include "game/hub/save/GameSavers.h"
#include "game/hub/save/GameUpgradeManager.h"
#include "game/hub/save/SaveContracts.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include <chrono>
#include <limits>
#include <memory>

namespace Framework {

// The helper was given the address of the dialog manager, so it is reset before that object goes
// away, and also when the hub pointer is null. The dialogs live on an object of their own that is
// reached through the hub, so they have to be destroyed first; after the second call the hub can
// no longer be asked for them.
void BareHubDeleter::operator()(GameSceneManager* hub) const {
    DialogHelper::Reset();
    if (!hub) return;
    if (auto* dialogs = hub->DialogManager()) Host::DestroyImmediate(dialogs->gameObject());
    Host::DestroyImmediate(hub->gameObject());
}

// Gives 100 rows whose experience is 100 * (level - 1)^2: level 1 needs 0, level 2 needs 100,
// level 3 needs 400 and level 100 needs 980100. The cast sits on the first factor, so the whole
// product is computed in 64 bits.
std::vector<ExpData> BarePlayerExpRows() {
    std::vector<ExpData> rows;
    for (int level = 1; level <= 100; ++level)
        rows.emplace_back(std::to_string(level), static_cast<std::int64_t>(100) * (level - 1) * (level - 1));
    return rows;
}

BareHubPtr MakeBareHub() {
    Host::GameObject& object = Host::GameObject::Create("GameSceneManager");
    // Switched off before the hub component is added, so the component joins an inactive object.
    // Nothing below switches it on again.
    object.SetActive(false);
    GameSceneManager& hub = object.AddComponent<GameSceneManager>();
    // An existing pool manager is reused, so a second bare hub does not add another one beside it.
    if (!Tallowpine::Pooling::PoolManager::Instance())
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    Tallowpine::UI::StockDialogTemplates::Register();
    auto& dialogs = Host::GameObject::Create("GameSceneManager Dialogs").AddComponent<Tallowpine::UI::ModalDialogManager>();
    // The stock templates are registered and the table is assigned before Initialize, which takes
    // no arguments and so has to find its data on the component.
    dialogs.modalDialogData = Tallowpine::UI::StockDialogTemplates::Table();
    dialogs.Initialize();
    hub._dialogManager = Host::Handle<Tallowpine::UI::ModalDialogManager>(dialogs);
    // Only the dialog manager is handed over; the other services keep their default values.
    // BuildDialogHelper is the counterpart that passes the full set.
    DialogHelper::SetUp({.dialogManager = &dialogs});
    // Real items over a few rows of their own (the empty asset after them stands for the rest).
    hub.RsdAssets.reserve(2);
    hub.RsdAssets.push_back(MakeBareItemSheet());
    hub.RsdAssets.emplace_back();
    // Both references are taken after the two assets are in the vector. Later objects are built on
    // these references, so adding a third asset could move the storage and leave them dangling.
    const Data::RSDAsset& itemSheet = hub.RsdAssets.front();
    const Data::RSDAsset& noSheets = hub.RsdAssets.back();
    hub.AffixFactory = std::make_shared<Items::AffixFactory>();
    // The same three creators that BuildData registers, added before the rune factory and the
    // affix rollers receive the factory.
    hub.AffixFactory->AddAffixCreator(std::make_shared<Items::StatAffixCreator>());
    hub.AffixFactory->AddAffixCreator(std::make_shared<Items::ReduceRequireLevelAffixCreator>());
    hub.AffixFactory->AddAffixCreator(std::make_shared<Items::SocketAffixCreator>());
    hub.RuneDatabase = std::make_shared<Items::RuneDatabase>(itemSheet.GetSheet<RuneData>());
    hub.runeFactory = std::make_shared<Items::RuneFactory>(*hub.RuneDatabase, hub.IconDatabase(), *hub.AffixFactory);
    // The bag needs both the database and the factory, and the factory needs the database and the
    // affix factory, which fixes the order of these lines.
    hub.runes = std::make_shared<Items::RuneBag>(*hub.RuneDatabase, *hub.runeFactory);
    hub.BoosterDatabase = std::make_shared<Items::BoosterDatabase>();
    // Both start empty and, unlike in BuildData, no loot creators or processors are added to them
    // here.
    hub.LootFactory = std::make_shared<LootFactory>();
    hub.LootHandler = std::make_shared<LootHandler>();
    hub.IconSlotHandler = std::make_shared<IconSlotHandler>();
    // Init gets the hub while most of its managers are still null. BuildData makes the same call
    // near its end, when they are set.
    hub.IconSlotHandler->Init(&hub);
    // No real dialog manager: batches collect and are emptied without a popup.
    hub.RewardsEffectManager = std::make_shared<RewardsEffectManager>(nullptr, hub.IconSlotHandler.get(), hub.LootHandler.get(),
                                                                      hub.runes.get(), hub.BoosterDatabase.get(), hub.LootFactory.get());
    // PlayerData takes references to these bags, to the tower progress and to the mastery
    // database, so they must exist before it, even with nothing in them.
    hub.SetBonusManager = std::make_shared<Items::SetBonusManager>();
    hub.equipment = std::make_shared<Items::EquipmentBag>();
    hub.materials = std::make_shared<Items::MaterialBag>();
    hub.currencies = std::make_shared<Items::CurrencyBag>();
    hub.towerProgress = std::make_shared<Stages::TowerProgression>();
    hub.WeaponMasteryDatabase = std::make_shared<Progression::WeaponMasteryDatabase>();
    hub.ChargeMasteryDatabase = std::make_shared<Progression::ChargeMasteryDatabase>();
    hub.stats = PlayerStat::DefaultPlayerStat();
    // The cap starts at 20, with 0 below and no limit above. The energy controller receives the
    // stat itself and not the number 20, so hub.stats has to live at least as long as the
    // controller.
    Tallowpine::Stat::Stat* staminaCap = hub.stats->CreateStat("StaminaCap", 20.f, 0.f, std::numeric_limits<float>::infinity());
    hub.EnergyController = std::make_shared<EnergyController>(*staminaCap, std::chrono::minutes(5));
    // An empty PlayerInfo stands in for a player's record. Every dereference in this call relies
    // on a member set above.
    hub.PlayerData = std::make_shared<PlayerData>(Save::PlayerInfo{}, hub.stats, BarePlayerExpRows(), *hub.WeaponMasteryDatabase,
                                                  *hub.SetBonusManager, *hub.equipment, *hub.runes, *hub.materials,
                                                  *hub.currencies, *hub.towerProgress);
    // The largest finite float, in contrast to the infinity used for the stamina cap.
    constexpr float kLargestFloat = std::numeric_limits<float>::max();
    // The currencies join the bag after PlayerData was built with it, the same order as in
    // BuildData.
    hub.currencies->AddCurrency(std::make_unique<Items::Currency>("Gold", Data::CurrencyType::Gold, kLargestFloat));
    hub.currencies->AddCurrency(std::make_unique<Items::Currency>("Gem", Data::CurrencyType::Gem, kLargestFloat));
    hub.currencies->AddCurrency(
        std::make_unique<Items::Currency>("GoldDungeonTicket", Data::CurrencyType::GoldDungeonTicket, kLargestFloat));
    hub.Storage = std::make_shared<Items::Storage>();
    hub.ItemDatabase = std::make_shared<Items::ItemDatabase>(itemSheet);
    hub.BlacksmithDatabase = std::make_shared<Progression::BlacksmithDatabase>(
        std::vector<std::shared_ptr<UpgradeRarityCostData>>{}, std::vector<std::shared_ptr<BlackSmithLegendSetting>>{});
    // Read from the finished item database, because all four rollers below need the same highest
    // level.
    const int maxItemLevel = hub.ItemDatabase->MaxItemLevel();
    // The four rollers read the same row type, so the sheet name is what tells their rows apart. A
    // changed name here would need the same name in the bare item sheet.
    hub.baseAffixRoller = std::make_shared<Items::AffixRoller>(maxItemLevel, itemSheet.GetSheet<AffixData>("BaseAffix"), *hub.AffixFactory);
    hub.primaryAffixRoller =
        std::make_shared<Items::AffixRoller>(maxItemLevel, itemSheet.GetSheet<AffixData>("PrimaryAffix"), *hub.AffixFactory);
    hub.secondaryAffixRoller =
        std::make_shared<Items::AffixRoller>(maxItemLevel, itemSheet.GetSheet<AffixData>("SecondaryAffix"), *hub.AffixFactory);
    hub.specialAffixRoller =
        std::make_shared<Items::AffixRoller>(maxItemLevel, itemSheet.GetSheet<AffixData>("SpecialAffix"), *hub.AffixFactory);
    // Takes PlayerData, the four rollers and the blacksmith database by reference, which is why it
    // comes after all of them.
    hub.ItemFactory = std::make_shared<Items::ItemFactory>(*hub.PlayerData, *hub.ItemDatabase, *hub.AffixFactory, *hub.baseAffixRoller,
                                                           *hub.primaryAffixRoller, *hub.secondaryAffixRoller,
                                                           *hub.specialAffixRoller, *hub.BlacksmithDatabase);
    hub.SocketFactory = std::make_shared<Items::SocketFactory>();
    // The loader works on the hub's own rune bag, so the bag has to be made first.
    hub.SocketFactory->AddSocketLoader(std::make_shared<Items::RuneSocketLoader>(*hub.runes));
    hub.CostumeFactory = std::make_shared<Progression::CostumeFactory>();
    hub.CostumeDatabase = std::make_shared<Progression::CostumeDatabase>();
    hub.PetDatabase = std::make_shared<Progression::PetDatabase>();
    hub.PetFactory = std::make_shared<Progression::PetFactory>();
    hub.PetManager = std::make_shared<Progression::PetManager>(*hub.PetDatabase);
    // The managers the feature records copy to and from, without their sheets' rows (the one empty
    // asset stands for every sheet asset they keep).
    hub.VipManager = std::make_shared<VipManager>(std::vector<std::shared_ptr<VipPlayerData>>{}, *hub.LootFactory, *hub.LootHandler,
                                                  *hub.stats);
    // Built on the VIP manager above and on the asset without rows.
    hub.RaidModeManager = std::make_shared<Stages::RaidModeManager>(*hub.VipManager, noSheets);
    {
        // The manager is held in a local until each save version has been added, and only then
        // moved into the hub. RecordOwners is called here while the arena, quest and store
        // managers are still unset, and once more for GameUpgradeManager, when they exist.
        auto manager = std::make_shared<Save::ConvertibleSaveManager>(hub, *hub.DialogManager());
        Save::AddEveryVersion(*manager, hub.RecordOwners());
        hub.SaveLoadManager = std::move(manager);
    }
    hub.ArenaManager = std::make_shared<Arena::ArenaManager>(std::vector<std::shared_ptr<ArenaRankData>>{},
                                                             std::vector<std::shared_ptr<ArenaDailyReward>>{},
                                                             std::vector<std::shared_ptr<ArenaRankRewardData>>{}, *hub.LootFactory,
                                                             *hub.LootHandler, *hub.RewardsEffectManager);
    // Made before DailyQuestManager, which takes a reference to it.
    hub.pointRewards = std::make_shared<Quests::PointRewardController>(*hub.LootFactory, std::vector<std::shared_ptr<PointRewardData>>{});
    // The quest services are made from the reward effects and the save manager, so both must
    // already be in the hub. A quest manager moved above the save block would be given an empty
    // save pointer.
    hub.DailyQuestManager = std::make_shared<Quests::DailyQuestManager>(
        std::vector<std::shared_ptr<DailyQuestData>>{}, hub.PlayerData->AdventureProgression, *hub.pointRewards, *hub.LootFactory,
        *hub.LootHandler, MakeQuestServices(hub.RewardsEffectManager, hub.SaveLoadManager, hub.IconDatabase()), *hub.PlayerData);
    hub.DailyRewardManager = std::make_shared<Quests::DailyRewardManager>(
        *hub.LootHandler, MakeQuestServices(hub.RewardsEffectManager, hub.SaveLoadManager, hub.IconDatabase()), *hub.LootFactory,
        std::vector<std::shared_ptr<DailyRewardRSData>>{}, std::vector<std::shared_ptr<DailyRewardRSData>>{});
    // Dereferences the save manager and the reward effects, so it too has to follow the save
    // block.
    hub.StoreDatabase = std::make_shared<StoreDatabase>(std::vector<std::shared_ptr<ShopItemData>>{}, *hub.LootFactory,
                                                        *hub.LootHandler, *hub.SaveLoadManager, *hub.RewardsEffectManager);
    // Receives the whole hub, so nothing in this call shows which members it uses. It is placed
    // after StoreDatabase, as in BuildData.
    hub.StoreManager = std::make_shared<StoreManager>(hub);
    hub.CraftingDatabase = std::make_shared<Progression::CraftingDatabase>(std::vector<std::shared_ptr<CraftingRecipeData>>{},
                                                                           *hub.LootFactory, *hub.materials);
    // Closes a chain: it needs the recipe database, the item factory and the store manager, each
    // set earlier.
    hub.CraftingManager = std::make_shared<Progression::CraftingManager>(
        *hub.CraftingDatabase, std::vector<std::shared_ptr<CraftingSettingData>>{}, *hub.stats, *hub.ItemFactory, *hub.LootHandler,
        *hub.RewardsEffectManager, *hub.StoreManager);
    hub.AchievementDatabase = std::make_shared<Quests::AchievementDatabase>(noSheets, *hub.AffixFactory, *hub.PlayerData,
                                                                            *hub.LootFactory, *hub.LootHandler, *hub.RewardsEffectManager);
    hub.BlackMarketManager = std::make_shared<BlackMarketManager>(std::vector<std::shared_ptr<BlackMarketItemData>>{}, *hub.LootFactory,
                                                                  *hub.ItemFactory, *hub.PlayerData, *hub.SaveLoadManager);
    hub.GameUpgradeManager = std::make_shared<GameUpgradeManager>(hub.RecordOwners());
    // The ads manager of the object, never initialized: no ad is ever ready.
    hub._adsManager = &object.AddComponent<IronSourceAdsManager>();
    // Dereferences the ads manager, so the component has to be added to the object before this
    // line.
    hub.AdsGiftManager = std::make_shared<AdsGiftManager>(*hub._adsManager, *hub.LootFactory, *hub.LootHandler, *hub.StoreDatabase);
    hub.XmasManager = std::make_shared<Quests::XmasManager>(std::vector<std::shared_ptr<SockRewards>>{}, *hub.PlayerData,
                                                            *hub.RewardsEffectManager, *hub.LootHandler, *hub.LootFactory,
                                                            std::vector<std::shared_ptr<ChargePointRewards>>{});
    // The live records a load fills.
    hub.ShopSave = std::make_shared<Save::ShopSave>();
    hub.TutorialSave = std::make_shared<Save::TutorialSave>();
    hub.SettingSave = std::make_shared<Save::SettingSave>();
    hub.UserAnalyticSave = std::make_shared<Save::UserAnalyticSave>();
    hub.AdsGiftSave = std::make_shared<Save::AdsGiftSave>();
    // The hub is a component of its host object and was not allocated on its own, so it must end
    // through BareHubDeleter and never through a plain delete.
    return BareHubPtr(&hub);
}

}  // namespace Framework
