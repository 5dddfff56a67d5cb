// The game's built-in data must load without a single warning and carry every tuning key that
// start-up reads, so a data edit that breaks either fails here rather than on a phone.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/hub/GameDatabases.h"
#include "game/data/rows/CostumeRows.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/rows/MonsterRows.h"
#include "game/data/rows/PetRows.h"
#include "game/data/rows/SheetAssetFiles.h"
#include "game/data/rows/SkillRows.h"
#include "game/data/rows/StageRows.h"
#include "game/data/tables/Config.h"
#include "game/data/tables/LocalizationRows.h"
#include "game/data/sheets/RSDConverterStagehostAOT.h"
#include "game/features/quests/DailyQuests.h"
#include "tests/game/data/rows/SheetTestSupport.h"

namespace {

using namespace Framework;
using Data::RSDAsset;

// Each test gets its own freshly loaded copy of the sheets. The log capture lives only as long as
// SetUp, so the problems list holds loading messages alone, and a test that cares about later
// messages opens a capture of its own.
class BuiltinDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::LogCapture log;
        for (auto& asset : ReadSheetAssets(RowsTest::SheetsDir())) {
            // A failed assertion in SetUp keeps the test body from running, so no test works on a
            // half-loaded set of sheets.
            ASSERT_TRUE(asset.Init(RowsTest::MakeSerializer())) << asset.SheetName;
            assets.emplace(asset.SheetName, std::move(asset));
        }
        // The messages are copied out as text because the capture ends with this function.
        for (const auto& e : log.entries())
            if (e.level >= Host::LogLevel::Warning) problems.push_back(std::string(Host::ToString(e.level)) + ": " + e.text);
    }
    // at() throws for a sheet that was not loaded, which fails the test with an exception. The
    // returned reference stays valid for the whole test, since the map is not changed after SetUp.
    const RSDAsset& Sheet(const std::string& name) { return assets.at(name); }

    std::map<std::string, RSDAsset> assets;
    // Filled in SetUp and reported by EverySheetLoadsWithoutAWarning alone, so one bad row does
    // not fail every test in the fixture with the same message.
    std::vector<std::string> problems;
};

TEST_F(BuiltinDataTest, EverySheetLoadsWithoutAWarning) {
    // These sheets must be there; further sheets in the directory are allowed and go through the
    // tab check below as well.
    for (const char* name : {"Core", "Monster", "Adventure", "Raid", "Tower", "Xmas", "Localize"})
        EXPECT_TRUE(assets.contains(name)) << name;
    for (const auto& p : problems) ADD_FAILURE() << p;
    // Every described tab holds rows: an empty tab is a typo in the tab name.
    for (const auto& [name, asset] : assets)
        for (const auto& desc : asset.SheetDescriptions())
            EXPECT_FALSE(desc.FieldNames().empty()) << name << " tab " << desc.SheetName() << " has no rows";
}

