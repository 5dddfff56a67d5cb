#include "framework/scenes/SceneTypeNames.h"

#include "host/core/TypeRegistry.h"

namespace Tallowpine::SceneManagement {

std::string FullTypeName(std::type_index type) {
    std::string name = Host::TypeRegistry::FullName(type);
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) name.replace(at, 2, ".");
    return name;
}

std::string ShortTypeName(std::type_index type) {
    const std::string full = FullTypeName(type);
    const std::size_t open = full.find('<');
    const std::size_t dot = full.rfind('.', open);
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace Tallowpine::SceneManagement
