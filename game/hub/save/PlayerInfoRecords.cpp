/*
 * Copies the player's profile between the live PlayerInfo and its record. Saving also updates the
 * live side: play time is added up, and hero experience is rounded into the hero map before the
 * map is copied. Loading takes one of two paths, a new warrior for a first load or the record's
 * values otherwise, and also sets state outside the profile, such as the current hero, the random
 * seeds and the experience handlers. Preferences are saved at the end of both paths.
 */
#include "game/hub/save/PlayerInfoRecords.h"

#include <cmath>

#include "framework/util/DateTimeExtension.h"
#include "game/hub/save/RecordOwners.h"
#include "game/features/profile/PlayerData.h"
#include "game/hub/save/GameUpgradeManager.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/random/Random.h"
#include "host/time/Time.h"
#include "game/features/quests/Statistic.h"

namespace Framework::Save {

using Data::CharacterType;
using Tallowpine::Util::DateTimeExtension;
using Tallowpine::Util::StringExtension;

void PlayerInfoSaveVer0::Save(int version, SaveRootVer0& root, RecordOwners& hub) {
    (void)version;
    PlayerInfo& p = hub.PlayerData->PlayerInfo;
    const auto now = static_cast<float>(Host::Time::unscaledTime());
    // Adds only the time since the last mark: with 400 s now and 40 s noted, 360 / 3600 adds 0.1
    // hour. The mark moves to now further down, so the same stretch is not counted twice.
    p.TotalHoursPlay += (now - p.RealTimeToLatestSaveGame) / 3600.f;

    PlayerInfoSave r;
    r.Power = static_cast<float>(hub.PlayerData->Power());
    r.LikeFanpage = p.LikeFanpage;
    r.LikeGroup = p.LikeGroup;
    r.UserType = p.UserType;
    // Worked out from the spending tracker at each save; the loader below does not read it back.
    r.FirstPurchase = PlayerInfo::FirstPurchaseFor(Quests::Statistic::GetFloatValueFromTracker("CASH_SPEND"));
    r.ClientVersion = p.AndroidClientVersion;
    r.IosClientVersion = p.IOSClientVersion;
    r.PatchCode = p.PatchCode;
    r.TotalHoursPlayTime = p.TotalHoursPlay;
    r.SessionCount = p.SessionCount;
    r.LastPlayedDiff = p.LastPlayedDiff;
    r.LastPlayedMapId = p.LastPlayedMapId;
    r.LastPlayedStageId = p.LastPlayedStageId;
    r.Open3TimeEventCount = p.Open3TimeEventCount;
    r.InterstitialCount = p.InterstitialCount;
    r.RewardAdCount = p.RewardAdCount;
    r.PlayCountFirstWinNormal = p.PlayCountFirstWinNormal;
    r.LastOpenTime = DateTimeExtension::ToUniversalBinaryString(DateTimeExtension::UtcNow());
    r.SelectedCharacter = Data::Constant::CurrentCharacter;
    r.FirstOpenTime = DateTimeExtension::ToUniversalBinaryString(p.FirstOpenTime);
    const int seed = Host::Random::SeedValue();
    // One seed fills all three fields, though the loader restores them into three separate
    // constants.
    r.LastShopRandomSeed = r.LastBlacksmithRandomSeed = r.LastPetRandomSeed = seed;
    p.RealTimeToLatestSaveGame = now;
    // Experience raised to the next whole number, for each hero with some.
    if (p.Players) {
        for (auto& [hero, info] : *p.Players) {
            auto it = hub.PlayerData->ExpHandlers.find(hero);
            if (it == hub.PlayerData->ExpHandlers.end()) continue;
            // A total of 120.3 is stored as 121. A total of 0 leaves the entry's earlier
            // experience as it was.
            const float exp = std::ceil(it->second->TotalAmountFloat());
            if (exp > 0) info.Exp = exp;
        }
    }
    // Copied after the loop, since the loop writes the rounded experience into the live map.
    r.CharacterBasicInfos = p.Players;
    root.PlayerInfoSave = std::move(r);
}

namespace {
// Loading sets the total silently: no level-up is earned by reading a file.
void SetExperience(RecordOwners& hub, CharacterType hero, float exp) {
    auto it = hub.PlayerData->ExpHandlers.find(hero);
    // A hero without a handler is passed over.
    if (it != hub.PlayerData->ExpHandlers.end()) it->second->SetAmount(exp, false);
}
}  // namespace

void PlayerInfoLoaderVer0::Load(int version, SaveRootVer0& root, RecordOwners& hub, bool firstLoad) {
    (void)version;
    PlayerInfo& p = hub.PlayerData->PlayerInfo;
    const PlayerInfoSave& r = root.PlayerInfoSave;
    // The record's versions are kept as the previous ones before the profile takes the running
    // version, which the next save writes as ClientVersion.
    hub.GameUpgradeManager->AndroidPreviousVersion = r.ClientVersion;
    hub.GameUpgradeManager->IosPreviousVersion = r.IosClientVersion;
    p.AndroidClientVersion = hub.ApplicationVersion;

    if (firstLoad) {
        if (!p.Players) p.Players.emplace();
        if (!p.Players->contains(CharacterType::Warrior)) p.CreateCharacter(CharacterType::Warrior, CharacterInfo("Nameless"));
        p.SetName(CharacterType::Warrior, "Nameless");
        p.UserType = UserType::Minnow;
        p.FirstOpenTime = DateTimeExtension::UtcNow();
        Data::Constant::CurrentCharacter = CharacterType::Warrior;
    } else {
        CharacterType hero = r.SelectedCharacter;
        // None and All name no single hero, so the choice falls back to the one in the player
        // preferences.
        if (hero == CharacterType::None || hero == CharacterType::All) hero = Data::Constant::CurrentCharacterPlayerPref();
        p.Players = r.CharacterBasicInfos;
        if (!p.Players) {
            Host::Log::Error("Missing character info in save. Create new one");
            p.Players.emplace();
        }
        // Runs before the loop over the map, so a warrior entry with experience above 0 overrides
        // this value. The entry is also in place by the time the chosen hero is checked.
        if (r.Exp != 0) {
            SetExperience(hub, CharacterType::Warrior, r.Exp);
            // Files of the one-hero era carry the warrior's experience and name outside the map.
            p.PreventNullCharacter(CharacterType::Warrior);
        }
        for (const auto& [h, info] : *p.Players)
            if (info.Exp > 0) SetExperience(hub, h, info.Exp);
        if (!p.Players->contains(hero)) {
            Host::Log::Error("Missing character " + std::string(Tallowpine::Util::EnumName(hero)) +
                             " in save but this character was chosen. Reset to warrior");
            // The warrior can stand in because the next step makes sure of its entry.
            hero = CharacterType::Warrior;
        }
        // Name reads the warrior's entry when the current hero has none: make sure there is one.
        p.PreventNullCharacter(CharacterType::Warrior);
        Data::Constant::CurrentCharacter = hero;
        p.LikeFanpage = r.LikeFanpage;
        p.LikeGroup = r.LikeGroup;
        p.UserType = r.UserType;
        p.PatchCode = r.PatchCode;
        p.TotalHoursPlay = r.TotalHoursPlayTime;
        p.SessionCount = r.SessionCount;
        p.LastPlayedDiff = r.LastPlayedDiff;
        p.LastPlayedMapId = r.LastPlayedMapId;
        p.LastPlayedStageId = r.LastPlayedStageId;
        p.Open3TimeEventCount = r.Open3TimeEventCount;
        p.InterstitialCount = r.InterstitialCount;
        p.RewardAdCount = r.RewardAdCount;
        p.PlayCountFirstWinNormal = r.PlayCountFirstWinNormal;
        // Starts the play time count at the load, so the next save adds only the time played
        // since.
        p.RealTimeToLatestSaveGame = static_cast<float>(Host::Time::unscaledTime());
        p.FirstOpenTime = StringExtension::ToBinaryUniversalDateTime(r.FirstOpenTime.value_or(""));
        p.LastOpenedTime = StringExtension::ToBinaryUniversalDateTime(r.LastOpenTime.value_or(""));
        Data::Constant::LastShopRandomSeed = r.LastShopRandomSeed;
        Data::Constant::LastBlacksmithRandomSeed = r.LastBlacksmithRandomSeed;
        Data::Constant::LastPetRandomSeed = r.LastPetRandomSeed;
    }
    Host::Preferences::Save();
}

}  // namespace Framework::Save
