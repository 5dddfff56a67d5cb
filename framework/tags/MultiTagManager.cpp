#include "framework/tags/MultiTagManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "host/core/TypeRegistry.h"

namespace Tallowpine::Tag {

void MultiTagManager::Awake() {
    Singletons::SingletonScenelet<MultiTagManager>::Awake();
    _multiTagLookup.clear();
}

void MultiTagManager::AddMultiTag(ITagger& tagger) {
    if (!_multiTagLookup.emplace(tagger.Id(), &tagger).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " + std::to_string(tagger.Id()));
}

void MultiTagManager::RemoveMultiTag(const ITagger& tagger) { _multiTagLookup.erase(tagger.Id()); }

bool MultiTagManager::HasTag(int id, std::string_view tag) const {
    const auto found = _multiTagLookup.find(id);
    return found != _multiTagLookup.end() && found->second->HasTag(tag);
}

bool MultiTagManager::HasTags(int id, std::span<const std::string_view> tags) const {
    const auto found = _multiTagLookup.find(id);
    return found != _multiTagLookup.end() && found->second->HasTags(tags);
}

GameObjectTagger::GameObjectTagger(std::vector<std::string> tags) : _tags(std::move(tags)), _hashTags(_tags.begin(), _tags.end()) {}

GameObjectTagger::GameObjectTagger(const GameObjectTagger& other)
    : Host::Behaviour(other), ITagger(other), _tags(other._tags), _hashTags(other._hashTags) {}

void GameObjectTagger::OnEnable() {
    // A set made in a template or the editor only has the list; the set catches up here.
    for (const auto& tag : _tags) _hashTags.insert(tag);
    if (MultiTagManager* manager = MultiTagManager::Instance()) manager->AddMultiTag(*this);
}

void GameObjectTagger::OnDisable() {
    if (MultiTagManager* manager = MultiTagManager::DoesInstanceExist()) manager->RemoveMultiTag(*this);
}

void GameObjectTagger::AddTag(std::string_view tag) {
    if (HasTag(tag)) return;
    _tags.emplace_back(tag);
    _hashTags.emplace(tag);
}

void GameObjectTagger::RemoveTag(std::string_view tag) {
    const auto found = _hashTags.find(tag);
    if (found == _hashTags.end()) return;
    _tags.erase(std::find(_tags.begin(), _tags.end(), tag));
    _hashTags.erase(found);
}

bool GameObjectTagger::HasTags(std::span<const std::string_view> tags) const {
    return std::all_of(tags.begin(), tags.end(), [this](std::string_view t) { return HasTag(t); });
}

bool GameObjectTagger::HasAnyOfTags(std::span<const std::string_view> tags) const {
    return std::any_of(tags.begin(), tags.end(), [this](std::string_view t) { return HasTag(t); });
}

void GameObjectTagger::DeclareFields(Host::TypeBuilder<GameObjectTagger>& builder) {
    builder.Field("_tags", &GameObjectTagger::_tags);
}

}  // namespace Tallowpine::Tag

HOST_REGISTER_TYPE(Tallowpine::Tag::MultiTagManager, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Tag::GameObjectTagger, Host::Behaviour);
