#pragma once
// The names the scene logs give a class: "Tallowpine.SceneManagement.AssetPreloader" in full,
// "AssetPreloader" short, from the type registry when the class is registered.

#include <string>
#include <typeindex>

namespace Tallowpine::SceneManagement {

std::string FullTypeName(std::type_index type);
std::string ShortTypeName(std::type_index type);

}  // namespace Tallowpine::SceneManagement
