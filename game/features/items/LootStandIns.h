#pragma once
// Thin stand-ins for the loot side of the items module: the loots the reward popup queue merges,
// the player's runes and boosters they resolve to, the factory that makes loot from parameters
// and the handler that grants it. When the module lands, delete this file and include its headers.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/data/sheets/CellRecords.h"
#include "game/data/sheets/LootType.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/Boosters.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "framework/util/EnumNames.h"
#include "game/features/items/StackableItem.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework {

using Data::LootParams;

// Every reward.
class ILoot {
public:
    virtual ~ILoot() = default;
    virtual Data::LootType LootType() const = 0;
    virtual int Amount() const = 0;
    std::string Description, LocationId, ProductId;
};
using LootPtr = std::shared_ptr<ILoot>;

template <Data::LootType Type>
class SimpleLoot : public ILoot {
public:
    explicit SimpleLoot(int amount = 0) : amount(amount) {}
    Data::LootType LootType() const override { return Type; }
    int Amount() const override { return amount; }
    int amount;
};
using StaminaLoot = SimpleLoot<Data::LootType::Stamina>;
using ChestLoot = SimpleLoot<Data::LootType::Chest>;
using DataLoot = SimpleLoot<Data::LootType::Data>;
using ExpLoot = SimpleLoot<Data::LootType::Exp>;

class NullLoot : public SimpleLoot<Data::LootType::Null> {
public:
    static const std::shared_ptr<NullLoot>& Shared() {
        static const auto shared = std::make_shared<NullLoot>();
        return shared;
    }
};

class CurrencyLoot : public ILoot {
public:
    CurrencyLoot(Data::CurrencyType type, int amount) : currencyType(type), amount(amount) {}
    Data::LootType LootType() const override { return Data::LootType::Currency; }
    int Amount() const override { return amount; }
    Data::CurrencyType currencyType;
    int amount;
};

class RuneLoot : public ILoot {
public:
    RuneLoot(Data::RuneType type, int level, int amount) : amount(amount), runeType(type), level(level) {}
    Data::LootType LootType() const override { return Data::LootType::Rune; }
    int Amount() const override { return amount; }
    int amount;
    Data::RuneType runeType;
    int level;
};

class MaterialLoot : public ILoot {
public:
    MaterialLoot(std::vector<std::string> tags, int amount, int seed) : amount(amount), tags(std::move(tags)), Seed(seed) {}
    Data::LootType LootType() const override { return Data::LootType::Material; }
    int Amount() const override { return amount; }
    int amount;
    std::vector<std::string> tags;
    int Seed;
};

class BoosterLoot : public ILoot {
public:
    BoosterLoot(std::string id, int amount) : amount(amount), _id(std::move(id)) {}
    Data::LootType LootType() const override { return Data::LootType::Booster; }
    int Amount() const override { return amount; }
    int amount;
    std::string _id;
};

class RandomRuneLoot : public ILoot {
public:
    RandomRuneLoot(std::vector<RuneRuntime*> candidates, int amount, int seed)
        : AvailableRollRune(std::move(candidates)), amount_(amount), Seed(seed) {}
    Data::LootType LootType() const override { return Data::LootType::RandomRune; }
    int Amount() const override { return amount_; }
    std::vector<RuneRuntime*> AvailableRollRune;

private:
    int amount_;

public:
    int Seed;
};

struct MaterialData;
struct BoosterData;
class IconDatabase;

namespace Items {

class RuneDatabase;
class RuneFactory;
class AffixFactory;

}  // namespace Items

class ILootProcessor {
public:
    virtual ~ILootProcessor() = default;
    virtual Data::LootType LootType() const = 0;
    virtual void Process(const ILoot& loot) = 0;
};

// Picks the material a material loot stands for with the loot's own seed, so the same loot
// always gives the same material; the gameplay generator's state is put back afterwards.
class MaterialLootProcessor : public ILootProcessor {
public:
    explicit MaterialLootProcessor(Items::MaterialBag& bag) : bag_(bag) {}
    Data::LootType LootType() const override { return Data::LootType::Material; }
    void Process(const ILoot&) override {}
    const MaterialRuntime* RollMaterial(const MaterialLoot& loot) const {
        const std::vector<MaterialRuntime*> matching = bag_.GetMaterials(loot.tags);
        if (matching.empty()) return nullptr;
        const Host::RandomState saved = Host::Random::state();
        Host::Random::InitState(loot.Seed);
        const auto* picked = matching[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(matching.size())))];
        Host::Random::setState(saved);
        return picked;
    }

