// The hub's construction order: every database, factory and manager built once per start-up, each
// handed the earlier objects it needs. Later steps capture earlier objects by reference, so the
// order is the contract; the construction trace (TraceConstruction) lets a test compare it.

#include <chrono>
#include <limits>

#include "framework/events/Messenger.h"
#include "game/hub/boot/GameDatabases.h"
#include "game/hub/boot/GameSceneManager.h"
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
#include "game/features/arena/ArenaStandIns.h"
#include "game/features/items/ItemStandIns.h"
#include "game/features/items/LootCreators.h"
#include "game/features/items/LootStandIns.h"
#include "game/battle/actors/npc/MonsterDatabase.h"
#include "game/features/monsters/MonsterStandIns.h"
#include "game/features/profile/ExpLootProcessor.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/CraftingStandIns.h"
#include "game/features/progression/MasteryStandIns.h"
#include "game/features/progression/ProgressionStandIns.h"
#include "game/features/quests/ArenaLoot.h"
#include "game/features/quests/DailyQuests.h"
#include "game/features/quests/DailyRewardManager.h"
#include "game/features/quests/QuestStandIns.h"
#include "game/features/quests/StatisticManager.h"
#include "game/hub/boot/QuestHubServices.h"
#include "game/features/services/InAppUpdateManager.h"
#include "game/features/services/RateManager.h"
#include "game/features/services/SnapshotData.h"
#include "game/features/shop/GameStoreAdsManager.h"
#include "game/features/shop/IronSourceAdsManager.h"
#include "game/features/shop/ShopStandIns.h"
#include "game/features/shop/UserAnalyzer.h"
#include "game/features/stages/StageStandIns.h"
#include "game/hub/presentation/IconDatabase.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/GameUpgradeManager.h"
#include "game/hub/save/KeptSaveRecords.h"
#include "game/hub/save/SaveContracts.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/features/services/GiftcodeDatabase.h"
#include "game/features/shop/AdsGiftManager.h"
#include "game/features/shop/IAdsManager.h"
#include "game/data/rows/CostumeRows.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/rows/MonsterRows.h"
#include "game/data/rows/PetRows.h"
#include "game/data/rows/SkillRows.h"
#include "game/data/rows/StageRows.h"
#include "game/data/tables/EnumCollection.h"
#include "game/data/tables/SheetKey.h"
#include "game/hub/save/ConvertibleSaveManager.h"
#include "game/hub/save/GameLoaders.h"
#include "game/hub/save/GameSavers.h"

