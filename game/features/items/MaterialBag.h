#pragma once
// The player's materials: one stack per spawnable row of the material sheet, plus the small price
// records (a material cost per item rarity) that the blacksmith's views are laid out with.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/data/rows/ItemRows.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/BaseRuntimeItem.h"
#include "host/math/Vector.h"

namespace Framework {

namespace Items {
class ISlotIconSource;
}

class MaterialRuntime : public Items::BaseStackableItem {
public:
    // `icon`: the material icon of the type, as the icon database names it ("atlas/sprite").
    explicit MaterialRuntime(const MaterialData& row, std::string icon = {});
    Data::MaterialType MaterialType;
    MaterialRarity Rarity;
    float SellPrice;
    const std::string& Icon() const { return _icon; }
    const std::string& NameKey() const { return _nameKey; }
    const std::string& DescKey() const { return _descKey; }
    std::string Name() const override;
    std::string Description() const;
    Host::Color RarityColor() const;
    bool HasTag(const std::string& tag) const { return _tagSet.contains(tag); }

private:
    std::string _icon, _nameKey, _descKey;
    std::set<std::string, std::less<>> _tagSet;
};

// A material price entry of a screen layout; RuntimeAmount is what the screen charges now.
struct MaterialCostData {
    MaterialCostData() = default;
    MaterialCostData(Data::MaterialType type, int amount) : MaterialType(type), Amount(amount), RuntimeAmount(amount) {}
    Data::MaterialType MaterialType = Data::MaterialType::Alteration;
    int Amount = 0;
    int RuntimeAmount = 0;
    // Read from the layout: the screen starts from the authored amount.
    void OnAfterDeserialize() { RuntimeAmount = Amount; }
};

struct MaterialCost {
    Data::ItemRarity ItemRarity = Data::ItemRarity::Normal;
    std::vector<MaterialCostData> MaterialCosts;
};

namespace Items {

class MaterialBag {
public:
    MaterialBag() = default;
    // One stack per spawnable row, in sheet order; a material type in two spawnable rows is a data
    // error (std::invalid_argument naming the type).
    explicit MaterialBag(const std::vector<std::shared_ptr<MaterialData>>& rows)
        : MaterialBag(nullptr, rows) {}
    // Each material takes its type's icon from the icon database; built without one it has none.
    MaterialBag(ISlotIconSource& iconDatabase, const std::vector<std::shared_ptr<MaterialData>>& rows)
        : MaterialBag(&iconDatabase, rows) {}

    const std::vector<std::unique_ptr<MaterialRuntime>>& MaterialItems() const { return _items; }
    // Kinds held, not units.
    int NumberOfInstances() const;
    void SetMaterialAmount(Data::MaterialType type, int amount);
    void AddMaterial(Data::MaterialType type, int amount, bool raiseChange = true);
    void UseMaterial(Data::MaterialType type, int amount);
    bool TryGetMaterialItem(Data::MaterialType type, MaterialRuntime*& item) const;
    // The materials holding every tag, in sheet order; every one for no tags.
    std::vector<MaterialRuntime*> GetMaterials(const std::vector<std::string>& tags) const;

private:
    MaterialBag(ISlotIconSource* iconDatabase, const std::vector<std::shared_ptr<MaterialData>>& rows);
    MaterialRuntime* Find(Data::MaterialType type) const;
    std::vector<std::unique_ptr<MaterialRuntime>> _items;
};

}  // namespace Items
}  // namespace Framework
