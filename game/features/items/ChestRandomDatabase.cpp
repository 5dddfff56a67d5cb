/*
 * Rolls shop chest rarities from weight tables, and reads and writes those tables, the
 * black-market curves and the item templates as JSON. RandomDatabase is the component that holds
 * both sets of data; ShopChest and BlackMarket find it on the template asset and fall back to an
 * empty constant. The rolls read the weights without changing them, so loading the fields comes
 * first, and bad data throws while it is read rather than at a roll.
 */
#include "game/features/items/ChestRandomDatabase.h"

#include <string>

#include "framework/util/EnumNames.h"
#include "framework/util/MathUtils.h"
#include "framework/util/SpotifyRandom.h"
#include "game/features/items/ItemObjectJson.h"
#include "host/core/GameObject.h"
#include "host/core/TypeFields.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Items {

namespace {

Data::ItemRarity RollChestRatio(const ChestRatio& ratio) {
    // No weights means Normal, so a database that was never filled still yields a rarity and
    // RandomWeighted isn't given an empty table.
    if (ratio.empty()) return Data::ItemRarity::Normal;
    return Tallowpine::Math::MathUtils::RandomWeighted(ratio);
}

void LogChestRarities(const char* title, const std::vector<Data::ItemRarity>& rarities) {
    std::string line = title;
    for (const Data::ItemRarity rarity : rarities) {
        line += ' ';
        line += Tallowpine::Util::EnumToString(rarity);
    }
    Host::Log::Info(line);
}

nlohmann::json ChestRatioJson(const ChestRatio& ratio) {
    nlohmann::json out = nlohmann::json::object();
    // Rarities are written by name, the form ChestRatioFromJson parses back.
    for (const auto& [rarity, weight] : ratio) out[Tallowpine::Util::EnumToString(rarity)] = weight;
    return out;
}

ChestRatio ChestRatioFromJson(const nlohmann::json& j) {
    ChestRatio ratio;
    for (const auto& [name, weight] : j.items()) {
        const auto rarity = Tallowpine::Util::EnumParse<Data::ItemRarity>(name, false);
        // An unknown name stops the read, since dropping the entry would shift the odds of the
        // remaining rarities unnoticed.
        if (!rarity) throw std::runtime_error("not a rarity: " + name);
        ratio[*rarity] = weight.get<float>();
    }
    return ratio;
}

// An array keeps the keys in order, which the reader checks and Evaluate relies on.
nlohmann::json PriceCurveJson(const PriceCurve& curve) {
    nlohmann::json out = nlohmann::json::array();
    for (const PriceCurve::Key& k : curve.keys)
        out.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
    return out;
}

// The fields a black-market template uses; the reader takes every other at its default.
nlohmann::json BlackMarketTemplateJson(const EquipableItemObjectData& data) {
    nlohmann::json primary = nlohmann::json::array();
    for (const auto& stat : data.primaryAffix)
        primary.push_back({{"id", stat.id}, {"modName", stat.modName}, {"modType", Tallowpine::Util::EnumToString(stat.modType)},
                           {"modValue", stat.modValue}});
    return nlohmann::json{{"name", data.name}, {"itemType", Tallowpine::Util::EnumToString(data.itemType)}, {"primaryAffix", std::move(primary)}};
}

PriceCurve PriceCurveFromJson(const nlohmann::json& j) {
    PriceCurve curve;
    for (const nlohmann::json& k : j) {
        // Time and value are required and throw when absent; a tangent left out is 0, which makes
        // the curve flat on that side of the key.
        curve.keys.push_back({k.at("time").get<float>(), k.at("value").get<float>(), k.value("inTangent", 0.f),
                              k.value("outTangent", 0.f)});
        // Only a step back in time is refused. Equal times pass and make a jump: with keys at 1,
        // 2, 2 and 3, Evaluate gives the first key's value at exactly 2 and continues from the
        // second just after it.
        if (curve.keys.size() > 1 && curve.keys.back().time < curve.keys[curve.keys.size() - 2].time)
            throw std::runtime_error("price curve keys out of order");
    }
    return curve;
}

}  // namespace

std::vector<Data::ItemRarity> ChestRandomDatabase::BalanceChestRoll(int amount, float clusterRange) const {
    // The whole list is drawn in one call, unlike RollChestRarity, where each roll stands alone.
    // An empty weight table gets no Normal fallback here.
    return Tallowpine::Math::SpotifyRandom::ReturnRandomList(openShopChest, amount, clusterRange);
}

Data::ItemRarity ChestRandomDatabase::RollChestRarity() const {
    return RollChestRatio(openShopChest);
}

Data::ItemRarity ChestRandomDatabase::RollFreeChest() const {
    return RollChestRatio(freeShopChest);
}

