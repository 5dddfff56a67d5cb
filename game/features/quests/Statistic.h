#pragma once
// The process-wide store of named statistic counters. Daily quests, achievements, offers and the
// arena read and write counters only by name here; the director (StatisticDirector.h) makes and
// feeds them, and the statistics record keeps their values as text.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/events/MulticastEvent.h"

namespace Framework::Quests {

class StatisticDirector;

// A named counter of any kind; its value travels to and from the save as text.
class BaseStatisticTracker {
public:
    virtual ~BaseStatisticTracker() = default;
    const std::string& Name() const { return name; }
    virtual std::string ToString() const = 0;
    // Empty text is never saved.
    virtual std::string SaveValue() const = 0;
    // Raises no change event; text that does not parse throws std::invalid_argument and changes nothing.
    virtual void LoadValue(std::string_view data) = 0;

private:
    friend class StatisticDirector;
    std::string name;  // set once, by the factory that registers it
};

// The kind every quest, achievement and arena counter reads: a 32-bit float.
class FloatValueTracker : public BaseStatisticTracker {
public:
    virtual float Value() const { return value; }
    // Plain access: no event.
    virtual void SetValue(float newValue) { value = newValue; }

    void SendChangeEvents(float newValue) const {
        if (OnValueChange.HasListeners()) OnValueChange.Invoke(newValue);
    }
    void ChangeToAmount(float newAmount) {
        SetValue(newAmount);
        SendChangeEvents(Value());
    }
    // Raises the event even for 0: a listener may be waiting for any touch of the counter.
    void AddAmount(float amount) {
        SetValue(Value() + amount);
        SendChangeEvents(Value());
    }

    std::string ToString() const override;
    std::string SaveValue() const override;
    void LoadValue(std::string_view data) override;

    // The new value.
    mutable Host::MulticastEvent<float> OnValueChange;

private:
    float value = 0.f;
};

// The save text of a float: general format, at most 7 significant digits, invariant culture
// ("1500", "2.5", "1E+07", "1E-05").
std::string FormatStatisticFloat(float value);
// Invariant and lenient: blanks around, a leading sign or parentheses, "," group separators, "."
// decimals, an exponent and the currency sign. Throws std::invalid_argument for anything else.
float ParseStatisticFloat(std::string_view text);

class Statistic {
public:
    Statistic() = delete;

    // -1 for a name nothing is registered under, or a tracker that is not a float tracker.
    static float GetFloatValueFromTracker(std::string_view name);
    // False, and nothing changes, for such a name.
    static bool AddFloatValueToTracker(std::string_view name, float addValue, bool sendChangeEvent);
    static bool SetFloatValueToTracker(std::string_view name, float newValue, bool sendChangeEvent);

    template <class T>
    static bool TryGetTracker(std::string_view name, std::shared_ptr<T>& tracker) {
        tracker = std::dynamic_pointer_cast<T>(Find(name));
        return tracker != nullptr;
    }

    // Both empty the registry (the hub's game reset, the engine reset); the director's kill
    // tracker goes with it, so the next start-up builds and registers a fresh one.
    static void Reset();
    static void Init() { Reset(); }

    // Real money has been spent (purchase prices are added to "CASH_SPEND").
    static bool HadSpendMoney() { return GetFloatValueFromTracker("CASH_SPEND") > 0.97f; }

    // In registration order.
    static const std::vector<std::shared_ptr<BaseStatisticTracker>>& AllTrackers();

private:
    friend class StatisticDirector;
    // A taken name throws std::invalid_argument naming it, and the first tracker stays.
    static void Register(std::shared_ptr<BaseStatisticTracker> tracker);
    static std::shared_ptr<BaseStatisticTracker> Find(std::string_view name);
    static FloatValueTracker* FindFloat(std::string_view name);
};

}  // namespace Framework::Quests
