/*
 * Turns the JSON text of an item template into an EquipableItemObjectData. The reader fills a
 * local object field by field, with helpers for enumerations, single stats and stat lists. The
 * helpers report bad input by throwing, and the reader turns any standard exception into a false
 * result. The caller's object is assigned only after every field has been read.
 */
#include "game/features/items/ItemObjectJson.h"

#include <nlohmann/json.hpp>

#include "framework/util/EnumNames.h"
#include "game/data/rows/RowEnums.h"

namespace Framework::Items {

namespace {

// Only an absent key gives the fallback. A name that does not parse throws here, and a value that
// is not a string throws inside the JSON library.
template <class E>
E ItemObjectEnum(const nlohmann::json& object, const char* key, E fallback) {
    if (!object.contains(key)) return fallback;
    const auto value = Tallowpine::Util::EnumParse<E>(object.at(key).get<std::string>(), false);
    if (!value) throw std::invalid_argument(std::string("unknown ") + key);
    return *value;
}

EquipableItemObjectData::CustomStat ItemObjectStat(const nlohmann::json& object) {
    EquipableItemObjectData::CustomStat stat;
    // The default covers a missing key only; a value of the wrong type, or an entry that is not an
    // object, throws and fails the whole template.
    stat.id = object.value("id", std::string());
    stat.modName = object.value("modName", std::string());
    // The row enumeration carries the names; its values are the stat system's.
    stat.modType = static_cast<StatModType>(ItemObjectEnum(object, "modType", Framework::StatModType::Flat));
    stat.modValue = object.value("modValue", 0.f);
    return stat;
}

// A missing key gives an empty list, and so does an explicit null, which has nothing to iterate.
std::vector<EquipableItemObjectData::CustomStat> ItemObjectStats(const nlohmann::json& object, const char* key) {
    std::vector<EquipableItemObjectData::CustomStat> stats;
    if (object.contains(key))
        for (const auto& entry : object.at(key)) stats.push_back(ItemObjectStat(entry));
    return stats;
}

}  // namespace

bool ReadEquipableItemObjectData(std::string_view json, EquipableItemObjectData& out) {
    try {
        const nlohmann::json object = nlohmann::json::parse(json);
        if (!object.is_object()) return false;
        EquipableItemObjectData data;
        data.name = object.value("name", std::string());
        data.isCostume = object.value("isCostume", false);
        data.itemType = ItemObjectEnum(object, "itemType", data.itemType);
        data.rarity = ItemObjectEnum(object, "rarity", data.rarity);
        // Passing the field's own value as the default keeps the struct's initial value when the
        // key is absent.
        data.itemLevel = object.value("itemLevel", data.itemLevel);
        data.socketNumber = object.value("socketNumber", data.socketNumber);
        data.requireLevel = object.value("requireLevel", data.requireLevel);
        data.tierLevel = object.value("tierLevel", data.tierLevel);
        data.setId = object.value("setId", std::string());
        if (object.contains("baseEquipmentData")) data.baseEquipmentData = ItemObjectStat(object.at("baseEquipmentData"));
        data.baseAffix = ItemObjectStats(object, "baseAffix");
        data.primaryAffix = ItemObjectStats(object, "primaryAffix");
        data.secondaryAffix = ItemObjectStats(object, "secondaryAffix");
        data.specialAffix = ItemObjectStats(object, "specialAffix");
        out = std::move(data);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace Framework::Items
