// The game's built-in data must load without a single warning and carry every tuning key that
// start-up reads, so a data edit that breaks either fails here rather than on a phone.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/boot/rows/CostumeRows.h"
#include "game/boot/rows/EconomyRows.h"
#include "game/boot/rows/ItemRows.h"
#include "game/boot/rows/MonsterRows.h"
#include "game/boot/rows/PetRows.h"
#include "game/boot/rows/SheetAssetFiles.h"
#include "game/boot/rows/SkillRows.h"
#include "game/boot/rows/StageRows.h"
#include "game/boot/sheets/Config.h"
#include "game/boot/sheets/LocalizationRows.h"
#include "game/boot/sheets/RSDConverterStagehostAOT.h"
#include "tests/game/boot/rows/SheetTestSupport.h"

namespace {

using namespace Framework;
using Data::RSDAsset;

// GoogleTest builds a new fixture object for each test, so the whole data folder is read again
// each time and no test sees sheets or problems left by another.
class BuiltinDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The capture has to start before the first asset is read, so that messages from both
        // reading and Init are recorded. It ends with SetUp, which is why the entries worth
        // keeping are copied into problems.
        Host::LogCapture log;
        for (auto& asset : ReadSheetAssets(RowsTest::SheetsDir())) {
            // A failed ASSERT leaves SetUp at once, and GoogleTest then skips the test body, so no
            // test runs on a half-filled map.
            ASSERT_TRUE(asset.Init(RowsTest::MakeSerializer())) << asset.SheetName;
            // Naming the asset and moving it in one call works because the map's pair copies the
            // key first and only then moves the value. A second asset with the same SheetName
            // would not replace the first.
            assets.emplace(asset.SheetName, std::move(asset));
        }
        // Problems are stored as text instead of failing here, so only the test about warnings
        // reports them and the other tests still run on the loaded data.
        for (const auto& e : log.entries())
            if (e.level >= Host::LogLevel::Warning) problems.push_back(std::string(Host::ToString(e.level)) + ": " + e.text);
    }
    // The at call throws for a sheet that was not loaded, so a missing sheet fails the test
    // instead of giving an empty one.
    const RSDAsset& Sheet(const std::string& name) { return assets.at(name); }

    std::map<std::string, RSDAsset> assets;
    std::vector<std::string> problems;
};

TEST_F(BuiltinDataTest, EverySheetLoadsWithoutAWarning) {
    // Sheets are loaded from whatever the folder holds, so a file that is absent causes no warning
    // of its own. This list is what notices it.
    for (const char* name : {"Core", "Monster", "Adventure", "Raid", "Tower", "Xmas", "Localize"})
        EXPECT_TRUE(assets.contains(name)) << name;
    // One failure is added per message, so a single run shows the full list.
    for (const auto& p : problems) ADD_FAILURE() << p;
    // Every described tab holds rows: an empty tab is a typo in the tab name.
    for (const auto& [name, asset] : assets)
        for (const auto& desc : asset.SheetDescriptions())
            EXPECT_FALSE(desc.FieldNames().empty()) << name << " tab " << desc.SheetName() << " has no rows";
}

