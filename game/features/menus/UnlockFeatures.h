#pragma once
// The gates of the features that open as the player wins adventure stages. A gate reads its gate
// stage from the tuning constants ("<GameMode>UnlockStage", a 0-based count over every
// difficulty, map and stage), counts as open once that stage is playable, and opens during play
// when exactly that stage is won ("cadstage"), leaving UnlockGameModeMemory for the victory screen.
// Nothing of a gate is saved: every load of the save works it out again.

#include <string>

#include "framework/events/Subscription.h"
#include "framework/scenes/ShortTermMemory.h"
#include "game/core/GameModeManager.h"
#include "game/core/ServiceLocator.h"
#include "game/data/tables/Config.h"
#include "game/features/stages/adventure/AdventureProgression.h"

namespace Framework {

class BaseUnlockFeature : public IGameMode {
public:
    // Only keeps the three; nothing happens until InitGameMode.
    BaseUnlockFeature(Stages::AdventureProgression& adventureProgression,
                      Tallowpine::SceneManagement::ShortTermMemory& shortTermMemory, const Data::Config& config)
        : _adventureProgression(adventureProgression), _shortTermMemory(shortTermMemory), _config(config) {}
    BaseUnlockFeature(const BaseUnlockFeature&) = delete;
    BaseUnlockFeature& operator=(const BaseUnlockFeature&) = delete;
    ~BaseUnlockFeature() override = default;

    bool Unlocked() const override { return _unlocked; }
    // A missing or non-decimal configuration value is a std::runtime_error naming the key: the
    // after-load step stops there rather than guess where a feature opens.
    void InitGameMode() override;
    // Until the next load only: no memory, no event, no save.
    void SetUnlock(bool unlock) override { _unlocked = unlock; }
    // The GameMode member name followed by "UnlockStage".
    virtual std::string UnlockConfigKey() const;

    // The gate stage; written only by InitGameMode.
    Data::Difficulty UnlockedDifficulty() const { return _unlockedDifficulty; }
    int UnlockedMapId() const { return _unlockedMapId; }
    int UnlockedStageId() const { return _unlockedStageId; }

private:
    void OnCompleteAdventureStage(int difficulty, int mapId, int stageId);

    Stages::AdventureProgression& _adventureProgression;
    Tallowpine::SceneManagement::ShortTermMemory& _shortTermMemory;
    const Data::Config& _config;
    Data::Difficulty _unlockedDifficulty = Data::Difficulty::Normal;
    int _unlockedMapId = 0, _unlockedStageId = 0;
    bool _unlocked = false;
    Tallowpine::EventSystem::Subscription _completeStage;
};

// A gate whose locked feature is offered with a text telling what opens it (the map's gate slot,
// the hero selection).
class BaseNormalGameMode : public BaseUnlockFeature {
public:
    using BaseUnlockFeature::BaseUnlockFeature;
    // Looked up at every read, so it follows the current language.
    virtual std::string GameModeDesc() const = 0;

protected:
    static std::string LocalizedText(const char* key);
};

template <GameMode Id>
class UnlockFeatureGate : public BaseUnlockFeature {
public:
    using BaseUnlockFeature::BaseUnlockFeature;
    GameMode GameModeId() const override { return Id; }
};

template <GameMode Id, const char* DescKey>
class NormalGameModeGate : public BaseNormalGameMode {
public:
    using BaseNormalGameMode::BaseNormalGameMode;
    GameMode GameModeId() const override { return Id; }
    std::string GameModeDesc() const override { return LocalizedText(DescKey); }
};

namespace UnlockTextKeys {
inline constexpr char kWorkshop[] = "WorkshopConditionButton";
inline constexpr char kWitch[] = "WitchCharacterConditionButton";
inline constexpr char kFighter[] = "FighterCharacterConditionButton";
inline constexpr char kTower[] = "TowerConditionButton";
inline constexpr char kRaid[] = "RaidConditionButton";
inline constexpr char kArena[] = "ArenaConditionButton";
}  // namespace UnlockTextKeys

class WorkshopUnlockMode : public NormalGameModeGate<GameMode::Workshop, UnlockTextKeys::kWorkshop> {
    using NormalGameModeGate::NormalGameModeGate;
};
class PetUnlockMode : public UnlockFeatureGate<GameMode::Pet> {
    using UnlockFeatureGate::UnlockFeatureGate;
};
class BlackMarketUnlockMode : public UnlockFeatureGate<GameMode::BlackMarket> {
    using UnlockFeatureGate::UnlockFeatureGate;
};
// Carries the id Heroes: it opens the Witch and, with her, the hero selection.
class WitchCharacterUnlockMode : public NormalGameModeGate<GameMode::Heroes, UnlockTextKeys::kWitch> {
    using NormalGameModeGate::NormalGameModeGate;
};
class SecretShopUnlockMode : public UnlockFeatureGate<GameMode::SecretShop> {
    using UnlockFeatureGate::UnlockFeatureGate;
};
class FighterUnlockMode : public NormalGameModeGate<GameMode::Fighter, UnlockTextKeys::kFighter> {
    using NormalGameModeGate::NormalGameModeGate;
};

namespace Stages {
class TowerMode : public NormalGameModeGate<GameMode::TowerOfLust, UnlockTextKeys::kTower> {
    using NormalGameModeGate::NormalGameModeGate;
};
class RaidModeUnlockMode : public NormalGameModeGate<GameMode::RaidMode, UnlockTextKeys::kRaid> {
    using NormalGameModeGate::NormalGameModeGate;
};
}  // namespace Stages

namespace Arena {
class ArenaMode : public NormalGameModeGate<GameMode::Arena, UnlockTextKeys::kArena> {
    using NormalGameModeGate::NormalGameModeGate;
};
}  // namespace Arena

}  // namespace Framework
