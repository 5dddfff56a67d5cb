#pragma once
// Small item fixtures: a rune bag over hand-made rows, and a sheet asset of item tabs written as
// JSON rows, for the item tests and the screens that show runes.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/data/rows/ItemRows.h"
#include "game/data/rows/SheetRowClasses.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/data/sheets/RSDSerializerDefaultLit.h"
#include "game/features/items/Affixes.h"
#include "game/features/items/Runes.h"

namespace ItemsTest {

using Framework::Data::RuneType;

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

// A rune bag with one rune per kind given, in that order.
struct TestRuneBag {
    explicit TestRuneBag(const std::vector<std::pair<RuneType, int>>& kinds) {
        for (const auto& [type, level] : kinds) rows.push_back(RuneRow(type, level));
        database = std::make_unique<Framework::Items::RuneDatabase>(rows);
        factory = std::make_unique<Framework::Items::RuneFactory>(*database, *affixes);
        bag = std::make_unique<Framework::Items::RuneBag>(*database, *factory);
    }
    Framework::Items::RuneRuntime& Get(RuneType type, int level) const {
        Framework::Items::RuneRuntime* rune = nullptr;
        bag->TryGetRuneItem(type, level, rune);
        return *rune;
    }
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
    Framework::Items::AffixPtr GetAffix(const Framework::Items::EquipableItem&) const override { return nullptr; }

private:
    std::string type_;
    std::vector<std::string> data_;
};

class StoredSocketLoader : public Framework::Items::ISocketLoader {
public:
    explicit StoredSocketLoader(std::string type) : type_(std::move(type)) {}
    std::string SocketType() const override { return type_; }
    Framework::Items::SocketablePtr LoadSocket(const std::vector<std::string>& data) const override {
        return std::make_shared<StoredSocketable>(type_, data);
    }

private:
    std::string type_;
};

// One tab of an item sheet: its name, its row class and its JSON rows.
struct SheetTab {
    std::string name, rowClass;
    std::vector<std::string> rows;
};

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
    auto registry = std::make_shared<Framework::Data::RowTypeRegistry>();
    Framework::RegisterSheetRowClasses(*registry);
    asset.Init(std::make_shared<Framework::Data::RSDSerializerDefaultLit>(registry));
    return asset;
}

}  // namespace ItemsTest
