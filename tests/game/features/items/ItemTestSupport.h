/*
 * Builds item data in memory for tests along two paths. Row helpers write JSON text, MakeSheet
 * joins it into one document and loads it as an asset, and ItemWorld stacks a database, affix
 * rollers and an item factory on that asset. Runes skip the JSON: RuneRow fills row objects, and
 * TestRuneBag passes them through a database and a factory into a bag. Both fixtures hand
 * references to earlier members on to later ones, so the order in which members are declared is
 * part of how they work. The random generator and the graphic set ids are shared between tests,
 * and SeededItemTest puts them back.
 */
#pragma once
// Small item fixtures: a rune bag over hand-made rows, and a sheet asset of item tabs written as
// JSON rows, for the item tests and the screens that show runes.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/data/rows/ItemRows.h"
#include "game/data/rows/SheetRowClasses.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/data/sheets/RSDSerializerDefaultLit.h"
#include "game/features/items/Affixes.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "framework/localization/ILocalizationManager.h"
#include "framework/util/TextFormat.h"
#include "host/random/Random.h"

namespace ItemsTest {

// Texts from a table; a key the table lacks reads as itself.
class TableTexts : public Tallowpine::Localization::ILocalizationManager {
public:
    explicit TableTexts(std::map<std::string, std::string, std::less<>> texts) : texts_(std::move(texts)) {}
    std::string GetLocalizedString(std::string_view id) const override {
        const auto it = texts_.find(id);
        return it == texts_.end() ? std::string(id) : it->second;
    }
    std::string GetLocalizedString(std::string_view id, std::span<const Tallowpine::Util::FormatArg> args) const override {
        // The looked-up text serves as the format pattern. For a key the table lacks, the key
        // itself is formatted, so placeholders written in a key are filled as well.
        return Tallowpine::Util::Format(GetLocalizedString(id), args);
    }
    Tallowpine::Localization::SystemLanguage CurrentLanguage() const override { return Tallowpine::Localization::SystemLanguage::English; }
    void Register(const std::shared_ptr<Tallowpine::Localization::ILocalizable>&) override {}
    void Unregister(const std::shared_ptr<Tallowpine::Localization::ILocalizable>&) override {}
    void SetLanguage(Tallowpine::Localization::SystemLanguage) override {}
    bool SupportLanguage(Tallowpine::Localization::SystemLanguage) const override { return true; }
    void ApplyCurrentLanguage() override {}
    void ClearListeners() override {}

private:
    // std::less<> makes the lookup transparent: find takes a string_view directly. With the
    // default comparator the find call above would not compile.
    std::map<std::string, std::string, std::less<>> texts_;
};

using Framework::Data::RuneType;

// Every call makes a new factory with its own creators, so fixtures do not share one. TestRuneBag
// and ItemWorld dereference the pointer to build their other members and keep it in a member of
// their own.
inline std::shared_ptr<Framework::Items::AffixFactory> MakeAffixFactory() {
    auto factory = std::make_shared<Framework::Items::AffixFactory>();
    factory->AddAffixCreator(std::make_shared<Framework::Items::StatAffixCreator>());
    factory->AddAffixCreator(std::make_shared<Framework::Items::ReduceRequireLevelAffixCreator>());
    factory->AddAffixCreator(std::make_shared<Framework::Items::SocketAffixCreator>());
    return factory;
}

inline std::shared_ptr<Framework::RuneData> RuneRow(RuneType type, int level) {
    auto row = std::make_shared<Framework::RuneData>();
    const std::string l = std::to_string(level);
    // The level follows the type name with no separator, so a type named Power at level 3 gives
    // "Power3". Two rows of the same type and level therefore get the same Id.
    row->Id = std::string(Tallowpine::Util::EnumName(type)) + l;
    row->Name = row->Id;
    row->Type = type;
    row->Level = level;
    row->Capacity = 999;
    // A level-n rune gives n Damage on a weapon, n Hp on armour and n Armor on an accessory.
    row->WeaponAffix = {"Stat", "Damage", "Flat", l, l};
    row->ArmorAffix = {"Stat", "Hp", "Flat", l, l};
    row->AccessoryAffix = {"Stat", "Armor", "Flat", l, l};
    return row;
}

// A rune bag with one rune per kind given, in that order; `named` runes take their id as name key.
struct TestRuneBag {
    // With `icons`, the runes take their pictures from it.
    explicit TestRuneBag(const std::vector<std::pair<RuneType, int>>& kinds, bool named = false,
                         Framework::IconDatabase* icons = nullptr) {
        for (const auto& [type, level] : kinds) {
            rows.push_back(RuneRow(type, level));
            // Without `named`, NameKey keeps its default, and only Name holds the id.
            if (named) rows.back()->NameKey = rows.back()->Id;
        }
        // The order is fixed: the factory takes the database by reference, and the bag takes both.
        // `affixes` is already set here, because its default initializer runs before this body.
        database = std::make_unique<Framework::Items::RuneDatabase>(rows);
        factory = icons ? std::make_unique<Framework::Items::RuneFactory>(*database, *icons, *affixes)
                        : std::make_unique<Framework::Items::RuneFactory>(*database, *affixes);
        bag = std::make_unique<Framework::Items::RuneBag>(*database, *factory);
    }
    // Ask only for kinds given to the constructor: the lookup's result is not checked before the
    // pointer is dereferenced. The method is const, yet the rune it returns can be changed, since
    // constness does not pass through the unique_ptr.
    Framework::Items::RuneRuntime& Get(RuneType type, int level) const {
        Framework::Items::RuneRuntime* rune = nullptr;
        bag->TryGetRuneItem(type, level, rune);
        return *rune;
    }
    // Members are destroyed in reverse order of declaration, so the bag goes first, then the
    // factory, the database and the affixes. Moving `bag` above the objects it was built from
    // would turn that round.
    std::vector<std::shared_ptr<Framework::RuneData>> rows;
    std::shared_ptr<Framework::Items::AffixFactory> affixes = MakeAffixFactory();
    std::unique_ptr<Framework::Items::RuneDatabase> database;
    std::unique_ptr<Framework::Items::RuneFactory> factory;
    std::unique_ptr<Framework::Items::RuneBag> bag;
};

// Socket content known only by its type and saved data, and the loader that makes it.
class StoredSocketable : public Framework::Items::ISocketable {
public:
    StoredSocketable(std::string type, std::vector<std::string> data) : type_(std::move(type)), data_(std::move(data)) {}
    std::string SocketType() const override { return type_; }
    std::vector<std::string> SerializedData() const override { return data_; }
    // Stored content adds no affix to any item, so callers get a null pointer whatever the item
    // is.
    Framework::Items::AffixPtr GetAffix(const Framework::Items::EquipableItem&) const override { return nullptr; }

private:
    std::string type_;
    std::vector<std::string> data_;
};

class StoredSocketLoader : public Framework::Items::ISocketLoader {
public:
    explicit StoredSocketLoader(std::string type) : type_(std::move(type)) {}
    std::string SocketType() const override { return type_; }
    // The strings are neither parsed nor checked. SerializedData later returns the same list in
    // the same order, so content survives a load and a save unchanged.
    Framework::Items::SocketablePtr LoadSocket(const std::vector<std::string>& data) const override {
        return std::make_shared<StoredSocketable>(type_, data);
    }

private:
    std::string type_;
};

// One tab of an item sheet: its name, its row class and its JSON rows.
struct SheetTab {
    // `name` is both the JSON key of the tab and the name of its descriptor. `rowClass` is written
    // without its namespace, because MakeSheet puts "Framework." in front.
    std::string name, rowClass;
    std::vector<std::string> rows;
};

// Descriptors and JSON are built in one pass so that their tab names agree. Tab A with rows
// {"Id":"1"} and {"Id":"2"} and an empty tab B give {"A":[{"Id":"1"},{"Id":"2"}],"B":[]}. Names
// and rows are pasted in as they are, so each row must already be a complete JSON object.
inline Framework::Data::RSDAsset MakeSheet(const std::vector<SheetTab>& tabs) {
    std::vector<Framework::Data::RSDSheetDesc> descs;
    std::string json = "{";
    for (std::size_t t = 0; t < tabs.size(); ++t) {
        descs.emplace_back(tabs[t].name, "Framework." + tabs[t].rowClass);
        json += (t ? ",\"" : "\"") + tabs[t].name + "\":[";
        for (std::size_t r = 0; r < tabs[t].rows.size(); ++r) json += (r ? "," : "") + tabs[t].rows[r];
        json += "]";
    }
    json += "}";
    Framework::Data::RSDAsset asset("Core", std::move(descs), json);
    // The row classes are registered before Init runs, because the serializer given to Init works
    // from this registry.
    auto registry = std::make_shared<Framework::Data::RowTypeRegistry>();
    Framework::RegisterSheetRowClasses(*registry);
    asset.Init(std::make_shared<Framework::Data::RSDSerializerDefaultLit>(registry));
    return asset;
}

// JSON rows of the item tabs, with the columns a test leaves out at quiet defaults.
inline std::string Row(const std::vector<std::pair<std::string, std::string>>& cells) {
    // Every value is written as a quoted string, numbers and booleans too:
    // {{"Id","7"},{"Spawnable","true"}} gives {"Id":"7","Spawnable":"true"}. Nothing is escaped,
    // so a quote or backslash in a cell would break the JSON. An empty list gives {}.
    std::string s = "{";
    for (std::size_t i = 0; i < cells.size(); ++i) s += (i ? ",\"" : "\"") + cells[i].first + "\":\"" + cells[i].second + "\"";
    return s + "}";
}
// One requirement fills all eight equipment columns, so a tier asks the same of every slot.
// std::to_string writes enhanceMul with six decimals, so 0.1f becomes "0.100000" and finer digits
// are lost.
inline std::string TierRow(int tierId, int levelMin, int levelMax, int requirement, float enhanceMul = 0.1f) {
    const std::string r = std::to_string(requirement);
    return Row({{"Id", std::to_string(tierId)}, {"TierId", std::to_string(tierId)}, {"Weapon", r}, {"Helm", r}, {"Chest", r},
                {"Gloves", r}, {"Boots", r}, {"Ring", r}, {"Amulet", r}, {"Costume", r}, {"LevelMin", std::to_string(levelMin)},
                {"LevelMax", std::to_string(levelMax)}, {"EnhanceMul", std::to_string(enhanceMul)}});
}
inline std::string BaseEquipmentRow(const std::string& id, const std::string& type, const std::string& slot, const std::string& levels,
                           const std::string& tags = "All", const std::string& baseStat = "(10;20)",
                           const std::string& extra = "") {
    std::string row = Row({{"Id", id}, {"ItemType", type}, {"Slot", slot}, {"BaseStatName", "Damage"}, {"ModType", "Flat"},
                           {"ItemLevel", levels}, {"BaseStat", baseStat}, {"BaseName", id}, {"TypeName", type}, {"PriceMul", "1"},
                           {"Multiply", "(1;1)"}, {"MinEnhanceBase", "8"}, {"Tags", tags}});
    // `extra` is raw JSON without a leading comma, placed just before the closing brace. With
    // "A":"1" the row ends in "Tags":"All","A":"1"}.
    if (!extra.empty()) row.insert(row.size() - 1, "," + extra);
    return row;
}
inline std::string RarityRow(const std::string& id, const std::string& base, const std::string& primary,
                             const std::string& secondary, int maxEnhance = 10) {
    return Row({{"Id", id}, {"BaseAffixNumber", base}, {"PrimaryAffixNumber", primary}, {"SecondaryAffixNumber", secondary},
                {"BaseStatMul", "(1;1)"}, {"PriceMul", "1"}, {"MaxEnhanceLevel", std::to_string(maxEnhance)}});
}
// All five rarities get the same three number ranges, and RarityRow's default enhance limit of 10.
// A test that needs rarities to differ has to build its rows with RarityRow.
inline std::vector<std::string> FiveRarities(const std::string& base = "(0;0)", const std::string& primary = "(0;0)",
                                             const std::string& secondary = "(0;0)") {
    std::vector<std::string> rows;
    for (const char* id : {"Normal", "Magic", "Rare", "Legendary", "Ancient"}) rows.push_back(RarityRow(id, base, primary, secondary));
    return rows;
}
inline std::string EquipmentSetRow(const std::string& id, const std::string& tags = "All", bool spawnable = true, int spawnTier = 1) {
    return Row({{"Id", id}, {"Spawnable", spawnable ? "true" : "false"}, {"GraphicSetId", "G" + id}, {"Tags", tags},
                {"SpawnTier", std::to_string(spawnTier)}, {"FullName", id}});
}
// The Id comes from the start level alone, so distributions that start at the same level share an
// Id even if their ends or tags differ.
inline std::string DistributionRow(int start, int end, const std::string& tags = "All") {
    return Row({{"Id", "D" + std::to_string(start)}, {"StartItemLevel", std::to_string(start)}, {"EndItemLevel", std::to_string(end)},
                {"SetTags", tags}});
}
// The default rarities leave out Ancient, although FiveRarities makes a row for it. A test that
// wants the affix listed for Ancient must name it.
inline std::string AffixSheetRow(const std::string& id, const std::string& params, const std::string& rarities = "Normal,Magic,Rare,Legendary",
                            int start = 1, int end = 0, const std::string& tags = "All", bool spawnable = true) {
    return Row({{"Id", id}, {"Spawnable", spawnable ? "true" : "false"}, {"StartItemLvl", std::to_string(start)},
                {"EndItemLvl", std::to_string(end)}, {"Rarities", rarities}, {"ItemTags", tags}, {"Params", params}});
}

// The tabs of an item sheet, each given as its rows; tabs left empty are present with no rows.
struct ItemSheetRows {
    // Only `rarities` starts filled. Assigning to it replaces all five default rows rather than
    // adding to them.
    std::vector<std::string> tiers, rarities = FiveRarities(), bases, sets, distributions, sockets;
    std::vector<std::string> baseAffixes, primaryAffixes, secondaryAffixes, specialAffixes;
};
// The four affix tabs share the row class AffixData and differ only by tab name. ItemWorld fetches
// them by these names, so a renamed tab must be changed in both places.
inline Framework::Data::RSDAsset MakeItemSheet(const ItemSheetRows& r) {
    return MakeSheet({{"TierData", "TierData", r.tiers},
                      {"RarityData", "RarityData", r.rarities},
                      {"BaseEquipmentData", "BaseEquipmentData", r.bases},
                      {"EquipmentSetData", "EquipmentSetData", r.sets},
                      {"SetDistributionData", "SetDistributionData", r.distributions},
                      {"SocketData", "SocketData", r.sockets},
                      {"BaseAffix", "AffixData", r.baseAffixes},
                      {"PrimaryAffix", "AffixData", r.primaryAffixes},
                      {"SecondaryAffix", "AffixData", r.secondaryAffixes},
                      {"SpecialAffix", "AffixData", r.specialAffixes}});
}

// A factory over a sheet of its own, with a player of a chosen level and legendary enhance
// values of the row's lowest base stat times (1 + 0.5 per level).
struct ItemWorld : Framework::Items::IPlayerLevel, Framework::Items::ILegendaryEnhanceBase {
    // Members are built in declaration order, whatever this list says: the sheet first, then
    // `affixes` from its default initializer, then the database, the rollers and the factory. The
    // rollers dereference `affixes` and ask the database for its highest level, so both must stay
    // declared above them.
    explicit ItemWorld(const ItemSheetRows& rows)
        : sheet(MakeItemSheet(rows)),
          database(sheet),
          base(database.MaxItemLevel(), sheet.GetSheet<Framework::AffixData>("BaseAffix"), *affixes),
          primary(database.MaxItemLevel(), sheet.GetSheet<Framework::AffixData>("PrimaryAffix"), *affixes),
          secondary(database.MaxItemLevel(), sheet.GetSheet<Framework::AffixData>("SecondaryAffix"), *affixes),
          special(database.MaxItemLevel(), sheet.GetSheet<Framework::AffixData>("SpecialAffix"), *affixes),
          factory(*this, database, *affixes, base, primary, secondary, special, *this) {}
    int PlayerLevel() const override { return playerLevel; }
    float GetLegendaryEnhanceBase(const Framework::BaseEquipmentData& row, int enhanceLevel) const override {
        // A lowest base stat of 10 gives 10 at level 0, 15 at level 1 and 10 * (1 + 2) = 30 at
        // level 4.
        return row.BaseStat.x * (1.f + 0.5f * static_cast<float>(enhanceLevel));
    }
    // PlayerLevel reads this at the time of the call, so a test can change it after the world is
    // built.
    int playerLevel = 1;
    Framework::Data::RSDAsset sheet;
    std::shared_ptr<Framework::Items::AffixFactory> affixes = MakeAffixFactory();
    Framework::Items::ItemDatabase database;
    Framework::Items::AffixRoller base, primary, secondary, special;
    Framework::Items::ItemFactory factory;
};

// Spawnable material rows of the given types and tags, in order, with no capacity limit.
inline std::vector<std::shared_ptr<Framework::MaterialData>> MaterialRows(
    std::vector<std::pair<Framework::Data::MaterialType, std::vector<std::string>>> kinds) {
    std::vector<std::shared_ptr<Framework::MaterialData>> rows;
    for (auto& [type, tags] : kinds) {
        auto row = std::make_shared<Framework::MaterialData>();
        row->Id = std::string(Tallowpine::Util::EnumName(type));
        row->Spawnable = true;
        row->MaterialType = type;
        // `kinds` is a by-value parameter, so its tag lists can be moved out without touching the
        // caller's data.
        row->Tags = std::move(tags);
        row->Capacity = 9999;
        rows.push_back(std::move(row));
    }
    return rows;
}

// A test over item sheets: the shared random generator starts from `Seed`, and the generator and
// the catalogue's graphic set ids are left as they were found.
template <int Seed>
class SeededItemTest : public ::testing::Test {
protected:
    // The seed is a template argument, so each value makes a fixture class of its own. A derived
    // fixture that overrides SetUp must call this one, or its rolls start from whatever state the
    // generator is in.
    void SetUp() override { Host::Random::InitState(Seed); }
    void TearDown() override {
        Host::Random::Reset();
        // The ids are cleared through a static call and belong to no single database, so
        // destroying a test's own ItemDatabase is not enough to remove them.
        Framework::Items::ItemDatabase::ClearGraphicSetIds();
    }
};

}  // namespace ItemsTest
