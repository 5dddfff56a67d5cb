#pragma once
// The saved-affix holder of pets and the bare costume or pet item that tests and loaders build
// without tables. The costume classes live in costume/; included here for older includers.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/features/progression/Pets.h"
#include "game/features/progression/costume/CostumeDatabase.h"
#include "game/features/progression/costume/CostumeFactory.h"
#include "game/features/progression/costume/CostumeHandler.h"
#include "host/log/Log.h"

namespace Framework {
struct PetData;
struct PetRarityData;
struct PetAffixData;
struct ExpData;
class IconDatabase;
class PlayerData;
}  // namespace Framework

namespace Framework::Progression {

using Items::AffixPtr;
using Items::ItemPtr;

// An affix known only by its id and saved values, until costume and pet affixes have their rows.
class StoredAffix : public Items::BaseAffix {
public:
    StoredAffix(std::string id, std::vector<std::string> values) : BaseAffix(std::move(id), "", ""), values_(std::move(values)) {}
    std::vector<std::string> SerializedValues() const override { return values_; }
    AffixPtr Clone() const override { return std::make_shared<StoredAffix>(*this); }
    void OnLocalizing(Items::SystemLanguage) override {}

private:
    std::vector<std::string> values_;
};

// A costume or pet item of a set the item database may not know: a set row of that id alone.
inline ItemPtr CreateStandInItem(Data::ItemType type, Data::SlotType slot, const std::string& setId, const std::string& baseTypeId,
                                 Data::ItemRarity rarity, int itemLevel) {
    auto set = std::make_shared<EquipmentSetData>();
    set->Id = setId;
    return Items::EquipableItem::Create(type, slot, "", baseTypeId, std::move(set), "", "", itemLevel, 0, 1, rarity, {}, 0.f, 0.f,
                                        100, Data::CharacterType::None);
}

}  // namespace Framework::Progression
