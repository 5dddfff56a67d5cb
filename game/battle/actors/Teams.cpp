/*
 * Keeps the sides of a battle as id sets, layer masks and live member lists. A manager owns its
 * teams and walks them in the order they were added whenever an actor joins or leaves, so each
 * team files that actor by its own view of the actor's team id. Teams and their relations have to
 * exist before actors join, because the lists are filled at joining time and not rebuilt later.
 * Unknown ids are logged and change nothing, while a lookup of one yields the shared null team.
 */
#include "game/battle/actors/Teams.h"

#include <algorithm>

#include "game/battle/actors/Actor.h"
#include "game/battle/actors/stats/StatRecords.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"

namespace Framework::Combat {

namespace {
// Matches by address and drops one entry, so an actor added twice stays listed once. A handle that
// yields null matches no actor and is left in place.
void RemoveFirst(ActorList& list, const Actor& actor) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const Character::ActorHandle& h) { return h.get() == &actor; });
    if (it != list.end()) list.erase(it);
}

void TeamDoesNotExist(int teamId) { Host::Log::Error("Team does not exist " + std::to_string(teamId)); }

const bool kTeamsJoinsEngineReset = [] {
    // Bodies outside every team share the null model; nothing may linger in it between runs.
    Host::Engine::AddResetListener("null-team", [] {
        TeamModel& null = *TeamModel::NullModel();
        null.Allies().clear();
        null.Enemies().clear();
    });
    return true;
}();
}  // namespace

// The sets and masks are already built when the body runs, so the team can register itself like
// any other ally.
TeamModel::TeamModel(int teamId, int layer) : _teamId(teamId), _layer(layer) { AddAllyTeam(*this); }

const std::shared_ptr<TeamModel>& TeamModel::NullModel() {
    static const std::shared_ptr<TeamModel> null = std::make_shared<TeamModel>(-1, 0);  // layer "Default"
    return null;
}

void TeamModel::AddAllyTeam(const TeamModel& other) {
    if (!_allyLookUp.insert(other._teamId).second) return;
    _allyLayerMask |= Host::Physics::LayerBit(other._layer);
}

// One-way: the other team must add this one too before both see each other as foes.
void TeamModel::AddEnemyTeam(const TeamModel& other) {
    if (!_enemyLookup.insert(other._teamId).second) return;
    _enemyLayerMask |= Host::Physics::LayerBit(other._layer);
}

void TeamModel::RemoveAlly(const Actor& actor) { RemoveFirst(_allies, actor); }
void TeamModel::RemoveEnemy(const Actor& actor) { RemoveFirst(_enemies, actor); }

void TeamManager::AddTeam(std::shared_ptr<TeamModel> model) {
    if (!model) return;
    const int id = model->TeamId();
    if (_teams.contains(id)) {
        Host::Log::Error("Team already exists " + std::to_string(id));
        return;
    }
    // The back link is weak because the manager already owns the team; a shared one would keep
    // both alive forever.
    model->_manager = weak_from_this();
    _teams.emplace(id, std::move(model));
    _order.push_back(id);
    // Gives each team a modifier list, empty at first, so a known team id is also a known key
    // here.
    _teamModifiers.emplace(id, std::vector<Attributes::TeamModifier*>{});
}

const std::shared_ptr<TeamModel>& TeamManager::GetTeamModel(int teamId) const {
    const auto it = _teams.find(teamId);
    return it == _teams.end() ? TeamModel::NullModel() : it->second;
}

void TeamManager::AddActor(int teamId, Actor& actor) {
    if (!_teams.contains(teamId)) {
        TeamDoesNotExist(teamId);
        return;
    }
    for (Attributes::TeamModifier* mod : _teamModifiers[teamId])
        actor.Stats().AddModifier(mod->AttributeKey(), mod->Modifier(), this);
    // With the gameplay teams, an actor joining team 0 enters team 0's allies and team 1's
    // enemies. The enemy test comes first, so an id in both sets counts as a foe; a neutral team
    // skips the actor.
    for (int id : _order) {
        TeamModel& team = *_teams.at(id);
        if (team.IsEnemy(teamId)) {
            team.AddEnemy(actor);
        } else if (team.IsAlly(teamId)) {
            team.AddAlly(actor);
        }
    }
}

void TeamManager::RemoveActor(int teamId, Actor& actor) {
    if (!_teams.contains(teamId)) {
        TeamDoesNotExist(teamId);
        return;
    }
    for (Attributes::TeamModifier* mod : _teamModifiers[teamId])
        actor.Stats().RemoveModifier(mod->AttributeKey(), mod->Modifier());
    // Same tests as in AddActor, so the actor leaves the lists it entered as long as the relations
    // haven't changed since.
    for (int id : _order) {
        TeamModel& team = *_teams.at(id);
        if (team.IsEnemy(teamId)) {
            team.RemoveEnemy(actor);
        } else if (team.IsAlly(teamId)) {
            team.RemoveAlly(actor);
        }
    }
}

void TeamManager::AddTeamModifiers(Attributes::TeamModifier& mod) {
    const auto list = _teamModifiers.find(mod.TeamId());
    if (list == _teamModifiers.end()) {
        TeamDoesNotExist(mod.TeamId());
        return;
    }
    // Stored for later joiners; the loop below serves those already present, skipping handles
    // whose actor is gone.
    list->second.push_back(&mod);
    for (const Character::ActorHandle& member : _teams.at(mod.TeamId())->Allies()) {
        if (Actor* actor = member.get()) actor->Stats().AddModifier(mod.AttributeKey(), mod.Modifier(), this);
    }
}

void TeamManager::RemoveTeamModifiers(Attributes::TeamModifier& mod) {
    const auto list = _teamModifiers.find(mod.TeamId());
    if (list == _teamModifiers.end()) {
        TeamDoesNotExist(mod.TeamId());
        return;
    }
    auto& mods = list->second;
    const auto it = std::find(mods.begin(), mods.end(), &mod);
    if (it != mods.end()) mods.erase(it);
    for (const Character::ActorHandle& member : _teams.at(mod.TeamId())->Allies()) {
        if (Actor* actor = member.get()) actor->Stats().RemoveModifier(mod.AttributeKey(), mod.Modifier());
    }
}

std::shared_ptr<TeamManager> TeamManager::MakeGameplayTeams() {
    auto manager = std::make_shared<TeamManager>();
    auto player = std::make_shared<TeamModel>(PlayerTeamId, PlayerTeamLayer);
    auto monsters = std::make_shared<TeamModel>(MonsterTeamId, MonsterTeamLayer);
    player->AddEnemyTeam(*monsters);
    monsters->AddEnemyTeam(*player);
    manager->AddTeam(player);
    manager->AddTeam(monsters);
    return manager;
}

}  // namespace Framework::Combat
