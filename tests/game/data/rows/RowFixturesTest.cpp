// One row per row class, read through the real reader: every column reaches its member with its
// type, and the derived values hold. One table serves all classes.

#include <gtest/gtest.h>

#include <functional>

#include "game/data/rows/CostumeRows.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/rows/MonsterRows.h"
#include "game/data/rows/PetRows.h"
#include "game/data/rows/SkillRows.h"
#include "game/data/rows/StageRows.h"
#include "game/data/sheets/SheetErrors.h"
#include "game/data/tables/Config.h"
#include "tests/game/data/rows/SheetTestSupport.h"

namespace {

using namespace Framework;
using Data::LootParams;
using Data::LootType;
using Data::RSDAsset;

// One entry of the table: a row class, a sheet row for it and the checks on the loaded result. A
// class may have several entries, one for each reading path worth covering, such as TierData with
// a plain, a padded, a signed and an unreadable id.
struct Case {
    // Class name without its "Framework." prefix, which the test loop adds. A nested namespace is
    // written with a dot, so "NewData.TowerMapData" becomes "Framework.NewData.TowerMapData", the
    // name by which the sheet description refers to NewData::TowerMapData.
    const char* cls;
    const char* row;  // one JSON row object
    // Runs after the asset has loaded. It gets the whole asset instead of the row, so that a check
    // can also look the row up by its key. It returns void, which lets a lambda use ASSERT macros;
    // a failed one leaves that lambda and the loop goes on with the next entry.
    std::function<void(const RSDAsset&)> check;
};

// Fetches the single row of tab "T" as T. The caller names the type, and it has to be the class
// given in the entry's cls, because the tab was loaded as that class.
template <class T>
std::shared_ptr<T> Only(const RSDAsset& a) {
    // EXPECT is used because fatal gtest assertions work only in functions returning void. The
    // test therefore runs on after a wrong count, and the next line has to cope with an empty
    // sheet.
    auto rows = a.GetSheet<T>("T");
    EXPECT_EQ(rows.size(), 1u);
    // With no row, a default-constructed T is returned, so callers can dereference the result
    // without a null check; the size check above has already marked the test as failed. With two
    // or more rows the first is returned, again after a failure.
    return rows.empty() ? std::make_shared<T>() : rows.front();
}

// The table behind the first test, built once on the first call. A new row class needs an entry
// here and a Columns line in the binding test below. Short entries hold derived values too:
// SocketData with sockets 0,1,2,3 and weights 5,3,0,0 has a MaxSocket of 1, but 3 with weights
// 5,3,2,1. CostumeAffixData takes BaseValue from the fourth parameter, 20 in "Stat,Hp,Flat,20,20",
// and gives 0 when the list is too short to have one.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"BaseEquipmentData",
         R"j({"Id":"GS_1","ItemType":"greatsword","Slot":"Weapon","BaseStatName":"Damage","ModType":"Flat","ItemLevel":"(1;35)","BaseStat":"(8;12)","Formula":"baseVal*(1+tier*0.1)","BaseName":"B","TypeName":"GreatSword","PriceMul":"2","Multiply":"(0.9;1.1)","RequireCharacterLevel":"3","MinEnhanceBase":"1.5","Tags":"All, Weapon,All"})j",
         [](const RSDAsset& a) {
             auto r = Only<BaseEquipmentData>(a);
             // The cell says "greatsword" in lower case and still gives GreatSword, so the case of
             // an enum name does not matter here. Tags differ: see the HasTag checks below.
             EXPECT_EQ(r->ItemType, ItemType::GreatSword);
             EXPECT_EQ(r->Slot, SlotType::Weapon);
             EXPECT_EQ(r->ModType, StatModType::Flat);
             // Pairs are written in parentheses with a semicolon, "(1;35)". That leaves the comma
             // free to separate entries in the list columns.
             EXPECT_EQ(r->ItemLevel, (Host::Vector2Int{1, 35}));
             EXPECT_EQ(r->BaseStat, (Host::Vector2{8, 12}));
             // The formula "baseVal*(1+tier*0.1)" with a base value of 10 and tier 3 gives 10 * (1
             // + 0.3) = 13. The argument order is base value first, then tier.
             EXPECT_FLOAT_EQ(r->Formula.Calculate(10, 3), 13.f);
             EXPECT_EQ(r->Multiply, (Host::Vector2{0.9f, 1.1f}));
             EXPECT_EQ(r->RequireCharacterLevel, 3);
             EXPECT_FLOAT_EQ(r->MinEnhanceBase, 1.5f);
             // "All, Weapon,All" gives three tags: a duplicate is kept, not merged. Code that
             // counts tags must not take the size for the number of distinct ones.
             EXPECT_EQ(r->Tags().size(), 3u);
             // The cell has a blank before "Weapon", so this also shows that list entries are
             // trimmed. Without trimming, the tag would be " Weapon" and the lookup would miss it.
             EXPECT_TRUE(r->HasTag("Weapon"));
             EXPECT_FALSE(r->HasTag("weapon"));
             // HasTags asks for all of the given tags, not for one of them: "All" and "Weapon" are
             // both on the row, while the next check fails on "Armor" although "All" matches.
             EXPECT_TRUE(r->HasTags(std::vector<std::string>{"All", "Weapon"}));
             EXPECT_FALSE(r->HasTags(std::vector<std::string>{"All", "Armor"}));
         }},
        {"BaseEquipmentData", R"j({"Id":"NoTags"})j",
         [](const RSDAsset& a) {
             // This row has an Id and nothing else. Columns absent from the JSON are no error;
             // their members keep the defaults checked here.
             auto r = Only<BaseEquipmentData>(a);
             EXPECT_FALSE(r->HasTag("All"));
             // An empty list of wanted tags is met by a row that has no tags: nothing is asked
             // for, so nothing is lacking.
             EXPECT_TRUE(r->HasTags(std::vector<std::string>{}));
             // The default base stat is (1, 1) and not (0, 0), so a row without the column still
             // has a non-zero range to work with.
             EXPECT_EQ(r->BaseStat, (Host::Vector2{1, 1}));
             EXPECT_TRUE(r->Formula.Empty());
             // NullValue is a stand-alone row that needs no sheet; an empty Id is what tells it
             // apart from a row like this one.
             EXPECT_TRUE(BaseEquipmentData::NullValue().Id.empty());
         }},
        {"AffixData",
         R"j({"Id":"PA","Spawnable":"TRUE","StartItemLvl":"10","EndItemLvl":"0","Rarities":"Magic,Rare","ItemTags":"Weapon","Params":"Stat, Damage,Flat,2,5","ValueFormat":"+{0}","AffixGroupId":"g"})j",
         [](const RSDAsset& a) {
             auto r = Only<AffixData>(a);
             // The cell is written "TRUE". Other rows in this table use "true", and both spellings
             // read as true.
             EXPECT_TRUE(r->Spawnable);
             // A comma list of enum names becomes a vector of enum values in the order of the
             // cell, so "Magic,Rare" does not turn into flags.
             EXPECT_EQ(r->Rarities, (std::vector<ItemRarity>{ItemRarity::Magic, ItemRarity::Rare}));
             // The affix type has no column of its own: it is the first entry of Params, here
             // "Stat" out of "Stat, Damage,Flat,2,5". Reordering the parameters of a row would
             // change its type.
             EXPECT_EQ(r->AffixType(), "Stat");
             EXPECT_EQ(r->Params.size(), 5u);
             EXPECT_EQ(r->AffixGroupId, "g");
             // The tier line is built by ToString and is not a column. The check looks for a piece
             // of the text only, so other lines can change without breaking it, but the markup,
             // the spacing and the line end of this one are fixed.
             EXPECT_NE(r->ToString().find("<b>Tier:    </b>T10\n"), std::string::npos);
         }},
        {"RarityData",
         R"j({"Id":"Rare","SpawnTier":"2","BaseAffixNumber":"(1;1)","PrimaryAffixNumber":"(2;3)","SecondaryAffixNumber":"(1;2)","BaseStatMul":"(1.1;1.2)","PriceMul":"2","MaxEnhanceLevel":"15","EnhanceBonusPercentage":"0.07","EnhancePriceMul":"1.5","LevelRequirement":"5","Tier":"2"})j",
         [](const RSDAsset& a) {
             auto r = Only<RarityData>(a);
             // "(2;3)" is read as whole numbers into a Vector2Int, while BaseStatMul in the same
             // row has the same notation with fractions, "(1.1;1.2)". The member's type decides
             // how a pair is read.
             EXPECT_EQ(r->PrimaryAffixNumber, (Host::Vector2Int{2, 3}));
             EXPECT_EQ(r->MaxEnhanceLevel, 15);
             EXPECT_FLOAT_EQ(r->EnhancePriceMul, 1.5f);
             // The whole text is compared. Just Id and SpawnTier appear, although the row fills
             // many more columns, so adding a column to ToString means changing this line too.
             EXPECT_EQ(r->ToString(), "<b>--- Rarity Data ---</b>\n<b>Id:</b> Rare\n<b>SpawnTier:</b> 2\n");
         }},
        {"SocketData", R"j({"Id":"S","Slot":"Helm","SocketNumbers":"0,1,2,3","Weights":"5,3,0,0"})j",
         [](const RSDAsset& a) { EXPECT_EQ(Only<SocketData>(a)->MaxSocket(), 1); }},
        {"SocketData", R"j({"Id":"S","Slot":"Ring","SocketNumbers":"0,1,2,3","Weights":"5,3,2,1"})j",
         [](const RSDAsset& a) { EXPECT_EQ(Only<SocketData>(a)->MaxSocket(), 3); }},
        {"TierData",
         R"j({"Id":"3","Weapon":"20","Helm":"21","Chest":"22","Gloves":"23","Boots":"24","Ring":"25","Amulet":"26","Costume":"27","LevelMin":"21","LevelMax":"30","EnhanceMul":"0.05"})j",
         [](const RSDAsset& a) {
             auto r = Only<TierData>(a);
             // The row has no TierId cell. The number comes from the Id cell, "3" giving 3. The
             // entry after this one has both, Id 4 and TierId 9, and there the explicit TierId
             // wins.
             EXPECT_EQ(r->TierId, 3);
             // Id is a method here, unlike the Id members of most row classes, and gives the id as
             // text.
             EXPECT_EQ(r->Id(), "3");
             EXPECT_EQ(r->Amulet, 26);
             EXPECT_EQ(r->Costume, 27);
             // Comparing shared pointers checks for the same object: the lookup by key and the
             // sheet's row list must share one row, not hold two equal ones.
             EXPECT_EQ(a.GetFromSheet<TierData>("T", "3"), r);
         }},
        {"TierData", R"j({"Id":"4","TierId":"9"})j", [](const RSDAsset& a) { EXPECT_EQ(Only<TierData>(a)->TierId, 9); }},
        // the id cell reads whole numbers like every int cell: blanks around and a '+' are fine
        {"TierData", R"j({"Id":" 5 "})j",
         [](const RSDAsset& a) {
             EXPECT_EQ(Only<TierData>(a)->TierId, 5);
             // The row is found under the text of the cell as written, blanks included, although
             // its TierId is the plain number 5.
             EXPECT_EQ(a.GetFromSheet<TierData>("T", " 5 "), Only<TierData>(a));
         }},
        {"TierData", R"j({"Id":"+6"})j", [](const RSDAsset& a) { EXPECT_EQ(Only<TierData>(a)->TierId, 6); }},
        {"TierData", R"j({"Id":"four","LevelMax":"40"})j",  // not a number: logged, keyed by position
         [](const RSDAsset& a) {
             auto r = Only<TierData>(a);
             // An unreadable id does not cost the row its other cells: LevelMax is still loaded.
             EXPECT_EQ(r->LevelMax, 40);
             EXPECT_EQ(r->TierId, 0);
             // The row stands first in its tab, so its position is 0 and it is found under the key
             // "0". A row with a real id of 0 in the same tab would want that key as well.
             EXPECT_EQ(a.GetFromSheet<TierData>("T", "0"), r);
         }},
        {"EquipmentSetData",
         R"j({"Id":"Set5","Spawnable":"true","GraphicSetId":"Set5","Tags":"Starter","SpawnTier":"1","PrefixName":"P","SuffixName":"S","FullName":"F"})j",
         [](const RSDAsset& a) {
             auto r = Only<EquipmentSetData>(a);
             EXPECT_TRUE(r->Spawnable);
             // A cell without a comma is a list of one entry.
             EXPECT_EQ(r->Tags, std::vector<std::string>{"Starter"});
             EXPECT_EQ(r->FullName, "F");
         }},
        {"SetBonusData", R"j({"Id":"B","Spawnable":"true","SetId":"Set1","PieceNumber":"2","Params":"Stat,Hp,Flat,5,5"})j",
         [](const RSDAsset& a) { EXPECT_EQ(Only<SetBonusData>(a)->PieceNumber, 2); }},
        {"SetDistributionData", R"j({"Id":"D","StartItemLevel":"1","EndItemLevel":"30","SetTags":"Forest,Starter"})j",
         [](const RSDAsset& a) { EXPECT_EQ(Only<SetDistributionData>(a)->SetTags.size(), 2u); }},
        {"RuneData",
         R"j({"Id":"R","Name":"Power Rune","Tags":"Rune","Type":"power","Level":"2","Capacity":"999","WeaponAffix":"Stat,Damage,Flat,6,6","ArmorAffix":"Stat,Hp,Flat,24,24","AccessoryAffix":"Stat,Damage,PercentAdd,0.02,0.02","Color":"#FF0000","NameKey":"N","DescKey":"D"})j",
         [](const RSDAsset& a) {
             auto r = Only<RuneData>(a);
             // The cell is "power", again matched to the enum name regardless of case.
             EXPECT_EQ(r->Type, RuneType::Power);
             // Affix parameters stay text until they are used. In "Stat,Hp,Flat,24,24" the indexes
             // 0 to 2 hold the type, the stat and the modifier kind, so the two values start at
             // index 3.
             EXPECT_EQ(r->ArmorAffix[3], "24");
             // A colour is read from "#RRGGBB" and its channels run from 0 to 1, not to 255: FF
             // becomes 1 and 00 becomes 0.
             EXPECT_FLOAT_EQ(r->Color.r, 1.f);
             EXPECT_FLOAT_EQ(r->Color.g, 0.f);
         }},
        {"MaterialData",
         R"j({"Id":"M","Spawnable":"true","MaterialType":"HQ_Ore_Weapon","Rarity":"ExtremelyRare","SellPrice":"40.5","Tags":"HQOre","Capacity":"9999","NameKey":"N","DescKey":"D"})j",
         [](const RSDAsset& a) {
             auto r = Only<MaterialData>(a);
             // The underscores belong to the enum name. The cell has to spell the name out in
             // full, as the Id and the display keys play no part in choosing the material type.
             EXPECT_EQ(r->MaterialType, MaterialType::HQ_Ore_Weapon);
             EXPECT_EQ(r->Rarity, MaterialRarity::ExtremelyRare);
             EXPECT_FLOAT_EQ(r->SellPrice, 40.5f);
         }},
        {"LootTableData",
         R"j({"Id":"L","Spawnable":"true","MonsterTags":"Monster","MonsterLevel":"(1;20)","RollType":"OneOf","Weights":"0.5,0.25","LootParams":"(Currency;Gold;100),(Item;1;5;Rare;All)"})j",
         [](const RSDAsset& a) {
             auto r = Only<LootTableData>(a);
             EXPECT_EQ(r->RollType, LootRollType::OneOf);
             // ASSERT and not EXPECT, because the next check indexes element 1 and reading past
             // the end of a vector is undefined behaviour.
             ASSERT_EQ(r->LootParams.size(), 2u);
             // Each group in parentheses is one loot entry. Its first part selects the LootType
             // and the rest are kept as text, so "(Item;1;5;Rare;All)" gives Item with the four
             // parameters 1, 5, Rare and All.
             EXPECT_EQ(r->LootParams[1], LootParams(LootType::Item, "1", "5", "Rare", "All"));
             // The enum is printed by name, the same "OneOf" that the cell holds, not as a number.
             EXPECT_NE(r->ToString().find("<b>RollType:</b> OneOf\n"), std::string::npos);
         }},
        {"BoosterData",
         R"j({"Id":"Gold","Tags":"Booster","NameKey":"N","DescKey":"D","IconName":"i","AffixParams":"Stat,GoldFindMul,PercentAdd,0.5,0.5","Capacity":"99"})j",
         [](const RSDAsset& a) { EXPECT_EQ(Only<BoosterData>(a)->AffixParams[1], "GoldFindMul"); }},
        {"ChestGameplayData",
         R"j({"Id":"-2","Rarity":"Magic","Weight":"0","MonsterStatMul":"1.2","RollType":"Any","LootWeights":"1,0.5","LootParams":"(Currency;Gold;200),(Material;1;Orb)"})j",
         [](const RSDAsset& a) {
             auto r = Only<ChestGameplayData>(a);
             // No column marks a base chest; the answer is worked out from the row, here one with
             // the Id "-2". Changing the ids in the sheet can therefore change how a chest is
             // treated.
             EXPECT_TRUE(r->IsBaseChest());
             EXPECT_FLOAT_EQ(r->MonsterStatMul, 1.2f);
             // The row pairs two weights, 1 and 0.5, with two loot groups. The lists are separate
             // columns, so they have to be kept at the same length by whoever edits the sheet.
             EXPECT_EQ(r->LootWeights.size(), 2u);
         }},
        {"UpgradeRarityCostData", R"j({"Id":"U","Rarity":"Rare","LevelMin":"1","LevelMax":"30","Cost":"6"})j",
         [](const RSDAsset& a) { EXPECT_EQ(Only<UpgradeRarityCostData>(a)->Cost, 6); }},
        {"BlackSmithLegendSetting",
         R"j({"EnhanceLevel":"3","BaseStatMul":"0.08","EnhanceGoldCost":"3000","MaterialCost":"Material;5;HQ_Ore_Weapon","SuccessRate":"0.86"})j",
         [](const RSDAsset& a) {
             auto r = Only<BlackSmithLegendSetting>(a);
             // A single loot entry is written without parentheses: "Material;5;HQ_Ore_Weapon" is
             // one LootParams, with "5" and "HQ_Ore_Weapon" as its parameters.
             EXPECT_EQ(r->MaterialCost, LootParams(LootType::Material, "5", "HQ_Ore_Weapon"));
             // This class binds no Id column, so there is no cell to take a key from, and
             // EnhanceLevel 3 does not serve as one. Moving a row within the tab changes its key.
             EXPECT_EQ(a.GetFromSheet<BlackSmithLegendSetting>("T", "0"), r);  // keyed by position
         }},
        {"CostumeData",
         R"j({"Id":"C","SetId":"Set6","ValuePoint":"10","Rarity":"Rare","Slot":"CostumeHelm","ItemType":"Helm","SkinPath":"Set6/Head","TierRatio":"6, 3,1","CharacterType":"Warrior, Witch"})j",
         [](const RSDAsset& a) {
             auto r = Only<CostumeData>(a);
             EXPECT_EQ(r->Slot, SlotType::CostumeHelm);
             // "6, 3,1" shows that number lists accept blanks after the comma. The order of the
             // cell is kept, as the entries are told apart by their position.
             EXPECT_EQ(r->TierRatio, (Data::List<int>{6, 3, 1}));
             // CharacterType is a set of flags. The names in "Warrior, Witch" are combined with a
             // bitwise or into one value, where the Rarities list of AffixData gives a vector.
             EXPECT_EQ(r->CharacterType, CharacterType::Warrior | CharacterType::Witch);
         }},
        {"CostumeAffixData", R"j({"Id":"CA","ItemType":"Helm","Params":"Stat,Hp,Flat,20,20","GainPerLevel":"4","ValueFormat":"+{0}"})j",
         [](const RSDAsset& a) { EXPECT_FLOAT_EQ(Only<CostumeAffixData>(a)->BaseValue(), 20.f); }},
        {"CostumeAffixData", R"j({"Id":"Short","Params":"Stat,Hp"})j",
         [](const RSDAsset& a) { EXPECT_FLOAT_EQ(Only<CostumeAffixData>(a)->BaseValue(), 0.f); }},
        {"CostumeSystemSetting", R"j({"TypeId":"CostumeLevelRequirement","ListIntValue":"10, 5, 3","StringValue":"Rare"})j",
         [](const RSDAsset& a) { EXPECT_EQ(Only<CostumeSystemSetting>(a)->ListIntValue, (Data::List<int>{10, 5, 3})); }},
        {"CraftingRecipeData",
         R"j({"Id":"R","TypeId":"Weapon","Active":"true","ItemType":"Orb","TagKey":"Orb","NameKey":"Set2","Rarity":"Magic","CraftLvl":"1","MinuteProdTime":"5","ActionCost":"2","ExpBonus":"20","GoldPrice":"500","ItemLevel":"10","MaterialsCost":"(Material;5;Ore_Weapon)","Output":"Item;1;10;Magic;Orb"})j",
         [](const RSDAsset& a) {
             auto r = Only<CraftingRecipeData>(a);
             EXPECT_EQ(r->ItemType, ItemType::Orb);
             EXPECT_EQ(r->MaterialsCost.size(), 1u);
             // Output is a single entry without parentheses, while MaterialsCost is a list and so
             // wraps even its one entry in them.
             EXPECT_EQ(r->Output.LootType, LootType::Item);
             // The cached cost is no column. Loading leaves it unset, so code can tell "not worked
             // out yet" from a cost that is empty.
             EXPECT_FALSE(r->CachedMaterialCost.has_value());
             // Booleans are printed as "True" although the cell says "true". TagKey, ItemLevel,
             // MaterialsCost and Output are left out of the text, which is compared as a whole.
             EXPECT_EQ(r->ToString(),
                       "Id: R, TypeId: Weapon, Active: True, ItemType: Orb, NameKey: Set2, Rarity: Magic, CraftLvl: 1, "
                       "MinuteProdTime: 5, ActionCost: 2, ExpBonus: 20, GoldPrice: 500");
         }},
        {"CraftingSettingData", R"j({"TypeId":"JobExp","IntValue1":"2","IntValue2":"120","StringValue":""})j",
         [](const RSDAsset& a) {
             // An empty string is printed as nothing, so the text ends with a blank after the last
             // colon. Trimming the expected literal would break the check.
             EXPECT_EQ(Only<CraftingSettingData>(a)->ToString(), "TypeId: JobExp, IntValue1: 2, IntValue2: 120, StringValue: ");
         }},
        {"MonsterData",
         R"j({"Id":"m","PrefabPath":"p","NameKey":"n","Tags":"M0,MiniElite","iHp":"1.1","iDamage":"0.9","iArmor":"1","Hp":"100","Damage":"10","Armor":"2","Speed":"2","CriticalChance":"0.1","CriticalMul":"1.5","Evasion":"0.05"})j",
         [](const RSDAsset& a) {
             auto r = Only<MonsterData>(a);
             EXPECT_TRUE(r->HasTag("MiniElite"));
             // Level 1 is the base: the growth factor is applied once for each level above it, so
             // here not at all.
             EXPECT_FLOAT_EQ(r->HpAt(1), 100.f);
             // Growth compounds: iHp 1.1 over the two steps from level 1 to 3 gives 100 * 1.1 *
             // 1.1 = 121, where adding 10 per level would give 120. The tolerance is there because
             // 1.1 has no exact float value.
             EXPECT_NEAR(r->HpAt(3), 121.f, 1e-3);
             // iDamage is 0.9. Applied as it stands over four steps it would cut 10 down to about
             // 6.56, but the damage stays at 10.
             EXPECT_FLOAT_EQ(r->DamageAt(5), 10.f);  // growth below 1 never lowers
             EXPECT_FLOAT_EQ(r->Evasion, 0.05f);
         }},
        {"MonsterAffixData", R"j({"Id":"A","Spawnable":"true","StartLvl":"1","EndLvl":"9","MonsterRarity":"Rare","Params":"Stat,Hp,PercentAdd,1,1"})j",
         [](const RSDAsset& a) {
             auto r = Only<MonsterAffixData>(a);
             // The row has no MonsterTags, and an affix without tags puts no condition on the
             // monster's tags, so "Anything" is accepted.
             EXPECT_TRUE(r->AppliesTo(MonsterRarity::Rare, std::vector<std::string>{"Anything"}));
             // The rarity still has to match. A Rare affix is refused for a Magic monster even
             // though the tags raise no objection.
             EXPECT_FALSE(r->AppliesTo(MonsterRarity::Magic, std::vector<std::string>{}));
         }},
        {"MonsterExpData", R"j({"Id":"E","PlayerExp":"8.5","MasteryExp":"5"})j",
         [](const RSDAsset& a) {
             EXPECT_FLOAT_EQ(Only<MonsterExpData>(a)->PlayerExp, 8.5f);
             // NullInstance is the row to fall back on when there is none: its experience is 0, so
             // it can be added to a total without a special case.
             EXPECT_FLOAT_EQ(MonsterExpData::NullInstance().MasteryExp, 0.f);
         }},
        {"AIBehaviorData", R"j({"Id":"B","ItemType":"Bow","BehaviorType":"Ultimate","SkillId":"5","BehaviorPath":"p","CounterBehaviorPath":"c"})j",
         [](const RSDAsset& a) {
             auto r = Only<AIBehaviorData>(a);
             EXPECT_EQ(r->BehaviorType, BehaviorType::Ultimate);
             EXPECT_EQ(r->SkillId, 5);
         }},
        {"NewData.MonsterPrefabData", R"j({"Id":"m1","Prefab":"n","Prefab_MiniElite":"w","Prefab_Elite":"e"})j",
         [](const RSDAsset& a) {
             auto r = Only<NewData::MonsterPrefabData>(a);
             // The argument picks the prefab column: 2 gives Prefab_Elite and 1 gives
             // Prefab_MiniElite.
             EXPECT_EQ(r->PrefabFor(2), "e");
             EXPECT_EQ(r->PrefabFor(1), "w");
             // A value without a column of its own, such as 5, falls back to the plain Prefab
             // instead of failing or giving an empty path.
             EXPECT_EQ(r->PrefabFor(5), "n");
         }},
        {"NewData.NewMonsterData",
         R"j({"Level":"4","ATK":"1","DEF":"2","HP":"3","CritChance":"4","CritDamage":"5","ATKSpeed":"6","MoveSpeed":"7"})j",
         [](const RSDAsset& a) {
             auto r = Only<NewData::NewMonsterData>(a);
             EXPECT_EQ(r->Level, 4);
             // The seven stats hold 1 to 7, which add up to 28. One sum covers them all: a stat
             // that stayed at 0 would bring the total below 28.
             EXPECT_FLOAT_EQ(r->ATK + r->DEF + r->HP + r->CritChance + r->CritDamage + r->ATKSpeed + r->MoveSpeed, 28.f);
         }},
        {"NewData.EliteSettingData", R"j({"IDElite":"2","HP":"6"})j",
         [](const RSDAsset& a) { EXPECT_FLOAT_EQ(Only<NewData::EliteSettingData>(a)->HP, 6.f); }},
        {"NewData.DifficultyModifierData", R"j({"DifficultyId":"0","ATK":"1.5"})j",
         [](const RSDAsset& a) { EXPECT_EQ(Only<NewData::DifficultyModifierData>(a)->DifficultyId, "0"); }},
        {"NewData.MonsterMapData", R"j({"SpawnPoint":"1","Wave":"2","Turn":"3","EnemyId":"m1_boss","EliteId":"5","Level":"7"})j",
         [](const RSDAsset& a) {
             auto r = Only<NewData::MonsterMapData>(a);
             // None of the bound columns is a boss flag. The answer is derived from the row, whose
             // EnemyId is "m1_boss", so the naming of ids in the sheet matters to the code.
             EXPECT_TRUE(r->IsBoss());
             EXPECT_EQ(r->EliteId, 5);
         }},
        {"AdventureLevelData",
         R"j({"Id":"S","Difficulty":"hard","MapId":"0","StageId":"4","MonsterLevel":"20","Stamina":"5","TotalMonsterNumber":"7","MaxAtOnce":"4","MonsterIds":"a,b","BossId":"boss","MonsterWave1":"(a;3),(b;2)","Wave1":"(3;2.5),(2;0)","MonsterWave2":"(b;2)","Wave2":"(2;0)","Events":"(LootChest;0.3),(Elite;1;2;1;Rare;M0)","MapMods":"MM_A, MM_B"})j",
         [](const RSDAsset& a) {
             auto r = Only<AdventureLevelData>(a);
             EXPECT_EQ(r->Difficulty, Difficulty::Hard);
             // Waves are spread over numbered column pairs, MonsterWave1 with Wave1 and so on up
             // to 3. This row fills the first two pairs and leaves the third out, which makes two
             // waves.
             EXPECT_EQ(r->NumberOfWaves(), 2);
             // Wave numbers start at 1, matching the column names, while the entries inside a wave
             // are indexed from 0 as in any vector.
             ASSERT_EQ(r->MonstersOfWave(1).size(), 2u);
             // "(a;3)" means three of monster "a"; the count is the second part of the group.
             EXPECT_EQ(r->MonstersOfWave(1)[0].MonsterNumber, 3);
             // The turns of a wave come from the Wave1 column, "(3;2.5),(2;0)". The second part
             // may be a fraction, hence a Vector2 and not a Vector2Int.
             EXPECT_EQ(r->TurnsOfWave(1)[0], (Host::Vector2{3, 2.5f}));
             // Wave 3 has no cells. Asking for it gives an empty list, so a caller does not have
             // to check NumberOfWaves first.
             EXPECT_TRUE(r->TurnsOfWave(3).empty());
             ASSERT_EQ(r->Events().size(), 2u);
             EXPECT_EQ(r->Events()[1].EventId, "Elite");
             // The first part of a group is the event id and the rest are its parameters.
             // "(Elite;1;2;1;Rare;M0)" has six parts, which leaves five.
             EXPECT_EQ(r->Events()[1].Params.size(), 5u);
             EXPECT_EQ(r->MapMods(), (std::vector<std::string>{"MM_A", "MM_B"}));
             // MapModifiers is not bound to a column, unlike MapMods, which holds the ids read
             // from the cell. Loading leaves it empty.
             EXPECT_TRUE(r->MapModifiers.empty());
         }},
        {"AdventureLevelData", R"j({"Id":"Bare","Wave1":"(1;0)","Wave2":""})j",
         [](const RSDAsset& a) {
             auto r = Only<AdventureLevelData>(a);
             // Wave1 holds one entry and counts. Without the rule, the blank Wave2 cell would make
             // this 2 and a stage would have a wave without any turns.
             EXPECT_EQ(r->NumberOfWaves(), 1);  // an empty wave cell is no wave
             // The Events and MapMods columns are missing altogether. Both methods then give an
             // empty list, so callers can loop over the result directly.
             EXPECT_TRUE(r->Events().empty());
             EXPECT_TRUE(r->MapMods().empty());
         }},
        {"AdventureRewardData", R"j({"Id":"R","Difficulty":"Master","MapId":"0","Rewards":"(Currency;Gem;30),(Chest;SameLevelWeapon;Rare)"})j",
         [](const RSDAsset& a) { EXPECT_EQ(Only<AdventureRewardData>(a)->Rewards[1].Params[0], "SameLevelWeapon"); }},
        {"MapModData",
         R"j({"Id":"MM","Spawnable":"true","TeamId":"1","Attribute":"Hp","ModType":"PercentAdd","MinValue":"0.1","MaxValue":"0.3","WeightDistribution":"(0.1;0.2;3),(0.2;0.3;1)","Description":"d"})j",
         [](const RSDAsset& a) {
             auto r = Only<MapModData>(a);
             EXPECT_EQ(r->ModType, StatModType::PercentAdd);
             // The groups are split at the commas between them and kept as raw text, parentheses
             // included. They are not turned into numbers at this point, so whoever uses them has
             // to parse them.
             EXPECT_EQ(r->WeightDistribution, (std::vector<std::string>{"(0.1;0.2;3)", "(0.2;0.3;1)"}));
         }},
        // A kind written as its number: the stat model's numbers (Flat 0, PercentAdd 1, PercentMul 2).
        {"MapModData", R"j({"Id":"MM","ModType":"2"})j",
         [](const RSDAsset& a) { EXPECT_EQ(Only<MapModData>(a)->ModType, StatModType::PercentMul); }},
        {"BaseEquipmentData", R"j({"Id":"B","ModType":"1"})j",
         [](const RSDAsset& a) { EXPECT_EQ(Only<BaseEquipmentData>(a)->ModType, StatModType::PercentAdd); }},
        {"DifficultyData", R"j({"Id":"D","Difficulty":"Expert"})j",
         [](const RSDAsset& a) { EXPECT_EQ(Only<DifficultyData>(a)->Difficulty, Difficulty::Expert); }},
        {"SafeZoneData", R"j({"Id":"SZ","LevelMin":"1","LevelMax":"10","SafeZone":"3"})j",
         [](const RSDAsset& a) {
             auto r = Only<SafeZoneData>(a);
             // SafeZone is 3. Levels 5 and 7 are 2 apart, which lies within the zone, so
             // experience is not reduced.
             EXPECT_FLOAT_EQ(r->ExpMultiplier(5, 7), 1.f);
             // Levels 5 and 12 are 7 apart, beyond the zone of 3, so the multiplier drops below 1.
             // Only the direction is checked, which leaves the exact falloff open.
             EXPECT_LT(r->ExpMultiplier(5, 12), 1.f);
             EXPECT_EQ(r->ToString(), "Id: SZ, Level Min: 1, Level Max: 10, Safe Zone: 3");
         }},
        {"TowerFloorData",
         R"j({"Id":"F","Usable":"true","FloorId":"5","MonsterLevel":"13","TotalMonsterNumber":"6","MaxAtOnce":"4","MonsterIds":"a","BossId":"","MonsterWave1":"(a;6)","Wave1":"(6;0)","Events":"(MiniElite;0.5;1;1;Magic;M0)","Reward":"Currency;Gem;15"})j",
         [](const RSDAsset& a) {
             auto r = Only<TowerFloorData>(a);
             EXPECT_EQ(r->FloorId, 5);
             // MonsterWave1 and Wave1 are filled and the other pairs are absent. Floors count
             // their waves as adventure levels do, and the blank BossId adds none.
             EXPECT_EQ(r->NumberOfWaves(), 1);
             EXPECT_EQ(r->Events().size(), 1u);
             // One reward, so no parentheses: "Currency;Gem;15" keeps "Gem" and "15" as text after
             // the type.
             EXPECT_EQ(r->Reward, LootParams(LootType::Currency, "Gem", "15"));
         }},
        {"RaidModeData",
         R"j({"RaidType":"Gold","RaidId":"Gold_1","PowerRequired":"400","Rewards":"Currency;Gold;3000,Currency;Gem;5","SpawnMapData":"Raid_Gold_1","DefMod":"1.2","HpMod":"1.5","DefAdd":"1","HpAdd":"20","DefSec":"10","HpSec":"12"})j",
         [](const RSDAsset& a) {
             auto r = Only<RaidModeData>(a);
             EXPECT_EQ(r->RaidType, RaidModeType::Gold);
             // This list is written without parentheses, "Currency;Gold;3000,Currency;Gem;5". The
             // comma alone separates the two rewards, so both notations load. The size is asserted
             // because the next check reads element 1.
             ASSERT_EQ(r->Rewards.size(), 2u);
             EXPECT_EQ(r->Rewards[1], LootParams(LootType::Currency, "Gem", "5"));
             EXPECT_FLOAT_EQ(r->HpSec, 12.f);
         }},
        {"RaidMonsterData", R"j({"MonsterId":"raid_boss","SpawnFrequency":"-1","Level":"12","NumberSpawn":"1"})j",
         [](const RSDAsset& a) { EXPECT_TRUE(Only<RaidMonsterData>(a)->IsBoss()); }},
        {"NewData.AdventureMapData",
         R"j({"MapName":"N1","Difficulty":"Normal","MapId":"0","StageId":"2","Stamina":"4","MaxAtOnce":"5","Events":"(LootChest;0.3)","ItemRewardPlayerLevel":"3"})j",
         [](const RSDAsset& a) {
             auto r = Only<NewData::AdventureMapData>(a);
             // Events is a plain field in this class, not a method as in AdventureLevelData, so it
             // is read without a call.
             EXPECT_EQ(r->Events.size(), 1u);
             EXPECT_EQ(r->ItemRewardPlayerLevel, 3);
         }},
        {"NewData.TowerMapData", R"j({"FloorName":"T1","FloorId":"1","MaxAtOnce":"4","Reward":"Currency;Gold;200","Usable":"true"})j",
         [](const RSDAsset& a) {
             auto r = Only<NewData::TowerMapData>(a);
             EXPECT_TRUE(r->Usable);
             // The row has no Events column; the field is an empty list.
             EXPECT_TRUE(r->Events.empty());
         }},
        {"SkillModel",
         R"j({"Id":"S","MasteryType":"GreatSword","SkillSet":"Passive","SkillId":"6","Equipable":"false","MaxLevel":"10","NameKey":"n","DescKey":"d","IconName":"i","PrefabPath":"p","Tags":"Passive","Cooldown":"6.5","UnlockLevel":"2","UnlockCost":"1","BaseValue":"10","UpgradePerLevel":"2","BaseUpgradePrice":"100","UpgradeCurrency":"Gem","RequirePoint":"1"})j",
         [](const RSDAsset& a) {
             auto r = Only<SkillModel>(a);
             EXPECT_EQ(r->SkillSet, MasterySkillSet::Passive);
             // An upgrade level counts in full here: level 1 already adds one step, 10 + 1 * 2 =
             // 12. ChargeSkillModel and PetData below differ, giving the bare base value at level
             // 1.
             EXPECT_FLOAT_EQ(r->GetUpgradeValue(1), 12.f);
             // 10 + 5 * 2 = 20, which confirms that the growth is linear.
             EXPECT_FLOAT_EQ(r->GetUpgradeValue(5), 20.f);
             // The price depends on the currency as well as the level, since the step belongs to
             // the currency. With gems, a base price of 100 comes to 300 at level 3.
             EXPECT_FLOAT_EQ(r->GetUpgradeCost(3), 300.f);  // gem step 100
         }},
        {"WeaponMasteryModel",
         R"j({"Id":"W","MasteryType":"Bow","UnlockLevel":"10","UnlockCost":"5000","NameKey":"n","DescKey":"d","AnimationPrefix":"bow","WeaponSubAnimationPrefix":"bw","SkeletonAsset":"s","IconName":"i","EffectPath":"e","BasicAttack":"b","JumpAttack":"j","LandingAttack":"l","Dash":"da","Ultimate":"u"})j",
         [](const RSDAsset& a) {
             auto r = Only<WeaponMasteryModel>(a);
             EXPECT_EQ(r->MasteryType, ItemType::Bow);
             // The attack columns hold different texts, so a member bound to its neighbour's
             // column would show up as a wrong letter.
             EXPECT_EQ(r->LandingAttack, "l");
             EXPECT_EQ(r->Ultimate, "u");
         }},
        {"ChargeSkillModel",
         R"j({"Id":"C","ChargeLevel":"Level2","SkillId":"0","NameKey":"n","DescKey":"d","IconName":"i","PrefabPath":"p","LevelRequirement":"1","MaxLevel":"10","BaseValues":"100,20","UpgradeValues":"50","Cost":"100","Currency":"Gold","UnlockCost":"0"})j",
         [](const RSDAsset& a) {
             auto r = Only<ChargeSkillModel>(a);
             EXPECT_EQ(r->ChargeLevel, ChargeLevel::Level2);
             // The first argument is the index into BaseValues and the second the level. Level 1
             // gives the base value of 100; the division turns the percentage into a factor.
             EXPECT_FLOAT_EQ(r->ValueAt(0, 1) / 100, 1.f);
             // Two steps above level 1 at 50 each: 100 + 2 * 50 = 200, a factor of 2.
             EXPECT_FLOAT_EQ(r->ValueAt(0, 3) / 100, 2.f);
             // BaseValues has two entries, "100,20", but UpgradeValues just one, "50". The lists
             // may differ in length: index 1 finds no upgrade and stays at 20 for level 3.
             EXPECT_FLOAT_EQ(r->ValueAt(1, 3), 20.f);  // no upgrade value: flat
         }},
        {"ExpData", R"j({"Id":"2","Exp":"5000000000"})j",
         [](const RSDAsset& a) { EXPECT_EQ(Only<ExpData>(a)->Exp, 5000000000LL); }},
        {"VipPlayerData",
         R"j({"Rank":"2","Point":"300","InstantRewards":"(Currency;Gem;100)","DailyRewards":"(Currency;Gold;1500),(Stamina;7)","StaminaBonus":"4","InventoryBonus":"10","StorageBonus":"10","GoldExp":"0.04","PlayerExp":"0.04","MasteryExp":"0.04","PetExp":"0.04","AutoPlay":"true","AutoRepeat":"false","AutoNextStage":"false","EnhanceCostReduction":"0.02","RaidBonusTicket":"0","GiantKeyQuest":"1","MagicalKeyQuest":"2","DarknessKeyQuest":"3"})j",
         [](const RSDAsset& a) {
             auto r = Only<VipPlayerData>(a);
             // The number of parts may differ from one reward to the next: Gold carries a currency
             // name and an amount, while "(Stamina;7)" has an amount alone.
             EXPECT_EQ(r->DailyRewards.size(), 2u);
             EXPECT_TRUE(r->AutoPlay);
             EXPECT_EQ(r->DarknessKeyQuest, 3);
         }},
        {"ShopItemData",
         R"j({"Id":"starterpack","ShopCategory":"Bundle, Hot","Characters":"All","NameKey":"n","ShopDescKey":"s","FullDescKey":"f","RewardParams":"(Currency;Gem;300)","Price":"1.99","OriginalSalePrice":"4.99","SalePercentage":"60","ShopIconName":"i","PopupPrefabPath":"p","DynamicValue":"100","Configs":"UnlockCondition=All, UnlockLevel=3","GroupTag":"g"})j",
         [](const RSDAsset& a) {
             auto r = Only<ShopItemData>(a);
             // ShopCategory holds flags, so one item can be in several categories. "Bundle, Hot"
             // is in both of those and not in Cash.
             EXPECT_TRUE(r->InCategory(ShopCategory::Bundle));
             EXPECT_TRUE(r->InCategory(ShopCategory::Hot));
             EXPECT_FALSE(r->InCategory(ShopCategory::Cash));
             EXPECT_EQ(r->Characters, CharacterType::All);
             // Configs is a list of key=value pairs split at the commas. The blank before
             // "UnlockLevel" is not part of the key, and the value comes back as text, "3", not as
             // a number.
             EXPECT_EQ(r->Configs.GetValue("UnlockLevel"), "3");
             // rfind with position 0 can match only at the start, so a result of 0 means "begins
             // with". The flags are printed as names joined by a comma and a blank, the way the
             // cell was written.
             EXPECT_EQ(r->ToString().rfind("Id: starterpack, ShopCategory: Bundle, Hot, ", 0), 0u);
         }},
        {"PiggyBankSettingData", R"j({"Id":"MaxGem","Value":"1500"})j",
         [](const RSDAsset& a) { EXPECT_EQ(Only<PiggyBankSettingData>(a)->Value, "1500"); }},
        {"BlackMarketItemData", R"j({"Id":"B","LootParam":"Stamina;20","Price":"300","Weight":"20","BlackMarketSettings":"0,100","FakeSalePercent":"15"})j",
         [](const RSDAsset& a) {
             auto r = Only<BlackMarketItemData>(a);
             // A loot entry with a single parameter; the amount comes straight after the type.
             EXPECT_EQ(r->LootParam, LootParams(LootType::Stamina, "20"));
             EXPECT_EQ(r->BlackMarketSettings.size(), 2u);
         }},
        {"DailyQuestData",
         R"j({"Id":"Q","Active":"true","QuestIcon":"i","QuestName":"n","Description":"d","Point":"10","LootParams":"(Currency;Gold;500)","TrackerKey":"DAILY_KILL_MONSTER","TrackerValue":"50","RedirectTo":"Adventure","LevelBonus":"10"})j",
         [](const RSDAsset& a) {
             auto r = Only<DailyQuestData>(a);
             EXPECT_EQ(r->TrackerKey, "DAILY_KILL_MONSTER");
             // The tracker value is a float although the cell holds a whole number, so it is
             // compared as one.
             EXPECT_FLOAT_EQ(r->TrackerValue, 50.f);
         }},
        {"PointRewardData", R"j({"Id":"P","Point":"20","LootParam":"Currency;Gold;1000","Difficulty":"Normal","LevelBonus":"50"})j",
         [](const RSDAsset& a) { EXPECT_EQ(Only<PointRewardData>(a)->LootParam.Params[1], "1000"); }},
        {"AchievementSeriesData",
         R"j({"Id":"A","Category":"Challenge","CustomAchievementClassName":"","TrackerName":"TOWER_FLOOR","RequiredParams":"5,10","RankRewardPoints":"10,20","LootParam":"(Currency;Gem;50),(Currency;Gem;50)","SeriesNameKey":"k","DescKey":"d","IconName":"i","Characters":"Warrior"})j",
         [](const RSDAsset& a) {
             auto r = Only<AchievementSeriesData>(a);
             EXPECT_EQ(r->Category, AchievementCategory::Challenge);
             // The number of levels is derived, not a column. The row lists two required values,
             // two point rewards and two loot groups, one of each per level.
             EXPECT_EQ(r->Levels(), 2);
             EXPECT_EQ(r->RankRewardPoints, (std::vector<int>{10, 20}));
         }},
        {"AchievementRankData", R"j({"Id":"R","NameKey":"Knight","RewardParams":"(Stat;Hp;PercentAdd;0.03;0.03)","Points":"220","IconName":"i","DescKey":"d"})j",
         [](const RSDAsset& a) {
             auto r = Only<AchievementRankData>(a);
             ASSERT_EQ(r->RewardParams.size(), 1u);
             // All five parts stay in Params, the leading "Stat" included. Loot entries differ:
             // there the first part becomes the LootType and is left out, so "Currency;Gold;1000"
             // has two parameters.
             EXPECT_EQ(r->RewardParams[0].Params.size(), 5u);
         }},
        {"DailyRewardRSData", R"j({"Id":"Day_1","Day":"1","LootParam":"(Currency;Gold;1000),(Stamina;5)","OverrideIcon":""})j",
         [](const RSDAsset& a) { EXPECT_EQ(Only<DailyRewardRSData>(a)->LootParam.size(), 2u); }},
        {"ArenaRankData", R"j({"Id":"A","RankName":"GrandMaster","Points":"2300","IconName":"i"})j",
         [](const RSDAsset& a) { EXPECT_EQ(Only<ArenaRankData>(a)->RankName, ArenaRank::GrandMaster); }},
        {"ArenaDailyReward", R"j({"Id":"D","RequireWin":"5","LootParams":"(Arena;1;Ticket)"})j",
         [](const RSDAsset& a) {
             auto r = Only<ArenaDailyReward>(a);
             EXPECT_EQ(r->LootParams[0].LootType, LootType::Arena);
             // The lower-case loots is not bound to a column, unlike LootParams, and is still
             // empty after loading.
             EXPECT_TRUE(r->loots.empty());
         }},
        {"ArenaRankRewardData",
         R"j({"Id":"T","RankIcon":"i","RankNameKey":"n","DescKey":"d","RankReq":"Ranker","TopRankRequirement":"10","LootRewards":"(Currency;Gem;1500)"})j",
         [](const RSDAsset& a) {
             auto r = Only<ArenaRankRewardData>(a);
             EXPECT_EQ(r->RankReq, ArenaRank::Ranker);
             EXPECT_EQ(r->TopRankRequirement, 10);
         }},
        {"GiftcodeRewardData", R"j({"Id":"welcome","Rewards":"(Currency;Gem;100)"})j",
         [](const RSDAsset& a) {
             EXPECT_EQ(Only<GiftcodeRewardData>(a)->Rewards.size(), 1u);
             // Empty gives a row without rewards, so a caller holding it can loop over Rewards
             // without a null check.
             EXPECT_TRUE(GiftcodeRewardData::Empty().Rewards.empty());
         }},
        {"ChristmasLoginRewards", R"j({"Day":"3","Rewards":"Stamina;20"})j",
         [](const RSDAsset& a) { EXPECT_EQ(Only<ChristmasLoginRewards>(a)->Day, "3"); }},
        {"SockRewards", R"j({"Id":"S","Ratio":"30","Rewards":"Currency;Gold;500"})j",
         [](const RSDAsset& a) { EXPECT_FLOAT_EQ(Only<SockRewards>(a)->Ratio, 30.f); }},
        {"ChargePointRewards", R"j({"Id":"C","Point":"150","Rewards":"(Currency;Gem;30),(Stamina;5)"})j",
         [](const RSDAsset& a) { EXPECT_EQ(Only<ChargePointRewards>(a)->Rewards.size(), 2u); }},
        {"PetData",
         R"j({"Id":"pet1","Name":"Ember","Usable":"true","Tags":"Pet","Rarity":"Magic","BaseDamage":"8","DmgPerLevel":"1.5","Gem":"300","Cash":"0","UnlockStage":"(0;11)","UnlockDifficulty":"Hard","IconName":"i","PrefabPath":"p","SkeletonPath":"s","SkillIcon":"si","SkillDescKey":"sd"})j",
         [](const RSDAsset& a) {
             auto r = Only<PetData>(a);
             EXPECT_EQ(r->UnlockStage, (Host::Vector2Int{0, 11}));
             EXPECT_EQ(r->UnlockDifficulty, Difficulty::Hard);
             // Level 1 deals the base damage, and each further level adds DmgPerLevel: 8 + 4 * 1.5
             // = 14 at level 5. PetAffixData::ValueAt counts the same way, 10 + 4 * 2 = 18.
             EXPECT_FLOAT_EQ(r->DamageAt(5), 14.f);
         }},
        {"PetRarityData", R"j({"Id":"P","Rarity":"Rare","RequireLevel":"21","MaxLevel":"30","AffixNumber":"3","AtkCooldown":"2.2","ReforgeGem":"60","UpgradeGem":"200"})j",
         [](const RSDAsset& a) {
             auto r = Only<PetRarityData>(a);
             EXPECT_EQ(r->AffixNumber, 3);
             EXPECT_FLOAT_EQ(r->AtkCooldown, 2.2f);
         }},
        {"PetAffixData", R"j({"Id":"PA","Spawnable":"true","BaseParams":"Stat,Hp,Flat,10,10","BaseValue":"10","GainPerLevel":"2","ValueFormat":"+{0}"})j",
         [](const RSDAsset& a) { EXPECT_FLOAT_EQ(Only<PetAffixData>(a)->ValueAt(5), 18.f); }},
    };
    return cases;
}

