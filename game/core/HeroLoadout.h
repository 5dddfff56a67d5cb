#pragma once
// What the hero on the field reads of its battle loadout. The loadout is built a floor above the
// battle (from the profile, or an arena opponent's record); the hero keeps it in a `LoadoutSlot`,
// which gives the battle these reads and the floors above the whole loadout.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/stat/StatModType.h"
#include "game/core/AssetHandles.h"
#include "game/data/tables/GameEnums.h"

namespace Framework {

// One socketed rune's stat affix on one worn item: its stat, its modifier's value and type.
using RuneStatVisitor =
    std::function<void(std::string_view statName, float value, Tallowpine::Stat::StatModType type)>;

class IHeroLoadout {
public:
    virtual ~IHeroLoadout() = default;
    virtual const std::string& HeroName() const = 0;
    virtual int HeroLevel() const = 0;
    virtual Data::ItemType HeroWeapon() const = 0;
    // False, with Active_1, when no slot holds the skill.
    virtual bool TryGetSkillSlotType(int skillId, Data::SkillSlotType& slot) const = 0;
    // The skill in a slot, its id and icon; none for an empty slot.
    virtual std::optional<int> SkillIdInSlot(Data::SkillSlotType slot) const = 0;
    virtual std::optional<ImageHandle> SkillIconInSlot(Data::SkillSlotType slot) const = 0;
    // An active skill's id by its id text, its icon by its id; none without that skill.
    virtual std::optional<int> ActiveSkillId(const std::string& id) const = 0;
    virtual std::optional<ImageHandle> ActiveSkillIcon(int skillId) const = 0;
    // Each socketed rune whose affix for its item is a stat affix, item by item in list order and
    // socket by socket.
    virtual void VisitRuneStats(const RuneStatVisitor& visit) const = 0;
};

// The loadout as the hero holds it: the whole `T` for the floors that know it, its reads for the
// battle. Filled where `T` is complete, read anywhere.
template <class T>
class LoadoutSlot {
public:
    LoadoutSlot() = default;
    LoadoutSlot& operator=(std::shared_ptr<T> loadout) {
        _reads = loadout;
        _loadout = std::move(loadout);
        return *this;
    }
    LoadoutSlot& operator=(std::nullptr_t) {
        _reads.reset();
        _loadout.reset();
        return *this;
    }

    T* get() const { return _loadout.get(); }
    T* operator->() const { return _loadout.get(); }
    T& operator*() const { return *_loadout; }
    explicit operator bool() const { return static_cast<bool>(_loadout); }
    const std::shared_ptr<T>& Shared() const { return _loadout; }
    // The battle's reads; null without a loadout.
    const IHeroLoadout* Reads() const { return _reads.get(); }

private:
    std::shared_ptr<const IHeroLoadout> _reads;
    std::shared_ptr<T> _loadout;
};

}  // namespace Framework
