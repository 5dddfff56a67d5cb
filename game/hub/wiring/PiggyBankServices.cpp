/*
 * Backs the piggy banks with float trackers from the statistics registry and routes their currency
 * rewards to the popup queue. The adapter class hides the registry's tracker behind the bank's
 * interface, and the services struct carries its factory function to the bank's code.
 */
#include "game/hub/wiring/PiggyBankServices.h"

#include "game/core/HookWalk.h"

#include "game/features/quests/DailyQuests.h"
#include "game/features/quests/StatisticDirector.h"
#include "game/hub/presentation/RewardsEffectManager.h"

namespace Framework {

namespace {

// A float statistic registered under the bank's name, so the statistics record saves it.
class StatisticPiggyBankTracker : public IPiggyBankTracker {
public:
    explicit StatisticPiggyBankTracker(const std::string& name)
        : tracker_(Quests::StatisticDirector::NewFloatValueTracker(name)) {}
    float Value() const override { return tracker_->Value(); }
    void SetValue(float value) override { tracker_->SetValue(value); }
    // The function passed in ignores the event's three integers and returns the fixed gain: with a
    // gain of 2, any stage gives 2. This class doesn't remember earlier calls, so a second call
    // asks for another listener.
    void AddOnStageWon(float gain) override {
        Quests::StatisticDirector::ListenAndAddValue<int, int, int>(tracker_, "cadstage", [gain](auto&&...) { return gain; });
    }
    void AddOnQuestClaimed(float gain) override {
        Quests::StatisticDirector::ListenAndAddValue<Quests::DailyQuest*>(tracker_, "claimQuest", [gain](auto&&...) { return gain; });
    }
    Host::MulticastEvent<float>& OnValueChange() override { return tracker_->OnValueChange; }

private:
    Quests::TrackerPtr tracker_;
};

}  // namespace

std::shared_ptr<IPiggyBankTracker> NewStatisticPiggyBankTracker(const std::string& name) {
    return std::make_shared<StatisticPiggyBankTracker>(name);
}

PiggyBankServices MakePiggyBankServices(RewardsEffectManager& rewardsEffectManager) {
    PiggyBankServices services;
    services.newFloatValueTracker = NewStatisticPiggyBankTracker;
    // Captured by reference, so the effects manager has to outlive these services.
    services.queueCurrency = [&rewardsEffectManager](Data::CurrencyType type, int amount) { rewardsEffectManager.QueueCurrency(type, amount); };
    RequireHooks(services, "PiggyBankServices");
    return services;
}

}  // namespace Framework
