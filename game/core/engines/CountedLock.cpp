/*
 * Threads the LockHold objects themselves into a doubly linked list headed by the lock's _first,
 * so a hold that moves in memory must have its neighbours re-pointed. Link and Unlink change
 * _count along with the list, while TakeOver swaps one node for another and leaves the count as it
 * was. LockHolds sits on top, finding its slots by lock address and handing them to the lock to
 * fill.
 */
#include "game/core/engines/CountedLock.h"

#include <algorithm>

namespace Framework::Character {

// ---- LockHold

LockHold& LockHold::operator=(LockHold&& other) noexcept {
    if (this != &other) {
        // Must come first: TakeOver overwrites the links, and the old lock's list would still
        // point at this node.
        Release();
        TakeOver(other);
    }
    return *this;
}

void LockHold::Release() {
    if (_lock) _lock->Unlink(*this);
}

// This hold takes the other's place in its lock's list; the other is left empty.
void LockHold::TakeOver(LockHold& other) noexcept {
    _lock = other._lock;
    _prev = other._prev;
    _next = other._next;
    if (_lock) {
        // No predecessor means the moved hold was the head, so the lock's _first has to follow it.
        if (_prev) _prev->_next = this;
        else _lock->_first = this;
        if (_next) _next->_prev = this;
    }
    other._lock = nullptr;
    other._prev = other._next = nullptr;
}

// ---- CountedLock

CountedLock CountedLock::AlwaysLocked() {
    CountedLock lock;
    lock._fixed = Fixed::Always;
    return lock;
}

CountedLock CountedLock::NeverLocked() {
    CountedLock lock;
    lock._fixed = Fixed::Never;
    return lock;
}

CountedLock& CountedLock::operator=(const CountedLock& other) {
    // Without this, self-assignment would detach the lock's own holds.
    if (this == &other) return *this;
    Detach();
    _direct = other._direct;
    _fixed = other._fixed;
    return *this;
}

LockHold CountedLock::Take() {
    LockHold hold;
    Take(hold);
    return hold;
}

void CountedLock::Take(LockHold& hold) {
    if (hold.Holds(*this)) return;
    hold.Release();
    // A fixed lock links nothing, yet whatever the hold kept before has already been given back.
    if (_fixed == Fixed::No) Link(hold);
}

void CountedLock::Set(LockHolds& holder, bool locked) {
    if (locked) holder.Take(*this);
    else holder.Release(*this);
}

void CountedLock::ReleaseAll() {
    Detach();
    if (_fixed == Fixed::No) _direct = false;
}

// New holds go in front: after A then B, _first is B, B's _next is A and _count is 2. Unlinking A
// leaves B with _count 1, so the lock still reads locked.
void CountedLock::Link(LockHold& hold) {
    hold._lock = this;
    hold._prev = nullptr;
    hold._next = _first;
    if (_first) _first->_prev = &hold;
    _first = &hold;
    ++_count;
}

void CountedLock::Unlink(LockHold& hold) {
    if (hold._prev) hold._prev->_next = hold._next;
    else _first = hold._next;
    if (hold._next) hold._next->_prev = hold._prev;
    hold._lock = nullptr;
    hold._prev = hold._next = nullptr;
    --_count;
}

// Unlink advances _first on each pass, which is what ends the loop.
void CountedLock::Detach() {
    while (_first) Unlink(*_first);
}

// ---- LockHolds

LockHold* LockHolds::Find(const CountedLock& lock) {
    for (LockHold& hold : _inline)
        if (hold.Holds(lock)) return &hold;
    for (LockHold& hold : _more)
        if (hold.Holds(lock)) return &hold;
    return nullptr;
}

void LockHolds::Take(CountedLock& lock) {
    // Searches the spilled list too, since this lock may sit there while an inline slot is free.
    if (Find(lock)) return;
    for (LockHold& hold : _inline) {
        if (hold.Holds()) continue;
        lock.Take(hold);
        return;
    }
    // Reuse a slot a Release emptied before growing the list.
    for (LockHold& hold : _more) {
        if (hold.Holds()) continue;
        lock.Take(hold);
        return;
    }
    LockHold hold = lock.Take();
    // A fixed lock's empty hold is not stored. Growth may relocate the vector's elements, and the
    // move constructor relinks each one.
    if (hold.Holds()) _more.push_back(std::move(hold));
}

void LockHolds::Release(const CountedLock& lock) {
    if (LockHold* hold = Find(lock)) hold->Release();
}

void LockHolds::Release() {
    for (LockHold& hold : _inline) hold.Release();
    for (LockHold& hold : _more) hold.Release();
}

bool LockHolds::Holds(const CountedLock& lock) const {
    const auto on = [&lock](const LockHold& hold) { return hold.Holds(lock); };
    return std::any_of(_inline.begin(), _inline.end(), on) || std::any_of(_more.begin(), _more.end(), on);
}

bool LockHolds::Empty() const {
    const auto holds = [](const LockHold& hold) { return hold.Holds(); };
    return std::none_of(_inline.begin(), _inline.end(), holds) &&
           std::none_of(_more.begin(), _more.end(), holds);
}

}  // namespace Framework::Character
