#pragma once
// A weak, copyable handle to a routine of the scheduler or of a RoutineSet. It reads as not
// running once the routine has ended, was killed, or its owner is gone.

#include "host/deferred/detail/Strand.h"

#include <memory>

namespace Host {

class RoutineHandle {
public:
    RoutineHandle() = default;

    // Destroys the routine's frames without resuming it (locals are destroyed). A routine that
    // kills itself runs on to its next await and is destroyed there.
    void Kill() const;
    // A paused routine is not resumed and its delays do not advance.
    void Pause() const;
    void Resume() const;
    bool IsRunning() const;
    bool IsPaused() const;

    bool operator==(const RoutineHandle& other) const {
        return !strand_.owner_before(other.strand_) && !other.strand_.owner_before(strand_);
    }

private:
    friend class Scheduler;
    friend class RoutineSet;
    explicit RoutineHandle(std::weak_ptr<detail::Strand> strand) : strand_(std::move(strand)) {}
    std::weak_ptr<detail::Strand> strand_;
};

}  // namespace Host
