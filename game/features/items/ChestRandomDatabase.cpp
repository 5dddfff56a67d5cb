#include "game/features/items/ChestRandomDatabase.h"

#include <string>

#include "framework/util/EnumNames.h"
#include "framework/util/MathUtils.h"
#include "framework/util/SpotifyRandom.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Items {

namespace {

Data::ItemRarity RollChestRatio(const ChestRatio& ratio) {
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
    for (const auto& [rarity, weight] : ratio) out[Tallowpine::Util::EnumToString(rarity)] = weight;
    return out;
}

ChestRatio ChestRatioFromJson(const nlohmann::json& j) {
    ChestRatio ratio;
    for (const auto& [name, weight] : j.items()) {
        const auto rarity = Tallowpine::Util::EnumParse<Data::ItemRarity>(name, false);
        if (!rarity) throw std::runtime_error("not a rarity: " + name);
        ratio[*rarity] = weight.get<float>();
    }
    return ratio;
}

}  // namespace

std::vector<Data::ItemRarity> ChestRandomDatabase::BalanceChestRoll(int amount, float clusterRange) const {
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
    std::vector<Data::ItemRarity> rolled = BalanceChestRoll(n * 10, clusterRange);
    if (rolled.size() > static_cast<std::size_t>(n)) rolled.resize(static_cast<std::size_t>(n));
    LogChestRarities("Balanced chest:", rolled);
}

const ChestRandomDatabase& RandomDatabase::ShopChest() {
    static const ChestRandomDatabase kNone;  // constant: nothing of a run lives in it
    if (const Host::Handle<Host::GameObject> asset = Host::TemplateRegistry::Get(kAssetKey))
        if (const auto* database = asset->GetComponent<RandomDatabase>()) return database->shopChest;
    return kNone;
}

void RandomDatabase::DeclareFields(Host::TypeBuilder<RandomDatabase>& builder) {
    builder.Field(
        "ShopChest",
        [](RandomDatabase& d, const nlohmann::json& j) {
            d.shopChest.openShopChest =
                ChestRatioFromJson(j.value("openShopChest", nlohmann::json::object()));
            d.shopChest.freeShopChest =
                ChestRatioFromJson(j.value("freeShopChest", nlohmann::json::object()));
        },
        [](const RandomDatabase& d) {
            return nlohmann::json{{"openShopChest", ChestRatioJson(d.shopChest.openShopChest)},
                                  {"freeShopChest", ChestRatioJson(d.shopChest.freeShopChest)}};
        });
}

}  // namespace Framework::Items

HOST_REGISTER_TYPE(Framework::Items::RandomDatabase, Host::Behaviour);
