// The hub's construction order: every database, factory and manager built once per start-up, each
// handed the earlier objects it needs. Later steps capture earlier objects by reference, so the
// order is the contract; the construction trace (TraceConstruction) lets a test compare it.

#include <chrono>
#include <limits>

#include "framework/events/Messenger.h"
#include "framework/stat/Stat.h"
#include "game/battle/bots/AIBehaviorDatabase.h"
#include "game/data/sheets/LootType.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/Boosters.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/ItemDatabase.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/Loot.h"
#include "game/features/items/LootTableDatabase.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "game/features/items/ui/ItemSlotFactory.h"
#include "game/features/progression/ChargeMastery.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/ProgressionLoots.h"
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
#include "game/features/services/PlatformBuildSettings.h"
#include "game/hub/wiring/DataServices.h"
#include "game/hub/GameDatabases.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/wiring/RaidSceneHooks.h"
#include "game/hub/wiring/SaveGameDialogHooks.h"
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
#include "game/features/arena/ArenaManager.h"
#include "game/hub/save/Account.h"
#include "game/hub/save/ArenaServerAccess.h"
#include "game/features/items/LootCreators.h"
#include "game/battle/actors/npc/MonsterDatabase.h"
#include "game/features/profile/ExpLootProcessor.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/ChestLoots.h"
#include "game/features/progression/blacksmith/BlacksmithDatabase.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "game/features/quests/ArenaLoot.h"
#include "game/features/quests/DailyQuests.h"
#include "game/features/quests/DailyRewardManager.h"
#include "game/features/quests/Achievements.h"
#include "game/features/quests/xmas/XmasSockOpenDialog.h"
#include "game/features/quests/XmasManager.h"
#include "game/features/services/FirebaseConfig.h"
#include "game/features/quests/Statistic.h"
#include "game/features/quests/StatisticManager.h"
#include "game/hub/wiring/QuestHubServices.h"
#include "game/features/services/InAppUpdateManager.h"
#include "game/features/services/RateManager.h"
#include "game/features/services/SnapshotData.h"
#include "game/features/shop/GameStoreAdsManager.h"
#include "game/hub/wiring/StoreItemHooks.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/features/shop/blackmarket/BlackMarketManager.h"
#include "game/features/shop/piggybank/PiggyBankManager.h"
#include "game/hub/wiring/PiggyBankServices.h"
#include "game/features/shop/UserAnalyzer.h"
#include "game/hub/presentation/ChestLootProcessor.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/hub/wiring/IconSlotServices.h"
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
// Last argument of CreateStat for the stamina, storage and inventory caps; infinity lies above
// every finite float, so no finite value reaches it.
constexpr float kNoUpperBound = std::numeric_limits<float>::infinity();
// A null sprite gives an empty key instead of being dereferenced, so a missing icon does not stop
// the mastery steps.
std::string IconKey(const Host::SpritePtr& sprite) { return sprite ? sprite->name() : std::string(); }
}  // namespace

// Decides whether a step runs and records it either way. A real build runs every step; a bare
// build leaves out those marked bareSkips, and their trace entries get kBareSkipMark appended.
// Both kinds therefore trace the same steps in the same order and can be compared entry by entry.
bool GameSceneManager::Step(const char* step, ConstructionKind kind, bool bareSkips) {
    const bool runs = kind == ConstructionKind::Real || !bareSkips;
    // The entry is written before the step's body starts, so when a step throws, its name is the
    // last one in the trace.
    if (constructionTrace_) constructionTrace_->push_back(runs ? std::string(step) : std::string(step) + kBareSkipMark);
    return runs;
}

void GameSceneManager::BuildData() { BuildData(ConstructionKind::Real); }

// One list for the game's hub and the tests' bare hub: each step names the hub that skips it
// (kBareSkips), and where the bare hub builds its object from another source it says so in the
// step (`bare`). The bare hub's sources: the item rows of its own sheet, and no rows for the rest.
void GameSceneManager::BuildBareData(const BareRows& rows) { BuildData(ConstructionKind::Bare, &rows); }