// Takes each entry through the whole path: wrap the row in a one-tab asset, load it, then run the
// entry's checks.
TEST(RowFixturesTest, EveryRowClassReadsItsColumnsAndDerivedValues) {
    // One serializer serves all entries; the asset is new for each, so no rows carry over from one
    // entry to the next.
    const auto serializer = RowsTest::MakeSerializer();
    for (const auto& c : Cases()) {
        // Adds the class and its JSON to the message of each failure in this pass. The checks
        // share one loop, so a class with several entries could not be told apart by line number
        // in the loop alone.
        SCOPED_TRACE(std::string(c.cls) + " " + c.row);
        // The sheet description ties tab "T" to the class name, and the JSON has a member of the
        // same name holding the rows. The two names have to agree, and Only reads the same tab.
        RSDAsset asset("Core", {Data::RSDSheetDesc("T", std::string("Framework.") + c.cls)},
                       std::string(R"({"T":[)") + c.row + "]}");
        // A row that does not load ends the test here, since its checks would have nothing to
        // read. The entries after it are then not run.
        ASSERT_TRUE(asset.Init(serializer));
        c.check(asset);
    }
}

// The columns each class binds, in binding order: properties, then "|", then fields. Spelling and
// kind are the sheets' contract; a misspelt member silently drops its column, a field where a
// property belongs turns a logged bad cell into a failed start-up.
struct ColumnList {
    // Used just as the failure message, to say which class the two strings belong to.
    std::string cls;
    std::string expected;
    std::string actual;
};

