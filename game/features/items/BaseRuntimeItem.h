#pragma once
// The bases of the game's runtime items: every item has a name and tags; runes and materials are
// also held as a count.

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/actors/stats/ResourceValue.h"
#include "game/features/items/StackableItem.h"

namespace Framework::Items {

class BaseRuntimeItem {
public:
    BaseRuntimeItem(std::string name, std::vector<std::string> tags) : _name(std::move(name)), _tags(std::move(tags)) {}
    virtual ~BaseRuntimeItem() = default;
    virtual std::string Name() const { return _name; }
    const std::vector<std::string>& Tags() const { return _tags; }
    virtual std::string ToString() const;

protected:
    std::string _name;
    std::vector<std::string> _tags;
};

// A stack's life: shared with the handles to it, and new for a copy (a copy is another stack).
class StackLife {
public:
    StackLife() = default;
    StackLife(const StackLife&) {}
    StackLife& operator=(const StackLife&) { return *this; }
    std::weak_ptr<const bool> Token() const { return token_; }

private:
    std::shared_ptr<const bool> token_ = std::make_shared<const bool>(true);
};

// What a screen keeps of a stack it shows (a rune, a material): it reads absent once the bag
// that owns the stack has let it go, so the screen never reaches into a freed stack.
template <class T>
class StackHandle {
public:
    StackHandle() = default;
    StackHandle(T* stack) : stack_(stack), life_(stack ? stack->Life() : std::weak_ptr<const bool>()) {}  // NOLINT
    T* get() const { return life_.expired() ? nullptr : stack_; }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* stack_ = nullptr;
    std::weak_ptr<const bool> life_;
};

class BaseStackableItem : public BaseRuntimeItem, public IWatchedStack {
public:
    BaseStackableItem(std::string name, std::vector<std::string> tags, int capacity)
        : BaseRuntimeItem(std::move(name), std::move(tags)), _capacity(capacity) {}
    int Capacity() const { return _capacity; }
    int Amount() const { return _amount.TotalAmount(); }
    float StackAmount() const override { return static_cast<float>(Amount()); }
    bool Empty() const { return Amount() == 0; }
    void SetAmount(int amount) { _amount.SetAmount(static_cast<float>(amount), true); }
    void AddAmount(int amount, bool invokeEvent) { _amount.Add(static_cast<float>(amount), invokeEvent); }
    void Use(int amount) { _amount.Substract(static_cast<float>(amount), true); }
    void AddChangeValueListener(Tallowpine::Stat::StatListener action) override { _amount.AddListener(std::move(action)); }
    void RemoveChangeValueListener(const Tallowpine::Stat::StatListener& action) { _amount.RemoveListenter(action); }
    std::weak_ptr<const bool> Life() const { return _life.Token(); }

private:
    StackLife _life;
    int _capacity;
    ResourceValue _amount{std::numeric_limits<float>::max()};
};

}  // namespace Framework::Items
