#pragma once
// The player's profile: the heroes made with their names, counters of starts, play time and ads,
// the client version that last ran, the last stage played and a few one-time flags.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/util/DateTimeExtension.h"
#include "game/data/tables/EnumCollection.h"
#include "game/data/save/ProgressionRecords.h"

namespace Framework::Save {

class PlayerInfo {
public:
    using Heroes = EnumMap<Data::CharacterType, CharacterInfo>;

    std::optional<Heroes> Players;
    bool LikeFanpage = false;
    bool LikeGroup = false;
    Save::UserType UserType = Save::UserType::Minnow;
    NullableString AndroidClientVersion;
    NullableString IOSClientVersion;
    std::string PatchCode;
    int SessionCount = 0;
    float RealTimeToLatestSaveGame = 0;
    float TotalHoursPlay = 0;
    Tallowpine::Util::DateTime FirstOpenTime{};
    Data::Difficulty LastPlayedDiff = Data::Difficulty::Normal;
    int LastPlayedMapId = 0;
    int LastPlayedStageId = 0;
    int Open3TimeEventCount = 0;
    Tallowpine::Util::DateTime LastOpenedTime{};
    int InterstitialCount = 0;
    int RewardAdCount = 0;
    std::optional<std::vector<int>> PlayCountFirstWinNormal;

    // The current hero's name, else the warrior's; std::out_of_range when neither has an entry.
    const std::string& Name() const {
        static const std::string empty;
        if (Players) {
            if (auto it = Players->find(Data::Constant::CurrentCharacter); it != Players->end())
                return it->second.Name ? *it->second.Name : empty;
            if (auto it = Players->find(Data::CharacterType::Warrior); it != Players->end())
                return it->second.Name ? *it->second.Name : empty;
        }
        throw std::out_of_range("PlayerInfo.Name: no entry for the current hero nor the Warrior");
    }
    void SetName(Data::CharacterType hero, std::string name) {
        if (!Players || !Players->contains(hero)) throw std::out_of_range("SetName: the hero has no entry");
        (*Players)[hero].Name = std::move(name);
    }
    bool HasCreated(Data::CharacterType hero) const {
        if (!Players) return false;
        auto it = Players->find(hero);
        return it != Players->end() && it->second.Name && !it->second.Name->empty();
    }
    void CreateCharacter(Data::CharacterType hero, CharacterInfo info) {
        if (!Players) Players.emplace();
        (*Players)[hero] = std::move(info);
    }
    void PreventNullCharacter(Data::CharacterType hero) {
        if (!Players) Players.emplace();
        Players->try_emplace(hero, CharacterInfo(""));
    }
    void SetClientVersion(std::string version) { AndroidClientVersion = std::move(version); }
    // "CASH_SPEND" of the statistics, handed in by the caller (the statistics module's stand-in).
    static bool FirstPurchaseFor(float cashSpend) { return cashSpend > 0.1f; }
};

}  // namespace Framework::Save
