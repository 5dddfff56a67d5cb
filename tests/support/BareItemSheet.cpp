/*
 * Builds a small item sheet in memory. Helpers write single rows as JSON text, Tab joins them
 * under a tab name, and MakeBareItemSheet joins the tabs into one object for the asset to read
 * through a serializer that knows the row classes. The text and the tab descriptions are written
 * separately, so a tab has to appear under the same name in both. Cell values are strings
 * throughout, numbers and ranges included.
 */
#include "tests/support/BareItemSheet.h"

#include <string>
#include <vector>

#include "game/data/rows/SheetRowClasses.h"
#include "game/data/sheets/RSDSerializerDefaultLit.h"

namespace Framework {

namespace {

// Values are pasted in without escaping, so an id or tag holding a quote or backslash would break
// the JSON. The J delimiter is needed because cells such as (1;100) put a closing parenthesis
// right before a quote, which would end a plain raw string. The id doubles as the base name and
// the type as the type name.
std::string BaseRow(const std::string& id, const char* type, const char* slot, const char* stat, const std::string& tags = "All") {
    return R"J({"Id":")J" + id + R"J(","ItemType":")J" + type + R"J(","Slot":")J" + slot + R"J(","BaseStatName":")J" + stat +
           R"J(","ModType":"Flat","ItemLevel":"(1;100)","BaseStat":"(10;10)","BaseName":")J" + id + R"J(","TypeName":")J" + type +
           R"J(","PriceMul":"1","Multiply":"(1;1)","MinEnhanceBase":"1","Tags":")J" + tags + R"J("})J";
}

// The affix counts are the range (0;0) whatever the rarity, so these rows differ only by id.
std::string Rarity(const char* id) {
    return R"J({"Id":")J" + std::string(id) +
           R"J(","BaseAffixNumber":"(0;0)","PrimaryAffixNumber":"(0;0)","SecondaryAffixNumber":"(0;0)","BaseStatMul":"(1;1)","PriceMul":"0","MaxEnhanceLevel":"20"})J";
}

std::string Affix(const std::string& id, const std::string& params) {
    return R"J({"Id":")J" + id + R"J(","Spawnable":"true","StartItemLvl":"1","EndItemLvl":"0","Rarities":"Normal","ItemTags":"None","Params":")J" +
           params + R"J("})J";
}

// The level goes into the id and twice into each affix: Power at level 2 has the id Power2 and the
// weapon affix Stat,Damage,Flat,2,2.
std::string Rune(const char* type, int level) {
    const std::string l = std::to_string(level);
    return R"J({"Id":")J" + std::string(type) + l + R"J(","Name":")J" + type + R"J( Rune","Tags":"Rune","Type":")J" + type +
           R"J(","Level":")J" + l + R"J(","Capacity":"999","WeaponAffix":"Stat,Damage,Flat,)J" + l + "," + l +
           R"J(","ArmorAffix":"Stat,Hp,Flat,)J" + l + "," + l + R"J(","AccessoryAffix":"Stat,Armor,Flat,)J" + l + "," + l + R"J("})J";
}

// A comma goes before each row but the first, so an empty list gives a valid empty array, as
// SocketData needs.
std::string Tab(const char* name, const std::vector<std::string>& rows) {
    std::string s = "\"";
    s.append(name).append("\":[");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i) s.push_back(',');
        s.append(rows[i]);
    }
    s.push_back(']');
    return s;
}

}  // namespace

