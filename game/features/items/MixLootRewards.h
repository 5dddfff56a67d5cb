#pragma once
// One batch of rewards for the popup, in seven groups. The map groups sum amounts by key and keep
// their keys in the order they first came in; runes and boosters are keyed by the player's own
// rune and booster objects, so two hand-overs of one rune merge.

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/data/tables/GameEnums.h"
#include "game/features/items/Boosters.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/Loot.h"
#include "game/features/items/Runes.h"

namespace Framework {

// A sum per key in first-insertion order. Batches are small, so a linear search beats a tree.
template <class K>
class OrderedSums {
public:
    using Entry = std::pair<K, int>;
    void Add(const K& key, int amount) {
        for (Entry& e : entries_)
            if (e.first == key) {
                e.second += amount;
                return;
            }
        entries_.emplace_back(key, amount);
    }
    int Get(const K& key) const {
        for (const Entry& e : entries_)
            if (e.first == key) return e.second;
        return 0;
    }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

class MixLootRewards {
public:
    std::vector<LootPtr> loots;
    OrderedSums<Data::MaterialType> materials;
    OrderedSums<RuneRuntime*> runes;
    OrderedSums<BoosterRuntime*> boosters;
    OrderedSums<Data::CurrencyType> currencies;
    std::vector<Items::ItemPtr> items;
    std::vector<Items::ItemPtr> costumes;

    MixLootRewards& AddLoot(LootPtr loot) {
        loots.push_back(std::move(loot));
        return *this;
    }
    MixLootRewards& AddLoots(const std::vector<LootPtr>& range) {
        loots.insert(loots.end(), range.begin(), range.end());
        return *this;
    }
    MixLootRewards& AddMaterial(Data::MaterialType type, int amount) {
        materials.Add(type, amount);
        return *this;
    }
    MixLootRewards& AddRune(RuneRuntime* rune, int amount) {
        if (!rune) throw std::invalid_argument("MixLootRewards: a rune key must not be null");
        runes.Add(rune, amount);
        return *this;
    }
    MixLootRewards& AddBooster(BoosterRuntime* booster, int amount) {
        if (!booster) throw std::invalid_argument("MixLootRewards: a booster key must not be null");
        boosters.Add(booster, amount);
        return *this;
    }
    MixLootRewards& AddCurrency(Data::CurrencyType type, int amount) {
        currencies.Add(type, amount);
        return *this;
    }
    MixLootRewards& AddItem(Items::ItemPtr item) {
        items.push_back(std::move(item));
        return *this;
    }
    MixLootRewards& AddCostume(Items::ItemPtr item) {
        costumes.push_back(std::move(item));
        return *this;
    }
    void Clear() {
        loots.clear();
        materials.clear();
        runes.clear();
        boosters.clear();
        currencies.clear();
        items.clear();
        costumes.clear();
    }
};

}  // namespace Framework
