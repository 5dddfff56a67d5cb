#pragma once
// What the stage-event tests share: a gameplay camera of rooms 20 wide side by side that counts
// its shakes, and chest rows paying gold.

#include <memory>
#include <string>

#include "game/core/ICameraManager.h"
#include "game/data/rows/ItemRows.h"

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

}  // namespace StageEventKit