// Writes a class's bindings as one line of text to compare with the expected one. With properties
// and fields it reads "Id Spawnable | AffixGroupId", with properties alone "Id Exp", and with
// fields alone "| Id Ratio Rewards".
template <class T>
ColumnList Columns(std::string expected) {
    // Describe is static, so the bindings can be read without a row or any JSON.
    const auto schema = T::Describe();
    std::string actual;
    bool fields = false;
    for (const auto& m : schema.Members()) {
        // The bar goes in once, before the first field, and everything after it counts as a field.
        // The text is therefore a true picture only as long as a class binds its properties before
        // its fields.
        if (m.kind == Data::MemberKind::Field && !fields) {
            // A class with fields alone starts with the bar and no blank before it, which is how
            // the expected strings below are written.
            actual += actual.empty() ? "|" : " |";
            fields = true;
        }
        // The blank goes before a name and not after it, so the line has no trailing blank that
        // would upset the comparison.
        if (!actual.empty()) actual += ' ';
        actual += m.name;
    }
    return {schema.ShortName(), std::move(expected), std::move(actual)};
}

// Checks the bindings themselves, which the row table cannot do fully: it looks at chosen members,
// while this covers the full list of names, their order and their kind.
TEST(RowFixturesTest, EveryRowClassBindsTheColumnsOfItsTable) {
    // The expected lists are typed out by hand on purpose of comparison: renaming, adding or
    // moving a bound member has to be repeated here. GeneralConfig is listed too, although it has
    // no entry in the row table.
    const std::vector<ColumnList> tables = {
        Columns<BaseEquipmentData>("Id ItemType Slot BaseStatName ModType ItemLevel BaseStat Formula BaseName TypeName "
            "PriceMul Multiply RequireCharacterLevel MinEnhanceBase Tags"),
        Columns<AffixData>("Id Spawnable StartItemLvl EndItemLvl Rarities ItemTags Params ValueFormat Formula | "
            "AffixGroupId"),
        Columns<RarityData>("Id SpawnTier BaseAffixNumber PrimaryAffixNumber SecondaryAffixNumber BaseStatMul "
            "PriceMul MaxEnhanceLevel EnhanceBonusPercentage EnhancePriceMul LevelRequirement Tier"),
        Columns<SocketData>("Id Slot SocketNumbers Weights"),
        Columns<TierData>("Id TierId Weapon Helm Chest Gloves Boots Ring Amulet Costume LevelMin LevelMax "
            "EnhanceMul"),
        Columns<EquipmentSetData>("Id Spawnable GraphicSetId Tags SpawnTier PrefixName SuffixName FullName"),
        Columns<SetBonusData>("Id Spawnable SetId PieceNumber Params"),
        Columns<SetDistributionData>("Id StartItemLevel EndItemLevel SetTags"),
        Columns<RuneData>("Id Name Tags Type Level Capacity WeaponAffix ArmorAffix AccessoryAffix Color NameKey "
            "DescKey"),
        Columns<MaterialData>("Id Spawnable MaterialType Rarity SellPrice Tags Capacity NameKey DescKey"),
        Columns<LootTableData>("Id Spawnable MonsterTags MonsterLevel RollType Weights LootParams"),
        Columns<BoosterData>("Id Tags NameKey DescKey IconName AffixParams Capacity"),
        Columns<ChestGameplayData>("Id Rarity Weight MonsterStatMul RollType LootWeights LootParams"),
        Columns<UpgradeRarityCostData>("Id Rarity LevelMin LevelMax Cost"),
        Columns<BlackSmithLegendSetting>("EnhanceLevel BaseStatMul EnhanceGoldCost MaterialCost SuccessRate"),
        Columns<CostumeData>("Id SetId ValuePoint Rarity Slot ItemType SkinPath TierRatio CharacterType"),
        Columns<CostumeAffixData>("Id ItemType Params GainPerLevel ValueFormat"),
        Columns<CostumeSystemSetting>("TypeId ListIntValue StringValue"),
        Columns<CraftingRecipeData>("Id TypeId Active ItemType TagKey NameKey Rarity CraftLvl MinuteProdTime ActionCost "
            "ExpBonus GoldPrice ItemLevel MaterialsCost Output"),
        Columns<CraftingSettingData>("TypeId IntValue1 IntValue2 StringValue"),
        Columns<MonsterData>("Id PrefabPath NameKey Tags iHp iDamage iArmor Hp Damage Armor Speed CriticalChance "
            "CriticalMul Evasion"),
        Columns<MonsterAffixData>("Id Spawnable StartLvl EndLvl MonsterRarity MonsterTags Params"),
        Columns<MonsterExpData>("Id PlayerExp MasteryExp"),
        Columns<AIBehaviorData>("Id ItemType BehaviorType SkillId BehaviorPath CounterBehaviorPath"),
        Columns<NewData::MonsterPrefabData>("| Id Prefab Prefab_MiniElite Prefab_Elite"),
        Columns<NewData::NewMonsterData>("| Level ATK DEF HP CritChance CritDamage ATKSpeed MoveSpeed"),
        Columns<NewData::EliteSettingData>("| IDElite ATK DEF HP CritChance CritDamage ATKSpeed MoveSpeed"),
        Columns<NewData::DifficultyModifierData>("| DifficultyId ATK DEF HP CritChance CritDamage ATKSpeed MoveSpeed"),
        Columns<NewData::MonsterMapData>("| SpawnPoint Wave Turn EnemyId EliteId Level"),
        Columns<AdventureLevelData>("Id Difficulty MapId StageId Stamina MonsterLevel TotalMonsterNumber MaxAtOnce MonsterIds "
            "BossId MonsterWave1 MonsterWave2 MonsterWave3 Wave1 Wave2 Wave3 Events MapMods"),
        Columns<AdventureRewardData>("Id Difficulty MapId Rewards"),
        Columns<MapModData>("Id Spawnable TeamId Attribute ModType MinValue MaxValue WeightDistribution Description"),
        Columns<DifficultyData>("Id Difficulty"),
        Columns<SafeZoneData>("Id LevelMin LevelMax SafeZone"),
        Columns<TowerFloorData>("Id Usable FloorId MonsterLevel TotalMonsterNumber MaxAtOnce MonsterIds BossId "
            "MonsterWave1 MonsterWave2 MonsterWave3 Wave1 Wave2 Wave3 Events Reward"),
        Columns<RaidModeData>("| RaidType RaidId PowerRequired Rewards SpawnMapData DefMod HpMod DefAdd HpAdd DefSec "
            "HpSec"),
        Columns<RaidMonsterData>("| MonsterId SpawnFrequency Level NumberSpawn"),
        Columns<NewData::AdventureMapData>("| MapName Difficulty MapId StageId Stamina MaxAtOnce Events ItemRewardPlayerLevel"),
        Columns<NewData::TowerMapData>("| FloorName FloorId MaxAtOnce Events Reward Usable"),
        Columns<SkillModel>("Id MasteryType SkillSet SkillId Equipable MaxLevel NameKey DescKey IconName PrefabPath "
            "Tags Cooldown UnlockLevel UnlockCost BaseValue UpgradePerLevel BaseUpgradePrice "
            "UpgradeCurrency RequirePoint"),
        Columns<WeaponMasteryModel>("Id MasteryType UnlockLevel UnlockCost NameKey DescKey AnimationPrefix "
            "WeaponSubAnimationPrefix SkeletonAsset IconName EffectPath BasicAttack JumpAttack "
            "LandingAttack Dash Ultimate"),
        Columns<ChargeSkillModel>("Id ChargeLevel SkillId NameKey DescKey IconName PrefabPath LevelRequirement MaxLevel "
            "BaseValues UpgradeValues Cost Currency UnlockCost"),
        Columns<ExpData>("Id Exp"),
        Columns<VipPlayerData>("Rank Point InstantRewards DailyRewards StaminaBonus InventoryBonus StorageBonus GoldExp "
            "PlayerExp MasteryExp PetExp AutoPlay AutoRepeat AutoNextStage EnhanceCostReduction "
            "RaidBonusTicket GiantKeyQuest MagicalKeyQuest DarknessKeyQuest"),
        Columns<ShopItemData>("| Id ShopCategory Characters NameKey ShopDescKey FullDescKey RewardParams Price "
            "OriginalSalePrice SalePercentage ShopIconName PopupPrefabPath DynamicValue Configs "
            "GroupTag"),
        Columns<PiggyBankSettingData>("Id Value"),
        Columns<BlackMarketItemData>("| Id LootParam Price Weight BlackMarketSettings FakeSalePercent"),
        Columns<DailyQuestData>("Id Active QuestIcon QuestName Description Point LootParams TrackerKey TrackerValue "
            "RedirectTo LevelBonus"),
        Columns<PointRewardData>("Id Point LootParam Difficulty LevelBonus"),
        Columns<AchievementSeriesData>("Id Category CustomAchievementClassName TrackerName RequiredParams RankRewardPoints "
            "LootParam SeriesNameKey DescKey IconName Characters"),
        Columns<AchievementRankData>("Id NameKey RewardParams Points IconName DescKey"),
        Columns<DailyRewardRSData>("Id Day LootParam OverrideIcon"),
        Columns<ArenaRankData>("| Id RankName Points IconName"),
        Columns<ArenaDailyReward>("Id RequireWin LootParams"),
        Columns<ArenaRankRewardData>("| Id RankIcon RankNameKey DescKey RankReq TopRankRequirement LootRewards"),
        Columns<GiftcodeRewardData>("Id Rewards"),
        Columns<ChristmasLoginRewards>("| Day Rewards"),
        Columns<SockRewards>("| Id Ratio Rewards"),
        Columns<ChargePointRewards>("| Id Point Rewards"),
        Columns<PetData>("Id Name Usable Tags Rarity BaseDamage DmgPerLevel Gem Cash UnlockStage UnlockDifficulty "
            "IconName PrefabPath SkeletonPath SkillIcon SkillDescKey"),
        Columns<PetRarityData>("Id Rarity RequireLevel MaxLevel AffixNumber AtkCooldown ReforgeGem UpgradeGem"),
        Columns<PetAffixData>("Id Spawnable BaseParams BaseValue GainPerLevel ValueFormat"),
        Columns<Data::GeneralConfig>("| ConfigName ConfigValue"),
    };
    // EXPECT lets one run report every class that differs, not just the first.
    for (const auto& t : tables) EXPECT_EQ(t.actual, t.expected) << t.cls;
}

