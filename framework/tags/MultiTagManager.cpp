/*
 * Maps object ids to taggers and answers tag queries through that map. A GameObjectTagger enters
 * itself when enabled and leaves when disabled; the map holds bare pointers, so this pairing keeps
 * them valid. Queries are forwarded, so later tag changes show without registering again.
 */
#include "framework/tags/MultiTagManager.h"

#include <stdexcept>
#include <string>

#include "host/core/TypeFields.h"

namespace Tallowpine::Tag {

void MultiTagManager::Awake() {
    Singletons::SingletonScenelet<MultiTagManager>::Awake();
    _multiTagLookup.clear();
}

void MultiTagManager::AddMultiTag(ITagger& tagger) {
    // emplace leaves an existing entry untouched, so the first tagger stays registered when a
    // duplicate id throws.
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
    // An unknown id gives false even for an empty list, which a registered GameObjectTagger
    // answers with true.
    return found != _multiTagLookup.end() && found->second->HasTags(tags);
}

GameObjectTagger::GameObjectTagger(std::vector<std::string> tags) : _tagger(std::move(tags)) {}

void GameObjectTagger::OnEnable() {
    if (MultiTagManager* manager = MultiTagManager::Instance()) manager->AddMultiTag(*this);
}

void GameObjectTagger::OnDisable() {
    if (MultiTagManager* manager = MultiTagManager::DoesInstanceExist()) manager->RemoveMultiTag(*this);
}

void GameObjectTagger::DeclareFields(Host::TypeBuilder<GameObjectTagger>& builder) {
    // Loading goes through Deserialize because HasTag reads the hash set, which filling the list
    // alone would not update.
    builder.Field(
        "_tags", [](GameObjectTagger& tagger, const nlohmann::json& value) { tagger._tagger.Deserialize(value.get<std::vector<std::string>>()); },
        [](const GameObjectTagger& tagger) { return nlohmann::json(tagger._tagger.Tags()); });
}

}  // namespace Tallowpine::Tag

HOST_REGISTER_TYPE(Tallowpine::Tag::MultiTagManager, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Tag::GameObjectTagger, Host::Behaviour);
