#pragma once
// Sorts the player into a spending kind (Minnow, Dolphin, Whale) from what the analytics save has
// seen: each kind holds behaviours that must all pass and optional ones of which one must pass;
// the analyzer answers the last kind in its list that passes.

#include <chrono>
#include <memory>
#include <vector>

#include "game/data/save/ProgressionRecords.h"
#include "game/data/save/QuestRecords.h"

namespace Framework {

using Save::UserType;

class StoreDatabase;

class IUserBehaviour {
public:
    virtual ~IUserBehaviour() = default;
    virtual bool Passed() const = 0;
};

class User {
public:
    explicit User(UserType userType) : _userType(userType) {}

    UserType GetUserType() const { return _userType; }
    void AddBehaviour(std::shared_ptr<IUserBehaviour> behaviour) { _behaviours.push_back(std::move(behaviour)); }
    void AddOptionalBehaviour(std::shared_ptr<IUserBehaviour> behaviour) { _optionalBehaviours.push_back(std::move(behaviour)); }
    bool Passed() const;

private:
    UserType _userType;
    std::vector<std::shared_ptr<IUserBehaviour>> _behaviours;
    std::vector<std::shared_ptr<IUserBehaviour>> _optionalBehaviours;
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

// The behaviours read the hub's analytics save, which the save load fills in place.
class DeclineOfferBehaviour : public IUserBehaviour {
public:
    explicit DeclineOfferBehaviour(const Save::UserAnalyticSave& save) : _save(save) {}
    bool Passed() const override { return true; }

private:
    [[maybe_unused]] const Save::UserAnalyticSave& _save;
};

class PayForAnyOfferBehaviour : public IUserBehaviour {
public:
    explicit PayForAnyOfferBehaviour(const Save::UserAnalyticSave& save) : _save(save) {}
    bool Passed() const override { return _save.PayForOfferCount > 0; }

private:
    const Save::UserAnalyticSave& _save;
};

class PayForAnyOfferFirstTimeShowBehaviour : public IUserBehaviour {
public:
    explicit PayForAnyOfferFirstTimeShowBehaviour(const Save::UserAnalyticSave& save) : _save(save) {}
    bool Passed() const override;

private:
    const Save::UserAnalyticSave& _save;
};

class CashSpentInPeriodBehaviour : public IUserBehaviour {
public:
    CashSpentInPeriodBehaviour(const Save::UserAnalyticSave& save, float spentAmount, std::chrono::hours period,
                               const StoreDatabase* storeDatabase)
        : _save(save), _spentAmount(spentAmount), _period(period), _storeDatabase(storeDatabase) {}
    bool Passed() const override { return _save.WhaleCashSpentInPeriod >= _spentAmount; }
    float SpentAmount() const { return _spentAmount; }
    std::chrono::hours Period() const { return _period; }

private:
    const Save::UserAnalyticSave& _save;
    float _spentAmount;
    std::chrono::hours _period;
    // Where purchases are reported; the count over the period is kept by the shop's own step.
    [[maybe_unused]] const StoreDatabase* _storeDatabase;
};

}  // namespace Framework
