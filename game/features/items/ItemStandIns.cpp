#include "game/features/items/ItemStandIns.h"

#include "game/data/rows/ItemRows.h"
#include "game/data/sheets/RSDAsset.h"

namespace Framework::Items {

RuneBag::RuneBag(RuneDatabase& runeDatabase, RuneFactory& runeFactory) {
    (void)runeFactory;
    for (const auto& row : runeDatabase.Rows) Add(row->Type, row->Level);
}

MaterialBag::MaterialBag(IconDatabase& iconDatabase, const std::vector<std::shared_ptr<MaterialData>>& rows) {
    (void)iconDatabase;
    for (const auto& row : rows)
        if (row->Spawnable) Materials.emplace_back(row->MaterialType, row->Tags);
}

BoosterDatabase::BoosterDatabase(const std::vector<std::shared_ptr<BoosterData>>& rows, IconDatabase& iconDatabase,
                                 AffixFactory& affixFactory) {
    (void)iconDatabase;
    (void)affixFactory;
    for (const auto& row : rows) Add(row->Id);
}

SetBonusManager::SetBonusManager(const std::vector<std::shared_ptr<SetBonusData>>& rows, AffixFactory& affixFactory) {
    (void)affixFactory;
    for (const auto& row : rows)
        if (row->Spawnable) Rows.push_back(row);
}

ItemDatabase::ItemDatabase(const Data::RSDAsset& core) {
    for (const auto& row : core.GetSheet<Framework::BaseEquipmentData>())
        Bases.push_back({.ItemType = row->ItemType, .Id = row->Id, .Tier = 0});
    for (const auto& tier : core.GetSheet<TierData>()) MaxItemLevel = std::max(MaxItemLevel, tier->LevelMax);
}

AffixRoller::AffixRoller(int maxItemLevel, const std::vector<std::shared_ptr<AffixData>>& rows, AffixFactory& affixFactory)
    : MaxItemLevel(maxItemLevel), affixFactory_(affixFactory) {
    for (const auto& row : rows) {
        if (!row->Spawnable) continue;
        if (!row->Params.empty())
            if (const auto* creator = affixFactory.GetCreator(row->Params[0])) row->AffixGroupId = creator->GroupId(row->Params);
        Rows.push_back(row);
    }
}

}  // namespace Framework::Items
