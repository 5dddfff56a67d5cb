/*
 * Turns the JSON text of one skeleton into a SkeletonData and answers lookups by name on it. Parse
 * creates the object and hands it to SkeletonDataReader, which fills its private lists section by
 * section and stops at the first fault with a SkeletonDataError naming the source. Names in the
 * file become indices or pointers while reading, so a section may refer only to sections read
 * before it. The lookups serve the reader too, for resolving references and refusing duplicate
 * names. Once Parse returns, the data is shared as const.
 */
#include "host/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "host/io/JsonText.h"

namespace Host::Skeleton {

using Json = nlohmann::json;

namespace {
// "\"key\"" built by appending: GCC's release build warns falsely on literal + std::string.
std::string Quote(std::string_view key) {
    std::string out;
    out.reserve(key.size() + 2);
    out += '"';
    out.append(key);
    out += '"';
    return out;
}
}  // namespace

// A second attachment under the same slot and name replaces the first.
void Skin::SetAttachment(int slotIndex, std::string name, Attachment attachment) {
    attachments_[{slotIndex, std::move(name)}] = std::move(attachment);
}

const Attachment* Skin::GetAttachment(int slotIndex, std::string_view name) const {
    auto it = attachments_.find(std::pair<int, std::string>(slotIndex, std::string(name)));
    return it == attachments_.end() ? nullptr : &it->second;
}

void Skin::AddSkin(const Skin& other) {
    for (const auto& [key, attachment] : other.attachments_) attachments_[key] = attachment;
}

// A function-local static lives until the program ends, so a pointer to it may be kept without
// owning it. Its duration is 0 and it has no timelines or events.
const Animation& Animation::Empty() {
    static const Animation empty("<empty>", 0.f, {}, {});
    return empty;
}

// The pointer leads into the data's own list, so it is good only while the SkeletonData lives. An
// unknown name gives null.
const BoneData* SkeletonData::FindBone(std::string_view name) const {
    const int i = FindBoneIndex(name);
    return i < 0 ? nullptr : &bones_[static_cast<std::size_t>(i)];
}

// The map compares with std::less<>, so a string_view is looked up without building a string.
int SkeletonData::FindBoneIndex(std::string_view name) const {
    auto it = boneIndex_.find(name);
    return it == boneIndex_.end() ? -1 : it->second;
}

const SlotData* SkeletonData::FindSlot(std::string_view name) const {
    const int i = FindSlotIndex(name);
    return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

int SkeletonData::FindSlotIndex(std::string_view name) const {
    auto it = slotIndex_.find(name);
    return it == slotIndex_.end() ? -1 : it->second;
}

// Returns shared ownership, so a caller may keep the skin after letting go of the data. The search
// is linear and the name must match exactly.
std::shared_ptr<const Skin> SkeletonData::FindSkin(std::string_view name) const {
    for (const auto& s : skins_)
        if (s->name() == name) return s;
    return nullptr;
}

const EventData* SkeletonData::FindEvent(std::string_view name) const {
    for (const auto& e : events_)
        if (e->name == name) return e.get();
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations_)
        if (a.name() == name) return &a;
    return nullptr;
}

// Reads one document into a SkeletonData, throwing SkeletonDataError with the file's name.
class SkeletonDataReader {
public:
    SkeletonDataReader(std::string_view source, SkeletonData& out) : source_(source), out_(out) {}

    // Being noreturn, it lets the readers use a value right after its check, with no else branch.
    [[noreturn]] void Fail(const std::string& what) const {
        throw SkeletonDataError("Skeleton data \"" + source_ + "\": " + what);
    }

