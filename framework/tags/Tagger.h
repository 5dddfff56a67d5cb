#pragma once
// Small sets of text tags with fast membership tests ("OnGrounded", "Elite", "Monster"...).
// The list keeps insertion order and is what gets stored; lookups go to the hash set.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Tallowpine::Tag {

// Transparent hashing so a lookup by string_view builds no string.
struct TagHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using TagSet = std::unordered_set<std::string, TagHash, std::equal_to<>>;

class ITagger {
public:
    virtual ~ITagger() = default;
    virtual int Id() const = 0;
    virtual const std::vector<std::string>& Tags() const = 0;
    virtual void AddTag(std::string_view tag) = 0;
    virtual void RemoveTag(std::string_view tag) = 0;
    virtual bool HasTag(std::string_view tag) const = 0;
    virtual bool HasTags(std::span<const std::string_view> tags) const = 0;
    virtual bool HasAnyOfTags(std::span<const std::string_view> tags) const = 0;

    bool HasTags(std::initializer_list<std::string_view> tags) const { return HasTags(std::span(tags.begin(), tags.size())); }
    bool HasAnyOfTags(std::initializer_list<std::string_view> tags) const {
        return HasAnyOfTags(std::span(tags.begin(), tags.size()));
    }
};

class ITaggable {
public:
    virtual ~ITaggable() = default;
    virtual ITagger& Tagger() = 0;
};

class Tagger : public ITagger {
public:
    Tagger() = default;
    // The set is built from the tags; duplicates stay in the list.
    explicit Tagger(std::vector<std::string> tags);

    int Id() const override { return 0; }  // nothing sets it: a tagger made in code is 0
    const std::vector<std::string>& Tags() const override { return _tags; }
    void AddTag(std::string_view tag) override;
    void RemoveTag(std::string_view tag) override;
    bool HasTag(std::string_view tag) const override { return _hashTags.find(tag) != _hashTags.end(); }
    bool HasTags(std::span<const std::string_view> tags) const override;
    bool HasAnyOfTags(std::span<const std::string_view> tags) const override;
    using ITagger::HasAnyOfTags;
    using ITagger::HasTags;

    // Serialization hooks: the stored form is the list; the set is rebuilt after loading.
    virtual void OnBeforeSerialize() {}
    virtual void OnAfterDeserialize();
    // Loading: replaces the stored list as a deserializer would, then rebuilds the set.
    void Deserialize(std::vector<std::string> tags);

private:
    std::vector<std::string> _tags;
    TagSet _hashTags;
    // The set node of the last tag removed, reused by the next tag added: states add and remove
    // the same tag on every entry, and so stop allocating. A copy starts without one.
    struct SpareNode {
        TagSet::node_type node;
        SpareNode() = default;
        SpareNode(const SpareNode&) {}
        SpareNode& operator=(const SpareNode&) {
            node = {};
            return *this;
        }
        SpareNode(SpareNode&&) noexcept = default;
        SpareNode& operator=(SpareNode&&) noexcept = default;
    };
    SpareNode _spare;
};

// A named group of known tags for the editor's pickers.
class TagCategory {
public:
    TagCategory() = default;
    TagCategory(std::string categoryName, std::vector<std::string> tags)
        : _categoryName(std::move(categoryName)), _tags(std::move(tags)) {}

    const std::string& CategoryName() const { return _categoryName; }
    // "Category/Tag" for each tag, in order.
    std::vector<std::string> GetTags() const;
    // Compares with the plain tag names (without the category).
    bool HasTag(std::string_view tag) const;

private:
    std::string _categoryName;
    std::vector<std::string> _tags;
};

struct TagDatabase {
    std::vector<TagCategory> _tagCategories;
};

// Marks a text field as a tag picked from the database; no behaviour at run time.
struct TagAttribute {};

}  // namespace Tallowpine::Tag