// The typed keys of the tuning constants, read in start-up order from Core, then Raid, then Xmas.
TEST_F(BuiltinDataTest, ConfigHasEveryKeyOnceWithAValueOfItsType) {
    // Keys must be unique across the three sheets together, not just within one. emplace keeps the
    // first value and returns false for a repeat, which is what the expectation looks at.
    std::map<std::string, std::string> config;
    for (const char* sheet : {"Core", "Raid", "Xmas"})
        for (const auto& row : Sheet(sheet).GetSheet<Data::GeneralConfig>())
            EXPECT_TRUE(config.emplace(row->ConfigName, row->ConfigValue).second) << "repeated key " << row->ConfigName;

    // Surrounding space is trimmed and one sign is allowed: "12" and "-5" pass, while "", "+" and
    // "1.5" fail.
    auto isInt = [](const std::string& v) {
        auto t = Data::RSDConverterStagehostAOT::Trim(v);
        if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
        return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // A value that parses to 0 counts only if it is written with nothing but zeros and dots. So
    // "0.0" passes, while a text that merely ends up as 0 in the converter fails, and so does
    // "-0". Nothing is trimmed here, so a leading space fails too.
    auto isFloat = [](const std::string& v) {
        return !v.empty() && v.find_first_not_of("0123456789.-+eE") == std::string::npos &&
               (Data::RSDConverterStagehostAOT::ParseReal<float>(v) != 0.f || v.find_first_not_of("0.") == std::string::npos);
    };
    // Looks at the shape alone: "3-5" has its dash at 1 with text on both sides and passes, "-5"
    // has nothing before the dash and "3-" nothing after it.
    auto isSockRange = [](const std::string& v) {  // "min-max"
        const auto dash = v.find('-');
        return dash != std::string::npos && dash > 0 && dash + 1 < v.size();
    };
    // The letter picks the check: 'i' for isInt, 'f' for isFloat and 's' for isSockRange. Keys are
    // compared letter for letter with ConfigName, so their spelling here has to stay the same as
    // in the sheets, "StaringBagCapacity" included.
    const std::vector<std::pair<std::string, char>> keys = {
        {"ArenaAdsReward", 'i'}, {"MaxArenaAds", 'i'}, {"StaringBagCapacity", 'i'}, {"ExpandBagValue", 'i'},
        {"MaximumBagCapacity", 'i'}, {"ExpandBagGemCost", 'i'}, {"GoldRewardGainPerLevel", 'f'},
        {"GemRewardGainPerLevel", 'f'}, {"StaminaRewardGainPerLevel", 'f'}, {"MaxMasteryBuyPoints", 'i'},
        {"MasteryPointPrice", 'i'}, {"RaidWinTimeCondition", 'i'}, {"MaxRaidMonster", 'i'},
        {"MinimumSpawnTimeInterval", 'f'}, {"MissLoginGemPrice", 'i'}, {"NormalMapWinSock", 's'},
        {"HardMapWinSock", 's'}, {"ExpertMapWinSock", 's'}, {"MasterMapWinSock", 's'},
        {"ChargeEvent_NormalMonster", 'i'}, {"ChargeEvent_EliteMonster", 'i'}, {"ChargeEvent_BossMonster", 'i'},
        {"ChargeEvent_WinRaid", 'i'}, {"ChargeEvent_WinArena", 'i'},
        // One unlock stage per game mode, named after the mode.
        {"TowerOfLustUnlockStage", 'i'}, {"ArenaUnlockStage", 'i'}, {"WorkshopUnlockStage", 'i'},
        {"PetUnlockStage", 'i'}, {"BlackMarketUnlockStage", 'i'}, {"HeroesUnlockStage", 'i'},
        {"SecretShopUnlockStage", 'i'}, {"RaidModeUnlockStage", 'i'}, {"FighterUnlockStage", 'i'}};
    for (const auto& [key, type] : keys) {
        auto it = config.find(key);
        // Reported without stopping, so one run lists all the missing keys and not just the first.
        if (it == config.end()) {
            ADD_FAILURE() << "missing key " << key;
            continue;
        }
        const bool ok = type == 'i' ? isInt(it->second) : type == 'f' ? isFloat(it->second) : isSockRange(it->second);
        EXPECT_TRUE(ok) << key << " = '" << it->second << "'";
    }
    // The game's own Config builds from these rows.
    Data::Config::Reset();
    // Takes the three sheets in the same order in which the keys were gathered above.
    EXPECT_NO_THROW(Data::Config::FromAssets(Sheet("Core"), Sheet("Raid"), Sheet("Xmas"), [] { return 1; }));
    // Comparing with the raw text of the row shows that the value came from the sheet and is not a
    // default.
    EXPECT_EQ(Data::Config::StartingEquipmentBagCapacity, std::stoi(config["StaringBagCapacity"]));
    EXPECT_EQ(Data::Config::MaxRaidMonster, std::stoi(config["MaxRaidMonster"]));
    // Config keeps its values in static members, which outlive this test, so they are reset again
    // before it goes on.
    Data::Config::Reset();
    // Capacities agree with the bag expansion: whole expansions fit between start and maximum.
    const int start = std::stoi(config["StaringBagCapacity"]), max = std::stoi(config["MaximumBagCapacity"]);
    // For example, a start of 50, a maximum of 100 and a step of 10 fit in 5 expansions, while a
    // step of 15 would leave 5 over and fail.
    const int step = std::stoi(config["ExpandBagValue"]);
    EXPECT_GT(step, 0);
    EXPECT_EQ((max - start) % step, 0);
}

// The content a new player meets: every reference between tables resolves.
TEST_F(BuiltinDataTest, TablesReferToRowsThatExist) {
    const auto& core = Sheet("Core");
    // The ids are gathered first, so each reference further down is a plain lookup. A repeated id
    // simply merges into its set and is not reported here.
    std::set<std::string> monsters, keys, sets, costumes, boosters, pets;
    for (const auto& m : core.GetSheet<MonsterData>("Monster")) monsters.insert(m->Id);
    // The keys of all tabs go into one set, so a text counts as present whichever tab holds it.
    for (const auto& tab : Data::ReadLocalizationSheet(Sheet("Localize")).tabs)
        for (const auto& l : tab) keys.insert(l->Id);
    for (const auto& s : core.GetSheet<EquipmentSetData>()) sets.insert(s->Id);
    for (const auto& c : core.GetSheet<CostumeData>()) costumes.insert(c->Id);
    for (const auto& b : core.GetSheet<BoosterData>()) boosters.insert(b->Id);
    for (const auto& p : core.GetSheet<PetData>()) pets.insert(p->Id);

    // Starting sets of the heroes, the default skins, the pet items' set and the tutorial costume.
    for (const char* set : {"Set0", "Set1", "Set5", "Set6", "Set11"}) EXPECT_TRUE(sets.contains(set)) << set;

    // Stages: one map of 12 per difficulty plus the tutorial, with known monsters.
    std::map<Difficulty, std::set<int>> stages;
    bool tutorial = false;
    for (const auto& s : core.GetSheet<AdventureLevelData>()) {
        // The tutorial is the row with MapId -1, stage 0, on Normal difficulty; one such row is
        // enough.
        if (s->MapId == -1 && s->StageId == 0 && s->Difficulty == Difficulty::Normal) tutorial = true;
        // Only map 0 is counted. The set holds distinct stage ids, so a repeated id cannot make up
        // for a missing one.
        if (s->MapId == 0) stages[s->Difficulty].insert(s->StageId);
        // A stage with no waves would skip the wave loop below and leave its turns and monsters
        // unchecked.
        EXPECT_GE(s->NumberOfWaves(), 1) << s->Id;
        for (const auto& id : s->MonsterIds) EXPECT_TRUE(monsters.contains(id)) << s->Id << " " << id;
        if (!s->BossId.empty()) {
            EXPECT_TRUE(monsters.contains(s->BossId)) << s->Id;
        }
        // Adds up over the waves and must match the row's own total. With two waves listing 5 and
        // 7 monsters, TotalMonsterNumber has to be 12.
        int total = 0;
        // TurnsOfWave and MonstersOfWave count waves from 1, unlike the stage events, which count
        // from 0.
        for (int w = 1; w <= s->NumberOfWaves(); ++w) {
            int spawned = 0, listed = 0;
            // The x of a turn is how many monsters it spawns. Turns of 3 and 2 give 5, so the
            // monster numbers listed for the wave must also add up to 5.
            for (const auto& t : s->TurnsOfWave(w)) spawned += static_cast<int>(t.x);
            for (const auto& m : s->MonstersOfWave(w)) {
                EXPECT_FALSE(m.IsNull()) << s->Id;
                EXPECT_TRUE(monsters.contains(m.MonsterId)) << s->Id << " " << m.MonsterId;
                listed += m.MonsterNumber;
            }
            EXPECT_EQ(spawned, listed) << s->Id << " wave " << w << ": turns spawn what the wave lists";
            total += listed;
        }
        EXPECT_EQ(total, s->TotalMonsterNumber) << s->Id;
    }
    EXPECT_TRUE(tutorial);
    // A difficulty without any stage gets an empty set from operator[], so it fails with 0 against
    // 12.
    for (auto d : {Difficulty::Normal, Difficulty::Hard, Difficulty::Expert, Difficulty::Master})
        EXPECT_EQ(stages[d].size(), 12u) << static_cast<int>(d);

    // New-generation maps have their spawn tabs; spawned monsters have level tables.
    const auto& monsterSheet = Sheet("Monster");
    // Tab names are data here: MapName names a tab of the Adventure sheet and EnemyId a tab of the
    // Monster sheet. Renaming a tab therefore means changing the rows that point to it.
    for (const auto& map : Sheet("Adventure").GetSheet<NewData::AdventureMapData>())
        for (const auto& spawn : Sheet("Adventure").GetSheet<NewData::MonsterMapData>(map->MapName))
            EXPECT_FALSE(monsterSheet.GetSheet<NewData::NewMonsterData>(spawn->EnemyId).empty()) << spawn->EnemyId;
    // SpawnMapData likewise names a tab in the same Raid sheet.
    for (const auto& level : Sheet("Raid").GetSheet<RaidModeData>())
        EXPECT_FALSE(Sheet("Raid").GetSheet<RaidMonsterData>(level->SpawnMapData).empty()) << level->RaidId;

    // The starting weapon's base exists at item level 1, and pets have their base row.
    bool greatSword = false, petBase = false;
    for (const auto& b : core.GetSheet<BaseEquipmentData>()) {
        // All three conditions must hold on the same row: a great sword tagged "All" whose item
        // level range starts at 1.
        greatSword |= b->ItemType == ItemType::GreatSword && b->HasTag("All") && b->ItemLevel.x == 1;
        petBase |= b->Id == "Pet" && b->ItemType == ItemType::Pet;
    }
    EXPECT_TRUE(greatSword);
    EXPECT_TRUE(petBase);

    // Loot that names rows by id names existing rows.
    auto checkLoot = [&](const Data::LootParams& loot, const std::string& where) {
        using Data::LootType;
        // Only costumes, pets and boosters are looked up by id here. Other kinds get no table and
        // pass; EveryRewardNamesSomethingTheGameCanGrant checks those by their own rules.
        const std::set<std::string>* known = loot.LootType == LootType::Costume ? &costumes
                                             : loot.LootType == LootType::Pet   ? &pets
                                             : loot.LootType == LootType::Booster ? &boosters
                                                                                  : nullptr;
        // A booster's parameters are a count and then the id, so {"2", "SomeId"} has its id at 1.
        // Costumes and pets put the id first.
        const std::size_t idAt = loot.LootType == LootType::Booster ? 1 : 0;
        if (known) {
            // The size is tested first, so a parameter list that is too short fails instead of
            // being read past its end.
            EXPECT_TRUE(loot.Params.size() > idAt && known->contains(loot.Params[idAt])) << where;
        }
    };
    for (const auto& o : core.GetSheet<ShopItemData>())
        for (const auto& l : o->RewardParams) checkLoot(l, o->Id);
    for (const auto& c : Sheet("Xmas").GetSheet<ChargePointRewards>())
        for (const auto& l : c->Rewards) checkLoot(l, c->Id);

    // Every localization key a row names is in the English table.
    auto hasKey = [&](const std::string& key, const std::string& where) {
        EXPECT_TRUE(keys.contains(key)) << where << " names missing text " << key;
    };
    // The comma makes both calls one statement, so both run for each row without braces around the
    // loop body.
    for (const auto& s : core.GetSheet<SkillModel>()) hasKey(s->NameKey, s->Id), hasKey(s->DescKey, s->Id);
    for (const auto& s : core.GetSheet<ChargeSkillModel>()) hasKey(s->NameKey, s->Id), hasKey(s->DescKey, s->Id);
    for (const auto& m : core.GetSheet<WeaponMasteryModel>()) hasKey(m->NameKey, m->Id);
    for (const auto& m : core.GetSheet<MaterialData>()) hasKey(m->NameKey, m->Id), hasKey(m->DescKey, m->Id);
    for (const auto& r : core.GetSheet<RuneData>()) hasKey(r->NameKey, r->Id);
    for (const auto& q : core.GetSheet<DailyQuestData>()) hasKey(q->QuestName, q->Id), hasKey(q->Description, q->Id);
    for (const auto& a : core.GetSheet<AchievementSeriesData>()) hasKey(a->SeriesNameKey, a->Id);
    for (const auto& o : core.GetSheet<ShopItemData>()) hasKey(o->NameKey, o->Id);
    for (const auto& s : core.GetSheet<EquipmentSetData>()) hasKey(s->PrefixName, s->Id), hasKey(s->SuffixName, s->Id);
    for (const auto& b : core.GetSheet<BaseEquipmentData>()) {
        hasKey(b->BaseName, b->Id), hasKey(b->TypeName, b->Id);
        // This key is put together from two columns: a BaseStatName "X" with a ModType named "Y"
        // needs the text "Base_X_Y". Renaming an enumerator of ModType changes the keys the table
        // must hold.
        hasKey("Base_" + b->BaseStatName + "_" + Tallowpine::Util::EnumToString(b->ModType), b->Id);
    }
    for (const auto& m : core.GetSheet<WeaponMasteryModel>()) hasKey(m->DescKey, m->Id);
    for (const auto& b : core.GetSheet<BoosterData>()) hasKey(b->NameKey, b->Id), hasKey(b->DescKey, b->Id);
    for (const auto& r : core.GetSheet<RuneData>()) hasKey(r->DescKey, r->Id);
    for (const auto& m : core.GetSheet<MonsterData>("Monster")) hasKey(m->NameKey, m->Id);
    for (const auto& a : core.GetSheet<AchievementSeriesData>()) hasKey(a->DescKey, a->Id);
    for (const auto& r : core.GetSheet<AchievementRankData>()) hasKey(r->NameKey, r->Id);
    // Not taken from a column, so it is spelled out here.
    hasKey("ACHV_DESC_rank", "the achievement ranks");
    for (const auto& r : core.GetSheet<ArenaRankRewardData>()) hasKey(r->RankNameKey, r->Id), hasKey(r->DescKey, r->Id);
    for (const auto& o : core.GetSheet<ShopItemData>()) hasKey(o->ShopDescKey, o->Id);
    for (const auto& p : core.GetSheet<PetData>()) hasKey(p->SkillDescKey, p->Id);
    // Built from the enumerator's name, so a new or renamed rarity needs its "IR_" text as well.
    for (auto r : {ItemRarity::Normal, ItemRarity::Magic, ItemRarity::Rare, ItemRarity::Legendary, ItemRarity::Ancient})
        hasKey("IR_" + Tallowpine::Util::EnumToString(r), "item loot notices");
    // Stat affixes describe themselves by "Affix_" + stat + "_" + kind.
    auto affixKey = [&](const std::vector<std::string>& params, const std::string& where) {
        // {"Stat", "X", "Y", "5"} needs "Affix_X_Y". Affixes whose first parameter is something
        // else, and lists with fewer than three entries, are passed over, so an empty list is no
        // failure.
        if (params.size() >= 3 && params[0] == "Stat") hasKey("Affix_" + params[1] + "_" + params[2], where);
    };
    // The four tabs share one row type, so each has to be asked for by its tab name.
    for (const char* tab : {"BaseAffix", "PrimaryAffix", "SecondaryAffix", "SpecialAffix"})
        for (const auto& a : core.GetSheet<AffixData>(tab)) affixKey(a->Params, a->Id);
    for (const auto& b : core.GetSheet<SetBonusData>()) affixKey(b->Params, b->Id);
    for (const auto& b : core.GetSheet<BoosterData>()) affixKey(b->AffixParams, b->Id);
    // A rune carries a separate affix for each of the three kinds of equipment, and each one needs
    // its own text.
    for (const auto& r : core.GetSheet<RuneData>())
        affixKey(r->WeaponAffix, r->Id), affixKey(r->ArmorAffix, r->Id), affixKey(r->AccessoryAffix, r->Id);
    for (const auto& a : core.GetSheet<CostumeAffixData>()) affixKey(a->Params, a->Id);
    for (const auto& a : core.GetSheet<PetAffixData>()) affixKey(a->BaseParams, a->Id);
}

// The daily quests count on the daily trackers, pay currencies the level adjustment takes and
// give one loot per point reward; each calendar month has exactly 28 days, each with its loot.
TEST_F(BuiltinDataTest, TheDailyQuestsAndTheCalendarFitTheirManagers) {
    const RSDAsset& core = Sheet("Core");
    const auto& daily = Quests::DailyQuestManager::DailyTrackerNames();
    // Loot other than currency passes. Currency must be "Gold" or "Gem", so {"Gold", "100"} passes
    // and an empty list fails before its first entry is read.
    const auto adjustable = [](const Data::LootParams& loot) {
        return loot.LootType != Data::LootType::Currency || (!loot.Params.empty() && (loot.Params[0] == "Gold" || loot.Params[0] == "Gem"));
    };
    for (const auto& q : core.GetSheet<DailyQuestData>()) {
        // Inactive quests may count on unknown trackers, but their loot is still checked along
        // with all other rewards further down.
        if (!q->Active) continue;
        EXPECT_NE(std::find(daily.begin(), daily.end(), q->TrackerKey), daily.end()) << q->Id << " counts on " << q->TrackerKey;
        for (const auto& loot : q->LootParams) EXPECT_TRUE(adjustable(loot)) << q->Id;
    }
    for (const auto& r : core.GetSheet<PointRewardData>()) {
        // A point reward holds a single loot, not a list, so a row without a usable one shows as
        // type Null.
        EXPECT_NE(r->LootParam.LootType, Data::LootType::Null) << r->Id;
        EXPECT_TRUE(adjustable(r->LootParam)) << r->Id;
    }
    // The first month has a tab of its own, and both tabs must be complete.
    for (const char* month : {"DailyRewardFirstMonth", "DailyReward"}) {
        const auto rows = core.GetSheet<DailyRewardRSData>(month);
        EXPECT_EQ(rows.size(), 28u) << month;
        for (const auto& day : rows) EXPECT_FALSE(day->LootParam.empty()) << month << " " << day->Id;
    }
}

}  // namespace

