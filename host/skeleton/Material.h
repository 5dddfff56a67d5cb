#pragma once
// Headless material state of a skeleton's renderer: shared materials, per-renderer instances and
// per-renderer property overrides ("_Color", "_FlashAmount", "_TintBlack", ...), kept as values
// that tests read and a windowed back end would upload. Properties are addressed by id; ids come
// from names once (PropertyToID) and stay the same for the whole process, like type ids.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/math/Vector.h"

namespace Host::Skeleton {

namespace Shader {
int PropertyToID(std::string_view name);
const std::string& PropertyName(int id);
}  // namespace Shader

using MaterialValue = std::variant<float, int, Color>;

// A small list of (property id, value); copying into a block that has held as many values
// allocates nothing, so a read-modify-write per hit stays allocation-free.
class PropertySet {
public:
    PropertySet() { values_.reserve(8); }
    void SetFloat(int id, float v) { Set(id, v); }
    void SetInt(int id, int v) { Set(id, v); }
    void SetColor(int id, Color v) { Set(id, v); }
    void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    void SetInt(std::string_view name, int v) { SetInt(Shader::PropertyToID(name), v); }
    void SetColor(std::string_view name, Color v) { SetColor(Shader::PropertyToID(name), v); }

    // A property of another type reads as absent.
    std::optional<float> GetFloat(int id) const { return Get<float>(id); }
    std::optional<int> GetInt(int id) const { return Get<int>(id); }
    std::optional<Color> GetColor(int id) const { return Get<Color>(id); }
    std::optional<float> GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    std::optional<int> GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }
    std::optional<Color> GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }

    bool HasProperty(int id) const;
    bool isEmpty() const { return values_.empty(); }
    void Clear() { values_.clear(); }
    std::size_t size() const { return values_.size(); }

private:
    void Set(int id, MaterialValue v);
    template <class T>
    std::optional<T> Get(int id) const {
        for (const auto& [key, value] : values_)
            if (key == id) {
                if (const T* t = std::get_if<T>(&value)) return *t;
                return std::nullopt;
            }
        return std::nullopt;
    }
    std::vector<std::pair<int, MaterialValue>> values_;
};

class Material : public PropertySet {
public:
    explicit Material(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    // The skeleton shader's start values: white tint, no flash, no dark tint.
    static std::shared_ptr<Material> MakeSkeletonDefault(std::string name);

private:
    std::string name_;
};

class MaterialPropertyBlock : public PropertySet {};

// The renderer of one skeleton: enable flag, sorting, its materials and its property block.
class MeshRenderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);
    MeshRenderer& operator=(const MeshRenderer& other);

    bool enabled = true;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

    const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        shared_ = std::move(material);
        instance_.reset();
    }
    // This renderer's own copy of the shared material, made on first use; from then on it is
    // what the renderer draws with.
    Material& material();
    bool hasMaterialInstance() const { return instance_ != nullptr; }

    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    // What the shader reads: the block's override, else the material drawn with.
    std::optional<float> EffectiveFloat(std::string_view name) const;
    std::optional<int> EffectiveInt(std::string_view name) const;
    std::optional<Color> EffectiveColor(std::string_view name) const;

private:
    const PropertySet* Drawn() const { return instance_ ? static_cast<const PropertySet*>(instance_.get()) : shared_.get(); }
    std::shared_ptr<Material> shared_;
    std::unique_ptr<Material> instance_;
    MaterialPropertyBlock block_;
};

}  // namespace Host::Skeleton
