/*
 * Fills the gold and gem banks through statistics trackers and pays them out on request. The
 * constructor reads the sheet, then creates a tracker for each bank, registers its gains and
 * subscribes a cap to its change event. Breaking a bank moves its amount to the wallet and the
 * reward queue and sets the tracker back to zero.
 */
#include "game/features/shop/piggybank/PiggyBankManager.h"

#include "game/core/HookWalk.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "game/features/items/CurrencyBag.h"
#include "host/log/Log.h"

namespace Framework {

namespace PiggyBankManagerSettings {

// The whole text must be a finite number: "500" is read, while "500x", an empty text or an
// overflowing "1e99" gives 0 and the log entry.
float Read(const std::vector<std::shared_ptr<PiggyBankSettingData>>& rows, const char* key) {
    for (const auto& row : rows) {
        if (!row || row->Id != key) continue;
        char* end = nullptr;
        const float value = std::strtof(row->Value.c_str(), &end);
        if (end != row->Value.c_str() && *end == '\0' && std::isfinite(value)) return value;
        break;  // the first row of the key decides; a bad number reads as missing
    }
    Host::Log::Error(std::string("Not Found Value ") + key + " in piggy bank sheet");
    return 0.f;
}

}  // namespace PiggyBankManagerSettings

// The order matters: the hooks are checked before use, and the settings are read before tracking
// because the gains are handed to the trackers by value. A later InitSetting changes the caps but
// not the gains already registered.
PiggyBankManager::PiggyBankManager(Items::CurrencyBag& currencyBag, const std::vector<std::shared_ptr<PiggyBankSettingData>>& settingData,
                                   PiggyBankServices services)
    : _currencyBag(currencyBag), _services(std::move(services)) {
    RequireHooks(_services, "PiggyBankServices");
    InitSetting(settingData);
    TrackGold();
    TrackGem();
}

void PiggyBankManager::InitSetting(const std::vector<std::shared_ptr<PiggyBankSettingData>>& settingData) {
    using PiggyBankManagerSettings::Read;
    MaxGem = Read(settingData, "MaxGem");
    MaxGold = Read(settingData, "MaxGold");
    QuestGemReward = Read(settingData, "QuestGemReward");
    AdventureGemReward = Read(settingData, "AdventureGemReward");
    AdventureGoldReward = Read(settingData, "AdventureGoldReward");
}

void PiggyBankManager::TrackGold() {
    goldTracker = _services.newFloatValueTracker(GoldTrackerName);
    goldTracker->AddOnStageWon(AdventureGoldReward);
    // Trims after the gain is added: with a cap of 1000, 980 plus 50 becomes 1030 and is set back
    // to 1000. SetValue raises no event, so the handler does not trigger itself.
    goldCap_ = goldTracker->OnValueChange().Subscribe([this](float value) {
        if (value > MaxGold) goldTracker->SetValue(MaxGold);
    });
}

void PiggyBankManager::TrackGem() {
    gemTracker = _services.newFloatValueTracker(GemTrackerName);
    gemTracker->AddOnStageWon(AdventureGemReward);
    gemTracker->AddOnQuestClaimed(QuestGemReward);
    gemCap_ = gemTracker->OnValueChange().Subscribe([this](float value) {
        if (value > MaxGem) gemTracker->SetValue(MaxGem);
    });
}

void PiggyBankManager::Break(IPiggyBankTracker& tracker, Data::CurrencyType type, const char* product) {
    // Read before the reset, as both payouts need it. A saved 12.75 goes to the wallet call as
    // 12.75 and to the popup as 12.
    const float saved = tracker.Value();
    _currencyBag.AddAmount(type, saved, "Piggy", product);
    _services.queueCurrency(type, static_cast<int>(std::trunc(saved)));
    tracker.SetValue(0.f);
}

void PiggyBankManager::BreakGoldPiggy() { Break(*goldTracker, Data::CurrencyType::Gold, "Gold"); }

void PiggyBankManager::BreakGemPiggy() { Break(*gemTracker, Data::CurrencyType::Gem, "Gem"); }

}  // namespace Framework