namespace {

// Every reward the built-in tables hand out must be one the loot pipeline can make and grant: the
// right parameters for its kind, and the bases, materials, runes, boosters, costumes and pets it
// names must exist. A reward that names nothing grants nothing, silently, on a player's phone.
TEST_F(BuiltinDataTest, EveryRewardNamesSomethingTheGameCanGrant) {
    using Data::LootParams;
    using Data::LootType;
    using Tallowpine::Util::EnumParse;
    const auto& core = Sheet("Core");
    // Bases, materials and runes are kept as whole rows because loot asks for them by level and
    // tags. Boosters, costumes and pets are asked for by id, so a set of ids is enough.
    const auto bases = core.GetSheet<BaseEquipmentData>();
    const auto materials = core.GetSheet<MaterialData>();
    const auto runes = core.GetSheet<RuneData>();
    std::set<std::string> boosters, costumes, pets, costumeSets;
    for (const auto& b : core.GetSheet<BoosterData>()) boosters.insert(b->Id);
    for (const auto& c : core.GetSheet<CostumeData>()) costumes.insert(c->Id), costumeSets.insert(c->SetId);
    // Only usable pets count, which is stricter than TablesReferToRowsThatExist, where any pet row
    // will do.
    for (const auto& p : core.GetSheet<PetData>())
        if (p->Usable) pets.insert(p->Id);

    // A text that does not parse becomes 0 and so is no count: "3" passes, while "", "0" and "-1"
    // fail.
    auto isCount = [](const std::string& s) { return Data::RSDConverterStagehostAOT::ParseStrict<int>(s).value_or(0) > 0; };
    // The start is capped at the list's size. For {"1", "10"} and a start of 3 the cap gives 2, so
    // the result is empty; without it the iterator would run past the end.
    auto tagsFrom = [](const LootParams& l, std::size_t from) {
        return std::vector<std::string>(l.Params.begin() + static_cast<std::ptrdiff_t>(std::min(from, l.Params.size())),
                                        l.Params.end());
    };
    // An empty list of needs is met by anything, so loot without tags accepts any row that passes
    // the caller's other conditions.
    auto holdsAll = [](const std::vector<std::string>& have, const std::vector<std::string>& need) {
        for (const auto& n : need)
            if (std::find(have.begin(), have.end(), n) == have.end()) return false;
        return true;
    };
    // A material that fits the tags but is not Spawnable does not count.
    auto materialFor = [&](const std::vector<std::string>& tags) {
        return std::any_of(materials.begin(), materials.end(),
                           [&](const auto& m) { return m->Spawnable && holdsAll(m->Tags, tags); });
    };
    // A rune's level must match exactly, while a base covers a range of levels.
    auto runeFor = [&](int level, const std::vector<std::string>& tags) {
        return std::any_of(runes.begin(), runes.end(),
                           [&](const auto& r) { return r->Level == level && holdsAll(r->Tags, tags); });
    };
    // Both ends of the range belong to it: a base for levels 1 to 10 serves loot of level 1 and
    // 10, but not 11.
    auto baseFor = [&](int level, const std::vector<std::string>& tags) {
        return std::any_of(bases.begin(), bases.end(), [&](const auto& b) {
            return b->HasTags(tags) && b->ItemLevel.x <= level && level <= b->ItemLevel.y;
        });
    };

    // Checks one reward. The meaning of each parameter depends on the loot type, so every case
    // below reads the same list by its own layout.
    auto check = [&](const LootParams& l, const std::string& where) {
        SCOPED_TRACE(where);
        const auto& p = l.Params;
        // Gives an empty string for a parameter that is not there, so a short list fails an
        // expectation instead of being read out of range.
        auto at = [&](std::size_t i) { return i < p.size() ? p[i] : std::string(); };
        // Parsed once for all kinds, but used only where parameter 1 is a number: a level, an end
        // of a range or a costume's optional number.
        const int n1 = Data::RSDConverterStagehostAOT::ParseInteger<int>(at(1));
        switch (l.LootType) {
            case LootType::Currency:
                EXPECT_TRUE(EnumParse<CurrencyType>(at(0), false).has_value() && isCount(at(1)));
                break;
            case LootType::RangeCurrency:
                // Name, lowest and highest amount: {"Gold", "10", "20"} passes, equal ends pass
                // too, and {"Gold", "20", "10"} fails.
                EXPECT_TRUE(EnumParse<CurrencyType>(at(0), false).has_value() && isCount(at(1)) &&
                            n1 <= Data::RSDConverterStagehostAOT::ParseInteger<int>(at(2)));
                break;
            case LootType::Item:
                // Count, level, rarity and then tags: {"1", "10", "Rare", "Bow"} needs a base
                // tagged "Bow" whose range includes level 10.
                EXPECT_TRUE(isCount(at(0)) && EnumParse<ItemRarity>(at(2), false).has_value());
                EXPECT_TRUE(baseFor(n1, tagsFrom(l, 3))) << "no base for the item loot";
                break;
            case LootType::Rune:
            case LootType::RandomRune:
                // Count, level and then tags, so the tags begin at 2.
                EXPECT_TRUE(isCount(at(0)) && runeFor(n1, tagsFrom(l, 2))) << "no rune for the loot";
                break;
            case LootType::Material:
                // Count and then tags; there is no level, so the tags begin at 1.
                EXPECT_TRUE(isCount(at(0)) && materialFor(tagsFrom(l, 1))) << "no material for the loot";
                break;
            case LootType::RangeMaterial:
                // Here n1 is the upper end of the amount: {"2", "5", "Ore"} means 2 to 5 materials
                // tagged "Ore".
                EXPECT_TRUE(isCount(at(0)) && Data::RSDConverterStagehostAOT::ParseInteger<int>(at(0)) <= n1 &&
                            materialFor(tagsFrom(l, 2)));
                break;
            case LootType::Booster:
                EXPECT_TRUE(isCount(at(0)) && boosters.contains(at(1)));
                break;
            case LootType::Costume:
                // The second parameter may be left out; if given, it must be 1, 2 or 3.
                EXPECT_TRUE(costumes.contains(at(0)) && (p.size() < 2 || (n1 >= 1 && n1 <= 3)));
                break;
            case LootType::Pet:
                EXPECT_TRUE(pets.contains(at(0)));
                break;
            case LootType::Arena:
                EXPECT_TRUE(isCount(at(0)) && at(1) == "Ticket");
                break;
            case LootType::Stamina:
            case LootType::VipPoint:
            case LootType::CraftEnergy:
            case LootType::Exp:
                EXPECT_TRUE(isCount(at(0)));
                break;
            case LootType::Chest: {
                static const std::set<std::string> kinds = {"SameLevelWeapon", "SameLevelArmor", "SameLevelAccessory",
                                                            "Costume"};
                EXPECT_TRUE(kinds.contains(at(0)));
                // The second parameter is either a count or the name of a rarity.
                EXPECT_TRUE(isCount(at(1)) || EnumParse<ItemRarity>(at(1), false).has_value()) << at(1);
                // Chest items ask for one base by the item type's name.
                if (at(0) != "Costume") {
                    // Each of these type names must work as a tag on a base that is available at
                    // level 1. The chest's parameters do not choose among them, so all eleven are
                    // tried.
                    for (const char* type : {"GreatSword", "Bow", "Hammer", "Orb", "Fighter", "Helm", "Chest", "Gloves",
                                             "Boots", "Ring", "Amulet"})
                        EXPECT_TRUE(baseFor(1, {type})) << type;
                } else {
                    // For a costume chest, whatever follows the first two parameters names costume
                    // sets, which are looked up by SetId and not by costume id.
                    for (const auto& set : tagsFrom(l, 2)) EXPECT_TRUE(costumeSets.contains(set)) << set;
                }
                break;
            }
            case LootType::Data:  // a store row's reference to another row (the ad-gift chain): nothing to grant
                EXPECT_FALSE(at(0).empty());
                break;
            case LootType::Null:  // the daily gems' amounts, read by their store item: nothing to grant
                EXPECT_EQ(at(0), "DailyGem");
                break;
            default:
                // A loot type without a case above fails here, so a new kind used in the tables
                // needs its own rules in this switch.
                ADD_FAILURE() << "no creator grants loot type " << static_cast<int>(l.LootType);
        }
    };
    // For columns that hold a list of rewards; those with a single reward call check directly. An
    // empty list passes.
    auto all = [&](const auto& loots, const std::string& where) {
        for (const auto& l : loots) check(l, where);
    };

    for (const auto& r : core.GetSheet<LootTableData>()) {
        all(r->LootParams, r->Id);
        // Every loot needs a weight at its position. Extra weights at the end are accepted.
        EXPECT_GE(r->Weights.size(), r->LootParams.size()) << r->Id;
    }
    for (const auto& r : core.GetSheet<ChestGameplayData>()) all(r->LootParams, "chest " + r->Id);
    for (const auto& r : core.GetSheet<CraftingRecipeData>()) {
        // Costs are written in the same form as rewards, so they must name real materials or
        // currencies too.
        all(r->MaterialsCost, r->Id);
        // The output is read as loot for Alchemy recipes only.
        if (r->TypeId == "Alchemy") check(r->Output, r->Id);
    }
    for (const auto& r : core.GetSheet<AdventureRewardData>()) all(r->Rewards, r->Id);
    for (const auto& r : core.GetSheet<TowerFloorData>()) check(r->Reward, r->Id);
    for (const auto& r : core.GetSheet<VipPlayerData>())
        all(r->InstantRewards, "vip"), all(r->DailyRewards, "vip");
    // The rune and design-scroll chests hold the chest page's own rules ("Amount", weighted entries), not loot.
    for (const auto& r : core.GetSheet<ShopItemData>())
        if (r->Id.rfind("chest_rune_", 0) != 0 && r->Id.rfind("chest_design_scroll_", 0) != 0) all(r->RewardParams, r->Id);
    for (const auto& r : core.GetSheet<BlackMarketItemData>()) check(r->LootParam, r->Id);
    for (const auto& r : core.GetSheet<DailyQuestData>()) all(r->LootParams, r->Id);
    for (const auto& r : core.GetSheet<PointRewardData>()) check(r->LootParam, r->Id);
    for (const auto& r : core.GetSheet<AchievementSeriesData>()) {
        all(r->LootParam, r->Id);
        // The lists run in parallel, one entry per level: with three RequiredParams there must be
        // three rewards and three point values.
        EXPECT_EQ(r->LootParam.size(), r->RequiredParams.size()) << r->Id << ": one reward per level";
        EXPECT_EQ(r->RankRewardPoints.size(), r->RequiredParams.size()) << r->Id;
    }
    for (const char* tab : {"DailyRewardFirstMonth", "DailyReward"}) {
        const auto days = core.GetSheet<DailyRewardRSData>(tab);
        EXPECT_EQ(days.size(), 28u) << tab;
        for (const auto& r : days) {
            // front() needs a non-empty list. The assertion stands in the test body itself, so an
            // empty day ends the whole test and the tables after it are not checked in that run.
            ASSERT_FALSE(r->LootParam.empty()) << r->Id;
            check(r->LootParam.front(), r->Id);
        }
    }
    for (const auto& r : core.GetSheet<ArenaDailyReward>()) all(r->LootParams, r->Id);
    for (const auto& r : core.GetSheet<ArenaRankRewardData>()) all(r->LootRewards, r->Id);
    for (const auto& r : core.GetSheet<GiftcodeRewardData>()) all(r->Rewards, r->Id);
    for (const auto& r : Sheet("Raid").GetSheet<RaidModeData>()) all(r->Rewards, r->RaidId);
    for (const auto& r : Sheet("Xmas").GetSheet<ChristmasLoginRewards>()) check(r->Rewards, "login " + r->Day);
    for (const auto& r : Sheet("Xmas").GetSheet<SockRewards>()) check(r->Rewards, r->Id);
    for (const auto& r : Sheet("Xmas").GetSheet<ChargePointRewards>()) all(r->Rewards, r->Id);
    for (const auto& r : Sheet("Tower").GetSheet<NewData::TowerMapData>()) check(r->Reward, r->FloorName);
}

// Stage events name waves and turns the stage has (both count from 0) and monsters that exist; an
// event aimed past the last wave never happens.
TEST_F(BuiltinDataTest, StageEventsAimAtWavesTurnsAndMonstersThatExist) {
    const auto& core = Sheet("Core");
    const auto monsters = core.GetSheet<MonsterData>("Monster");
    // A single monster must carry all the tags. With no tags every monster fits, so an event that
    // names none passes as long as the table has a row.
    auto monsterWith = [&](const std::vector<std::string>& tags) {
        return std::any_of(monsters.begin(), monsters.end(), [&](const auto& m) {
            return std::all_of(tags.begin(), tags.end(), [&](const auto& t) { return m->HasTag(t); });
        });
    };
    // Stages and tower floors share the WaveColumns part, so one check serves both; the caller
    // passes the event ids its mode knows.
    auto check = [&](const WaveColumns& stage, const std::string& where, const std::set<std::string>& known) {
        for (const auto& e : stage.Events()) {
            SCOPED_TRACE(where + " " + e.EventId);
            EXPECT_TRUE(known.contains(e.EventId));
            const auto& p = e.Params;
            // An assertion inside this lambda returns from the lambda alone: the remaining events
            // of this stage are skipped, but the next stage is still checked.
            ASSERT_FALSE(p.empty());
            const float chance = Data::RSDConverterStagehostAOT::ParseReal<float>(p[0]);
            // The first parameter of every event is its chance, above 0 and at most 1; an event
            // with a chance of 0 could not happen.
            EXPECT_TRUE(chance > 0.f && chance <= 1.f);
            if (e.EventId == "Elite" || e.EventId == "MiniElite") {
                // Chance, wave, turn and rarity are required, and whatever follows is tags. With
                // exactly four parameters the tag list is empty.
                ASSERT_GE(p.size(), 4u);
                const int wave = std::stoi(p[1]), turn = std::stoi(p[2]);
                // Stops here because the next line asks for this wave's turns. With 3 waves, 0 to
                // 2 are valid.
                ASSERT_TRUE(wave >= 0 && wave < stage.NumberOfWaves()) << "wave " << wave;
                // The event's wave counts from 0 and TurnsOfWave from 1, hence the + 1: wave 2 of
                // an event is TurnsOfWave(3).
                EXPECT_TRUE(turn >= 0 && turn < static_cast<int>(stage.TurnsOfWave(wave + 1).size())) << "turn " << turn;
                EXPECT_TRUE(Tallowpine::Util::EnumParse<MonsterRarity>(p[3], false).has_value());
                EXPECT_TRUE(monsterWith({p.begin() + 4, p.end()}));
            } else if (e.EventId == "MiniEliteRandWave") {
                // This event names no wave or turn, so the rarity comes straight after the chance
                // and the tags begin at 2.
                ASSERT_GE(p.size(), 2u);
                EXPECT_TRUE(Tallowpine::Util::EnumParse<MonsterRarity>(p[1], false).has_value());
                EXPECT_TRUE(monsterWith({p.begin() + 2, p.end()}));
            }
        }
    };
    // The tutorial knows fewer events than the other stages, so for example a LootChest event in
    // it fails.
    for (const auto& s : core.GetSheet<AdventureLevelData>())
        check(*s, s->Id, s->MapId == -1 ? std::set<std::string>{"Elite", "WeaponSwitch"}
                                        : std::set<std::string>{"Elite", "MiniEliteRandWave", "LootChest",
                                                                "WeaponSwitch", "GraveResurrection"});
    for (const auto& f : core.GetSheet<TowerFloorData>()) check(*f, f->Id, {"Elite", "MiniElite"});
    // The chest event's guard captain: a mini-elite of the stage's map.
    for (const auto& s : core.GetSheet<AdventureLevelData>())
        if (s->MapId >= 0) {
            // For map 0 some monster must carry both "M0" and "MiniElite"; two monsters with one
            // tag each are not enough. The tutorial, with its MapId of -1, is left out.
            EXPECT_TRUE(monsterWith({"M" + std::to_string(s->MapId), "MiniElite"})) << s->Id;
        }
}

}  // namespace

