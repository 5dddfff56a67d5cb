/*
 * Turns the hit enums and results into text and holds the two shared results for hits that did not
 * land.
 */
#include "game/core/HitRecords.h"

#include "framework/util/TextFormat.h"

namespace Framework::Damage {

std::string_view ToString(DamageType type) {
    switch (type) {
        case DamageType::PHYSICAL: return "PHYSICAL";
        case DamageType::MAGIC: return "MAGIC";
        case DamageType::RAW: return "RAW";
    }
    // Stands for a value outside the enumerators, so printing a bad cast still yields text.
    return "?";
}

std::string_view ToString(MethodType method) {
    switch (method) {
        case MethodType::NONE: return "NONE";
        case MethodType::MELEE: return "MELEE";
        case MethodType::RANGE: return "RANGE";
        case MethodType::AOE: return "AOE";
        case MethodType::OVERTIME: return "OVERTIME";
        case MethodType::REFLECT: return "REFLECT";
    }
    return "?";
}

std::string_view ToString(HitEffectApplyOrder order) {
    switch (order) {
        case HitEffectApplyOrder::BEFORE: return "BEFORE";
        case HitEffectApplyOrder::AFTER: return "AFTER";
    }
    return "?";
}

const HitResult& HitResult::FailedResult() {
    // The flags are positional, in the order success, immune, critical, lastHit, hurt, evade,
    // block. Being constexpr, the object needs no run-time construction and its reference stays
    // valid for the whole run.
    static constexpr HitResult failed(false, false, false, false, false, false, false, 0.f, DamageType::PHYSICAL);
    return failed;
}

const HitResult& HitResult::InvincibleHitResult() {
    static constexpr HitResult invincible(false, true, false, false, false, false, false, 0.f, DamageType::PHYSICAL);
    return invincible;
}

std::string HitResult::ToString() const {
    // Placeholders run in label and value pairs, nine pairs for {0} to {17}, so a new field needs
    // two more of them and two arguments. The damage type's call is qualified because this member
    // function hides the namespace's ToString overloads.
    return Tallowpine::Util::Format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}, {8}: {9}, {10}: {11}, {12}: {13}, "
                                    "{14}: {15}, {16}: {17}",
                                    "Success", success_, "Immune", immune_, "Critical", critical_, "LastHit", lastHit_,
                                    "Hurt", hurt_, "Evade", evade_, "Block", block_, "Damage", damage_, "DamageType",
                                    Damage::ToString(damageType_));
}

}  // namespace Framework::Damage
