/*
 * Creates loot from parameters and hands it out to processors, both chosen by loot type. The
 * factory answers with the shared null loot when it cannot build something, so its callers need no
 * null check. The handler passes a loot to the processor registered for its type, and a multiple
 * loot goes back through a handler piece by piece.
 */
#include "game/features/items/Loot.h"

#include <exception>

#include "framework/util/EnumNames.h"
#include "host/log/Log.h"

namespace Framework {

const std::shared_ptr<NullLoot>& NullLoot::Instance() {
    // Immutable apart from the analytics tags, which nothing reads from the null loot.
    static const auto instance = std::make_shared<NullLoot>();
    return instance;
}

void LootFactory::AddLootCreator(std::shared_ptr<ILootCreator> creator) {
    const Data::LootType type = creator->LootType();
    ILootCreator* raw = creator.get();
    // The lambda holds a raw pointer that _typed keeps alive. The store into _typed must come
    // second, because the overload called here erases that type's entry.
    AddLootCreator(type, [raw](const LootParams& params) { return raw->ParseLootData(params); });
    _typed[type] = std::move(creator);
}

void LootFactory::AddLootCreator(Data::LootType type, Creator creator) {
    _creators[type] = std::move(creator);
    // A plain function has no creator object, so CreatorOf returns null for this type from now on.
    _typed.erase(type);
}

LootPtr LootFactory::CreateLoot(const LootParams& params) const {
    auto it = _creators.find(params.LootType);
    if (it == _creators.end()) return NullLoot::Instance();
    try {
        LootPtr loot = it->second(params);
        return loot ? loot : LootPtr(NullLoot::Instance());
    } catch (const std::exception& e) {
        std::string text(Tallowpine::Util::EnumName(params.LootType));
        for (const std::string& p : params.Params) text += ";" + p;
        Host::Log::Error("Cannot create loot " + text + ": " + e.what());
        return NullLoot::Instance();
    }
}

ILootCreator* LootFactory::CreatorOf(Data::LootType type) const {
    auto it = _typed.find(type);
    return it == _typed.end() ? nullptr : it->second.get();
}

void LootHandler::AddLootProcessor(std::shared_ptr<ILootProcessor> processor) {
    // The first processor registered for a type stays; a later one is logged and dropped.
    if (ProcessorOf(processor->LootType())) {
        Host::Log::Error("Duplicated loot processor " + std::string(Tallowpine::Util::EnumName(processor->LootType())));
        return;
    }
    _processors.push_back(std::move(processor));
}

// False means only that no processor takes this type; the processor itself reports no result.
bool LootHandler::HandleLoot(const ILoot& loot) const {
    ILootProcessor* processor = ProcessorOf(loot.LootType());
    if (!processor) return false;
    processor->ProcessingLoot(loot);
    return true;
}

ILootProcessor* LootHandler::ProcessorOf(Data::LootType type) const {
    for (const auto& p : _processors)
        if (p->LootType() == type) return p.get();
    return nullptr;
}

void MultipleLootProcessor::ProcessingLoot(const ILoot& loot) {
    // The cast is unchecked and relies on the loot really being a MultipleLoots. Null entries are
    // skipped, and an inner loot without a processor does not stop the rest.
    for (const LootPtr& inner : static_cast<const MultipleLoots&>(loot).Loots)
        if (inner) _lootHandler.HandleLoot(*inner);
}

}  // namespace Framework
