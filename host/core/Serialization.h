/*
 * Converts the host's value types to and from nlohmann JSON. Writing uses one form per type,
 * arrays for vectors and colours and an object for rotations, while reading takes the other forms
 * too. A missing component falls back to a default, but a string or null in place of the whole
 * value throws.
 */
#pragma once
// JSON forms of the host's value types, as template files write them: vectors as [x, y(, z)] or
// {"x":..,"y":..}, colours as [r, g, b(, a)], rotations as a z angle or {"z":..,"flipped":..}.

#include <nlohmann/json.hpp>

#include "host/core/Rotation.h"
#include "host/math/Vector.h"

namespace Host {

namespace detail {
// The index serves the array form and the key the object form. For a colour written [1, 0.5, 0],
// index 3 is past the end, so alpha takes its fallback of 1; extra elements are ignored.
inline float ReadNumber(const nlohmann::json& j, std::size_t index, const char* key, float fallback) {
    if (j.is_array()) return index < j.size() ? j[index].get<float>() : fallback;
    if (j.is_object()) return j.contains(key) ? j.at(key).get<float>() : fallback;
    throw nlohmann::json::type_error::create(302, "expected an array or an object of numbers", &j);
}
}  // namespace detail

inline void to_json(nlohmann::json& j, const Vector2& v) { j = nlohmann::json::array({v.x, v.y}); }
inline void from_json(const nlohmann::json& j, Vector2& v) {
    v = {detail::ReadNumber(j, 0, "x", 0.f), detail::ReadNumber(j, 1, "y", 0.f)};
}
inline void to_json(nlohmann::json& j, const Vector2Int& v) { j = nlohmann::json::array({v.x, v.y}); }
// The casts drop the fraction towards zero: 2.7 gives 2 and -2.7 gives -2.
inline void from_json(const nlohmann::json& j, Vector2Int& v) {
    v = {static_cast<int>(detail::ReadNumber(j, 0, "x", 0.f)), static_cast<int>(detail::ReadNumber(j, 1, "y", 0.f))};
}
inline void to_json(nlohmann::json& j, const Vector3& v) { j = nlohmann::json::array({v.x, v.y, v.z}); }
inline void from_json(const nlohmann::json& j, Vector3& v) {
    v = {detail::ReadNumber(j, 0, "x", 0.f), detail::ReadNumber(j, 1, "y", 0.f), detail::ReadNumber(j, 2, "z", 0.f)};
}
inline void to_json(nlohmann::json& j, const Color& c) { j = nlohmann::json::array({c.r, c.g, c.b, c.a}); }
inline void from_json(const nlohmann::json& j, Color& c) {
    c = {detail::ReadNumber(j, 0, "r", 0.f), detail::ReadNumber(j, 1, "g", 0.f), detail::ReadNumber(j, 2, "b", 0.f),
         detail::ReadNumber(j, 3, "a", 1.f)};
}
inline void to_json(nlohmann::json& j, const Rotation& r) { j = {{"z", r.z}, {"flipped", r.flipped}}; }
inline void from_json(const nlohmann::json& j, Rotation& r) {
    if (j.is_number()) {
        r = Rotation::Euler(j.get<float>());
    } else {
        // The constructor normalises z, so a z of -90 reads as 270.
        r = Rotation(j.value("flipped", false), j.value("z", 0.f));
    }
}

}  // namespace Host
