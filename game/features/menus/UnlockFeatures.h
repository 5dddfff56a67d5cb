#pragma once
// Thin stand-ins for the menus module's unlockable features until it lands: each mode reads its
// unlock stage from the tuning constants ("<Mode>UnlockStage", a count of Normal stages), is
// unlocked when that stage already is, and unlocks when the player completes exactly that stage
// (the "cadstage" event), leaving a note for the victory screen.

#include <memory>
#include <string>

#include "framework/events/Messenger.h"
#include "framework/scenes/ShortTermMemory.h"
#include "game/core/GameModeManager.h"
#include "game/data/tables/Config.h"
#include "game/features/stages/StageStandIns.h"

namespace Framework {

class BaseUnlockFeature : public IGameMode {
public:
    BaseUnlockFeature(Stages::AdventureProgression& adventureProgression,
                      Tallowpine::SceneManagement::ShortTermMemory& shortTermMemory, const Data::Config& config)
        : _adventureProgression(adventureProgression), _shortTermMemory(shortTermMemory), _config(config) {}
    ~BaseUnlockFeature() override;

    bool Unlocked() const override { return _unlocked; }
    void SetUnlock(bool unlock) override { _unlocked = unlock; }
    void InitGameMode() override;

    // The stage that unlocks the mode, as (map, stage) of Normal, 0-based; none when not set.
    int UnlockMapId() const { return _mapId; }
    int UnlockStageId() const { return _stageId; }
    // The badge text the world map shows on the unlock stage; none by default.
    virtual std::string GameModeDesc() const { return {}; }

private:
    void OnCompleteStage(int difficulty, int mapId, int stageId);

    Stages::AdventureProgression& _adventureProgression;
    Tallowpine::SceneManagement::ShortTermMemory& _shortTermMemory;
    const Data::Config& _config;
    bool _unlocked = false;
    int _mapId = -1, _stageId = -1;
    bool _listening = false;
};

template <GameMode Id>
class UnlockMode : public BaseUnlockFeature {
public:
    using BaseUnlockFeature::BaseUnlockFeature;
    GameMode GameModeId() const override { return Id; }
};

class BlackMarketUnlockMode : public UnlockMode<GameMode::BlackMarket> {
    using UnlockMode::UnlockMode;
};
class WitchCharacterUnlockMode : public UnlockMode<GameMode::Heroes> {
    using UnlockMode::UnlockMode;
};
class FighterUnlockMode : public UnlockMode<GameMode::Fighter> {
    using UnlockMode::UnlockMode;
};
class PetUnlockMode : public UnlockMode<GameMode::Pet> {
    using UnlockMode::UnlockMode;
};
class WorkshopUnlockMode : public UnlockMode<GameMode::Workshop> {
    using UnlockMode::UnlockMode;
};
class SecretShopUnlockMode : public UnlockMode<GameMode::SecretShop> {
    using UnlockMode::UnlockMode;
};

namespace Stages {
class TowerMode : public UnlockMode<GameMode::TowerOfLust> {
    using UnlockMode::UnlockMode;
};
class RaidModeUnlockMode : public UnlockMode<GameMode::RaidMode> {
public:
    using UnlockMode::UnlockMode;
    // The localized "RaidConditionButton".
    std::string GameModeDesc() const override;
};
}  // namespace Stages

namespace Arena {
class ArenaMode : public UnlockMode<GameMode::Arena> {
    using UnlockMode::UnlockMode;
};
}  // namespace Arena

}  // namespace Framework