// The typed keys of the tuning constants, read in start-up order from Core, then Raid, then Xmas.
TEST_F(BuiltinDataTest, ConfigHasEveryKeyOnceWithAValueOfItsType) {
    // Maps each key to its raw text. When emplace meets a key again, second is false and the first
    // value stays, so a key repeated within a sheet or across the three is reported by name.
    std::map<std::string, std::string> config;
    for (const char* sheet : {"Core", "Raid", "Xmas"})
        for (const auto& row : Sheet(sheet).GetSheet<Data::GeneralConfig>())
            EXPECT_TRUE(config.emplace(row->ConfigName, row->ConfigValue).second) << "repeated key " << row->ConfigName;

    // Accepts one optional sign followed by digits only: "-12" passes, while "1.5", a lone "-" and
    // an empty cell fail. The size of the number is not checked.
    auto isInt = [](const std::string& v) {
        auto t = Data::RSDConverterStagehostAOT::Trim(v);
        if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
        return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // The character check alone would let through text such as "-+". The value must therefore also
    // parse to something other than 0, unless the text is only zeros and points, as in "0.00".
    auto isFloat = [](const std::string& v) {
        return !v.empty() && v.find_first_not_of("0123456789.-+eE") == std::string::npos &&
               (Data::RSDConverterStagehostAOT::ParseReal<float>(v) != 0.f || v.find_first_not_of("0.") == std::string::npos);
    };
    // The first dash must have text on both sides. In "3-5" it stands at 1 and 2 is less than the
    // size 3, so it passes; "-5" and "3-" fail.
    auto isSockRange = [](const std::string& v) {  // "min-max"
        const auto dash = v.find('-');
        return dash != std::string::npos && dash > 0 && dash + 1 < v.size();
    };
    // The letter picks the check below: i for a whole number, f for a real one, s for a range.
    // Keys must match the ConfigName text exactly, "StaringBagCapacity" included.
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
        if (it == config.end()) {
            ADD_FAILURE() << "missing key " << key;
            // The end iterator must not be read, and going on to the next key lists every missing
            // one in a single run.
            continue;
        }
        const bool ok = type == 'i' ? isInt(it->second) : type == 'f' ? isFloat(it->second) : isSockRange(it->second);
        EXPECT_TRUE(ok) << key << " = '" << it->second << "'";
    }
    // The game's own Config builds from these rows.
    Data::Config::Reset();
    // Config keeps its values in static members, which outlive this fixture, hence the Reset on
    // both sides. EXPECT rather than ASSERT lets the test go on after a throw here.
    EXPECT_NO_THROW(Data::Config::FromAssets(Sheet("Core"), Sheet("Raid"), Sheet("Xmas"), [] { return 1; }));
    // Indexing the map gives an empty string for a missing key, and std::stoi throws on that. The
    // loop above has by then already reported the key by name.
    EXPECT_EQ(Data::Config::StartingEquipmentBagCapacity, std::stoi(config["StaringBagCapacity"]));
    EXPECT_EQ(Data::Config::MaxRaidMonster, std::stoi(config["MaxRaidMonster"]));
    Data::Config::Reset();
    // Capacities agree with the bag expansion: whole expansions fit between start and maximum.
    const int start = std::stoi(config["StaringBagCapacity"]), max = std::stoi(config["MaximumBagCapacity"]);
    const int step = std::stoi(config["ExpandBagValue"]);
    EXPECT_GT(step, 0);
    // For example, a start of 40, a maximum of 100 and a step of 20 leave 60 % 20 = 0 and pass; a
    // step of 25 would leave 10 and fail.
    EXPECT_EQ((max - start) % step, 0);
}

