/*
 * Gives the reference-returning getters of the null engines one empty string and one empty actor
 * list to refer to, each built on first use.
 */
#include "game/core/engines/NullEngines.h"

namespace Framework::Character {

const std::string& NullAnimationEngine::CurrentAnimationName() const {
    static const std::string empty;
    return empty;
}

namespace {
const ActorList& EmptyList() {
    static const ActorList empty;
    return empty;
}
}  // namespace

const ActorList& NullTargetFinder::Enemies() const { return EmptyList(); }
const ActorList& NullTargetFinder::Allies() const { return EmptyList(); }

}  // namespace Framework::Character
