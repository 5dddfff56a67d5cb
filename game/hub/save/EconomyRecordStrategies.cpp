// The economy's records: wallet, materials, runes, boosters, store, black market, VIP, stamina
// and the ads gift.

#include <cmath>

#include "framework/util/DateTimeExtension.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/Boosters.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/hub/save/RecordOwners.h"
#include "game/data/save/EconomyRecords.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/shop/AdsGiftManager.h"
#include "game/features/shop/blackmarket/BlackMarketManager.h"
#include "game/hub/save/FeatureRecords.h"
#include "host/log/Log.h"

namespace Framework::Save {

using Data::CurrencyType;
using Tallowpine::Util::DateTime;
using Tallowpine::Util::DateTimeExtension;
using Tallowpine::Util::StringExtension;

// ---- wallet ----

void CurrencySaverVer0::Save(int, SaveRootVer0& root, RecordOwners& hub) {
    Items::CurrencyBag& wallet = hub.PlayerData->CurrencyBag;
    CurrencySave r;
    // A fraction raises the amount to the next whole number.
    r.Gold = std::ceil(wallet.GetCurrency(CurrencyType::Gold).TotalAmountFloat());
    r.Gem = std::ceil(wallet.GetCurrency(CurrencyType::Gem).TotalAmountFloat());
    r.GoldDungeonTicket = std::ceil(wallet.GetCurrency(CurrencyType::GoldDungeonTicket).TotalAmountFloat());
    root.CurrencySave = r;
}

void CurrencyLoaderVer0::Load(int, SaveRootVer0& root, RecordOwners& hub, bool) {
    Items::CurrencyBag& wallet = hub.PlayerData->CurrencyBag;
    wallet.SetAmount(CurrencyType::Gold, root.CurrencySave.Gold);
    wallet.SetAmount(CurrencyType::Gem, root.CurrencySave.Gem);
    wallet.SetAmount(CurrencyType::GoldDungeonTicket, root.CurrencySave.GoldDungeonTicket);
}

// ---- materials and runes ----

void MaterialSaverVer0::Save(int, SaveRootVer0& root, RecordOwners& hub) {
    MaterialBagSave r;
    for (const auto& m : hub.PlayerData->MaterialBag.MaterialItems()) r.MaterialItemSaves.push_back({m->MaterialType, m->Amount()});
    root.MaterialBagSave = std::move(r);
}

void MaterialLoaderVer0::Load(int, SaveRootVer0& root, RecordOwners& hub, bool) {
    for (const auto& m : root.MaterialBagSave.MaterialItemSaves) hub.PlayerData->MaterialBag.SetMaterialAmount(m.MaterialType, m.Amount);
}

void RuneSaverVer0::Save(int, SaveRootVer0& root, RecordOwners& hub) {
    RuneBagSave r;
    for (const auto& rune : hub.PlayerData->RuneBag.RuneItems()) r.RuneItemSaves.push_back({rune->Type(), rune->Level(), rune->Amount()});
    root.RuneBagSave = std::move(r);
}

void RuneLoaderVer0::Load(int, SaveRootVer0& root, RecordOwners& hub, bool) {
    for (const auto& r : root.RuneBagSave.RuneItemSaves) hub.PlayerData->RuneBag.SetRuneAmount(r.RuneType, r.Level, r.Amount);
}

// ---- boosters ----

void BoosterSaverVer0::Save(int, SaveRootVer0& root, RecordOwners& hub) {
    BoosterDatabaseSave r;
    for (const auto& b : hub.BoosterDatabase->BoosterRuntimes()) r.BoosterSaves.push_back({b->Id, b->Amount(), b->IsSelected});
    root.BoosterDatabaseSave = std::move(r);
}

void BoosterLoaderVer0::Load(int version, SaveRootVer0& root, RecordOwners& hub, bool) {
    for (auto& save : root.BoosterDatabaseSave.BoosterSaves) {
        // Files before version 2 named the boosters by number.
        if (version < 2 && save.Id) {
            if (*save.Id == "0") save.Id = "ExpChar";
            else if (*save.Id == "1") save.Id = "ExpMastery";
            else if (*save.Id == "2") save.Id = "Gold";
        }
        BoosterRuntime* booster = nullptr;
        if (!save.Id || !hub.BoosterDatabase->TryGetBoosterInstance(*save.Id, booster)) continue;
        booster->IsSelected = save.IsSelected;
        booster->SetAmount(save.Amount);
    }
}

// ---- store and black market ----

void ShopSaverV0::Save(int, SaveRootVer0& root, RecordOwners& hub) {
    ShopSave& r = root.ShopSave;
    if (hub.ShopSave) {
        r.FreeGoldCount = hub.ShopSave->FreeGoldCount;
        r.GrantedTransactions = hub.ShopSave->GrantedTransactions;
    }
    // Both maps are in key order: each record goes at the end, with no search of the ones before.
    for (const auto& [id, item] : hub.StoreManager->StoreItems) {
        if (!item) continue;
        if (auto text = item->WriteSave())
            r.ShopItems.insert_or_assign(r.ShopItems.end(), id, std::move(*text));
    }
}

void ShopLoaderV0::Load(int, SaveRootVer0& root, RecordOwners& hub, bool) {
    // Both maps are in key order: one walk through the texts finds each item's, with no search.
    const auto& texts = root.ShopSave.ShopItems;
    auto text = texts.begin();
    for (const auto& [id, item] : hub.StoreManager->StoreItems) {
        while (text != texts.end() && text->first < id) ++text;
        if (!item) continue;
        const bool found = text != texts.end() && text->first == id;
        item->ReadSave(found ? std::optional<std::string>(text->second) : std::nullopt);
    }
    LoadLiveRecord(hub.ShopSave, root.ShopSave);
}

void BlackMarketSaverV0::Save(int, SaveRootVer0& root, RecordOwners& hub) {
    const BlackMarketManager& m = *hub.BlackMarketManager;
    BlackMarketSave& r = root.BlackMarketSave;
    r.purchasedArray = m.PurchasedItemsIndex;
    r.randomSeed = m.RandomSeed;
    r.unlockedSlot = m.TotalUnlockedSlot;
    r.lastRefreshTime = DateTimeExtension::ToUniversalBinaryString(m.LastRefreshTime);
    r.nextTimeRefreshAdsCount = DateTimeExtension::ToUniversalBinaryString(m.NextTimeRefreshAdsCount);
    r.adRefreshCount = m.AdCounter;
    r.rolledSeed = m.RolledSeed();
    r.windowStart = m.RolledSeed() ? std::optional<int>(m.LastIndexRollResult()) : std::nullopt;
}

void BlackMarketLoaderV0::Load(int, SaveRootVer0& root, RecordOwners& hub, bool) {
    BlackMarketManager& m = *hub.BlackMarketManager;
    const BlackMarketSave& r = root.BlackMarketSave;
    m.PurchasedItemsIndex = r.purchasedArray;
    if (r.randomSeed != 0) m.RandomSeed = r.randomSeed;
    if (r.unlockedSlot > m.TotalUnlockedSlot) m.TotalUnlockedSlot = r.unlockedSlot;
    m.AdCounter = r.adRefreshCount;
    m.LastRefreshTime = ReadRecordDate(r.lastRefreshTime);
    m.NextTimeRefreshAdsCount = ReadRecordDate(r.nextTimeRefreshAdsCount);
    // A record that names its shown list brings back those offers and the window over them;
    // an older one rolls the stored seed's list from its start.
    if (r.rolledSeed && *r.rolledSeed != 0)
        m.RestoreRoll(*r.rolledSeed, r.windowStart.value_or(0));
    else
        m.RestoreRoll(m.RandomSeed, 0);
}

// ---- VIP ----

void VipSaverVer0::Save(int, SaveRootVer0& root, RecordOwners& hub) {
    const VipManager& m = *hub.VipManager;
    VipSave& r = root.VipSave;
    r.point = m.VipPoints();
    if (m.CurrentVipData()) r.vipRank = m.CurrentVipData()->Rank;  // no rank: the record keeps its own
    r.lastDateDailyReward = DateTimeExtension::ToUniversalBinaryString(m.NextDailyRewardTime);
}

void VipLoaderVer0::Load(int, SaveRootVer0& root, RecordOwners& hub, bool) {
    hub.VipManager->ApplyVipRank(root.VipSave.point, root.VipSave.vipRank);
    hub.VipManager->NextDailyRewardTime = ReadRecordDate(root.VipSave.lastDateDailyReward);
}

// ---- stamina ----

EnergySave EnergySaverVer0::CreateEnergySave(const EnergyController& controller) {
    EnergySave r;
    r.CurrentEnergy = controller.CurrentEnergy();
    r.CurrentCapacity = controller.Capacity();
    r.LastRechargeTime = DateTimeExtension::ToUniversalBinaryString(controller.LastRechargeTime());
    return r;
}

void EnergySaverVer0::Save(int, SaveRootVer0& root, RecordOwners& hub) { root.EnergySave = CreateEnergySave(*hub.EnergyController); }

void EnergyLoaderVer0::LoadEnergy(const EnergySave& r, EnergyController& controller) {
    controller.SetEnergy(r.CurrentEnergy);
    controller.SetCapacity(r.CurrentCapacity);
    // The last recharge comes back too, so the next save does not forget it; the periods counted
    // now move it on, so a later load does not count them again.
    controller.RestoreLastRechargeTime(ReadRecordDate(r.LastRechargeTime));
    if (controller.FullCapacity()) return;
    // A clock set back (a last recharge later than now) takes nothing away.
    const int recharged = std::max(0, controller.CalculateEnergyFromLastTime(DateTimeExtension::UtcNow(), controller.LastRechargeTime()));
    controller.RestoreLastRechargeTime(controller.LastRechargeTime() + controller.RechargePeriod() * recharged);
    controller.SetEnergy(std::min(controller.Capacity(), r.CurrentEnergy + recharged));
}

void EnergyLoaderVer0::Load(int, SaveRootVer0& root, RecordOwners& hub, bool firstLoad) {
    LoadEnergy(root.EnergySave, *hub.EnergyController);
    if (firstLoad) {
        hub.EnergyController->SetEnergy(hub.EnergyController->Capacity());
        // The capacity is still the new record's 0 here: the after-load step fills the bar again
        // once the player level has given the base capacity.
        hub.NewGameStaminaPending = true;
    }
}

void FillNewGameStamina(RecordOwners& hub) {
    if (!hub.NewGameStaminaPending) return;
    hub.NewGameStaminaPending = false;
    hub.EnergyController->SetEnergy(hub.EnergyController->Capacity());
}

// ---- ads gift ----

void AdsGiftSaverVer0::Save(int, SaveRootVer0& root, RecordOwners& hub) {
    // No gift manager without an ads manager: the record stays as it was read.
    if (!hub.AdsGiftManager) return;
    AdsGiftSave r;
    r.CurrentGiftIndex = hub.AdsGiftManager->CurrentGiftIndex();
    r.NextRefreshTime = DateTimeExtension::ToUniversalBinaryString(hub.AdsGiftManager->NextRefreshTime);
    root.AdsGiftSave = std::move(r);
}

void AdsGiftLoaderVer0::Load(int, SaveRootVer0& root, RecordOwners& hub, bool) {
    if (!hub.AdsGiftManager) return;
    hub.AdsGiftManager->NextRefreshTime = ReadRecordDate(root.AdsGiftSave.NextRefreshTime);
    hub.AdsGiftManager->SetCurrentGiftIndex(root.AdsGiftSave.CurrentGiftIndex);
}

}  // namespace Framework::Save