TEST(RowFixturesTest, ATierIdThatIsNoNumberIsLoggedAndTheRowKeptByPosition) {
    // The capture has to exist before Init, because the message is logged while the rows are read.
    Host::LogCapture log;
    RSDAsset asset("Core", {Data::RSDSheetDesc("T", "Framework.TierData")}, R"j({"T":[{"Id":"four"}]})j");
    // Init still succeeds: an id that is no number is logged and does not stop the load.
    ASSERT_TRUE(asset.Init(RowsTest::MakeSerializer()));
    // The text is matched up to the colon, so the detail that follows it is free to change.
    EXPECT_TRUE(log.ContainsSubstring("Cannot parse Id of data type TierData: "));
}

// Read as a number, "+6" keys its own row and no longer takes the position a later "0" row needs.
TEST(RowFixturesTest, SignedAndPaddedTierIdsKeepEveryRow) {
    Host::LogCapture log;
    RSDAsset asset("Core", {Data::RSDSheetDesc("T", "Framework.TierData")},
                   R"j({"T":[{"Id":"+6"},{"Id":"0"},{"Id":" 5 "}]})j");
    ASSERT_TRUE(asset.Init(RowsTest::MakeSerializer()));
    std::vector<int> ids;
    // GetSheet gives the rows in the order of the JSON, which the next check relies on when it
    // expects 6, 0, 5.
    for (const auto& row : asset.GetSheet<TierData>("T")) ids.push_back(row->TierId);
    EXPECT_EQ(ids, (std::vector<int>{6, 0, 5}));
    // No entry at all may be logged, so neither an id that failed to parse nor any other complaint
    // about these rows goes unnoticed.
    EXPECT_TRUE(log.entries().empty());
}