void ChestRandomDatabase::RollNormalTestChest(int n) const {
    std::vector<Data::ItemRarity> rolled;
    for (int i = 0; i < n; ++i) rolled.push_back(RollChestRarity());
    LogChestRarities("Normal chest:", rolled);
}

void ChestRandomDatabase::RollFreeTestChest(int n) const {
    std::vector<Data::ItemRarity> rolled;
    for (int i = 0; i < n; ++i) rolled.push_back(RollFreeChest());
    LogChestRarities("Free chest:", rolled);
}

void ChestRandomDatabase::RollBalanceTestChest(int n, float clusterRange) const {
    // Ten times as many are drawn as are logged: for n = 5, 50 are asked for and the first 5 kept,
    // so the log shows the opening of a longer balanced run.
    std::vector<Data::ItemRarity> rolled = BalanceChestRoll(n * 10, clusterRange);
    // Guarded because resize would otherwise pad a shorter list with value-initialised rarities
    // that were never rolled.
    if (rolled.size() > static_cast<std::size_t>(n)) rolled.resize(static_cast<std::size_t>(n));
    LogChestRarities("Balanced chest:", rolled);
}

const ChestRandomDatabase& RandomDatabase::ShopChest() {
    // Built on the first call and kept until the program ends, so the reference returned below
    // stays valid. Its empty weights make single rolls give Normal.
    static const ChestRandomDatabase kNone;  // constant: nothing of a run lives in it
    // The handle is tested before it is followed, and an asset without the component also falls
    // through to kNone. The reference returned from a found component points into it, so it lasts
    // no longer than that component.
    if (const Host::Handle<Host::GameObject> asset = Host::TemplateRegistry::Get(kAssetKey))
        if (const auto* database = asset->GetComponent<RandomDatabase>()) return database->shopChest;
    return kNone;
}

const BlackMarketRandomDatabase& RandomDatabase::BlackMarket() {
    // Its curves have no keys, so they evaluate to 0, and there are no base items to pick from.
    static const BlackMarketRandomDatabase kNone;  // constant: nothing of a run lives in it
    if (const Host::Handle<Host::GameObject> asset = Host::TemplateRegistry::Get(kAssetKey))
        if (const auto* database = asset->GetComponent<RandomDatabase>()) return database->blackMarket;
    return kNone;
}

void RandomDatabase::DeclareFields(Host::TypeBuilder<RandomDatabase>& builder) {
    // Each field pairs a reader with a writer, and the key names inside the two must match for
    // saved data to load again.
    builder.Field(
        "ShopChest",
        [](RandomDatabase& d, const nlohmann::json& j) {
            // A missing table reads as an empty object and replaces the old weights with none.
            d.shopChest.openShopChest =
                ChestRatioFromJson(j.value("openShopChest", nlohmann::json::object()));
            d.shopChest.freeShopChest =
                ChestRatioFromJson(j.value("freeShopChest", nlohmann::json::object()));
        },
        [](const RandomDatabase& d) {
            return nlohmann::json{{"openShopChest", ChestRatioJson(d.shopChest.openShopChest)},
                                  {"freeShopChest", ChestRatioJson(d.shopChest.freeShopChest)}};
        });
    builder.Field(
        "BlackMarket",
        [](RandomDatabase& d, const nlohmann::json& j) {
            d.blackMarket.magicWeaponRandomPrice = PriceCurveFromJson(j.value("magicWeaponRandomPrice", nlohmann::json::array()));
            d.blackMarket.rareWeaponRandomPrice = PriceCurveFromJson(j.value("rareWeaponRandomPrice", nlohmann::json::array()));
            // Templates are appended one by one below, so the old ones go first; otherwise a
            // second read would double them. The curves above are replaced by assignment.
            d.blackMarket.baseItems.clear();
            for (const nlohmann::json& item : j.value("baseItems", nlohmann::json::array())) {
                EquipableItemObjectData data;
                // The item reader takes text, so the parsed element is turned back into a string;
                // the same text in the error shows which template failed.
                if (!ReadEquipableItemObjectData(item.dump(), data)) throw std::runtime_error("not an item template: " + item.dump());
                d.blackMarket.baseItems.push_back(std::move(data));
            }
        },
        [](const RandomDatabase& d) {
            nlohmann::json items = nlohmann::json::array();
            for (const EquipableItemObjectData& data : d.blackMarket.baseItems) items.push_back(BlackMarketTemplateJson(data));
            return nlohmann::json{{"magicWeaponRandomPrice", PriceCurveJson(d.blackMarket.magicWeaponRandomPrice)},
                                  {"rareWeaponRandomPrice", PriceCurveJson(d.blackMarket.rareWeaponRandomPrice)},
                                  {"baseItems", std::move(items)}};
        });
}

}  // namespace Framework::Items

HOST_REGISTER_TYPE(Framework::Items::RandomDatabase, Host::Behaviour);
