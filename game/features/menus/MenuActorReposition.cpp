/*
 * Looks up a hero's local position in the Profiles list and moves the figure's own transform
 * there. The same list is read from JSON and written back to it through the field declared below.
 */
#include "game/features/menus/MenuActorReposition.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "host/core/GameObject.h"
#include "host/core/TypeFields.h"

namespace Framework::Menus {

void MenuActorReposition::ApplyProfile(Data::CharacterType character) {
    for (const auto& profile : Profiles)
        if (profile.Character == character) {
            transform().SetLocalPosition(profile.LocalPos);
            return;
        }
    throw std::out_of_range("No menu position profile for hero " + std::to_string(static_cast<int>(character)));
}

void MenuActorReposition::DeclareFields(Host::TypeBuilder<MenuActorReposition>& t) {
    t.Field(
        "Profiles",
        [](MenuActorReposition& r, const nlohmann::json& j) {
            // Emptied first, so reading the field again replaces the list instead of adding a
            // second copy of each hero.
            r.Profiles.clear();
            for (const auto& entry : j) {
                // A missing key, or a LocalPos with fewer than three numbers, throws here; the
                // entries read before it stay in the list.
                const auto& pos = entry.at("LocalPos");
                r.Profiles.push_back({static_cast<Data::CharacterType>(entry.at("Character").get<int>()),
                                      {pos.at(0).get<float>(), pos.at(1).get<float>(), pos.at(2).get<float>()}});
            }
        },
        [](const MenuActorReposition& r) {
            nlohmann::json list = nlohmann::json::array();
            for (const auto& p : r.Profiles)
                list.push_back({{"Character", static_cast<int>(p.Character)}, {"LocalPos", {p.LocalPos.x, p.LocalPos.y, p.LocalPos.z}}});
            return list;
        });
}

}  // namespace Framework::Menus

HOST_REGISTER_TYPE(Framework::Menus::MenuActorReposition, Host::Behaviour);