// A spawner waits while its row's cap of monsters is alive: a cap below 1 would hold its stage for
// ever, so the three rows spawners read refuse it as they load, naming the cell.
TEST(RowFixturesTest, ASpawnerRowThatLetsNoMonsterOutFailsTheParseNamingItsCell) {
    // One bad sheet and the two parts of the error message that depend on it.
    struct Bad {
        const char* cls;
        // Comma-separated row objects without the brackets, so a case can put a good row before
        // the bad one.
        const char* rows;
        // Position of the bad row, counted from 0. The first case has a good row in front, with a
        // cap of 3, so its error names row 1.
        int row;
        // The cap as the message prints it, which is the number read and not the cell's text: the
        // blank cell in the TowerFloorData case is reported as 0.
        const char* cap;
    };
    for (const Bad& bad :
         {Bad{"AdventureLevelData",
              R"j({"Id":"S0","MaxAtOnce":"3"},{"Id":"S1","MaxAtOnce":"0","Wave1":"(1;0)"})j", 1, "0"},
          Bad{"TowerFloorData", R"j({"Id":"F0","FloorId":"0","MaxAtOnce":""})j", 0, "0"},
          Bad{"NewData.AdventureMapData", R"j({"MapName":"N1","MaxAtOnce":"-2"})j", 0, "-2"}}) {
        SCOPED_TRACE(bad.cls);
        RSDAsset asset("Core", {Data::RSDSheetDesc("T", std::string("Framework.") + bad.cls)},
                       std::string(R"({"T":[)") + bad.rows + "]}");
        try {
            // The refusal comes as an exception and not as a false result, so the return value is
            // of no interest here.
            asset.Init(RowsTest::MakeSerializer());
            // Reached only if Init did not throw. Without this line a sheet that loads despite its
            // bad cap would pass the test.
            ADD_FAILURE() << "expected a SheetDataError";
        } catch (const Data::SheetDataError& e) {
            // The whole message is compared, since asset, tab, row and column are what leads to
            // the cell. The right side is a std::string, so the text is compared and not the
            // pointers.
            EXPECT_EQ(e.what(),
                      "Sheet data error in asset 'Core', tab 'T', row " + std::to_string(bad.row) +
                          ", column 'MaxAtOnce': MaxAtOnce " + bad.cap +
                          " lets no monster out and the stage would wait for ever; at least 1 is needed");
        }
    }
}