private:
    Items::MaterialBag& bag_;
};

class RandomRuneLootProcessor : public ILootProcessor {
public:
    RandomRuneLootProcessor() = default;
    explicit RandomRuneLootProcessor(Items::RuneBag& runeBag) : runeBag_(&runeBag) {}
    Items::RuneBag* runeBag_ = nullptr;
    Data::LootType LootType() const override { return Data::LootType::RandomRune; }
    void Process(const ILoot&) override {}
    std::vector<RuneRuntime*> RollRunes(const std::vector<RuneRuntime*>& possibleRunes, int totalAmount, int seed) const {
        std::vector<RuneRuntime*> rolled;
        if (possibleRunes.empty()) return rolled;
        const Host::RandomState saved = Host::Random::state();
        Host::Random::InitState(seed);
        for (int i = 0; i < totalAmount; ++i)
            rolled.push_back(possibleRunes[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(possibleRunes.size())))]);
        Host::Random::setState(saved);
        return rolled;
    }
};

class LootHandler {
public:
    LootHandler() = default;
    LootHandler(const LootHandler&) = delete;
    LootHandler& operator=(const LootHandler&) = delete;
    LootHandler(LootHandler&&) = default;
    LootHandler& operator=(LootHandler&&) = default;
    // The first processor of a loot type wins; a later one is refused with a log.
    void AddLootProcessor(std::shared_ptr<ILootProcessor> processor) {
        if (ProcessorOf(processor->LootType())) {
            Host::Log::Warning("Duplicated loot processor " + std::string(Tallowpine::Util::EnumName(processor->LootType())));
            return;
        }
        processors_.push_back(std::move(processor));
    }
    bool HandleLoot(const ILoot& loot) {
        ILootProcessor* processor = ProcessorOf(loot.LootType());
        if (!processor) return false;
        processor->Process(loot);
        return true;
    }
    template <class T> T* GetLootProcessor() const {
        for (const auto& p : processors_)
            if (auto* t = dynamic_cast<T*>(p.get())) return t;
        return nullptr;
    }
    ILootProcessor* ProcessorOf(Data::LootType type) const {
        for (const auto& p : processors_)
            if (p->LootType() == type) return p.get();
        return nullptr;
    }
    const std::vector<std::shared_ptr<ILootProcessor>>& Processors() const { return processors_; }

private:
    std::vector<std::shared_ptr<ILootProcessor>> processors_;
};

// Makes the loot of one loot type from its parameters.
class ILootCreator {
public:
    virtual ~ILootCreator() = default;
    virtual Data::LootType LootType() const = 0;
    virtual LootPtr CreateLoot(const LootParams& params) const = 0;
};

class LootFactory {
public:
    using Creator = std::function<LootPtr(const LootParams&)>;
    LootFactory() = default;
    LootFactory(const LootFactory&) = delete;
    LootFactory& operator=(const LootFactory&) = delete;
    LootFactory(LootFactory&&) = default;
    LootFactory& operator=(LootFactory&&) = default;
    // One creator per loot type: a later one replaces an earlier one.
    void AddLootCreator(std::shared_ptr<ILootCreator> creator) {
        const Data::LootType type = creator->LootType();
        AddLootCreator(type, [creator](const LootParams& params) { return creator->CreateLoot(params); });
        typed_[type] = std::move(creator);
    }
    void AddLootCreator(Data::LootType type, Creator creator) {
        creators_[type] = std::move(creator);
        typed_.erase(type);
    }
    LootPtr CreateLoot(const LootParams& params) const {
        auto it = creators_.find(params.LootType);
        return it == creators_.end() ? LootPtr(NullLoot::Shared()) : it->second(params);
    }
    bool HasCreator(Data::LootType type) const { return creators_.contains(type); }
    // The creator object registered for the type; null for none or a plain function.
    ILootCreator* CreatorOf(Data::LootType type) const {
        auto it = typed_.find(type);
        return it == typed_.end() ? nullptr : it->second.get();
    }

private:
    std::map<Data::LootType, Creator> creators_;
    std::map<Data::LootType, std::shared_ptr<ILootCreator>> typed_;
};

}  // namespace Framework