namespace {

// Compares each row with the one before it, strictly: 0, 10, 20 rises, while 0, 10, 10 does not. A
// single row passes and an empty table fails, so callers need no separate check for missing rows.
template <class Rows, class F>
bool Rising(const Rows& rows, F key) {
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (!(key(*rows[i - 1]) < key(*rows[i]))) return false;
    return !rows.empty();
}

// What start-up reads by tab name exists, and the tables keep the order and shape their databases
// rely on (ranks by rising points, one row per rarity, slot or difficulty, the settings rows).
TEST_F(BuiltinDataTest, TablesHaveTheTabsAndShapeStartUpReads) {
    const auto& core = Sheet("Core");
    {
        // The capture covers only this block, where tabs are read by name; anything logged by
        // these reads, at whatever level, is a failure.
        Host::LogCapture log;
        EXPECT_FALSE(core.GetSheet<MonsterData>("Monster").empty());
        EXPECT_FALSE(core.GetSheet<MonsterAffixData>("MonsterBaseAffix").empty());
        for (const char* tab : {"PlayerExp", "MasteryExp", "PetExp"}) {
            const auto exp = core.GetSheet<ExpData>(tab);
            EXPECT_TRUE(!exp.empty() && exp.front()->Exp == 0) << tab << " starts at 0";
            EXPECT_TRUE(Rising(exp, [](const ExpData& e) { return e.Exp; })) << tab;
        }
        for (const char* tab : {"BaseAffix", "PrimaryAffix", "SecondaryAffix", "SpecialAffix"})
            EXPECT_FALSE(core.GetSheet<AffixData>(tab).empty()) << tab;
        for (const auto& level : Sheet("Raid").GetSheet<RaidModeData>()) {
            const auto spawns = Sheet("Raid").GetSheet<RaidMonsterData>(level->SpawnMapData);
            // Exactly one: a raid level with no boss fails just as one with two does.
            EXPECT_EQ(std::count_if(spawns.begin(), spawns.end(), [](const auto& s) { return s->IsBoss(); }), 1)
                << level->RaidId << " has one boss";
        }
        for (const auto& e : log.entries()) ADD_FAILURE() << e.text;
    }

    const auto rarities = core.GetSheet<RarityData>();
    // Asserted, since the loop below reads rows 0 to 4. The position is the rarity's number, so
    // moving a row breaks the match even if all five are there.
    ASSERT_EQ(rarities.size(), 5u);  // row n is ItemRarity n
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rarities[i]->Id, Tallowpine::Util::EnumToString(static_cast<ItemRarity>(i)));
    std::set<SlotType> slots;
    // insert returns false for a slot that is already there, so a repeat is reported by row, and
    // the size afterwards shows whether any slot is missing.
    for (const auto& s : core.GetSheet<SocketData>()) EXPECT_TRUE(slots.insert(s->Slot).second) << s->Id;
    EXPECT_EQ(slots.size(), 7u);
    std::set<Difficulty> difficulties;
    for (const auto& d : core.GetSheet<DifficultyData>()) EXPECT_TRUE(difficulties.insert(d->Difficulty).second);
    EXPECT_EQ(difficulties.size(), 4u);

