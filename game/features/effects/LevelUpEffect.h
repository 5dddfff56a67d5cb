#pragma once
// What a level-up notice plays as it shows: its sound once, then its effect's "start" and, a
// second later, "idle" looping.

#include <string>

namespace Host::Skeleton {
class SkeletonGraphic;
}

namespace Framework::Effects {

void PlayLevelUpEffect(const std::string& sound, Host::Skeleton::SkeletonGraphic* effect);

}  // namespace Framework::Effects
