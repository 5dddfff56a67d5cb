#pragma once
// The two monster factories a battle scene builds: a template from the pool and a row of monster
// data make a monster with its stats set. The first generation grows its stats with the stage's
// monster level, gives kill experience and equips the base affixes of its grade; the second
// multiplies a level row by an elite setting and a difficulty. The spawner then bounds the monster,
// puts it on its team and places it.

#include <span>
#include <string>
#include <vector>

#include "game/battle/actors/npc/MonsterSpawners.h"

namespace Framework::Items {
class AffixFactory;
}

namespace Framework::Monsters {

class MonsterDatabase;
class NewMonsterDatabase;

// One base stat every monster gets: its base value and clamp range.
struct MonsterBaseStat {
    const char* name;
    float base;
    float min;
    float max;
};
// Both generations' stats in the order added; the second takes the first 18 (no reward stats).
extern const MonsterBaseStat kMonsterBaseStats[22];
inline constexpr int kNewMonsterBaseStatCount = 18;

class MonsterFactory : public AI::IMonsterFactory {
public:
    MonsterFactory(const MonsterDatabase& monsterDatabase, const Items::AffixFactory& affixFactory)
        : _monsterDatabase(monsterDatabase), _affixFactory(affixFactory) {}

    // A pooled copy at the position with the 22 base stats and the tags, in order; none when the
    // template carries no NpcActor.
    AI::NpcActor* CreateBaseMonster(Host::GameObject& monsterTemplate, std::span<const std::string> tags,
                                    Host::Vector3 position);
    AI::NpcActor* CreateMonster(const MonsterData& data, Host::GameObject& monsterTemplate, int monsterLevel,
                                MonsterRarity monsterRarity, Host::Vector3 position) override;
    // None (after the database's error) for an id without a row.
    AI::NpcActor* CreateMonster(const std::string& id, Host::GameObject& monsterTemplate, int monsterLevel,
                                MonsterRarity monsterRarity, Host::Vector3 position) override;
    // One row drawn uniformly among those carrying every tag; none when no row does.
    AI::NpcActor* CreateMonster(std::span<const std::string> tags, Host::GameObject& monsterTemplate, int monsterLevel,
                                MonsterRarity monsterRarity, Host::Vector3 position);

private:
    const MonsterDatabase& _monsterDatabase;
    const Items::AffixFactory& _affixFactory;
};

class NewMonsterFactory : public AI::INewMonsterFactory {
public:
    // The affix factory is held for the scenes' sake; second-generation monsters get no affixes.
    NewMonsterFactory(const NewMonsterDatabase& monsterDatabase, const Items::AffixFactory& affixFactory)
        : _monsterDatabase(monsterDatabase), _affixFactory(affixFactory) {}

    // A pooled copy where the template stands, with the first 18 base stats and the tags if given.
    AI::NpcActor* CreateBaseMonster(Host::GameObject& monsterTemplate, const std::vector<std::string>* tags = nullptr);
    // A missing row logs "Failed to create monster " and the template's name and leaves the base stats.
    AI::NpcActor* CreateMonster(Host::GameObject& monsterTemplate, const NewData::NewMonsterData* monsterData,
                                const NewData::EliteSettingData* eliteData, const NewData::DifficultyModifierData* difMod);
    AI::NpcActor* CreateMonster(Host::GameObject& monsterTemplate, const std::string& monsterId, int monsterLevel,
                                const std::string& difficultyId, int eliteId) override;
    AI::NpcActor* CreateNormalMonster(Host::GameObject& monsterTemplate, const std::string& monsterId, int monsterLevel,
                                      const std::string& difficultyId) {
        return CreateMonster(monsterTemplate, monsterId, monsterLevel, difficultyId, 0);
    }
    const Items::AffixFactory& AffixFactory() const { return _affixFactory; }

private:
    const NewMonsterDatabase& _monsterDatabase;
    const Items::AffixFactory& _affixFactory;
};

}  // namespace Framework::Monsters