    EXPECT_TRUE(Rising(core.GetSheet<VipPlayerData>(), [](const VipPlayerData& v) { return v.Point; }));
    EXPECT_TRUE(Rising(core.GetSheet<PointRewardData>(), [](const PointRewardData& p) { return p.Point; }));
    EXPECT_TRUE(Rising(core.GetSheet<AchievementRankData>(), [](const AchievementRankData& a) { return a.Points; }));
    const auto arena = core.GetSheet<ArenaRankData>();
    EXPECT_TRUE(Rising(arena, [](const ArenaRankData& a) { return a.Points; }));
    // The same rows must rise by rank as well as by points, so a higher rank cannot be reached
    // with fewer points than a lower one.
    EXPECT_TRUE(Rising(arena, [](const ArenaRankData& a) { return static_cast<int>(a.RankName); }));
    EXPECT_TRUE(Rising(core.GetSheet<TowerFloorData>(), [](const TowerFloorData& f) { return f.FloorId; }));

    // These keys must be present and others may be added; the crafting settings below are checked
    // the other way round.
    std::set<std::string> piggy;
    for (const auto& p : core.GetSheet<PiggyBankSettingData>()) piggy.insert(p->Id);
    for (const char* key : {"MaxGem", "MaxGold", "WatchAdsGemReward", "QuestGemReward", "AdventureGemReward",
                            "AdventureGoldReward"})
        EXPECT_TRUE(piggy.contains(key)) << key;
    const auto market = core.GetSheet<BlackMarketItemData>();
    // Asserted because the loop reads the first five rows by position, so an ordinary item row
    // must not be put before them.
    ASSERT_GE(market.size(), 5u);  // the first five rows carry the market's settings
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(market[i]->BlackMarketSettings.empty()) << "settings row " << i;

