#pragma once
// Consumables stocked up to a capacity per booster and chosen before an adventure stage, where one
// of each chosen booster is spent and its affix put on the hero for that stage.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/battle/actors/stats/IStatGroup.h"
#include "game/features/items/Affixes.h"

namespace Framework {

struct BoosterData;
class IconDatabase;

// The ids the code refers to.
namespace BoosterId {
inline constexpr const char* Gold = "Gold";
inline constexpr const char* ExpChar = "ExpChar";
inline constexpr const char* ExpMastery = "ExpMastery";
inline constexpr const char* AutoFight = "AutoFight";
}  // namespace BoosterId

class BoosterRuntime {
public:
    BoosterRuntime(const BoosterData& row, Items::AffixPtr affix);
    // A booster without a row (a hub built without the sheet).
    explicit BoosterRuntime(std::string id, int capacity = 99) : Id(std::move(id)), _capacity(capacity) {}
    virtual ~BoosterRuntime() = default;

    std::string Id;
    bool IsSelected = false;
    std::string Name() const;
    std::string Description() const;
    const std::string& NameKey() const { return _nameKey; }
    const std::string& Icon() const { return _iconName; }  // icons are drawn on the hub floor
    int Capacity() const { return _capacity; }
    int Amount() const { return _amount; }
    const Items::AffixPtr& Affix() const { return _affix; }

    // Negative: logged and ignored; above the capacity: the capacity.
    void SetAmount(int amount);
    // An add that would overflow is refused whole, so a reward is never half granted.
    void Add(int amount);
    bool CanAdd(int amount) const { return _amount + amount <= _capacity; }
    bool Available() const { return _amount > 0; }
    bool Full() const { return _amount >= _capacity; }
    // Running out deselects, so a selection carries over only while some are left.
    void Use();
    void Apply(Attributes::IStatGroup& stats) const;
    void Remove(Attributes::IStatGroup& stats) const;
    bool HasTag(const std::string& tag) const { return _tags.contains(tag); }
    bool HasTags(const std::vector<std::string>& tags) const;
    virtual bool IsSameKind(const BoosterRuntime& other) const { return Id == other.Id; }

private:
    std::string _nameKey, _descKey, _iconName;
    int _capacity = 0;
    int _amount = 0;
    Items::AffixPtr _affix;
    std::set<std::string, std::less<>> _tags;
};

namespace Items {

class BoosterDatabase {
public:
    BoosterDatabase() = default;
    // One runtime per row, in sheet order; each effect affix made once, no formula, tier 1.
    BoosterDatabase(const std::vector<std::shared_ptr<BoosterData>>& rows, AffixFactory& affixFactory);
    // The icon is looked up by IconName where it is drawn, on the hub floor.
    BoosterDatabase(const std::vector<std::shared_ptr<BoosterData>>& rows, IconDatabase& iconDatabase, AffixFactory& affixFactory)
        : BoosterDatabase(rows, affixFactory) {
        (void)iconDatabase;
    }
    BoosterDatabase(const BoosterDatabase&) = delete;  // the scene memory and rewards hold runtimes by address
    BoosterDatabase& operator=(const BoosterDatabase&) = delete;

    const std::vector<std::unique_ptr<BoosterRuntime>>& BoosterRuntimes() const { return _boosters; }
    int NumberOfBoosters() const { return static_cast<int>(_boosters.size()); }
    bool TryGetBoosterInstance(const std::string& id, BoosterRuntime*& booster) const;
    // Every booster holding all the tags (all of them for none).
    std::vector<BoosterRuntime*> GetBoosterInstanceWithTags(const std::vector<std::string>& tags) const;
    // A booster without a row, for hubs built without the sheet.
    BoosterRuntime& Add(std::string id, int capacity = 99) {
        return *_boosters.emplace_back(std::make_unique<BoosterRuntime>(std::move(id), capacity));
    }

private:
    std::vector<std::unique_ptr<BoosterRuntime>> _boosters;
};

}  // namespace Items
}  // namespace Framework