// The content a new player meets: every reference between tables resolves.
TEST_F(BuiltinDataTest, TablesReferToRowsThatExist) {
    const auto& core = Sheet("Core");
    // The ids are collected first, so the checks further down are plain lookups that do not depend
    // on the order of rows or tabs.
    std::set<std::string> monsters, keys, sets, costumes, boosters, pets;
    for (const auto& m : core.GetSheet<MonsterData>("Monster")) monsters.insert(m->Id);
    // Keys from all tabs go into one set, so a text may stand in any tab. Binding the loop to the
    // tabs member keeps a returned temporary alive until the loop ends.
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
        if (s->MapId == -1 && s->StageId == 0 && s->Difficulty == Difficulty::Normal) tutorial = true;
        // Only map 0 is counted. A set ignores repeated stage ids, so a duplicated row cannot make
        // up for a missing stage in the count of 12.
        if (s->MapId == 0) stages[s->Difficulty].insert(s->StageId);
        EXPECT_GE(s->NumberOfWaves(), 1) << s->Id;
        for (const auto& id : s->MonsterIds) EXPECT_TRUE(monsters.contains(id)) << s->Id << " " << id;
        // An empty BossId is accepted, so only a stage that names a boss is checked.
        if (!s->BossId.empty()) {
            EXPECT_TRUE(monsters.contains(s->BossId)) << s->Id;
        }
        // Two sums must agree. Turns whose x values are 3 and 2 spawn 5, so the wave's list must
        // also add up to 5; if a second and last wave lists 7, TotalMonsterNumber must be 12.
        int total = 0;
        // Waves are numbered from 1, and the last one is included.
        for (int w = 1; w <= s->NumberOfWaves(); ++w) {
            int spawned = 0, listed = 0;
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
    // Indexing creates an empty set for a difficulty without rows, which then fails as 0 against
    // 12.
    for (auto d : {Difficulty::Normal, Difficulty::Hard, Difficulty::Expert, Difficulty::Master})
        EXPECT_EQ(stages[d].size(), 12u) << static_cast<int>(d);

    // New-generation maps have their spawn tabs; spawned monsters have level tables.
    const auto& monsterSheet = Sheet("Monster");
    // The names chain through tabs: a map's MapName is the tab holding its spawns, and each
    // spawn's EnemyId is a tab of the Monster sheet that needs at least one row.
    for (const auto& map : Sheet("Adventure").GetSheet<NewData::AdventureMapData>())
        for (const auto& spawn : Sheet("Adventure").GetSheet<NewData::MonsterMapData>(map->MapName))
            EXPECT_FALSE(monsterSheet.GetSheet<NewData::NewMonsterData>(spawn->EnemyId).empty()) << spawn->EnemyId;
    // SpawnMapData names another tab of the same Raid sheet.
    for (const auto& level : Sheet("Raid").GetSheet<RaidModeData>())
        EXPECT_FALSE(Sheet("Raid").GetSheet<RaidMonsterData>(level->SpawnMapData).empty()) << level->RaidId;

    // The starting weapon's base exists at item level 1, and pets have their base row.
    bool greatSword = false, petBase = false;
    for (const auto& b : core.GetSheet<BaseEquipmentData>()) {
        // Since |= never clears a flag, one matching row anywhere in the table is enough.
        greatSword |= b->ItemType == ItemType::GreatSword && b->HasTag("All") && b->ItemLevel.x == 1;
        petBase |= b->Id == "Pet" && b->ItemType == ItemType::Pet;
    }
    EXPECT_TRUE(greatSword);
    EXPECT_TRUE(petBase);

    // Loot that names rows by id names existing rows.
    auto checkLoot = [&](const Data::LootParams& loot, const std::string& where) {
        using Data::LootType;
        // Stays null for loot types other than these three, and their parameters are then not
        // checked.
        const std::set<std::string>* known = loot.LootType == LootType::Costume ? &costumes
                                             : loot.LootType == LootType::Pet   ? &pets
                                             : loot.LootType == LootType::Booster ? &boosters
                                                                                  : nullptr;
        // Booster loot carries its id in the second parameter, the other two types in the first.
        const std::size_t idAt = loot.LootType == LootType::Booster ? 1 : 0;
        if (known) {
            // The size is tested first, so loot with too few parameters fails instead of being
            // read past its end.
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
    // The comma operator keeps both checks in the one loop statement, and each reports on its own.
    for (const auto& s : core.GetSheet<SkillModel>()) hasKey(s->NameKey, s->Id), hasKey(s->DescKey, s->Id);
    for (const auto& s : core.GetSheet<ChargeSkillModel>()) hasKey(s->NameKey, s->Id), hasKey(s->DescKey, s->Id);
    for (const auto& m : core.GetSheet<WeaponMasteryModel>()) hasKey(m->NameKey, m->Id);
    for (const auto& m : core.GetSheet<MaterialData>()) hasKey(m->NameKey, m->Id), hasKey(m->DescKey, m->Id);
    for (const auto& r : core.GetSheet<RuneData>()) hasKey(r->NameKey, r->Id);
    // QuestName and Description are looked up as localization keys, not as display text. The same
    // goes for PrefixName, SuffixName, BaseName and TypeName below.
    for (const auto& q : core.GetSheet<DailyQuestData>()) hasKey(q->QuestName, q->Id), hasKey(q->Description, q->Id);
    for (const auto& a : core.GetSheet<AchievementSeriesData>()) hasKey(a->SeriesNameKey, a->Id);
    for (const auto& o : core.GetSheet<ShopItemData>()) hasKey(o->NameKey, o->Id);
    for (const auto& s : core.GetSheet<EquipmentSetData>()) hasKey(s->PrefixName, s->Id), hasKey(s->SuffixName, s->Id);
    for (const auto& b : core.GetSheet<BaseEquipmentData>()) hasKey(b->BaseName, b->Id), hasKey(b->TypeName, b->Id);
}

}  // namespace
