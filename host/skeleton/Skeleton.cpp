/*
 * Turns skeleton data into a posed instance: animations blend local bone values, and a separate
 * pass composes them into world transforms. Animation::Apply writes only local values, so
 * UpdateWorldTransform has to run after it before world positions are read. Slots hold pointers to
 * attachments found in the current skin or the default skin, and the slot's attachment pointer and
 * name are changed together. Bones point at their parents inside the same vector, which therefore
 * must not reallocate after construction.
 */
#include "host/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Host::Skeleton {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;

float Lerp(float from, float to, float alpha) { return from + (to - from) * alpha; }

// The shorter way round, so a blend from 350 to 10 degrees passes 0.
float LerpAngle(float from, float to, float alpha) {
    float delta = to - from;
    // fmod leaves a value inside a turn exactly as it is; most blends never leave one.
    if (!(delta > -360.f && delta < 360.f)) delta = std::fmod(delta, 360.f);
    // From 350 to 10 the delta is -340, which becomes 20, so alpha 0.5 gives 360. The result is
    // not wrapped back into one turn, and a delta of exactly 180 or -180 keeps its direction.
    if (delta > 180.f) delta -= 360.f;
    if (delta < -180.f) delta += 360.f;
    return from + delta * alpha;
}

// Where a timeline is at `time`: held at a key before the first and after the last, else `t`
// of the way from `lo` to `hi`. Each property reads only the values it uses.
struct SampledKeys {
    const TimelineKey* lo;
    const TimelineKey* hi;  // null: held at lo
    float t;
    float A() const { return hi ? Lerp(lo->a, hi->a, t) : lo->a; }
    float B() const { return hi ? Lerp(lo->b, hi->b, t) : lo->b; }
};

// Needs at least one key, and keys sorted by time. The two early returns leave `time` strictly
// between the first and last key, so a following key exists. With keys at 0, 1, 1 and 2, time 1
// picks the second key at 1 as `lo` with t 0, so a jump takes its later value at once.
SampledKeys Sample(const std::vector<TimelineKey>& keys, float time) {
    if (time <= keys.front().time) return {&keys.front(), nullptr, 0.f};
    if (time >= keys.back().time) return {&keys.back(), nullptr, 0.f};
    // The first key after `time`; a short timeline is walked, a long one halved.
    auto next = keys.begin() + 1;
    if (keys.size() <= 8) {
        while (next + 1 != keys.end() && !(time < next->time)) ++next;
    } else {
        next = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const TimelineKey& k) { return t < k.time; });
    }
    const TimelineKey& hi = *next;
    const TimelineKey& lo = *(next - 1);
    const float span = hi.time - lo.time;
    return {&lo, &hi, span > 0.f ? (time - lo.time) / span : 1.f};
}
}  // namespace

float Bone::WorldRotationX() const { return std::atan2(c_, a_) * kRadToDeg; }
// An unturned y axis points at 90 degrees, hence the subtraction; results run from -270 to 90.
float Bone::WorldRotationY() const { return std::atan2(d_, b_) * kRadToDeg - 90.f; }
// The length of the transformed x axis, so a mirrored bone still reads as positive.
float Bone::WorldScaleX() const { return std::sqrt(a_ * a_ + c_ * c_); }
float Bone::WorldScaleY() const { return std::sqrt(b_ * b_ + d_ * d_); }

void Bone::SetToSetupPose() {
    x = data_->x;
    y = data_->y;
    rotation = data_->rotation;
    scaleX = data_->scaleX;
    scaleY = data_->scaleY;
}

// Keys are relative to the setup pose: rotation and translation add to it, scale multiplies it.
// With setup rotation 30, key 15 and the bone now at 0, the target is 45 and alpha 0.5 gives 22.5.
// Blending starts from the bone's current values, so successive calls layer, and bones without a
// timeline keep what they had.
void Animation::Apply(Skeleton& skeleton, float time, float alpha) const {
    auto& bones = skeleton.bones();
    for (const BoneTimeline& timeline : timelines_) {
        Bone& bone = bones[static_cast<std::size_t>(timeline.bone)];
        const BoneData& setup = bone.data();
        const SampledKeys v = Sample(timeline.keys, time);
        switch (timeline.kind) {
        case TimelineKind::Rotate:
            bone.rotation = LerpAngle(bone.rotation, setup.rotation + v.A(), alpha);
            break;
        case TimelineKind::Translate:
            bone.x = Lerp(bone.x, setup.x + v.A(), alpha);
            bone.y = Lerp(bone.y, setup.y + v.B(), alpha);
            break;
        case TimelineKind::Scale:
            bone.scaleX = Lerp(bone.scaleX, setup.scaleX * v.A(), alpha);
            bone.scaleY = Lerp(bone.scaleY, setup.scaleY * v.B(), alpha);
            break;
        }
    }
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // Reserving first keeps the parent pointers taken in the loop valid, since growth would move
    // the bones. The data must list a parent before its children, because its element is addressed
    // while the vector is still being filled.
    bones_.reserve(data_->bones().size());
    for (const BoneData& b : data_->bones())
        bones_.emplace_back(b, b.parent >= 0 ? &bones_[static_cast<std::size_t>(b.parent)] : nullptr);
    slots_.reserve(data_->slots().size());
    for (const SlotData& s : data_->slots()) slots_.emplace_back(s, bones_[static_cast<std::size_t>(s.bone)]);
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    for (Bone& b : bones_)
        if (b.data().name == name) return &b;
    return nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name) {
    for (Slot& s : slots_)
        if (s.data().name == name) return &s;
    return nullptr;
}

