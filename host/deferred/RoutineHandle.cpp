/*
 * Each member locks the weak pointer first, so a handle whose routine is gone does nothing and
 * reads as neither running nor paused.
 */
#include "host/deferred/RoutineHandle.h"

namespace Host {

void RoutineHandle::Kill() const {
    if (auto s = strand_.lock()) detail::Kill(*s);
}

void RoutineHandle::Pause() const {
    if (auto s = strand_.lock()) s->paused = true;
}

void RoutineHandle::Resume() const {
    if (auto s = strand_.lock()) s->paused = false;
}

bool RoutineHandle::IsRunning() const {
    auto s = strand_.lock();
    return s && !s->dead && !s->killRequested;
}

bool RoutineHandle::IsPaused() const {
    auto s = strand_.lock();
    return s && !s->dead && s->paused;
}

}  // namespace Host
