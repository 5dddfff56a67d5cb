#pragma once
// The piggy banks: gold and gems that won stages and claimed daily quests drop in, each bank up to
// its capacity, paid out once when its store item is bought. The two amounts are statistics
// trackers ("PIGGY_BANK_GOLD", "PIGGY_BANK_GEM"), saved with the statistics record; the hub makes
// them and wires their events, the statistics living above the shop.

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/data/rows/EconomyRows.h"
#include "game/data/tables/GameEnums.h"
#include "host/events/MulticastEvent.h"
#include "game/core/Hook.h"

namespace Framework {
namespace Items {
class CurrencyBag;
}

// One bank's saved amount: a float statistics tracker seen from the shop.
class IPiggyBankTracker {
public:
    virtual ~IPiggyBankTracker() = default;
    virtual float Value() const = 0;
    // Plain: no change event.
    virtual void SetValue(float value) = 0;
    // From now on (permanently) every won adventure stage ("cadstage") or claimed daily quest
    // ("claimQuest") adds the gain and raises the change event with the new value.
    virtual void AddOnStageWon(float gain) = 0;
    virtual void AddOnQuestClaimed(float gain) = 0;
    virtual Host::MulticastEvent<float>& OnValueChange() = 0;
};

struct PiggyBankServices {
    // The tracker registered in the statistics under the name.
    Hook<std::shared_ptr<IPiggyBankTracker>(const std::string& name)> newFloatValueTracker{"newFloatValueTracker"};
    // The reward popup queue's currency form.
    Hook<void(Data::CurrencyType type, int amount)> queueCurrency{"queueCurrency"};
};

class PiggyBankManager {
public:
    static constexpr const char* GoldTrackerName = "PIGGY_BANK_GOLD";
    static constexpr const char* GemTrackerName = "PIGGY_BANK_GEM";

    PiggyBankManager(Items::CurrencyBag& currencyBag, const std::vector<std::shared_ptr<PiggyBankSettingData>>& settingData,
                     PiggyBankServices services);

    // A key the sheet lacks is logged and reads 0.
    void InitSetting(const std::vector<std::shared_ptr<PiggyBankSettingData>>& settingData);

    float GoldSaved() const { return goldTracker->Value(); }
    float GemSaved() const { return gemTracker->Value(); }
    // Pays the whole saved amount into the wallet, queues it truncated, and empties the bank.
    void BreakGoldPiggy();
    void BreakGemPiggy();

    float AdventureGoldReward = 0.f;
    float AdventureGemReward = 0.f;
    float QuestGemReward = 0.f;
    float MaxGold = std::numeric_limits<float>::max();
    float MaxGem = std::numeric_limits<float>::max();

private:
    void TrackGold();
    void TrackGem();
    void Break(IPiggyBankTracker& tracker, Data::CurrencyType type, const char* product);

    Items::CurrencyBag& _currencyBag;
    PiggyBankServices _services;
    std::shared_ptr<IPiggyBankTracker> goldTracker;
    std::shared_ptr<IPiggyBankTracker> gemTracker;
    Host::EventSubscription goldCap_, gemCap_;
};

}  // namespace Framework