    void Read(std::string_view text) {
        // Every fault of the JSON library (bad syntax, a number out of range such as 1e999, a
        // value of another kind) is a fault of this file, never an exception past the loader.
        try {
            // A SkeletonDataError thrown by Fail in here matches neither handler below, so it
            // leaves with its own message unchanged.
            ReadDocument(text);
        } catch (const Json::exception& e) {
            std::string what = "not valid JSON (";
            what.append(e.what()).append(")");
            Fail(what);
        } catch (const JsonText::TooDeep&) {
            Fail("nested deeper than " + std::to_string(JsonText::kMaxDepth) + " levels");
        }
    }

private:
    // The order is fixed by what refers to what: bone positions need the scale, slots name bones,
    // skins name slots, and animations name bones and events. Moving a section ahead of one it
    // refers to would make valid names look unknown.
    void ReadDocument(std::string_view text) {
        const Json doc = JsonText::Parse<Json>(text, source_);
        if (!doc.is_object()) Fail("the document is not an object");
        out_.scale_ = Number(doc, "scale", 0.01f, "the document");
        // Tested after the narrowing to float, so a tiny value such as 1e-60, which becomes 0, is
        // refused too.
        if (!(out_.scale_ > 0.f)) Fail("\"scale\" must be a positive number");
        ReadBones(Array(doc, "bones", true, "the document"));
        ReadSlots(Array(doc, "slots", false, "the document"));
        ReadEvents(Array(doc, "events", false, "the document"));
        ReadSkins(Array(doc, "skins", false, "the document"));
        ReadAnimations(Array(doc, "animations", false, "the document"));
    }

    static const Json& EmptyArray() {
        static const Json empty = Json::array();
        return empty;
    }

    // An absent optional list reads as empty, but one that is present with another kind of value,
    // null included, is a fault. A required list must be present and hold at least one item.
    const Json& Array(const Json& object, const char* key, bool required, const std::string& where) const {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Fail(where + " has no " + Quote(key) + " list");
            return EmptyArray();
        }
        if (!it->is_array()) Fail(Quote(key) + " of " + where + " is not a list");
        if (required && it->empty()) Fail(Quote(key) + " of " + where + " is empty");
        return *it;
    }