    // Each charge level needs at least one skill that is open from level 1.
    for (auto level : {ChargeLevel::Level1, ChargeLevel::Level2, ChargeLevel::Level3}) {
        bool learnt = false;
        for (const auto& c : core.GetSheet<ChargeSkillModel>()) learnt |= c->ChargeLevel == level && c->LevelRequirement == 1;
        EXPECT_TRUE(learnt) << "charge level " << static_cast<int>(level) << " starts with a skill";
    }
    std::set<ItemType> masteries;
    for (const auto& m : core.GetSheet<WeaponMasteryModel>()) masteries.insert(m->MasteryType);
    for (auto w : {ItemType::GreatSword, ItemType::Bow, ItemType::Hammer, ItemType::Orb, ItemType::Fighter})
        EXPECT_TRUE(masteries.contains(w)) << static_cast<int>(w);
    std::set<ItemRarity> petRarities;
    for (const auto& r : core.GetSheet<PetRarityData>()) petRarities.insert(r->Rarity);
    // The set drops repeats, so 5 means five different rarities, not merely five rows.
    EXPECT_EQ(petRarities.size(), 5u);

    static const std::set<std::string> craftRules = {
        "GemPriceFinishEarlyPerMinute", "JobExp", "CraftNormalItemExp", "CraftMagicItemExp", "CraftRareItemExp",
        "CraftLegendaryItemExp", "ActionPointRechargeTimeInMinutes", "StartActionPoint", "ActionPointPerJobLv",
        "LegendaryTierRatio", "SocketChance"};
    // Every row must use a known TypeId, so a misspelt one fails here. A rule that has no row is
    // not reported.
    for (const auto& s : core.GetSheet<CraftingSettingData>()) EXPECT_TRUE(craftRules.contains(s->TypeId)) << s->ToString();
    for (const auto& s : core.GetSheet<CostumeSystemSetting>()) {
        // How many integers a setting must carry at least: 1 for "ReforgeCost", none for
        // "BaseAffixPercentIncreasePerLevel" and 3 for all others. A new setting with fewer than 3
        // needs its own case here.
        const std::size_t need = s->TypeId == "ReforgeCost" ? 1 : s->TypeId == "BaseAffixPercentIncreasePerLevel" ? 0 : 3;
        EXPECT_GE(s->ListIntValue.size(), need) << s->TypeId;
    }
}

