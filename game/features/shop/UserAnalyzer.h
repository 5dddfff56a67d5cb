#pragma once
// Sorts the player into a spending kind (Minnow, Dolphin, Whale). Each behaviour hears offer events
// on the event bus, keeps its counters in the hub's offer-analytics record and says whether its
// condition holds; a kind passes when all its required behaviours pass and, if it has optional
// ones, at least one of those; the analyzer answers the last kind in its list that passes.

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/util/DateTimeExtension.h"
#include "game/data/save/ProgressionRecords.h"
#include "game/data/save/QuestRecords.h"
#include "host/deferred/RoutineSet.h"
#include "host/events/MulticastEvent.h"

namespace Framework {

using Save::UserType;

class StoreDatabase;
struct ShopItemData;

class UserBehaviour {
public:
    // The record is the hub's own, filled in place by the save load; it must outlive the behaviour.
    explicit UserBehaviour(Save::UserAnalyticSave& userAnalyticData) : _userAnalyticData(userAnalyticData) {}
    UserBehaviour(const UserBehaviour&) = delete;
    UserBehaviour& operator=(const UserBehaviour&) = delete;
    virtual ~UserBehaviour() = default;
    virtual bool Passed() const = 0;

protected:
    Save::UserAnalyticSave& _userAnalyticData;
};

class User {
public:
    explicit User(UserType userType) : _userType(userType) {}

    UserType GetUserType() const { return _userType; }
    void AddRequiredBehaviour(std::shared_ptr<UserBehaviour> behaviour) { _requiredBehaviours.push_back(std::move(behaviour)); }
    // The first occurrence; false when the list does not hold it.
    bool RemoveRequiredBehaviour(const std::shared_ptr<UserBehaviour>& behaviour);
    void AddOptionalBehaviour(std::shared_ptr<UserBehaviour> behaviour) { _optionalBehaviours.push_back(std::move(behaviour)); }
    bool RemoveOptionalBehaviour(const std::shared_ptr<UserBehaviour>& behaviour);
    bool Passed() const;

private:
    UserType _userType;
    std::vector<std::shared_ptr<UserBehaviour>> _requiredBehaviours;
    std::vector<std::shared_ptr<UserBehaviour>> _optionalBehaviours;
};

class UserAnalyzer {
public:
    void AddUserType(std::shared_ptr<User> user) { _users.push_back(std::move(user)); }
    // The last added kind that passes; nullptr when none does.
    std::shared_ptr<User> Analyze() const;
    const std::vector<std::shared_ptr<User>>& Users() const { return _users; }

private:
    std::vector<std::shared_ptr<User>> _users;
};

// Counts offer popups closed without buying; always passes.
class DeclineOfferBehaviour : public UserBehaviour {
public:
    explicit DeclineOfferBehaviour(Save::UserAnalyticSave& save);
    bool Passed() const override { return true; }

private:
    void OnDeclineOffer() { ++_userAnalyticData.DeclineOfferCount; }
    Tallowpine::EventSystem::Subscription _declined;
};

// Counts taps on an offer's buy button, bought or not.
class PayForAnyOfferBehaviour : public UserBehaviour {
public:
    explicit PayForAnyOfferBehaviour(Save::UserAnalyticSave& save);
    bool Passed() const override { return _userAnalyticData.PayForOfferCount > 0; }

private:
    void OnPayForOffer() { ++_userAnalyticData.PayForOfferCount; }
    Tallowpine::EventSystem::Subscription _paid;
};

// Six packs: how often each popup was set up, and whether one was bought after exactly one showing.
class PayForAnyOfferFirstTimeShowBehaviour : public UserBehaviour {
public:
    explicit PayForAnyOfferFirstTimeShowBehaviour(Save::UserAnalyticSave& save);
    bool Passed() const override;

private:
    struct Pack {
        std::string productId;
        int Save::UserAnalyticSave::*shown;
        bool Save::UserAnalyticSave::*boughtFirstTime;
    };
    void OnShowOffer(std::string id);
    void OnBought(std::size_t pack);

    std::array<Pack, 6> _packs;
    std::vector<Tallowpine::EventSystem::Subscription> _listening;
};

// Money spent (table prices of the rows the store database reports) within a rolling period; the
// period runs on the UTC clock and starts again from the tick that notices its end.
class CashSpentInPeriodBehaviour : public UserBehaviour {
public:
    static constexpr double kTickSeconds = 1.0;

    CashSpentInPeriodBehaviour(Save::UserAnalyticSave& save, float spentAmount, std::chrono::hours period, StoreDatabase& storeDatabase);
    bool Passed() const override { return _userAnalyticData.WhaleCashSpentInPeriod >= SpentAmount; }
    // What the once-a-second timer runs: a period that has ended restarts at now with nothing spent.
    void CheckPeriod();

    const float SpentAmount;
    const std::chrono::hours Period;
    Tallowpine::Util::DateTime NextPeriodTime() const { return _nextPeriodTime; }

private:
    void OnPurchaseSuccess(const std::shared_ptr<ShopItemData>& row);
    Host::Task<void> TickEverySecond();

    Tallowpine::Util::DateTime _nextPeriodTime;
    Host::EventSubscription _purchaseSuccess;
    Host::RoutineSet _timer;
};

}  // namespace Framework