    // The fallback is only for an absent key; a null or a text under the key is a fault. `where`
    // names the owner of the key in the message.
    float Number(const Json& object, const char* key, float fallback, const std::string& where) const {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_number()) Fail(Quote(key) + " of " + where + " is not a number");
        const double v = it->get<double>();
        if (!std::isfinite(v)) Fail(Quote(key) + " of " + where + " is not finite");
        return static_cast<float>(v);
    }

    // The JSON library keeps 3 and 3.0 as different kinds, so 3.0 is refused here.
    int Integer(const Json& object, const char* key, int fallback, const std::string& where) const {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_number_integer()) Fail(Quote(key) + " of " + where + " is not an integer");
        return it->get<int>();
    }

    // An absent optional text comes back empty, the same as one written as "", so callers take
    // empty to mean none. `required` checks presence, not length.
    std::string Text(const Json& object, const char* key, bool required, const std::string& where) const {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Fail(where + " has no " + Quote(key));
            return {};
        }
        if (!it->is_string()) Fail(Quote(key) + " of " + where + " is not a text");
        return it->get<std::string>();
    }

    // Hands the item back, so a caller can check it and bind it in one expression.
    const Json& Object(const Json& item, const std::string& where) const {
        if (!item.is_object()) Fail(where + " is not an object");
        return item;
    }

    // Counts from 1 for people: index 0 of the bones is reported as "bone 1". Used until the
    // item's own name is known; Quoted takes over from there.
    static std::string Nth(const char* what, std::size_t i) { return std::string(what) + " " + std::to_string(i + 1); }
    static std::string Quoted(const char* what, const std::string& name) { return std::string(what) + " \"" + name + "\""; }

    // Each bone is entered in the index only after its parent has been looked up, so it cannot
    // name itself or a later bone. A parent's index is therefore lower than its child's, and one
    // pass in list order meets parents first. The first bone cannot name a parent, as none is
    // known yet, and every other bone must.
    void ReadBones(const Json& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& b = Object(list[i], Nth("bone", i));
            BoneData bone;
            bone.name = Text(b, "name", true, Nth("bone", i));
            const std::string where = Quoted("bone", bone.name);
            if (out_.FindBoneIndex(bone.name) >= 0) Fail("two bones are named \"" + bone.name + "\"");
            bone.index = static_cast<int>(i);
            const std::string parent = Text(b, "parent", false, where);
            if (!parent.empty()) {
                bone.parent = out_.FindBoneIndex(parent);
                if (bone.parent < 0) Fail(where + " names a parent \"" + parent + "\" that no earlier bone has");
            } else if (i > 0) {
                Fail(where + " has no parent (only the first bone is the root)");
            }
            // Only positions are distances and take the scale: x 150 at scale 0.01 is stored as
            // 1.5. Rotation and the scale factors stay as written.
            bone.x = Number(b, "x", 0.f, where) * out_.scale_;
            bone.y = Number(b, "y", 0.f, where) * out_.scale_;
            bone.rotation = Number(b, "rotation", 0.f, where);
            bone.scaleX = Number(b, "scaleX", 1.f, where);
            bone.scaleY = Number(b, "scaleY", 1.f, where);
            // The name is copied into the index before the next line moves the bone away.
            out_.boneIndex_.emplace(bone.name, bone.index);
            out_.bones_.push_back(std::move(bone));
        }
    }

    // The position in the list becomes the slot's index, which is the setup draw order and also
    // the number skins use in their keys.
    void ReadSlots(const Json& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& s = Object(list[i], Nth("slot", i));
            SlotData slot;
            slot.name = Text(s, "name", true, Nth("slot", i));
            const std::string where = Quoted("slot", slot.name);
            if (out_.FindSlotIndex(slot.name) >= 0) Fail("two slots are named \"" + slot.name + "\"");
            slot.index = static_cast<int>(i);
            const std::string bone = Text(s, "bone", true, where);
            slot.bone = out_.FindBoneIndex(bone);
            if (slot.bone < 0) Fail(where + " names an unknown bone \"" + bone + "\"");
            slot.attachmentName = Text(s, "attachment", false, where);
            if (auto c = s.find("color"); c != s.end()) {
                if (!c->is_array() || (c->size() != 3 && c->size() != 4)) Fail(where + ": \"color\" is not [r, g, b] or [r, g, b, a]");
                // Starts at opaque white, so a colour of three numbers keeps alpha 1: [1, 0.5, 0]
                // becomes (1, 0.5, 0, 1).
                float v[4] = {1.f, 1.f, 1.f, 1.f};
                for (std::size_t k = 0; k < c->size(); ++k) {
                    if (!(*c)[k].is_number()) Fail(where + ": \"color\" holds a value that is not a number");
                    v[k] = (*c)[k].get<float>();
                }
                slot.color = {v[0], v[1], v[2], v[3]};
            }
            out_.slotIndex_.emplace(slot.name, slot.index);
            out_.slots_.push_back(std::move(slot));
        }
    }

    void ReadEvents(const Json& list) {
        out_.events_.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& e = Object(list[i], Nth("event", i));
            // Each definition has its own allocation, so the pointers that keyed events take to it
            // stay good when the list moves its elements.
            auto data = std::make_unique<EventData>();
            data->name = Text(e, "name", true, Nth("event", i));
            const std::string where = Quoted("event", data->name);
            if (out_.FindEvent(data->name)) Fail("two events are named \"" + data->name + "\"");
            data->intValue = Integer(e, "int", 0, where);
            data->floatValue = Number(e, "float", 0.f, where);
            data->stringValue = Text(e, "string", false, where);
            out_.events_.push_back(std::move(data));
        }
    }

    // Slot names become slot indices here, so a skin no longer depends on the file's spelling. A
    // skin without "attachments" is kept, empty.
    void ReadSkins(const Json& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& s = Object(list[i], Nth("skin", i));
            auto skin = std::make_shared<Skin>(Text(s, "name", true, Nth("skin", i)));
            const std::string where = Quoted("skin", skin->name());
            if (out_.FindSkin(skin->name())) Fail("two skins are named \"" + skin->name() + "\"");
            if (auto a = s.find("attachments"); a != s.end()) {
                if (!a->is_object()) Fail(where + ": \"attachments\" is not an object of slot names");
                for (const auto& [slotName, names] : a->items()) {
                    const int slot = out_.FindSlotIndex(slotName);
                    if (slot < 0) Fail(where + " names an unknown slot \"" + slotName + "\"");
                    if (!names.is_array()) Fail(where + ": the attachments of slot \"" + slotName + "\" are not a list");
                    for (const Json& n : names) {
                        Attachment attachment;
                        // A bare name is short for an object with only a name: "hat" gives name
                        // and path "hat", while an object with name "hat" and path "red/hat" keeps
                        // both.
                        if (n.is_string()) {
                            attachment.name = n.get<std::string>();
                        } else if (n.is_object()) {
                            const std::string at = where + ", slot \"" + slotName + "\"";
                            attachment.name = Text(n, "name", true, at + ": an attachment");
                            attachment.path = Text(n, "path", false, at + ", attachment \"" + attachment.name + "\"");
                        } else {
                            Fail(where + ": an attachment of slot \"" + slotName + "\" is neither a name nor an object");
                        }
                        if (attachment.path.empty()) attachment.path = attachment.name;
                        // Copied first because the next call moves the attachment; argument order
                        // is not fixed, so reading the name within that call could find it already
                        // moved from.
                        std::string key = attachment.name;
                        skin->SetAttachment(slot, std::move(key), std::move(attachment));
                    }
                }
            }
            // Must come before the move below, which empties `skin`. The default skin is the same
            // object as its entry in the list; without a skin of that name defaultSkin() is null.
            if (skin->name() == "default") out_.defaultSkin_ = skin;
            out_.skins_.push_back(std::move(skin));
        }
    }

    // `values` is how many numbers follow the time in each key: 1 for rotate, 2 for translate and
    // scale. `lastTime` is raised, never lowered, so one variable passed for every timeline ends
    // up at the animation's latest key.
    void ReadKeys(const Json& keys, BoneTimeline& timeline, std::size_t values, float scale, const std::string& where,
                  float& lastTime) const {
        if (!keys.is_array() || keys.empty()) Fail(where + " is not a non-empty list of keys");
        float previous = 0.f;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const Json& key = keys[k];
            if (!key.is_array() || key.size() != values + 1)
                Fail(where + ": key " + std::to_string(k + 1) + " is not [time" + (values == 1 ? ", value]" : ", x, y]"));
            for (const Json& v : key)
                if (!v.is_number()) Fail(where + ": key " + std::to_string(k + 1) + " holds a value that is not a number");
            TimelineKey out;
            out.time = key[0].get<float>();
            out.a = key[1].get<float>() * scale;
            out.b = values > 1 ? key[2].get<float>() * scale : 0.f;
            // Keys must come in time order, as they are not sorted here. Equal times are allowed:
            // 0, 0.5, 0.5 passes, while 0.5, 0.4 fails at key 2.
            if (!std::isfinite(out.time) || out.time < 0.f || (k > 0 && out.time < previous))
                Fail(where + ": key " + std::to_string(k + 1) + " has a time that is negative or earlier than the key before");
            previous = out.time;
            lastTime = std::max(lastTime, out.time);
            timeline.keys.push_back(out);
        }
    }

    void ReadAnimations(const Json& list) {
        out_.animations_.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& a = Object(list[i], Nth("animation", i));
            std::string name = Text(a, "name", true, Nth("animation", i));
            const std::string where = Quoted("animation", name);
            if (out_.FindAnimation(name)) Fail("two animations are named \"" + name + "\"");
            // Collects the latest time over all bone keys and events; it becomes the duration when
            // the file gives none.
            float lastTime = 0.f;
            std::vector<BoneTimeline> timelines;
            for (const Json& item : Array(a, "bones", false, where)) {
                const Json& b = Object(item, where + ": a bone entry");
                const std::string boneName = Text(b, "bone", true, where + ": a bone entry");
                const int bone = out_.FindBoneIndex(boneName);
                if (bone < 0) Fail(where + " keys an unknown bone \"" + boneName + "\"");
                // One row per property a bone entry may key. Only translate holds distances, so
                // only it takes the data's scale; degrees and factors are read with 1. A property
                // the entry lacks makes no timeline.
                struct Kind { const char* key; TimelineKind kind; std::size_t values; bool scaled; };
                for (const Kind& kind : {Kind{"rotate", TimelineKind::Rotate, 1, false},
                                         Kind{"translate", TimelineKind::Translate, 2, true},
                                         Kind{"scale", TimelineKind::Scale, 2, false}}) {
                    auto keys = b.find(kind.key);
                    if (keys == b.end()) continue;
                    BoneTimeline timeline;
                    timeline.bone = bone;
                    timeline.kind = kind.kind;
                    ReadKeys(*keys, timeline, kind.values, kind.scaled ? out_.scale_ : 1.f,
                             where + ", bone \"" + boneName + "\", " + kind.key, lastTime);
                    timelines.push_back(std::move(timeline));
                }
            }
            std::vector<Event> events;
            for (const Json& item : Array(a, "events", false, where)) {
                const Json& e = Object(item, where + ": an event key");
                const std::string eventName = Text(e, "name", true, where + ": an event key");
                const EventData* data = out_.FindEvent(eventName);
                if (!data) Fail(where + " keys an event \"" + eventName + "\" that \"events\" does not define");
                const std::string ewhere = where + ", event \"" + eventName + "\"";
                Event ev;
                ev.data = data;
                // Checked apart, since Number would quietly put an event without a time at 0.
                if (e.find("time") == e.end()) Fail(ewhere + " has no \"time\"");
                ev.time = Number(e, "time", 0.f, ewhere);
                if (ev.time < 0.f) Fail(ewhere + " has a negative time");
                // Values not given on the key come from the event's definition: with "int" 3
                // defined, a key without "int" fires with 3, and one with "int" 0 fires with 0.
                ev.intValue = Integer(e, "int", data->intValue, ewhere);
                ev.floatValue = Number(e, "float", data->floatValue, ewhere);
                // Presence is tested first because Text gives an empty text for an absent key.
                // This way an explicit "" overrides the definition's text, and leaving the key out
                // keeps it.
                ev.stringValue = e.contains("string") ? Text(e, "string", false, ewhere) : data->stringValue;
                lastTime = std::max(lastTime, ev.time);
                events.push_back(std::move(ev));
            }
            // Unlike bone keys, events may be listed in any order. The sort is stable so that
            // events at the same time keep their order in the file.
            std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) { return x.time < y.time; });
            // With the last key at 1.2 and an event at 1.5 the duration is 1.5. A "duration" of 2
            // lengthens it, holding the last pose to the end; a "duration" of 1 is refused, as the
            // event would lie beyond it.
            float duration = lastTime;
            if (a.contains("duration")) {
                duration = Number(a, "duration", 0.f, where);
                if (duration < 0.f) Fail(where + " has a negative duration");
                if (duration < lastTime) Fail(where + " has a key or an event after its duration");
            }
            out_.animations_.emplace_back(std::move(name), duration, std::move(timelines), std::move(events));
        }
    }

    // An owned copy, as the constructor gets only a view.
    std::string source_;
    SkeletonData& out_;
};

// An empty `name` falls back to `source`. The object is writable only inside this call, and a
// fault throws before the return, so a caller never receives half-read data.
std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view text, std::string_view source, std::string name) {
    auto data = std::make_shared<SkeletonData>();
    data->name_ = name.empty() ? std::string(source) : std::move(name);
    SkeletonDataReader(source, *data).Read(text);
    return data;
}

}  // namespace Host::Skeleton