// The databases start-up builds straight from "Core": tower floors are unique (a repeat stops
// start-up) and every adventure map's star rewards come in steps of a map's 12 stages.
TEST_F(BuiltinDataTest, TheTowerAndMapRewardDatabasesBuildFromCore) {
    const RSDAsset& core = Sheet("Core");
    // Built directly in the test body, so an exception from the constructor fails the test.
    const TowerDatabase tower(core.GetSheet<TowerFloorData>());
    EXPECT_GT(tower.NumberOfFloors(), 0);
    std::shared_ptr<TowerFloorData> first;
    // Looks the first floor up by its own id, so the list of floors and the lookup must agree.
    EXPECT_TRUE(tower.TryGetFloorData(tower.Floors().front()->FloorId, first));

    // The 12 is the number of stages per map, the same number that TablesReferToRowsThatExist
    // expects for each difficulty of map 0.
    const MapRewardDatabase rewards(12, LootFactory(), core);
    for (const auto& row : core.GetSheet<AdventureRewardData>()) {
        const auto& list = rewards.GetMapRewards(row->Difficulty, row->MapId);
        // Asserted because front() is read below. The lookup uses the row's own difficulty and
        // map, so each row must find a list.
        ASSERT_FALSE(list.empty()) << row->Id;
        // Steps of 12, 24 and 36 stars pass, while 18 leaves 6 and fails. The first step must be
        // 12 itself, so a list that starts at 24 fails too.
        for (std::size_t k = 0; k < list.size(); ++k) EXPECT_EQ(list[k].RequireStarNumber % 12, 0) << row->Id;
        EXPECT_EQ(list.front().RequireStarNumber, 12) << row->Id;
    }
}

}  // namespace
