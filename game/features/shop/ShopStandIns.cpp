#include "game/features/shop/ShopStandIns.h"

#include "framework/events/Messenger.h"
#include "game/features/items/LootCreators.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Framework {

VipManager::VipManager(const std::vector<std::shared_ptr<VipPlayerData>>& rows, LootFactory& lootFactory,
                       LootHandler& lootHandler, PlayerStat& playerStat)
    : Rows(rows), lootFactory_(lootFactory), lootHandler_(lootHandler), playerStat_(playerStat) {}

int VipManager::CurrentRank() const {
    int rank = 0;
    for (const auto& row : Rows)
        if (static_cast<float>(row->Point) <= VipPoints) rank = row->Rank;
    return rank;
}

void VipManager::ApplyVipRank(int point, int rank) {
    VipPoints = static_cast<float>(point);
    CurrentVipData = nullptr;
    for (const auto& row : Rows)
        if (row->Rank == rank) CurrentVipData = row;
    AppliedRank = CurrentVipData ? CurrentVipData->Rank : -1;
}

void VipManager::RecalculateRank() {
    const int rank = CurrentRank();
    if (rank != AppliedRank) ApplyVipRank(static_cast<int>(VipPoints), rank);
}

namespace {
const VipPlayerData* CurrentVipRow(const std::vector<std::shared_ptr<VipPlayerData>>& rows, float points) {
    const VipPlayerData* current = nullptr;
    for (const auto& row : rows)
        if (static_cast<float>(row->Point) <= points) current = row.get();
    return current;
}
}  // namespace

bool VipManager::CanAutoPlay() const {
    const VipPlayerData* current = CurrentVipRow(Rows, VipPoints);
    return current != nullptr && current->AutoPlay;
}

int VipManager::RaidBonusTicket() const {
    const VipPlayerData* current = CurrentVipRow(Rows, VipPoints);
    return current ? current->RaidBonusTicket : 0;
}

void VipManager::AddVipPoints(float points) {
    const VipPlayerData* before = CurrentVipRow(Rows, VipPoints);
    VipPoints += points;
    const VipPlayerData* after = CurrentVipRow(Rows, VipPoints);
    if (after && after != before && (!before || after->Rank > before->Rank)) OnReceivingNewRank.Invoke(before, after);
}

bool VipManager::CanAutoRetry() const {
    const VipPlayerData* current = CurrentVipRow(Rows, VipPoints);
    return current != nullptr && current->AutoRepeat;
}

bool VipManager::CanAutoNextRound() const {
    const VipPlayerData* current = CurrentVipRow(Rows, VipPoints);
    return current != nullptr && current->AutoNextStage;
}

LootPtr VipPointLootCreator::ParseLootData(const LootParams& params) const {
    return std::make_shared<SimpleLoot<Data::LootType::VipPoint>>(LootAmountParam(params, 0));
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::DialogPopupBuyShopItem, Tallowpine::UI::SimpleAnimModalDialog);
HOST_REGISTER_TYPE(Framework::ShopBuyDialog, Tallowpine::UI::YesNoDialog);
