#pragma once
// Teams of one gameplay scene: who fights whom, the members' physics layer, the friend and foe
// layer masks, and the live lists target finders choose from. The manager also keeps the stage's
// team modifiers, which reach every member present and every member that joins later.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/battle/actors/Actor.h"
#include "game/core/engines/ActorList.h"
#include "host/physics/Physics2D.h"

namespace Framework::Attributes {
class TeamModifier;
}

namespace Framework::Combat {

using Character::Actor;
using Character::ActorList;
using Host::Physics::LayerMask;

inline constexpr int PlayerTeamId = 0;
inline constexpr int MonsterTeamId = 1;
inline constexpr int PlayerTeamLayer = 8;
inline constexpr int MonsterTeamLayer = 9;

class TeamManager;

class TeamModel {
public:
    // Its own ally from the start: its id in the ally set, its layer bit in the ally mask.
    TeamModel(int teamId, int layer);
    TeamModel(const TeamModel&) = delete;
    TeamModel& operator=(const TeamModel&) = delete;

    // The shared null team of bodies outside every team (id -1, layer "Default"). Engine::Reset
    // empties its lists again.
    static const std::shared_ptr<TeamModel>& NullModel();

    void AddAllyTeam(const TeamModel& other);
    void AddEnemyTeam(const TeamModel& other);
    bool IsAlly(int teamId) const { return _allyLookUp.contains(teamId); }
    bool IsEnemy(int teamId) const { return _enemyLookup.contains(teamId); }
    bool IsNeutral(int teamId) const { return !IsAlly(teamId) && !IsEnemy(teamId); }

    void AddAlly(Actor& actor) { _allies.emplace_back(&actor); }
    void AddEnemy(Actor& actor) { _enemies.emplace_back(&actor); }
    void RemoveAlly(const Actor& actor);  // the first occurrence
    void RemoveEnemy(const Actor& actor);

    // The live lists themselves: holders see every later change and may change them.
    ActorList& Allies() { return _allies; }
    ActorList& Enemies() { return _enemies; }
    const ActorList& Allies() const { return _allies; }
    const ActorList& Enemies() const { return _enemies; }
    int TeamId() const { return _teamId; }
    int Layer() const { return _layer; }
    LayerMask AllyLayerMask() const { return _allyLayerMask; }
    LayerMask EnemyLayerMask() const { return _enemyLayerMask; }

    // The manager that holds this team, while it lives; none for a team outside a manager.
    std::shared_ptr<TeamManager> Manager() const { return _manager.lock(); }

private:
    friend class TeamManager;
    int _teamId;
    int _layer;
    LayerMask _allyLayerMask = 0;
    LayerMask _enemyLayerMask = 0;
    ActorList _allies;
    ActorList _enemies;
    std::set<int> _enemyLookup;
    std::set<int> _allyLookUp;
    std::weak_ptr<TeamManager> _manager;
};

// Made with std::make_shared so that its teams (and through them their actors) can reach it.
class TeamManager : public std::enable_shared_from_this<TeamManager> {
public:
    TeamManager() = default;
    TeamManager(const TeamManager&) = delete;
    TeamManager& operator=(const TeamManager&) = delete;

    // Each id once per manager; a second model for a known id is refused with an error log.
    void AddTeam(std::shared_ptr<TeamModel> model);
    // The model of that id, or the shared null team.
    const std::shared_ptr<TeamModel>& GetTeamModel(int teamId) const;
    bool HasTeam(int teamId) const { return _teams.contains(teamId); }

    // Applies the team's modifiers, then joins the actor to every team's ally or enemy list.
    // Adding an actor twice adds it twice.
    void AddActor(int teamId, Actor& actor);
    void RemoveActor(int teamId, Actor& actor);
    // The record must outlive its stay in the manager: it is the modifier's source by address.
    void AddTeamModifiers(Attributes::TeamModifier& mod);
    void RemoveTeamModifiers(Attributes::TeamModifier& mod);

    // The usual set-up of a gameplay scene: team 0 on layer 8 and team 1 on layer 9, each the
    // other's enemy.
    static std::shared_ptr<TeamManager> MakeGameplayTeams();

private:
    std::map<int, std::shared_ptr<TeamModel>> _teams;
    std::vector<int> _order;  // ids in the order they were added
    std::map<int, std::vector<Attributes::TeamModifier*>> _teamModifiers;
};

}  // namespace Framework::Combat
