/*
 * Keeps one runtime entry per spawnable material type and routes amount changes to it. The
 * constructor fills the list from the sheet rows, and the other methods here only look entries up
 * or change their amounts. Changing a type that has no entry logs an error and does nothing else.
 * The bag owns its entries, so the raw pointers it hands out are valid only as long as it keeps
 * them.
 */
#include "game/features/items/MaterialBag.h"

#include <algorithm>
#include <stdexcept>

#include "framework/util/EnumNames.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/ui/SlotIconSource.h"
#include "host/log/Log.h"

namespace Framework {

MaterialRuntime::MaterialRuntime(const MaterialData& row, std::string icon)
    : BaseStackableItem(row.Id, row.Tags, row.Capacity),
      MaterialType(row.MaterialType),
      Rarity(row.Rarity),
      SellPrice(row.SellPrice),
      _icon(std::move(icon)),
      _nameKey(row.NameKey),
      _descKey(row.DescKey),
      _tagSet(row.Tags.begin(), row.Tags.end()) {}

// The key is kept and localized on each call, rather than storing the translated text.
std::string MaterialRuntime::Name() const { return ServiceLocatorUtils::Localize(_nameKey); }
std::string MaterialRuntime::Description() const { return ServiceLocatorUtils::Localize(_descKey); }

Host::Color MaterialRuntime::RarityColor() const {
    switch (Rarity) {
        case MaterialRarity::Uncommon: return {0.f, 0.5f, 1.f, 1.f};
        case MaterialRarity::Rare: return {1.f, 0.92f, 0.016f, 1.f};
        case MaterialRarity::ExtremelyRare: return {1.f, 0.f, 0.f, 1.f};
        // Rarities without a case of their own are drawn white.
        default: return Host::Color::white();
    }
}

namespace Items {

MaterialBag::MaterialBag(ISlotIconSource* iconDatabase,
                         const std::vector<std::shared_ptr<MaterialData>>& rows) {
    for (const auto& row : rows) {
        // A row that is not spawnable gets no entry, so its type is treated as unknown by the
        // methods below. Row pointers must not be null, as they are read unchecked.
        if (!row->Spawnable) continue;
        // Find returns the first match, so a second entry of the same type could never be reached
        // by type; loading stops instead.
        if (Find(row->MaterialType))
            throw std::invalid_argument("Material type " + std::string(Tallowpine::Util::EnumName(row->MaterialType)) +
                                        " is in two spawnable material rows");
        _items.push_back(std::make_unique<MaterialRuntime>(
            *row,
            iconDatabase ? SpriteKey(iconDatabase->GetMaterialIcon(row->MaterialType)) : std::string()));
    }
}

MaterialRuntime* MaterialBag::Find(Data::MaterialType type) const {
    for (const auto& m : _items)
        if (m->MaterialType == type) return m.get();
    return nullptr;
}

int MaterialBag::NumberOfInstances() const {
    // Counts the material types held, not units: amounts of 5, 0 and 2 give 2.
    return static_cast<int>(std::count_if(_items.begin(), _items.end(), [](const auto& m) { return m->Amount() > 0; }));
}

void MaterialBag::SetMaterialAmount(Data::MaterialType type, int amount) {
    if (MaterialRuntime* m = Find(type)) {
        // Negative amounts become zero, so -3 is stored as 0.
        m->SetAmount(std::max(0, amount));
        return;
    }
    Host::Log::Error("Material Type does not exist in database " + std::string(Tallowpine::Util::EnumName(type)));
}

void MaterialBag::AddMaterial(Data::MaterialType type, int amount, bool raiseChange) {
    if (MaterialRuntime* m = Find(type)) {
        // The amount goes on as given, without the clamp used when setting; raiseChange is passed
        // through to the item.
        m->AddAmount(amount, raiseChange);
        return;
    }
    Host::Log::Error("Material Type does not exist in database " + std::string(Tallowpine::Util::EnumName(type)));
}

void MaterialBag::UseMaterial(Data::MaterialType type, int amount) {
    if (MaterialRuntime* m = Find(type)) {
        m->Use(amount);
        return;
    }
    // The message has no space before the name, unlike the other two.
    Host::Log::Error("Material Type does not exist in database" + std::string(Tallowpine::Util::EnumName(type)));
}

bool MaterialBag::TryGetMaterialItem(Data::MaterialType type, MaterialRuntime*& item) const {
    // The output is overwritten on failure too, so a caller's earlier pointer becomes null.
    item = Find(type);
    return item != nullptr;
}

std::vector<MaterialRuntime*> MaterialBag::GetMaterials(const std::vector<std::string>& tags) const {
    std::vector<MaterialRuntime*> found;
    // A material must carry all the given tags. An empty tag list matches every entry, including
    // those with a zero amount, and results keep the order of the sheet rows.
    for (const auto& m : _items)
        if (std::all_of(tags.begin(), tags.end(), [&](const std::string& tag) { return m->HasTag(tag); }))
            found.push_back(m.get());
    return found;
}

}  // namespace Items
}  // namespace Framework