Data::RSDAsset MakeBareItemSheet() {
    std::vector<std::string> bases = {BaseRow("GS1", "GreatSword", "Weapon", "Damage"), BaseRow("C1", "GreatSword", "Weapon", "Damage"),
                                      BaseRow("blade", "GreatSword", "Weapon", "Damage"), BaseRow("bow1", "Bow", "Weapon", "Damage")};
    for (const char* id : {"R1", "ring1", "HeroRing", "WandaRing"}) bases.push_back(BaseRow(id, "Ring", "Ring", "Armor"));
    // Costume helms of every tier, so costume loots of the bare hub become items.
    for (const char* rarity : {"Normal", "Rare"})
        for (int tier = 1; tier <= 3; ++tier)
            bases.push_back(BaseRow(std::string("CostumeHelm") + rarity + std::to_string(tier), "Helm", "CostumeHelm", "Hp",
                                    std::string("Costume,") + rarity + ",Tier" + std::to_string(tier)));
    std::vector<std::string> sets;
    // The bound is inclusive: seven sets, Set0 to Set6.
    for (int i = 0; i <= 6; ++i) {
        const std::string id = "Set" + std::to_string(i);
        sets.push_back(R"J({"Id":")J" + id + R"J(","Spawnable":"true","GraphicSetId":")J" + id + R"J(","Tags":"All","SpawnTier":"1","FullName":")J" + id + R"J("})J");
    }
    // Appended piece by piece: prepending to a temporary string trips a false -Wrestrict in GCC 12.
    std::string json = "{";
    // The text is just the opening brace when the first tab arrives, so a size above 1 means a tab
    // is already there and a comma is due.
    const auto add = [&](std::string tab) {
        if (json.size() > 1) json.push_back(',');
        json.append(tab);
    };
    add(Tab("TierData", {R"J({"Id":"1","TierId":"1","Weapon":"1","Helm":"1","Chest":"1","Gloves":"1","Boots":"1","Ring":"1","Amulet":"1","Costume":"1","LevelMin":"1","LevelMax":"100","EnhanceMul":"0.1"})J"}));
    add(Tab("RarityData", {Rarity("Normal"), Rarity("Magic"), Rarity("Rare"), Rarity("Legendary"), Rarity("Ancient")}));
    add(Tab("BaseEquipmentData", bases));
    add(Tab("EquipmentSetData", sets));
    add(Tab("SetDistributionData", {R"J({"Id":"D","StartItemLevel":"1","EndItemLevel":"100","SetTags":"All"})J"}));
    add(Tab("SocketData", {}));
    add(Tab("BaseAffix", {Affix("Hp", "Stat,Hp,Flat,1,2")}));
    // Crit and crit are separate ids, one Flat and the other PercentAdd, so an id lookup that
    // ignored case would mix them up.
    add(Tab("PrimaryAffix", {Affix("Crit", "Stat,CritChance,Flat,1,2"), Affix("crit", "Stat,CritChance,PercentAdd,1,2"),
                             Affix("Damage", "Stat,Damage,Flat,1,2"), Affix("ExtraSocket", "Socket,1,1")}));
    add(Tab("SecondaryAffix", {Affix("Armor", "Stat,Armor,Flat,1,2")}));
    add(Tab("SpecialAffix", {Affix("ReduceLevelRequirement", "ReduceLevelRequire,10,11"), Affix("hp", "Stat,Hp,Flat,1,2")}));
    add(Tab("RuneData", {Rune("Power", 1), Rune("Power", 2), Rune("Power", 3), Rune("Space", 3), Rune("Time", 1), Rune("Time", 2)}));
    json.push_back('}');
    std::vector<Data::RSDSheetDesc> tabs;
    // Tab and class names differ only for the four affix tabs, which share AffixData.
    for (const auto& [tab, cls] : std::vector<std::pair<const char*, const char*>>{
             {"TierData", "TierData"}, {"RarityData", "RarityData"}, {"BaseEquipmentData", "BaseEquipmentData"},
             {"EquipmentSetData", "EquipmentSetData"}, {"SetDistributionData", "SetDistributionData"}, {"SocketData", "SocketData"},
             {"BaseAffix", "AffixData"}, {"PrimaryAffix", "AffixData"}, {"SecondaryAffix", "AffixData"},
             {"SpecialAffix", "AffixData"}, {"RuneData", "RuneData"}})
        tabs.emplace_back(tab, std::string("Framework.") + cls);
    Data::RSDAsset asset("BareItems", std::move(tabs), json);
    auto registry = std::make_shared<Data::RowTypeRegistry>();
    // The registry is filled before Init, where the serializer needs the row classes. The
    // serializer is handed a shared pointer to it, so the registry does not have to outlive this
    // function on its own.
    RegisterSheetRowClasses(*registry);
    asset.Init(std::make_shared<Data::RSDSerializerDefaultLit>(registry));
    return asset;
}

}  // namespace Framework