// Builds the whole object graph in one pass. Each step leaves its result in a member or a local
// that later steps dereference, so a step moved ahead of what it reads would meet an empty
// pointer. bareRows is read in steps 35 and 69 of a bare build and must not be null there; a real
// build does not touch it.
void GameSceneManager::BuildData(ConstructionKind kind, const BareRows* bareRows) {
    using namespace Framework::Items;
    using namespace Framework::Progression;
    using Messenger = Tallowpine::EventSystem::Messenger;
    using Data::LootType;
    // Names for Step's third argument: kBareSkips marks a step that only the real build runs,
    // kBareBuilds one that both kinds run, in places with a simpler constructor for the bare hub.
    constexpr bool kBareSkips = true, kBareBuilds = false;
    const bool bare = kind == ConstructionKind::Bare;
    if (!bare) ReleaseData();
    Tallowpine::UI::ModalDialogManager& dialogManager = *_dialogManager;  // set in the scene
    // iconDatabase_ has to be set before the build in both kinds: the factories below receive the
    // object, and the pet manager's icon lookup keeps a reference to it.
    Framework::IconDatabase& iconDatabase = *iconDatabase_;
    // The bare hub reads assets it already holds, the last of RsdAssets for the general sheets and
    // the first for the item rows, so the list must not be empty. In a real build these pointers
    // stay null until step 1 sets them.
    const Data::RSDAsset* coreSheets = bare ? &RsdAssets.back() : nullptr;
    const Data::RSDAsset* xmasSheets = coreSheets;
    const Data::RSDAsset* itemSheets = bare ? &RsdAssets.front() : nullptr;

    if (Step("1 fetch assets", kind, kBareSkips)) {
        // The real game's item rows come from the Core asset, so one fetch serves both pointers;
        // only the bare hub can have them apart.
        coreSheets = itemSheets = &GetSheet(std::string(Data::SheetKey::Core));
        xmasSheets = &GetSheet(std::string(Data::SheetKey::Xmas));
    }
    // Safe to dereference in both kinds: the bare pointers were set above, and Step lets a real
    // build through step 1 every time.
    const Data::RSDAsset& core = *coreSheets;
    const Data::RSDAsset& xmas = *xmasSheets;
    const Data::RSDAsset& items = *itemSheets;
    // Fetched outside step 1, so the fetch has no trace entry of its own. The asset is needed
    // twice, by Config in step 2 and by the raid manager in step 51.
    const Data::RSDAsset& raid = bare ? core : GetSheet(std::string(Data::SheetKey::Raid));

    // PlayerData does not exist until step 35, so Config gets a function that looks the member up
    // at each call instead of a level. The function must not be called before that step, and it
    // captures this, so the hub has to outlive Config.
    if (Step("2 Config", kind, kBareSkips))
        Config = std::make_shared<Data::Config>(Data::Config::FromAssets(core, raid, xmas, [this] { return PlayerData->PlayerLevel(); }));
    if (Step("3 GameplayDatabase", kind, kBareSkips)) BuildGameplayDatabase(core);
    if (Step("4 AdsManager.Initialize", kind, kBareSkips)) InitializeAdsManager();
    // Reads the item asset and not core, which gives the bare hub its items. The affix rollers,
    // the item factory and the pet and costume factories depend on this database later on.
    if (Step("5 ItemDatabase", kind, kBareBuilds)) ItemDatabase = std::make_shared<Items::ItemDatabase>(items);
    if (Step("6 GiftcodeDatabase", kind, kBareSkips)) BuildGiftcodeDatabase(core);
    if (Step("7 MonsterDatabase", kind, kBareSkips))
        MonsterDatabase = std::make_shared<Monsters::MonsterDatabase>(core.GetSheet<MonsterData>("Monster"),
                                                                      core.GetSheet<MonsterAffixData>("MonsterBaseAffix"),
                                                                      core.GetSheet<MonsterExpData>());
    if (Step("8 AdventureMapDatabase", kind, kBareSkips)) AdventureMapDatabase = std::make_shared<Stages::AdventureMapDatabase>(core);
    // This step and the next fetch an asset of their own, the Monster and the Adventure one, at
    // the point where it is used; step 1 covers only Core and Xmas.
    if (Step("9 NewMonsterDatabase", kind, kBareSkips))
        NewMonsterDatabase = std::make_shared<Monsters::NewMonsterDatabase>(GetSheet(std::string(Data::SheetKey::Monster)));
    if (Step("10 NewAdventureMapDatabase", kind, kBareSkips))
        NewAdventureMapDatabase = std::make_shared<Stages::NewAdventureMapDatabase>(GetSheet(std::string(Data::SheetKey::Adventure)));
    if (Step("11 RuneDatabase", kind, kBareBuilds)) RuneDatabase = std::make_shared<Items::RuneDatabase>(items.GetSheet<RuneData>());
    if (Step("12 LootTableDatabase", kind, kBareSkips))
        LootTableDatabase = std::make_shared<Items::LootTableDatabase>(core.GetSheet<LootTableData>());
    // Left out of a bare build, so TowerDatabase is not set there; step 34 has a branch of its own
    // for that reason.
    if (Step("13 TowerDatabase", kind, kBareSkips)) BuildTowerDatabase(core);
    // This and the charge mastery database are created without rows because PlayerData needs the
    // weapon one in both kinds. The rows follow in steps 29 and 30 of a real build, so until then
    // a lookup has nothing to find.
    if (Step("14 WeaponMasteryDatabase", kind, kBareBuilds)) WeaponMasteryDatabase = std::make_shared<Progression::WeaponMasteryDatabase>();
    if (Step("15 ChargeMasteryDatabase", kind, kBareBuilds)) ChargeMasteryDatabase = std::make_shared<Progression::ChargeMasteryDatabase>();
    // PlayerData dereferences the bag in both kinds, so a bare build needs one too, but without
    // the material rows and the icons.
    if (Step("16 MaterialBag", kind, kBareBuilds))
        materials = bare ? std::make_shared<MaterialBag>() : std::make_shared<MaterialBag>(iconDatabase, core.GetSheet<MaterialData>());
    // The three creators are added within the same step, so every object that receives the factory
    // from step 18 on gets it with them already registered.
    if (Step("17 AffixFactory", kind, kBareBuilds)) {
        AffixFactory = std::make_shared<Items::AffixFactory>();
        AffixFactory->AddAffixCreator(std::make_shared<StatAffixCreator>());
        AffixFactory->AddAffixCreator(std::make_shared<ReduceRequireLevelAffixCreator>());
        AffixFactory->AddAffixCreator(std::make_shared<SocketAffixCreator>());
    }
    // Steps 18 to 20 form a chain: the rune factory needs the rune database of step 11 and the
    // affix factory, the bag needs the rune factory, and the socket loader needs the bag. Swapping
    // two of them would dereference a pointer that is still empty.
    if (Step("18 RuneFactory", kind, kBareBuilds)) runeFactory = std::make_shared<RuneFactory>(*RuneDatabase, iconDatabase, *AffixFactory);
    if (Step("19 RuneBag", kind, kBareBuilds)) runes = std::make_shared<RuneBag>(*RuneDatabase, *runeFactory);
    if (Step("20 SocketFactory", kind, kBareBuilds)) {
        SocketFactory = std::make_shared<Items::SocketFactory>();
        SocketFactory->AddSocketLoader(std::make_shared<RuneSocketLoader>(*runes));
    }
    // The reward effects of step 49 are given a pointer to this database in both kinds, hence one
    // without rows for the bare hub.
    if (Step("21 BoosterDatabase", kind, kBareBuilds))
        BoosterDatabase = bare ? std::make_shared<Items::BoosterDatabase>()
                               : std::make_shared<Items::BoosterDatabase>(core.GetSheet<BoosterData>(), iconDatabase, *AffixFactory);
    // One call serves both kinds, since in a bare build core already points at the bare hub's own
    // asset. Later steps without a bare branch work the same way.
    if (Step("22 BlacksmithDatabase", kind, kBareBuilds))
        BlacksmithDatabase = std::make_shared<Progression::BlacksmithDatabase>(core.GetSheet<UpgradeRarityCostData>(),
                                                                               core.GetSheet<BlackSmithLegendSetting>());
    if (Step("23 backadtoworld listener", kind, kBareSkips))
        Messenger::AddListener("backadtoworld",
                               Tallowpine::EventSystem::Callback(*this, &GameSceneManager::OnAdventureBackToWorldMap), true);
    // PlayerData dereferences the manager in step 35, so a bare build still creates one, only
    // without set bonus rows.
    if (Step("24 SetBonusManager", kind, kBareBuilds))
        SetBonusManager = bare ? std::make_shared<Items::SetBonusManager>()
                               : std::make_shared<Items::SetBonusManager>(core.GetSheet<SetBonusData>(), *AffixFactory);

    // The stat set is made here, well before PlayerData takes it in step 35, because the stamina,
    // storage and inventory caps are created on it along the way. The VIP and crafting managers
    // later receive the same set.
    if (Step("25 stamina", kind, kBareBuilds)) {
        stats = PlayerStat::DefaultPlayerStat();
        Tallowpine::Stat::Stat* staminaCap = stats->CreateStat("StaminaCap", 20.f, 0.f, kNoUpperBound);
        EnergyController = std::make_shared<Framework::EnergyController>(*staminaCap, std::chrono::minutes(5));
    }
    // One starting size for storage and inventory. Each of the two caps gets it twice, as the
    // starting value and as the lower bound, so neither is meant to fall below the size a player
    // begins with.
    const auto bagCapacity = static_cast<float>(Data::Config::StartingEquipmentBagCapacity);
    if (Step("26 Storage", kind, kBareBuilds)) {
        // The bare storage is built without a capacity stat, rune bag or material bag, so
        // StorageCap does not exist on a bare hub's stats.
        if (bare) {
            Storage = std::make_shared<Items::Storage>();
        } else {
            Tallowpine::Stat::Stat* storageCap = stats->CreateStat("StorageCap", bagCapacity, bagCapacity, kNoUpperBound);
            Storage = std::make_shared<Items::Storage>(*storageCap, *runes, *materials);
        }
    }

    // Declared outside step 27 because step 29 reads them. A bare build skips both steps and the
    // vectors stay empty.
    std::vector<std::shared_ptr<ExpData>> masteryExp;
    std::vector<std::shared_ptr<WeaponMasteryModel>> masteryRows;
    std::vector<std::shared_ptr<SkillModel>> skillRows;
    if (Step("27 mastery tables", kind, kBareSkips)) {
        // ExpData is the row type of three sheets, MasteryExp here, PlayerExp in step 35 and
        // PetExp in step 37, so the sheet name has to tell them apart.
        masteryExp = core.GetSheet<ExpData>("MasteryExp");
        masteryRows = core.GetSheet<WeaponMasteryModel>();
        skillRows = core.GetSheet<SkillModel>();
    }
    // Nothing is built here, so the result is ignored; the call keeps this step's name and place
    // in the trace.
    Step("28 skill runtimes", kind, kBareSkips);
    // Fills the database created in step 14, the same object that PlayerData receives in step 35.
    // The three functions turn the names of masteries, active skills and passive skills into
    // sprite names, and IconKey gives an empty one where there is no sprite.
    if (Step("29 weapon masteries", kind, kBareSkips))
        WeaponMasteryDatabase->Build(
            masteryExp, masteryRows, skillRows, [&](const std::string& name) { return IconKey(iconDatabase.GetMasteryIcon(name)); },
            [&](const std::string& name) { return IconKey(iconDatabase.GetActiveSkillIcon(name)); },
            [&](const std::string& name) { return IconKey(iconDatabase.GetPassiveSkillIcon(name)); });
    // Counterpart of step 29 for the database of step 15, with a single icon function because
    // charge skills have one kind of icon.
    if (Step("30 charge masteries", kind, kBareSkips))
        ChargeMasteryDatabase->Build(core.GetSheet<ChargeSkillModel>(),
                                     [&](const std::string& name) { return IconKey(iconDatabase.GetChargeSkillIcon(name)); });
    if (Step("31 DialogManager.Initialize", kind, kBareSkips)) dialogManager.Initialize();
    // A default record that no step fills in; step 35 moves it into PlayerData, so it must not be
    // read after that.
    Save::PlayerInfo playerInfo;
    // The bag is created without currencies because PlayerData needs it to exist; Gold, Gem and
    // the dungeon ticket are added in step 36.
    if (Step("32 CurrencyBag, PlayerInfo", kind, kBareBuilds)) currencies = std::make_shared<CurrencyBag>();
    if (Step("33 EquipmentBag", kind, kBareBuilds)) {
        if (bare) {
            equipment = std::make_shared<EquipmentBag>();
        } else {
            // A stat apart from StorageCap, so the two capacities can change independently
            // although both start from bagCapacity.
            Tallowpine::Stat::Stat* inventoryCap = stats->CreateStat("InventoryCap", bagCapacity, bagCapacity, kNoUpperBound);
            equipment = std::make_shared<EquipmentBag>(*inventoryCap, *runes, *materials);
        }
    }
    // The real progression copies the floor ids and keeps no reference to TowerDatabase. The bare
    // one has no floors: CurrentFloor returns null, and ToSave writes 0 as the current floor.
    if (Step("34 TowerProgression", kind, kBareBuilds))
        towerProgress = bare ? std::make_shared<Stages::TowerProgression>() : std::make_shared<Stages::TowerProgression>(*TowerDatabase);
    // Dereferences objects made in steps 14 to 34, from the mastery database to the tower
    // progression, and is itself dereferenced by the pet manager, the item factory and the quest
    // managers. That fixes its place between the two groups.
    if (Step("35 PlayerData", kind, kBareBuilds)) {
        // PlayerData takes these rows by value while the sheet hands out pointers, so the real
        // build copies them one by one. The bare hub uses the experience rows its caller supplied.
        std::vector<ExpData> playerExp;
        if (bare) playerExp = bareRows->playerExp;
        else
            for (const auto& row : core.GetSheet<ExpData>("PlayerExp")) playerExp.push_back(*row);
        PlayerData = std::make_shared<Framework::PlayerData>(std::move(playerInfo), stats, playerExp, *WeaponMasteryDatabase,
                                                             *SetBonusManager, *equipment, *runes, *materials, *currencies,
                                                             *towerProgress);
    }
    // PlayerData already has the bag at this point and the loot processor for currencies gets the
    // same bag in step 53, so the three currencies are in place before any loot can be paid into
    // it.
    if (Step("36 currencies", kind, kBareBuilds)) {
        constexpr float kLargestFloat = std::numeric_limits<float>::max();
        currencies->AddCurrency(std::make_unique<Currency>("Gold", Data::CurrencyType::Gold, kLargestFloat));
        currencies->AddCurrency(std::make_unique<Currency>("Gem", Data::CurrencyType::Gem, kLargestFloat));
        currencies->AddCurrency(std::make_unique<Currency>("GoldDungeonTicket", Data::CurrencyType::GoldDungeonTicket, kLargestFloat));
    }
    // The bare database has no experience rows and, as step 38 is skipped, no pets either; the pet
    // factory and manager are still built around it.
    if (Step("37 PetDatabase", kind, kBareBuilds))
        PetDatabase = bare ? std::make_shared<Progression::PetDatabase>()
                           : std::make_shared<Progression::PetDatabase>(core.GetSheet<ExpData>("PetExp"));
    // Rows not marked Usable are left out, so the database does not know those pets: of two rows,
    // one usable and one not, a single pet is added. The step runs before the factory and the
    // manager receive the database.
    if (Step("38 pet rows", kind, kBareSkips)) {
        for (const auto& row : core.GetSheet<Framework::PetData>())
            if (row->Usable) PetDatabase->AddPetData(*row);
        // Each rarity row is filed under its own Rarity value, which is passed as the key next to
        // the row.
        for (const auto& row : core.GetSheet<Framework::PetRarityData>()) PetDatabase->AddPetRarity(row->Rarity, *row);
        for (const auto& row : core.GetSheet<Framework::PetAffixData>()) PetDatabase->AddPetAffixData(row);
    }
    if (Step("39 PetFactory", kind, kBareBuilds))
        PetFactory = bare ? std::make_shared<Progression::PetFactory>()
                          : std::make_shared<Progression::PetFactory>(*PetDatabase, *ItemDatabase, *AffixFactory);
    if (Step("40 PetManager", kind, kBareBuilds)) {
        PetManager = bare ? std::make_shared<Progression::PetManager>(*PetDatabase)
                          : std::make_shared<Progression::PetManager>(*PetDatabase, *PetFactory, iconDatabase, *PlayerData);
        // Handed over as a raw pointer, so the pet manager does not keep the currency bag alive;
        // the bag has to outlive its use there.
        PetManager->Wallet = currencies.get();
        // Set here for both kinds because the bare constructor receives no icon database. The
        // reference captured is to the database itself, so it has to outlive the manager.
        PetManager->IconLookup = [&iconDatabase](const std::string& id) { return iconDatabase.GetPetIcon(id); };
    }
    // One roller per affix sheet, all with the highest item level of the database from step 5, so
    // the rollers and the items agree on the level range. The sheets come from the item asset, the
    // one that has rows in a bare hub.
    if (Step("41 affix rollers", kind, kBareBuilds)) {
        const int maxItemLevel = ItemDatabase->MaxItemLevel();
        baseAffixRoller = std::make_shared<AffixRoller>(maxItemLevel, items.GetSheet<AffixData>("BaseAffix"), *AffixFactory);
        primaryAffixRoller = std::make_shared<AffixRoller>(maxItemLevel, items.GetSheet<AffixData>("PrimaryAffix"), *AffixFactory);
        secondaryAffixRoller = std::make_shared<AffixRoller>(maxItemLevel, items.GetSheet<AffixData>("SecondaryAffix"), *AffixFactory);
        specialAffixRoller = std::make_shared<AffixRoller>(maxItemLevel, items.GetSheet<AffixData>("SpecialAffix"), *AffixFactory);
    }
    // The rollers go in as base, primary, secondary, special. They share one type, so a swapped
    // pair would still compile and would roll affixes from the wrong sheet.
    if (Step("42 ItemFactory", kind, kBareBuilds))
        ItemFactory = std::make_shared<Items::ItemFactory>(*PlayerData, *ItemDatabase, *AffixFactory, *baseAffixRoller,
                                                           *primaryAffixRoller, *secondaryAffixRoller, *specialAffixRoller,
                                                           *BlacksmithDatabase);
    if (Step("43 CostumeDatabase", kind, kBareBuilds))
        CostumeDatabase = bare ? std::make_shared<Progression::CostumeDatabase>()
                               : std::make_shared<Progression::CostumeDatabase>(core.GetSheet<Framework::CostumeData>(),
                                                                                core.GetSheet<Framework::CostumeAffixData>(),
                                                                                core.GetSheet<CostumeSystemSetting>());
    // Needs the costume database of step 43 next to the item database, and is in turn needed by
    // the processors for custom items, chests and costumes in step 53.
    if (Step("44 CostumeFactory", kind, kBareBuilds))
        CostumeFactory = std::make_shared<Progression::CostumeFactory>(*ItemDatabase, *CostumeDatabase, *AffixFactory);
    // The loot factory and the loot handler are created empty so that the constructors from step
    // 49 on can receive them. The creators follow in step 52 and the processors in steps 53 and
    // 64, once the bags and managers behind them exist. A bare build skips all three of those
    // steps.
    if (Step("45 LootFactory", kind, kBareBuilds)) LootFactory = std::make_shared<Framework::LootFactory>();
    if (Step("46 LootHandler", kind, kBareBuilds)) LootHandler = std::make_shared<Framework::LootHandler>();
    // Only constructed here, because the slot factory and the reward effects need the object; Init
    // waits for step 70, when the hub can supply its services.
    if (Step("47 IconSlotHandler", kind, kBareBuilds)) IconSlotHandler = std::make_shared<Framework::IconSlotHandler>();
    // The bare hub never runs PreInitialize: its slots load through a cache of their own.
    if (Step("48 ItemSlotFactory", kind, kBareBuilds)) {
        // The null check keeps a cache that was already set, so a bare build creates one only when
        // there is none.
        if (bare && !ResourceAssetCache) ResourceAssetCache = std::make_shared<Framework::ResourceAssetCache>();
        ItemSlotFactory = std::make_shared<Items::ItemSlotFactory>(*ResourceAssetCache, iconDatabase, *IconSlotHandler);
    }
    // The bare hub's rewards have no dialog manager: batches collect and are emptied without a popup.
    if (Step("49 RewardsEffectManager", kind, kBareBuilds))
        RewardsEffectManager = std::make_shared<Framework::RewardsEffectManager>(bare ? nullptr : &dialogManager, IconSlotHandler.get(),
                                                                                 LootHandler.get(), runes.get(), BoosterDatabase.get(),
                                                                                 LootFactory.get());
    // Receives the stat set of step 25 together with the loot factory and handler, which need not
    // have their creators and processors yet at this point.
    if (Step("50 VipManager", kind, kBareBuilds))
        VipManager = std::make_shared<Framework::VipManager>(core.GetSheet<VipPlayerData>(), *LootFactory, *LootHandler, *stats);
    // The ticket maximum depends on the VIP level, so the VIP manager comes first. The raid
    // manager keeps references to both arguments, so the VIP manager and the raid asset must
    // outlive it.
    if (Step("51 RaidModeManager", kind, kBareBuilds)) RaidModeManager = std::make_shared<Stages::RaidModeManager>(*VipManager, raid);

    // Tells the loot factory what it can make. Several creators take bags, factories or databases
    // from earlier steps, the latest being the costume database of step 43, so the registration
    // cannot move up to step 45 where the factory is made.
    if (Step("52 loot creators", kind, kBareSkips)) {
        LootFactory->AddLootCreator(std::make_shared<CurrencyLootCreator>());
        LootFactory->AddLootCreator(std::make_shared<ItemLootCreator>(*ItemFactory, *equipment));
        LootFactory->AddLootCreator(std::make_shared<CustomItemLootCreator>());
        LootFactory->AddLootCreator(std::make_shared<RuneLootCreator>(*runes));
        LootFactory->AddLootCreator(std::make_shared<RandomRuneLootCreator>(*runes));
        LootFactory->AddLootCreator(std::make_shared<MaterialLootCreator>());
        LootFactory->AddLootCreator(std::make_shared<BoosterLootCreator>());
        LootFactory->AddLootCreator(std::make_shared<StaminaLootCreator>());
        LootFactory->AddLootCreator(std::make_shared<ChestLootCreator>(*PlayerData, *ItemDatabase, *CostumeDatabase));
        LootFactory->AddLootCreator(std::make_shared<CostumeLootCreator>(*CostumeDatabase));
        LootFactory->AddLootCreator(std::make_shared<PetLootCreator>(*PetDatabase));
        LootFactory->AddLootCreator(std::make_shared<RangeCurrencyLootCreator>());
        LootFactory->AddLootCreator(std::make_shared<RangeMaterialCreator>());
        LootFactory->AddLootCreator(std::make_shared<Arena::ArenaLootCreator>());
        LootFactory->AddLootCreator(std::make_shared<VipPointLootCreator>());
        LootFactory->AddLootCreator(std::make_shared<CraftEnergyLootCreator>());
        LootFactory->AddLootCreator(std::make_shared<ExpLootCreator>());
    }
    // Gives the loot handler its processors together with the bags and managers they work on. Two
    // more depend on CraftingManager, which does not exist yet, and are added in step 64.
    if (Step("53 loot processors", kind, kBareSkips)) {
        LootHandler->AddLootProcessor(std::make_shared<CurrencyLootProcessor>(*currencies));
        LootHandler->AddLootProcessor(std::make_shared<ItemLootProcessor>(*ItemFactory, *equipment));
        LootHandler->AddLootProcessor(std::make_shared<CustomItemLootProcessor>(*ItemFactory, *CostumeFactory, *equipment));
        LootHandler->AddLootProcessor(std::make_shared<RuneLootProcessor>(*runes));
        LootHandler->AddLootProcessor(std::make_shared<MaterialLootProcessor>(*materials));
        LootHandler->AddLootProcessor(std::make_shared<BoosterLootProcessor>(*BoosterDatabase));
        LootHandler->AddLootProcessor(std::make_shared<RandomRuneLootProcessor>(*runes));
        // The controller is captured as a raw pointer taken now: the processor does not keep it
        // alive and would not notice if EnergyController were later replaced by another object.
        LootHandler->AddLootProcessor(std::make_shared<StaminaLootProcessor>([energy = EnergyController.get()](int amount) { energy->AddEnergy(amount); }));
        LootHandler->AddLootProcessor(
            std::make_shared<ChestLootProcessor>(dialogManager, *ItemFactory, *CostumeFactory, *equipment, *IconSlotHandler));
        LootHandler->AddLootProcessor(std::make_shared<CostumeLootProcessor>(*CostumeFactory, *equipment));
        LootHandler->AddLootProcessor(std::make_shared<PetLootProcessor>(*PetManager));
        LootHandler->AddLootProcessor(std::make_shared<Arena::ArenaLootProcessor>());
        LootHandler->AddLootProcessor(std::make_shared<VipPointLootProcessor>(*VipManager));
        LootHandler->AddLootProcessor(std::make_shared<ExpLootProcessor>(*PlayerData));
        // Refers back to the handler that it is registered with. Passing the object instead of the
        // shared pointer keeps the two from owning each other.
        LootHandler->AddLootProcessor(std::make_shared<MultipleLootProcessor>(*LootHandler));
    }

    // The versions are added while the manager is still a local, so SaveLoadManager does not point
    // to a partly filled manager even if the registration throws.
    if (Step("54 SaveLoadManager", kind, kBareBuilds)) {
        auto manager = std::make_shared<Save::ConvertibleSaveManager>(dialogManager);
        Save::AddEveryVersion(*manager, RecordOwners());
        SaveLoadManager = std::move(manager);
    }
    if (Step("55 ArenaManager", kind, kBareBuilds))
    {
        // Needs the reward effects of step 49 for its services. The ArenaWebRequest calls below go
        // through the class and not through this manager, so their settings are shared by the
        // whole process and a further build sets them again.
        ArenaManager = std::make_shared<Arena::ArenaManager>(
            core.GetSheet<ArenaRankData>(), core.GetSheet<ArenaDailyReward>(), core.GetSheet<ArenaRankRewardData>(), *LootFactory,
            *LootHandler, MakeArenaManagerServices(RewardsEffectManager));
        // The arena's requests go to the account's server with the account's credential.
        Arena::ArenaWebRequest::SetServerAccess(std::make_shared<Save::AccountArenaAccess>());
        // The geolocation look-up the build was configured with; an empty key means none.
        Arena::ArenaWebRequest::Settings().locationHost = std::string(PlatformBuildSettings::kGeolocationHost);
        Arena::ArenaWebRequest::Settings().locationAccessKey = std::string(PlatformBuildSettings::kGeolocationAccessKey);
    }
    if (Step("56 MapRewardDatabase", kind, kBareSkips)) BuildMapRewardDatabase(core);
    // Made just ahead of the daily quest manager, which takes it by dereference in the next step.
    if (Step("57 PointRewardController", kind, kBareBuilds))
        pointRewards = std::make_shared<Quests::PointRewardController>(*LootFactory, core.GetSheet<PointRewardData>());
    // MakeQuestServices is called anew here and in steps 59, 68 and 74. It is given the reward
    // effects, the save manager and the icon database, which is why the save manager of step 54
    // comes before the quest managers.
    if (Step("58 DailyQuestManager", kind, kBareBuilds))
        DailyQuestManager = std::make_shared<Quests::DailyQuestManager>(
            core.GetSheet<DailyQuestData>(), PlayerData->AdventureProgression, *pointRewards, *LootFactory, *LootHandler,
            MakeQuestServices(RewardsEffectManager, SaveLoadManager, iconDatabase), *PlayerData);
    // Both lists have the same row type, so only the order of the last two arguments separates the
    // first month's rewards from the regular ones.
    if (Step("59 DailyRewardManager", kind, kBareBuilds))
        DailyRewardManager = std::make_shared<Quests::DailyRewardManager>(
            *LootHandler, MakeQuestServices(RewardsEffectManager, SaveLoadManager, iconDatabase), *LootFactory,
            core.GetSheet<DailyRewardRSData>("DailyRewardFirstMonth"), core.GetSheet<DailyRewardRSData>("DailyReward"));
    if (Step("60 StoreDatabase", kind, kBareBuilds))
        StoreDatabase = std::make_shared<Framework::StoreDatabase>(
            core.GetSheet<ShopItemData>(), *LootFactory, *LootHandler,
            MakeStoreDatabaseServices(*this));
    // The store manager receives the hub itself besides the store database, so it can be handed a
    // hub whose loot, save and quest objects are already built.
    if (Step("61 StoreManager", kind, kBareBuilds)) {
        StoreManager = std::make_shared<Framework::StoreManager>(*this, *StoreDatabase, DialogManager(), *LootFactory);
        // Called after the assignment above, so the hub it receives already has both StoreDatabase
        // and StoreManager set.
        FillStoreItemServices(*this);
    }
    if (Step("62 CraftingDatabase", kind, kBareBuilds))
        CraftingDatabase =
            std::make_shared<Progression::CraftingDatabase>(core.GetSheet<CraftingRecipeData>(), *LootFactory, *materials);
    // Dereferences the store manager and the reward effects, so crafting has to follow the store.
    if (Step("63 CraftingManager", kind, kBareBuilds))
        CraftingManager = std::make_shared<Progression::CraftingManager>(*CraftingDatabase, core.GetSheet<CraftingSettingData>(),
                                                                         *stats, *ItemFactory, *LootHandler, *RewardsEffectManager,
                                                                         *StoreManager);
    // Separate from step 53 because of a circle: CraftingManager needs the loot handler to be
    // constructed, while these two processors need CraftingManager. The handler is therefore
    // created first and completed here.
    if (Step("64 last loot processors", kind, kBareSkips)) {
        LootHandler->AddLootProcessor(std::make_shared<CraftEnergyLootProcessor>(CraftingManager->CraftEnergy));
        LootHandler->AddLootProcessor(std::make_shared<CraftItemLootProcessor>(*ItemFactory, *equipment, *ItemDatabase, *CraftingManager));
    }
    // The statistics manager is a component of the game object, not something this function owns.
    // An existing one is reused, so a repeated build does not add a second, and Init runs either
    // way to hand it the current PlayerData and CraftingManager.
    if (Step("65 StatisticManager", kind, kBareSkips)) {
        auto* statistics = GetComponent<Quests::StatisticManager>();
        if (!statistics) statistics = &gameObject().AddComponent<Quests::StatisticManager>();
        StatisticManager = statistics;
        statistics->Init(*PlayerData, *CraftingManager);
    }
    // Uses the currency bag through PlayerData, so it depends on step 35 as well as on the reward
    // effects of step 49.
    if (Step("66 PiggyBankManager", kind, kBareSkips))
        PiggyBankManager = std::make_shared<Framework::PiggyBankManager>(PlayerData->CurrencyBag, core.GetSheet<PiggyBankSettingData>(),
                                                                         MakePiggyBankServices(*RewardsEffectManager));
    if (Step("67 AIBehaviorDatabase", kind, kBareSkips))
        AIBehaviorDatabase = std::make_shared<Monsters::AIBehaviorDatabase>(core.GetSheet<AIBehaviorData>());
    // Takes the whole core asset instead of a single sheet, and a rank lookup made from
    // ArenaManager, so it has to follow step 55.
    if (Step("68 AchievementDatabase", kind, kBareBuilds))
        AchievementDatabase = std::make_shared<Quests::AchievementDatabase>(
            core, *AffixFactory, *PlayerData, *LootFactory, *LootHandler, MakeQuestServices(RewardsEffectManager, SaveLoadManager, iconDatabase),
            ArenaRankOfPoints(ArenaManager));
    if (Step("69 BlackMarketManager", kind, kBareBuilds))
        // bare: five offers of its own, the market's rows being game data start-up requires
        BlackMarketManager = std::make_shared<Framework::BlackMarketManager>(
            bare ? bareRows->blackMarket : core.GetSheet<BlackMarketItemData>(), *LootFactory, *ItemFactory, *PlayerData,
            [this] {
                // The save manager is looked up each time the market asks for a save, not once at
                // construction; while there is none, the request does nothing.
                if (SaveLoadManager) SaveLoadManager->SaveAsync(nullptr);
            },
            Items::RandomDatabase::BlackMarket());
    // Completes step 47. The reward effects were given a pointer to this same object in step 49,
    // so they need no second hand-over after Init.
    if (Step("70 IconSlotHandler.Init", kind, kBareBuilds)) IconSlotHandler->Init(MakeIconSlotServices(*this));
    if (Step("71 DialogHelper", kind, kBareSkips)) BuildDialogHelper();
    // RecordOwners() is called a second time after step 54, now that the arena, quest, store and
    // crafting managers have been built.
    if (Step("72 GameUpgradeManager", kind, kBareBuilds)) GameUpgradeManager = std::make_shared<Framework::GameUpgradeManager>(RecordOwners());
    // Dereferences _adsManager in both kinds, so it has to be set for a bare hub as well, although
    // step 4 initializes it only in a real build.
    if (Step("73 AdsGiftManager", kind, kBareBuilds))
        AdsGiftManager = std::make_shared<Framework::AdsGiftManager>(*_adsManager, *LootFactory, *LootHandler, *StoreDatabase);
    // In a bare build xmas is the same asset as core. The remote settings are passed as addresses
    // and not as values, so the switch and the end date are read when they are needed and are not
    // fixed at build time.
    if (Step("74 XmasManager", kind, kBareBuilds))
        XmasManager = std::make_shared<Quests::XmasManager>(
            xmas.GetSheet<SockRewards>(), *PlayerData, MakeQuestServices(RewardsEffectManager, SaveLoadManager, iconDatabase), *LootHandler,
            *LootFactory, xmas.GetSheet<ChargePointRewards>(),
            Quests::XmasRemote{.Enabled = &FirebaseConfig::XmasEventEnabledOrOff, .EndDate = &FirebaseConfig::XmasEndDate});
}