TEST(RowFixturesTest, CraftingRecipesSortByLevelThenActionCostThenGold) {
    CraftingRecipeData a, b;
    // The two recipes tie on level and action cost, which leaves the gold price to decide.
    a.CraftLvl = b.CraftLvl = 2;
    a.ActionCost = b.ActionCost = 3;
    a.GoldPrice = 100;
    b.GoldPrice = 200;
    // 100 against 200 gives -1, so the cheaper recipe comes first. Swapping the arguments gives 1,
    // as a sort needs a consistent order.
    EXPECT_EQ(CraftingRecipeData::Compare(&a, &b), -1);
    EXPECT_EQ(CraftingRecipeData::Compare(&b, &a), 1);
    EXPECT_EQ(CraftingRecipeData::Compare(&a, &a), 0);
    // Null pointers are allowed and sort before any recipe, whichever side they are on.
    EXPECT_EQ(CraftingRecipeData::Compare(nullptr, &a), -1);
    EXPECT_EQ(CraftingRecipeData::Compare(&a, nullptr), 1);
    // The level outranks the gold price: a is still cheaper, 100 against 200, but its level 2
    // against 1 now puts it after b.
    b.CraftLvl = 1;
    EXPECT_EQ(CraftingRecipeData::Compare(&a, &b), 1);
}

}  // namespace
