#include "framework/tags/Tagger.h"

#include <algorithm>

namespace Tallowpine::Tag {

Tagger::Tagger(std::vector<std::string> tags) : _tags(std::move(tags)), _hashTags(_tags.begin(), _tags.end()) {}

void Tagger::AddTag(std::string_view tag) {
    if (HasTag(tag)) return;
    _tags.emplace_back(tag);
    if (_spare.node.empty()) {
        _hashTags.emplace(tag);
        return;
    }
    _spare.node.value() = tag;  // a short tag fits the node's own string
    _hashTags.insert(std::move(_spare.node));
}

void Tagger::RemoveTag(std::string_view tag) {
    const auto found = _hashTags.find(tag);
    if (found == _hashTags.end()) return;
    // A loaded list may lack a tag the set kept (the set only catches up with the list).
    if (const auto listed = std::find(_tags.begin(), _tags.end(), tag); listed != _tags.end()) _tags.erase(listed);
    TagSet::node_type node = _hashTags.extract(found);
    if (_spare.node.empty()) _spare.node = std::move(node);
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
