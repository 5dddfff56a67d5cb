#pragma once
// Skeleton data as loaded from data/skeletons/<key>.json: bones, slots, skins, event definitions
// and animations, read-only once parsed and shared by every skeleton made from it. Distances are
// stored in world units (the file's units times the data's scale); angles in degrees, counter-
// clockwise.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/math/Vector.h"

namespace Host::Skeleton {

class Skeleton;

// A file that cannot be used: the message names the file and what is wrong.
class SkeletonDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // always a lower index
    float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f;
};

struct SlotData {
    std::string name;
    int index = 0;  // its place in the setup draw order
    int bone = 0;
    std::string attachmentName;  // shown in the setup pose; empty for none
    Color color = Color::white();
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.f;
    std::string stringValue;
};

// One keyed event of an animation; values default to its definition's.
struct Event {
    const EventData* data = nullptr;
    float time = 0.f;
    int intValue = 0;
    float floatValue = 0.f;
    std::string stringValue;
    const std::string& name() const { return data->name; }
};

// Nothing is drawn headless: an attachment is its name and the image it would show, so skins can
// be composed and tested.
struct Attachment {
    std::string name;
    std::string path;  // the image; the name when the file gives none
    bool operator==(const Attachment&) const = default;
};

// Attachments by (slot index, attachment name). Run-time skins are built by merging data skins.
class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    void SetAttachment(int slotIndex, std::string name, Attachment attachment);
    const Attachment* GetAttachment(int slotIndex, std::string_view name) const;
    // Every attachment of `other` is added; one already here under the same key is replaced.
    void AddSkin(const Skin& other);
    void Clear() { attachments_.clear(); }
    bool empty() const { return attachments_.empty(); }
    std::size_t size() const { return attachments_.size(); }
    // (slot index, attachment name) -> attachment, in key order.
    const std::map<std::pair<int, std::string>, Attachment, std::less<>>& attachments() const { return attachments_; }

private:
    std::string name_;
    std::map<std::pair<int, std::string>, Attachment, std::less<>> attachments_;
};

enum class TimelineKind { Rotate, Translate, Scale };

struct TimelineKey {
    float time = 0.f;
    float a = 0.f;  // rotate: degrees added to the setup angle; translate: x offset; scale: x factor
    float b = 0.f;  // translate: y offset; scale: y factor
};

// Keys of one bone property, linear between keys, held before the first and after the last.
struct BoneTimeline {
    int bone = 0;
    TimelineKind kind = TimelineKind::Rotate;
    std::vector<TimelineKey> keys;  // time ascending
};

class Animation {
public:
    Animation(std::string name, float duration, std::vector<BoneTimeline> timelines, std::vector<Event> events)
        : name_(std::move(name)), duration_(duration), timelines_(std::move(timelines)), events_(std::move(events)) {}

    const std::string& name() const { return name_; }
    float duration() const { return duration_; }
    const std::vector<BoneTimeline>& timelines() const { return timelines_; }
    // Time ascending; events at the same time keep their data order.
    const std::vector<Event>& events() const { return events_; }

    // Poses the skeleton's bones at `time` (seconds into the animation), blended by `alpha` over
    // what the bones hold now.
    void Apply(Skeleton& skeleton, float time, float alpha) const;

    // The animation that plays nothing, for empty entries on a track.
    static const Animation& Empty();

private:
    std::string name_;
    float duration_;
    std::vector<BoneTimeline> timelines_;
    std::vector<Event> events_;
};

class SkeletonData {
public:
    SkeletonData() = default;
    SkeletonData(const SkeletonData&) = delete;  // events point into their own data
    SkeletonData& operator=(const SkeletonData&) = delete;

    const std::string& name() const { return name_; }  // the key it was loaded under
    float scale() const { return scale_; }

    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const std::vector<std::shared_ptr<const Skin>>& skins() const { return skins_; }
    const std::vector<std::unique_ptr<EventData>>& events() const { return events_; }
    const std::vector<Animation>& animations() const { return animations_; }  // data order
    const Skin* defaultSkin() const { return defaultSkin_.get(); }

    const BoneData* FindBone(std::string_view name) const;
    int FindBoneIndex(std::string_view name) const;
    const SlotData* FindSlot(std::string_view name) const;
    int FindSlotIndex(std::string_view name) const;  // -1 when absent
    std::shared_ptr<const Skin> FindSkin(std::string_view name) const;
    const EventData* FindEvent(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;

    // Reads the file's text; `source` names the file in every error.
    static std::shared_ptr<const SkeletonData> Parse(std::string_view text, std::string_view source,
                                                     std::string name = {});

private:
    friend class SkeletonDataReader;
    std::string name_;
    float scale_ = 0.01f;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    // By name, filled as they are read: a reader that searched the list for each new bone's
    // parent took quadratic time in bones.
    std::map<std::string, int, std::less<>> boneIndex_;
    std::map<std::string, int, std::less<>> slotIndex_;
    std::vector<std::shared_ptr<const Skin>> skins_;
    std::shared_ptr<const Skin> defaultSkin_;
    std::vector<std::unique_ptr<EventData>> events_;
    std::vector<Animation> animations_;
};

}  // namespace Host::Skeleton
