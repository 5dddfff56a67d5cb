#pragma once
// Moves the menu's hero figure to where each hero looks right on the home background: one local
// position per hero, set in the figure template.

#include <vector>

#include "game/data/tables/EnumCollection.h"
#include "host/core/Component.h"
#include "host/core/TypeLookup.h"
#include "host/math/Vector.h"

namespace Framework::Menus {

struct PosiitonProfile {
    Data::CharacterType Character = Data::CharacterType::None;
    Host::Vector3 LocalPos;
};

class MenuActorReposition : public Host::Behaviour {
public:
    MenuActorReposition() = default;
    MenuActorReposition(const MenuActorReposition&) = default;

    std::vector<PosiitonProfile> Profiles;

    // The first profile of that hero; a hero without one is a std::out_of_range naming it, after
    // which the figure stays where it stood.
    void ApplyProfile(Data::CharacterType character);

    static void DeclareFields(Host::TypeBuilder<MenuActorReposition>& t);
};

}  // namespace Framework::Menus
