/*
 * Checks how a team sorts others into allies, enemies and neutrals, and how the manager spreads
 * actors and stat modifiers over the teams. Adding an actor puts it among its own team's allies
 * and the opposing team's enemies, and gives it the modifiers its team already holds. Lists and
 * stats are read right after each call, with no engine step between.
 */
#include "game/battle/actors/Teams.h"

#include <gtest/gtest.h>

#include "game/battle/actors/Actor.h"
#include "game/battle/actors/stats/StatRecords.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"

namespace {

using namespace Framework::Combat;
using Framework::Attributes::StatKeys::Hp;
using Framework::Attributes::TeamModifier;
using Framework::Character::Actor;
using Framework::Character::ActorList;

class TeamsTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }

    static Actor& MakeActor(std::string name) {
        Actor& actor = Host::GameObject::Create(std::move(name)).AddComponent<Actor>();
        // Base 100 in a range of 0 to 10000, so the +50 modifiers below are not clamped.
        actor.Stats().AddStat(Hp, 100.f, 0.f, 10000.f);
        return actor;
    }
    std::shared_ptr<TeamManager> teams = TeamManager::MakeGameplayTeams();
};

TEST_F(TeamsTest, ANewTeamIsItsOwnAllyAndAddingATeamTwiceChangesNothing) {
    // Id 3 on layer 12. The masks hold one bit per layer, so the ally mask is 1u << 12, or 4096.
    TeamModel team(3, 12);
    EXPECT_TRUE(team.IsAlly(3));
    EXPECT_FALSE(team.IsNeutral(3));
    EXPECT_EQ(team.AllyLayerMask(), 1u << 12);
    TeamModel other(4, 5);
    team.AddEnemyTeam(other);
    team.AddEnemyTeam(other);
    EXPECT_EQ(team.EnemyLayerMask(), 1u << 5);
    EXPECT_TRUE(team.IsEnemy(4));
    // A team that was never added is neutral, neither ally nor enemy.
    EXPECT_TRUE(team.IsNeutral(9));
}

TEST_F(TeamsTest, TheHeroGoesIntoItsOwnAlliesAndTheMonstersEnemiesOnly) {
    Actor& hero = MakeActor("Hero");
    teams->AddActor(PlayerTeamId, hero);
    EXPECT_EQ(teams->GetTeamModel(0)->Allies(), ActorList{&hero});
    EXPECT_TRUE(teams->GetTeamModel(0)->Enemies().empty());
    EXPECT_EQ(teams->GetTeamModel(1)->Enemies(), ActorList{&hero});
    EXPECT_TRUE(teams->GetTeamModel(1)->Allies().empty());
    EXPECT_EQ(teams->GetTeamModel(0)->AllyLayerMask(), 1u << 8);
    EXPECT_EQ(teams->GetTeamModel(0)->EnemyLayerMask(), 1u << 9);

    teams->AddActor(PlayerTeamId, hero);  // twice is twice, as the game does it
    EXPECT_EQ(teams->GetTeamModel(1)->Enemies().size(), 2u);
    // One call removes one entry: the hero was listed twice and stays listed once.
    teams->RemoveActor(PlayerTeamId, hero);
    EXPECT_EQ(teams->GetTeamModel(1)->Enemies(), ActorList{&hero});
}

TEST_F(TeamsTest, AMapModifierAddedBeforeAnyMonsterReachesEachMonsterThatJoins) {
    Actor& early = MakeActor("Early");
    teams->AddActor(MonsterTeamId, early);
    TeamModifier tougher("map-1", MonsterTeamId, "Hp", Tallowpine::Stat::StatModType::Flat, 50.f);
    teams->AddTeamModifiers(tougher);
    EXPECT_FLOAT_EQ(early.Stats().GetValue(Hp, 0.f), 150.f);

    Actor& boar = MakeActor("Boar");
    teams->AddActor(MonsterTeamId, boar);
    EXPECT_FLOAT_EQ(boar.Stats().GetValue(Hp, 0.f), 150.f);
    Actor& twice = MakeActor("Twice");
    teams->AddActor(MonsterTeamId, twice);
    teams->AddActor(MonsterTeamId, twice);
    // The modifier is applied on each join, so two joins give 100 + 50 + 50.
    EXPECT_FLOAT_EQ(twice.Stats().GetValue(Hp, 0.f), 200.f);

    Actor& hero = MakeActor("Hero");
    teams->AddActor(PlayerTeamId, hero);
    EXPECT_FLOAT_EQ(hero.Stats().GetValue(Hp, 0.f), 100.f);

    // Leaving the team has to take the modifier off as well, since the removal on the next line no
    // longer reaches the boar.
    teams->RemoveActor(MonsterTeamId, boar);  // the raid keeps this one apart
    teams->RemoveTeamModifiers(tougher);       // from the current allies only
    EXPECT_FLOAT_EQ(early.Stats().GetValue(Hp, 0.f), 100.f);
    EXPECT_FLOAT_EQ(boar.Stats().GetValue(Hp, 0.f), 100.f);
}

TEST_F(TeamsTest, UnknownTeamIdsAreLoggedAndChangeNothing) {
    Host::LogCapture logs;
    Actor& stray = MakeActor("Stray");
    teams->AddActor(5, stray);
    teams->RemoveActor(5, stray);
    TeamModifier mod("m", 5, "Hp", Tallowpine::Stat::StatModType::Flat, 1.f);
    teams->AddTeamModifiers(mod);
    // Each of the three calls logs the error once.
    EXPECT_EQ(logs.texts(Host::LogLevel::Error), std::vector<std::string>(3, "Team does not exist 5"));
    // An unknown id yields the shared null model and not a null pointer, so its id and empty lists
    // can still be read.
    EXPECT_EQ(teams->GetTeamModel(5), TeamModel::NullModel());
    EXPECT_EQ(TeamModel::NullModel()->TeamId(), -1);
    EXPECT_TRUE(TeamModel::NullModel()->Allies().empty());
}

}  // namespace
