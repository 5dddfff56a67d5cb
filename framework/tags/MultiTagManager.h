#pragma once
// The scene-wide registry of scene-object tag sets by the object's identity number.

#include <string_view>
#include <unordered_map>

#include "framework/singletons/SingletonScenelet.h"
#include "framework/tags/Tagger.h"
#include "host/core/RuntimeOnly.h"

namespace Tallowpine::Tag {

class MultiTagManager : public Singletons::SingletonScenelet<MultiTagManager> {
public:
    MultiTagManager() = default;

    // Throws std::invalid_argument when a tagger with the same id is registered.
    void AddMultiTag(ITagger& tagger);
    void RemoveMultiTag(const ITagger& tagger);
    bool HasTag(int id, std::string_view tag) const;
    bool HasTags(int id, std::span<const std::string_view> tags) const;

protected:
    void Awake() override;

private:
    // The taggers are components that unregister themselves when disabled.
    Host::RuntimeOnly<std::unordered_map<int, ITagger*>> _multiTagLookup;
};

// A tag set on a scene object, registered with the MultiTagManager while it is enabled.
class GameObjectTagger : public Host::Behaviour, public ITagger {
public:
    GameObjectTagger() = default;
    explicit GameObjectTagger(std::vector<std::string> tags);

    int Id() const override { return gameObject().GetInstanceID(); }
    // The set itself is a plain Tagger; this component adds the registration.
    const std::vector<std::string>& Tags() const override { return _tagger.Tags(); }
    void AddTag(std::string_view tag) override { _tagger.AddTag(tag); }
    void RemoveTag(std::string_view tag) override { _tagger.RemoveTag(tag); }
    bool HasTag(std::string_view tag) const override { return _tagger.HasTag(tag); }
    bool HasTags(std::span<const std::string_view> tags) const override { return _tagger.HasTags(tags); }
    bool HasAnyOfTags(std::span<const std::string_view> tags) const override { return _tagger.HasAnyOfTags(tags); }
    using ITagger::HasAnyOfTags;
    using ITagger::HasTags;

    static void DeclareFields(Host::TypeBuilder<GameObjectTagger>& builder);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Tagger _tagger;
};

}  // namespace Tallowpine::Tag
