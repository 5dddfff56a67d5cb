#include "framework/tags/Tagger.h"

#include <algorithm>

namespace Tallowpine::Tag {

namespace {

// The set nodes of removed tags, reused by the next tags added: states add and remove the same
// tag on every entry, and so stop allocating. A few, per thread (taggers live on the main thread),
// never destroyed, since a tagger may outlive the thread's own objects at exit.
class SpareNodes {
public:
    static constexpr std::size_t kKept = 64;
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kKeep = false;  // the sanitizer sees every node's own life
#else
    static constexpr bool kKeep = true;
#endif

    void Insert(TagSet& set, std::string_view tag) {
        if (_count == 0) {
            set.emplace(tag);
            return;
        }
        TagSet::node_type node = std::move(_nodes[--_count]);
        node.value() = tag;  // a short tag fits the node's own string
        set.insert(std::move(node));
    }
    void Erase(TagSet& set, TagSet::const_iterator member) {
        TagSet::node_type node = set.extract(member);
        if (kKeep && _count < kKept) _nodes[_count++] = std::move(node);
    }

private:
    TagSet::node_type _nodes[kKept];
    std::size_t _count = 0;
};

SpareNodes& Spares() {
    thread_local SpareNodes* spares = new SpareNodes;
    return *spares;
}

}  // namespace

Tagger::Tagger(std::vector<std::string> tags) : _tags(std::move(tags)), _hashTags(_tags.begin(), _tags.end()) {}

void Tagger::AddTag(std::string_view tag) {
    if (HasTag(tag)) return;
    _tags.emplace_back(tag);
    Spares().Insert(_hashTags, tag);
}

void Tagger::RemoveTag(std::string_view tag) {
    const auto found = _hashTags.find(tag);
    if (found == _hashTags.end()) return;
    _tags.erase(std::find(_tags.begin(), _tags.end(), tag));
    Spares().Erase(_hashTags, found);
}

bool Tagger::HasTags(std::span<const std::string_view> tags) const {
    return std::all_of(tags.begin(), tags.end(), [this](std::string_view t) { return HasTag(t); });
}

bool Tagger::HasAnyOfTags(std::span<const std::string_view> tags) const {
    return std::any_of(tags.begin(), tags.end(), [this](std::string_view t) { return HasTag(t); });
}

void Tagger::OnAfterDeserialize() {
    // Existing members stay: the set only ever catches up with the list.
    for (const auto& tag : _tags) _hashTags.insert(tag);
}

void Tagger::Deserialize(std::vector<std::string> tags) {
    _tags = std::move(tags);
    OnAfterDeserialize();
}

std::vector<std::string> TagCategory::GetTags() const {
    std::vector<std::string> out;
    out.reserve(_tags.size());
    for (const auto& tag : _tags) out.push_back(_categoryName + "/" + tag);
    return out;
}

bool TagCategory::HasTag(std::string_view tag) const {
    return std::find(_tags.begin(), _tags.end(), tag) != _tags.end();
}

}  // namespace Tallowpine::Tag