namespace Framework {

namespace {
// Passed as the upper limit of the stamina, storage and inventory caps, so they can be raised
// without a ceiling.
constexpr float kNoUpperBound = std::numeric_limits<float>::infinity();
// Turns a sprite into its name, and a null sprite into an empty string, so a mastery or skill
// without an icon does not stop the build.
std::string IconKey(const Host::SpritePtr& sprite) { return sprite ? sprite->name() : std::string(); }
}  // namespace

// Expects _dialogManager, iconDatabase_, _adsManager and ResourceAssetCache to be set already,
// since it dereferences them without a check. Each step writes its trace line before it works, so
// the last line of a broken run names the step that failed. A step that is added or moved also
// changes the trace that a test compares.
void GameSceneManager::BuildData() {
    using namespace Framework::Items;
    using namespace Framework::Progression;
    using Messenger = Tallowpine::EventSystem::Messenger;
    using Data::LootType;
    // Comes first so that a second call starts from released data and does not mix new objects
    // with ones that refer to the old set.
    ReleaseData();
    Tallowpine::UI::ModalDialogManager& dialogManager = *_dialogManager;  // set in the scene
    Framework::IconDatabase& iconDatabase = *iconDatabase_;

    Trace("1 fetch assets");
    // Kept as a reference and read by most steps below, so the asset has to stay loaded for the
    // whole build.
    const Data::RSDAsset& core = GetSheet(std::string(Data::SheetKey::Core));
    // Used at both ends of the build: by Config in step 2 and by the Christmas manager in step 74.
    const Data::RSDAsset& xmas = GetSheet(std::string(Data::SheetKey::Xmas));

    Trace("2 Config");
    // The player level is passed as a callable because PlayerData does not exist before step 35.
    // The lambda looks the member up on each call, so calling it before that step would
    // dereference null.
    Config = std::make_shared<Data::Config>(Data::Config::FromAssets(core, GetSheet(std::string(Data::SheetKey::Raid)), xmas,
                                                                     [this] { return PlayerData->PlayerLevel(); }));
    Trace("3 GameplayDatabase");
    BuildGameplayDatabase(core);
    Trace("4 AdsManager.Initialize");
    // The advert manager comes with the scene and is not made here; it only needs starting.
    // AdsGiftManager takes it much later, in step 73.
    InitializeAdsManager();
    Trace("5 ItemDatabase");
    // Made early because many later steps lean on it: the pet, item and costume factories, the
    // chest loot creator, and the highest item level for the affix rollers.
    ItemDatabase = std::make_shared<Items::ItemDatabase>(core);
    Trace("6 GiftcodeDatabase");
    BuildGiftcodeDatabase(core);
    Trace("7 MonsterDatabase");
    // Two of the three sheets are picked by name, while the experience rows are found by their row
    // type alone.
    MonsterDatabase = std::make_shared<Monsters::MonsterDatabase>(core.GetSheet<MonsterData>("Monster"),
                                                                  core.GetSheet<MonsterAffixData>("MonsterBaseAffix"),
                                                                  core.GetSheet<MonsterExpData>());
    Trace("8 AdventureMapDatabase");
    AdventureMapDatabase = std::make_shared<Stages::AdventureMapDatabase>(core);
    Trace("9 NewMonsterDatabase");
    NewMonsterDatabase = std::make_shared<Monsters::NewMonsterDatabase>(GetSheet(std::string(Data::SheetKey::Monster)));
    Trace("10 NewAdventureMapDatabase");
    NewAdventureMapDatabase = std::make_shared<Stages::NewAdventureMapDatabase>(GetSheet(std::string(Data::SheetKey::Adventure)));
    Trace("11 RuneDatabase");
    RuneDatabase = std::make_shared<Items::RuneDatabase>(core.GetSheet<RuneData>());
    Trace("12 LootTableDatabase");
    LootTableDatabase = std::make_shared<Items::LootTableDatabase>(core.GetSheet<LootTableData>());
    Trace("13 TowerDatabase");
    // TowerProgression dereferences this database in step 34.
    BuildTowerDatabase(core);
    Trace("14 WeaponMasteryDatabase");
    // Both mastery databases start empty and are filled in steps 29 and 30. PlayerData takes the
    // weapon one in step 35, after it has been filled.
    WeaponMasteryDatabase = std::make_shared<Progression::WeaponMasteryDatabase>();
    Trace("15 ChargeMasteryDatabase");
    ChargeMasteryDatabase = std::make_shared<Progression::ChargeMasteryDatabase>();
    Trace("16 MaterialBag");
    // Made before Storage and EquipmentBag, since both take the material bag by reference.
    materials = std::make_shared<MaterialBag>(iconDatabase, core.GetSheet<MaterialData>());
    Trace("17 AffixFactory");
    // The three creators are registered at once, so the rune factory, the boosters, the set
    // bonuses and the rollers below receive a factory that already knows them.
    AffixFactory = std::make_shared<Items::AffixFactory>();
    AffixFactory->AddAffixCreator(std::make_shared<StatAffixCreator>());
    AffixFactory->AddAffixCreator(std::make_shared<ReduceRequireLevelAffixCreator>());
    AffixFactory->AddAffixCreator(std::make_shared<SocketAffixCreator>());
    Trace("18 RuneFactory");
    runeFactory = std::make_shared<RuneFactory>(*RuneDatabase, iconDatabase, *AffixFactory);
    Trace("19 RuneBag");
    // Runes are built in three layers: the database holds the rows, the factory uses the database,
    // and the bag uses both. Sockets, storage and loot then share this one bag.
    runes = std::make_shared<RuneBag>(*RuneDatabase, *runeFactory);
    Trace("20 SocketFactory");
    SocketFactory = std::make_shared<Items::SocketFactory>();
    // The socket loader refers to the bag from step 19, so replacing that bag later would leave
    // the loader with the old one.
    SocketFactory->AddSocketLoader(std::make_shared<RuneSocketLoader>(*runes));
    Trace("21 BoosterDatabase");
    BoosterDatabase = std::make_shared<Items::BoosterDatabase>(core.GetSheet<BoosterData>(), iconDatabase, *AffixFactory);
    Trace("22 BlacksmithDatabase");
    BlacksmithDatabase = std::make_shared<Progression::BlacksmithDatabase>(core.GetSheet<UpgradeRarityCostData>(),
                                                                           core.GetSheet<BlackSmithLegendSetting>());
    Trace("23 backadtoworld listener");
    // Binds the listener to this hub object, so a "backadtoworld" message ends up in
    // OnAdventureBackToWorldMap.
    Messenger::AddListener("backadtoworld", Tallowpine::EventSystem::Callback(*this, &GameSceneManager::OnAdventureBackToWorldMap),
                           true);
    Trace("24 SetBonusManager");
    SetBonusManager = std::make_shared<Items::SetBonusManager>(core.GetSheet<SetBonusData>(), *AffixFactory);

    Trace("25 stamina");
    // One stat collection for the whole hub. It is created here because the stamina and storage
    // caps need it, and step 35 gives the same object to PlayerData.
    stats = PlayerStat::DefaultPlayerStat();
    // Starts at 20 and cannot go below 0. The energy controller gets a reference to the stat, not
    // a copy of the number.
    Tallowpine::Stat::Stat* staminaCap = stats->CreateStat("StaminaCap", 20.f, 0.f, kNoUpperBound);
    EnergyController = std::make_shared<Framework::EnergyController>(*staminaCap, std::chrono::minutes(5));
    Trace("26 Storage");
    // Converted to float once, because stat values are floats, and used for the storage cap here
    // and for the inventory cap in step 33.
    const auto bagCapacity = static_cast<float>(Data::Config::StartingEquipmentBagCapacity);
    // The capacity is passed twice, as the starting value and as the lower limit, so the cap can
    // grow from there but not shrink below it.
    Tallowpine::Stat::Stat* storageCap = stats->CreateStat("StorageCap", bagCapacity, bagCapacity, kNoUpperBound);
    Storage = std::make_shared<Items::Storage>(*storageCap, *runes, *materials);

    Trace("27 mastery tables");
    // The sheet name is needed because ExpData is also the row type of the "PlayerExp" and
    // "PetExp" sheets.
    const auto masteryExp = core.GetSheet<ExpData>("MasteryExp");
    const auto masteryRows = core.GetSheet<WeaponMasteryModel>();
    const auto skillRows = core.GetSheet<SkillModel>();
    // Step 28 leaves only its trace line; the skill rows go straight into the Build call of step
    // 29.
    Trace("28 skill runtimes");
    Trace("29 weapon masteries");
    // The database is given icon names as text through IconKey, so it needs neither sprites nor
    // the icon database. The three lambdas differ only in which kind of icon they look up:
    // mastery, active skill or passive skill.
    WeaponMasteryDatabase->Build(
        masteryExp, masteryRows, skillRows, [&](const std::string& name) { return IconKey(iconDatabase.GetMasteryIcon(name)); },
        [&](const std::string& name) { return IconKey(iconDatabase.GetActiveSkillIcon(name)); },
        [&](const std::string& name) { return IconKey(iconDatabase.GetPassiveSkillIcon(name)); });
    Trace("30 charge masteries");
    ChargeMasteryDatabase->Build(core.GetSheet<ChargeSkillModel>(),
                                 [&](const std::string& name) { return IconKey(iconDatabase.GetChargeSkillIcon(name)); });
    Trace("31 DialogManager.Initialize");
    // The dialog manager has been referenced since the top of the function but is first started
    // here, ahead of the reward effects and the chest loot that receive it.
    dialogManager.Initialize();
    Trace("32 CurrencyBag, PlayerInfo");
    currencies = std::make_shared<CurrencyBag>();
    Save::PlayerInfo playerInfo;
    Trace("33 EquipmentBag");
    // Works like the storage cap, with the same starting value and lower limit, but is a separate
    // stat, so raising one does not raise the other.
    Tallowpine::Stat::Stat* inventoryCap = stats->CreateStat("InventoryCap", bagCapacity, bagCapacity, kNoUpperBound);
    equipment = std::make_shared<EquipmentBag>(*inventoryCap, *runes, *materials);
    Trace("34 TowerProgression");
    towerProgress = std::make_shared<Stages::TowerProgression>(*TowerDatabase);
    Trace("35 PlayerData");
    std::vector<ExpData> playerExp;
    // The sheet hands out pointers to rows while PlayerData takes a list of values, so each row is
    // copied.
    for (const auto& row : core.GetSheet<ExpData>("PlayerExp")) playerExp.push_back(*row);
    // The centre of the build. Everything it refers to has to be finished or at least created by
    // now, and the factories, quests, crafting and the advert gifts that follow depend on it or on
    // objects made from it.
    PlayerData = std::make_shared<Framework::PlayerData>(std::move(playerInfo), stats, playerExp, *WeaponMasteryDatabase,
                                                         *SetBonusManager, *equipment, *runes, *materials, *currencies,
                                                         *towerProgress);
    Trace("36 currencies");
    // The largest finite float, not the infinity used for the stat limits.
    constexpr float kLargestFloat = std::numeric_limits<float>::max();
    // Added after PlayerData has received the bag. Both use the same bag object, so the order of
    // these two steps does not split the currencies.
    currencies->AddCurrency(std::make_unique<Currency>("Gold", Data::CurrencyType::Gold, kLargestFloat));
    currencies->AddCurrency(std::make_unique<Currency>("Gem", Data::CurrencyType::Gem, kLargestFloat));
    currencies->AddCurrency(std::make_unique<Currency>("GoldDungeonTicket", Data::CurrencyType::GoldDungeonTicket, kLargestFloat));
    Trace("37 PetDatabase");
    PetDatabase = std::make_shared<Progression::PetDatabase>(core.GetSheet<ExpData>("PetExp"));
    Trace("38 pet rows");
    // Pets whose row is not marked usable are left out here, so later steps that work from this
    // database do not get them. The rarity and affix rows are all taken.
    for (const auto& row : core.GetSheet<Framework::PetData>())
        if (row->Usable) PetDatabase->AddPetData(*row);
    for (const auto& row : core.GetSheet<Framework::PetRarityData>()) PetDatabase->AddPetRarity(row->Rarity, *row);
    for (const auto& row : core.GetSheet<Framework::PetAffixData>()) PetDatabase->AddPetAffixData(row);
    Trace("39 PetFactory");
    // Follows the loops above, so the factory and then the manager are created over a database
    // that already has its rows.
    PetFactory = std::make_shared<Progression::PetFactory>(*PetDatabase, *ItemDatabase, *AffixFactory);
    Trace("40 PetManager");
    PetManager = std::make_shared<Progression::PetManager>(*PetDatabase, *PetFactory, iconDatabase, *PlayerData);
    // A plain pointer that does not keep the bag alive. If currencies is ever replaced, this has
    // to be set again.
    PetManager->Wallet = currencies.get();
    // The lambda outlives this function. That works because iconDatabase is itself a reference to
    // the hub's object, not a local copy, so the capture stays valid as long as the icon database
    // does.
    PetManager->IconLookup = [&iconDatabase](const std::string& id) { return iconDatabase.GetPetIcon(id); };
    Trace("41 affix rollers");
    // Read once so that all four rollers share the same limit.
    const int maxItemLevel = ItemDatabase->MaxItemLevel();
    // The four sheets have the same row type and differ only by name, so a mixed-up name would
    // still compile and roll from the wrong table.
    baseAffixRoller = std::make_shared<AffixRoller>(maxItemLevel, core.GetSheet<AffixData>("BaseAffix"), *AffixFactory);
    primaryAffixRoller = std::make_shared<AffixRoller>(maxItemLevel, core.GetSheet<AffixData>("PrimaryAffix"), *AffixFactory);
    secondaryAffixRoller = std::make_shared<AffixRoller>(maxItemLevel, core.GetSheet<AffixData>("SecondaryAffix"), *AffixFactory);
    specialAffixRoller = std::make_shared<AffixRoller>(maxItemLevel, core.GetSheet<AffixData>("SpecialAffix"), *AffixFactory);
    Trace("42 ItemFactory");
    // Depends on the four rollers and on PlayerData, so it cannot move above steps 35 and 41. Item
    // and chest loot as well as crafting use this one factory.
    ItemFactory = std::make_shared<Items::ItemFactory>(*PlayerData, *ItemDatabase, *AffixFactory, *baseAffixRoller,
                                                       *primaryAffixRoller, *secondaryAffixRoller, *specialAffixRoller,
                                                       *BlacksmithDatabase);
    Trace("43 CostumeDatabase");
    CostumeDatabase = std::make_shared<Progression::CostumeDatabase>(
        core.GetSheet<Framework::CostumeData>(), core.GetSheet<Framework::CostumeAffixData>(), core.GetSheet<CostumeSystemSetting>());
    Trace("44 CostumeFactory");
    // Needs the costume database of the step before as well as the item database and the affix
    // factory.
    CostumeFactory = std::make_shared<Progression::CostumeFactory>(*ItemDatabase, *CostumeDatabase, *AffixFactory);
    Trace("45 LootFactory");
    // Factory and handler are created empty here and filled in steps 52, 53 and 64. The split is
    // needed because the objects depend on each other: VipManager takes the handler, while the
    // handler's VIP point processor takes VipManager.
    LootFactory = std::make_shared<Framework::LootFactory>();
    Trace("46 LootHandler");
    LootHandler = std::make_shared<Framework::LootHandler>();
    Trace("47 IconSlotHandler");
    // Also built in two parts. The slot factory, the reward effects and the chest loot need the
    // object now, while Init needs the hub and waits until step 70.
    IconSlotHandler = std::make_shared<Framework::IconSlotHandler>();
    Trace("48 ItemSlotFactory");
    ItemSlotFactory = std::make_shared<Items::ItemSlotFactory>(*ResourceAssetCache, iconDatabase, *IconSlotHandler);
    Trace("49 RewardsEffectManager");
    // Takes plain pointers, so it keeps none of these objects alive. They must already be set, or
    // it would be left with null pointers.
    RewardsEffectManager = std::make_shared<Framework::RewardsEffectManager>(&dialogManager, IconSlotHandler.get(), LootHandler.get(),
                                                                             runes.get(), BoosterDatabase.get(), LootFactory.get());
    Trace("50 VipManager");
    VipManager = std::make_shared<Framework::VipManager>(core.GetSheet<VipPlayerData>(), *LootFactory, *LootHandler, *stats);
    Trace("51 RaidModeManager");
    // Needs VipManager from the step before and reads its rows from the raid sheet asset instead
    // of core.
    RaidModeManager = std::make_shared<Stages::RaidModeManager>(*VipManager, GetSheet(std::string(Data::SheetKey::Raid)));

    Trace("52 loot creators");
    // Creators make loot objects, and the processors of step 53 carry them out. A new kind of loot
    // usually needs an entry in both lists, with the parts it uses built before this point.
    LootFactory->AddLootCreator(std::make_shared<CurrencyLootCreator>());
    LootFactory->AddLootCreator(std::make_shared<ItemLootCreator>(*ItemFactory, *equipment));
    LootFactory->AddLootCreator(std::make_shared<CustomItemLootCreator>());
    LootFactory->AddLootCreator(std::make_shared<RuneLootCreator>(*runes));
    LootFactory->AddLootCreator(std::make_shared<RandomRuneLootCreator>(*runes));
    LootFactory->AddLootCreator(std::make_shared<MaterialLootCreator>());
    LootFactory->AddLootCreator(std::make_shared<BoosterLootCreator>());
    LootFactory->AddLootCreator(std::make_shared<StaminaLootCreator>());
    // Takes three databases, so this block has to stay below the costume steps as well as
    // PlayerData.
    LootFactory->AddLootCreator(std::make_shared<ChestLootCreator>(*PlayerData, *ItemDatabase, *CostumeDatabase));
    LootFactory->AddLootCreator(std::make_shared<CostumeLootCreator>(*CostumeDatabase));
    LootFactory->AddLootCreator(std::make_shared<PetLootCreator>(*PetDatabase));
    LootFactory->AddLootCreator(std::make_shared<RangeCurrencyLootCreator>());
    LootFactory->AddLootCreator(std::make_shared<RangeMaterialCreator>());
    LootFactory->AddLootCreator(std::make_shared<Arena::ArenaLootCreator>());
    LootFactory->AddLootCreator(std::make_shared<VipPointLootCreator>());
    LootFactory->AddLootCreator(std::make_shared<CraftEnergyLootCreator>());
    LootFactory->AddLootCreator(std::make_shared<ExpLootCreator>());
    Trace("53 loot processors");
    // The processors receive the live bags and managers by reference, so claimed loot lands in the
    // same objects the rest of the hub uses.
    LootHandler->AddLootProcessor(std::make_shared<CurrencyLootProcessor>(*currencies));
    LootHandler->AddLootProcessor(std::make_shared<ItemLootProcessor>(*ItemFactory, *equipment));
    LootHandler->AddLootProcessor(std::make_shared<CustomItemLootProcessor>(*ItemFactory, *CostumeFactory, *equipment));
    LootHandler->AddLootProcessor(std::make_shared<RuneLootProcessor>(*runes));
    LootHandler->AddLootProcessor(std::make_shared<MaterialLootProcessor>(*materials));
    LootHandler->AddLootProcessor(std::make_shared<BoosterLootProcessor>(*BoosterDatabase));
    LootHandler->AddLootProcessor(std::make_shared<RandomRuneLootProcessor>(*runes));
    LootHandler->AddLootProcessor(std::make_shared<StaminaLootProcessor>(*EnergyController));
    LootHandler->AddLootProcessor(
        std::make_shared<ChestLootProcessor>(dialogManager, *ItemFactory, *CostumeFactory, *equipment, *IconSlotHandler));
    LootHandler->AddLootProcessor(std::make_shared<CostumeLootProcessor>(*CostumeFactory, *equipment));
    LootHandler->AddLootProcessor(std::make_shared<PetLootProcessor>(*PetManager));
    LootHandler->AddLootProcessor(std::make_shared<Arena::ArenaLootProcessor>());
    LootHandler->AddLootProcessor(std::make_shared<VipPointLootProcessor>(*VipManager));
    LootHandler->AddLootProcessor(std::make_shared<ExpLootProcessor>(*PlayerData));
    // Receives the very handler it is added to, which lets it pass loot back for processing. It is
    // given a reference and not a shared pointer, so the handler does not end up owning itself.
    LootHandler->AddLootProcessor(std::make_shared<MultipleLootProcessor>(*LootHandler));

    Trace("54 SaveLoadManager");
    {
        // Versions are added while the manager is still a local, and the member is set afterwards,
        // so the hub never shows a save manager with only some of them. This has to precede the
        // daily quests, the store and the black market, which take the save manager.
        auto manager = std::make_shared<Save::ConvertibleSaveManager>(*this, dialogManager);
        Save::AddEveryVersion(*manager, RecordOwners());
        SaveLoadManager = std::move(manager);
    }
    Trace("55 ArenaManager");
    ArenaManager = std::make_shared<Arena::ArenaManager>(core.GetSheet<ArenaRankData>(), core.GetSheet<ArenaDailyReward>(),
                                                         core.GetSheet<ArenaRankRewardData>(), *LootFactory, *LootHandler,
                                                         *RewardsEffectManager);
    Trace("56 MapRewardDatabase");
    // Uses LootFactory, so it has to come after step 45.
    BuildMapRewardDatabase(core);
    Trace("57 PointRewardController");
    pointRewards = std::make_shared<Quests::PointRewardController>(*LootFactory, core.GetSheet<PointRewardData>());
    Trace("58 DailyQuestManager");
    // Refers to the adventure progression inside PlayerData, so quests follow the player's live
    // progress and PlayerData must outlive this manager.
    DailyQuestManager = std::make_shared<Quests::DailyQuestManager>(core.GetSheet<DailyQuestData>(), PlayerData->AdventureProgression,
                                                                    *pointRewards, *LootFactory, *LootHandler,
                                                                    MakeQuestServices(RewardsEffectManager, SaveLoadManager, iconDatabase),
                                                                    *PlayerData);
    Trace("59 DailyRewardManager");
    // The two lists have the same row type, so their order matters: the first-month sheet goes
    // first and the regular one second. Swapped, they would still compile.
    DailyRewardManager = std::make_shared<Quests::DailyRewardManager>(
        *LootHandler, MakeQuestServices(RewardsEffectManager, SaveLoadManager, iconDatabase), *LootFactory,
        core.GetSheet<DailyRewardRSData>("DailyRewardFirstMonth"), core.GetSheet<DailyRewardRSData>("DailyReward"));
    Trace("60 StoreDatabase");
    StoreDatabase = std::make_shared<Framework::StoreDatabase>(core.GetSheet<ShopItemData>(), *LootFactory, *LootHandler,
                                                               *SaveLoadManager, *RewardsEffectManager);
    Trace("61 StoreManager");
    // Takes the hub itself, so its needs do not show in the call. StoreDatabase is set just before
    // it.
    StoreManager = std::make_shared<Framework::StoreManager>(*this);
    Trace("62 CraftingDatabase");
    CraftingDatabase = std::make_shared<Progression::CraftingDatabase>(core.GetSheet<CraftingRecipeData>(), *LootFactory, *materials);
    Trace("63 CraftingManager");
    // Takes LootHandler, although two of that handler's processors need the crafting manager in
    // turn. Step 64 resolves this by adding those two afterwards.
    CraftingManager = std::make_shared<Progression::CraftingManager>(*CraftingDatabase, core.GetSheet<CraftingSettingData>(), *stats,
                                                                     *ItemFactory, *LootHandler, *RewardsEffectManager,
                                                                     *StoreManager);
    Trace("64 last loot processors");
    // These could not join step 53 because they refer to CraftingManager. Craft energy loot can
    // therefore be created from step 52 on but has its processor only from here.
    LootHandler->AddLootProcessor(std::make_shared<CraftEnergyLootProcessor>(CraftingManager->CraftEnergy));
    LootHandler->AddLootProcessor(std::make_shared<CraftItemLootProcessor>(*ItemFactory, *equipment, *ItemDatabase, *CraftingManager));
    Trace("65 StatisticManager");
    {
        // The statistics manager is a component, so one left on the object by an earlier build is
        // reused and no second one is added. Init runs in both cases, so it always gets the
        // PlayerData and CraftingManager of this build.
        auto* statistics = GetComponent<Quests::StatisticManager>();
        if (!statistics) statistics = &gameObject().AddComponent<Quests::StatisticManager>();
        StatisticManager = statistics;
        statistics->Init(*PlayerData, *CraftingManager);
    }
    Trace("66 PiggyBankManager");
    // Goes through PlayerData to reach the currency bag, so it needs step 35 as well as the reward
    // effects.
    PiggyBankManager = std::make_shared<Framework::PiggyBankManager>(PlayerData->CurrencyBag, core.GetSheet<PiggyBankSettingData>(),
                                                                     *RewardsEffectManager);
    Trace("67 AIBehaviorDatabase");
    AIBehaviorDatabase = std::make_shared<Monsters::AIBehaviorDatabase>(core.GetSheet<AIBehaviorData>());
    Trace("68 AchievementDatabase");
    // Receives the whole core asset and picks its rows itself, unlike the managers around it that
    // get ready-made row lists.
    AchievementDatabase = std::make_shared<Quests::AchievementDatabase>(core, *AffixFactory, *PlayerData, *LootFactory, *LootHandler,
                                                                        *RewardsEffectManager);
    Trace("69 BlackMarketManager");
    BlackMarketManager = std::make_shared<Framework::BlackMarketManager>(core.GetSheet<BlackMarketItemData>(), *LootFactory,
                                                                         *ItemFactory, *PlayerData, *SaveLoadManager);
    Trace("70 IconSlotHandler.Init");
    // The second half of step 47. By now nearly all of the hub's members are set, so the handler
    // can be given the hub.
    IconSlotHandler->Init(this);
    Trace("71 DialogHelper");
    // Waits for the store and crafting managers, whose addresses it passes on.
    BuildDialogHelper();
    Trace("72 GameUpgradeManager");
    // Asks for the record owners a second time. The first call in step 54 ran before the arena,
    // quest, store and crafting managers were made.
    GameUpgradeManager = std::make_shared<Framework::GameUpgradeManager>(RecordOwners());
    Trace("73 AdsGiftManager");
    // Combines the advert manager started in step 4 with the loot pair and the store database, so
    // it belongs after step 60.
    AdsGiftManager = std::make_shared<Framework::AdsGiftManager>(*_adsManager, *LootFactory, *LootHandler, *StoreDatabase);
    Trace("74 XmasManager");
    // Its two row lists come from the xmas asset fetched in step 1, not from core.
    XmasManager = std::make_shared<Quests::XmasManager>(xmas.GetSheet<SockRewards>(), *PlayerData, *RewardsEffectManager, *LootHandler,
                                                        *LootFactory, xmas.GetSheet<ChargePointRewards>());
}

// ---- Steps over the neighbour modules' objects ----

void GameSceneManager::BuildGameplayDatabase(const Data::RSDAsset& core) {
    GameplayDatabase = std::make_shared<Framework::GameplayDatabase>(core.GetSheet<ChestGameplayData>());
}
// _adsManager must have been assigned before BuildData runs, as it is dereferenced without a
// check.
void GameSceneManager::InitializeAdsManager() { _adsManager->Initialize(); }
void GameSceneManager::BuildGiftcodeDatabase(const Data::RSDAsset& core) {
    GiftcodeDatabase = std::make_shared<Framework::GiftcodeDatabase>(core.GetSheet<GiftcodeRewardData>());
}
void GameSceneManager::BuildTowerDatabase(const Data::RSDAsset& core) {
    TowerDatabase = std::make_shared<Framework::TowerDatabase>(core.GetSheet<TowerFloorData>());
}
// The stage count comes from a static call, so no map object is needed, but LootFactory is
// dereferenced and must exist.
void GameSceneManager::BuildMapRewardDatabase(const Data::RSDAsset& core) {
    MapRewardDatabase = std::make_shared<Framework::MapRewardDatabase>(Stages::AdventureMapDatabase::NumberOfStagesPerMap(),
                                                                       *LootFactory, core);
}
// Collects plain addresses, so the helper owns none of these services and has to be rebuilt when
// they are. Two of the addresses are reached through other objects, the currency bag through
// PlayerData and the craft energy through CraftingManager. Those two are dereferenced here and
// must not be null, while the other entries only copy a pointer.
void GameSceneManager::BuildDialogHelper() {
    _dialogHelper = std::make_shared<DialogHelper>(DialogHelperServices{.dialogManager = _dialogManager.get(),
                                                                        .currencyBag = &PlayerData->CurrencyBag,
                                                                        .storeManager = StoreManager.get(),
                                                                        .iconSlotHandler = IconSlotHandler.get(),
                                                                        .staminaEnergy = EnergyController.get(),
                                                                        .craftEnergy = &CraftingManager->CraftEnergy,
                                                                        .storeDatabase = StoreDatabase.get(),
                                                                        .raidModeManager = RaidModeManager.get(),
                                                                        .playerData = PlayerData.get(),
                                                                        .adsManager = _adsManager.get(),
                                                                        .lootFactory = LootFactory.get(),
                                                                        .lootHandler = LootHandler.get(),
                                                                        .rewardsEffectManager = RewardsEffectManager.get()});
}

}  // namespace Framework
