// Every game test leaves the process-wide state it can see as it found it: the host's and the
// framework's, and the game's own tables of the run (Config, Constant), which Engine::Reset puts
// back, so a test that changes them resets before it ends.

#include <sstream>

#include "game/core/DeviceInfo.h"
#include "game/data/tables/Config.h"
#include "game/data/tables/EnumCollection.h"
#include "tests/framework/FrameworkState.h"
#include "tests/host/CheckoutData.h"

namespace {

using Framework::Data::Config;
using Framework::Data::Constant;

std::string ConfigValues() {
    std::ostringstream out;
    out << "adsRewards " << Config::_baseAdsRewards << ", arenaAds " << Config::MaxArenaAds << ", bag "
        << Config::StartingEquipmentBagCapacity << '+' << Config::EquipmentBagExpandValue << " up to "
        << Config::HardEquipmentBagCapacity << " at " << Config::BagExpandGemCost << ", gains "
        << Config::GoldRewardGainPerLevel << '/' << Config::GemRewardGainPerLevel << '/'
        << Config::StaminaRewardGainPerLevel << ", mastery " << Config::MaxMasteryBuyPoints << " at "
        << Config::MasteryPointPrice << ", raid " << Config::RaidWinTimeCondition << '/' << Config::MaxRaidMonster
        << ", spawn interval " << Config::MinimumSpawnTimeInterval << ", missed login " << Config::MissLoginGemPrice
        << ", charge " << Config::ChargeEvent_NormalMonster << '/' << Config::ChargeEvent_EliteMonster << '/'
        << Config::ChargeEvent_BossMonster << '/' << Config::ChargeEvent_WinRaid << '/' << Config::ChargeEvent_WinArena
        << ", sock wins";
    if (Config::XmasSockWin) {
        for (const auto& [difficulty, win] : *Config::XmasSockWin) out << ' ' << static_cast<int>(difficulty) << '=' << win;
    } else {
        out << " none";
    }
    return out.str();
}

[[maybe_unused]] const bool kChecked = [] {
    using HostTest::ProcessState;
    // Before any test reads the environment, so the probes see it as it stays.
    HostTest::UseCheckoutDataUnlessNamed();
    HostTest::UsePrivateDataHome();
    ProcessState::AddHostProbes();
    FrameworkTest::AddFrameworkProbes();
    ProcessState::AddProbe("Config", ConfigValues);
    ProcessState::AddProbe("Constant", [] {
        return std::string(Constant::IsArenaMode ? "arena" : "no arena") + ", seeds " +
               std::to_string(Constant::LastShopRandomSeed) + '/' + std::to_string(Constant::LastBlacksmithRandomSeed) +
               '/' + std::to_string(Constant::LastPetRandomSeed) + ", hero " +
               std::to_string(static_cast<int>(Constant::CurrentCharacter));
    });
    ProcessState::AddProbe("the development switch", [] {
        return std::string(Framework::DevelopmentBuildScript::DisableAllDevelopGO ? "on" : "off");
    });
    return ProcessState::InstallCheck();
}();

}  // namespace