// ---- Steps over the neighbour modules' objects ----

void GameSceneManager::BuildGameplayDatabase(const Data::RSDAsset& core) {
    GameplayDatabase = std::make_shared<Framework::GameplayDatabase>(core.GetSheet<ChestGameplayData>());
}
void GameSceneManager::InitializeAdsManager() {
    // The hook is set ahead of Initialize, so it is in place for whatever that call sets off.
    _adsManager->showFailedNotice = [](const std::string& text) {
        // Goes through a static function, so the lambda captures nothing and holds no pointer to
        // the helper object, which is built only in step 71.
        DialogHelper::ShowAutoHideNotificationDialog(text);
    };
    _adsManager->Initialize();
}
void GameSceneManager::BuildGiftcodeDatabase(const Data::RSDAsset& core) {
    GiftcodeDatabase = std::make_shared<Framework::GiftcodeDatabase>(core.GetSheet<GiftcodeRewardData>());
}
void GameSceneManager::BuildTowerDatabase(const Data::RSDAsset& core) {
    // A repeated floor id in the sheet makes the constructor throw std::invalid_argument; nothing
    // here catches it, so the build ends at step 13.
    TowerDatabase = std::make_shared<Framework::TowerDatabase>(core.GetSheet<TowerFloorData>());
}
void GameSceneManager::BuildMapRewardDatabase(const Data::RSDAsset& core) {
    // The number of stages per map comes from a static function, so this does not depend on the
    // map database object of step 8. It does need the loot factory, which is why it runs as late
    // as step 56.
    MapRewardDatabase = std::make_shared<Framework::MapRewardDatabase>(Stages::AdventureMapDatabase::NumberOfStagesPerMap(),
                                                                       *LootFactory, core);
}
void GameSceneManager::BuildDialogHelper() {
    // The services are made from the hub itself, so the helper is built near the end, when the
    // managers of the earlier steps are in place.
    _dialogHelper = std::make_shared<DialogHelper>(MakeDialogHelperServices(*this));
}

}  // namespace Framework