void Skeleton::SetSkin(std::shared_ptr<const Skin> skin) {
    if (skin == skin_) return;
    if (skin) {
        for (Slot& slot : slots_) {
            // Looks up the setup name, not the one now shown, so a slot switched to something else
            // returns to its setup attachment if the new skin has it. Only the new skin is asked
            // here, without the default skin fallback.
            const std::string& name = slot.data().attachmentName;
            if (name.empty()) continue;
            if (const Attachment* a = skin->GetAttachment(slot.data().index, name)) {
                slot.attachment_ = a;
                slot.attachmentName_ = name;
            }
        }
    }
    skin_ = std::move(skin);
}

bool Skeleton::SetSkin(std::string_view name) {
    auto skin = data_->FindSkin(name);
    if (!skin) return false;
    SetSkin(std::move(skin));
    return true;
}

const Attachment* Skeleton::GetAttachment(int slotIndex, std::string_view name) const {
    if (skin_)
        if (const Attachment* a = skin_->GetAttachment(slotIndex, name)) return a;
    if (const Skin* d = data_->defaultSkin()) return d->GetAttachment(slotIndex, name);
    return nullptr;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view name) {
    Slot* slot = FindSlot(slotName);
    if (!slot) return false;
    if (name.empty()) {
        slot->attachment_ = nullptr;
        slot->attachmentName_.clear();
        return true;
    }
    const Attachment* a = GetAttachment(slot->data().index, name);
    // An unknown attachment leaves the slot showing what it had.
    if (!a) return false;
    slot->attachment_ = a;
    slot->attachmentName_.assign(name);
    return true;
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    drawOrder_.resize(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        drawOrder_[i] = static_cast<int>(i);
        slot.color = slot.data().color;
        const std::string& name = slot.data().attachmentName;
        // The loop index serves as the slot index, so the data's slots must be stored in index
        // order. A setup name that neither skin has leaves the slot empty.
        slot.attachment_ = name.empty() ? nullptr : GetAttachment(static_cast<int>(i), name);
        if (slot.attachment_) {
            slot.attachmentName_ = name;  // same length or shorter after warm-up: no allocation
        } else {
            slot.attachmentName_.clear();
        }
    }
}

void Skeleton::UpdateWorldTransform() {
    // One forward pass is enough because parents come before their children, so p already holds
    // this pass's values.
    for (Bone& bone : bones_) {
        const float rad = bone.rotation * kDegToRad;
        // An unturned bone skips the trigonometry: cos(±0) is 1 and sin(±0) is the same zero.
        const float cs = rad == 0.f ? 1.f : std::cos(rad);
        const float sn = rad == 0.f ? rad : std::sin(rad);
        const float la = cs * bone.scaleX, lb = -sn * bone.scaleY;
        const float lc = sn * bone.scaleX, ld = cs * bone.scaleY;
        if (const Bone* p = bone.parent_) {
            bone.a_ = p->a_ * la + p->b_ * lc;
            bone.b_ = p->a_ * lb + p->b_ * ld;
            bone.c_ = p->c_ * la + p->d_ * lc;
            bone.d_ = p->c_ * lb + p->d_ * ld;
            bone.worldX_ = p->a_ * bone.x + p->b_ * bone.y + p->worldX_;
            bone.worldY_ = p->c_ * bone.x + p->d_ * bone.y + p->worldY_;
        } else {
            // The skeleton's scale and offset enter at the roots only, and children inherit them.
            // With skeleton scaleX -1 and x 100, an unturned, unscaled root at x 10 lands at 90,
            // and its child at x 5 lands at 85.
            bone.a_ = la * scaleX;
            bone.b_ = lb * scaleX;
            bone.c_ = lc * scaleY;
            bone.d_ = ld * scaleY;
            bone.worldX_ = bone.x * scaleX + x;
            bone.worldY_ = bone.y * scaleY + y;
        }
    }
}

}  // namespace Host::Skeleton
