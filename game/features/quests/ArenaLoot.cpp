/*
 * Turns the parameters of an arena loot row into an ArenaLoot and pays that loot by raising one
 * statistics tracker. The creator takes the amount from parameter 0 and the tags from parameter 1
 * on. The processor decides by the first tag alone, so a further tag changes the log texts but not
 * the grant.
 */
#include "game/features/quests/ArenaLoot.h"

#include <cmath>

#include "framework/util/EnumNames.h"
#include "framework/util/TextFormat.h"
#include "game/features/items/LootCreators.h"
#include "game/features/quests/Statistic.h"
#include "host/log/Log.h"

namespace Framework::Arena {

namespace {
std::string JoinArenaTags(const std::vector<std::string>& tags, std::string_view separator) {
    std::string out;
    for (const std::string& tag : tags) {
        if (!out.empty()) out += separator;
        out += tag;
    }
    return out;
}
}  // namespace

std::string ArenaLoot::ToString() const {
    return Tallowpine::Util::Format("{0}: {1}, {2}: {3},  {4}: {5} ", "amount", amount, "LootType",
                                    Tallowpine::Util::EnumName(LootType()), "Tags", JoinArenaTags(tags, "; "));
}

LootPtr ArenaLootCreator::ParseLootData(const LootParams& params) const {
    const int amount = LootIntParam(params, 0);
    return std::make_shared<ArenaLoot>(amount, LootTagParams(params, 1));
}

void ArenaLootProcessor::ProcessingLoot(const ILoot& loot) {
    // The cast has no runtime check: the caller must pass a loot whose kind is Arena.
    const auto& arena = static_cast<const ArenaLoot&>(loot);
    if (arena.tags.empty()) {
        Host::Log::Error("arena loot params is null or empty");
        return;
    }
    if (arena.tags.front() == "Ticket") GivePlayerTicket(arena.amount);
    else Host::Log::Error("arena loot not support: " + JoinArenaTags(arena.tags, ", "));
}

void ArenaLootProcessor::GivePlayerTicket(int amount) {
    constexpr std::string_view kTracker = "ARENA_TICKET_NOT_SEND";
    // The waiting count is cut to a whole number before the grant is added: 2.7 waiting and 3
    // granted store 5.
    const float waiting = std::trunc(Quests::Statistic::GetFloatValueFromTracker(kTracker));
    Quests::Statistic::SetFloatValueToTracker(kTracker, waiting + static_cast<float>(amount), false);
}

}  // namespace Framework::Arena
