/*
 * Fills a scene's factory with the creators its stages support, then turns a stage row's entries
 * into events held by the controller. The creators must be registered before AddStageEvents runs,
 * because an id the factory doesn't know becomes the shared null event without an error.
 */
#include "game/features/scenes/events/StageEventSetUp.h"

namespace Framework::Stages {

namespace {
// Dereferences the database and the spawner, so both must be set in the sources before a scene
// registers its creators.
std::shared_ptr<IEventCreator> EliteCreatorOf(const StageEventSources& s) {
    return std::make_shared<SpawnEliteEventCreator>(*s.monsterDatabase, *s.spawner, s.elite);
}
}  // namespace

void AddAdventureEventCreators(StageEventFactory& factory, const StageEventSources& s) {
    factory.AddCreator(EliteCreatorOf(s));
    factory.AddCreator(std::make_shared<SpawnMiniEliteRandomWaveEventCreator>(*s.monsterDatabase, *s.spawner, s.elite));
    factory.AddCreator(std::make_shared<SpawnMonsterChestCreator>(s.chest));
    factory.AddCreator(std::make_shared<SpawnWeaponSwitchCreator>(s.weaponSwitch));
    factory.AddCreator(std::make_shared<GraveResurrectionCreator>(s.grave));
}

void AddTowerEventCreators(StageEventFactory& factory, const StageEventSources& s) {
    factory.AddCreator(EliteCreatorOf(s));
    factory.AddCreator(std::make_shared<SpawnMiniEliteEventCreator>(*s.monsterDatabase, *s.spawner, s.elite));
}

void AddTutorialEventCreators(StageEventFactory& factory, const StageEventSources& s) {
    factory.AddCreator(EliteCreatorOf(s));
    factory.AddCreator(std::make_shared<SpawnWeaponSwitchCreator>(s.weaponSwitch));
}

void AddTryEventCreators(StageEventFactory& factory, const StageEventSources& s) { factory.AddCreator(EliteCreatorOf(s)); }

void AddStageEvents(StageEventController& controller, const StageEventFactory& factory,
                    const std::vector<Data::StageEventParams>& events) {
    // An entry with an unknown id still takes a place in the controller, as the null event.
    for (const auto& params : events) controller.AddStageEvent(factory.CreateStageEvent(params));
}

}  // namespace Framework::Stages
