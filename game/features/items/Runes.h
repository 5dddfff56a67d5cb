/*
 * Declares the chain from sheet row to socket: RuneDatabase serves rows to RuneFactory, RuneBag
 * fills itself through the factory, and RuneSocketLoader finds saved runes in the bag. The factory
 * and the loader keep references, so the databases, the affix factory and the bag must outlive
 * them; the bag needs its constructor arguments only while it is being built. Type and level
 * together are the lookup key, and RuneRuntime reads both from its effect instead of storing them.
 */
#pragma once
// Runes: stackable items of four types and several levels that go into item sockets. A rune in a
// socket gives one affix for weapons, one for armour and one for accessories. The bag holds one
// rune per sheet row; the socket loader rebuilds saved socket content from the bag.

#include <memory>
#include <string>
#include <vector>

#include "game/data/rows/ItemRows.h"
#include "game/features/items/BaseRuntimeItem.h"
#include "game/features/items/ItemSockets.h"

namespace Framework {
class IconDatabase;
}

namespace Framework::Items {

using Data::RuneType;

struct RuneId {
    RuneType Type = RuneType::Power;
    int Level = 0;
    bool operator==(const RuneId&) const = default;
};

class RuneDatabase {
public:
    explicit RuneDatabase(const std::vector<std::shared_ptr<RuneData>>& rows);
    const std::vector<RuneType>& AvailableRuneTypes() const { return _types; }
    // Returned by value: changing the list leaves the database alone, though the rows in it are
    // shared.
    std::vector<std::shared_ptr<RuneData>> GetRuneDataOfType(RuneType type) const;
    std::shared_ptr<RuneData> GetRuneData(RuneType type, int level) const;
    RuneType RandomRuneType() const;
    std::shared_ptr<RuneData> RandomRuneData() const;

private:
    std::vector<RuneType> _types;
    std::vector<std::vector<std::shared_ptr<RuneData>>> _rowsByType;  // parallel to _types
};

// One rune kind's effect, shared by every socket that holds a rune of that type and level.
class RuneEffect : public ISocketable {
public:
    RuneEffect(RuneType type, int level, std::string icon, AffixPtr weaponAffix, AffixPtr armorAffix, AffixPtr accessoryAffix);
    // The same text as RuneSocketLoader::SocketType; change the two together.
    std::string SocketType() const override { return "RuneEffect"; }
    std::vector<std::string> SerializedData() const override;
    std::string Icon() const override { return _icon; }
    AffixPtr GetAffix(const EquipableItem& item) const override;
    void OnAddingToSocket(EquipableItem& item) override;
    void OnRemovingFromSocket(EquipableItem& item) override;
    RuneType Type() const { return _type; }
    int Level() const { return _level; }
    const AffixPtr& WeaponAffix() const { return _weaponAffix; }
    const AffixPtr& ArmorAffix() const { return _armorAffix; }
    const AffixPtr& AccessoryAffix() const { return _accessoryAffix; }

private:
    RuneType _type;
    int _level;
    std::string _icon;
    AffixPtr _weaponAffix, _armorAffix, _accessoryAffix;
};

// A stack of one rune type and level. The effect must not be null, since Type, Level and SellPrice
// go through it.
class RuneRuntime : public BaseStackableItem {
public:
    RuneRuntime(const RuneData& row, std::string icon, std::string frame, std::shared_ptr<RuneEffect> effect);
    // The smallest stack CanCombined accepts: 2 runes are too few, 3 are enough.
    static constexpr int CombineNumber = 3;
    std::string Name() const override;
    std::string Description() const;
    const std::string& NameKey() const { return _nameKey; }
    const std::string& DescKey() const { return _descKey; }
    const std::string& Icon() const { return _icon; }
    const std::string& Frame() const { return _frame; }
    // The object LoadSocket hands out, so a socket can share ownership of it with the rune.
    const std::shared_ptr<RuneEffect>& Effect() const { return _effect; }
    RuneType Type() const { return _effect->Type(); }
    int Level() const { return _effect->Level(); }
    bool CanCombined() const { return Amount() >= CombineNumber; }
    float SellPrice() const;
    bool HasTag(const std::string& tag) const;
    // Compares the name key instead of the type, so runes of equal type and level with different
    // name keys are different kinds.
    virtual bool IsSameKind(const RuneRuntime& other) const { return _nameKey == other._nameKey && Level() == other.Level(); }

private:
    std::string _nameKey, _descKey, _icon, _frame;
    std::shared_ptr<RuneEffect> _effect;
};

class RuneFactory {
public:
    RuneFactory(RuneDatabase& runeDatabase, IconDatabase& iconDatabase, AffixFactory& affixFactory)
        : _runeDatabase(runeDatabase), _iconDatabase(&iconDatabase), _affixFactory(affixFactory) {}
    // Leaves _iconDatabase null, and CreateRune then gives the rune empty icon and frame keys.
    RuneFactory(RuneDatabase& runeDatabase, AffixFactory& affixFactory) : _runeDatabase(runeDatabase), _affixFactory(affixFactory) {}
    // The caller owns the result, which is null when no row has this type and level.
    std::unique_ptr<RuneRuntime> CreateRune(RuneType type, int level) const;
    std::unique_ptr<RuneRuntime> CreateRandomLevelRune(RuneType type) const;

private:
    RuneDatabase& _runeDatabase;
    IconDatabase* _iconDatabase = nullptr;  // the runes' pictures by type; none without one
    AffixFactory& _affixFactory;
};

class RuneBag {
public:
    RuneBag(RuneDatabase& runeDatabase, RuneFactory& runeFactory);
    const std::vector<std::unique_ptr<RuneRuntime>>& RuneItems() const { return _runes; }
    // Counts stacks with an amount above zero, not the units in them: amounts 5, 0 and 2 give 2.
    int NumberOfInstances() const;
    bool TryGetRuneItem(RuneType type, int level, RuneRuntime*& rune) const;
    void AddRune(RuneType type, int level, int amount, bool raiseChange = true);
    void SetRuneAmount(RuneType type, int level, int amount);
    void UseRune(RuneType type, int level);
    // At the highest level this returns false with a null rune: with levels 1 to 5, asking at 5
    // looks for 6 and finds nothing.
    bool GetNextRuneLevel(RuneType type, int level, RuneRuntime*& rune) const { return TryGetRuneItem(type, level + 1, rune); }
    std::vector<RuneRuntime*> GetRuneItems(const std::vector<std::string>& tags) const;
    std::vector<RuneRuntime*> GetRuneItems(const std::vector<std::string>& tags, int level) const;

private:
    // Filled in the constructor and not resized afterwards; the raw pointers the getters return
    // refer to these runes.
    std::vector<std::unique_ptr<RuneRuntime>> _runes;
};

class RuneSocketLoader : public ISocketLoader {
public:
    explicit RuneSocketLoader(RuneBag& runeBag) : _runeBag(runeBag) {}
    std::string SocketType() const override { return "RuneEffect"; }
    SocketablePtr LoadSocket(const std::vector<std::string>& serializedData) const override;

private:
    RuneBag& _runeBag;
};

}  // namespace Framework::Items

namespace Framework {
using Items::RuneRuntime;
}
