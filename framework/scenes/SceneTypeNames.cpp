#include "framework/scenes/SceneTypeNames.h"

#include "host/core/TypeRegistry.h"

namespace Tallowpine::SceneManagement {

std::string FullTypeName(std::type_index type) {
    // "A::B" -> "A.B", copied rather than replaced in place (GCC 12's release build warns falsely
    // about replace's overlap).
    const std::string name = Host::TypeRegistry::FullName(type);
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted.push_back('.');
            ++i;
        } else {
            dotted.push_back(name[i]);
        }
    }
    return dotted;
}

std::string ShortTypeName(std::type_index type) {
    const std::string full = FullTypeName(type);
    const std::size_t open = full.find('<');
    const std::size_t dot = full.rfind('.', open);
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace Tallowpine::SceneManagement
