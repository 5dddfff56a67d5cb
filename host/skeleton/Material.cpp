/*
 * Interns property names as small integer ids and resolves the values a renderer draws with. A
 * renderer looks in its property block first, then in its own material instance, or in the shared
 * material while it has no instance. Copying a renderer keeps the same shared material but
 * duplicates the instance, so changing one renderer's instance leaves the other's alone.
 */
#include "host/skeleton/Material.h"

#include <deque>
#include <map>

namespace Host::Skeleton {

namespace Shader {
namespace {
struct Ids {
    std::map<std::string, int, std::less<>> byName;
    // A deque leaves existing strings in place as it grows at the end, so a reference returned by
    // PropertyName survives later additions.
    std::deque<std::string> names;
};
Ids& TheIds() {
    static Ids ids;
    return ids;
}
}  // namespace

int PropertyToID(std::string_view name) {
    Ids& ids = TheIds();
    auto it = ids.byName.find(name);
    if (it != ids.byName.end()) return it->second;
    // The id is the index the name is about to take: 0 for the first name, 1 for the second. A
    // lookup made only to read a property also registers an unknown name.
    const int id = static_cast<int>(ids.names.size());
    ids.names.emplace_back(name);
    ids.byName.emplace(std::string(name), id);
    return id;
}

const std::string& PropertyName(int id) {
    static const std::string none;
    Ids& ids = TheIds();
    return id >= 0 && id < static_cast<int>(ids.names.size()) ? ids.names[static_cast<std::size_t>(id)] : none;
}
}  // namespace Shader

bool PropertySet::HasProperty(int id) const {
    for (const auto& [key, value] : values_)
        if (key == id) return true;
    return false;
}

void PropertySet::Set(int id, MaterialValue v) {
    for (auto& [key, value] : values_)
        if (key == id) {
            value = v;
            return;
        }
    values_.emplace_back(id, v);
}

std::shared_ptr<Material> Material::MakeSkeletonDefault(std::string name) {
    auto m = std::make_shared<Material>(std::move(name));
    m->SetColor("_Color", Color::white());
    m->SetFloat("_FlashAmount", 0.f);
    m->SetInt("_TintBlack", 0);
    return m;
}

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : enabled(other.enabled),
      sortingOrder(other.sortingOrder),
      sortingLayerName(other.sortingLayerName),
      shared_(other.shared_),
      instance_(other.instance_ ? std::make_unique<Material>(*other.instance_) : nullptr),
      block_(other.block_) {}

MeshRenderer& MeshRenderer::operator=(const MeshRenderer& other) {
    if (this != &other) {
        MeshRenderer copy(other);
        enabled = copy.enabled;
        sortingOrder = copy.sortingOrder;
        sortingLayerName = std::move(copy.sortingLayerName);
        shared_ = std::move(copy.shared_);
        instance_ = std::move(copy.instance_);
        block_ = copy.block_;
    }
    return *this;
}

Material& MeshRenderer::material() {
    if (!instance_) {
        // With no shared material the instance starts without properties. Later edits to the
        // shared material do not reach an instance already made.
        instance_ = std::make_unique<Material>(shared_ ? *shared_ : Material("Skeleton"));
    }
    return *instance_;
}

std::optional<float> MeshRenderer::EffectiveFloat(std::string_view name) const {
    const int id = Shader::PropertyToID(name);
    // Presence decides, not type: if the block holds int 1 and the material float 0.5 under this
    // name, the result is nullopt, not 0.5.
    if (block_.HasProperty(id)) return block_.GetFloat(id);
    const PropertySet* drawn = Drawn();
    return drawn ? drawn->GetFloat(id) : std::nullopt;
}

std::optional<int> MeshRenderer::EffectiveInt(std::string_view name) const {
    const int id = Shader::PropertyToID(name);
    if (block_.HasProperty(id)) return block_.GetInt(id);
    const PropertySet* drawn = Drawn();
    return drawn ? drawn->GetInt(id) : std::nullopt;
}

std::optional<Color> MeshRenderer::EffectiveColor(std::string_view name) const {
    const int id = Shader::PropertyToID(name);
    if (block_.HasProperty(id)) return block_.GetColor(id);
    const PropertySet* drawn = Drawn();
    return drawn ? drawn->GetColor(id) : std::nullopt;
}

}  // namespace Host::Skeleton
