#pragma once
// What the stage-event tests share: a gameplay camera of rooms 20 wide side by side that counts
// its shakes, and chest rows paying gold.

#include <memory>
#include <string>
#include <vector>

#include "game/core/ICameraManager.h"
#include "game/data/rows/ItemRows.h"
#include "game/features/items/LootDropFactory.h"

namespace StageEventKit {

class RoomCamera : public Framework::ICameraManager {
public:
    int shakes = 0;
    Host::Vector3 CameraViewCenterPosition() const override { return {}; }
    void Shake(int) override { ++shakes; }
    void Shake(const Host::CameraKit::ShakePreset&) override { ++shakes; }
    void AddFollowTarget(Host::Transform&, float, float, float, Host::Vector2) override {}
    void RemoveFollowTarget(Host::Transform&, float) override {}
    void EnterRoom(int, bool) override {}
    Host::Rect GetRoomRect(int) const override { return {}; }
    void SetActiveRoom(bool) override {}
    void CalculateRoomBound(int index, Host::Bound2D& bound) const override {
        bound.Set(20.f * static_cast<float>(index), 20.f * static_cast<float>(index) + 20.f, -3.f, 6.f);
    }
    void Zoom(float, float) override {}
};

inline std::shared_ptr<Framework::ChestGameplayData> ChestRow(std::string id, Framework::Data::ItemRarity rarity, float weight,
                                                              float mul, std::string gold) {
    auto row = std::make_shared<Framework::ChestGameplayData>();
    row->Id = std::move(id);
    row->Rarity = rarity;
    row->Weight = weight;
    row->MonsterStatMul = mul;
    row->RollType = Framework::LootRollType::Any;
    row->LootWeights = {1.f};
    row->LootParams = {Framework::Data::LootParams(Framework::Data::LootType::Currency, {"Gold", std::move(gold)})};
    return row;
}

// A drop as the loot factory spawned it: the option's loot cell and the level it dropped at.
struct RolledDrop {
    Framework::Data::LootParams Loot;
    int Level = 0;
};

// Gold drops that only write down what the factory spawns, so a test reads each row's loot.
class RecordingDropCreator : public Framework::Items::TypedDropCreator<Framework::Data::LootType::Currency> {
public:
    explicit RecordingDropCreator(std::shared_ptr<std::vector<RolledDrop>> rolled)
        : TypedDropCreator(Framework::Items::DropCreatorSources{}, Host::Handle<Host::GameObject>{}), _rolled(std::move(rolled)) {}
    std::shared_ptr<Framework::Items::LootDropData> CreateDropData(float weight, const Framework::Data::LootParams& params) const override {
        return std::make_shared<Framework::Items::LootDropData>(weight, std::make_shared<CellLoot>(params));
    }
    void CreateDropObject(const Framework::ILoot& loot, int monsterLevel, Framework::MonsterRarity, Host::Vector3) const override {
        _rolled->push_back({static_cast<const CellLoot&>(loot).params, monsterLevel});
    }

private:
    struct CellLoot : Framework::ILoot {
        explicit CellLoot(Framework::Data::LootParams cell) : params(std::move(cell)) {}
        Framework::Data::LootType LootType() const override { return Framework::Data::LootType::Currency; }
        int Amount() const override { return 1; }
        Framework::Data::LootParams params;
    };
    std::shared_ptr<std::vector<RolledDrop>> _rolled;
};

// A loot factory whose gold drops land in `rolled`.
inline std::shared_ptr<Framework::Items::LootDropFactory> RecordingLootFactory(const std::shared_ptr<std::vector<RolledDrop>>& rolled) {
    auto factory = std::make_shared<Framework::Items::LootDropFactory>();
    factory->AddDropCreator(std::make_shared<RecordingDropCreator>(rolled));
    return factory;
}

}  // namespace StageEventKit
