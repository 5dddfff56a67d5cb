#pragma once
// The loot pipeline: every reward is one LootParams; LootFactory turns it into a loot object
// through the creator of its type, and LootHandler grants that object through the processor of
// its type. Loot objects are plain values screens show before and after the grant.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/sheets/CellRecords.h"
#include "game/data/sheets/LootType.h"

namespace Framework {

using Data::LootParams;

// Every reward. LocationId and ProductId say where it was earned and what for, for analytics.
class ILoot {
public:
    virtual ~ILoot() = default;
    virtual Data::LootType LootType() const = 0;
    virtual int Amount() const = 0;
    // A localized one-line notice; empty or none for kinds that show none.
    virtual std::optional<std::string> Description() const { return std::nullopt; }
    std::string LocationId, ProductId;  // empty: none
};
using LootPtr = std::shared_ptr<ILoot>;

// The absence of a loot; no processor takes it, so it is never granted.
class NullLoot : public ILoot {
public:
    static const std::shared_ptr<NullLoot>& Instance();
    Data::LootType LootType() const override { return Data::LootType::Null; }
    int Amount() const override { return 0; }
    std::optional<std::string> Description() const override { return std::string(); }
};

// A list of loots granted in order; built in code, no creator.
class MultipleLoots : public ILoot {
public:
    explicit MultipleLoots(std::vector<LootPtr> loots) : Loots(std::move(loots)) {}
    Data::LootType LootType() const override { return Data::LootType::MultipleLoots; }
    int Amount() const override { return static_cast<int>(Loots.size()); }
    std::optional<std::string> Description() const override { return std::string("MultipleLoots"); }
    std::vector<LootPtr> Loots;
};

class ILootCreator {
public:
    virtual ~ILootCreator() = default;
    virtual Data::LootType LootType() const = 0;
    // A malformed parameter throws (LootParseError); the factory turns that into the null loot.
    virtual LootPtr ParseLootData(const LootParams& params) const = 0;
};

class ILootProcessor {
public:
    virtual ~ILootProcessor() = default;
    virtual Data::LootType LootType() const = 0;
    virtual void ProcessingLoot(const ILoot& loot) = 0;
};

class LootFactory {
public:
    using Creator = std::function<LootPtr(const LootParams&)>;
    LootFactory() = default;
    LootFactory(const LootFactory&) = delete;
    LootFactory& operator=(const LootFactory&) = delete;
    LootFactory(LootFactory&&) = default;
    LootFactory& operator=(LootFactory&&) = default;
    // One creator per loot type: a later one replaces an earlier one silently.
    void AddLootCreator(std::shared_ptr<ILootCreator> creator);
    void AddLootCreator(Data::LootType type, Creator creator);
    // The null loot for a type without a creator, and for a text its creator cannot read (logged
    // with the text): rewards also come from shop rows and server replies.
    LootPtr CreateLoot(const LootParams& params) const;
    bool HasCreator(Data::LootType type) const { return _creators.contains(type); }
    // The creator object registered for the type; null for none or a plain function.
    ILootCreator* CreatorOf(Data::LootType type) const;

private:
    std::map<Data::LootType, Creator> _creators;
    std::map<Data::LootType, std::shared_ptr<ILootCreator>> _typed;
};

class LootHandler {
public:
    LootHandler() = default;
    LootHandler(const LootHandler&) = delete;
    LootHandler& operator=(const LootHandler&) = delete;
    LootHandler(LootHandler&&) = default;
    LootHandler& operator=(LootHandler&&) = default;
    // The first processor of a loot type stays; a later one is refused with an error.
    void AddLootProcessor(std::shared_ptr<ILootProcessor> processor);
    // False, and nothing granted, for a type without a processor.
    bool HandleLoot(const ILoot& loot) const;
    // The first processor, in registration order, of class T or derived from it.
    template <class T>
    T* GetLootProcessor() const {
        for (const auto& p : _processors)
            if (auto* t = dynamic_cast<T*>(p.get())) return t;
        return nullptr;
    }
    ILootProcessor* ProcessorOf(Data::LootType type) const;
    const std::vector<std::shared_ptr<ILootProcessor>>& Processors() const { return _processors; }

private:
    std::vector<std::shared_ptr<ILootProcessor>> _processors;
};

// Hands each loot of a MultipleLoots to the handler in order; one without a processor is skipped.
class MultipleLootProcessor : public ILootProcessor {
public:
    explicit MultipleLootProcessor(LootHandler& lootHandler) : _lootHandler(lootHandler) {}
    Data::LootType LootType() const override { return Data::LootType::MultipleLoots; }
    void ProcessingLoot(const ILoot& loot) override;

private:
    LootHandler& _lootHandler;
};

}  // namespace Framework
