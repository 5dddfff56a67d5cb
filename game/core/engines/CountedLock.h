#pragma once
// Counted locks: a condition that several holders may want at once (input locked, movement locked,
// invincible, ...). Each holder keeps its own LockHold and gives back only that; the condition
// holds while any hold does, or while the shared "direct" setting (the plain true/false of the
// engines' old operations, and the data value) is on. A stun and a shackle overlapping therefore
// leave the actor locked until the last of them ends.
//
// Holds are linked into their lock: taking and giving back allocate nothing, and either side may
// die first (a dying lock leaves its holds empty, a dying hold gives itself back).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Framework::Character {

class CountedLock;
class LockHolds;

// One hold on one lock. Move-only: a move hands the hold over, so it is given back exactly once.
class LockHold {
public:
    LockHold() = default;
    LockHold(LockHold&& other) noexcept { TakeOver(other); }
    LockHold& operator=(LockHold&& other) noexcept;
    LockHold(const LockHold&) = delete;
    LockHold& operator=(const LockHold&) = delete;
    ~LockHold() { Release(); }

    bool Holds() const { return _lock != nullptr; }
    bool Holds(const CountedLock& lock) const { return _lock == &lock; }
    // Gives the hold back; an empty hold does nothing.
    void Release();

private:
    friend class CountedLock;
    void TakeOver(LockHold& other) noexcept;

    CountedLock* _lock = nullptr;
    LockHold* _prev = nullptr;
    LockHold* _next = nullptr;
};

class CountedLock {
public:
    CountedLock() = default;
    explicit CountedLock(bool directlyLocked) : _direct(directlyLocked) {}
    // Fixed answers for the shared do-nothing engines: nothing taken or set changes them, and
    // taking one gives an empty hold, so no state is shared between the actors using them.
    static CountedLock AlwaysLocked();
    static CountedLock NeverLocked();

    // A copy (a template's) keeps the direct setting, never the holds: those belong to others.
    CountedLock(const CountedLock& other) : _direct(other._direct), _fixed(other._fixed) {}
    // Gives back every hold (their holders keep empty holds) and takes the other's direct setting.
    CountedLock& operator=(const CountedLock& other);
    ~CountedLock() { Detach(); }

    bool IsLocked() const { return _fixed == Fixed::No ? _direct || _count > 0 : _fixed == Fixed::Always; }
    explicit operator bool() const { return IsLocked(); }
    int HoldCount() const { return _count; }
    bool DirectlyLocked() const { return _direct; }

    [[nodiscard]] LockHold Take();
    // `hold` now holds this lock; whatever it held before is given back first. Holding this lock
    // already, it stays one hold.
    void Take(LockHold& hold);
    // The shared direct holder: every caller of the plain form is this one holder.
    void Set(bool locked) {
        if (_fixed == Fixed::No) _direct = locked;
    }
    // A holder's own: true takes its hold (once), false gives back only its own hold on this lock.
    void Set(LockHolds& holder, bool locked);
    // Every hold given back and the direct setting off: an actor made ready for reuse.
    void ReleaseAll();

private:
    enum class Fixed : std::uint8_t { No, Always, Never };
    friend class LockHold;
    void Link(LockHold& hold);
    void Unlink(LockHold& hold);
    void Detach();

    LockHold* _first = nullptr;
    int _count = 0;
    bool _direct = false;
    Fixed _fixed = Fixed::No;
};

// The holds one holder (a status, a state, an actor's own switch) keeps on locks of any engine;
// the engines' lock operations take it as the holder's identity.
// Runtime-only: a copy starts with none, so a template's copy never shares its holder's holds and
// a component keeps its defaulted copy constructor. The first holds live inline; more spill over
// into a list that keeps its storage between lives.
class LockHolds {
public:
    LockHolds() = default;
    LockHolds(const LockHolds&) {}
    LockHolds& operator=(const LockHolds&) { return *this; }
    LockHolds(LockHolds&&) noexcept = default;
    LockHolds& operator=(LockHolds&&) noexcept = default;

    // One hold per lock: taking a lock already held keeps the one hold.
    void Take(CountedLock& lock);
    void Release(const CountedLock& lock);
    void Release();
    bool Holds(const CountedLock& lock) const;
    bool Empty() const;

private:
    static constexpr std::size_t kInline = 6;
    LockHold* Find(const CountedLock& lock);
    std::array<LockHold, kInline> _inline;
    std::vector<LockHold> _more;
};

// The actor-wide locks by what they stop, for Actor::Lock and Actor::IsLocked.
enum class LockKind : std::uint8_t {
    Input,       // the input handler's lock
    Movement,    // steps (the movement engine's LockMovement)
    Static,      // tweened shoves (the movement engine's Static)
    Skill,       // new skills starting (the skill engine's lock)
    Status,      // new statuses (the status engine's lock)
    Animation,   // animation changes other than the forced ones
    Invincible,  // hits (the health's invincibility)
};

}  // namespace Framework::Character
