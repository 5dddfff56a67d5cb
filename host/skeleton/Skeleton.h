#pragma once
// One posed instance of skeleton data: bones with local values and world transforms, slots with
// their attachments and colours, the current skin, and the skeleton's own flip (x/y scale) and tint.

#include <memory>
#include <string_view>
#include <vector>

#include "host/skeleton/SkeletonData.h"

namespace Host::Skeleton {

class Bone {
public:
    Bone(const BoneData& data, Bone* parent) : data_(&data), parent_(parent) { SetToSetupPose(); }

    const BoneData& data() const { return *data_; }
    Bone* parent() const { return parent_; }

    // Local values the animations write.
    float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f;

    // World transform, valid after Skeleton::UpdateWorldTransform: [a b; c d] and the origin.
    float a() const { return a_; }
    float b() const { return b_; }
    float c() const { return c_; }
    float d() const { return d_; }
    float worldX() const { return worldX_; }
    float worldY() const { return worldY_; }
    float WorldRotationX() const;  // degrees, atan2(c, a)
    float WorldRotationY() const;  // degrees, atan2(d, b) - 90
    float WorldScaleX() const;
    float WorldScaleY() const;
    // A point in the bone's space to skeleton space.
    Vector2 LocalToWorld(Vector2 local) const { return {a_ * local.x + b_ * local.y + worldX_, c_ * local.x + d_ * local.y + worldY_}; }

    void SetToSetupPose();

private:
    friend class Skeleton;
    const BoneData* data_;
    Bone* parent_;  // inside the same skeleton; never owning
    float a_ = 1.f, b_ = 0.f, c_ = 0.f, d_ = 1.f, worldX_ = 0.f, worldY_ = 0.f;
};

class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : data_(&data), bone_(&bone) {}
    const SlotData& data() const { return *data_; }
    Bone& bone() const { return *bone_; }

    Color color = Color::white();
    // What the slot shows; nullptr for nothing. Points into a skin the skeleton keeps alive.
    const Attachment* attachment() const { return attachment_; }
    const std::string& attachmentName() const { return attachmentName_; }

private:
    friend class Skeleton;
    const SlotData* data_;
    Bone* bone_;
    const Attachment* attachment_ = nullptr;
    std::string attachmentName_;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    // Slot indices in draw order (setup order until something changes it).
    const std::vector<int>& drawOrder() const { return drawOrder_; }

    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);
    int FindSlotIndex(std::string_view name) const { return data_->FindSlotIndex(name); }

    // Flip: a negative x (y) scale mirrors the whole skeleton.
    float scaleX = 1.f, scaleY = 1.f;
    // Skeleton-space origin offset.
    float x = 0.f, y = 0.f;
    // Tint of the whole skeleton; r, g, b, a in [0, 1].
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    // The skin shown; null for the data's default skin only. Changing it re-attaches each slot's
    // setup attachment when the new skin has one under that name (as the classic rule has it).
    void SetSkin(std::shared_ptr<const Skin> skin);
    bool SetSkin(std::string_view name);  // false, with nothing changed, when the data has none
    const std::shared_ptr<const Skin>& skin() const { return skin_; }
    // The attachment named so for the slot: the current skin first, then the default skin.
    const Attachment* GetAttachment(int slotIndex, std::string_view name) const;
    // Shows `name` in the slot (empty for nothing); false when no skin has it.
    bool SetAttachment(std::string_view slotName, std::string_view name);

    void SetToSetupPose() { SetBonesToSetupPose(); SetSlotsToSetupPose(); }
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();  // colours, setup attachments through the current skin, draw order

    void UpdateWorldTransform();

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
    std::shared_ptr<const Skin> skin_;
};

}  // namespace Host::Skeleton
