#pragma once
// What a new start of the program begins with, for the tests that boot the whole game: no objects,
// singletons or listeners left, and the configuration unread. Save files and preferences stay.

#include "framework/events/Messenger.h"
#include "framework/singletons/SingletonRegistries.h"
#include "game/data/tables/Config.h"
#include "host/core/Engine.h"

namespace BootTest {

inline void ResetToFreshProcess() {
    Host::Engine::Reset();
    Tallowpine::Singletons::SingletonRegistries::ResetAll();
    Tallowpine::EventSystem::Messenger::Reset();
    Framework::Data::Config::Reset();
}

}  // namespace BootTest
